// The application's command line and environment.

#include "app/ApplicationOptions.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(ApplicationOptionsTest, TheArgumentWinsOverTheEnvironmentAndUnknownValuesKeepTheDefault) {
    struct Case {
        QStringList arguments;
        QString environment; // VEMO_AUDIO_DRIVER, empty for none
        AudioDriverChoice driver;
        bool midi;
    };
    const Case cases[] = {
        {{"vemo"}, "", AudioDriverChoice::automatic, true},
        {{"vemo", "--audio-driver=null"}, "", AudioDriverChoice::null, true},
        {{"vemo", "--audio-driver=rtaudio"}, "null", AudioDriverChoice::rtaudio, true},
        {{"vemo", "--audio-driver=auto"}, "null", AudioDriverChoice::automatic, true},
        {{"vemo"}, "null", AudioDriverChoice::null, true},
        {{"vemo"}, "rtaudio", AudioDriverChoice::rtaudio, true},
        {{"vemo"}, "coreaudio", AudioDriverChoice::automatic, true},
        {{"vemo", "--audio-driver=oss"}, "null", AudioDriverChoice::null, true},
        {{"vemo", "--audio-driver"}, "", AudioDriverChoice::automatic, true},
        {{"vemo", "--midi=off"}, "", AudioDriverChoice::automatic, false},
        {{"vemo", "--midi=off", "--midi=on"}, "", AudioDriverChoice::automatic, true},
        {{"vemo", "--midi=none", "preset.vemo"}, "", AudioDriverChoice::automatic, true},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        if (!c.environment.isEmpty()) environment.insert("VEMO_AUDIO_DRIVER", c.environment);
        const ApplicationOptions options = ApplicationOptions::parse(c.arguments, environment);
        EXPECT_EQ(options.audioDriver, c.driver)
            << c.arguments.join(' ').toStdString() << " / " << c.environment.toStdString();
        EXPECT_EQ(options.midiInput, c.midi) << c.arguments.join(' ').toStdString();
    }
}

TEST(ApplicationOptionsTest, RenderThreadsComeFromTheArgumentElseTheEnvironmentElseTheDefault) {
    struct Case {
        QStringList arguments;
        QString environment; // VEMO_RENDER_THREADS, empty for none
        std::size_t threads; // 0: the machine's default
    };
    const Case cases[] = {
        {{"vemo"}, "", 0},
        {{"vemo", "--render-threads=1"}, "", 1},
        {{"vemo", "--render-threads=3"}, "5", 3},
        {{"vemo"}, "5", 5},
        {{"vemo"}, "16", 16},
        {{"vemo"}, "17", 0},
        {{"vemo"}, "two", 0},
        {{"vemo", "--render-threads=0"}, "2", 2},
        {{"vemo", "--render-threads=-1"}, "", 0},
        {{"vemo", "--render-threads=4x"}, "", 0},
        {{"vemo", "--render-threads="}, "3", 3},
        {{"vemo", "--render-threads=2", "--render-threads=6"}, "", 6},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        if (!c.environment.isEmpty()) environment.insert("VEMO_RENDER_THREADS", c.environment);
        const ApplicationOptions options = ApplicationOptions::parse(c.arguments, environment);
        EXPECT_EQ(options.renderThreads, c.threads)
            << c.arguments.join(' ').toStdString() << " / " << c.environment.toStdString();
        EXPECT_EQ(options.audioDriver, AudioDriverChoice::automatic);
        EXPECT_TRUE(options.presetFiles.isEmpty());
    }
}

TEST(ApplicationOptionsTest, HelpOrTheFirstUnknownOptionEndsTheReading) {
    struct Case {
        QStringList arguments;
        bool help;
        QString error;
        QStringList presetFiles;
        bool midi;
    };
    const Case cases[] = {
        {{"vemo", "--help"}, true, "", {}, true},
        {{"vemo", "-h"}, true, "", {}, true},
        {{"vemo", "--midi=off", "--help", "a.vemo", "--bogus"}, true, "", {}, false},
        {{"vemo", "--bogus", "--help"}, false, "unrecognized option '--bogus'", {}, true},
        {{"vemo", "a.vemo", "-x", "b.vemo"}, false, "unrecognized option '-x'", {"a.vemo"}, true},
        {{"vemo", "--render", "--midi=off"}, false, "unrecognized option '--render'", {}, true},
        {{"vemo", "--helpme"}, false, "unrecognized option '--helpme'", {}, true},
        {{"vemo", "--help=all"}, false, "unrecognized option '--help=all'", {}, true},
        {{"vemo", "--midi", "--audio-driver", "--render-threads"}, false, "", {}, true},
        {{"vemo", "-", "notes.txt", "-Lead.VEMO", "--midi=off"}, false, "", {"-Lead.VEMO"}, false},
    };
    for (const Case& c : cases) {
        const ApplicationOptions options = ApplicationOptions::parse(c.arguments, {});
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(options.helpRequested, c.help) << what;
        EXPECT_EQ(options.error, c.error) << what;
        EXPECT_EQ(options.presetFiles, c.presetFiles) << what;
        EXPECT_EQ(options.midiInput, c.midi) << what;
    }
}

} // namespace
} // namespace vemo
