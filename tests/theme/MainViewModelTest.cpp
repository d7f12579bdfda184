/*
 * Tests MainViewModel's three sheet flags: about view, user guide and settings. Presenting one
 * sheet withdraws the others, writing false clears only its own flag, and dismissAll clears them
 * all only when given true. The Flags snapshot compares all three at once through its defaulted
 * equality.
 */
#include "VemoLibrary/theme/MainViewModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vemo {
namespace {

struct Flags {
    bool about, guide, settings;
    friend bool operator==(const Flags&, const Flags&) = default;
};

// Reads the three flags in a fixed order to match Flags.
Flags flags(const MainViewModel& model) {
    return {model.isAboutViewPresented(), model.isUserGuidePresented(),
            model.isSettingsPresented()};
}

TEST(MainViewModel, RequestingOneSheetWithdrawsTheOthers) {
    MainViewModel model(nullptr);
    EXPECT_EQ(flags(model), (Flags{false, false, false}));

    model.setAboutViewPresented(true);
    // The spies attach after the first set, so their counts cover only the switch to settings: one
    // change each.
    QSignalSpy aboutSpy(&model, &MainViewModel::isAboutViewPresentedChanged);
    QSignalSpy settingsSpy(&model, &MainViewModel::isSettingsPresentedChanged);
    model.setSettingsPresented(true);
    EXPECT_EQ(flags(model), (Flags{false, false, true}));
    EXPECT_EQ(aboutSpy.count(), 1);
    EXPECT_EQ(settingsSpy.count(), 1);

    model.setUserGuidePresented(true);
    EXPECT_EQ(flags(model), (Flags{false, true, false}));
}

TEST(MainViewModel, WritingFalseOnlyClearsItsOwnFlag) {
    MainViewModel model(nullptr);
    model.setUserGuidePresented(true);
    model.setAboutViewPresented(false);
    EXPECT_EQ(flags(model), (Flags{false, true, false}));
    model.setUserGuidePresented(false);
    EXPECT_EQ(flags(model), (Flags{false, false, false}));
}

TEST(MainViewModel, DismissAllActsOnlyForATrueValue) {
    MainViewModel model(nullptr);
    model.setSettingsPresented(true);
    // A false argument leaves the presented sheet as it is.
    model.dismissAll(false);
    EXPECT_EQ(flags(model), (Flags{false, false, true}));
    model.dismissAll(true);
    EXPECT_EQ(flags(model), (Flags{false, false, false}));
}

} // namespace
} // namespace vemo
