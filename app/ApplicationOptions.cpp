#include "app/ApplicationOptions.h"

#include "core/engine/RenderWorkers.h"

namespace vemo {

namespace {
/// A thread count as the engine reads it, or 0 for a text that is not one.
std::size_t renderThreadsOf(const QString& text) {
    return RenderWorkers::parseRenderThreads(text.toUtf8().constData());
}
} // namespace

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
    if (const std::size_t threads =
            renderThreadsOf(environment.value(QStringLiteral("VEMO_RENDER_THREADS"))))
        options.renderThreads = threads;
    const QString driverPrefix = QStringLiteral("--audio-driver=");
    const QString midiPrefix = QStringLiteral("--midi=");
    const QString threadsPrefix = QStringLiteral("--render-threads=");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QString name = argument.section(u'=', 0, 0);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.helpRequested = true;
            break;
        } else if (argument.startsWith(driverPrefix)) {
            if (const auto choice = audioDriverChoice(argument.mid(driverPrefix.size())))
                options.audioDriver = *choice;
        } else if (argument.startsWith(threadsPrefix)) {
            if (const std::size_t threads = renderThreadsOf(argument.mid(threadsPrefix.size())))
                options.renderThreads = threads;
        } else if (argument == midiPrefix + QLatin1String("off")) {
            options.midiInput = false;
        } else if (argument == midiPrefix + QLatin1String("on")) {
            options.midiInput = true;
        } else if (!argument.startsWith(QLatin1String("--")) &&
                   argument.endsWith(QLatin1String(".vemo"), Qt::CaseInsensitive)) {
            options.presetFiles.append(argument);
        } else if (name == QLatin1String("--audio-driver") || name == QLatin1String("--midi") ||
                   name == QLatin1String("--render-threads")) {
            // An option of ours without a value it knows: the default stays.
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            options.error = QStringLiteral("unrecognized option '%1'").arg(argument);
            break;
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
