#pragma once

#include <QProcessEnvironment>
#include <QStringList>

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

    /// "--audio-driver=auto|rtaudio|null" (else VEMO_AUDIO_DRIVER, else auto) and "--midi=off"
    /// (or "on"). Unknown values keep the default.
    static ApplicationOptions parse(const QStringList& arguments,
                                    const QProcessEnvironment& environment);
    /// The choice a name stands for ("auto", "rtaudio", "null"), if any.
    static std::optional<AudioDriverChoice> audioDriverChoice(const QString& name);
};

} // namespace vemo
