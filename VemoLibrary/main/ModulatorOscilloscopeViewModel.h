#pragma once

#include "VemoLibrary/controls/RingBuffer.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPolygonF>
#include <QtQmlIntegration/qqmlintegration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vemo {

class VemoModule;

/// The live scope of a modulator's output: the last 240 samples its kernel recorded (about
/// three seconds), scrolling from right to left, and the newest one. The view pulls every
/// pending sample once per display frame (getData); a sample d shows as 0.5 + 0.5 d for a
/// bipolar modulator and as d otherwise, 0 at the bottom and 1 at the top, unclamped. Made and
/// kept by the editor's view model, so the trace survives the scope leaving the screen; the
/// samples wait in the kernel's queue meanwhile. Main thread only.
class ModulatorOscilloscopeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by a modulator's editor view model")

    Q_PROPERTY(bool isBipolar READ isBipolar CONSTANT)
    /// The measures the trace is drawn with: points per sample (the zoom) and the graph's
    /// height (7.75 u).
    Q_PROPERTY(double zoomScalingFactor READ zoomScalingFactor WRITE setZoomScalingFactor NOTIFY
                   traceChanged)
    Q_PROPERTY(double unitLength READ unitLength WRITE setUnitLength NOTIFY traceChanged)
    Q_PROPERTY(double graphWidth READ graphWidth NOTIFY traceChanged)
    Q_PROPERTY(double graphHeight READ graphHeight NOTIFY traceChanged)
    /// The trace in the graph's coordinates, oldest sample at the left edge; samples that are
    /// not finite leave gaps.
    Q_PROPERTY(QList<QPolygonF> trace READ trace NOTIFY traceChanged)
    /// The newest point of the trace; hasDot is false while it is not finite.
    Q_PROPERTY(QPointF dot READ dot NOTIFY traceChanged)
    Q_PROPERTY(bool hasDot READ hasDot NOTIFY traceChanged)
    Q_PROPERTY(int pullCounter READ pullCounter NOTIFY traceChanged)

public:
    static constexpr std::size_t sampleCount = 240;
    /// Hands over the oldest sample not yet taken, or none.
    using SampleSource = std::function<std::optional<double>()>;

    /// The scope of a modulator module: samples from its adapter's metadata 0.
    ModulatorOscilloscopeViewModel(std::shared_ptr<VemoModule> module, bool isBipolar,
                                   QObject* parent = nullptr);
    ModulatorOscilloscopeViewModel(SampleSource source, bool isBipolar, QObject* parent = nullptr);

    bool isBipolar() const { return bipolar; }
    const RingBuffer<double>& buffer() const { return ring; }
    int pullCounter() const { return static_cast<int>(counter); }

    /// Takes every pending sample, oldest first, and returns the number taken since the scope
    /// was made.
    Q_INVOKABLE int getData();

    double zoomScalingFactor() const { return zoom; }
    void setZoomScalingFactor(double zoom);
    double unitLength() const { return u; }
    void setUnitLength(double unitLength);
    double graphWidth() const { return static_cast<double>(sampleCount) * zoom; }
    double graphHeight() const { return 7.75 * u; }
    /// The height of a display value in the graph: 0 at the bottom, 1 at the top.
    double yOf(double value) const { return graphHeight() * (1.0 - value); }
    QList<QPolygonF> trace() const;
    QPointF dot() const;
    bool hasDot() const;

Q_SIGNALS:
    void traceChanged();

private:
    SampleSource source;
    bool bipolar = false;
    RingBuffer<double> ring;
    int64_t counter = 0;
    double zoom = 1.0;
    double u = 16.0;
};

} // namespace vemo
