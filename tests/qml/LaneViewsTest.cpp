// The lanes area loaded offscreen over a real grid and driven by synthesized input: the "Add
// Lane" menu of an empty grid, a new lane's header and strip, the chevron and name taps and the
// lane menu, whose edit rebuilds the lanes under it.

#include "VemoLibrary/grid/LaneViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ModuleGridViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "VemoLibrary/theme/Theme.h"
#include "tests/grid/TestUnit.h"
#include "tests/qml/MenuReading.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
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
        return loadGridView(R"(
import QtQuick
import Vemo.Main
ModuleGridView {
    required property QtObject grid
    required property MainViewInfo info
    moduleGrid: grid
    mainViewInfo: info
})",
                            size);
    }
    /// A view of the lanes area given the grid's view model and the window state.
    QQuickItem* loadGridView(const char* qml, QSizeF size) {
        return load(QString::fromUtf8(qml), size,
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
        // Its list places the entries when it draws: wait for that, so the click meets them.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return menuItemAt(menu, menuCount(menu) - 1)->y() > 0; }));
        const QPointF at = entryCentre(menu, title);
        ASSERT_GE(at.x(), 0) << title.toStdString() << " in "
                             << menuRows(menu).join(", ").toStdString();
        click(at);
        QCoreApplication::processEvents();
        EXPECT_FALSE(menu->property("visible").toBool()) << "at " << at.x() << "," << at.y();
    }

    /// Presses at `from`, moves there in ten steps (a drag starts past its threshold) and
    /// leaves the button down.
    void dragTo(QPointF from, QPointF to) {
        press(from);
        for (int step = 1; step <= 10; ++step) move(from + (to - from) * step / 10.0);
    }
    /// The opacity a lane shows at: the veil of the window's background laid over it leaves
    /// the rest.
    double opacityOf(const QString& objectName) const {
        QQuickItem* lane = item(objectName);
        const QQuickItem* veil = lane != nullptr ? findItem(lane, "laneDropHintVeil") : nullptr;
        if (veil == nullptr) return -1;
        return lane->opacity() * (1 - (veil->isVisible() ? veil->opacity() : 0));
    }
    /// The lanes area on the window's background, as the main view shows it.
    QQuickItem* loadGridOnWindowBackground(QSizeF size) {
        return loadGridView(R"(
import QtQuick
import Vemo.Theme
import Vemo.Main
Rectangle {
    required property QtObject grid
    required property MainViewInfo info
    color: Theme.background
    ModuleGridView {
        anchors.fill: parent
        moduleGrid: grid
        mainViewInfo: info
    }
})",
                            size);
    }
    /// Expects the item drawn in `dimmed` as it is in `shown`, at half opacity over `behind`,
    /// pixel for pixel (within the rounding of two blends).
    static void expectHalfOpaqueOver(const QImage& shown, const QImage& dimmed,
                                     const QQuickItem* item, const QColor& behind) {
        const QRect area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))
                               .toAlignedRect()
                               .adjusted(1, 1, -1, -1);
        int wrong = 0;
        QPoint first;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor before = shown.pixelColor(x, y);
                const QColor after = dimmed.pixelColor(x, y);
                const auto off = [](int under, int over, int seen) {
                    return std::abs((under + over) / 2.0 - seen) > 2;
                };
                if (off(before.red(), behind.red(), after.red()) ||
                    off(before.green(), behind.green(), after.green()) ||
                    off(before.blue(), behind.blue(), after.blue())) {
                    if (wrong++ == 0) first = {x, y};
                }
            }
        }
        EXPECT_EQ(wrong, 0) << item->objectName().toStdString() << ": the first at " << first.x()
                            << ", " << first.y() << " is "
                            << qPrintable(dimmed.pixelColor(first).name()) << " over "
                            << qPrintable(shown.pixelColor(first).name());
    }
    /// The place of the module at that path (a ModuleView: an item with a drop delegate).
    QQuickItem* place(int lane, int position, QQuickItem* from = nullptr) const {
        if (from == nullptr) from = view;
        const QVariant placeLane = from->property("lane");
        const QVariant placePosition = from->property("position");
        if (from->property("dropDelegate").isValid() && placeLane.isValid() &&
            placePosition.isValid() && placeLane.toInt() == lane &&
            placePosition.toInt() == position)
            return from;
        for (QQuickItem* child : from->childItems())
            if (QQuickItem* found = place(lane, position, child)) return found;
        return nullptr;
    }
    /// A point of the lane's header where no control takes the press: the lane's own drag.
    QPointF laneGrip(const QString& objectName) const {
        const QQuickItem* lane = item(objectName);
        return lane->mapToScene({2.5 * 44, 22});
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

TEST_F(LaneViews, AModuleDraggedOverAnEmptyLaneDimsItOnlyWhereItFitsAndLandsFirst) {
    grid.insertLane(ModuleLaneType::audio, 0);
    grid.addModule(ModuleType::reverb, 0);
    grid.insertLane(ModuleLaneType::audio, 1);
    grid.insertLane(ModuleLaneType::midi, 2);
    QCoreApplication::processEvents();
    view = loadGrid({900, 1000});
    ASSERT_NE(view, nullptr);
    const QQuickItem* title = item("titleView");
    ASSERT_NE(title, nullptr);
    const QPointF start = title->mapToScene({title->width() / 2, title->height() / 2});

    // Over the empty MIDI lane: a reverb does not fit there.
    dragTo(start, centre("lane2"));
    EXPECT_EQ(gridViewModel->moduleDragDropPaths()->source(), (ModulePath{0, 0}));
    EXPECT_EQ(opacityOf("lane2"), 1.0);
    // Over the empty Audio lane: it dims, and the drop puts the reverb first in it.
    const QPointF emptyAudioLane = centre("lane1");
    for (int step = 1; step <= 5; ++step)
        move(centre("lane2") + (emptyAudioLane - centre("lane2")) * step / 5.0);
    EXPECT_EQ(opacityOf("lane1"), 0.5);
    EXPECT_EQ(opacityOf("lane2"), 1.0);
    release(emptyAudioLane);
    QCoreApplication::processEvents();
    ASSERT_EQ(grid.lanes().lanes[1].modules.size(), 1u);
    EXPECT_EQ(grid.lanes().lanes[1].modules[0]->info().type(), ModuleType::reverb);
    EXPECT_TRUE(grid.lanes().lanes[0].modules.empty());
    EXPECT_EQ(opacityOf("lane1"), 1.0);
}

TEST_F(LaneViews, ADraggedLaneDimsTheLaneItHoversAndMovesThereWhenDropped) {
    for (const ModuleLaneType type :
         {ModuleLaneType::audio, ModuleLaneType::instrument, ModuleLaneType::midi})
        grid.insertLane(type, grid.lanes().lanes.size());
    grid.setAllLanesExpanded(false);
    QCoreApplication::processEvents();
    view = loadGrid();
    ASSERT_NE(view, nullptr);

    // Onto itself: nothing moves.
    const QPointF grip = laneGrip("lane0");
    dragTo(grip, grip + QPointF(40, 10));
    EXPECT_EQ(gridViewModel->laneDragDropPaths()->source(), std::optional<int64_t>(0));
    EXPECT_EQ(opacityOf("lane0"), 0.5) << "its own panel is the target";
    release(grip + QPointF(40, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.lanes().lanes[0].type, ModuleLaneType::audio);

    // Over the next lane, then the last: only the hovered lane dims.
    dragTo(laneGrip("lane0"), centre("lane1"));
    EXPECT_EQ(opacityOf("lane1"), 0.5);
    EXPECT_EQ(opacityOf("lane2"), 1.0);
    for (int step = 1; step <= 5; ++step)
        move(centre("lane1") + (centre("lane2") - centre("lane1")) * step / 5.0);
    EXPECT_EQ(opacityOf("lane1"), 1.0) << "leaving restores it";
    EXPECT_EQ(opacityOf("lane2"), 0.5);
    release(centre("lane2"));
    QCoreApplication::processEvents();
    ASSERT_EQ(grid.lanes().lanes.size(), 3u);
    EXPECT_EQ(grid.lanes().lanes[0].type, ModuleLaneType::instrument);
    EXPECT_EQ(grid.lanes().lanes[1].type, ModuleLaneType::midi);
    EXPECT_EQ(grid.lanes().lanes[2].type, ModuleLaneType::audio);
    EXPECT_EQ(opacityOf("lane2"), 1.0);
}

// A module dimmed as a drop target, and a lane dimmed under a dragged lane, show as one picture
// at half opacity: whatever lies over something inside them (an editor's labels on their boxes,
// the boxes on the module's background) looks as it does undimmed, half over what lies behind.
TEST_F(LaneViews, ADimmedModuleOrLaneIsOnePictureAtHalfOpacity) {
    for (const std::size_t lane : {0, 1}) {
        grid.insertLane(ModuleLaneType::instrument, lane);
        for (const ModuleType type : {ModuleType::vaOscillator, ModuleType::vaFilter})
            grid.addModule(type, lane);
    }
    QCoreApplication::processEvents();
    for (const ThemeColors colors : {ThemeColors::vemo4, ThemeColors::white}) {
        SCOPED_TRACE(static_cast<int>(colors));
        theme().setSelectedTheme(colors);
        theme().applySelectedTheme();
        view = loadGridOnWindowBackground({900, 800});
        ASSERT_NE(view, nullptr);
        frames();
        const QImage shown = grab();

        // The VA Oscillator taken by its title over the VA Filter beside it.
        QQuickItem* oscillator = place(0, 0);
        QQuickItem* filter = place(0, 1);
        ASSERT_TRUE(oscillator && filter);
        const QQuickItem* title = findItem(oscillator, "titleView");
        const QPointF start = title->mapToScene({title->width() / 2, title->height() / 2});
        const QPointF over = filter->mapToScene({filter->width() / 2, filter->height() / 2});
        press(start);
        move(start + QPointF{12, 0});
        for (int step = 1; step <= 10; ++step) move(start + (over - start) * step / 10.0);
        ASSERT_EQ(gridViewModel->moduleDragDropPaths()->target(), (ModulePath{0, 1}));
        frames();
        expectHalfOpaqueOver(shown, grab(), filter,
                             theme().property("laneBackground").value<QColor>());
        // Dropped back on its own place: nothing moves.
        for (int step = 1; step <= 10; ++step) move(over + (start - over) * step / 10.0);
        release(start);
        QCoreApplication::processEvents();

        // Lane 1 dragged over lane 0, and back.
        frames();
        const QPointF grip = laneGrip("lane1");
        dragTo(grip, centre("lane0"));
        ASSERT_EQ(gridViewModel->laneDragDropPaths()->target(), std::optional<int64_t>(0));
        frames();
        expectHalfOpaqueOver(shown, grab(), item("lane0"),
                             theme().property("background").value<QColor>());
        for (int step = 1; step <= 10; ++step)
            move(centre("lane0") + (grip - centre("lane0")) * step / 10.0);
        release(grip);
        QCoreApplication::processEvents();
        ASSERT_EQ(grid.lanes().lanes[0].modules[0]->info().type(), ModuleType::vaOscillator);
    }
}

// A module added with "+" at the end of a lane whose modules run past it comes into view with
// the "+" after it, though the lanes are made anew; the other lane's strip stays where it was.
TEST_F(LaneViews, AModuleAddedWithPlusStaysInViewAndTheOtherStripsKeepTheirPlace) {
    for (const std::size_t lane : {0, 1}) {
        grid.insertLane(ModuleLaneType::instrument, lane);
        for (const ModuleType type :
             {ModuleType::vaOscillator, ModuleType::vaFilter, ModuleType::ampEnvelope})
            grid.addModule(type, lane);
    }
    QCoreApplication::processEvents();
    view = loadGrid({900, 800});
    ASSERT_NE(view, nullptr);
    frames();
    const auto strip = [this](int lane) {
        return findItem(item("lane" + QString::number(lane)), "moduleStrip");
    };
    // The second strip scrolled a little by a wheel (over the margin between the modules'
    // boxes, where no control takes it), the first to its end by its scroll bar.
    QQuickItem* second = strip(1);
    const QPointF wheelAt = second->mapToScene({second->width() / 2, 1});
    QWheelEvent wheel(wheelAt, window().mapToGlobal(wheelAt.toPoint()), QPoint(), QPoint(-120, 0),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window(), &wheel);
    // The strip glides to where the wheel sends it.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return second->property("contentX").toDouble() > 0 && !second->property("moving").toBool();
    }));
    const double secondOffset = second->property("contentX").toDouble();
    QQuickItem* bar = findItem(item("lane0"), "moduleStripScrollBar");
    ASSERT_NE(bar, nullptr);
    const QPointF grip = bar->mapToScene({8, bar->height() / 2});
    const QPointF barEnd = bar->mapToScene({bar->width() - 1, bar->height() / 2});
    press(grip);
    for (int step = 1; step <= 10; ++step) move(grip + (barEnd - grip) * step / 10.0);
    release(barEnd);
    ASSERT_NEAR(strip(0)->property("contentX").toDouble(),
                strip(0)->property("contentWidth").toDouble() - strip(0)->width(), 0.5);
    QCoreApplication::processEvents();

    QQuickItem* plus = findItem(item("lane0"), "addModuleButton");
    ASSERT_NE(plus, nullptr);
    click(plus->mapToScene({plus->width() / 2, plus->height() / 2}));
    QObject* menu = openMenu("addModuleMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menuItemAt(menu, menuCount(menu) - 1)->y() > 0; }));
    click(entryCentre(menu, "Audio Processor"));
    QObject* types = submenu(menu, "Audio Processor");
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return types->property("visible").toBool() &&
               menuItemAt(types, menuCount(types) - 1)->y() > 0;
    }));
    click(entryCentre(types, "Volume"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.lanes().lanes[0].modules.size() == 4; }));
    QCoreApplication::processEvents();
    frames();

    QQuickItem* added = place(0, 3);
    ASSERT_NE(added, nullptr);
    plus = findItem(item("lane0"), "addModuleButton");
    const QRectF shown =
        strip(0)->mapRectToScene(QRectF(0, 0, strip(0)->width(), strip(0)->height()));
    for (const QQuickItem* seen : {added, plus}) {
        const QRectF at = seen->mapRectToScene(QRectF(0, 0, seen->width(), seen->height()));
        EXPECT_GE(at.left(), shown.left() - 0.5) << seen->objectName().toStdString();
        EXPECT_LE(at.right(), shown.right() + 0.5) << seen->objectName().toStdString();
    }
    EXPECT_NEAR(strip(1)->property("contentX").toDouble(), secondOffset, 0.5)
        << "the other lane's strip where it was";
}

TEST_F(LaneViews, ARoutingChosenInItsPopUpReachesTheGridAndShows) {
    grid.insertLane(ModuleLaneType::midi, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(grid.lanes().lanes[0].output, (LaneRouting{LaneRoutingType::external, 0}));
    view = loadGrid();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(item("outputList")->property("selectedIndex").toInt(), 1) << "MIDI Out 1";

    click(centre("outputList"));
    choose("popUpMenu", "No Output");
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.lanes().lanes[0].output, (LaneRouting{LaneRoutingType::off, 0}));
    EXPECT_EQ(item("outputList")->property("selectedIndex").toInt(), 0);

    click(centre("inputList"));
    choose("popUpMenu", "MIDI Bus 2");
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.lanes().lanes[0].input, (LaneRouting{LaneRoutingType::bus, 1}));
}

} // namespace
} // namespace vemo::test
