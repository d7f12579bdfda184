#pragma once

#include "VemoLibrary/controls/RingBuffer.h"
#include "VemoLibrary/main/ModuleViewModel.h"

#include <cstddef>

namespace vemo {

/// The Oscilloscope editor's model: the last 320 envelope values the kernel sent (oldest
/// first), drained once per display frame, and how many values it has taken. Nothing here is
/// observed by the view: it redraws when pullSamples() answers a new count. Main thread only.
class OscilloscopeModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    /// Values shown: four seconds at the kernel's 80 values a second.
    Q_PROPERTY(int capacity READ valueCount CONSTANT)
    Q_PROPERTY(qint64 pullCounter READ pullCounter NOTIFY pulled)

public:
    static constexpr int capacity = 320;

    explicit OscilloscopeModuleViewModel(const State& state, QObject* parent = nullptr);

    /// Takes every value the kernel queued into the ring (above 1 kept as 1, NaN as 0) and
    /// answers the number of values taken since the view model was made.
    Q_INVOKABLE qint64 pullSamples();

    const RingBuffer<double>& buffer() const { return ring; }
    qint64 pullCounter() const { return counter; }
    int valueCount() const { return capacity; }
    /// Value i in age order: 0 the oldest, capacity − 1 the newest.
    double valueInAgeOrder(int i) const { return ring[static_cast<std::size_t>(i)]; }

Q_SIGNALS:
    /// New values arrived.
    void pulled();

private:
    RingBuffer<double> ring{capacity, 0.0};
    qint64 counter = 0;
};

} // namespace vemo
