/*
 * Keeps the main-thread side of a MIDI capture. Starts add a tempo and set the state to started. A
 * stop with events becomes Standard MIDI File bytes held in memory. exportFile writes those bytes
 * once into a temporary directory and caches the URL until new data replaces it.
 */
#include "VemoLibrary/editors/midi/Capturer.h"

#include "VemoLibrary/model/FileAccess.h"
#include "platform/midi/StandardMIDIFile.h"

#include <QDir>

namespace vemo {

Capturer::Capturer(TempoSource tempo, QObject* parent)
    : QObject(parent), tempoSource(std::move(tempo)) {}

Capturer::~Capturer() = default;

void Capturer::handleStart() {
    // With no tempo source, or when the source returns none, the start adds no tempo.
    if (tempoSource)
        if (const std::optional<double> tempo = tempoSource()) tempos.push_back(*tempo);
    setState(CaptureState::started);
}

void Capturer::handleStop(std::vector<MIDISequence::Event> events) {
    // An empty capture returns the state to none but keeps the earlier file data and its exported
    // URL.
    if (events.empty()) {
        setState(CaptureState::none);
        return;
    }
    MIDISequence sequence;
    sequence.tempos = tempos;
    sequence.events = std::move(events);
    const std::vector<uint8_t> bytes = standardMIDIFileData(sequence);
    fileData = QByteArray(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    // Cleared so the next exportFile writes the new bytes instead of returning the old file's URL.
    exportedUrl.clear();
    // setState emits nothing for an unchanged state, so QML would not reread data or exportUrl
    // after a second finished capture without this signal.
    if (captureState == CaptureState::finished) Q_EMIT stateChanged(); // new data, same state
    setState(CaptureState::finished);
}

void Capturer::setState(CaptureState state) {
    if (captureState == state) return;
    captureState = state;
    Q_EMIT stateChanged();
}

QUrl Capturer::exportFile() {
    if (captureState != CaptureState::finished || fileData.isEmpty()) return {};
    if (!exportedUrl.isEmpty()) return exportedUrl;
    if (!exportDirectory) {
        exportDirectory = std::make_unique<QTemporaryDir>();
        if (!exportDirectory->isValid()) {
            // An invalid directory is discarded so a later call tries to make a new one.
            exportDirectory.reset();
            return {};
        }
    }
    const QString path =
        QDir(exportDirectory->path()).filePath(QString::fromLatin1(exportFileName));
    // A file that could not be written whole (a full disk) is never offered, and the next
    // request tries again.
    if (!fileaccess::writeFileAtomically(path, fileData)) return {};
    exportedUrl = QUrl::fromLocalFile(path);
    return exportedUrl;
}

} // namespace vemo
