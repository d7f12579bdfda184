/*
 * Tracks what the main view's layout depends on: window size and safe-area insets, whether the
 * preset browser is shown, and the musical and on-screen typing keyboards. It re-emits the derived
 * widths and keyboard visibility whenever one of these changes. Each setter returns early on an
 * unchanged value, so signals fire only on real changes. The browser and keyboard switches are
 * saved into a document's UI state, and restored from it, through closures that
 * bindDocumentUIState installs.
 */
#include "VemoLibrary/theme/MainViewInfo.h"

#include "VemoLibrary/presets/DocumentUIState.h"
#include "VemoLibrary/theme/Theme.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QVariantMap>

#include <algorithm>
#include <optional>

namespace vemo {

namespace {

// These refer to the DocumentUIState keys, so the save and restore code here use the same names as
// that class.
const QString& presetBrowserKey = DocumentUIState::presetBrowserKey;
const QString& musicalKeyboardKey = DocumentUIState::musicalKeyboardKey;

/// The value when the entry is there and a Boolean.
std::optional<bool> booleanEntry(const QVariantMap& state, const QString& key) {
    const auto entry = state.find(key);
    // A missing entry or one of another type, such as a stored number 1, yields none, so restore
    // leaves that switch alone rather than coercing it.
    if (entry == state.end() || entry->typeId() != QMetaType::Bool) return std::nullopt;
    return entry->toBool();
}

} // namespace

MainViewInfo::MainViewInfo(Theme* windowTheme, QObject* parent)
    : QObject(parent), theme(windowTheme) {
    // qobject_cast yields null in a process with no GUI application; the typing keyboard is then
    // never observed and stays hidden.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QInputMethod* inputMethod = application->inputMethod())
            typingKeyboardObserver =
                connect(inputMethod, &QInputMethod::visibleChanged, this, [this, inputMethod] {
                    if (inputMethod->isVisible())
                        typingKeyboardWillShow();
                    else
                        typingKeyboardWillHide();
                });
    }
    // A theme change can alter the selector width, touch target or unit length, and both derived
    // widths depend on these.
    if (theme) themeObserver = connect(theme, &Theme::changed, this, &MainViewInfo::announceWidths);
}

MainViewInfo::~MainViewInfo() = default;

void MainViewInfo::setMainViewVisible(bool visible) {
    if (mainViewVisible == visible) return;
    mainViewVisible = visible;
    Q_EMIT isMainViewVisibleChanged();
}

void MainViewInfo::setPresetBrowserVisible(bool visible, const AnimationCurve& animation) {
    if (presetBrowserVisible == visible) return;
    // The curve is set and announced before the visibility changes, so anything animating that
    // change already reads the new curve.
    if (browserAnimation != animation) {
        browserAnimation = animation;
        Q_EMIT presetBrowserAnimationChanged();
    }
    presetBrowserVisible = visible;
    Q_EMIT isPresetBrowserVisibleChanged();
    // The browser's width moves between 0 and its column width, and the grid takes the rest, so
    // both are announced.
    announceWidths();
}

void MainViewInfo::setMusicalKeyboardEnabled(bool enabled) {
    if (musicalKeyboardEnabled == enabled) return;
    musicalKeyboardEnabled = enabled;
    Q_EMIT isMusicalKeyboardEnabledChanged();
    announceKeyboardVisibility();
}

void MainViewInfo::setShouldHideMusicalKeyboardDuringTyping(bool shouldHide) {
    if (hideDuringTyping == shouldHide) return;
    hideDuringTyping = shouldHide;
    Q_EMIT shouldHideMusicalKeyboardDuringTypingChanged();
    announceKeyboardVisibility();
}

void MainViewInfo::setTypingKeyboardVisible(bool visible) {
    if (typingKeyboardVisible == visible) return;
    typingKeyboardVisible = visible;
    Q_EMIT isTypingKeyboardVisibleChanged();
    announceKeyboardVisibility();
}

void MainViewInfo::setWindowSize(QSizeF windowSize) {
    if (size == windowSize) return;
    size = windowSize;
    Q_EMIT windowSizeChanged();
    // Only the grid depends on the window width; the browser's width does not, so it is not
    // re-announced.
    Q_EMIT moduleGridWidthChanged();
}

void MainViewInfo::setWindowSafeAreaInsets(QMarginsF windowSafeAreaInsets) {
    if (insets == windowSafeAreaInsets) return;
    insets = windowSafeAreaInsets;
    Q_EMIT windowSafeAreaInsetsChanged();
    // The left inset adds to the browser column's width, and through it to the grid's.
    announceWidths();
}

bool MainViewInfo::isMusicalKeyboardVisible() const {
    // With the keyboard enabled and hiding during typing on, an open typing keyboard hides it.
    // When typing ends, typingKeyboardWillHide clears the flag and the keyboard shows again.
    if (hideDuringTyping && typingKeyboardVisible) return false;
    return musicalKeyboardEnabled;
}

void MainViewInfo::togglePresetBrowser(AnimationCurve animation) {
    setPresetBrowserVisible(!presetBrowserVisible, animation);
}

double MainViewInfo::presetBrowserWidth() const {
    return presetBrowserVisible ? presetBrowserColumnWidth() : 0.0;
}

double MainViewInfo::presetBrowserColumnWidth() const {
    if (!theme) return 0.0;
    // For example, a selector width of 240, a touch target of 44 and a left inset of 20 give 304.
    return theme->presetSelectorWidth() + theme->touchTarget() + insets.left();
}

double MainViewInfo::moduleGridWidth() const {
    // The grid is never narrower than 16 units. With a window of 600, a browser of 304 and a unit
    // of 20, 296 is raised to 320, wider than the space left.
    const double minimum = theme ? 16.0 * theme->unitLength() : 0.0;
    return std::max(size.width() - presetBrowserWidth(), minimum);
}

void MainViewInfo::typingKeyboardWillShow() {
    setTypingKeyboardVisible(true);
}

void MainViewInfo::typingKeyboardWillHide() {
    setTypingKeyboardVisible(false);
    // Clearing the flag here makes hiding during typing last for one typing session only.
    setShouldHideMusicalKeyboardDuringTyping(false);
}

void MainViewInfo::announceKeyboardVisibility() {
    Q_EMIT isMusicalKeyboardVisibleChanged();
}

void MainViewInfo::announceWidths() {
    Q_EMIT presetBrowserWidthChanged();
    Q_EMIT moduleGridWidthChanged();
}

QVariantMap MainViewInfo::saveUIState() const {
    // Stores the enabled switch rather than the computed visibility, so hiding during typing is
    // never saved.
    return {{presetBrowserKey, presetBrowserVisible}, {musicalKeyboardKey, musicalKeyboardEnabled}};
}

void MainViewInfo::restoreUIState(const QVariantMap& state) {
    // An empty map means nothing was saved. Otherwise each key is applied only when present as a
    // bool.
    if (state.isEmpty()) return;
    if (const std::optional<bool> browser = booleanEntry(state, presetBrowserKey))
        setPresetBrowserVisible(*browser);
    if (const std::optional<bool> keyboard = booleanEntry(state, musicalKeyboardKey))
        setMusicalKeyboardEnabled(*keyboard);
}

void MainViewInfo::bindDocumentUIState(const std::shared_ptr<DocumentUIState>& documentUIState,
                                       bool isApp) {
    // The default comes before any saved state: the keyboard is on when isApp is true and off
    // otherwise. A restore that follows may override it.
    setMusicalKeyboardEnabled(isApp);
    if (!documentUIState) return;
    // The QPointer turns null when this object is deleted, so the closures the DocumentUIState
    // keeps then return an empty map or do nothing.
    const QPointer<MainViewInfo> weakInfo(this);
    documentUIState->save = [weakInfo]() -> QVariantMap {
        return weakInfo ? weakInfo->saveUIState() : QVariantMap{};
    };
    documentUIState->restore = [weakInfo](const QVariantMap& state) {
        // The store and the restore step call it on the main thread.
        if (weakInfo) weakInfo->restoreUIState(state);
    };
    // The restore closure just installed is handed over after the keyboard default has been set,
    // so anything it restores overrides that default.
    documentUIState->restoreInitialState(documentUIState->restore);
}

} // namespace vemo
