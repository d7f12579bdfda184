/*
 * Declares the Stereo Delay editor's model for QML. It holds sixteen constant parameter controls
 * and two properties that swap between a channel's Time and Offset control as Sync changes. It
 * also gives static page titles and a starting page. The two swapping properties share one signal,
 * timeOrOffsetChanged, which the constructor ties to the sync control's index changes; QML rereads
 * both on it.
 */
#pragma once

#include "VemoLibrary/editors/audio/DelayModuleTab.h"
#include "VemoLibrary/main/ModuleViewModel.h"

#include <QStringList>

namespace vemo {

/// The Stereo Delay editor's model: one control per parameter, and which of each channel's Time
/// and Offset its time slider shows. The editor's pages are the view's own state.
class StereoDelayModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* sync READ sync CONSTANT)
    Q_PROPERTY(AUParameterViewModel* leftTime READ leftTime CONSTANT)
    Q_PROPERTY(AUParameterViewModel* rightTime READ rightTime CONSTANT)
    Q_PROPERTY(AUParameterViewModel* leftOffset READ leftOffset CONSTANT)
    Q_PROPERTY(AUParameterViewModel* rightOffset READ rightOffset CONSTANT)
    Q_PROPERTY(AUParameterViewModel* leftLowCut READ leftLowCut CONSTANT)
    Q_PROPERTY(AUParameterViewModel* rightLowCut READ rightLowCut CONSTANT)
    Q_PROPERTY(AUParameterViewModel* leftHighCut READ leftHighCut CONSTANT)
    Q_PROPERTY(AUParameterViewModel* rightHighCut READ rightHighCut CONSTANT)
    Q_PROPERTY(AUParameterViewModel* leftFeedback READ leftFeedback CONSTANT)
    Q_PROPERTY(AUParameterViewModel* rightFeedback READ rightFeedback CONSTANT)
    Q_PROPERTY(AUParameterViewModel* leftToRightFeedback READ leftToRightFeedback CONSTANT)
    Q_PROPERTY(AUParameterViewModel* rightToLeftFeedback READ rightToLeftFeedback CONSTANT)
    Q_PROPERTY(AUParameterViewModel* smooth READ smooth CONSTANT)
    Q_PROPERTY(AUParameterViewModel* leftMix READ leftMix CONSTANT)
    Q_PROPERTY(AUParameterViewModel* rightMix READ rightMix CONSTANT)
    /// Time L while Sync is "Free", Offset L otherwise.
    Q_PROPERTY(
        AUParameterViewModel* leftTimeOrOffset READ leftTimeOrOffset NOTIFY timeOrOffsetChanged)
    /// Time R while Sync is "Free", Offset R otherwise.
    Q_PROPERTY(
        AUParameterViewModel* rightTimeOrOffset READ rightTimeOrOffset NOTIFY timeOrOffsetChanged)

    /// The pages' titles in tab order.
    Q_PROPERTY(QStringList tabTitles READ tabTitles CONSTANT)
    /// The page a new editor opens on: Global.
    Q_PROPERTY(int initialTab READ initialTab CONSTANT)

public:
    // Made only by the factory; it binds each control and wires Sync's index changes to
    // timeOrOffsetChanged.
    explicit StereoDelayModuleViewModel(const State& state, QObject* parent = nullptr);

    // All sixteen getters return pointers fixed at construction, which is what makes their
    // properties CONSTANT.
    AUParameterViewModel* sync() const { return syncControl; }
    AUParameterViewModel* leftTime() const { return leftTimeControl; }
    AUParameterViewModel* rightTime() const { return rightTimeControl; }
    AUParameterViewModel* leftOffset() const { return leftOffsetControl; }
    AUParameterViewModel* rightOffset() const { return rightOffsetControl; }
    AUParameterViewModel* leftLowCut() const { return leftLowCutControl; }
    AUParameterViewModel* rightLowCut() const { return rightLowCutControl; }
    AUParameterViewModel* leftHighCut() const { return leftHighCutControl; }
    AUParameterViewModel* rightHighCut() const { return rightHighCutControl; }
    AUParameterViewModel* leftFeedback() const { return leftFeedbackControl; }
    AUParameterViewModel* rightFeedback() const { return rightFeedbackControl; }
    AUParameterViewModel* leftToRightFeedback() const { return leftToRightFeedbackControl; }
    AUParameterViewModel* rightToLeftFeedback() const { return rightToLeftFeedbackControl; }
    AUParameterViewModel* smooth() const { return smoothControl; }
    AUParameterViewModel* leftMix() const { return leftMixControl; }
    AUParameterViewModel* rightMix() const { return rightMixControl; }
    // Not CONSTANT like the getters above: the answer depends on the sync control's current index,
    // so QML must reread it on timeOrOffsetChanged.
    AUParameterViewModel* leftTimeOrOffset() const;
    // Static, since the titles depend only on the DelayModuleTab list and not on any module; that
    // is also why the property is CONSTANT.
    static QStringList tabTitles();
    // The enumerator's integer value is used as a tab position. It selects the Global page only
    // while allDelayModuleTabs lists Global at that same position.
    static int initialTab() { return static_cast<int>(DelayModuleTab::global); }
    // Mirrors leftTimeOrOffset for the right channel and is announced by the same signal.
    AUParameterViewModel* rightTimeOrOffset() const;

Q_SIGNALS:
    // Emitted on every selected-index change of the sync control, whether or not the free/synced
    // choice actually flips.
    void timeOrOffsetChanged();

private:
    // Both time-or-offset getters read the sync control, so it must stay bound to the sync
    // parameter for the swap to follow the module.
    AUParameterViewModel* const syncControl = new AUParameterViewModel(this);
    // Time and Offset controls stay bound at all times; the swap only chooses which one the slider
    // shows.
    AUParameterViewModel* const leftTimeControl = new AUParameterViewModel(this);
    AUParameterViewModel* const rightTimeControl = new AUParameterViewModel(this);
    AUParameterViewModel* const leftOffsetControl = new AUParameterViewModel(this);
    AUParameterViewModel* const rightOffsetControl = new AUParameterViewModel(this);
    AUParameterViewModel* const leftLowCutControl = new AUParameterViewModel(this);
    AUParameterViewModel* const rightLowCutControl = new AUParameterViewModel(this);
    AUParameterViewModel* const leftHighCutControl = new AUParameterViewModel(this);
    AUParameterViewModel* const rightHighCutControl = new AUParameterViewModel(this);
    AUParameterViewModel* const leftFeedbackControl = new AUParameterViewModel(this);
    AUParameterViewModel* const rightFeedbackControl = new AUParameterViewModel(this);
    AUParameterViewModel* const leftToRightFeedbackControl = new AUParameterViewModel(this);
    AUParameterViewModel* const rightToLeftFeedbackControl = new AUParameterViewModel(this);
    AUParameterViewModel* const smoothControl = new AUParameterViewModel(this);
    AUParameterViewModel* const leftMixControl = new AUParameterViewModel(this);
    AUParameterViewModel* const rightMixControl = new AUParameterViewModel(this);
};

} // namespace vemo
