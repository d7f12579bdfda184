// The rules of a lane's header and of the "Add Lane" menu over a real grid: which lane menu
// entries show at 15 and 16 lanes, what each does to the grid, the chevron's menu, the one- or
// two-row rule and the module type menu of the add-module button.

#include "VemoLibrary/main/LaneHeaderModel.h"
#include "VemoLibrary/grid/LaneViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ModuleGridViewModel.h"
#include "VemoLibrary/grid/ModuleTypeMenu.h"
#include "VemoLibrary/main/AddLaneMenuModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "tests/grid/TestUnit.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vemo {
namespace {

// Fixture over a real instrument grid. Members are built in declaration order, so the unit exists
// before the grid takes a weak reference to it, and the grid exists before the view model is built
// over it. There is one header model, which each call to header() rebinds.
class LaneHeaderModelTest : public ::testing::Test {
protected:
    /// Appends lanes of those types.
    void makeLanes(const std::vector<ModuleLaneType>& types) {
        // Inserting at the current lane count appends. The count is read again on each pass, so
        // every new lane goes after the one just added.
        for (const ModuleLaneType type : types) grid.insertLane(type, grid.lanes().lanes.size());
        // Processes pending events so that queued updates reach the view model before the test
        // reads its lanes.
        settle();
    }
    void settle() { QCoreApplication::processEvents(); }

    // Points the single header model at that lane's view model and returns it. A reference kept
    // from an earlier call therefore now follows the lane chosen last.
    LaneHeaderModel& header(std::size_t lane) {
        headerModel.setViewModel(viewModel.lanes().at(lane));
        return headerModel;
    }

    // Collects the "title" of each row. A row that is no map gives an empty string.
    static QStringList titles(const QVariantList& rows) {
        QStringList result;
        for (const QVariant& row : rows) result << row.toMap().value("title").toString();
        return result;
    }
    // Returns the entry titles of the first row titled as the submenu, or an empty list when no
    // row has that title.
    static QStringList entryTitles(const QVariantList& rows, const QString& submenu) {
        for (const QVariant& row : rows)
            if (row.toMap().value("title") == submenu)
                return titles(row.toMap().value("entries").toList());
        return {};
    }
    // Gives the "id" of the named entry inside the named submenu. It returns -1 when either the
    // submenu or the entry is not found.
    static int entryId(const QVariantList& rows, const QString& submenu, const QString& title) {
        for (const QVariant& row : rows) {
            if (row.toMap().value("title") != submenu) continue;
            for (const QVariant& entry : row.toMap().value("entries").toList())
                if (entry.toMap().value("title") == title) return entry.toMap().value("id").toInt();
        }
        return -1;
    }

    // Reads the lane types from the grid model itself, not from the view model.
    std::vector<ModuleLaneType> laneTypes() const {
        std::vector<ModuleLaneType> types;
        for (const ModuleLane& lane : grid.lanes().lanes) types.push_back(lane.type);
        return types;
    }

    // The unit gets the instrument component type, so it matches the instrument grid built on it.
    std::shared_ptr<test::TestUnit> unit =
        std::make_shared<test::TestUnit>(componentType(VemoAudioUnitType::instrument));
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::instrument, false};
    ModuleGridViewModel viewModel{grid, ModuleGridViewModel::Window{}};
    LaneHeaderModel headerModel;
};

// Sixteen lanes is the full count. At 16 the menu drops Insert and Duplicate. Deleting one lane
// leaves 15 and brings back four entries. Duplicating the last lane (index 14) makes 16 again, and
// the menu shrinks once more.
TEST_F(LaneHeaderModelTest, InsertAndDuplicateShowOnlyWhileAnotherLaneFits) {
    makeLanes(std::vector<ModuleLaneType>(16, ModuleLaneType::audio));
    const QStringList full = titles(header(3).laneMenu());
    EXPECT_EQ(full, (QStringList{"Convert to", "Delete"}));

    header(3).activate(LaneHeaderModel::deleteId);
    settle();
    ASSERT_EQ(grid.lanes().lanes.size(), 15u);
    const QVariantList rows = header(3).laneMenu();
    EXPECT_EQ(titles(rows), (QStringList{"Insert", "Convert to", "Duplicate", "Delete"}));
    EXPECT_EQ(entryTitles(rows, "Insert"), (QStringList{"Audio", "Instrument", "MIDI"}));
    // The fourth row is Delete, and it carries the trash icon.
    EXPECT_EQ(rows.value(3).toMap().value("icon"), "trash");

    header(14).activate(LaneHeaderModel::duplicateId);
    settle();
    EXPECT_EQ(grid.lanes().lanes.size(), 16u);
    EXPECT_EQ(titles(header(0).laneMenu()), (QStringList{"Convert to", "Delete"}))
        << "the count is read each time the menu is built";
}

// Convert lists only the two types the lane is not, always in Audio, Instrument, MIDI order.
TEST_F(LaneHeaderModelTest, ConvertOffersTheOtherTypesInOrderAndConverts) {
    makeLanes({ModuleLaneType::instrument, ModuleLaneType::audio, ModuleLaneType::midi});
    const struct {
        std::size_t lane;
        QStringList offered;
    } cases[] = {{0, {"Audio", "MIDI"}}, {1, {"Instrument", "MIDI"}}, {2, {"Audio", "Instrument"}}};
    for (const auto& c : cases)
        EXPECT_EQ(entryTitles(header(c.lane).laneMenu(), "Convert to"), c.offered) << c.lane;

    // Looks up the id of "MIDI" in lane 1's Convert submenu and activates it. This turns the audio
    // lane in the middle into a MIDI lane.
    header(1).activate(entryId(header(1).laneMenu(), "Convert to", "MIDI"));
    settle();
    EXPECT_EQ(laneTypes(), (std::vector{ModuleLaneType::instrument, ModuleLaneType::midi,
                                        ModuleLaneType::midi}));
}

// Lane 2 holds a Reverb. Inserting MIDI at index 2 pushes that lane to index 3 along with its
// Reverb, and the new lane starts empty.
TEST_F(LaneHeaderModelTest, InsertPutsTheNewLaneAtThisIndexAndMovesTheOldOneWithItsModules) {
    makeLanes({ModuleLaneType::audio, ModuleLaneType::audio, ModuleLaneType::audio});
    grid.addModule(ModuleType::reverb, 2);
    settle();
    header(2).activate(entryId(header(2).laneMenu(), "Insert", "MIDI"));
    settle();
    ASSERT_EQ(laneTypes(), (std::vector{ModuleLaneType::audio, ModuleLaneType::audio,
                                        ModuleLaneType::midi, ModuleLaneType::audio}));
    EXPECT_TRUE(grid.lanes().lanes[2].modules.empty());
    ASSERT_EQ(grid.lanes().lanes[3].modules.size(), 1u);
    EXPECT_EQ(grid.lanes().lanes[3].modules[0]->info().type(), ModuleType::reverb);
}

// Lane 1 is collapsed first. Lane 0 is still expanded, so its chevron offers to collapse all
// lanes. After that, lane 2 is collapsed and offers to expand all. The grid and the view models
// are both checked.
TEST_F(LaneHeaderModelTest, TheChevronMenuSetsEveryLaneFromThisLanesState) {
    makeLanes({ModuleLaneType::audio, ModuleLaneType::midi, ModuleLaneType::audio});
    viewModel.lanes().at(1)->toggleExpanded();
    ASSERT_FALSE(viewModel.lanes().at(1)->isExpanded());

    EXPECT_EQ(header(0).chevronMenuEntry().value("title"), "Collapse All Lanes");
    EXPECT_EQ(header(0).chevronMenuEntry().value("icon"), "rectangle.compress.vertical");
    header(0).setAllLanesExpanded();
    settle();
    for (const ModuleLane& lane : grid.lanes().lanes) EXPECT_FALSE(lane.isExpanded);
    for (const LaneViewModel* lane : viewModel.lanes()) EXPECT_FALSE(lane->isExpanded());

    EXPECT_EQ(header(2).chevronMenuEntry().value("title"), "Expand All Lanes");
    EXPECT_EQ(header(2).chevronMenuEntry().value("icon"), "rectangle.expand.vertical");
    header(2).setAllLanesExpanded();
    settle();
    for (const ModuleLane& lane : grid.lanes().lanes) EXPECT_TRUE(lane.isExpanded);
}

// The one-row width is 4 × 44 + 27 × 16 = 608. A width of exactly 608 still fits one row, while
// 607.5 and 0 need two. With a unit of 20 the 27 units take 540 instead of 432, so 608 no longer
// holds the row.
TEST_F(LaneHeaderModelTest, TheHeaderTakesTwoRowsWhenTheOneRowDoesNotFit) {
    makeLanes({ModuleLaneType::audio});
    LaneHeaderModel& model = header(0);
    // Chevron, two arrows and the menu (a touch target each), two pop-ups and the name.
    EXPECT_DOUBLE_EQ(model.oneRowWidth(), 4 * 44 + 27 * 16);
    const struct {
        double width;
        bool twoRows;
    } cases[] = {{608, false}, {607.5, true}, {1200, false}, {0, true}};
    for (const auto& c : cases) {
        model.setAvailableWidth(c.width);
        EXPECT_EQ(model.usesTwoRows(), c.twoRows) << c.width;
    }
    model.setUnitLength(20);
    model.setAvailableWidth(608);
    EXPECT_TRUE(model.usesTwoRows()) << "the measures follow the zoom";
}

// A MIDI lane offers the four categories in this order. The last Utility entry's id is sent to
// addModule, and moduleTypeForMenuEntry maps it to the type that lands after the Arpeggiator.
TEST_F(LaneHeaderModelTest, TheAddButtonOffersTheLanesCategoriesAndAppends) {
    makeLanes({ModuleLaneType::midi});
    grid.addModule(ModuleType::arpeggiator, 0);
    settle();
    const QVariantList categories = header(0).addModuleMenu().value("categories").toList();
    EXPECT_EQ(titles(categories),
              (QStringList{"MIDI Processor", "Modulator", "Utility", "Vemo Lab"}));
    EXPECT_EQ(categories.value(3).toMap().value("icon"), "flask");

    const QVariantList utilities = categories.value(2).toMap().value("entries").toList();
    ASSERT_FALSE(utilities.isEmpty());
    header(0).addModule(utilities.last().toMap().value("id").toInt());
    settle();
    ASSERT_EQ(grid.lanes().lanes[0].modules.size(), 2u);
    EXPECT_EQ(grid.lanes().lanes[0].modules[0]->info().type(), ModuleType::arpeggiator);
    EXPECT_EQ(grid.lanes().lanes[0].modules[1]->info().type(),
              moduleTypeForMenuEntry(utilities.last().toMap().value("id").toInt()));

    // -5 is no menu entry id, so the lane keeps its two modules.
    header(0).addModule(-5);
    EXPECT_EQ(grid.lanes().lanes[0].modules.size(), 2u);
}

// The header is bound to lane 0, then lane 1 is deleted, and the grid's view models are rebuilt.
TEST_F(LaneHeaderModelTest, AGoneLaneViewModelMakesEveryActionDoNothing) {
    makeLanes({ModuleLaneType::audio, ModuleLaneType::audio});
    header(0);
    grid.deleteLane(1);
    settle(); // the old lane view models go away
    // processEvents does not deliver deferred deletes, so they are sent explicitly. Only after
    // this does the header read its view model as null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(headerModel.viewModel(), nullptr);
    // With no view model, delete and expand-all change nothing, and the lane menu is empty.
    headerModel.activate(LaneHeaderModel::deleteId);
    headerModel.setAllLanesExpanded();
    EXPECT_TRUE(headerModel.laneMenu().isEmpty());
    EXPECT_EQ(grid.lanes().lanes.size(), 1u);
}

// Add Lane starts shown over an empty grid. An instrument lane comes in as "Instrument 1",
// expanded and without modules. Fourteen more lanes make 15, which still shows the menu, and one
// more MIDI lane makes 16 and hides it.
TEST_F(LaneHeaderModelTest, AddLaneShowsUnderSixteenLanesAndAppends) {
    AddLaneMenuModel addLane;
    addLane.setModuleGrid(&viewModel);
    EXPECT_TRUE(addLane.isShown());
    EXPECT_TRUE(addLane.isGridEmpty());
    EXPECT_EQ(titles(AddLaneMenuModel::entries()), (QStringList{"Audio", "Instrument", "MIDI"}));

    // The entry id passed is the lane type's integer value.
    addLane.addLane(static_cast<int>(ModuleLaneType::instrument));
    settle();
    ASSERT_EQ(viewModel.lanes().size(), 1u);
    EXPECT_EQ(viewModel.lanes()[0]->displayName(), "Instrument 1");
    EXPECT_TRUE(viewModel.lanes()[0]->isExpanded());
    EXPECT_TRUE(viewModel.lanes()[0]->laneModules().empty());
    EXPECT_FALSE(addLane.isGridEmpty());

    makeLanes(std::vector<ModuleLaneType>(14, ModuleLaneType::audio));
    ASSERT_TRUE(addLane.isShown()) << "15 lanes";
    addLane.addLane(static_cast<int>(ModuleLaneType::midi));
    settle();
    EXPECT_EQ(laneTypes().back(), ModuleLaneType::midi) << "the 16th lane goes to the end";
    EXPECT_FALSE(addLane.isShown());
    // Once there are 16 lanes, neither call adds a lane.
    addLane.addLane(3);
    addLane.addLane(static_cast<int>(ModuleLaneType::audio));
    EXPECT_EQ(grid.lanes().lanes.size(), 16u);
}

} // namespace
} // namespace vemo
