#pragma once

#include "VemoLibrary/settings/UserSetting.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace vemo {

class VemoAudioUnit;

/// The two settings that are not part of the look: the application's tempo and whether the
/// application keeps playing in the background. One per window, made by the window's owner with
/// the window's unit right after the unit arrives; QML reads it as the singleton `VemoSettings`
/// (Qt has its own `Settings`). Main thread only.
class Settings : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(VemoSettings)
    QML_SINGLETON

    /// Every assignment stores the value again, also an unchanged one.
    Q_PROPERTY(bool isBackgroundAudioEnabled READ isBackgroundAudioEnabled WRITE
                   setBackgroundAudioEnabled NOTIFY changed)
    /// Whether the tempo and the background setting apply: the application's own unit.
    Q_PROPERTY(bool isApp READ isApp CONSTANT)
    /// The window's owner; null once it is gone.
    Q_PROPERTY(QObject* vemoViewController READ vemoViewController NOTIFY changed)

public:
    /// Puts the unit on the stored tempo (the application only, which also stores it back
    /// clamped) and reads the stored background flag, storing it back.
    Settings(std::shared_ptr<VemoAudioUnit> audioUnit, QObject* viewController,
             QObject* parent = nullptr);

    /// The Settings attached to the engine (see ViewEnvironment), owned by the window.
    static Settings* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    /// Applies a tempo in beats per minute: in the application the unit clamps it to 40...990
    /// (NaN gives 40), puts it into the engine and stores it, then changed() is sent once. The
    /// plug-in follows its host: nothing happens there.
    Q_INVOKABLE void setTempo(double bpm);

    /// The tempo in force, beats per minute: in the application the stored tempo (120 when none
    /// is stored), in the plug-in the engine's, which follows the host.
    double tempoInForce() const;

    bool isBackgroundAudioEnabled() const { return backgroundAudioEnabled; }
    void setBackgroundAudioEnabled(bool enabled);

    bool isApp() const;
    const std::shared_ptr<VemoAudioUnit>& audioUnit() const { return unit; }
    QObject* vemoViewController() const { return viewController.data(); }

Q_SIGNALS:
    void changed();

private:
    bool backgroundAudioEnabled = false;
    std::shared_ptr<VemoAudioUnit> unit;
    UserSetting<double> userSettingTempo{QStringLiteral("AppSetting.tempo"), 120.0};
    UserSetting<bool> userSettingBackgroundAudio{QStringLiteral("AppSetting.backgroundAudio"),
                                                 false};
    QPointer<QObject> viewController;
};

} // namespace vemo
