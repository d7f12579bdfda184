// The rules of the module frame and its title: sizes, the power toggle and the disabled
// content, the lab badge, the module menu's edits and its submenus, renaming and the help page.

#include "VemoLibrary/main/ModuleContainerModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/main/ModuleTitleModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/model/ModuleCategory.h"
#include "VemoLibrary/model/VemoModule.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "tests/grid/TestUnit.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vemo {
namespace {

/// A grid with an Audio lane (Reverb, Chorus, Level, Volume) and a MIDI lane (Arpeggiator),
/// and the frame of one module at a time.
class ModuleFrameTest : public ::testing::Test {
protected:
    // Audio effect grid: lane 0 holds Reverb, Chorus, Level and Volume, and lane 1 holds an
    // Arpeggiator. The frame reads keyboard state from info, which the rename test watches.
    ModuleFrameTest() {
        grid.insertLane(ModuleLaneType::audio, 0);
        grid.insertLane(ModuleLaneType::midi, 1);
        for (const ModuleType type :
             {ModuleType::reverb, ModuleType::chorus, ModuleType::level, ModuleType::volume})
            grid.addModule(type, 0);
        grid.addModule(ModuleType::arpeggiator, 1);
        frame.setMainViewInfo(&info);
    }

    /// The frame shows the module at that place.
    ModuleViewModel& show(std::size_t lane, std::size_t position) {
        // Builds a fresh view model for the module at that place and hands it to the frame. The
        // previous one is replaced.
        const auto& module = grid.lanes().lanes.at(lane).modules.at(position);
        viewModel.reset(
            ModuleViewModel::make({module, grid.lanes().lanes.at(lane).type, &grid, nullptr, {}}));
        frame.setViewModel(viewModel.get());
        return *viewModel;
    }

    std::vector<ModuleType> laneTypes(std::size_t lane) const {
        std::vector<ModuleType> types;
        for (const auto& module : grid.lanes().lanes.at(lane).modules)
            types.push_back(module->info().type());
        return types;
    }

    /// The module types of a type menu row, by category.
    static std::vector<std::vector<int>> menuTypes(const QVariantMap& menu) {
        std::vector<std::vector<int>> categories;
        for (const QVariant& category : menu.value("categories").toList()) {
            categories.emplace_back();
            for (const QVariant& entry : category.toMap().value("entries").toList())
                categories.back().push_back(entry.toMap().value("id").toInt());
        }
        return categories;
    }

    std::shared_ptr<test::TestUnit> unit =
        std::make_shared<test::TestUnit>(componentType(VemoAudioUnitType::audioEffect));
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::audioEffect, false};
    MainViewInfo info;
    ModuleContainerModel frame;
    std::unique_ptr<ModuleViewModel> viewModel;
};

// The expanded width is touch target + content + two insets: 44 + 100 + 8 = 152. Collapsed, it is
// the strip alone. At 125% the strip is 55, and expanded it is 55 + 500 + 10. The help anchor sits
// at module height − touch target, 45 wide.
TEST_F(ModuleFrameTest, TheFrameIsTheStripAloneWhileCollapsedAndAddsTheContentWhenExpanded) {
    frame.setContentWidth(100);
    ModuleViewModel& model = show(0, 0);
    EXPECT_DOUBLE_EQ(frame.width(), 152) << "44 + 100 + 2 insets of 4";
    EXPECT_DOUBLE_EQ(frame.height(), 288);
    EXPECT_DOUBLE_EQ(frame.inset(), 4);
    EXPECT_DOUBLE_EQ(frame.titleWidth(), 200);
    QSignalSpy changes(&frame, &ModuleContainerModel::stateChanged);
    model.moduleInfo()->setExpanded(false);
    EXPECT_GE(changes.count(), 1);
    EXPECT_DOUBLE_EQ(frame.width(), 44);
    frame.setContentWidth(500);
    EXPECT_DOUBLE_EQ(frame.width(), 44) << "whatever the editor's width";

    frame.setUnitLength(20); // 125 %
    frame.setTouchTarget(55);
    frame.setModuleHeight(360);
    EXPECT_DOUBLE_EQ(frame.width(), 55);
    model.moduleInfo()->setExpanded(true);
    EXPECT_DOUBLE_EQ(frame.width(), 55 + 500 + 55 - 45);
    EXPECT_DOUBLE_EQ(frame.helpAnchor().y(), 360 - 55);
    EXPECT_DOUBLE_EQ(frame.helpAnchor().width(), 45);
}

// Power 0 disables the content and empties the fill, while 1 enables it with a fill of 18. The
// processed events let the frame see the new value.
TEST_F(ModuleFrameTest, ThePowerValueDisablesTheContentBelowOneHalf) {
    ModuleViewModel& model = show(0, 0);
    ASSERT_TRUE(frame.showsPowerToggle());
    const auto power = model.on()->parameter();
    const struct {
        float value;
        bool disabled;
    } cases[] = {{0.0f, true}, {1.0f, false}};
    for (const auto& c : cases) {
        power->setValue(c.value);
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.isContentDisabled(), c.disabled) << c.value;
        EXPECT_DOUBLE_EQ(frame.powerFillSize(), c.disabled ? 0.0 : 18.0) << c.value;
    }
    // A numeric control at exactly one half is on.
    model.on()->updateNumeric(*power, 0.5f);
    EXPECT_FALSE(frame.isContentDisabled());
    model.on()->updateNumeric(*power, 0.49f);
    EXPECT_TRUE(frame.isContentDisabled());
}

// The Note Pad has no power control. So there is no toggle, the content is never disabled, and the
// fill stays 0.
TEST_F(ModuleFrameTest, WithoutABoundPowerControlThereIsNoToggleAndTheContentIsNeverDisabled) {
    grid.addModule(ModuleType::notePad, 1);
    show(1, 1);
    EXPECT_FALSE(frame.showsPowerToggle());
    EXPECT_FALSE(frame.isContentDisabled());
    EXPECT_DOUBLE_EQ(frame.powerFillSize(), 0.0);
}

// The badge needs both a lab module and the module expanded.
TEST_F(ModuleFrameTest, TheLabBadgeShowsOnAnExpandedLabModuleOnly) {
    show(0, 1);
    EXPECT_FALSE(frame.showsLabBadge()) << "the Chorus is no lab module";
    ModuleViewModel& lab = show(0, 0);
    ASSERT_TRUE(lab.isLab()) << "the Reverb is";
    EXPECT_TRUE(frame.showsLabBadge());
    lab.moduleInfo()->setExpanded(false);
    EXPECT_FALSE(frame.showsLabBadge());
}

// Insert at position 2 puts the Phaser before Level. Replace swaps position 2 in place, and the
// old module no longer has a path. Duplicate puts the copy right after the Reverb. Deleting that
// copy returns the lane to five modules.
TEST_F(ModuleFrameTest, InsertTakesTheModulesPlaceAndReplaceKeepsIt) {
    show(0, 2);
    frame.insertModule(moduleTypeNumber(ModuleType::phaser));
    EXPECT_EQ(laneTypes(0), (std::vector{ModuleType::reverb, ModuleType::chorus, ModuleType::phaser,
                                         ModuleType::level, ModuleType::volume}));

    show(0, 2);
    const auto replaced = grid.lanes().lanes[0].modules[2];
    frame.replaceModule(moduleTypeNumber(ModuleType::flanger));
    EXPECT_EQ(laneTypes(0),
              (std::vector{ModuleType::reverb, ModuleType::chorus, ModuleType::flanger,
                           ModuleType::level, ModuleType::volume}));
    EXPECT_FALSE(grid.lanes().path(*replaced)) << "the old module is gone";

    show(0, 0);
    frame.duplicateModule();
    EXPECT_EQ(laneTypes(0).at(1), ModuleType::reverb) << "the copy follows the module";

    show(0, 1);
    frame.deleteModule();
    EXPECT_EQ(laneTypes(0),
              (std::vector{ModuleType::reverb, ModuleType::chorus, ModuleType::flanger,
                           ModuleType::level, ModuleType::volume}))
        << "deleted at once";

    show(0, 0);
    // -1 and moduleTypeCaseCount are no type numbers, so neither inserts.
    frame.insertModule(-1);
    frame.insertModule(moduleTypeCaseCount);
    EXPECT_EQ(laneTypes(0).size(), 5u) << "an id that is no type number does nothing";
}

// The frame still holds the view model of a module already removed, so insert has no place to use.
TEST_F(ModuleFrameTest, InsertDoesNothingForAModuleNoLongerInTheGrid) {
    show(0, 0);
    grid.removeModule(*viewModel->module());
    frame.insertModule(moduleTypeNumber(ModuleType::phaser));
    EXPECT_EQ(laneTypes(0),
              (std::vector{ModuleType::chorus, ModuleType::level, ModuleType::volume}));
}

// An LFO goes into each lane so each frame's menu reflects its own lane. The two menus differ. The
// MIDI one follows ModuleCategory's MIDI categories, every id in it is allowed in a MIDI lane, and
// Replace lists the same types as Insert.
TEST_F(ModuleFrameTest, TheTypeSubmenusListWhatTheModulesLaneAdmits) {
    grid.addModule(ModuleType::lfo, 0);
    grid.addModule(ModuleType::lfo, 1);
    show(0, 4);
    const auto inAudio = menuTypes(frame.insertMenu());
    show(1, 1);
    const auto inMIDI = menuTypes(frame.insertMenu());
    EXPECT_NE(inAudio, inMIDI) << "two LFOs in lanes of different types";

    const auto categories = ModuleCategory::categories(ModuleLaneType::midi);
    ASSERT_EQ(inMIDI.size(), categories.size());
    QStringList titles;
    for (const QVariant& category : frame.insertMenu().value("categories").toList())
        titles << category.toMap().value("title").toString();
    EXPECT_EQ(titles, (QStringList{"MIDI Processor", "Modulator", "Utility", "Vemo Lab"}));
    for (const auto& category : inMIDI)
        for (const int number : category)
            EXPECT_TRUE(
                ModuleCategory::isAllowed(static_cast<ModuleType>(number), ModuleLaneType::midi))
                << number;
    EXPECT_EQ(frame.insertMenu().value("title"), "Insert");
    EXPECT_EQ(frame.insertMenu().value("icon"), "plus");
    EXPECT_EQ(frame.replaceMenu().value("title"), "Replace");
    EXPECT_EQ(frame.replaceMenu().value("icon"), "rectangle.2.swap");
    EXPECT_EQ(menuTypes(frame.replaceMenu()), inMIDI);
    EXPECT_EQ(frame.insertMenu().value("categories").toList().at(3).toMap().value("icon"), "flask");
}

// The keyboard flag turns on before isRenaming, so when the title becomes a field the keyboard
// already reads as hidden.
TEST_F(ModuleFrameTest, RenameHidesTheKeyboardBeforeTheTitleTurnsIntoAField) {
    ModuleViewModel& model = show(0, 0);
    std::vector<std::string> order;
    QObject::connect(&info, &MainViewInfo::shouldHideMusicalKeyboardDuringTypingChanged,
                     [&] { order.push_back("hide keyboard"); });
    QObject::connect(model.moduleInfo(), &ModuleInfo::isRenamingChanged, [&] {
        order.push_back(info.shouldHideMusicalKeyboardDuringTyping() ? "renaming, hidden"
                                                                     : "renaming, shown");
    });
    frame.renameModule();
    EXPECT_EQ(order, (std::vector<std::string>{"hide keyboard", "renaming, hidden"}));
    EXPECT_TRUE(model.moduleInfo()->isRenaming());
}

// Help opens on the module's page, and after dismissal help() is null.
TEST_F(ModuleFrameTest, HelpShowsTheModulesPageUntilDismissed) {
    show(0, 0);
    EXPECT_FALSE(frame.isHelpPresented()) << "closed when the frame is made";
    frame.presentHelp();
    ASSERT_TRUE(frame.isHelpPresented());
    EXPECT_EQ(frame.help()->header(), "Reverb Help");
    frame.dismissHelp();
    EXPECT_FALSE(frame.isHelpPresented());
    EXPECT_EQ(frame.help(), nullptr);
}

// The title model is bound to the Reverb in lane 0 at position 0.
class ModuleTitleTest : public ModuleFrameTest {
protected:
    ModuleTitleTest() {
        show(0, 0);
        title.setViewModel(viewModel.get());
    }
    ModuleInfo& moduleInfo() const { return *viewModel->moduleInfo(); }

    ModuleTitleModel title;
};

// Each tap flips the expansion. The gesture is set active around the toggle and then cleared,
// which gives two signals.
TEST_F(ModuleTitleTest, ATapTogglesTheExpansionAndEndsTheGesture) {
    QSignalSpy gesture(&moduleInfo(), &ModuleInfo::isGestureActiveChanged);
    title.tap();
    EXPECT_FALSE(moduleInfo().isExpanded());
    EXPECT_FALSE(moduleInfo().isGestureActive());
    EXPECT_EQ(gesture.count(), 2) << "on during the toggle, off after it";
    title.tap();
    EXPECT_TRUE(moduleInfo().isExpanded());
    EXPECT_FALSE(moduleInfo().isGestureActive());
}

// The cases run in order: "  " is applied as typed, with one rebuild. An empty text then keeps
// that "  " and gives no rebuild. "Dark Hall" is applied. The spy starts after setText, so it
// counts only the commit.
TEST_F(ModuleTitleTest, ASubmittedNameIsAppliedAsTypedAndAnEmptyOneKeepsTheName) {
    const struct {
        const char* typed;
        const char* name;
        int rebuilds;
    } cases[] = {{"  ", "  ", 1}, {"", "  ", 0}, {"Dark Hall", "Dark Hall", 1}};
    for (const auto& c : cases) {
        moduleInfo().setRenaming(true);
        title.renameFieldShown();
        EXPECT_EQ(title.text(), moduleInfo().displayName()) << "the field starts from the name";
        title.setText(c.typed);
        // Each rebuild publishes a new tree on the unit.
        QSignalSpy treeChanges(unit.get(), &AUAudioUnitHostInterface::parameterTreeDidChange);
        title.commitRename();
        EXPECT_EQ(treeChanges.count(), c.rebuilds) << '"' << c.typed << '"';
        EXPECT_EQ(moduleInfo().displayName(), c.name) << '"' << c.typed << '"';
        EXPECT_FALSE(moduleInfo().isRenaming());
    }
    EXPECT_EQ(grid.lanes().lanes[0].modules[0]->parameterGroup()->displayName(), "Dark Hall")
        << "the rebuilt tree carries the new name";
}

// Losing the focus ends the rename without applying the typed text, so the name stays "Reverb".
TEST_F(ModuleTitleTest, LosingTheFocusCancelsTheRename) {
    moduleInfo().setRenaming(true);
    title.renameFieldShown();
    title.setText("Something");
    title.focusLost();
    EXPECT_FALSE(moduleInfo().isRenaming());
    EXPECT_EQ(moduleInfo().displayName(), "Reverb");
}

} // namespace
} // namespace vemo
