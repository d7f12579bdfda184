// The window's state: what it saves into the unit's full state and takes back from it, when
// the keyboard shows, and the widths the main view lays its columns out by.

#include "VemoLibrary/theme/MainViewInfo.h"
#include "VemoLibrary/presets/DocumentUIState.h"
#include "VemoLibrary/theme/Animation.h"
#include "VemoLibrary/theme/Theme.h"
#include "tests/settings/TemporarySettings.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vemo {
namespace {

// The two keys the window's state uses in the unit's state.
QVariantMap documentState(bool browser, bool keyboard) {
    return {{"presetBrowser", browser}, {"musicalKeyboard", keyboard}};
}

/// Runs the restore step the bind started.
void spin() {
    QCoreApplication::processEvents();
}

TEST(MainViewInfo, ABoundWindowSavesItsBrowserAndItsKeyboardWhichStartsOnInTheApplication) {
    // The keyboard starts on only in the application; the browser always starts hidden.
    for (const bool isApp : {true, false}) {
        MainViewInfo info;
        const auto state = std::make_shared<DocumentUIState>();
        info.bindDocumentUIState(state, isApp);
        spin();
        // save yields exactly the two keys, with the start values.
        EXPECT_EQ(state->save(), documentState(false, isApp)) << "isApp " << isApp;
    }
}

TEST(MainViewInfo, AStateParkedBeforeTheWindowWinsOverTheStartValueAndLeavesNothingParked) {
    MainViewInfo info;
    const auto state = std::make_shared<DocumentUIState>();
    // Parked on the store before any window binds to it.
    state->initialState = documentState(true, false);
    info.bindDocumentUIState(state, true);
    EXPECT_TRUE(info.isMusicalKeyboardEnabled()) << "the start value, until the step runs";
    spin();
    EXPECT_TRUE(info.isPresetBrowserVisible());
    EXPECT_FALSE(info.isMusicalKeyboardEnabled());
    // The parked map is consumed, so it is not applied a second time.
    EXPECT_TRUE(state->initialState.isEmpty());

    // A state that arrives once bound goes straight to the window.
    ASSERT_TRUE(state->restore);
    // A partial map after binding is applied at once, with no event loop step.
    state->restore({{"musicalKeyboard", true}});
    EXPECT_TRUE(info.isPresetBrowserVisible()) << "an absent key leaves its field";
    EXPECT_TRUE(info.isMusicalKeyboardEnabled());
}

TEST(MainViewInfo, OnlyBooleansAreRestored) {
    // None of these holds a boolean under a known key: strings, an int, an empty map, and an int
    // beside an unknown key. An int is not taken as a boolean.
    const QVariantMap ignored[] = {
        {{"presetBrowser", "yes"}, {"musicalKeyboard", 3}},
        {},
        {{"presetBrowser", 1}, {"other", true}},
    };
    for (const QVariantMap& state : ignored) {
        MainViewInfo info;
        // The keyboard is on and the browser off, so a wrongly applied value would show as a
        // change.
        info.setMusicalKeyboardEnabled(true);
        QSignalSpy browser(&info, &MainViewInfo::isPresetBrowserVisibleChanged);
        QSignalSpy keyboard(&info, &MainViewInfo::isMusicalKeyboardEnabledChanged);
        info.restoreUIState(state);
        EXPECT_FALSE(info.isPresetBrowserVisible());
        EXPECT_TRUE(info.isMusicalKeyboardEnabled());
        // No signal either, so ignored input never re-sets a field.
        EXPECT_EQ(browser.count() + keyboard.count(), 0);
    }
}

TEST(MainViewInfo, AStoreOutlivingItsWindowSavesNothingAndRestoresNothing) {
    const auto state = std::make_shared<DocumentUIState>();
    {
        MainViewInfo info;
        info.bindDocumentUIState(state, true);
        spin();
    }
    EXPECT_TRUE(state->save().isEmpty());
    // The store must not reach the destroyed window through its restore callback.
    state->restore(documentState(true, true)); // reaches nothing, and does not crash
}

TEST(MainViewInfo, TheKeyboardHidesWhileATextEntryThatAskedForItHasTheTypingKeyboardUp) {
    MainViewInfo info;
    info.setMusicalKeyboardEnabled(true);
    // The typing keyboard is already up before the entry asks.
    info.typingKeyboardWillShow();
    EXPECT_TRUE(info.isMusicalKeyboardVisible()) << "an entry that did not ask";
    QSignalSpy visibility(&info, &MainViewInfo::isMusicalKeyboardVisibleChanged);
    // Asking while the typing keyboard is up hides the musical keyboard at once.
    info.setShouldHideMusicalKeyboardDuringTyping(true);
    EXPECT_FALSE(info.isMusicalKeyboardVisible());
    EXPECT_GE(visibility.count(), 1);
    info.typingKeyboardWillHide();
    EXPECT_TRUE(info.isMusicalKeyboardVisible());
    // Hiding the typing keyboard clears the request, so the next entry has to ask again.
    EXPECT_FALSE(info.shouldHideMusicalKeyboardDuringTyping());
}

TEST(MainViewInfo, TheBrowserTakesTheSelectorsWidthAndATouchTargetAndTheLanesTheRest) {
    test::TemporarySettings settings;
    Theme theme(nullptr); // zoom 100 %: unit length 16, touch target 44
    MainViewInfo info(&theme);
    // While the browser is hidden it takes no width and the grid takes the whole window.
    info.setWindowSize({300, 600});
    EXPECT_EQ(info.presetBrowserWidth(), 0.0);
    EXPECT_EQ(info.moduleGridWidth(), 300.0);

    info.setPresetBrowserVisible(true);
    // 268 is the selector's width plus the 44 touch target, which makes the selector 224. 300 -
    // 268 = 32 is below the 256 floor, so the grid gets 256.
    EXPECT_EQ(info.presetBrowserWidth(), 268.0);
    EXPECT_EQ(info.moduleGridWidth(), 256.0) << "never narrower than 16 unit lengths";
    info.setWindowSafeAreaInsets({20, 0, 0, 0});
    // 268 + 20.
    EXPECT_EQ(info.presetBrowserWidth(), 288.0) << "plus the leading inset";
    info.setWindowSize({1024, 600});
    // 1024 - 288 = 736 is above the floor, so the grid takes the rest.
    EXPECT_EQ(info.moduleGridWidth(), 1024.0 - 288.0);

    QSignalSpy widths(&info, &MainViewInfo::presetBrowserWidthChanged);
    theme.setSelectedZoom(ScreenZoom::zoom150);
    theme.updateLayoutMetrics();
    EXPECT_GE(widths.count(), 1) << "a zoom change moves the columns";
    // The zoom scales the browser's own width but not the inset: 1.5 × 268 + 20 = 422.
    EXPECT_EQ(info.presetBrowserWidth(), 1.5 * 268.0 + 20.0);
    info.setPresetBrowserVisible(false);
    EXPECT_EQ(info.presetBrowserWidth(), 0.0);
    // The column width survives hiding, so showing the browser again restores that width.
    EXPECT_EQ(info.presetBrowserColumnWidth(), 1.5 * 268.0 + 20.0) << "the width it comes back at";
}

// Whoever shows or hides the browser says how it moves; a plain change (a restored window state)
// asks for no animation, and the animation is announced before the change it goes with.
TEST(MainViewInfo, TheBrowsersVisibilityCarriesTheAnimationItsChangerAskedFor) {
    test::TemporarySettings settings;
    Theme theme(nullptr);
    MainViewInfo info(&theme);
    std::vector<QString> notices;
    QObject::connect(&info, &MainViewInfo::presetBrowserAnimationChanged,
                     [&] { notices.push_back("animation"); });
    QObject::connect(&info, &MainViewInfo::isPresetBrowserVisibleChanged,
                     [&] { notices.push_back("visibility"); });

    // Toggling from hidden shows the browser; the animation signal must come first.
    info.togglePresetBrowser(Animation::presetBrowserToggle());
    EXPECT_TRUE(info.isPresetBrowserVisible());
    EXPECT_EQ(info.presetBrowserAnimation(), Animation::presetBrowserToggle());
    EXPECT_EQ(notices, (std::vector<QString>{"animation", "visibility"}));

    info.restoreUIState(documentState(false, false));
    EXPECT_FALSE(info.isPresetBrowserVisible());
    // Restoring a state goes through the plain path, which carries a zero-length animation.
    EXPECT_EQ(info.presetBrowserAnimation().duration(), 0.0);

    info.setPresetBrowserVisible(true, Animation::defaultAnimation());
    EXPECT_EQ(info.presetBrowserAnimation(), Animation::defaultAnimation());
    // Same visibility, so the earlier animation stays.
    info.setPresetBrowserVisible(true);
    EXPECT_EQ(info.presetBrowserAnimation(), Animation::defaultAnimation())
        << "no change of visibility, no change of its animation";
}

} // namespace
} // namespace vemo
