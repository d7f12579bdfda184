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
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.startsWith(driverPrefix)) {
            if (const auto choice = audioDriverChoice(argument.mid(driverPrefix.size())))
                options.audioDriver = *choice;
        } else if (argument == midiPrefix + QLatin1String("off")) {
            options.midiInput = false;
        } else if (argument == midiPrefix + QLatin1String("on")) {
            options.midiInput = true;
        } else if (!argument.startsWith(QLatin1String("--")) &&
                   argument.endsWith(QLatin1String(".vemo"), Qt::CaseInsensitive)) {
            options.presetFiles.append(argument);
        }
    }
    return options;
}

bool ApplicationOptions::hasDisplay(const QProcessEnvironment& environment) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!environment.value(QLatin1String(name)).isEmpty()) return true;
    return false;
}

} // namespace vemo
