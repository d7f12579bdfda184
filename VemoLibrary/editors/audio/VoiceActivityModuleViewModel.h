#pragma once

#include "VemoLibrary/editors/audio/NoteActivity.h"
#include "VemoLibrary/main/ModuleViewModel.h"

#include <QList>

#include <cstdint>

namespace vemo {

/// The Voice Activity editor's model: sixteen level meters (left and right of eight voices),
/// pulled once per display frame, and the note row. The kernel's voice records are emptied by
/// the module's one drain (started by the first editor); each editor makes a fresh note row and
/// becomes the target of the records, which reach it by queued calls in pull order. Closing
/// the editor ends nothing: the drain ends with its module.
class VoiceActivityModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(NoteActivity* noteActivity READ noteActivity CONSTANT)
    /// The voices shown, always 8 whatever the lane's polyphony.
    Q_PROPERTY(int lanePolyphony READ lanePolyphony CONSTANT)
    /// Left then right level of each voice, 0 ... 1 (60 dB); 0 for a value that is not finite.
    Q_PROPERTY(QList<double> levels READ levels NOTIFY levelsChanged)
    /// Which bars are at full scale (level exactly 1): drawn red.
    Q_PROPERTY(QList<bool> fullScaleBars READ fullScaleBars NOTIFY levelsChanged)
    /// Where each bar's left edge sits, in units from the meters' left edge.
    Q_PROPERTY(QList<double> barOffsets READ barOffsets CONSTANT)

public:
    /// The kernel's identifier of its voice records.
    static constexpr uint64_t noteRecordID = 17;

    explicit VoiceActivityModuleViewModel(const State& state, QObject* parent = nullptr);

    NoteActivity* noteActivity() const { return notes; }
    int lanePolyphony() const { return NoteActivity::voiceCount; }
    QList<double> levels() const { return voiceLevels; }
    QList<bool> fullScaleBars() const { return fullScale; }
    QList<double> barOffsets() const;

    /// Once per display frame: the sixteen levels of the kernel's latest publish.
    Q_INVOKABLE void pullLevels();

Q_SIGNALS:
    void levelsChanged();

private:
    NoteActivity* const notes = new NoteActivity(this);
    QList<double> voiceLevels;
    QList<bool> fullScale;
};

} // namespace vemo
