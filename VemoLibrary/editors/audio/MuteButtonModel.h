#pragma once

#include "VemoLibrary/controls/ParameterViewModel.h"
#include "VemoLibrary/model/ModuleInfo.h"

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The logic of a level's mute button. Mute is no parameter: muting stores the level in the
/// module's saved extra state under "unmutedLevel" and sets it to 0; unmuting sets it back to
/// what was stored (1.0, the top, when nothing was). The change happens at touch down and is
/// undone and redone each time the finger leaves or re-enters the button's revert zone, all
/// inside one touch/release bracket of the level parameter. Main thread only.
class MuteButtonModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::ParameterViewModel* levelParameter READ levelParameter WRITE setLevelParameter
                   NOTIFY levelParameterChanged)
    Q_PROPERTY(vemo::ModuleInfo* info READ info WRITE setInfo NOTIFY infoChanged)
    /// The level with its modulation is 0 or below; refreshed by refresh().
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY isMutedChanged)

public:
    static constexpr const char* unmutedLevelKey = "unmutedLevel";

    explicit MuteButtonModel(QObject* parent = nullptr);

    ParameterViewModel* levelParameter() const { return level; }
    void setLevelParameter(ParameterViewModel* levelParameter);
    ModuleInfo* info() const { return moduleInfo; }
    void setInfo(ModuleInfo* info);
    bool isMuted() const { return muted; }

    /// Touch down: the level's touch, then the toggle.
    Q_INVOKABLE void push();
    /// The finger crossed the revert zone's border: the toggle again.
    Q_INVOKABLE void revert();
    /// Touch up: the level's release.
    Q_INVOKABLE void release();
    /// Once per display frame: takes the muted look from the level and its modulation, so that
    /// a level brought to 0 by other means (fader, automation, preset) shows muted too.
    Q_INVOKABLE void refresh();

    /// Whether a level counts as muted: value plus modulation at 0 or below (NaN is not).
    static bool isMuted(const ParameterViewModel& level);
    /// Mutes an unmuted level (storing it in the info) or unmutes a muted one (restoring the
    /// stored value), sent as a gesture change.
    static void toggleMute(ParameterViewModel& level, ModuleInfo& info);

Q_SIGNALS:
    void levelParameterChanged();
    void infoChanged();
    void isMutedChanged();

private:
    QPointer<ParameterViewModel> level;
    QPointer<ModuleInfo> moduleInfo;
    bool muted = false;
};

} // namespace vemo
