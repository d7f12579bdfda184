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

    /// The one line printed to standard error when there is no display to show the window on.
    static constexpr const char* noDisplayMessage =
        "vemo: no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset): running "
        "without a window; it still plays MIDI input and saves its state; Ctrl+C quits";

    /// "--audio-driver=auto|rtaudio|null" (else VEMO_AUDIO_DRIVER, else auto), "--midi=off"
    /// (or "on"), "--render-threads=N" (else VEMO_RENDER_THREADS, else the default) and preset
    /// files; the first argument is the program's name. Unknown values keep the default.
    static ApplicationOptions parse(const QStringList& arguments,
                                    const QProcessEnvironment& environment);
    /// The choice a name stands for ("auto", "rtaudio", "null"), if any.
    static std::optional<AudioDriverChoice> audioDriverChoice(const QString& name);
    /// Whether the environment names a display or a platform to show windows on: one of
    /// DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM is set and not empty. Without one the
    /// application runs on the offscreen platform.
    static bool hasDisplay(const QProcessEnvironment& environment);
};

} // namespace vemo
