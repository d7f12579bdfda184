/*
 * Runs the Pitch Ratio editor: two stepper models bound to the numerator and denominator
 * parameters, a menu built from RatioButtonItem, and the ratio the kernel applies. markedIndex is
 * worked out again from the steppers' display values on each read, and the constructor's
 * connections make QML read it again when either value changes. choose writes a menu item back
 * through both steppers. The kernel's ratio comes in through pullRatio and show, which reduce it
 * and signal only when the reduced value differs.
 */
#include "VemoLibrary/editors/modulation/PitchRatioModuleViewModel.h"

#include "VemoLibrary/editors/modulation/RatioButtonItem.h"
#include "VemoLibrary/main/ModuleDataPull.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/modulation/StaticPitchModuleParameters.h"

namespace vemo {

PitchRatioModuleViewModel::PitchRatioModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = PitchRatioModuleParameter;
    bindParameterObservers<P>(
        *module(),
        {{P::on, on()}, {P::numerator, numeratorModel}, {P::denominator, denominatorModel}});
    // Short titles for the steppers; hosts and target lists keep the parameters' own names.
    numeratorModel->setDisplayName(QStringLiteral("Num"));
    denominatorModel->setDisplayName(QStringLiteral("Den"));
    // Either term changing can mark another menu item or none, so both display-value signals are
    // forwarded as markedIndexChanged.
    for (AUParameterViewModel* term : {numeratorModel, denominatorModel})
        connect(term, &ParameterViewModel::displayValueChanged, this,
                &PitchRatioModuleViewModel::markedIndexChanged);
    // Without this pull the display would hold the default 1 over 1 of shown until QML first calls
    // pullRatio.
    pullRatio(); // shown right away, before the first displayed frame
}

QStringList PitchRatioModuleViewModel::ratioItems() const {
    QStringList texts;
    for (const RatioButtonItem& item : RatioButtonItem::all()) texts.push_back(item.displayText);
    return texts;
}

// Nothing is cached: each read parses both steppers' current display values.
int PitchRatioModuleViewModel::markedIndex() const {
    bool numeratorRead = false;
    bool denominatorRead = false;
    const int n = numeratorModel->displayValue().toInt(&numeratorRead);
    const int d = denominatorModel->displayValue().toInt(&denominatorRead);
    // If either display value does not read as a whole number, no item is marked.
    if (!numeratorRead || !denominatorRead) return -1;
    return RatioButtonItem::indexOfRatio(n, d);
}

void PitchRatioModuleViewModel::choose(int index) {
    const auto& items = RatioButtonItem::all();
    // Checked against the 27 items before either parameter is touched.
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    const RatioButtonItem& item = items[static_cast<std::size_t>(index)];
    numeratorModel->setValueFromText(QString::number(item.numerator));
    denominatorModel->setValueFromText(QString::number(item.denominator));
}

void PitchRatioModuleViewModel::pullRatio() {
    // An empty pull leaves shown and the signal alone.
    if (const auto data = pullModuleData<PitchRatioModuleData>(*module()))
        show(data->numerator, data->denominator);
}

void PitchRatioModuleViewModel::show(int numerator, int denominator) {
    const ReducedRatio reduced = ReducedRatio::of(numerator, denominator);
    // Comparing the reduced form means 6 over 4 followed by 3 over 2 emits only once.
    if (reduced == shown) return;
    shown = reduced;
    Q_EMIT shownRatioChanged();
}

} // namespace vemo
