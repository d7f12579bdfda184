#pragma once

#include "VemoLibrary/theme/AnimationCurve.h"

#include <QMarginsF>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace vemo {

class DocumentUIState;
class Theme;

/// What the whole window is doing, read by most of its views: whether it is on screen, whether
/// the preset browser and the on-screen keyboard are shown, whether a typing keyboard is up,
/// the window's size and safe-area insets, and the values derived from them. It also makes and
/// applies the window state the unit's full state carries ("documentState": {"presetBrowser":
/// Bool, "musicalKeyboard": Bool}).
///
/// Made by the window's view controller the first time it is needed and kept as long as the
/// controller; the controller keeps the size, the insets and the visibility current. Main
/// thread only.
class MainViewInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's state is made by its view controller")

    Q_PROPERTY(bool isMainViewVisible READ isMainViewVisible WRITE setMainViewVisible NOTIFY
                   isMainViewVisibleChanged)
    Q_PROPERTY(bool isPresetBrowserVisible READ isPresetBrowserVisible WRITE setPresetBrowserVisible
                   NOTIFY isPresetBrowserVisibleChanged)
    Q_PROPERTY(bool isMusicalKeyboardEnabled READ isMusicalKeyboardEnabled WRITE
                   setMusicalKeyboardEnabled NOTIFY isMusicalKeyboardEnabledChanged)
    Q_PROPERTY(bool shouldHideMusicalKeyboardDuringTyping READ shouldHideMusicalKeyboardDuringTyping
                   WRITE setShouldHideMusicalKeyboardDuringTyping NOTIFY
                       shouldHideMusicalKeyboardDuringTypingChanged)
    Q_PROPERTY(bool isTypingKeyboardVisible READ isTypingKeyboardVisible NOTIFY
                   isTypingKeyboardVisibleChanged)
    Q_PROPERTY(QSizeF windowSize READ windowSize WRITE setWindowSize NOTIFY windowSizeChanged)
    Q_PROPERTY(double windowSafeAreaTop READ windowSafeAreaTop NOTIFY windowSafeAreaInsetsChanged)
    Q_PROPERTY(
        double windowSafeAreaLeading READ windowSafeAreaLeading NOTIFY windowSafeAreaInsetsChanged)
    Q_PROPERTY(
        double windowSafeAreaBottom READ windowSafeAreaBottom NOTIFY windowSafeAreaInsetsChanged)
    Q_PROPERTY(double windowSafeAreaTrailing READ windowSafeAreaTrailing NOTIFY
                   windowSafeAreaInsetsChanged)
    Q_PROPERTY(bool isMusicalKeyboardVisible READ isMusicalKeyboardVisible NOTIFY
                   isMusicalKeyboardVisibleChanged)
    Q_PROPERTY(double presetBrowserWidth READ presetBrowserWidth NOTIFY presetBrowserWidthChanged)
    Q_PROPERTY(double presetBrowserColumnWidth READ presetBrowserColumnWidth NOTIFY
                   presetBrowserWidthChanged)
    Q_PROPERTY(vemo::AnimationCurve presetBrowserAnimation READ presetBrowserAnimation NOTIFY
                   presetBrowserAnimationChanged)
    Q_PROPERTY(double moduleGridWidth READ moduleGridWidth NOTIFY moduleGridWidthChanged)

public:
    /// Follows the platform's typing keyboard from now on. The theme gives the browser's
    /// measures; without one they are 0.
    explicit MainViewInfo(Theme* theme, QObject* parent = nullptr);
    MainViewInfo() : MainViewInfo(nullptr) {}
    ~MainViewInfo() override;

    bool isMainViewVisible() const { return mainViewVisible; }
    void setMainViewVisible(bool visible);
    bool isPresetBrowserVisible() const { return presetBrowserVisible; }
    /// A plain change, drawn at once (a restored window state, for one).
    void setPresetBrowserVisible(bool visible) { setPresetBrowserVisible(visible, {}); }
    /// Shows or hides the browser, drawn with that animation: whoever changes the browser's
    /// visibility decides how it moves; the window adds no animation of its own.
    void setPresetBrowserVisible(bool visible, const AnimationCurve& animation);
    /// Shows a hidden browser or hides a shown one, with that animation.
    Q_INVOKABLE void togglePresetBrowser(vemo::AnimationCurve animation);
    /// The animation the latest showing or hiding of the browser asked for; 0 s for none.
    AnimationCurve presetBrowserAnimation() const { return browserAnimation; }
    /// The user's keyboard switch: on at start in the application, off in the plug-in.
    bool isMusicalKeyboardEnabled() const { return musicalKeyboardEnabled; }
    void setMusicalKeyboardEnabled(bool enabled);
    /// Set by views that begin a text entry which should hide the on-screen keyboard while the
    /// typing keyboard is up; cleared when the typing keyboard hides.
    bool shouldHideMusicalKeyboardDuringTyping() const { return hideDuringTyping; }
    void setShouldHideMusicalKeyboardDuringTyping(bool shouldHide);
    /// Follows the platform's input method (never up on a desktop).
    bool isTypingKeyboardVisible() const { return typingKeyboardVisible; }

    /// The size of the view controller's view, in points.
    QSizeF windowSize() const { return size; }
    void setWindowSize(QSizeF windowSize);
    /// left is the leading inset, right the trailing one.
    QMarginsF windowSafeAreaInsets() const { return insets; }
    void setWindowSafeAreaInsets(QMarginsF windowSafeAreaInsets);
    double windowSafeAreaTop() const { return insets.top(); }
    double windowSafeAreaLeading() const { return insets.left(); }
    double windowSafeAreaBottom() const { return insets.bottom(); }
    double windowSafeAreaTrailing() const { return insets.right(); }

    /// The keyboard the user switched on, unless a text entry that asked to hide it has the
    /// typing keyboard up.
    bool isMusicalKeyboardVisible() const;
    /// 0 while the browser is hidden; else the selector's width plus a touch target plus the
    /// leading inset.
    double presetBrowserWidth() const;
    /// The browser column's width whenever it is shown.
    double presetBrowserColumnWidth() const;
    /// The lanes area beside the browser: the rest of the window, never narrower than 16 unit
    /// lengths (it then runs past the window's trailing edge).
    double moduleGridWidth() const;

    /// The platform's typing keyboard will show or will hide (also the test hooks).
    void typingKeyboardWillShow();
    void typingKeyboardWillHide();

    /// Binds the window to the unit's store, once when the window is built: the keyboard switch
    /// takes `isApp`; the store's save and restore become this object's (holding it weakly);
    /// then the state the store kept for the window is applied later, on the main thread, and
    /// the store's pending state emptied.
    void bindDocumentUIState(const std::shared_ptr<DocumentUIState>& documentUIState, bool isApp);
    /// {"presetBrowser": isPresetBrowserVisible, "musicalKeyboard": isMusicalKeyboardEnabled}.
    QVariantMap saveUIState() const;
    /// Takes "presetBrowser", then "musicalKeyboard", each only when present and a Boolean;
    /// anything else (other keys, other types, an empty dictionary) changes nothing.
    void restoreUIState(const QVariantMap& state);

Q_SIGNALS:
    void isMainViewVisibleChanged();
    void isPresetBrowserVisibleChanged();
    /// Comes before the visibility's change that it goes with.
    void presetBrowserAnimationChanged();
    void isMusicalKeyboardEnabledChanged();
    void shouldHideMusicalKeyboardDuringTypingChanged();
    void isTypingKeyboardVisibleChanged();
    void windowSizeChanged();
    void windowSafeAreaInsetsChanged();
    void isMusicalKeyboardVisibleChanged();
    void presetBrowserWidthChanged();
    void moduleGridWidthChanged();

private:
    void setTypingKeyboardVisible(bool visible);
    /// Announces the derived values that may have changed.
    void announceKeyboardVisibility();
    void announceWidths();

    QPointer<Theme> theme;
    bool mainViewVisible = false;
    bool presetBrowserVisible = false;
    AnimationCurve browserAnimation;
    bool musicalKeyboardEnabled = false;
    bool hideDuringTyping = false;
    bool typingKeyboardVisible = false;
    QSizeF size{0, 0};
    QMarginsF insets;
    QMetaObject::Connection typingKeyboardObserver;
    QMetaObject::Connection themeObserver;
};

} // namespace vemo
