#pragma once

// Helpers of the control tests: parameters made as the tree builder makes them, a recorder of
// every write a parameter hears, a view model that records what controls send it, and a clock
// and delayed calls the tests drive by hand.

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/controls/DelayedCall.h"
#include "VemoLibrary/controls/ParameterViewModel.h"
#include "VemoLibrary/model/ParameterModel.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace vemo::test {

/// A numeric parameter as the tree builder makes it: linear over min...max in the unit.
inline std::shared_ptr<AUParameter> makeNumericParameter(ParameterUnit unit, float min, float max,
                                                         AUValue defaultValue = 0.0f,
                                                         AUParameterAddress address = 1,
                                                         QString name = QStringLiteral("Level")) {
    ParameterModel model;
    model.address = address;
    model.identifier = name;
    model.name = name;
    model.defaultValue = defaultValue;
    model.isRampable = true;
    model.valueFormat = NumericValueFormat{ParameterScalingCurve::linear, min, max, unit};
    return model.makeParameter();
}

/// A list parameter of these item titles.
inline std::shared_ptr<AUParameter> makeListParameter(QStringList items,
                                                      AUValue defaultValue = 0.0f,
                                                      AUParameterAddress address = 2,
                                                      QString name = QStringLiteral("Mode")) {
    ParameterModel model;
    model.address = address;
    model.identifier = name;
    model.name = name;
    model.defaultValue = defaultValue;
    model.valueFormat = ListValueFormat{std::move(items)};
    return model.makeParameter();
}

/// Runs the main-thread deliveries queued so far (the parameter observers' updates).
inline void runQueuedCalls() {
    QCoreApplication::processEvents();
}

/// One write as a parameter's automation observer hears it.
struct Write {
    AUParameterAutomationEventType type;
    AUValue value;
    friend bool operator==(const Write&, const Write&) = default;
};
inline std::ostream& operator<<(std::ostream& out, const Write& write) {
    static const char* names[] = {"value", "touch", "release"};
    return out << names[static_cast<int>(write.type)] << ' ' << write.value;
}
inline Write touch(AUValue v) {
    return {AUParameterAutomationEventType::touch, v};
}
inline Write value(AUValue v) {
    return {AUParameterAutomationEventType::value, v};
}
inline Write release(AUValue v) {
    return {AUParameterAutomationEventType::release, v};
}

/// Hears every write to a parameter, whoever made it, with its host time.
class WriteRecorder {
public:
    explicit WriteRecorder(std::shared_ptr<AUParameter> parameter)
        : parameter(std::move(parameter)) {
        token = this->parameter->tokenByAddingParameterAutomationObserver(
            [this](const AUParameterAutomationEvent& event) {
                writes.push_back({event.eventType, event.value});
                hostTimes.push_back(event.hostTime);
            });
    }
    ~WriteRecorder() { parameter->removeParameterObserver(token); }
    WriteRecorder(const WriteRecorder&) = delete;
    WriteRecorder& operator=(const WriteRecorder&) = delete;

    std::vector<Write> writes;
    std::vector<uint64_t> hostTimes;

private:
    std::shared_ptr<AUParameter> parameter;
    AUParameterObserverToken token;
};

/// A clock the test moves by hand, in milliseconds.
struct ManualClock {
    uint64_t nanoseconds = 1'000'000'000;
    void advance(int milliseconds) { nanoseconds += uint64_t(milliseconds) * 1'000'000u; }
    HostTimeClock clock() {
        return [this] { return nanoseconds; };
    }
};

/// Delayed calls that wait until the test runs them; like the production timers they are
/// dropped when their context object is gone.
struct ManualDelayedCalls {
    struct Call {
        int milliseconds;
        QPointer<QObject> context;
        std::function<void()> f;
    };
    std::vector<Call> pending;

    DelayedCall delayedCall() {
        return [this](int milliseconds, QObject* context, std::function<void()> f) {
            pending.push_back({milliseconds, context, std::move(f)});
        };
    }
    /// Runs every pending call whose context still exists, in order.
    void runAll() {
        auto calls = std::move(pending);
        pending.clear();
        for (auto& call : calls)
            if (call.context) call.f();
    }
};

/// A view model that records what a control sends it and whose state the test sets.
class RecordingViewModel : public ParameterViewModel {
public:
    using ParameterViewModel::setPosition;

    QString displayName() const override { return QStringLiteral("Recorded"); }
    QString displayValue() const override { return text; }
    QString shortName() const override { return QStringLiteral("Rec"); }
    int selectedIndex() const override { return index; }
    int itemCount() const override { return count; }
    bool hasParameterAssociated() const override { return true; }
    bool isModulationAvailable() const override { return true; }
    ValueFormat valueFormat() const override { return format; }
    bool isOn() const override { return false; }
    bool isZeroSymmetrical() const override { return symmetric; }
    bool isSyncOffset() const override { return syncOffset; }

    void updateFromGesture(const ParameterGestureEvent& event) override {
        gestures.push_back(event);
        if (event.kind == ParameterGestureEvent::Kind::changed) setPosition(event.position);
    }
    void updateLocally(const ParameterValueEvent& event) override {
        locals.push_back(event);
        if (event.kind == ParameterValueEvent::Kind::value) setPosition(event.value);
        if (event.kind == ParameterValueEvent::Kind::index) {
            index = static_cast<int>(event.index);
            Q_EMIT selectedIndexChanged();
        }
    }
    void setValueFromText(const QString& typed) override { texts.push_back(typed); }
    void setParameterValue(double v) override { menuValues.push_back(v); }
    void resetToDefault() override { ++resets; }
    std::vector<ParameterValueItem> formattedValueStrings(const QStringList&) const override {
        return {};
    }
    std::optional<double> stepSize() const override { return step; }

    void setModulation(double m) {
        setProvider([m] { return m; });
    }

    QString text;
    int index = 0;
    int count = 0;
    ValueFormat format = ValueFormat::numeric;
    bool symmetric = false;
    bool syncOffset = false;
    std::optional<double> step;

    std::vector<ParameterGestureEvent> gestures;
    std::vector<ParameterValueEvent> locals;
    std::vector<QString> texts;
    std::vector<double> menuValues;
    int resets = 0;
};

} // namespace vemo::test

// Readable failures of the event records.
namespace vemo {
inline std::ostream& operator<<(std::ostream& out, const ParameterGestureEvent& event) {
    static const char* names[] = {"began", "changed", "ended"};
    out << names[static_cast<int>(event.kind)];
    if (event.kind == ParameterGestureEvent::Kind::changed) out << ' ' << event.position;
    return out;
}
inline std::ostream& operator<<(std::ostream& out, const ParameterValueEvent& event) {
    static const char* names[] = {"index", "value", "began", "ended"};
    out << names[static_cast<int>(event.kind)];
    if (event.kind == ParameterValueEvent::Kind::index) out << ' ' << event.index;
    if (event.kind == ParameterValueEvent::Kind::value) out << ' ' << event.value;
    return out;
}
} // namespace vemo
