// The application's command line and environment.

#include "app/ApplicationOptions.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

// Precedence for the audio driver: the --audio-driver argument first, then VEMO_AUDIO_DRIVER, then
// automatic. MIDI input is on by default, and when --midi is given twice the later value counts.
// No case may leave an error or a warning behind.
TEST(ApplicationOptionsTest, TheArgumentWinsOverTheEnvironmentWhichWinsOverTheDefault) {
    struct Case {
        QStringList arguments;
        QString environment; // VEMO_AUDIO_DRIVER, empty for none
        AudioDriverChoice driver;
        bool midi;
    };
    // "--audio-driver=auto" beats an environment of "null", so an argument can ask for the default
    // outright; the last case turns MIDI off and then on again and expects it on.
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
        // Only a non-empty field is inserted, so an empty field means the variable is unset rather
        // than set to an empty string.
        if (!c.environment.isEmpty()) environment.insert("VEMO_AUDIO_DRIVER", c.environment);
        const ApplicationOptions options = ApplicationOptions::parse(c.arguments, environment);
        // The label joins the arguments and the environment value, so a failed expectation shows
        // which case it came from.
        const std::string what =
            c.arguments.join(' ').toStdString() + " / " + c.environment.toStdString();
        EXPECT_EQ(options.audioDriver, c.driver) << what;
        EXPECT_EQ(options.midiInput, c.midi) << what;
        EXPECT_TRUE(options.error.isEmpty()) << what;
        EXPECT_TRUE(options.warnings.isEmpty()) << what;
    }
}

// The same precedence holds for the thread count, where 0 stands for the machine's default. A
// repeated option takes its last value, so 2 then 6 gives 6, and 16 from the environment is
// accepted as the top of the range.
TEST(ApplicationOptionsTest, RenderThreadsComeFromTheArgumentElseTheEnvironmentElseTheDefault) {
    struct Case {
        QStringList arguments;
        QString environment; // VEMO_RENDER_THREADS, empty for none
        std::size_t threads; // 0: the machine's default
    };
    // The third case gives the argument 3 against an environment of 5 and expects 3: the argument
    // wins even when both are valid.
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
        // Setting the thread count leaves every other result at its default: the driver stays
        // automatic and no preset files are collected.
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
    // These cases cover both ends of the 1 to 16 range, trailing characters ("4x"), an empty
    // value, driver names compared by case ("NULL"), and an option with no "=" even when its value
    // follows as a separate argument ("--render-threads 4"). The last case puts a bad --midi after
    // a good one and before --help.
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
        // A valid thread count in the environment means only the arguments can cause the error
        // checked below.
        environment.insert("VEMO_RENDER_THREADS", "3");
        const ApplicationOptions options = ApplicationOptions::parse(c.arguments, environment);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(options.error, c.error) << what;
        // In the last case --help comes after the bad value, so reading stops at the error and
        // help is never reached.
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
    // Each case sets one variable to a value the parser rejects; the warning repeats the variable
    // and its value as given.
    const Case cases[] = {
        {"VEMO_RENDER_THREADS", "abc",
         "VEMO_RENDER_THREADS=abc is not a whole number from 1 to 16; it is ignored"},
        {"VEMO_RENDER_THREADS", "0",
         "VEMO_RENDER_THREADS=0 is not a whole number from 1 to 16; it is ignored"},
        {"VEMO_RENDER_THREADS", "17",
         "VEMO_RENDER_THREADS=17 is not a whole number from 1 to 16; it is ignored"},
        {"VEMO_AUDIO_DRIVER", "coreaudio",
         "VEMO_AUDIO_DRIVER=coreaudio is not auto, rtaudio or null; it is ignored"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        environment.insert(c.variable, c.value);
        // Only the program name is passed, so the environment is the only source of values here.
        const ApplicationOptions options = ApplicationOptions::parse({"vemo"}, environment);
        const std::string what = std::string(c.variable) + "=" + c.value.toStdString();
        EXPECT_EQ(options.warnings, QStringList{c.warning}) << what;
        EXPECT_TRUE(options.error.isEmpty()) << what;
        // A rejected variable leaves the default in place: 0 threads and the automatic driver.
        EXPECT_EQ(options.renderThreads, 0u) << what;
        EXPECT_EQ(options.audioDriver, AudioDriverChoice::automatic) << what;
    }
    // Both variables are present but empty; neither may produce a warning.
    QProcessEnvironment empty;
    empty.insert("VEMO_RENDER_THREADS", "");
    empty.insert("VEMO_AUDIO_DRIVER", "");
    EXPECT_TRUE(ApplicationOptions::parse({"vemo"}, empty).warnings.isEmpty())
        << "an empty variable counts as unset";
}

// The option gives the value the variable would have given: the variable's value does not
// matter, so nothing is said of it.
TEST(ApplicationOptionsTest, AVariableItDoesNotTakeIsSaidOnlyWhenNoOptionOverridesIt) {
    struct Case {
        QStringList arguments;
        QString threads; // VEMO_RENDER_THREADS, empty for none
        QString driver;  // VEMO_AUDIO_DRIVER, empty for none
        QStringList warnings;
    };
    const QString threadsIgnored =
        "VEMO_RENDER_THREADS=abc is not a whole number from 1 to 16; it is ignored";
    const QString driverIgnored =
        "VEMO_AUDIO_DRIVER=foo is not auto, rtaudio or null; it is ignored";
    // An option silences the warning only for its own variable: --audio-driver=null does not hide
    // a bad VEMO_RENDER_THREADS, and neither --midi nor a preset file hides anything.
    const Case cases[] = {
        {{"vemo", "--render-threads=4"}, "abc", "", {}},
        {{"vemo", "--audio-driver=null"}, "", "foo", {}},
        {{"vemo", "--render-threads=4", "--audio-driver=null"}, "abc", "foo", {}},
        {{"vemo", "--audio-driver=null"}, "abc", "", {threadsIgnored}},
        {{"vemo", "--render-threads=4", "--midi=off"}, "", "foo", {driverIgnored}},
        {{"vemo", "--render-threads=4"}, "abc", "foo", {driverIgnored}},
        {{"vemo", "a.vemo"}, "abc", "foo", {driverIgnored, threadsIgnored}},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        if (!c.threads.isEmpty()) environment.insert("VEMO_RENDER_THREADS", c.threads);
        if (!c.driver.isEmpty()) environment.insert("VEMO_AUDIO_DRIVER", c.driver);
        const ApplicationOptions options = ApplicationOptions::parse(c.arguments, environment);
        const std::string what = c.arguments.join(' ').toStdString() + " / " +
                                 c.threads.toStdString() + " / " + c.driver.toStdString();
        EXPECT_EQ(options.warnings, c.warnings) << what;
        EXPECT_TRUE(options.error.isEmpty()) << what;
    }
}

// --help and the first unknown option both end the reading. Nothing after them counts: a --bogus
// after --help is no error, and a preset after -x is not collected. Options before them still take
// effect, so --midi=off before --help leaves MIDI off.
TEST(ApplicationOptionsTest, HelpOrTheFirstUnknownOptionEndsTheReading) {
    struct Case {
        QStringList arguments;
        bool help;
        QString error;
        QStringList presetFiles;
        bool midi;
    };
    // --help and -h must match exactly: "--helpme" and "--help=all" are unknown options. In the
    // last case "-" and "notes.txt" are not taken as presets, while "-Lead.VEMO", with its dash
    // and upper-case suffix, is.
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
        // An empty environment, so only the arguments decide each result.
        const ApplicationOptions options = ApplicationOptions::parse(c.arguments, {});
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(options.helpRequested, c.help) << what;
        EXPECT_EQ(options.error, c.error) << what;
        EXPECT_EQ(options.presetFiles, c.presetFiles) << what;
        EXPECT_EQ(options.midiInput, c.midi) << what;
    }
}

// Before the application is made, Qt's own options are still among the arguments, with one or
// two dashes and some with a value after them: the first reading passes over them as Qt takes
// them, and finds the errors and the help among the rest.
TEST(ApplicationOptionsTest, TheReadingBeforeTheApplicationPassesOverQtsOwnOptions) {
    struct Case {
        QStringList arguments;
        QString error;
        bool help;
        QStringList presetFiles;
        bool midi;
    };
    // Qt's options that take a value (-platform, -display, -style, -qwindowtitle and the like)
    // consume the next argument, with one dash or two. Flags such as -reverse, -testability,
    // -nograb and --dograb take nothing. -style and -qmljsdebugger also accept the "=" form. A
    // value-taking option at the very end is passed over, except -session, which then counts as
    // unknown.
    const Case cases[] = {
        {{"vemo", "-platform", "offscreen", "--midi=off"}, "", false, {}, false},
        {{"vemo", "--platform", "xcb", "a.vemo", "-reverse", "--reverse", "-testability"},
         "",
         false,
         {"a.vemo"},
         true},
        {{"vemo",       "-platformpluginpath",
          "/p",         "-platformtheme",
          "gtk3",       "-plugin",
          "evdevtouch", "-qwindowgeometry",
          "9x9",        "-geometry",
          "9x9+1+1",    "-qwindowtitle",
          "T",          "-title",
          "T",          "-qwindowicon",
          "i.png",      "-icon",
          "i.png",      "-session",
          "s_1",        "--midi=off"},
         "",
         false,
         {},
         false},
        {{"vemo", "-display", ":0", "-name", "n", "-visual", "0x21", "-nograb", "--dograb",
          "--midi=off"},
         "",
         false,
         {},
         false},
        {{"vemo", "-style=fusion", "--style", "fusion", "-qmljsdebugger=port:1", "--qmljsdebugger",
          "port:2", "b.vemo"},
         "",
         false,
         {"b.vemo"},
         true},
        // A value is Qt's, whatever it looks like.
        {{"vemo", "-qwindowtitle", "--bogus", "-qwindowicon", "c.vemo", "-platform", "--help"},
         "",
         false,
         {},
         true},
        // Qt reads the platform's options first: "-style" takes "--bogus", the argument the
        // platform left after it.
        {{"vemo", "-style", "-qwindowtitle", "T", "--bogus"}, "", false, {}, true},
        {{"vemo", "--midi=off", "-platform"}, "", false, {}, false},
        // Without a value after it Qt leaves this one, and it is no option of ours.
        {{"vemo", "--midi=off", "-session"}, "unrecognized option '-session'", false, {}, false},
        {{"vemo", "-qmljsdebugger", "-platform", "offscreen"},
         "unrecognized option '-qmljsdebugger'",
         false,
         {},
         true},
        // Options Qt does not take.
        {{"vemo", "-platform=offscreen"},
         "unrecognized option '-platform=offscreen'",
         false,
         {},
         true},
        {{"vemo", "-reverse", "-sync"}, "unrecognized option '-sync'", false, {}, true},
        {{"vemo", "-platform", "offscreen", "--bogus", "--help"},
         "unrecognized option '--bogus'",
         false,
         {},
         true},
        {{"vemo", "-reverse", "--render-threads=abc"},
         "invalid argument 'abc' for '--render-threads': a whole number from 1 to 16",
         false,
         {},
         true},
        {{"vemo", "-platform", "xcb", "--audio-driver=foo"},
         "invalid argument 'foo' for '--audio-driver': auto, rtaudio or null",
         false,
         {},
         true},
        {{"vemo", "--qwindowtitle", "T", "--midi"},
         "option '--midi' requires an argument",
         false,
         {},
         true},
        // The order rule: the first of an error and the help wins.
        {{"vemo", "-style", "fusion", "--midi=maybe", "--help"},
         "invalid argument 'maybe' for '--midi': on or off",
         false,
         {},
         true},
        {{"vemo", "-platform", "offscreen", "--midi=off", "--help", "--midi=maybe"},
         "",
         true,
         {},
         false},
    };
    // parseBeforeApplication reads the raw arguments, with Qt's options still among them, and must
    // agree with parse on errors, help, presets and MIDI once those are skipped.
    for (const Case& c : cases) {
        const ApplicationOptions options =
            ApplicationOptions::parseBeforeApplication(c.arguments, {});
        const std::string what = c.arguments.join(' ').toStdString();
        // In the case where -qmljsdebugger loses -platform to the platform's own reading, it is
        // left with no value and reported as unknown.
        EXPECT_EQ(options.error, c.error) << what;
        EXPECT_EQ(options.helpRequested, c.help) << what;
        // A preset-like argument that serves as a Qt option's value, such as "c.vemo" after
        // -qwindowicon, is not a preset file.
        EXPECT_EQ(options.presetFiles, c.presetFiles) << what;
        EXPECT_EQ(options.midiInput, c.midi) << what;
    }
}

} // namespace
} // namespace vemo
