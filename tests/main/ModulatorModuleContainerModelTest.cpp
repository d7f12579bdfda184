// The frame of a modulator's editor: the shown page's width, the page selector's width and
// hidden tab, the drag handle and its offset, and the pages' common height.

#include "VemoLibrary/main/ModulatorModuleContainerModel.h"
#include "VemoLibrary/grid/ModulationLinksViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/model/VemoModule.h"
#include "tests/grid/TestUnit.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vemo {
namespace {

// The unit length the cases are written in, which is the frame's default one.
constexpr double u = 16.0;

TEST(ModulatorModuleContainerModel, HeaderAndWidthsFollowThePageWidthAndTheTab) {
    struct Case {
        double pageUnits;
        int tab;
        double contentWidth;
        double selectorWidth;
        int itemToHide;
        bool showsHandle;
    };
    const Case cases[] = {
        {6, 0, 96, 80, 0, false},    {6, 1, 368, 176, 0, true},   {8.4, 0, 134.4, 80, 0, false},
        {8.5, 0, 136, 80, 0, true},  {8.5, 1, 368, 176, 0, true}, {10.9, 0, 174.4, 80, 0, true},
        {11, 0, 176, 176, -1, true}, {11, 1, 368, 176, -1, true}, {21, 0, 336, 176, -1, true},
        {21, 1, 368, 176, -1, true},
    };
    for (const Case& c : cases) {
        ModulatorModuleContainerModel frame;
        frame.setModulatorPageWidth(c.pageUnits * u);
        frame.setSelectedTab(c.tab);
        const std::string name = std::to_string(c.pageUnits) + "u tab " + std::to_string(c.tab);
        EXPECT_DOUBLE_EQ(frame.contentWidth(), c.contentWidth) << name;
        EXPECT_DOUBLE_EQ(frame.selectorWidth(), c.selectorWidth) << name;
        EXPECT_EQ(frame.itemToHide(), c.itemToHide) << name;
        EXPECT_EQ(frame.showsHandle(), c.showsHandle) << name;
        // With the handle shown the header moves up by 0.28125 × 16 = 4.5.
        EXPECT_DOUBLE_EQ(frame.headerOffset(), c.showsHandle ? -0.28125 * u : 0.0) << name;
        // The page height stays 228 whatever the page width or tab.
        EXPECT_DOUBLE_EQ(frame.pageHeight(), 228.0) << name;
        EXPECT_EQ(frame.isNarrow(), c.pageUnits < 11) << name;
    }
}

// At 125% the page height is module height − touch target − 2 × (touch target − 45), which is 360
// − 55 − 20 = 285. It is the same on both tabs.
TEST(ModulatorModuleContainerModel, ThePagesKeepOneHeightAtEveryZoom) {
    ModulatorModuleContainerModel frame;
    QSignalSpy layout(&frame, &ModulatorModuleContainerModel::layoutChanged);
    frame.setUnitLength(20.0);
    frame.setTouchTarget(55.0);
    frame.setModuleHeight(360.0);
    EXPECT_DOUBLE_EQ(frame.pageHeight(), 360.0 - 55.0 - 2.0 * (55.0 - 45.0));
    frame.setSelectedTab(1);
    EXPECT_DOUBLE_EQ(frame.pageHeight(), 285.0);
    // Tab 1 is 23 units, which at a unit of 20 is 460.
    EXPECT_DOUBLE_EQ(frame.contentWidth(), 23 * 20.0);
    // Three setters and the tab change give four layout signals.
    EXPECT_EQ(layout.count(), 4);
    frame.setSelectedTab(7); // anything else is the editor's page
    EXPECT_EQ(frame.selectedTab(), 0);
    EXPECT_EQ(frame.tabTitles(), (QStringList{"Modulator", "Targets"}));
}

// With no view model the info is empty and only the modulator key is offered. Once bound, the info
// is JSON holding the LFO's raw address, and the links' window key is appended to the drag keys.
TEST(ModulatorModuleContainerModel, TheHandleCarriesTheModulesAddressNameAndWindowKey) {
    auto unit = std::make_shared<test::TestUnit>();
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::instrument, false};
    grid.insertLane(ModuleLaneType::instrument, 0);
    grid.addModule(ModuleType::vaFilter, 0);
    const auto lfo = grid.addModule(ModuleType::lfo, 0);
    ASSERT_TRUE(lfo);
    // The view model is made without a parameter tree, since the handle does not need one.
    std::unique_ptr<ModuleViewModel> viewModel(
        ModuleViewModel::make({lfo, ModuleLaneType::instrument, &grid, nullptr, {}}));
    ModulationLinksViewModel links(grid.modulationLinks(), "application/x-window-1");

    ModulatorModuleContainerModel frame;
    EXPECT_EQ(frame.modulatorInfo(), "");
    EXPECT_EQ(frame.dragKeys(), QStringList{"application/x-com.tovrin.vemo.modulator-info"});
    frame.setViewModel(viewModel.get());
    frame.setModulationLinks(&links);
    EXPECT_EQ(frame.modulatorInfo(),
              QString(R"({"address":{"rawValue":%1}})").arg(lfo->address().rawValue));
    EXPECT_EQ(frame.dragKeys(), (QStringList{"application/x-com.tovrin.vemo.modulator-info",
                                             "application/x-window-1"}));
    // A rename of the module reaches the frame as exactly one displayNameChanged.
    QSignalSpy renamed(&frame, &ModulatorModuleContainerModel::displayNameChanged);
    lfo->info().setDisplayName("Wobble");
    EXPECT_EQ(frame.displayName(), "Wobble");
    EXPECT_EQ(renamed.count(), 1);
}

} // namespace
} // namespace vemo
