#pragma once

#include <QProcessEnvironment>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace vemo {

/// Which audio output the application plays through.
enum class AudioDriverChoice {
    automatic, ///< RtAudio (JACK, PulseAudio, ALSA), else the null device
    rtaudio,   ///< RtAudio only: without a device the application stays silent
    null,      ///< the null device: renders in real time and discards the sound
};

/// The application's own command-line and environment settings.
struct ApplicationOptions {
    AudioDriverChoice audioDriver = AudioDriverChoice::automatic;
    bool midiInput = true;
    /// Threads that render the engine's blocks, the render thread included (1 ... 16; 1: the
    /// render thread alone); 0: the default for the CPUs the process may use (the render thread
    /// and min(4, CPUs - 1) workers).
    std::size_t renderThreads = 0;
    /// Preset files to import once the unit is there: the arguments after the program's name
    /// that end in ".vemo" (in any letter case), in their order.
    QStringList presetFiles;
    /// "--help" or "-h" came before any unknown option: print `usage` and quit.
    bool helpRequested = false;
    /// The first argument that is no option of the application's, or an option of its own with
    /// a value it does not take, as the line that reports it ("unrecognized option '--x'",
    /// "invalid argument 'x' for '--midi': on or off"); empty when there is none. The program
    /// then prints it and `usage` to standard error and quits with status 2.
    QString error;
    /// One line for each of the application's environment variables set to a value it does not
    /// take that no option overrides ("VEMO_RENDER_THREADS=x is not ...; it is ignored"); that
    /// variable counts as unset. When there is neither help nor an error, the program prints them
    /// to standard error and goes on.
    QStringList warnings;

    /// What `vemo --help` prints.
    static constexpr const char* usage =
        "Usage: vemo [option ...] [preset.vemo ...]\n"
        "Plays Vemo in a window, with MIDI input from every source, through the audio output.\n"
        "Preset files named are imported once the instrument is loaded.\n"
        "\n"
        "  --audio-driver=auto|rtaudio|null\n"
        "                        the audio output: RtAudio (JACK, else PulseAudio, else ALSA)\n"
        "                        falling back to the null device (auto, the default), RtAudio\n"
        "                        only, or the null device, which renders and discards the\n"
        "                        sound; also VEMO_AUDIO_DRIVER\n"
        "  --midi=on|off         MIDI input from every source (on, the default) or none\n"
        "  --render-threads=N    the threads that render lanes side by side, 1 to 16 with the\n"
        "                        audio output's own thread counted (1: that thread alone; by\n"
        "                        default a count chosen for this machine); also\n"
        "                        VEMO_RENDER_THREADS\n"
        "  -h, --help            print this help and quit\n"
        "Qt's own options (-platform and the like) are taken too.\n"
        "\n"
        "Without a display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset) it runs\n"
        "without a window. SIGTERM and Ctrl+C quit, saving the state.\n";

    /// The one line printed to standard error when there is no display to show the window on.
    static constexpr const char* noDisplayMessage =
        "vemo: no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset): running "
        "without a window; it still plays MIDI input and saves its state; Ctrl+C quits";

    /// "--audio-driver=auto|rtaudio|null" (else VEMO_AUDIO_DRIVER, else auto), "--midi=off"
    /// (or "on"), "--render-threads=N" (else VEMO_RENDER_THREADS, else the default), "--help"
    /// and preset files; the first argument is the program's name, the others are read in
    /// their order up to a request for help or an error: an unknown option (any other argument
    /// that starts with "-" and is no preset file), or one of these three options without a
    /// value it takes. Arguments that are neither options nor preset files are left alone.
    /// Qt's own options must be out of the arguments already, as QGuiApplication leaves them.
    static ApplicationOptions parse(const QStringList& arguments,
                                    const QProcessEnvironment& environment);
    /// `parse` of the arguments as the program is given them, before QGuiApplication takes
    /// Qt's own options out: those ("-platform xcb", "--reverse", "-style=x" ...) are passed over
    /// with their values, so that help and errors are answered before a display is needed.
    /// Options Qt takes on one platform only are passed over on all, so an argument that is
    /// none of Qt's after all is an error only to `parse` after QGuiApplication.
    static ApplicationOptions parseBeforeApplication(const QStringList& arguments,
                                                     const QProcessEnvironment& environment);
    /// The choice a name stands for ("auto", "rtaudio", "null"), if any.
    static std::optional<AudioDriverChoice> audioDriverChoice(const QString& name);
    /// Whether the environment names a display or a platform to show windows on: one of
    /// DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM is set and not empty. Without one the
    /// application runs on the offscreen platform.
    static bool hasDisplay(const QProcessEnvironment& environment);
};

} // namespace vemo
