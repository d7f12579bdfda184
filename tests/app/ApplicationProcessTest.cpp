// The program `vemo` as a user starts it: on the offscreen platform it keeps its state across
// starts and quits normally on SIGTERM; with no display at all it says so in one line and still
// plays what a MIDI source sends through its audio output.

#include "app/ApplicationOptions.h"
#include "tests/support/SignalMeasures.h"
#include "tests/support/jack/JackTestClient.h"
#include "tests/support/jack/JackTestServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>

namespace vemo {
namespace {

using namespace std::chrono_literals;
using test::JackTestClient;
using test::JackTestServer;

// A sanitizer build of the program loads its window and quits several times slower (under
// ThreadSanitizer a quit right after the start takes about 20 s of a loaded machine): the waits
// for the program are bounded for the slowest build.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr auto programBound = 60s;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
constexpr auto programBound = 60s;
#else
constexpr auto programBound = 20s;
#endif
#else
constexpr auto programBound = 20s;
#endif

/// One run of `vemo` in folders of its own: its settings, saved state and presets.
class VemoRun {
public:
    explicit VemoRun(const QTemporaryDir& home, bool display) {
        environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        if (display) environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_RUNTIME_DIR", home.path());
        environment.insert("VEMO_APP_GROUP_CONTAINER", container(home));
        process.setProcessEnvironment(environment);
    }
    ~VemoRun() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    static QString container(const QTemporaryDir& home) { return home.filePath("container"); }
    static QString stateFile(const QTemporaryDir& home) {
        return home.filePath("config/Tovrin/Vemo.conf");
    }

    bool start(const QStringList& arguments) {
        process.start(QStringLiteral(VEMO_EXECUTABLE), arguments);
        return process.waitForStarted(10000);
    }
    /// Waits until standard output holds the text; false when the program ends or time runs out.
    bool waitForOutput(const QString& text) {
        const auto deadline = std::chrono::steady_clock::now() + programBound;
        while (!output.contains(text)) {
            if (std::chrono::steady_clock::now() > deadline ||
                process.state() == QProcess::NotRunning)
                return false;
            process.waitForReadyRead(100);
            output += QString::fromUtf8(process.readAllStandardOutput());
        }
        return true;
    }
    /// Sends SIGTERM and waits for the end; the exit code, or -1 when it did not end normally.
    int terminate() {
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        return finish();
    }

    /// Waits for the end the program comes to by itself; its exit code, or -1 when it did
    /// not end normally within the bound.
    int finish() {
        if (!process.waitForFinished(
                static_cast<int>(std::chrono::milliseconds(programBound).count())))
            return -1;
        output += QString::fromUtf8(process.readAllStandardOutput());
        errors += QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QProcessEnvironment environment;
    QProcess process;
    QString output;
    QString errors;
};

QVariantMap savedState(const QTemporaryDir& home) {
    QSettings settings(VemoRun::stateFile(home), QSettings::IniFormat);
    const QString text = settings.value("fullStateForDocument").toString();
    return QJsonDocument::fromJson(text.toUtf8()).object().toVariantMap();
}

void saveState(const QTemporaryDir& home, const QVariantMap& state) {
    QSettings settings(VemoRun::stateFile(home), QSettings::IniFormat);
    settings.setValue(
        "fullStateForDocument",
        QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(state)).toJson(QJsonDocument::Compact)));
}

const QStringList quietArguments{"--audio-driver=null", "--midi=off"};

double rms(const std::vector<double>& samples) {
    double sum = 0.0;
    for (const double sample : samples) sum += sample * sample;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

TEST(ApplicationProcessTest, TheStateSavedAtTheQuitOfOneStartIsRestoredAtTheNext) {
    QTemporaryDir home;
    {
        VemoRun first(home, true);
        ASSERT_TRUE(first.start(quietArguments));
        ASSERT_TRUE(first.waitForOutput("\"There was no fullState document saved.\"\n"))
            << first.output.toStdString();
        EXPECT_EQ(first.terminate(), 0) << first.errors.toStdString();
        EXPECT_TRUE(first.errors.isEmpty()) << "a display: no line" << first.errors.toStdString();
    }
    QVariantMap state = savedState(home);
    EXPECT_EQ(state.value("presetName").toString(), "Default");
    EXPECT_EQ(state.value("documentState").toMap(),
              (QVariantMap{{"presetBrowser", false}, {"musicalKeyboard", true}}))
        << "the application starts with its keyboard on";

    // The next start finds the state: another name and window state, and no component codes,
    // which only a state saved anew carries again.
    state.insert("presetName", "Tuned Pad");
    state.insert("documentState", QVariantMap{{"presetBrowser", true}, {"musicalKeyboard", false}});
    state.remove("type");
    saveState(home, state);
    // A preset folder of its own: its making tells that the unit exists.
    QDir(VemoRun::container(home)).removeRecursively();
    {
        VemoRun second(home, true);
        ASSERT_TRUE(second.start(quietArguments));
        const QString userPresets = VemoRun::container(home) + "/UserPresets";
        const auto deadline = std::chrono::steady_clock::now() + programBound;
        while (!QFileInfo::exists(userPresets) && std::chrono::steady_clock::now() < deadline)
            second.process.waitForFinished(50);
        ASSERT_TRUE(QFileInfo::exists(userPresets));
        // The unit's state is restored in the program's first turns of its event loop; the
        // program must be past them before it is told to quit.
        second.process.waitForFinished(1000);
        EXPECT_EQ(second.terminate(), 0) << second.errors.toStdString();
        EXPECT_FALSE(second.output.contains("There was no fullState document saved."));
    }
    const QVariantMap restored = savedState(home);
    EXPECT_TRUE(restored.contains("type")) << "saved anew";
    EXPECT_EQ(restored.value("presetName").toString(), "Tuned Pad");
    EXPECT_EQ(restored.value("documentState").toMap(),
              (QVariantMap{{"presetBrowser", true}, {"musicalKeyboard", false}}));
}

// Asked for help it prints its options and quits at once, display or not; an option it does
// not know, or one of its own with a value it does not take, is an error: the usage on standard
// error and status 2, as command-line programs have it. Qt's own options are no unknown ones.
TEST(ApplicationProcessTest, HelpPrintsTheOptionsAndAnUnknownOptionOrValueIsAnError) {
    struct Case {
        QStringList arguments;
        bool display;
        int status;
        const char* onError; // the line before the usage on standard error; none: help
    };
    const Case cases[] = {
        {{"--help"}, false, 0, nullptr},
        {{"-h"}, true, 0, nullptr},
        {{"--midi=off", "--help", "--bogus"}, false, 0, nullptr},
        {{"-platform", "offscreen", "--help"}, true, 0, nullptr},
        {{"--bogus"}, false, 2, "vemo: unrecognized option '--bogus'"},
        {{"--audio-driver=null", "-x", "--help"}, true, 2, "vemo: unrecognized option '-x'"},
        {{"--render-threads=abc"},
         false,
         2,
         "vemo: invalid argument 'abc' for '--render-threads': a whole number from 1 to 16"},
        {{"--audio-driver=foo"},
         true,
         2,
         "vemo: invalid argument 'foo' for '--audio-driver': auto, rtaudio or null"},
        {{"--midi=maybe", "--help"},
         false,
         2,
         "vemo: invalid argument 'maybe' for '--midi': on or off"},
    };
    for (const Case& c : cases) {
        const std::string what = c.arguments.join(' ').toStdString();
        QTemporaryDir home;
        VemoRun run(home, c.display);
        ASSERT_TRUE(run.start(c.arguments)) << what;
        EXPECT_EQ(run.finish(), c.status) << what << "\n" << run.errors.toStdString();
        const QString usage = QStringLiteral("Usage: vemo [option ...] [preset.vemo ...]\n");
        if (c.onError == nullptr) {
            EXPECT_TRUE(run.output.startsWith(usage)) << what << "\n" << run.output.toStdString();
            for (const char* option : {"--audio-driver=auto|rtaudio|null", "--midi=on|off",
                                       "--render-threads=N", "-h, --help"})
                EXPECT_TRUE(run.output.contains(QLatin1String(option))) << what << ": " << option;
            EXPECT_TRUE(run.errors.isEmpty()) << what << "\n" << run.errors.toStdString();
        } else {
            EXPECT_TRUE(run.output.isEmpty()) << what << "\n" << run.output.toStdString();
            EXPECT_TRUE(run.errors.startsWith(QLatin1String(c.onError) + u'\n' + usage))
                << what << "\n"
                << run.errors.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(VemoRun::container(home))) << what << ": no unit made";
    }
}

/// A display for DISPLAY on which no X server listens: the display of a closed X server or of an
/// ssh session that has ended.
QString unreachableDisplay() {
    // A server may listen on an abstract socket alone, which only /proc/net/unix lists.
    QFile sockets("/proc/net/unix");
    const QString listening =
        sockets.open(QIODevice::ReadOnly) ? QString::fromUtf8(sockets.readAll()) : QString();
    for (int number = 90;; ++number) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        if (!QFileInfo::exists(socket) && !listening.contains(socket + u'\n') &&
            !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            return QStringLiteral(":%1").arg(number);
    }
}

// A display named that cannot be reached ends the program in Qt's abort as Qt makes the
// application: what was wrong with the arguments is said before that, and a variable it does not
// take is not, since the program does not go on.
TEST(ApplicationProcessTest, AnOptionErrorIsSaidBeforeTheDisplayIsTouched) {
    struct Case {
        QStringList arguments;
        const char* onError; // the line before the usage on standard error
    };
    const Case cases[] = {
        {{"--render-threads=abc"},
         "vemo: invalid argument 'abc' for '--render-threads': a whole number from 1 to 16"},
        {{"--midi=maybe"}, "vemo: invalid argument 'maybe' for '--midi': on or off"},
        {{"--bogus"}, "vemo: unrecognized option '--bogus'"},
        {{"-platform", "xcb", "--audio-driver=foo"},
         "vemo: invalid argument 'foo' for '--audio-driver': auto, rtaudio or null"},
    };
    const QString display = unreachableDisplay();
    for (const Case& c : cases) {
        const std::string what = c.arguments.join(' ').toStdString();
        QTemporaryDir home;
        VemoRun run(home, false);
        run.environment.insert("DISPLAY", display);
        run.environment.insert("VEMO_RENDER_THREADS", "abc");
        run.process.setProcessEnvironment(run.environment);
        ASSERT_TRUE(run.start(c.arguments)) << what;
        EXPECT_EQ(run.finish(), 2) << what << " on " << display.toStdString() << "\n"
                                   << run.errors.toStdString();
        EXPECT_EQ(run.errors,
                  QLatin1String(c.onError) + u'\n' + QLatin1String(ApplicationOptions::usage))
            << what;
        EXPECT_TRUE(run.output.isEmpty()) << what << "\n" << run.output.toStdString();
        EXPECT_FALSE(QFileInfo::exists(VemoRun::container(home))) << what << ": no unit made";
    }
}

// A variable of the program's set to a value it does not take: one line on standard error, and
// the program plays on without it. When the option gives the value instead, nothing is said.
TEST(ApplicationProcessTest, AVariableItDoesNotTakeIsSaidInOneLineAndTheProgramGoesOn) {
    struct Case {
        QStringList arguments;
        std::string errors;
    };
    const Case cases[] = {
        {quietArguments, "vemo: VEMO_RENDER_THREADS=abc is not a whole number from 1 to 16; it "
                         "is ignored\n"},
        {quietArguments + QStringList{"--render-threads=2"}, ""},
    };
    for (const Case& c : cases) {
        const std::string what = c.arguments.join(' ').toStdString();
        QTemporaryDir home;
        VemoRun run(home, true);
        run.environment.insert("VEMO_RENDER_THREADS", "abc");
        run.process.setProcessEnvironment(run.environment);
        ASSERT_TRUE(run.start(c.arguments)) << what;
        ASSERT_TRUE(run.waitForOutput("\"There was no fullState document saved.\"\n"))
            << what << "\n"
            << run.output.toStdString();
        EXPECT_EQ(run.terminate(), 0) << what << "\n" << run.errors.toStdString();
        EXPECT_EQ(run.errors.toStdString(), c.errors) << what;
    }
}

TEST(ApplicationProcessTest, WithoutADisplayItSaysSoAndStillPlaysWhatAMIDISourceSends) {
    if (QFileInfo::exists("/dev/snd/seq"))
        GTEST_SKIP() << "an ALSA sequencer takes the MIDI input instead of the test's JACK server";
    JackTestServer server(48000, 1024);
    if (!server.isRunning()) GTEST_SKIP() << "no JACK server for the test: " << server.error();
    JackTestClient io("vemo-app-io", 20.0);
    ASSERT_TRUE(io.isOpen());

    QTemporaryDir home;
    VemoRun run(home, false);
    run.environment.insert("JACK_DEFAULT_SERVER", QString::fromStdString(server.name()));
    run.process.setProcessEnvironment(run.environment);
    ASSERT_TRUE(run.start({}));
    ASSERT_TRUE(run.waitForOutput("There was no fullState document saved."));

    // The program's stream and its MIDI input appear on the server; the input connects every
    // source within a second.
    std::vector<std::string> outputs;
    // The audio outputs only: the MIDI input's port may be named after the program too.
    ASSERT_TRUE(JackTestClient::waitUntil(
        [&] {
            outputs.clear();
            for (const std::string& name : io.ports("Vemo:.*"))
                if (QString::fromStdString(name).contains("midi", Qt::CaseInsensitive) == false)
                    outputs.push_back(name);
            return outputs.size() == 2;
        },
        10s));
    // The ports may be listed a moment before their client takes connections.
    ASSERT_TRUE(JackTestClient::waitUntil(
        [&] { return io.connect(outputs[0], io.audioInputName(0)); }, 10s))
        << outputs[0] << " " << outputs[1];
    const std::vector<std::string> midiInputs = io.ports(".*midiInputPort.*");
    ASSERT_FALSE(midiInputs.empty());
    // The program connects every MIDI source itself, at its next poll of the ports (once a
    // second, later on a busy machine).
    const int64_t quietFrom = io.recordedFrames();
    ASSERT_TRUE(JackTestClient::waitUntil(
        [&] {
            for (const std::string& input : midiInputs)
                if (io.sendsTo(input)) return true;
            return false;
        },
        10s));
    ASSERT_TRUE(JackTestClient::waitUntil(
        [&] { return io.recordedFrames() > quietFrom + int64_t(0.5 * io.sampleRate()); }, 10s));

    const int count = io.sentCount();
    io.send({0x90, 69, 100});
    ASSERT_TRUE(JackTestClient::waitUntil([&] { return io.sentCount() > count; }, 10s));
    const int64_t noteAt = io.lastSentFrame();
    ASSERT_TRUE(JackTestClient::waitUntil(
        [&] { return io.recordedFrames() > noteAt + int64_t(0.5 * io.sampleRate()); }, 10s));
    const std::vector<float>& left = io.channel(0);
    const std::vector<double> before(left.begin() + quietFrom, left.begin() + noteAt);
    const std::vector<double> after(left.begin() + noteAt + 4096,
                                    left.begin() + noteAt + 4096 + 9600);
    EXPECT_LT(rms(before), 1e-4) << "silent until played";
    // The preset's two detuned oscillators beat, so the level depends on where the window falls:
    // the note is there when its pitch stands well above its neighbours a semitone away.
    const double fundamental = test::toneAmplitude(after, 440.0, io.sampleRate());
    EXPECT_GT(fundamental, 0.02) << "the note sounds";
    EXPECT_GT(fundamental, 5.0 * test::toneAmplitude(after, 466.16, io.sampleRate()));
    EXPECT_GT(fundamental, 5.0 * test::toneAmplitude(after, 415.30, io.sampleRate()));

    EXPECT_EQ(run.terminate(), 0);
    EXPECT_TRUE(run.errors.startsWith(
        "vemo: no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset)"))
        << run.errors.toStdString();
}

} // namespace
} // namespace vemo
