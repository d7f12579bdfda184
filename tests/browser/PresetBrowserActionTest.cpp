// The preset actions' vocabulary: titles, symbols and the File menu's four commands.

#include "VemoLibrary/browser/PresetBrowserAction.h"
#include "VemoLibrary/browser/PresetBrowserViewModel.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

// Row i must describe the action whose integer value is i, so a new action needs its row at the
// same position. Export, Rename and Delete each appear twice, once for a preset and once for a
// group, and only the symbols of the two Exports differ.
TEST(PresetBrowserAction, EveryActionHasItsTitleAndSymbol) {
    const struct {
        const char* title;
        const char* symbol;
        bool destructive;
    } expected[] = {
        {"Save Preset", "square.and.arrow.down", false},
        {"Save & Export", "square.and.arrow.up", false},
        {"Preset Search", "magnifyingglass", false},
        {"Export", "square.and.arrow.up", false},
        {"Rename", "pencil", false},
        {"Delete", "trash", true},
        {"Factory Preset", "shippingbox", false},
        {"Create Group", "plus", false},
        {"Import", "square.and.arrow.down.on.square", false},
        {"Export", "square.and.arrow.up.on.square", false},
        {"Rename", "pencil", false},
        {"Empty User", "trash", true},
        {"Delete", "trash", true},
    };
    const auto& actions = allPresetBrowserActions();
    ASSERT_EQ(actions.size(), std::size(expected));
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Checks that allPresetBrowserActions lists the enumerators in order, from 0 with no gap.
        EXPECT_EQ(static_cast<std::size_t>(actions[i]), i);
        EXPECT_EQ(presetBrowserActionTitle(actions[i]), expected[i].title) << i;
        EXPECT_EQ(presetBrowserActionSymbol(actions[i]), expected[i].symbol) << i;
        EXPECT_EQ(isDestructivePresetBrowserAction(actions[i]), expected[i].destructive) << i;
    }
}

TEST(PresetBrowserAction, TheFileMenuOffersSaveSaveAndExportCreateGroupAndSearch) {
    using A = PresetBrowserAction;
    // Each item pairs an action with a letter. The letters S, E, G and F match the Ctrl shortcuts
    // the application window test expects for the same four actions.
    const std::array<PresetBrowserFileMenuItem, 4> expected = {{
        {A::savePreset, u'S'},
        {A::saveAndExportPreset, u'E'},
        {A::createGroup, u'G'},
        {A::presetSearch, u'F'},
    }};
    EXPECT_EQ(presetBrowserFileMenuItems(), expected);
}

// Equality covers the group as well. A custom group named "User" is a different group from the
// User group, so the two requests differ.
TEST(PresetBrowserAction, RequestsThatDifferOnlyInTheirGroupDiffer) {
    using Request = PresetBrowserViewModel::TextInputModel;
    const Request user{PresetBrowserAction::savePreset, "Pad", PresetGroup::user()};
    EXPECT_EQ(user, (Request{PresetBrowserAction::savePreset, "Pad", PresetGroup::user()}));
    EXPECT_NE(user, (Request{PresetBrowserAction::savePreset, "Pad", PresetGroup::custom("User")}));
    EXPECT_NE(user, (Request{PresetBrowserAction::createGroup, "Pad", PresetGroup::user()}));
}

} // namespace
} // namespace vemo
