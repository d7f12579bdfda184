// The inline name entry's logic and the selector's buttons, over a real store.

#include "VemoLibrary/browser/PresetNameEntryController.h"
#include "VemoLibrary/browser/PresetRowSwipe.h"
#include "VemoLibrary/browser/PresetSelectorModel.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "tests/browser/BrowserTestSupport.h"

#include "tests/model/QtPrinters.h"

#include <QSignalSpy>

namespace vemo::test {
namespace {

using A = PresetBrowserAction;
using Request = PresetBrowserViewModel::TextInputModel;

// Fixture that attaches one entry controller to the base fixture's browser view model and
// confirmation dialog, plus a local MainViewInfo that records whether the musical keyboard should
// hide while typing.
class PresetNameEntryTest : public BrowserFixture {
protected:
    void SetUp() override {
        // The base fixture's set-up runs before any wiring, so the entry is attached to the same
        // view model and dialog the tests then drive.
        BrowserFixture::SetUp();
        entry.setViewModel(browser.get());
        entry.setConfirmationDialog(&confirmation);
        entry.setMainViewInfo(&info);
    }

    /// A request, the entry showing it, and `text` typed.
    void open(const Request& request, const QString& text) {
        // The request goes to the browser before the entry appears, because appearing prefills the
        // field from it; the typed text then replaces that prefill.
        browser->setTextInputModel(request);
        entry.appear();
        entry.setInputText(text);
    }
    // Joins the alert's title and message with " / ", or gives an empty string when no error is
    // shown. A refused file name has no message, so the tests match only "Preset Save Failed / "
    // by prefix.
    QString alertText() const {
        const auto& error = entry.errorAlert()->error();
        return error ? error->title() + " / " + error->message() : QString();
    }

    MainViewInfo info;
    PresetNameEntryController entry;
};

TEST_F(PresetNameEntryTest, AppearingPrefillsFocusesAndHidesTheKeyboard) {
    open(Request{A::renamePreset, "Pad", Group::user()}, "Pad");
    EXPECT_EQ(entry.inputText(), "Pad");
    EXPECT_TRUE(entry.isTextFieldFocused());
    EXPECT_TRUE(info.shouldHideMusicalKeyboardDuringTyping());
    EXPECT_EQ(entry.placeholder(), "Preset Name");
    // A rename is not centred, while a save-and-export request below is, and each shows its own
    // submit symbol.
    EXPECT_FALSE(entry.isCentred());
    EXPECT_EQ(entry.submitSymbol(), "square.and.arrow.down");

    // Clearing the field turns the submit button off, though the request stays open.
    entry.setInputText("");
    EXPECT_FALSE(entry.isSubmitEnabled());
}

TEST_F(PresetNameEntryTest, RefusedNamesAlertAndKeepTheEntryOpen) {
    const struct {
        Request request;
        const char* text;
        QString alert;
    } cases[] = {
        {{A::renamePreset, "Pad", Group::user()},
         "bright",
         "Preset Rename Failed / A preset with the name " + lq + "bright" + rq +
             " already exists."},
        // The request's own group decides, not the selected one (User): Mine holds a Pad.
        {{A::renamePreset, "Keys", Group::custom("Mine")},
         "Pad",
         "Preset Rename Failed / A preset with the name " + lq + "Pad" + rq + " already exists."},
        {{A::createGroup, "", Group::user()},
         "Mine",
         "Group Create Failed / A preset group with the name " + lq + "Mine" + rq +
             " already exists."},
        {{A::renameGroup, "Empty", Group::custom("Empty")},
         "Mine",
         "Group Rename Failed / A preset group with the name " + lq + "Mine" + rq +
             " already exists."},
        // Names that cannot be files are refused before the store sees them.
        {{A::savePreset, "Pad", Group::user()}, "a/b", "Preset Save Failed / "},
        {{A::createGroup, "", Group::user()}, ".hidden", "Group Create Failed / "},
    };
    // Every case reuses the same entry and store, so each one closes itself with a cancel before
    // the next case opens.
    for (const auto& c : cases) {
        // A fresh spy for each case proves that a refused name never reaches the store's
        // publisher.
        QSignalSpy updates(&store->publisher(), &PresetPublisher::updateSubject);
        open(c.request, c.text);
        entry.submit();
        // startsWith lets a case name only the title when the message is not fixed. The stream
        // shows the actual alert when it fails.
        EXPECT_TRUE(alertText().startsWith(c.alert)) << alertText().toStdString();
        // A refusal leaves the request exactly as given and the typed text in place, so the user
        // can correct it.
        EXPECT_EQ(browser->textInputModel(), c.request) << c.text;
        EXPECT_EQ(entry.inputText(), c.text);
        EXPECT_EQ(updates.count(), 0) << c.text;
        entry.errorAlert()->confirm();
        // The field takes the keyboard back a moment after the alert has gone.
        QSignalSpy refocus(&entry, &PresetNameEntryController::isTextFieldFocusedChanged);
        // The refocus is delayed, so the test waits up to 2000 ms for the focus signal; ASSERT
        // stops the test if it never arrives.
        ASSERT_TRUE(refocus.wait(2000)) << c.text;
        EXPECT_TRUE(entry.isTextFieldFocused());
        entry.cancel();
    }
}

TEST_F(PresetNameEntryTest, AcceptedNamesRunTheOperationAndEndTheRequest) {
    const struct {
        Request request;
        const char* text;
        const char* made;
    } cases[] = {
        // Only custom group names clash, and letter case counts.
        {{A::createGroup, "", Group::user()}, "Synth", "CustomPresetGroups/Synth"},
        {{A::createGroup, "", Group::user()}, "mine", "CustomPresetGroups/mine"},
        {{A::renameGroup, "Empty", Group::custom("Empty")}, "Full", "CustomPresetGroups/Full"},
        {{A::renamePreset, "Keys", Group::custom("Mine")}, "keys", "CustomPresetGroups/Mine/keys"},
        {{A::renamePreset, "Pad", Group::user()}, "Keys", "UserPresets/Keys"},
    };
    // The cases run in order on one store, so the groups made by earlier cases are still there for
    // later ones.
    for (const auto& c : cases) {
        open(c.request, c.text);
        entry.submit();
        EXPECT_EQ(alertText(), "") << c.text;
        // Acceptance ends the request and drops focus, unlike a refusal.
        EXPECT_FALSE(browser->textInputModel().has_value()) << c.text;
        EXPECT_FALSE(entry.isTextFieldFocused());
        // The result is checked on disk under the container, for example
        // "CustomPresetGroups/Mine/keys" for the renamed preset.
        EXPECT_TRUE(QFileInfo::exists(container() + "/" + c.made)) << c.made;
    }
}

TEST_F(PresetNameEntryTest, UnchangedRenamesAndEmptySubmitsCallNothing) {
    const struct {
        Request request;
        const char* text;
    } cases[] = {
        {{A::renamePreset, "Pad", Group::user()}, "Pad"},
        {{A::renameGroup, "Mine", Group::custom("Mine")}, "Mine"},
        {{A::savePreset, "Pad", Group::user()}, ""},
        {{A::createGroup, "", Group::user()}, ""},
    };
    // Each case is a no-op: either the name equals the request's own name or the field is empty.
    // The request still ends.
    for (const auto& c : cases) {
        QSignalSpy updates(&store->publisher(), &PresetPublisher::updateSubject);
        open(c.request, c.text);
        entry.submit();
        EXPECT_FALSE(browser->textInputModel().has_value()) << c.text;
        EXPECT_EQ(updates.count(), 0) << c.text;
        // No overwrite question is asked either.
        EXPECT_FALSE(confirmation.data().has_value());
    }
}

TEST_F(PresetNameEntryTest, SavingOverAPresetAsksAndADeclineKeepsTheEntry) {
    // A factory group is selected: the User group is selected first, and its names clash.
    browser->selectGroup(Group::factory("Synth"));
    // The request's name "A" differs from the typed "Pad", and "Pad" already exists in User, which
    // is what triggers the question.
    const Request request{A::savePreset, "A", Group::factory("Synth")};
    open(request, "Pad");
    entry.submit();
    EXPECT_EQ(store->selectedGroup(), Group::user());
    // Declining the overwrite leaves the request and the typed text as they were, and the field
    // refocuses after a delay.
    answer("Overwrite Existing Preset " + lq + "Pad" + rq + "?", "Overwrite", false);
    EXPECT_EQ(browser->textInputModel(), request);
    EXPECT_EQ(entry.inputText(), "Pad");
    QSignalSpy refocus(&entry, &PresetNameEntryController::isTextFieldFocusedChanged);
    ASSERT_TRUE(refocus.wait(2000));
    EXPECT_TRUE(entry.isTextFieldFocused());

    entry.submit();
    // Accepting ends the request and selects the saved preset at User/Pad.
    answer("Overwrite Existing Preset " + lq + "Pad" + rq + "?", "Overwrite", true);
    EXPECT_FALSE(browser->textInputModel().has_value());
    EXPECT_EQ(store->selectedPresetPath(), Path::grouped(Group::user(), "Pad"));

    // A new name saves at once.
    open(Request{A::saveAndExportPreset, "Pad", Group::user()}, "Fresh");
    // A save-and-export request centres the entry and swaps the submit symbol for an upward arrow.
    EXPECT_TRUE(entry.isCentred());
    EXPECT_EQ(entry.submitSymbol(), "square.and.arrow.up");
    entry.submit();
    // "Fresh" clashes with nothing, so no confirmation is asked. The file is written and the
    // exporter is shown at once.
    EXPECT_FALSE(confirmation.data().has_value());
    EXPECT_TRUE(QFile::exists(userFolder() + "/Fresh"));
    EXPECT_TRUE(browser->isExporterPresented());
}

TEST_F(PresetNameEntryTest, LeavingTheScreenWithdrawsOnlyItsOwnRequest) {
    open(Request{A::renameGroup, "Mine", Group::custom("Mine")}, "Mi");
    // Another request takes over: the entry leaving does not cancel it.
    const Request other{A::createGroup, "", Group::user()};
    browser->setTextInputModel(other);
    // The entry was opened for the renameGroup request, but the browser now holds another one,
    // which this entry must not withdraw.
    entry.disappear();
    // Withdrawal is judged only after settle, because a disappearance takes effect after the
    // current turn, as the rebuilt-row case below relies on.
    settle();
    EXPECT_EQ(browser->textInputModel(), other);

    // An entry rebuilt in another row in the same turn keeps the request.
    PresetNameEntryController rebuilt;
    rebuilt.setViewModel(browser.get());
    rebuilt.appear();
    // A controller that appears caches the browser's current request, even one it did not open.
    EXPECT_EQ(rebuilt.cachedTextInputModel(), other);
    PresetNameEntryController replacement;
    replacement.setViewModel(browser.get());
    // Here one row disappears and another appears before settle runs, and the request survives.
    rebuilt.disappear();
    replacement.appear();
    settle();
    EXPECT_EQ(browser->textInputModel(), other);

    replacement.disappear();
    settle();
    // With no entry appearing after it, the last entry leaving clears the request.
    EXPECT_FALSE(browser->textInputModel().has_value());
}

// Fixture for the selector model, whose random source is replaced by a fixed cycle of die faces so
// the symbols can be predicted.
class PresetSelectorTest : public BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        selector.setViewModel(browser.get());
        // Each draw returns the next face and wraps after four: 3, 5, 1, 6, then 3 again. The
        // first roll gives next 3 and previous 5, the second gives next 1 and previous 6.
        selector.setRandomSource([this] { return faces[nextFace++ % 4]; });
    }

    PresetSelectorModel selector;
    int faces[4] = {3, 5, 1, 6};
    int nextFace = 0;
};

TEST_F(PresetSelectorTest, AlphabeticalButtonsFollowTheSelectedPath) {
    const struct {
        Path path;
        bool previous;
        bool next;
    } cases[] = {
        {Path::restoredState("Custom"), false, true},
        {Path::starterPreset("Default"), false, true},
        {Path::starterPreset("Init"), true, true},
        {Path::grouped(Group::user(), "Pad"), true, true},
        {Path::grouped(Group::factory("Leads"), "C"), true, false},
    };
    for (const auto& c : cases) {
        // The restored state is where the fixture starts, so only the other paths are selected.
        // Afterwards the selection stays on the last case, Leads' C.
        if (!c.path.isRestoredState()) browser->selectPreset(c.path);
        // Only the first entries (restored state, starter Default) lack a previous button, and
        // only the last preset, Leads' C, lacks a next one.
        EXPECT_EQ(selector.isPreviousEnabled(), c.previous) << c.path.displayName().toStdString();
        EXPECT_EQ(selector.isNextEnabled(), c.next) << c.path.displayName().toStdString();
    }
    EXPECT_EQ(selector.previousSymbol(), "arrowtriangle.backward.fill");
    EXPECT_EQ(selector.nextSymbol(), "arrowtriangle.forward.fill");

    // A disabled button does nothing.
    QSignalSpy updates(&store->publisher(), &PresetPublisher::updateSubject);
    selector.next();
    EXPECT_EQ(updates.count(), 0);
    selector.previous();
    // Going back from Leads' C crosses into the previous group and lands on Synth's B.
    EXPECT_EQ(store->selectedPresetPath(), Path::grouped(Group::factory("Synth"), "B"));
}

TEST_F(PresetSelectorTest, RandomModeRollsDiceAndNeedsTwoPresets) {
    // Parsing matches only the exact raw text; different letter case yields no mode.
    EXPECT_EQ(PresetSelectorModel::selectionModeFromRawValue("Random in Group"),
              PresetSelectorModel::SelectionMode::random);
    EXPECT_EQ(PresetSelectorModel::selectionModeFromRawValue("random in group"), std::nullopt);

    // Index 1 selects the random mode. A roll draws next's face first, then previous's.
    selector.setSelectionModeIndex(1);
    selector.rollDice();
    EXPECT_EQ(selector.nextSymbol(), "die.face.3");
    EXPECT_EQ(selector.previousSymbol(), "die.face.5");

    // Neither button is enabled in these two groups.
    for (const Group& group : {Group::custom("Empty"), Group::factory("Leads")}) {
        browser->selectGroup(group);
        EXPECT_FALSE(selector.isPreviousEnabled()) << group.displayName().toStdString();
        EXPECT_FALSE(selector.isNextEnabled());
    }

    browser->selectGroup(Group::user());
    ASSERT_TRUE(selector.isNextEnabled());
    // In random mode next loads a preset from the selected group and rolls again, giving the third
    // and fourth faces.
    selector.next();
    EXPECT_EQ(selector.nextSymbol(), "die.face.1");
    EXPECT_EQ(selector.previousSymbol(), "die.face.6");
    const Path& loaded = store->selectedPresetPath();
    ASSERT_TRUE(loaded.isGrouped());
    EXPECT_EQ(*loaded.group(), Group::user());

    // Going back to alphabetical mode restores the arrow symbols.
    selector.setSelectionModeIndex(0);
    EXPECT_EQ(selector.nextSymbol(), "arrowtriangle.forward.fill");
}

TEST_F(PresetSelectorTest, TitleMenuListsStartersAndMakesRequests) {
    const QVariantList starters = browser->starterPresets();
    QStringList entries;
    for (const QVariant& starter : starters)
        entries.append(starter.toMap()["name"].toString() + " " +
                       starter.toMap()["symbol"].toString());
    // Init is listed with a different symbol from the other two starters.
    EXPECT_EQ(entries, (QStringList{"Default doc.text", "Init doc", "Warm doc.text"}));

    QStringList names;
    for (const QVariant& entry : selector.menuEntries())
        names.append(entry.toMap()["name"].toString());
    EXPECT_EQ(names,
              (QStringList{"selectionModeTitle", "mode_Alphabetical", "mode_Random in Group",
                           "starter_Default", "starter_Init", "starter_Warm", "savePresetEntry",
                           "saveAndExportEntry", "presetSearchEntry", "helpEntry"}));
    // An activation id is a kind and a value joined by a colon. Mode 1 marks the menu's third
    // entry, "mode_Random in Group", as chosen.
    selector.activate("mode:1", nullptr);
    EXPECT_EQ(selector.selectionMode(), PresetSelectorModel::SelectionMode::random);
    EXPECT_TRUE(selector.menuEntries()[2].toMap()["isChosen"].toBool());
    selector.activate("starter:Init", nullptr);
    EXPECT_EQ(store->selectedPresetPath(), Path::starterPreset("Init"));

    browser->selectPreset(Path::grouped(Group::user(), "Pad"));
    // Passing true asks for save-and-export, prefilled with the selected preset's name and group.
    browser->requestSave(true);
    EXPECT_EQ(browser->textInputModel(), (Request{A::saveAndExportPreset, "Pad", Group::user()}));
    EXPECT_TRUE(browser->isSaveEntryRequested());

    MainViewInfo info;
    // A search request also makes the browser visible through the given MainViewInfo. Consuming it
    // clears any pending text input.
    browser->requestPresetSearch(&info);
    EXPECT_TRUE(browser->isSearchRequested());
    EXPECT_TRUE(info.isPresetBrowserVisible());
    browser->consumeSearchRequest();
    EXPECT_FALSE(browser->textInputModel().has_value());
}

TEST(PresetRowSwipe, ReleasesOpenCloseTapOrSwipeAllTheWay) {
    // A 268-point row with three 66-point buttons (198 together).
    const struct {
        double to;
        double offset;
        bool tapped;
        bool fullSwipe;
    } cases[] = {
        {263, 0, true, false},     // within the slop: a tap
        {180, 0, false, false},    // less than half the buttons: closes
        {100, -198, false, false}, // more than half: the buttons stay open
        {40, 0, false, true},      // past most of the row: the first action
    };
    for (const auto& c : cases) {
        // A fresh swipe for each case, so no offset carries over between releases.
        PresetRowSwipe swipe;
        swipe.setWidth(268);
        swipe.setActionWidth(66);
        swipe.setActionCount(3);
        QSignalSpy taps(&swipe, &PresetRowSwipe::tapped);
        QSignalSpy full(&swipe, &PresetRowSwipe::fullSwipe);
        // Each drag starts at the row's right edge, so the distance is 268 minus the end point.
        // The cases move 5, 88, 168 and 228 points, against half the buttons being 99 points.
        swipe.press(268, 20);
        swipe.move(c.to, 20);
        swipe.release(c.to, 20);
        // An open row rests at minus the three buttons' width, -198; every other release returns
        // to 0.
        EXPECT_EQ(swipe.offset(), c.offset) << c.to;
        EXPECT_EQ(taps.count(), c.tapped ? 1 : 0) << c.to;
        EXPECT_EQ(full.count(), c.fullSwipe ? 1 : 0) << c.to;
    }

    // An open row closes on a tap instead of loading; a row without actions never moves.
    PresetRowSwipe swipe;
    swipe.setWidth(268);
    swipe.setActionWidth(66);
    swipe.setActionCount(3);
    swipe.press(268, 20);
    swipe.move(100, 20);
    swipe.release(100, 20);
    // After opening, the first button's width is reported as 66.
    EXPECT_EQ(swipe.firstActionWidth(), 66);
    QSignalSpy taps(&swipe, &PresetRowSwipe::tapped);
    // A press and release at the same point on the open row closes it and sends no tap.
    swipe.press(50, 20);
    swipe.release(50, 20);
    EXPECT_EQ(swipe.offset(), 0);
    EXPECT_EQ(taps.count(), 0);
    // With no actions, even a 228-point drag leaves the row at offset 0.
    swipe.setActionCount(0);
    swipe.press(268, 20);
    swipe.move(40, 20);
    EXPECT_EQ(swipe.offset(), 0);
}

} // namespace
} // namespace vemo::test
