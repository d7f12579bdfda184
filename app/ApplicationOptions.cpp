#include "app/ApplicationOptions.h"

namespace vemo {

std::optional<AudioDriverChoice> ApplicationOptions::audioDriverChoice(const QString& name) {
    if (name == QLatin1String("auto")) return AudioDriverChoice::automatic;
    if (name == QLatin1String("rtaudio")) return AudioDriverChoice::rtaudio;
    if (name == QLatin1String("null")) return AudioDriverChoice::null;
    return std::nullopt;
}

ApplicationOptions ApplicationOptions::parse(const QStringList& arguments,
                                             const QProcessEnvironment& environment) {
    ApplicationOptions options;
    if (const auto fromEnvironment =
            audioDriverChoice(environment.value(QStringLiteral("VEMO_AUDIO_DRIVER"))))
        options.audioDriver = *fromEnvironment;
    const QString driverPrefix = QStringLiteral("--audio-driver=");
    const QString midiPrefix = QStringLiteral("--midi=");
    for (const QString& argument : arguments) {
        if (argument.startsWith(driverPrefix)) {
            if (const auto choice = audioDriverChoice(argument.mid(driverPrefix.size())))
                options.audioDriver = *choice;
        } else if (argument == midiPrefix + QLatin1String("off")) {
            options.midiInput = false;
        } else if (argument == midiPrefix + QLatin1String("on")) {
            options.midiInput = true;
        }
    }
    return options;
}

} // namespace vemo
