// The application's command line and environment.

#include "app/ApplicationOptions.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(ApplicationOptionsTest, TheArgumentWinsOverTheEnvironmentWhichWinsOverTheDefault) {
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
        {{"vemo", "--midi=off"}, "", AudioDriverChoice::automatic, false},
        {{"vemo", "--midi=off", "--midi=on"}, "", AudioDriverChoice::automatic, true},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        if (!c.environment.isEmpty()) environment.insert("VEMO_AUDIO_DRIVER", c.environment);
        const ApplicationOptions options = ApplicationOptions::parse(c.arguments, environment);
        const std::string what =
            c.arguments.join(' ').toStdString() + " / " + c.environment.toStdString();
        EXPECT_EQ(options.audioDriver, c.driver) << what;
        EXPECT_EQ(options.midiInput, c.midi) << what;
        EXPECT_TRUE(options.error.isEmpty()) << what;
        EXPECT_TRUE(options.warnings.isEmpty()) << what;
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
        {{"vemo", "--render-threads=2", "--render-threads=6"}, "", 6},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        if (!c.environment.isEmpty()) environment.insert("VEMO_RENDER_THREADS", c.environment);
        const ApplicationOptions options = ApplicationOptions::parse(c.arguments, environment);
        const std::string what =
            c.arguments.join(' ').toStdString() + " / " + c.environment.toStdString();
        EXPECT_EQ(options.renderThreads, c.threads) << what;
        EXPECT_EQ(options.audioDriver, AudioDriverChoice::automatic) << what;
        EXPECT_TRUE(options.presetFiles.isEmpty()) << what;
        EXPECT_TRUE(options.error.isEmpty()) << what;
        EXPECT_TRUE(options.warnings.isEmpty()) << what;
    }
}

// A value of the program's own options that it does not take is an error, as an unknown option
// is: starting on the default instead would hide the mistake.
TEST(ApplicationOptionsTest, AnOptionOfOursWithAValueItDoesNotTakeIsAnError) {
    struct Case {
        QStringList arguments;
        QString error;
    };
    const Case cases[] = {
        {{"vemo", "--render-threads=abc"},
         "invalid argument 'abc' for '--render-threads': a whole number from 1 to 16"},
        {{"vemo", "--render-threads=0"},
         "invalid argument '0' for '--render-threads': a whole number from 1 to 16"},
        {{"vemo", "--render-threads=17"},
         "invalid argument '17' for '--render-threads': a whole number from 1 to 16"},
        {{"vemo", "--render-threads=-1"},
         "invalid argument '-1' for '--render-threads': a whole number from 1 to 16"},
        {{"vemo", "--render-threads=4x"},
         "invalid argument '4x' for '--render-threads': a whole number from 1 to 16"},
        {{"vemo", "--render-threads="},
         "invalid argument '' for '--render-threads': a whole number from 1 to 16"},
        {{"vemo", "--audio-driver=foo"},
         "invalid argument 'foo' for '--audio-driver': auto, rtaudio or null"},
        {{"vemo", "--audio-driver=NULL"},
         "invalid argument 'NULL' for '--audio-driver': auto, rtaudio or null"},
        {{"vemo", "--midi=maybe"}, "invalid argument 'maybe' for '--midi': on or off"},
        {{"vemo", "--midi="}, "invalid argument '' for '--midi': on or off"},
        {{"vemo", "--midi"}, "option '--midi' requires an argument"},
        {{"vemo", "--audio-driver"}, "option '--audio-driver' requires an argument"},
        {{"vemo", "--render-threads", "4"}, "option '--render-threads' requires an argument"},
        {{"vemo", "--midi=off", "--midi=none", "--help"},
         "invalid argument 'none' for '--midi': on or off"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        environment.insert("VEMO_RENDER_THREADS", "3");
        const ApplicationOptions options = ApplicationOptions::parse(c.arguments, environment);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(options.error, c.error) << what;
        EXPECT_FALSE(options.helpRequested) << what << ": the error comes first";
    }
}

// The environment is read before any argument: a value there that the program does not take is
// said in one line, and the default stands.
TEST(ApplicationOptionsTest, AnEnvironmentValueItDoesNotTakeIsSaidAndTheDefaultStands) {
    struct Case {
        const char* variable;
        QString value;
        QString warning;
    };
    const Case cases[] = {
        {"VEMO_RENDER_THREADS", "abc",
         "VEMO_RENDER_THREADS=abc is not a whole number from 1 to 16; the default is used"},
        {"VEMO_RENDER_THREADS", "0",
         "VEMO_RENDER_THREADS=0 is not a whole number from 1 to 16; the default is used"},
        {"VEMO_RENDER_THREADS", "17",
         "VEMO_RENDER_THREADS=17 is not a whole number from 1 to 16; the default is used"},
        {"VEMO_AUDIO_DRIVER", "coreaudio",
         "VEMO_AUDIO_DRIVER=coreaudio is not auto, rtaudio or null; the default is used"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        environment.insert(c.variable, c.value);
        const ApplicationOptions options = ApplicationOptions::parse({"vemo"}, environment);
        const std::string what = std::string(c.variable) + "=" + c.value.toStdString();
        EXPECT_EQ(options.warnings, QStringList{c.warning}) << what;
        EXPECT_TRUE(options.error.isEmpty()) << what;
        EXPECT_EQ(options.renderThreads, 0u) << what;
        EXPECT_EQ(options.audioDriver, AudioDriverChoice::automatic) << what;
    }
    QProcessEnvironment empty;
    empty.insert("VEMO_RENDER_THREADS", "");
    empty.insert("VEMO_AUDIO_DRIVER", "");
    EXPECT_TRUE(ApplicationOptions::parse({"vemo"}, empty).warnings.isEmpty())
        << "an empty variable counts as unset";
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
