/*
 * Gives the menu its titles and shortcuts as static values, and forwards each command to the view
 * controller through a QPointer, so a command that comes after the controller is gone does
 * nothing. The File menu's items and performFileMenuItem read the same presetBrowserFileMenuItems
 * list, so a menu index picks the action listed at that place. Dropped URLs are filtered to local
 * ".vemo" files before they are imported.
 */
#include "app/MenuCommands.h"

#include "VemoLibrary/browser/PresetBrowserAction.h"
#include "VemoLibrary/browser/PresetBrowserViewModel.h"
#include "VemoLibrary/main/VemoViewController.h"
#include "VemoLibrary/model/TextConstants.h"

#include <QKeySequence>

#include <algorithm>
#include <QVariantMap>

namespace vemo {

namespace {

/// The design's Command key is Ctrl on this platform.
QString menuShortcut(QChar key) {
    // A key 'S' gives "Ctrl+S".
    return QStringLiteral("Ctrl+") + key;
}

bool isPresetFile(const QUrl& url) {
    // The extension matches in any case, so "/a/B.VEMO" counts; a non-local URL never does.
    return url.isLocalFile() && url.toLocalFile().endsWith(QLatin1String(".vemo"), Qt::CaseInsensitive);
}

QString shortcutText(const QString& shortcut) {
    // NativeText renders the shortcut as the platform shows it in menus.
    return QKeySequence(shortcut).toString(QKeySequence::NativeText);
}

} // namespace

MenuCommands::MenuCommands(VemoViewController& viewController, QObject* parent)
    : QObject(parent), window(&viewController) {}

QString MenuCommands::aboutTitle() {
    // Plain text, never looked up for a translation.
    return QStringLiteral("About ") + TextConstants::productTitle;
}

QString MenuCommands::settingsShortcutText() {
    return shortcutText(settingsShortcut());
}

QString MenuCommands::userGuideTitle() {
    return TextConstants::gettingStartedWithVemo;
}

QVariantList MenuCommands::fileMenuItems() {
    QVariantList items;
    for (const PresetBrowserFileMenuItem& item : presetBrowserFileMenuItems()) {
        const QString shortcut = menuShortcut(item.keyboardShortcut);
        items.append(QVariantMap{
            {QStringLiteral("title"), presetBrowserActionTitle(item.action)},
            {QStringLiteral("shortcut"), shortcut},
            {QStringLiteral("shortcutText"), shortcutText(shortcut)},
        });
    }
    return items;
}

void MenuCommands::showAbout() {
    if (window) window->presentAboutView();
}

void MenuCommands::showSettings() {
    if (window) window->presentSettings();
}

void MenuCommands::showUserGuide() {
    if (window) window->presentUserGuide();
}

void MenuCommands::performFileMenuItem(int index) {
    const auto& items = presetBrowserFileMenuItems();
    // A negative index, one past the list's end, or a controller that is already gone is ignored.
    if (!window || index < 0 || static_cast<std::size_t>(index) >= items.size()) return;
    window->performPresetBrowserAction(items[static_cast<std::size_t>(index)].action);
}

bool MenuCommands::hasPresetFile(const QList<QUrl>& urls) {
    return std::any_of(urls.begin(), urls.end(), isPresetFile);
}

void MenuCommands::openPresetFiles(const QList<QUrl>& urls) {
    // With no browser yet, nothing is imported.
    PresetBrowserViewModel* browser = window ? window->presetBrowserViewModel() : nullptr;
    if (browser == nullptr) return;
    for (const QUrl& url : urls)
        if (isPresetFile(url)) browser->importPreset(url.toLocalFile());
}

} // namespace vemo
