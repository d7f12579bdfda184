// The lanes area loaded offscreen over a real grid and driven by synthesized input: the "Add
// Lane" menu of an empty grid, a new lane's header and strip, the chevron and name taps and the
// lane menu, whose edit rebuilds the lanes under it.

#include "VemoLibrary/grid/LaneViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ModuleGridViewModel.h"
#include "VemoLibrary/main/MainViewInfo.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "tests/grid/TestUnit.h"
#include "tests/qml/MenuReading.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QCoreApplication>
#include <QQuickItem>

#include <functional>
#include <memory>

namespace vemo::test {
namespace {

class LaneViews : public QmlViewTest {
protected:
    LaneViews() {
        ModuleGridViewModel::Window window;
        window.makeModuleViewModel = makeModuleViewModelFactory();
        gridViewModel = std::make_unique<ModuleGridViewModel>(grid, std::move(window));
        QCoreApplication::processEvents();
    }

    QQuickItem* loadGrid(QSizeF size = {900, 700}) {
        return load(R"(
import QtQuick
import Vemo.Main
ModuleGridView {
    required property QtObject grid
    required property MainViewInfo info
    moduleGrid: grid
    mainViewInfo: info
})",
                    size,
                    {{"grid", QVariant::fromValue<QObject*>(gridViewModel.get())},
                     {"info", QVariant::fromValue(&mainViewInfo)}});
    }

    /// The first visible-tree item of that objectName: a repeater's items have no object parent.
    static QQuickItem* findItem(QQuickItem* item, const QString& objectName) {
        if (item->objectName() == objectName) return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = findItem(child, objectName)) return found;
        return nullptr;
    }
    QQuickItem* item(const QString& objectName) const { return findItem(view, objectName); }

    /// The open menu of that objectName: its popup item stands in the window's overlay.
    QObject* openMenu(const QString& objectName) {
        std::function<QObject*(QQuickItem*)> search = [&](QQuickItem* item) -> QObject* {
            QObject* owner = item->parent();
            if (item->isVisible() && owner && owner->objectName() == objectName &&
                owner->property("visible").toBool())
                return owner;
            for (QQuickItem* child : item->childItems())
                if (QObject* found = search(child)) return found;
            return nullptr;
        };
        return search(window().contentItem());
    }

    QPointF centre(const QString& objectName) const {
        const QQuickItem* item = this->item(objectName);
        EXPECT_NE(item, nullptr) << objectName.toStdString();
        return item ? item->mapToScene({item->width() / 2, item->height() / 2}) : QPointF();
    }

    void choose(const QString& menuName, const QString& title) {
        QObject* menu = openMenu(menuName);
        ASSERT_NE(menu, nullptr) << menuName.toStdString();
        ASSERT_TRUE(menu->property("visible").toBool());
        const QPointF at = entryCentre(menu, title);
        ASSERT_GE(at.x(), 0) << title.toStdString() << " in "
                             << menuRows(menu).join(", ").toStdString();
        click(at);
        QCoreApplication::processEvents();
        EXPECT_FALSE(menu->property("visible").toBool()) << "at " << at.x() << "," << at.y();
    }

    std::shared_ptr<TestUnit> unit =
        std::make_shared<TestUnit>(componentType(VemoAudioUnitType::instrument));
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::instrument, false};
    std::unique_ptr<ModuleGridViewModel> gridViewModel;
    MainViewInfo mainViewInfo;
    QQuickItem* view = nullptr;
};

TEST_F(LaneViews, AnEmptyGridOffersAddLaneInAModuleHighRowAndMakesAnExpandedEmptyLane) {
    view = loadGrid();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(item("addLaneRow")->height(), 288.0);
    click(centre("addLaneButton"));
    EXPECT_EQ(menuRows(openMenu("addLaneMenu")), (QStringList{"Audio", "Instrument", "MIDI"}));
    choose("addLaneMenu", "Instrument");

    ASSERT_EQ(grid.lanes().lanes.size(), 1u);
    EXPECT_EQ(grid.lanes().lanes[0].type, ModuleLaneType::instrument);
    ASSERT_NE(item("laneName"), nullptr);
    EXPECT_EQ(item("laneName")->property("text").toString(), "Instrument 1");
    ASSERT_NE(item("moduleStrip"), nullptr) << "a new lane is expanded";
    EXPECT_NE(item("addModuleButton"), nullptr);
    EXPECT_EQ(item("moduleEditor"), nullptr) << "and empty";
    EXPECT_LT(item("addLaneRow")->height(), 288.0);
}

TEST_F(LaneViews, TheChevronAndTheNameToggleOnlyTheirLaneAndTheMenuDeletesIt) {
    grid.insertLane(ModuleLaneType::midi, 0);
    grid.insertLane(ModuleLaneType::audio, 1);
    grid.addModule(ModuleType::arpeggiator, 0);
    QCoreApplication::processEvents();
    view = loadGrid();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(gridViewModel->lanes().size(), 2u);
    ASSERT_EQ(item("lanes")->property("count").toInt(), 2);
    ASSERT_NE(item("moduleEditor"), nullptr) << "the Arpeggiator's place";

    click(centre("laneChevron")); // lane 0's: found first
    EXPECT_FALSE(grid.lanes().lanes[0].isExpanded);
    EXPECT_TRUE(grid.lanes().lanes[1].isExpanded);
    EXPECT_EQ(item("moduleEditor"), nullptr) << "a collapsed lane builds no editor";
    click(centre("laneNameButton"));
    EXPECT_TRUE(grid.lanes().lanes[0].isExpanded);

    click(centre("laneMenuButton"));
    EXPECT_EQ(menuRows(openMenu("laneMenu")),
              (QStringList{"Insert [plus] >", "Convert to [arrow.triangle.2.circlepath] >",
                           "Duplicate [plus.rectangle.on.rectangle]", "Delete [trash]"}));
    choose("laneMenu", "Delete");
    QCoreApplication::processEvents();
    ASSERT_EQ(grid.lanes().lanes.size(), 1u);
    EXPECT_EQ(grid.lanes().lanes[0].type, ModuleLaneType::audio);
    EXPECT_EQ(item("laneName")->property("text").toString(), "Audio 1");
}

TEST_F(LaneViews, ANarrowLaneShowsTheRoutingInASecondRowWithTitlesAndNoArrows) {
    grid.insertLane(ModuleLaneType::instrument, 0);
    QCoreApplication::processEvents();
    view = loadGrid({900, 500});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(item("inputArrow")->isVisible());
    EXPECT_EQ(item("laneHeader")->height(), 44.0);
    EXPECT_EQ(item("outputList")->property("selectedIndex").toInt(), 1);

    view->setWidth(400);
    QCoreApplication::processEvents();
    EXPECT_FALSE(item("inputArrow")->isVisible());
    EXPECT_FALSE(item("outputArrow")->isVisible());
    EXPECT_GT(item("laneHeader")->height(), 44.0);
    EXPECT_EQ(item("inputList")->property("layout").toString(), "leading");
}

} // namespace
} // namespace vemo::test
