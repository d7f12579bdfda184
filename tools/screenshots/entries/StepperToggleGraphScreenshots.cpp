/*
 * Registers pictures of shared controls: steppers, toggles, an XY control, a function graph, a
 * gain reduction meter and a signal indicator. Most setups wrap parameters of the context's
 * parameter tree in AUParameterViewModel objects, optionally writing a value first. Others build
 * view models with fixed readings. Every object is parented to the context's owner and handed to a
 * sheet in the picture folder under a key the sheet reads.
 */
#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/controls/FunctionGraphIndicatorViewModel.h"
#include "VemoLibrary/controls/FunctionGraphViewModel.h"
#include "VemoLibrary/controls/GainReductionMeterViewModel.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <cmath>

namespace vemo::screenshots {

namespace {

/// A view model over the context's parameter of that index, set to a value first.
AUParameterViewModel* parameterViewModel(ScreenshotContext& context, std::size_t index,
                                         std::optional<AUValue> value = std::nullopt) {
    // at() throws std::out_of_range when the tree has too few parameters. The value is written to
    // the parameter itself before the view model attaches to it.
    const auto& parameter = context.parameterTree()->parameters().at(index);
    if (value) parameter->setValue(*value);
    auto* model = new AUParameterViewModel(context.owner());
    model->setParameter(parameter);
    return model;
}

QVariant variantOf(QObject* object) {
    return QVariant::fromValue(object);
}

// The context's parameters, by index.
constexpr std::size_t on = 0;
constexpr std::size_t cutoff = 1;
constexpr std::size_t resonance = 2;
constexpr std::size_t gain = 3;
constexpr std::size_t type = 4;
constexpr std::size_t steps = 5;
constexpr std::size_t voices = 6;

/// A dynamics module's readings: a steady reduction and, where it keeps one, a peak.
class PictureGainReduction : public GainReductionMeterViewModel {
public:
    // Readings are fixed at construction and reset() does nothing, so the meter keeps them for the
    // whole picture. The peak text is always "-6.2" and is offered only where peak is true.
    PictureGainReduction(double reading, bool peak, QObject* parent)
        : GainReductionMeterViewModel(parent), reading(reading), peak(peak) {}
    QString peakGRValue() const override { return QStringLiteral("-6.2"); }
    bool hasPeakValue() const override { return peak; }
    void reset() override {}
    double normalizedGainReduction() override { return reading; }

private:
    double reading;
    bool peak;
};

/// A soft clipper's transfer curve and where the signal stands on it.
struct Drive {
    double amount = 2.5;
};
struct Position {
    double x = 0.7;
    double y = 0.0;
};

} // namespace

std::vector<ScreenshotEntry> stepperToggleGraphScreenshots() {
    return {
        {QStringLiteral("stepper"), QStringLiteral("import \".\"\nStepperSheet {}"),
         QSize(560, 240),
         [](ScreenshotContext& context) {
             return QVariantMap{
                 {QStringLiteral("listParameter"), variantOf(parameterViewModel(context, type, 1))},
                 {QStringLiteral("numericParameter"),
                  variantOf(parameterViewModel(context, steps, 15.0f / 31))},
                 {QStringLiteral("limitParameter"),
                  variantOf(parameterViewModel(context, voices, 1))},
             };
         }},
        {QStringLiteral("toggles"), QStringLiteral("import \".\"\nTogglesSheet {}"),
         QSize(560, 200),
         [](ScreenshotContext& context) {
             return QVariantMap{
                 {QStringLiteral("onParameter"), variantOf(parameterViewModel(context, on, 1))},
                 {QStringLiteral("offParameter"),
                  variantOf(parameterViewModel(context, gain, -24))},
             };
         }},
        {QStringLiteral("xy-control"), QStringLiteral("import \".\"\nXYControlSheet {}"),
         QSize(260, 180),
         [](ScreenshotContext& context) {
             // No value is given, so the XY control shows cutoff and resonance at whatever values
             // they already hold.
             return QVariantMap{
                 {QStringLiteral("xParameter"), variantOf(parameterViewModel(context, cutoff))},
                 {QStringLiteral("yParameter"), variantOf(parameterViewModel(context, resonance))},
             };
         }},
        {QStringLiteral("function-graph"), QStringLiteral("import \".\"\nFunctionGraphSheet {}"),
         QSize(300, 220),
         [](ScreenshotContext& context) {
             // The curve is tanh(a(2x - 1)) / tanh(a), which maps x from 0..1 onto -1..1 and
             // passes through 0 at x = 0.5. Its third argument is unused.
             const auto curve = [](const Drive& drive, double x, double) {
                 return std::tanh(drive.amount * (2 * x - 1)) / std::tanh(drive.amount);
             };
             auto* graph =
                 new FunctionGraphViewModel<Drive>([] { return Drive{}; }, curve, context.owner());
             auto* indicator = new FunctionGraphIndicatorViewModel<Position>(
                 [curve] {
                     Position position;
                     // The indicator's y comes from the same curve as the graph, so the dot sits
                     // on the line. At x = 0.7 and amount 2.5, y = tanh(1.0) / tanh(2.5) ≈ 0.762 /
                     // 0.987 ≈ 0.77.
                     position.y = curve(Drive{}, position.x, 0);
                     return position;
                 },
                 context.owner());
             return QVariantMap{{QStringLiteral("graph"), variantOf(graph)},
                                {QStringLiteral("indicator"), variantOf(indicator)}};
         }},
        {QStringLiteral("gain-reduction-meter"),
         QStringLiteral("import \".\"\nGainReductionMeterSheet {}"), QSize(360, 240),
         [](ScreenshotContext& context) {
             // The two meters differ in reading (0.45 and 0.8) and in whether they keep a peak.
             return QVariantMap{
                 {QStringLiteral("withPeak"),
                  variantOf(new PictureGainReduction(0.45, true, context.owner()))},
                 {QStringLiteral("withoutPeak"),
                  variantOf(new PictureGainReduction(0.8, false, context.owner()))},
             };
         }},
        {QStringLiteral("signal-indicator"),
         QStringLiteral("import \".\"\nSignalIndicatorSheet {}"), QSize(300, 60), nullptr},
    };
}

} // namespace vemo::screenshots
