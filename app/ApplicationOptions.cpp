#include "app/ApplicationOptions.h"

#include "core/engine/RenderWorkers.h"

#include <span>

namespace vemo {

namespace {

/// A thread count as the engine reads it, or 0 for a text that is not one.
std::size_t renderThreadsOf(const QString& text) {
    return RenderWorkers::parseRenderThreads(text.toUtf8().constData());
}

/// What each option's value may be, as its error line says it.
constexpr const char* audioDriverValues = "auto, rtaudio or null";
constexpr const char* midiValues = "on or off";
constexpr const char* renderThreadsValues = "a whole number from 1 to 16";

QString invalidArgument(const QString& value, const QString& option, const char* values) {
    return QStringLiteral("invalid argument '%1' for '%2': %3")
        .arg(value, option, QLatin1String(values));
}

QString invalidVariable(const QString& name, const QString& value, const char* values) {
    return QStringLiteral("%1=%2 is not %3; it is ignored").arg(name, value, QLatin1String(values));
}

/// How one of Qt's own options takes its value.
enum class QtValue {
    none,      ///< a flag
    joined,    ///< after the "=" that ends the name: the option is one argument
    next,      ///< the next argument; as the last argument the option is taken alone
    nextIfAny, ///< the next argument; as the last argument Qt leaves the option
};

struct QtOption {
    const char* name; ///< with one dash; Qt takes it with two too
    QtValue value;
};

// The options Qt 6 takes out of the arguments as it makes the application, in the passes it
// reads them in, each on what the passes before it left: the platform's, the xcb platform's,
// QCoreApplication's, then QGuiApplication's others. A value may look like an option of a later
// pass, so the passes are kept apart. Qt takes -geometry, -title, -icon and the xcb options only
// on the xcb platform: they are always taken here, so that this reading never refuses what Qt
// takes; the reading after Qt's catches the ones it left.
constexpr QtOption platformOptions[] = {
    {"-platformpluginpath", QtValue::next},
    {"-platform", QtValue::next},
    {"-platformtheme", QtValue::next},
    {"-qwindowgeometry", QtValue::next},
    {"-geometry", QtValue::next},
    {"-qwindowtitle", QtValue::next},
    {"-title", QtValue::next},
    {"-qwindowicon", QtValue::next},
    {"-icon", QtValue::next},
};
constexpr QtOption xcbOptions[] = {
    {"-display", QtValue::nextIfAny}, {"-name", QtValue::nextIfAny},
    {"-visual", QtValue::nextIfAny},  {"-nograb", QtValue::none},
    {"-dograb", QtValue::none},
};
constexpr QtOption coreOptions[] = {
    {"-qmljsdebugger=", QtValue::joined},
    {"-qmljsdebugger", QtValue::nextIfAny},
};
constexpr QtOption guiOptions[] = {
    {"-plugin", QtValue::next},   {"-reverse", QtValue::none},    {"-testability", QtValue::none},
    {"-style=", QtValue::joined}, {"-style", QtValue::nextIfAny}, {"-session", QtValue::nextIfAny},
};
constexpr std::span<const QtOption> qtOptionPasses[] = {platformOptions, xcbOptions, coreOptions,
                                                        guiOptions};

const QtOption* qtOptionNamed(std::span<const QtOption> options, const QString& argument) {
    // Qt reads "--name" as "-name".
    const QString name = argument.startsWith(QLatin1String("--")) ? argument.mid(1) : argument;
    for (const QtOption& option : options) {
        if (option.value == QtValue::joined ? name.startsWith(QLatin1String(option.name))
                                            : name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

/// The arguments as Qt leaves them once it has taken its own options out.
QStringList withoutQtOptions(QStringList arguments) {
    for (const std::span<const QtOption> pass : qtOptionPasses) {
        QStringList left;
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QtOption* option = i > 0 && arguments[i].startsWith(u'-')
                                         ? qtOptionNamed(pass, arguments[i])
                                         : nullptr;
            if (option == nullptr ||
                (option->value == QtValue::nextIfAny && i + 1 == arguments.size()))
                left.append(arguments[i]);
            else if (option->value == QtValue::next || option->value == QtValue::nextIfAny)
                ++i;
        }
        arguments = std::move(left);
    }
    return arguments;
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
    // An empty variable counts as unset, as in the shell. A value it does not take is said only
    // when no option gives the value instead.
    QString driverWarning;
    const QString driverVariable = QStringLiteral("VEMO_AUDIO_DRIVER");
    if (const QString value = environment.value(driverVariable); !value.isEmpty()) {
        if (const auto choice = audioDriverChoice(value))
            options.audioDriver = *choice;
        else
            driverWarning = invalidVariable(driverVariable, value, audioDriverValues);
    }
    QString threadsWarning;
    const QString threadsVariable = QStringLiteral("VEMO_RENDER_THREADS");
    if (const QString value = environment.value(threadsVariable); !value.isEmpty()) {
        if (const std::size_t threads = renderThreadsOf(value))
            options.renderThreads = threads;
        else
            threadsWarning = invalidVariable(threadsVariable, value, renderThreadsValues);
    }

    const QString driverOption = QStringLiteral("--audio-driver");
    const QString midiOption = QStringLiteral("--midi");
    const QString threadsOption = QStringLiteral("--render-threads");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = equals < 0 ? argument : argument.left(equals);
        const QString value = equals < 0 ? QString() : argument.mid(equals + 1);
        const bool ours = name == driverOption || name == midiOption || name == threadsOption;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.helpRequested = true;
            break;
        } else if (ours && equals < 0) {
            options.error = QStringLiteral("option '%1' requires an argument").arg(name);
            break;
        } else if (name == driverOption) {
            const auto choice = audioDriverChoice(value);
            if (!choice) {
                options.error = invalidArgument(value, name, audioDriverValues);
                break;
            }
            options.audioDriver = *choice;
            driverWarning.clear();
        } else if (name == threadsOption) {
            const std::size_t threads = renderThreadsOf(value);
            if (threads == 0) {
                options.error = invalidArgument(value, name, renderThreadsValues);
                break;
            }
            options.renderThreads = threads;
            threadsWarning.clear();
        } else if (name == midiOption) {
            if (value != QLatin1String("on") && value != QLatin1String("off")) {
                options.error = invalidArgument(value, name, midiValues);
                break;
            }
            options.midiInput = value == QLatin1String("on");
        } else if (!argument.startsWith(QLatin1String("--")) &&
                   argument.endsWith(QLatin1String(".vemo"), Qt::CaseInsensitive)) {
            options.presetFiles.append(argument);
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            options.error = QStringLiteral("unrecognized option '%1'").arg(argument);
            break;
        }
    }
    for (const QString& warning : {driverWarning, threadsWarning})
        if (!warning.isEmpty()) options.warnings.append(warning);
    return options;
}

ApplicationOptions
ApplicationOptions::parseBeforeApplication(const QStringList& arguments,
                                           const QProcessEnvironment& environment) {
    return parse(withoutQtOptions(arguments), environment);
}

bool ApplicationOptions::hasDisplay(const QProcessEnvironment& environment) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!environment.value(QLatin1String(name)).isEmpty()) return true;
    return false;
}

} // namespace vemo
