#include "app/AudioEngine.h"

#include "VemoLibrary/model/FileAccess.h"
#include "VemoLibrary/presets/FullStateText.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "app/DebugLine.h"
#include "app/IniSettingsText.h"
#include "core/engine/ObjCAudioUnit.h"
#include "core/engine/RenderWorkers.h"
#include "core/engine/UsableCPUs.h"
#include "platform/audioengine/NullAudioDriver.h"
#include "platform/audioengine/RtAudioDriver.h"
#include "platform/audiounit/model/MainThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <thread>

namespace vemo {

namespace {

/// Events kept between two prints of the unit's MIDI output; more are dropped.
constexpr uint32_t midiOutputCapacity = 1024;

/// The unit's MIDI output block: each event's bytes shifted into one number (later bytes push
/// the first ones out past eight), queued for the main thread. Runs on the render thread.
AUAudioUnitStatus queueMIDIOutput(void* context, int64_t, uint8_t, int64_t length,
                                  const uint8_t* bytes) {
    uint64_t value = 0;
    for (int64_t i = 0; i < length; ++i) value = (value << 8) | bytes[i];
    static_cast<SPSCRing<uint64_t>*>(context)->push(value);
    return noErr;
}

std::vector<AudioEngine::DriverFactory> driversFor(AudioDriverChoice choice) {
    const AudioEngine::DriverFactory rtAudio = [] { return std::make_unique<RtAudioDriver>(); };
    const AudioEngine::DriverFactory null = [] { return std::make_unique<NullAudioDriver>(); };
    switch (choice) {
    case AudioDriverChoice::rtaudio:
        return {rtAudio};
    case AudioDriverChoice::null:
        return {null};
    case AudioDriverChoice::automatic:
        break;
    }
    return {rtAudio, null};
}

/// Whether a state file read whole holds something, but no state the engine could start from:
/// bytes that are no INI text, the state under another key, a typed value where a text belongs,
/// a text that is no state. Blanks alone hold nothing worth keeping.
bool holdsSomethingButNoState(const QByteArray& file) {
    if (file.trimmed().isEmpty()) return false;
    const std::optional<QString> stored =
        IniSettingsText::text(file, QString::fromLatin1(AudioEngine::fullStateKey));
    return !stored || !FullStateText::unarchive(*stored).state;
}

} // namespace

AudioComponentDescription AudioEngine::componentDescription() {
    return VemoAudioUnit::applicationComponentDescription;
}

AudioEngine::AudioEngine(AUAudioUnitFactory unitFactory,
                         std::function<void(AudioUnitLoadResult)> audioUnitLoaded, Options opts)
    : options(std::move(opts)) {
    if (options.drivers.empty()) options.drivers = driversFor(options.choice);
    midiOutput.resize(midiOutputCapacity);

    deferredRestart.setSingleShot(false);
    deferredRestart.setInterval(std::chrono::milliseconds(100));
    connect(&deferredRestart, &QTimer::timeout, this, &AudioEngine::restartWhenAllowed);
    stallCheck.setInterval(options.stallCheckInterval);
    connect(&stallCheck, &QTimer::timeout, this, [this] {
        if (driver && driver->hasStalled()) streamFailed(driverGeneration);
    });
    midiOutputPrinter.setInterval(midiOutputPrintInterval);
    connect(&midiOutputPrinter, &QTimer::timeout, this, &AudioEngine::printMIDIOutput);

    if (QCoreApplication* application = QCoreApplication::instance()) {
        // Saving at quit stands in for the background a desktop application rarely enters.
        connect(application, &QCoreApplication::aboutToQuit, this, &AudioEngine::enterBackground);
        // A GUI application announces its state; a console one has no such signal.
        if (application->metaObject()->indexOfSignal(
                "applicationStateChanged(Qt::ApplicationState)") >= 0)
            connect(application, SIGNAL(applicationStateChanged(Qt::ApplicationState)), this,
                    SLOT(applicationStateChanged(Qt::ApplicationState)));
    }

    const AudioComponentDescription description = componentDescription();
    ComponentRegistry::registerFactory(description, VemoAudioUnit::applicationComponentName,
                                       VemoAudioUnit::applicationComponentVersion,
                                       std::move(unitFactory));
    ComponentRegistry::instantiate(
        description,
        [self = QPointer<AudioEngine>(this), loaded = std::move(audioUnitLoaded)](
            std::shared_ptr<AUAudioUnitHostInterface> unit, std::optional<AUError> error) {
            if (self) self->instantiationCompleted(std::move(unit), std::move(error), loaded);
        });
}

AudioEngine::~AudioEngine() {
    driver.reset();
    if (renderUnit != nullptr) {
        renderUnit->deallocateRenderResources();
        renderUnit->midiOutputEventBlock = {};
        renderUnit->scheduleMIDIEventBlock = {};
    }
}

void AudioEngine::instantiationCompleted(
    std::shared_ptr<AUAudioUnitHostInterface> loadedUnit, std::optional<AUError> error,
    const std::function<void(AudioUnitLoadResult)>& audioUnitLoaded) {
    // The unit's two halves are one object: the host interface and the render base.
    auto* render = dynamic_cast<AUAudioUnit*>(loadedUnit.get());
    if (render == nullptr ||
        render->componentDescription().componentType != kAudioUnitType_MusicDevice) {
        std::optional<QString> info;
        if (error) info = error->localizedDescription;
        if (audioUnitLoaded) audioUnitLoaded({nullptr, VemoError::audioUnitLoadFailed(info)});
        return;
    }
    render->midiOutputEventBlock = {queueMIDIOutput, &midiOutput};
    unit = loadedUnit;
    renderUnit = render;
    // The workers that help render the unit's lanes start with the engine, before any output.
    if (auto* engineUnit = dynamic_cast<ObjCAudioUnit*>(render))
        engineUnit->kernel()->setRenderThreads(
            options.renderThreads > 0 ? options.renderThreads
                                      : RenderWorkers::defaultRenderThreads(usableCPUsOfProcess()));
    // The node shares ownership of the unit through its render half.
    ownedInstrument =
        std::make_shared<AudioUnitMIDIInstrument>(std::shared_ptr<AUAudioUnit>(loadedUnit, render));
    instrumentNode.store(ownedInstrument.get(), std::memory_order_release);
    // The unit's own user interface (the on-screen keyboard) plays through the same node as the
    // MIDI input; a copy of the block kept after the engine went reaches nothing.
    render->scheduleMIDIEventBlock = [node =
                                          std::weak_ptr<AudioUnitMIDIInstrument>(ownedInstrument)](
                                         int64_t, uint8_t, int64_t length, const uint8_t* bytes) {
        if (length < 1 || length > 3 || bytes == nullptr) return;
        if (const auto instrument = node.lock())
            instrument->sendMIDIEvent(bytes[0], length > 1 ? bytes[1] : 0,
                                      length > 2 ? bytes[2] : 0);
    };

    bool restored = false;
    if (const std::optional<QVariantMap> state = savedFullState()) {
        if (const std::optional<AUError> refusal = unit->restoreFullStateForDocument(*state)) {
            // A newer build's state, say: the user's still, so the first save keeps it aside.
            const QString reason = refusal->localizedDescription.simplified();
            debugLine({"Couldn't restore the saved fullState document: " + reason});
            untakenState = "The saved state the unit refused at the start (" + reason + ")";
        } else {
            restored = true;
        }
    }
    if (!restored) {
        const QList<AUAudioUnitPreset> presets = unit->factoryPresets();
        unit->setCurrentPreset(presets.isEmpty() ? std::nullopt : std::optional(presets.first()));
    }
    restartEngine();
    stallCheck.start();
    midiOutputPrinter.start();
    if (audioUnitLoaded) audioUnitLoaded({std::move(loadedUnit), std::nullopt});
}

void AudioEngine::restartEngine() {
    if (instrument() == nullptr) {
        debugLine({"Instrument hasn't been created"});
        return;
    }
    lastRestart = options.clock();
    deferredRestart.stop();
    driver.reset(); // the old output stops before the new one opens the device
    setAudioSessionActive(false);
    // The session's category (playback) has no counterpart here.
    setAudioSessionActive(true);
    driver = startDriver();
}

std::unique_ptr<AudioDriver> AudioEngine::startDriver() {
    for (const DriverFactory& make : options.drivers) {
        std::unique_ptr<AudioDriver> candidate = make();
        if (!candidate) continue;
        const uint64_t generation = ++driverGeneration;
        AudioDriverClient client;
        client.prepare = [node = ownedInstrument.get()](const AudioStreamFormat& format) {
            return node->prepare(format);
        };
        client.render = ownedInstrument->renderCallback();
        // Any thread; the driver never calls it once it is gone, and a call still queued when
        // the engine goes is dropped with it.
        client.streamFailed = [this, generation](const std::string&) {
            QMetaObject::invokeMethod(this,
                                      handedOver([this, generation] { streamFailed(generation); }),
                                      Qt::QueuedConnection);
        };
        if (const std::optional<std::string> failure = candidate->start(std::move(client))) {
            debugLine(
                {"Couldn't restart engine", DebugItem::plain(QString::fromStdString(*failure))});
            continue;
        }
        return candidate;
    }
    return nullptr;
}

void AudioEngine::resumeEngine() {
    if (instrument() == nullptr) {
        debugLine({"Instrument hasn't been created"});
        return;
    }
    setAudioSessionActive(true);
    const std::optional<std::string> failure =
        driver ? driver->resume() : std::optional<std::string>("No audio output is open.");
    if (failure)
        debugLine({"Couldn't resume engine", DebugItem::plain(QString::fromStdString(*failure))});
}

void AudioEngine::enterBackground() {
    if (unit) {
        if (const std::optional<QVariantMap> state = unit->fullStateForDocument()) {
            // With nothing to archive the entry saved before stays: it is the last good state.
            if (const std::optional<QString> archived = archive(*state)) saveState(*archived);
        }
    }
    const bool keepPlaying = isBackgroundAudioEnabled && isBackgroundAudioEnabled();
    if (!keepPlaying && driver) driver->pause();
}

void AudioEngine::saveState(const QString& archived) {
    const QString file = stateFile();
    if (file.isEmpty()) return;
    const QByteArray bytes = IniSettingsText::file(QString::fromLatin1(fullStateKey), archived);
    // What is saved must be read at the next start.
    if (bytes.size() > fileaccess::maximumReadSize) {
        debugLine({"Couldn't save the fullState document: it is larger than 16 MiB."});
        return;
    }
    const fileaccess::BoundedRead saved = fileaccess::readBoundedFile(file);
    // Why the file there is kept aside as the state is written; none: written over.
    QString keptAside;
    switch (saved.outcome) {
    case fileaccess::ReadOutcome::missing:
        break;
    case fileaccess::ReadOutcome::read:
        if (!untakenState.isEmpty())
            // It reads, but the unit started without it: it may be the user's own state.
            keptAside = untakenState;
        else if (holdsSomethingButNoState(saved.bytes))
            keptAside = QStringLiteral("The unreadable saved state");
        break;
    case fileaccess::ReadOutcome::failed:
        // The state saved before is still there and may read again: it is not written over
        // unseen.
        debugLine({"Couldn't save the fullState document: " + file + " could not be read (" +
                   saved.failure + ") and is kept."});
        return;
    case fileaccess::ReadOutcome::notAFile:
    case fileaccess::ReadOutcome::tooLarge:
        // Something there that the next start could not read either (a pipe, a huge file) is
        // kept aside rather than written over.
        keptAside = QStringLiteral("The unreadable saved state");
        break;
    }
    // Whatever stops the write (a full disk) leaves the file there as it was, kept aside or not.
    fileaccess::AsideReplacement replaced;
    if (QDir().mkpath(QFileInfo(file).absolutePath()))
        replaced =
            keptAside.isEmpty()
                ? fileaccess::AsideReplacement{fileaccess::writeFileAtomically(file, bytes), {}}
                : fileaccess::replaceKeepingAside(file, bytes);
    if (!replaced.written) {
        debugLine({"Couldn't save the fullState document: " + file + " cannot be written."});
        return;
    }
    if (replaced.keptAs) debugLine({keptAside + " was kept as " + *replaced.keptAs + "."});
    untakenState.clear();
}

void AudioEngine::applicationStateChanged(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationActive:
        resumeEngine();
        break;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        enterBackground();
        break;
    case Qt::ApplicationInactive:
        // Focus went elsewhere: the instrument keeps sounding.
        break;
    }
}

void AudioEngine::setAudioSessionActive(bool active) {
    // A desktop has no audio session to activate: the step always succeeds. Its failure line
    // would read "Could not set Audio Session active <true|false>. error: <error>.".
    (void)active;
}

void AudioEngine::streamFailed(uint64_t generation) {
    if (generation != driverGeneration || !driver) return;
    restartWhenAllowed();
}

void AudioEngine::restartWhenAllowed() {
    const Clock::time_point now = options.clock();
    if (lastRestart && now - *lastRestart < minimumRestartInterval) {
        // Several failures in a row become one restart when the second is over.
        if (!deferredRestart.isActive()) deferredRestart.start();
        return;
    }
    restartEngine();
}

void AudioEngine::printMIDIOutput() {
    while (const std::optional<uint64_t> value = midiOutput.pop())
        debugLine(
            {"midiOutputEventBlock", DebugItem::plain(QString::number(*value, 16).toUpper())});
}

QString AudioEngine::stateFile() const {
    if (!options.settingsFile.isEmpty()) return options.settingsFile;
    // Where QSettings keeps the application's own settings on Linux.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty()) return {};
    QString organization = QCoreApplication::organizationName();
    if (organization.isEmpty()) organization = QStringLiteral("Unknown Organization");
    return folder + QLatin1Char('/') + organization + QLatin1Char('/') +
           QCoreApplication::applicationName() + QStringLiteral(".conf");
}

std::optional<QString> AudioEngine::archive(const QVariantMap& state) {
    return FullStateText::archive(state);
}

std::optional<QVariantMap> AudioEngine::savedFullState() {
    const QString file = stateFile();
    std::optional<QString> stored;
    if (!file.isEmpty()) {
        // Read whole, but bounded and never from a pipe: either would hold up the start.
        const fileaccess::BoundedRead read = fileaccess::readBoundedFile(file);
        switch (read.outcome) {
        case fileaccess::ReadOutcome::read:
            stored = IniSettingsText::text(read.bytes, QString::fromLatin1(fullStateKey));
            break;
        case fileaccess::ReadOutcome::missing:
            break;
        case fileaccess::ReadOutcome::failed:
            debugLine({"Couldn't read the saved fullState document: " + file +
                       " could not be read (" + read.failure + ")."});
            untakenState = QStringLiteral("The saved state that could not be read at the start");
            return std::nullopt;
        case fileaccess::ReadOutcome::notAFile:
        case fileaccess::ReadOutcome::tooLarge:
            debugLine({"Couldn't read the saved fullState document: " + file +
                       " is no regular file of at most 16 MiB."});
            return std::nullopt;
        }
    }
    if (!stored) {
        debugLine({"There was no fullState document saved."});
        return std::nullopt;
    }
    FullStateText::Unarchived unarchived = FullStateText::unarchive(*stored);
    if (!unarchived.problem.isEmpty()) debugLine({DebugItem::plain(unarchived.problem)});
    return std::move(unarchived.state);
}

} // namespace vemo
