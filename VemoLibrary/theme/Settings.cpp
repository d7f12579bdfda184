#include "VemoLibrary/theme/Settings.h"

#include "VemoLibrary/theme/ViewEnvironment.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"

#include <QQmlEngine>

namespace vemo {

Settings::Settings(std::shared_ptr<VemoAudioUnit> audioUnit, QObject* owner, QObject* parent)
    : QObject(parent), unit(std::move(audioUnit)), viewController(owner) {
    // The reference is already empty when the owner says it is going.
    if (owner != nullptr) connect(owner, &QObject::destroyed, this, &Settings::changed);
    setTempo(userSettingTempo.wrappedValue());
    setBackgroundAudioEnabled(userSettingBackgroundAudio.wrappedValue());
}

Settings* Settings::create(QQmlEngine* engine, QJSEngine*) {
    return ViewEnvironment::singleton<Settings>(engine, &ViewEnvironment::settings, "VemoSettings");
}

bool Settings::isApp() const {
    return unit != nullptr && unit->isApp();
}

void Settings::setTempo(double bpm) {
    if (!isApp()) return;
    // The unit clamps, writes the engine's tempo and stores what the engine then holds.
    unit->setTempo(bpm);
    Q_EMIT changed();
}

double Settings::tempoInForce() const {
    if (isApp()) return userSettingTempo.wrappedValue();
    return unit != nullptr ? unit->kernel()->tempo.load(std::memory_order_relaxed)
                           : userSettingTempo.defaultValue();
}

void Settings::setBackgroundAudioEnabled(bool enabled) {
    backgroundAudioEnabled = enabled;
    Q_EMIT changed();
    userSettingBackgroundAudio.setWrappedValue(enabled);
}

} // namespace vemo
