/*
 * Implements the mute button. Touch down opens the level's gesture with began() and toggles. Each
 * border crossing toggles again, and touch up closes the gesture with ended(). refresh()
 * re-derives the muted look and signals only when it flips.
 */
#include "VemoLibrary/editors/audio/MuteButtonModel.h"

#include "VemoLibrary/controls/ParameterGestureEvent.h"

namespace vemo {

MuteButtonModel::MuteButtonModel(QObject* parent) : QObject(parent) {}

void MuteButtonModel::setLevelParameter(ParameterViewModel* levelParameter) {
    if (level == levelParameter) return;
    level = levelParameter;
    Q_EMIT levelParameterChanged();
    refresh();
}

void MuteButtonModel::setInfo(ModuleInfo* info) {
    if (moduleInfo == info) return;
    moduleInfo = info;
    Q_EMIT infoChanged();
}

void MuteButtonModel::push() {
    if (!level) return;
    // The gesture begins before the toggle, so the mute change falls inside the level's touch
    // bracket.
    level->updateFromGesture(ParameterGestureEvent::began());
    revert();
}

void MuteButtonModel::revert() {
    // Without both the level and the module info, nothing is toggled.
    if (!level || !moduleInfo) return;
    toggleMute(*level, *moduleInfo);
    refresh();
}

void MuteButtonModel::release() {
    if (!level) return;
    level->updateFromGesture(ParameterGestureEvent::ended());
    refresh();
}

void MuteButtonModel::refresh() {
    const bool now = level && isMuted(*level);
    // Emits only on a real change, so calling it every frame is cheap.
    if (now == muted) return;
    muted = now;
    Q_EMIT isMutedChanged();
}

bool MuteButtonModel::isMuted(const ParameterViewModel& level) {
    // For example, value 0.3 with modulation −0.3 gives 0 and counts as muted, while 0.7 with −0.2
    // gives 0.5 and does not; NaN compares false and is not muted.
    const double current = level.value() + level.modulationUIValue();
    return current <= 0.0;
}

void MuteButtonModel::toggleMute(ParameterViewModel& level, ModuleInfo& info) {
    const QString key = QString::fromLatin1(unmutedLevelKey);
    double newValue = 0.0;
    // Stores the unmodulated value, e.g. 0.7, and sends 0; when muted, it sends the stored value
    // back instead.
    if (!isMuted(level))
        info.setExtra(std::optional<double>(level.value()), key);
    else
        newValue = info.doubleExtra(key);
    level.updateFromGesture(ParameterGestureEvent::changed(newValue));
}

} // namespace vemo
