// The module frame, its title and power toggle, and a module's place in a lane with its drag
// and drop, loaded offscreen over a real grid and driven by synthesized input.

#include "VemoLibrary/editors/audio/VPSOscillatorModuleViewModel.h"
#include "VemoLibrary/grid/LaneViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ModuleGridViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "VemoLibrary/theme/ViewEnvironment.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/grid/TestUnit.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>

#include <memory>
#include <vector>

namespace vemo::test {
namespace {

/// Lanes Audio (Reverb, Chorus, Correlation) and MIDI (Arpeggiator, Note Pad), with their view
/// models.
class ModuleFrameViews : public QmlViewTest {
protected:
    // Lane 0 holds Reverb, Chorus and Correlation at positions 0, 1 and 2, in the order they are
    // added, and lane 1 holds Arpeggiator and Note Pad; every laneTypes expectation below compares
    // against this order.
    ModuleFrameViews() {
        grid.insertLane(ModuleLaneType::audio, 0);
        grid.insertLane(ModuleLaneType::midi, 1);
        for (const ModuleType type :
             {ModuleType::reverb, ModuleType::chorus, ModuleType::correlation})
            grid.addModule(type, 0);
        grid.addModule(ModuleType::arpeggiator, 1);
        grid.addModule(ModuleType::notePad, 1);
        // Delivers the events queued by the insertions before any test reads the grid or builds
        // view models from it.
        QCoreApplication::processEvents();
    }

    // Each call makes a fresh view model for the module at that lane and position, even if one
    // already exists for that place; at() throws on an index out of range, and viewModels keeps
    // the model alive for the whole test, so the raw pointer stays valid.
    ModuleViewModel* viewModel(std::size_t lane, std::size_t position) {
        const auto& gridLane = grid.lanes().lanes.at(lane);
        viewModels.emplace_back(ModuleViewModel::make(
            {gridLane.modules.at(position), gridLane.type, &grid, nullptr, {}}));
        return viewModels.back().get();
    }

    /// A frame around a content of that width, in a window of that size.
    QQuickItem* loadFrame(ModuleViewModel* model, double contentWidth = 100,
                          QSizeF size = {400, 300}) {
        // The wrapper's required properties are set from the map, so ModuleContainer sees the
        // model and content width from its first binding; tests check the result against null
        // before using it.
        return load(R"(
import QtQuick
import Vemo.Main
Item {
    required property ModuleViewModel model
    required property real contentWidth
    ModuleContainer {
        objectName: "frame"
        viewModel: parent.model
        contentWidth: parent.contentWidth
        content: Component { Rectangle { objectName: "content"; color: "red"; anchors.fill: parent } }
    }
})",
                    size, {{"model", QVariant::fromValue(model)}, {"contentWidth", contentWidth}});
    }

    QPointF centre(const QString& objectName) const {
        const QQuickItem* item = find(objectName);
        // EXPECT rather than ASSERT keeps a test running when the item is missing; the origin is
        // returned instead of dereferencing null.
        EXPECT_NE(item, nullptr) << objectName.toStdString();
        return item ? item->mapToScene({item->width() / 2, item->height() / 2}) : QPointF();
    }

    // Reads the types in lane order, so a test sees both a move and a deletion as a change in this
    // list.
    std::vector<ModuleType> laneTypes(std::size_t lane) const {
        std::vector<ModuleType> types;
        for (const auto& module : grid.lanes().lanes.at(lane).modules)
            types.push_back(module->info().type());
        return types;
    }

    // Declared before grid, so the unit is built first and destroyed after the grid, which holds
    // it only as a WeakAudioUnit.
    std::shared_ptr<TestUnit> unit =
        std::make_shared<TestUnit>(componentType(VemoAudioUnitType::audioEffect));
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::audioEffect, false};
    // Declared after grid, so the view models are destroyed before the grid they point into.
    std::vector<std::unique_ptr<ModuleViewModel>> viewModels;
};

TEST_F(ModuleFrameViews, AFrameIsTheStripWhileCollapsedAndATitleTapTogglesIt) {
    ModuleViewModel* reverb = viewModel(0, 0);
    ASSERT_NE(loadFrame(reverb), nullptr);
    QQuickItem* frame = find("frame");
    // The expanded width is strip plus content plus margin: 44 + 100 + 8 = 152, the same sum the
    // VPS editor's width follows below.
    EXPECT_EQ(frame->implicitWidth(), 152.0);
    EXPECT_EQ(frame->height(), 288.0);
    ASSERT_NE(find("content"), nullptr);
    EXPECT_EQ(find("content")->width(), 100.0);

    // A new module starts expanded, so the first tap collapses it to the 44-wide strip alone and
    // destroys the content item.
    click(centre("titleView"));
    EXPECT_FALSE(reverb->moduleInfo()->isExpanded());
    EXPECT_FALSE(reverb->moduleInfo()->isGestureActive());
    EXPECT_EQ(frame->implicitWidth(), 44.0);
    EXPECT_EQ(frame->height(), 288.0);
    EXPECT_EQ(find("content"), nullptr) << "a collapsed module builds no content";

    click(centre("titleView"));
    EXPECT_TRUE(reverb->moduleInfo()->isExpanded());
    EXPECT_EQ(frame->implicitWidth(), 152.0);
}

TEST_F(ModuleFrameViews, ThePowerToggleSwitchesTheModuleAndACancelledTouchResendsItsState) {
    ModuleViewModel* reverb = viewModel(0, 0);
    // The Reverb's power toggle writes this parameter, and a new module starts with it at 1.
    const auto power = reverb->on()->parameter();
    ASSERT_TRUE(power);
    ASSERT_EQ(power->value(), 1.0f) << "a new module is on";
    ASSERT_NE(loadFrame(reverb), nullptr);
    ASSERT_NE(find("powerToggle"), nullptr);
    {
        // The recorder collects only the writes made while it is in scope, so each block checks
        // one gesture on its own.
        WriteRecorder recorder(power);
        const QPointF at = centre("powerToggle");
        // The press starts on the toggle and the release lands 120 px lower, off it, so the value
        // written is the unchanged 1 rather than a switch.
        press(at);
        move(at + QPointF(0, 120));
        release(at + QPointF(0, 120));
        EXPECT_EQ(recorder.writes,
                  (std::vector<Write>{test::touch(1), test::value(1), test::release(1)}))
            << "the touch left the toggle: the current item again";
    }
    // Lets the content's enabled state catch up with the parameter before it is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(find("moduleContent")->isEnabled());
    {
        WriteRecorder recorder(power);
        // A full click inside the toggle flips 1 to 0, and the release carries the new value.
        click(centre("powerToggle"));
        EXPECT_EQ(recorder.writes,
                  (std::vector<Write>{test::touch(1), test::value(0), test::release(0)}));
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(find("moduleContent")->isEnabled()) << "off: the content is disabled";
    EXPECT_TRUE(find("moduleStrip")->isEnabled());
    // A third click switches the module back on, and its content is enabled again.
    click(centre("powerToggle"));
    QCoreApplication::processEvents();
    EXPECT_EQ(power->value(), 1.0f);
    EXPECT_TRUE(find("moduleContent")->isEnabled());
}

TEST_F(ModuleFrameViews, AModuleWithoutPowerParameterShowsNoToggleAndStaysEnabled) {
    // Lane 1, position 1 is the Note Pad, whose frame shows no power toggle.
    ASSERT_NE(loadFrame(viewModel(1, 1)), nullptr);
    EXPECT_EQ(find("powerToggle"), nullptr);
    EXPECT_TRUE(find("moduleContent")->isEnabled());
}

// While a gesture is under way the strip dims as a whole; outside its rounded corners the
// window still shows through, never a layer's black.
TEST_F(ModuleFrameViews, TheDimmedStripLeavesItsCornersToWhatLiesBehind) {
    ModuleViewModel* reverb = viewModel(0, 0);
    ASSERT_NE(loadFrame(reverb), nullptr);
    QQuickItem* box = find("moduleBox");
    ASSERT_NE(box, nullptr);
    // Half a pixel inside the box's top left corner and a pixel and a half outside it; outside the
    // rounded corner, the two should show the same colour.
    const QPointF corner = box->mapToScene({0.5, 0.5});
    const QPointF outside = box->mapToScene({-1.5, -1.5});
    const QPointF stripMiddle = box->mapToScene({10, box->height() / 2});
    // Frames are rendered before each round of pixel reads, so the colours reflect the gesture
    // state just set.
    frames();
    EXPECT_EQ(pixel(corner).rgb(), pixel(outside).rgb());
    const QColor shownStrip = pixel(stripMiddle);
    // Sets the gesture flag directly, with no pointer input, to dim the strip.
    reverb->moduleInfo()->setGestureActive(true);
    frames();
    EXPECT_EQ(pixel(corner).rgb(), pixel(outside).rgb());
    EXPECT_NE(pixel(stripMiddle).rgb(), shownStrip.rgb()) << "the strip itself dims";
}

TEST_F(ModuleFrameViews, RenamingStartsFromTheNameAndEnterAppliesWhatWasTyped) {
    ModuleViewModel* chorus = viewModel(0, 1);
    ASSERT_NE(loadFrame(chorus), nullptr);
    // Renaming is switched on through the model, and events are then processed so the name field
    // exists before the test looks for it.
    chorus->moduleInfo()->setRenaming(true);
    QCoreApplication::processEvents();
    auto* field = find("moduleNameField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), "Chorus");
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_EQ(field->property("placeholderText").toString(), "Module Name");
    // Ctrl+A selects the prefilled "Chorus", so the typed text replaces it instead of being
    // appended.
    key(Qt::Key_A, Qt::ControlModifier);
    type("Wide");
    key(Qt::Key_Return);
    EXPECT_EQ(chorus->moduleInfo()->displayName(), "Wide");
    EXPECT_FALSE(chorus->moduleInfo()->isRenaming());
    EXPECT_EQ(find("moduleNameField"), nullptr);

    chorus->moduleInfo()->setRenaming(true);
    QCoreApplication::processEvents();
    ASSERT_NE(find("moduleNameField"), nullptr);
    type("Lost");
    // A point in the 400×300 window clear of the frame, so the click only takes focus away from
    // the field.
    click({350, 250}); // outside the field
    EXPECT_FALSE(chorus->moduleInfo()->isRenaming()) << "losing the focus cancels";
    EXPECT_EQ(chorus->moduleInfo()->displayName(), "Wide");
}

TEST_F(ModuleFrameViews, TheMenuDeletesAtOnceAndRenameHidesTheKeyboardFirst) {
    ModuleViewModel* chorus = viewModel(0, 1);
    MainViewInfo info; // the window's, from the environment
    // The MainViewInfo is set on the environment before the frame loads, so the rename entry can
    // reach it.
    host().environment().setMainViewInfo(&info);
    QQuickItem* view = loadFrame(chorus);
    ASSERT_NE(view, nullptr);

    click(centre("moduleMenuButton"));
    auto* menu = view->findChild<QObject*>("moduleMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->property("visible").toBool());
    auto* rename = view->findChild<QQuickItem*>("renameEntry");
    ASSERT_NE(rename, nullptr);
    click(rename->mapToScene({rename->width() / 2, rename->height() / 2}));
    // The rename entry first asks for the musical keyboard to be hidden, then starts renaming.
    EXPECT_TRUE(info.shouldHideMusicalKeyboardDuringTyping());
    EXPECT_TRUE(chorus->moduleInfo()->isRenaming());
    // Renaming is ended by hand, so the second menu opens on a plain frame without the name field.
    chorus->moduleInfo()->setRenaming(false);

    click(centre("moduleMenuButton"));
    auto* remove = view->findChild<QQuickItem*>("deleteEntry");
    ASSERT_NE(remove, nullptr);
    click(remove->mapToScene({remove->width() / 2, remove->height() / 2}));
    // Delete asks for no confirmation: Chorus at position 1 is gone, and Correlation moves up to
    // position 1.
    EXPECT_EQ(laneTypes(0), (std::vector{ModuleType::reverb, ModuleType::correlation}));
}

/// The visible menu entry with that text, anywhere in the window (menus live in its overlay).
QQuickItem* menuEntry(QQuickItem* item, const QString& text) {
    // Searches depth first through visual children; a hidden menu item with the same text, such as
    // one in a closed submenu, is skipped.
    if (item->isVisible() && item->inherits("QQuickMenuItem") &&
        item->property("text").toString() == text)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = menuEntry(child, text)) return found;
    return nullptr;
}

TEST_F(ModuleFrameViews, ATypeChosenInTheInsertSubmenusTakesTheModulesPlace) {
    // Tall enough for the longest category.
    ASSERT_NE(loadFrame(viewModel(0, 1), 100, {600, 1600}), nullptr);
    click(centre("moduleMenuButton"));
    // Each click opens the next level, from the Insert submenu to the category and then the type,
    // so every title must already be visible when its turn comes.
    for (const char* title : {"Insert", "Audio Processor", "Phaser"}) {
        QQuickItem* entry = menuEntry(window().contentItem(), title);
        ASSERT_NE(entry, nullptr) << title;
        click(entry->mapToScene({entry->width() / 2, entry->height() / 2}));
    }
    // Phaser is inserted at the Chorus's position 1, which pushes Chorus to 2 and Correlation to
    // 3.
    EXPECT_EQ(laneTypes(0), (std::vector{ModuleType::reverb, ModuleType::phaser, ModuleType::chorus,
                                         ModuleType::correlation}));
}

TEST_F(ModuleFrameViews, HelpOpensTheModulesPageInAPopover) {
    // A content width of 80 is used here; the test checks that the lab badge shows on the expanded
    // Reverb.
    QQuickItem* view = loadFrame(viewModel(0, 0), 80);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(find("labBadge")->isVisible()) << "the Reverb is a lab module, expanded";
    click(centre("moduleMenuButton"));
    auto* help = view->findChild<QQuickItem*>("helpEntry");
    ASSERT_NE(help, nullptr);
    click(help->mapToScene({help->width() / 2, help->height() / 2}));
    auto* popover = view->findChild<QObject*>("helpPopover");
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->property("visible").toBool());
}

/// The places of lane 0's three modules and lane 1's Arpeggiator side by side, as a lane row
/// lays them out.
class ModuleDragViews : public ModuleFrameViews {
protected:
    // Builds the grid view model that the drag tests watch through moduleDragDropPaths().
    ModuleDragViews() {
        ModuleGridViewModel::Window window;
        window.makeModuleViewModel = makeModuleViewModelFactory();
        // The audio modules have editors of their own: folded, every place is as narrow as a
        // frame with empty content, so the drags below cross the places they name.
        for (const auto& module : grid.lanes().lanes.at(0).modules)
            module->info().setExpanded(false);
        // The grid view model holds the grid; being a member of the derived class, it is destroyed
        // before the base's grid.
        gridViewModel = std::make_unique<ModuleGridViewModel>(grid, std::move(window));
        QCoreApplication::processEvents();
    }

    // Lists every module view model of both lanes, lane 0 first and then by position, so the Row
    // lays out place00, place01, place02, place10 and place11 from left to right.
    QQuickItem* loadPlaces() {
        QVariantList places;
        for (int lane = 0; lane < 2; ++lane) {
            const QObject* laneModel = gridViewModel->lanes().at(static_cast<std::size_t>(lane));
            const QList<QObject*> modules = laneModel->property("modules").value<QList<QObject*>>();
            for (int position = 0; position < modules.size(); ++position)
                places.append(QVariantMap{{"viewModel", QVariant::fromValue(modules[position])},
                                          {"lane", lane},
                                          {"position", position}});
        }
        // Keeps the root so place() can search its children; the 900 px width leaves room for the
        // whole row.
        row = load(
            R"(
import QtQuick
import Vemo.Main
Row {
    required property var places
    required property QtObject grid
    Repeater {
        model: parent.places
        ModuleView {
            required property var modelData
            objectName: "place" + modelData.lane + modelData.position
            viewModel: modelData.viewModel
            moduleGrid: grid
            lane: modelData.lane
            position: modelData.position
        }
    }
})",
            {900, 300},
            {{"places", places}, {"grid", QVariant::fromValue<QObject*>(gridViewModel.get())}});
        return row;
    }

    /// A place by its objectName: the repeater's items are the row's child items only.
    QQuickItem* place(const QString& objectName) const {
        // Only direct children are scanned, which is enough because the repeater puts each
        // ModuleView straight into the Row.
        for (QQuickItem* item : row->childItems())
            if (item->objectName() == objectName) return item;
        ADD_FAILURE() << "no place " << objectName.toStdString();
        // Returns the row instead of null, so a caller that dereferences the result does not crash
        // after the failure is recorded.
        return row;
    }
    /// The opacity a place shows at: the veil of the lane's background laid over it leaves the
    /// rest.
    double opacityOf(const QString& objectName) const {
        const QQuickItem* veil = place(objectName)->findChild<QQuickItem*>("dropHintVeil");
        // -1 matches no opacity a test expects, so a missing veil fails the comparison rather than
        // crashing.
        if (veil == nullptr) return -1;
        // For example, a place at opacity 1 under a visible veil at 0.5 gives 1 × (1 − 0.5) = 0.5,
        // and a hidden veil gives 1.
        return place(objectName)->opacity() * (1 - (veil->isVisible() ? veil->opacity() : 0));
    }
    QPointF placeCentre(const QString& objectName) const {
        const QQuickItem* item = place(objectName);
        return item->mapToScene({item->width() / 2, item->height() / 2});
    }

    /// Drags the title of one place over another, checks the hovered place, then drops.
    void dragTitle(const QString& from, const QString& over) {
        const QQuickItem* source = place(from);
        const QQuickItem* title = source->findChild<QQuickItem*>("titleView");
        const QPointF start = title->mapToScene({title->width() / 2, title->height() / 2});
        // The pointer stays pressed over the target when this returns: no hover check and no
        // release happen here, so each caller checks and releases.
        const QPointF end = placeCentre(over);
        press(start);
        // A short first step starts the drag: the proxy lags the pointer by the distance at
        // which the drag began, so a long first step would leave it behind the pointer.
        move(start + QPointF{12, 0});
        // Ten equal steps from the start to the target's centre; step 5, for example, is the
        // midpoint.
        for (int step = 1; step <= 10; ++step) move(start + (end - start) * step / 10.0);
    }

    std::unique_ptr<ModuleGridViewModel> gridViewModel;
    QQuickItem* row = nullptr;
};

TEST_F(ModuleDragViews, FoldedPlacesAreNoWiderThanTheFrameWithEmptyContent) {
    ASSERT_NE(loadPlaces(), nullptr);
    for (const char* name : {"place00", "place01", "place02"})
        EXPECT_LE(place(name)->implicitWidth(), 52.0) << name;
    EXPECT_EQ(place("place01")->height(), 288.0);
}

TEST_F(ModuleDragViews, AHoveredPlaceDimsOnlyWhenTheDraggedModuleFitsItsLane) {
    ASSERT_NE(loadPlaces(), nullptr);
    // The drag stays inside lane 0, so the lane admits the Reverb and the target place dims.
    dragTitle("place00", "place02");
    EXPECT_EQ(gridViewModel->moduleDragDropPaths()->source(), (ModulePath{0, 0}));
    EXPECT_EQ(gridViewModel->moduleDragDropPaths()->target(), (ModulePath{0, 2}));
    EXPECT_EQ(opacityOf("place02"), 0.5);
    EXPECT_EQ(opacityOf("place01"), 1.0);

    const QPointF arpeggiator = placeCentre("place10");
    // Moving into the MIDI lane still changes the target, but the place does not dim, and the
    // earlier target goes back to full opacity.
    move(arpeggiator);
    EXPECT_EQ(gridViewModel->moduleDragDropPaths()->target(), (ModulePath{1, 0}));
    EXPECT_EQ(opacityOf("place10"), 1.0) << "a MIDI lane refuses a Reverb";
    EXPECT_EQ(opacityOf("place02"), 1.0) << "left: no longer the target";
    // A drop on a place that refuses the module leaves both lanes as they were.
    release(arpeggiator);
    EXPECT_EQ(laneTypes(1), (std::vector{ModuleType::arpeggiator, ModuleType::notePad}));
    EXPECT_EQ(laneTypes(0),
              (std::vector{ModuleType::reverb, ModuleType::chorus, ModuleType::correlation}));
}

TEST_F(ModuleDragViews, ADropOnAnAdmittingPlaceMovesTheModule) {
    ASSERT_NE(loadPlaces(), nullptr);
    dragTitle("place00", "place01");
    EXPECT_EQ(opacityOf("place01"), 0.5);
    // Dropping the Reverb on position 1 swaps it with the Chorus.
    release(placeCentre("place01"));
    EXPECT_EQ(laneTypes(0),
              (std::vector{ModuleType::chorus, ModuleType::reverb, ModuleType::correlation}));
    // After the drop the target is cleared, while the source path stays set.
    EXPECT_EQ(gridViewModel->moduleDragDropPaths()->target(), std::nullopt);
    EXPECT_EQ(gridViewModel->moduleDragDropPaths()->source(), (ModulePath{0, 0}));
}

TEST_F(ModuleDragViews, AModuleOverItsOwnPlaceDimsItAndItsDropMovesNothing) {
    ASSERT_NE(loadPlaces(), nullptr);
    const QQuickItem* title = place("place01")->findChild<QQuickItem*>("titleView");
    const QPointF start = title->mapToScene({title->width() / 2, title->height() / 2});
    press(start);
    // Thirty pixels straight down in 6 px steps keeps the pointer inside the 288-tall place it
    // started in, so the module's own path becomes the target.
    for (int step = 1; step <= 5; ++step) move(start + QPointF(0, 6.0 * step));
    EXPECT_EQ(gridViewModel->moduleDragDropPaths()->target(), (ModulePath{0, 1}));
    EXPECT_EQ(opacityOf("place01"), 0.5);
    release(start + QPointF(0, 30));
    // A drop on its own place leaves the order unchanged.
    EXPECT_EQ(laneTypes(0),
              (std::vector{ModuleType::reverb, ModuleType::chorus, ModuleType::correlation}));
}

// The whole module is the drag source: a press held still where no control takes it lifts the
// module, which then drags like one taken by its title; a drag that does not wait is no module
// drag (it stays the lanes' to scroll).
TEST_F(ModuleDragViews, AModuleHeldWhereNoControlTakesThePressDragsLikeItsTitle) {
    // Only the Reverb is unfolded, so it has content to press on; this is done before the places
    // load.
    grid.lanes().lanes.at(0).modules.at(0)->info().setExpanded(true);
    QCoreApplication::processEvents();
    ASSERT_NE(loadPlaces(), nullptr);
    QQuickItem* reverb = place("place00");
    auto* lift = reverb->findChild<QQuickItem*>("moduleLiftArea");
    ASSERT_NE(lift, nullptr);
    // Shortens the hold needed to lift the module to 20 ms, which keeps the wait below short.
    lift->setProperty("pressAndHoldInterval", 20);
    // The content's top left corner: the Reverb's controls sit in the middle.
    const QPointF start = reverb->mapToScene({46, 6});

    // The pointer moves at once, without waiting out the hold, so no drag source is set.
    press(start);
    for (int step = 1; step <= 5; ++step) move(start + QPointF(0, 6.0 * step));
    EXPECT_EQ(gridViewModel->moduleDragDropPaths()->source(), std::nullopt) << "not held";
    release(start + QPointF(0, 30));

    press(start);
    // qWaitFor polls while the press is held, until the hold has lifted the module or the wait
    // times out.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return gridViewModel->moduleDragDropPaths()->source().has_value(); }));
    EXPECT_EQ(gridViewModel->moduleDragDropPaths()->source(), (ModulePath{0, 0}));
    const QPointF chorus = placeCentre("place01");
    for (int step = 1; step <= 10; ++step) move(start + (chorus - start) * step / 10.0);
    EXPECT_EQ(gridViewModel->moduleDragDropPaths()->target(), (ModulePath{0, 1}));
    EXPECT_EQ(opacityOf("place01"), 0.5);
    release(chorus);
    EXPECT_EQ(laneTypes(0),
              (std::vector{ModuleType::chorus, ModuleType::reverb, ModuleType::correlation}));
}

TEST_F(ModuleDragViews, AViewModelOfARegisteredClassIsShownByItsOwnEditor) {
    // The VPS Oscillator's editor, registered with the audio editors before the first window.
    grid.addModule(ModuleType::vpsOscillator, 0);
    QCoreApplication::processEvents();
    ASSERT_NE(loadPlaces(), nullptr);
    const QList<QObject*> modules =
        gridViewModel->lanes().at(0)->property("modules").value<QList<QObject*>>();
    ASSERT_EQ(modules.size(), 4);
    EXPECT_NE(qobject_cast<VPSOscillatorModuleViewModel*>(modules[3]), nullptr)
        << "made by the registered maker";
    EXPECT_NE(place("place03")->findChild<QQuickItem*>("graph"), nullptr)
        << "the class's editor, not the empty one";
    // The same sum as the frame above, strip plus content plus margin: 44 + 320 + 8 = 372.
    EXPECT_EQ(place("place03")->implicitWidth(), 44.0 + 20 * 16 + 8);
    EXPECT_NE(place("place00")->findChild<QQuickItem*>("moduleStrip"), nullptr);
    // The Reverb keeps its frame and has no graph, which shows the graph belongs to the registered
    // editor alone.
    EXPECT_EQ(place("place00")->findChild<QQuickItem*>("graph"), nullptr);
}

} // namespace
} // namespace vemo::test
