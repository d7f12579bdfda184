/*
 * Holds, per QML engine, the theme, the animation, the settings and the view models the windows
 * reach. It is attached as the engine's direct child, found again by of(), and handed to QML as a
 * singleton by create(). Each setter emits windowObjectsChanged only when the object actually
 * changes. followThemeIn() copies the theme's controls palette into a Qt Quick window's palette
 * object by property name, and sets the window background. It repeats both whenever the theme
 * changes.
 */
#include "VemoLibrary/theme/ViewEnvironment.h"

#include "VemoLibrary/theme/Animation.h"
#include "VemoLibrary/theme/Settings.h"
#include "VemoLibrary/theme/Theme.h"

#include <QQuickWindow>

namespace vemo {

namespace {

/// The roles of a Qt Quick palette's colour groups, by their property names.
constexpr std::pair<const char*, QPalette::ColorRole> paletteRoles[] = {
    {"window", QPalette::Window},
    {"windowText", QPalette::WindowText},
    {"base", QPalette::Base},
    {"alternateBase", QPalette::AlternateBase},
    {"text", QPalette::Text},
    {"placeholderText", QPalette::PlaceholderText},
    {"button", QPalette::Button},
    {"buttonText", QPalette::ButtonText},
    {"brightText", QPalette::BrightText},
    {"highlight", QPalette::Highlight},
    {"highlightedText", QPalette::HighlightedText},
    {"toolTipBase", QPalette::ToolTipBase},
    {"toolTipText", QPalette::ToolTipText},
    {"light", QPalette::Light},
    {"midlight", QPalette::Midlight},
    {"mid", QPalette::Mid},
    {"dark", QPalette::Dark},
    {"shadow", QPalette::Shadow},
    {"link", QPalette::Link},
    {"linkVisited", QPalette::LinkVisited},
};

// Group property names on the palette object, each paired with its QPalette group.
constexpr std::pair<const char*, QPalette::ColorGroup> paletteGroups[] = {
    {"active", QPalette::Active},
    {"inactive", QPalette::Inactive},
    {"disabled", QPalette::Disabled},
};

/// Qt Quick keeps a window's palette in an object of its own (the `palette` property of
/// Window), whose colour groups take each role as a property.
void applyPalette(QQuickWindow* window, const QPalette& palette) {
    // Read by property name; a window without a palette object is left untouched.
    auto* quickPalette = window->property("palette").value<QObject*>();
    if (quickPalette == nullptr) return;
    for (const auto& [groupName, group] : paletteGroups) {
        auto* colorGroup = quickPalette->property(groupName).value<QObject*>();
        if (colorGroup == nullptr) continue;
        // Sets every role in every group: 20 roles in 3 groups make 60 properties.
        for (const auto& [roleName, role] : paletteRoles)
            colorGroup->setProperty(roleName, palette.color(group, role));
    }
}

} // namespace

ViewEnvironment::ViewEnvironment(QQmlEngine* engine, Theme* theme, Animation* motion)
    : QObject(engine), themeObject(theme),
      motionObject(motion != nullptr ? motion : new Animation(this)) {
    Q_ASSERT(engine != nullptr && theme != nullptr);
    // of() returns the first direct child of this type. If another environment was attached
    // earlier, it is found instead of this one.
    if (of(engine) != this)
        qWarning("A QML engine got a second ViewEnvironment: its views keep the first one");
    // The library's modules are compiled into resources under this prefix.
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
}

ViewEnvironment::~ViewEnvironment() = default;

ViewEnvironment* ViewEnvironment::of(const QQmlEngine* engine) {
    if (engine == nullptr) return nullptr;
    // Only direct children count, so environments deeper in the object tree are ignored.
    return engine->findChild<ViewEnvironment*>(QString(), Qt::FindDirectChildrenOnly);
}

ViewEnvironment* ViewEnvironment::create(QQmlEngine* engine, QJSEngine*) {
    ViewEnvironment* environment = of(engine);
    if (environment == nullptr) {
        // Views loaded before an environment exists get null and a critical message.
        warnMissing("ViewEnvironment");
        return nullptr;
    }
    // Keeps the script engine from deleting an object the engine owns as a child.
    QJSEngine::setObjectOwnership(environment, QJSEngine::CppOwnership);
    return environment;
}

void ViewEnvironment::warnMissing(const char* qmlName) {
    qCritical("No %s is attached to this QML engine: make a ViewEnvironment before loading views",
              qmlName);
}

void ViewEnvironment::setWindowObject(QPointer<QObject>& slot, QObject* object) {
    // Comparing first avoids a signal when the same object is set again.
    if (slot == object) return;
    slot = object;
    Q_EMIT windowObjectsChanged();
}

// Same rule as setWindowObject(), kept separate because the slot holds a Settings.
void ViewEnvironment::setSettings(Settings* settings) {
    if (settingsObject == settings) return;
    settingsObject = settings;
    Q_EMIT windowObjectsChanged();
}

void ViewEnvironment::setViewController(QObject* object) {
    setWindowObject(controller, object);
}
void ViewEnvironment::setMainViewInfo(QObject* object) {
    setWindowObject(info, object);
}
void ViewEnvironment::setMainViewModel(QObject* object) {
    setWindowObject(mainModel, object);
}
void ViewEnvironment::setPerformViewModel(QObject* object) {
    setWindowObject(perform, object);
}
void ViewEnvironment::setModulationLinksViewModel(QObject* object) {
    setWindowObject(links, object);
}
void ViewEnvironment::setVemoLabViewModel(QObject* object) {
    setWindowObject(lab, object);
}
void ViewEnvironment::setMusicalKeyboardModel(QObject* object) {
    setWindowObject(keyboard, object);
}
void ViewEnvironment::setModuleGridViewModel(QObject* object) {
    setWindowObject(moduleGrid, object);
}
void ViewEnvironment::setPresetBrowserViewModel(QObject* object) {
    setWindowObject(presetBrowser, object);
}
void ViewEnvironment::setConfirmationDialogViewModel(QObject* object) {
    setWindowObject(confirmation, object);
}

void ViewEnvironment::followThemeIn(QQuickWindow* window) {
    Theme* theme = themeObject.data();
    // The theme may already have been destroyed, and then nothing is applied.
    if (window == nullptr || theme == nullptr) return;
    const auto apply = [window, theme] {
        applyPalette(window, theme->controlsPalette());
        window->setColor(theme->background().toQColor());
    };
    // Applied at once, so the window starts in the current colours.
    apply();
    // The window is the connection's context, so the updates stop when the window is destroyed.
    connect(theme, &Theme::changed, window, apply);
}

} // namespace vemo
