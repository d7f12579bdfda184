#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

class VemoViewController;

/// The application's menu commands: their titles, their shortcuts (the design's Command key is
/// Ctrl here) and what they call on the window's view controller. Every command does nothing
/// before the unit's window is built.
class MenuCommands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The menu commands are made by the application")

    /// "About Vemo".
    Q_PROPERTY(QString aboutTitle READ aboutTitle CONSTANT)
    /// "Settings…", on Ctrl+",".
    Q_PROPERTY(QString settingsTitle READ settingsTitle CONSTANT)
    Q_PROPERTY(QString settingsShortcut READ settingsShortcut CONSTANT)
    Q_PROPERTY(QString settingsShortcutText READ settingsShortcutText CONSTANT)
    /// "Getting Started with Vemo", on "?" with or without Shift.
    Q_PROPERTY(QString userGuideTitle READ userGuideTitle CONSTANT)
    Q_PROPERTY(QStringList userGuideShortcuts READ userGuideShortcuts CONSTANT)
    Q_PROPERTY(QString userGuideShortcutText READ userGuideShortcutText CONSTANT)
    /// The File menu's preset commands in order: {"title", "shortcut", "shortcutText"}.
    Q_PROPERTY(QVariantList fileMenuItems READ fileMenuItems CONSTANT)

public:
    explicit MenuCommands(VemoViewController& viewController, QObject* parent = nullptr);

    static QString aboutTitle();
    static QString settingsTitle() { return QStringLiteral("Settings\u2026"); }
    static QString settingsShortcut() { return QStringLiteral("Ctrl+,"); }
    static QString settingsShortcutText();
    static QString userGuideTitle();
    static QStringList userGuideShortcuts() { return {QStringLiteral("?"), QStringLiteral("Shift+?")}; }
    static QString userGuideShortcutText() { return QStringLiteral("?"); }
    static QVariantList fileMenuItems();

    Q_INVOKABLE void showAbout();
    Q_INVOKABLE void showSettings();
    Q_INVOKABLE void showUserGuide();
    /// The File menu's command at that place; nothing for another place.
    Q_INVOKABLE void performFileMenuItem(int index);
    /// Preset files dropped on the window: each local file ending in ".vemo" is imported into
    /// the selected group and loaded; anything else is left alone. Nothing before the unit.
    Q_INVOKABLE void openPresetFiles(const QList<QUrl>& urls);
    /// Whether a drop of those URLs holds a preset file.
    Q_INVOKABLE static bool hasPresetFile(const QList<QUrl>& urls);

private:
    QPointer<VemoViewController> window;
};

} // namespace vemo
