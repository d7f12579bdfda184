#pragma once

#include "platform/midi/MIDISequence.h"

#include <QByteArray>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vemo {

/// What a MIDI Capture module's recorder shows: nothing, a capture running, or a file ready.
enum class CaptureState { none, started, finished };

/// The recorder of one MIDI Capture module, on the main thread: the capture state the editor
/// follows, the tempo of each start (the tempo list is never cleared, so every start adds one)
/// and the MIDI file of the last capture with events. Its drain thread hands it starts and stops
/// as queued calls; it never sees single messages.
class Capturer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with a MIDI Capture module's first editor")

    /// 0 none, 1 started, 2 finished.
    Q_PROPERTY(int state READ stateValue NOTIFY stateChanged)
    Q_PROPERTY(bool isStarted READ isStarted NOTIFY stateChanged)
    Q_PROPERTY(bool isFinished READ isFinished NOTIFY stateChanged)
    Q_PROPERTY(QByteArray data READ data NOTIFY stateChanged)
    /// The file a drag of the finished capture offers (written on first read); empty before.
    Q_PROPERTY(QUrl exportUrl READ exportFile NOTIFY stateChanged)

public:
    /// The name of the exported file.
    static constexpr const char* exportFileName = "Captured by Vemo.mid";

    /// The engine's current tempo in beats per minute; none without an engine.
    using TempoSource = std::function<std::optional<double>()>;

    explicit Capturer(TempoSource tempo, QObject* parent = nullptr);
    ~Capturer() override;

    CaptureState state() const { return captureState; }
    const QByteArray& data() const { return fileData; }
    bool isStarted() const { return captureState == CaptureState::started; }
    bool isFinished() const { return captureState == CaptureState::finished; }

    /// A start record: one more tempo (the engine's current one, when there is a unit) and the
    /// state started.
    void handleStart();
    /// A stop record with the events of the capture (none: the state goes back to none and the
    /// last file stays in `data`).
    void handleStop(std::vector<MIDISequence::Event> events);

    /// Writes `data` as "Captured by Vemo.mid" into a private directory of this capturer's own,
    /// created on first use and removed with it, once per file; the file's URL, empty when there
    /// is no file or it could not be written.
    Q_INVOKABLE QUrl exportFile();

Q_SIGNALS:
    void stateChanged();

private:
    int stateValue() const { return static_cast<int>(captureState); }
    void setState(CaptureState state);

    TempoSource tempoSource;
    CaptureState captureState = CaptureState::none;
    std::vector<double> tempos;
    QByteArray fileData;
    std::unique_ptr<QTemporaryDir> exportDirectory;
    QUrl exportedUrl; ///< the file of the current data, once written
};

} // namespace vemo
