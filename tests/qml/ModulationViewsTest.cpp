// The modulation editing views offscreen over a real grid, driven by synthesized input: the
// modulator's frame and its two pages, the intensity dial, the scope, the targets editor, the
// source list, and a modulator's handle dropped on a parameter's button.

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/controls/ParameterButtonModel.h"
#include "VemoLibrary/controls/ParameterGesture.h"
#include "VemoLibrary/controls/SourceModulatorsViewModel.h"
#include "VemoLibrary/grid/ModulationLinksViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ParameterTreeViewModel.h"
#include "VemoLibrary/main/ModulatorModuleContainerModel.h"
#include "VemoLibrary/main/ModulatorOscilloscopeViewModel.h"
#include "VemoLibrary/main/ModulatorTargetsViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "VemoLibrary/theme/ViewEnvironment.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/grid/TestUnit.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQuickItem>
#include <QTest>

#include <deque>
#include <memory>

namespace vemo::test {
namespace {

/// An instrument lane with a VA Filter and an LFO, the LFO's view model with its targets model,
/// and the window's links with a key of their own.
class ModulationViews : public QmlViewTest {
protected:
    // The steps run in order: the lane at index 0 exists before both modules are added to it, and
    // the grid's parameter tree is updated and pending events are processed before
    // ParameterTreeViewModel reads the unit's tree. Every view model the tests use is therefore
    // built over a grid that already holds the filter and the LFO.
    ModulationViews() {
        grid.insertLane(ModuleLaneType::instrument, 0);
        filter = grid.addModule(ModuleType::vaFilter, 0);
        lfo = grid.addModule(ModuleType::lfo, 0);
        lfo->info().setDisplayName("LFO");
        grid.updateParameterTree();
        QCoreApplication::processEvents();
        tree = std::make_unique<ParameterTreeViewModel>(unit->parameterTree());
        // ModuleViewModel::make returns a raw pointer, and lfoModel takes ownership of it.
        // ModulatorTargetsViewModel::make is passed as the factory that builds the targets model,
        // which targets() casts back.
        lfoModel.reset(ModuleViewModel::make({lfo, ModuleLaneType::instrument, &grid, tree.get(),
                                              &ModulatorTargetsViewModel::make}));
        // Every view loaded afterwards reads the links through the host's environment, so this has
        // to happen before any load().
        host().environment().setModulationLinksViewModel(&links);
    }
    ModulatorTargetsViewModel* targets() const {
        // qobject_cast yields null if the LFO's targets model is of another type.
        return qobject_cast<ModulatorTargetsViewModel*>(lfoModel->modulatorTargets());
    }
    QPointF centre(const QString& objectName) const {
        // Unlike findItem, this looks the item up through find(). A missing item fails the test
        // with its name and yields the point (0, 0).
        const QQuickItem* item = find(objectName);
        EXPECT_NE(item, nullptr) << objectName.toStdString();
        return item ? item->mapToScene({item->width() / 2, item->height() / 2}) : QPointF();
    }
    /// The first item of that objectName in the view's tree (Repeater and ListView items
    /// included).
    QQuickItem* findItem(const QString& objectName) {
        // This is a breadth-first walk from the window's content item, so an item nearer the root
        // wins over a deeper one with the same name. It visits the whole tree on each call and
        // returns null when no item matches.
        QQuickItem* root = window().contentItem();
        std::deque<QQuickItem*> queue{root};
        while (!queue.empty()) {
            QQuickItem* item = queue.front();
            queue.pop_front();
            if (item->objectName() == objectName) return item;
            for (QQuickItem* child : item->childItems()) queue.push_back(child);
        }
        return nullptr;
    }
    QPointF centreOf(const QQuickItem* item) const {
        // A null item gives (0, 0) without recording a failure, so callers that need the item
        // assert on it first.
        return item ? item->mapToScene({item->width() / 2, item->height() / 2}) : QPointF();
    }

    // Members are initialised in declaration order: the grid is built from this unit, and the
    // links are built from the grid's modulation links, so their order here must stay as it is.
    std::shared_ptr<TestUnit> unit = std::make_shared<TestUnit>();
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::instrument, false};
    std::shared_ptr<VemoModule> filter, lfo;
    std::unique_ptr<ParameterTreeViewModel> tree;
    std::unique_ptr<ModuleViewModel> lfoModel;
    ModulationLinksViewModel links{grid.modulationLinks(), "application/x-test-window"};
};

// The modulator page's width is pageUnits times the theme's unit length. The editor page is a red
// rectangle that fills the content area, so the test can tell when the frame drops it.
const QString containerView = QStringLiteral(R"(
import QtQuick
import Vemo.Theme
import Vemo.Main
Item {
    required property ModuleViewModel model
    required property real pageUnits
    ModulatorModuleContainer {
        objectName: "container"
        viewModel: parent.model
        modulatorPageWidth: parent.pageUnits * Theme.unitLength
        content: Component { Rectangle { objectName: "editorPage"; color: "red"; anchors.fill: parent } }
    }
})");

TEST_F(ModulationViews, TheModulatorFrameSwitchesPagesThroughItsSelector) {
    load(containerView, {700, 400},
         {{"model", QVariant::fromValue(lfoModel.get())}, {"pageUnits", 6}});
    auto* container = find("container");
    auto* layout = qvariant_cast<ModulatorModuleContainerModel*>(container->property("layout"));
    ASSERT_NE(layout, nullptr);
    // Six page units give a content width of 96, so the expectations rest on 16 per unit. On the
    // first page the handle is hidden and the selector is 80 wide.
    EXPECT_DOUBLE_EQ(layout->contentWidth(), 96);
    EXPECT_FALSE(findItem("modulatorHandle")->isVisible());
    EXPECT_DOUBLE_EQ(findItem("modulatorPageSelector")->width(), 80);
    ASSERT_NE(findItem("editorPage"), nullptr);
    EXPECT_DOUBLE_EQ(findItem("editorPage")->height(), 228);

    // After the click the frame widens to 368, shows the handle and widens its selector to 176. It
    // also replaces the editor page with the targets page, so editorPage is no longer found.
    click(centreOf(findItem("page1"))); // "Targets"
    EXPECT_EQ(layout->selectedTab(), 1);
    EXPECT_DOUBLE_EQ(layout->contentWidth(), 368);
    EXPECT_TRUE(findItem("modulatorHandle")->isVisible());
    EXPECT_DOUBLE_EQ(findItem("modulatorPageSelector")->width(), 176);
    EXPECT_EQ(findItem("editorPage"), nullptr);
    QQuickItem* list = findItem("targetsList");
    ASSERT_NE(list, nullptr);
    EXPECT_DOUBLE_EQ(findItem("targetsPage")->height(), 228);
    EXPECT_NE(findItem("targetRow0"), nullptr) << "the free row";
    expectNoMessages();
}

TEST_F(ModulationViews, AWideModulatorFrameKeepsItsHandleAndBothTabs) {
    load(containerView, {700, 400},
         {{"model", QVariant::fromValue(lfoModel.get())}, {"pageUnits", 21}});
    EXPECT_TRUE(findItem("modulatorHandle")->isVisible());
    EXPECT_NE(findItem("page0"), nullptr);
    EXPECT_NE(findItem("page1"), nullptr);
    EXPECT_DOUBLE_EQ(findItem("modulatorPageSelector")->width(), 176);
    // At 21 units the editor page is 21 × 16 = 336 wide, and the handle shows even on the first
    // page.
    EXPECT_DOUBLE_EQ(findItem("editorPage")->width(), 336);
}

const QString dialView = QStringLiteral(R"(
import QtQuick
import Vemo.Controls
Item {
    required property var intensity
    IntensityDial { objectName: "dial"; x: 200; y: 200; parameter: parent.intensity }
})");

class IntensityDialView : public ModulationViews {
protected:
    void SetUp() override {
        // The parameter is set before load so that the dial is bound to the LFO's first target
        // parameter from its first frame.
        intensity.setParameter(lfo->targetParameters()[0]);
        load(dialView, {500, 500}, {{"intensity", QVariant::fromValue<QObject*>(&intensity)}});
        dial = find("dial");
        ASSERT_NE(dial, nullptr);
        gesture = qvariant_cast<ParameterGesture*>(dial->property("gesture"));
        ASSERT_NE(gesture, nullptr);
        // The gesture's timer and clock are swapped for manual ones: delayed.runAll() fires
        // pending calls, and clock.advance() moves time, so tap timing does not depend on the
        // machine.
        gesture->setDelayedCall(delayed.delayedCall());
        gesture->setClock(clock.clock());
    }
    /// Normalised positions.
    void setValue(double v) {
        intensity.setParameterValue(v);
        // Queued calls run so that the new value has landed before the next press.
        runQueuedCalls();
    }
    double value() const { return intensity.value(); }
    bool isAtDefault() const {
        const auto parameter = lfo->targetParameters()[0];
        return parameter->value() == parameter->defaultValue();
    }
    // Each move is an offset from the dial's centre, and the release happens at the last offset.
    // The list needs at least one entry, because the last element is dereferenced.
    void drag(std::initializer_list<QPointF> moves) {
        const QPointF start = centreOf(dial);
        press(start);
        for (const QPointF& m : moves) move(start + m);
        release(start + *std::prev(moves.end()));
        runQueuedCalls();
    }
    void tap() {
        click(centreOf(dial));
        // Each tap moves the clock 50 ms, so successive taps fall 50 ms apart on the gesture's
        // clock.
        clock.advance(50);
    }

    AUParameterViewModel intensity;
    QQuickItem* dial = nullptr;
    ParameterGesture* gesture = nullptr;
    ManualDelayedCalls delayed;
    ManualClock clock;
};

TEST_F(IntensityDialView, DragsUpWithFineAdjustmentOnlyToTheRight) {
    setValue(0.2);
    // 160 px up spans the whole range, so the slowed drag adds 1 / (4/3) = 0.75 to 0.2, giving
    // 0.95. The leftward drag adds the full 1 and is held at 1.0.
    drag({{64, -160}});
    EXPECT_NEAR(value(), 0.95, 1e-5) << "a finger 4u to the right slows by 4/3";
    setValue(0.2);
    drag({{-64, -160}});
    EXPECT_NEAR(value(), 1.0, 1e-5);

    setValue(1.0);
    const QPointF start = centreOf(dial);
    press(start);
    // From 1.0, 80 px up is 0.5 of overshoot. Coming back to −48 uses 32 px of it, leaving the
    // value at 1.0. Reaching 0 uses the rest, and the further 16 px down lowers it by 16/160 = 0.1
    // to 0.9.
    move(start + QPointF(0, -80));
    move(start + QPointF(0, -48));
    runQueuedCalls();
    EXPECT_NEAR(value(), 1.0, 1e-5) << "the overshoot is kept";
    move(start + QPointF(0, 0));
    runQueuedCalls();
    EXPECT_NEAR(value(), 1.0, 1e-5) << "back by the overshoot";
    move(start + QPointF(0, 16));
    release(start + QPointF(0, 16));
    runQueuedCalls();
    EXPECT_NEAR(value(), 0.9, 1e-5);
    expectNoMessages();
}

TEST_F(IntensityDialView, ADoubleTapResetsLaterATripleTapTypesInstead) {
    setValue(0.8);
    tap();
    tap();
    EXPECT_NEAR(value(), 0.8, 1e-5) << "not before the 200 ms";
    // The double tap queues exactly one call, 200 ms out, and the value only resets once that call
    // is run.
    ASSERT_EQ(delayed.pending.size(), 1u);
    EXPECT_EQ(delayed.pending[0].milliseconds, 200);
    delayed.runAll();
    runQueuedCalls();
    EXPECT_TRUE(isAtDefault());

    setValue(0.8);
    tap();
    tap();
    tap();
    delayed.runAll();
    // Three taps leave the value alone and enter text input. The typed entry is confirmed with
    // Return, which leaves that mode again.
    EXPECT_NEAR(value(), 0.8, 1e-5);
    EXPECT_TRUE(intensity.isInTextInputMode());
    ASSERT_NE(findItem("valueField"), nullptr);
    type("0.25");
    key(Qt::Key_Return);
    runQueuedCalls();
    EXPECT_FALSE(intensity.isInTextInputMode());
    expectNoMessages();
}

TEST_F(IntensityDialView, ALateTripleTapNeverSwallowsTheNextReset) {
    setValue(0.8);
    tap();
    tap();
    delayed.runAll(); // the reset lands before the third tap
    tap();
    intensity.setInTextInputMode(false);
    runQueuedCalls();
    // The one-second gap keeps the next pair of taps from counting with the earlier ones, so they
    // form a fresh double tap that must reset.
    clock.advance(1000);
    setValue(0.7);
    tap();
    tap();
    delayed.runAll();
    EXPECT_TRUE(isAtDefault());
}

TEST_F(ModulationViews, TheScopeDrawsItsSamplesAndEditsTwoParametersByDrag) {
    // The pull function hands out one queued sample per call and returns nullopt once the deque is
    // empty, so only the single 1.0 is ever drawn.
    std::deque<double> samples{1.0};
    ModulatorOscilloscopeViewModel scope(
        [&]() -> std::optional<double> {
            if (samples.empty()) return std::nullopt;
            const double d = samples.front();
            samples.pop_front();
            return d;
        },
        true);
    AUParameterViewModel rate;
    AUParameterViewModel depth;
    // The rate and depth are taken by their index in the LFO's parameter group and start at 0.25
    // and 0.5.
    rate.setParameter(lfo->parameterGroup()->allParameters().at(3));
    depth.setParameter(lfo->parameterGroup()->allParameters().at(7));
    rate.setParameterValue(0.25);
    depth.setParameterValue(0.5);
    runQueuedCalls();
    load(R"(
import QtQuick
import Vemo.Main
Item {
    required property var scope
    required property var rate
    required property var depth
    ModulatorOscilloscopeView {
        objectName: "scope"; x: 20; y: 20
        viewModel: parent.scope; rate: parent.rate; depth: parent.depth
    }
})",
         {400, 300},
         {{"scope", QVariant::fromValue<QObject*>(&scope)},
          {"rate", QVariant::fromValue<QObject*>(&rate)},
          {"depth", QVariant::fromValue<QObject*>(&depth)}});
    QQuickItem* view = find("scope");
    ASSERT_NE(view, nullptr);
    EXPECT_DOUBLE_EQ(view->width(), 240 + 2 * theme().commonCornerRadius());
    EXPECT_DOUBLE_EQ(view->height(), 124 + 2 * theme().commonCornerRadius());
    // The pull counter counts calls that got a sample, and one has happened after the first frame.
    EXPECT_EQ(scope.pullCounter(), 1) << "taken on the first frame";
    EXPECT_EQ(findItem("newestDot")->y() + findItem("newestDot")->height() / 2, 0.0)
        << "a bipolar 1 at the top";

    const QPointF start = centreOf(view);
    press(start);
    // The drag spans half of each axis. 120 of the 240 px sideways adds 0.5 to the rate, taking it
    // to 0.75, and 62 of the 124 px up adds 0.5 to the depth, taking it to 1.0. Moving back to the
    // start height returns the depth to 0.5.
    move(start + QPointF(120, -62));
    runQueuedCalls();
    EXPECT_NEAR(rate.value(), 0.75, 1e-4);
    EXPECT_NEAR(depth.value(), 1.0, 1e-4);
    move(start + QPointF(120, 0));
    release(start + QPointF(120, 0));
    runQueuedCalls();
    EXPECT_NEAR(depth.value(), 0.5, 1e-4);
    expectNoMessages();
}

// A change of the sources animates the list: a row added at the end fades in while the list
// grows, and the list shrinks when a link goes.
TEST_F(ModulationViews, TheSourceListGrowsAndShrinksWithTheSourceListAnimation) {
    // The target's address carries the module's address in its upper 32 bits and parameter index 1
    // in its lower bits. For a module address of 5 that gives (5 << 32) | 1.
    const auto target = grid.modulationLinks().target(
        (static_cast<AUParameterAddress>(filter->address().rawValue) << 32) | 1);
    ASSERT_TRUE(target);
    SourceModulatorsViewModel sources(*target, grid.modulationLinks());
    ASSERT_NE(load("import Vemo.Controls\nSourceModulatorsView {}", {500, 500},
                   {{"viewModel", QVariant::fromValue<QObject*>(&sources)}}),
              nullptr);
    QQuickItem* list = findItem("sourcesListFrame");
    ASSERT_NE(list, nullptr);
    // One row is one touch target tall, so the list starts one row high, showing the free row.
    const double row = theme().touchTarget();
    QTRY_COMPARE(list->height(), row);

    // Samples until the height settles; whether the list and the new row passed through values
    // between their ends.
    struct Seen {
        bool height = false;
        bool rowOpacity = false;
    };
    // This polls every 5 ms for at most 3 s until the height equals its goal, noting whether the
    // list's height was ever strictly between one and two rows and whether sourceRow1 was ever
    // partly transparent. A timeout is caught by the final equality check.
    const auto settle = [&](double height) {
        Seen seen;
        const QDeadlineTimer deadline(3000);
        while (list->height() != height && !deadline.hasExpired()) {
            seen.height = seen.height || (list->height() > row && list->height() < 2 * row);
            if (QQuickItem* added = findItem("sourceRow1"))
                seen.rowOpacity =
                    seen.rowOpacity || (added->opacity() > 0.0 && added->opacity() < 1.0);
            QTest::qWait(5);
        }
        EXPECT_EQ(list->height(), height);
        return seen;
    };

    // In the shrinking step below, "seen.height" covers the way down, because the same open
    // interval between one and two rows applies.
    sources.changeSource(1, 0); // the LFO on the empty row
    const Seen grew = settle(2 * row);
    EXPECT_TRUE(grew.height);
    EXPECT_TRUE(grew.rowOpacity);
    ASSERT_NE(findItem("intensityDial"), nullptr);

    sources.changeSource(0, 0); // "None" removes the link
    EXPECT_TRUE(settle(row).height);
    expectNoMessages();
}

// The handle and the button sit apart on one line, so a drag between them crosses open space. The
// payload names the LFO by the raw value of its address.
const QString dropView = QStringLiteral(R"(
import QtQuick
import Vemo.Controls
import Vemo.Main
Item {
    required property var parameter
    required property string payload
    required property var keys
    ParameterButton { objectName: "button"; x: 300; y: 40; parameter: parent.parameter }
    DraggableModulatorTargetView {
        objectName: "handle"; x: 40; y: 40
        modulatorInfo: parent.payload; displayName: "LFO"; dragKeys: parent.keys
    }
})");

class ModulatorDrop : public ModulationViews {
protected:
    void loadDrop(const QStringList& keys) {
        // Index 1 of the filter's group is the parameter the drop must link, which is why the test
        // expects a parameterIndex of 1.
        cutoff.setParameter(filter->parameterGroup()->allParameters().at(1));
        load(dropView, {700, 500},
             {{"parameter", QVariant::fromValue<QObject*>(&cutoff)},
              {"payload", QString(R"({"address":{"rawValue":%1}})").arg(lfo->address().rawValue)},
              {"keys", keys}});
    }
    void dragHandleToButton() {
        const QPointF from = centreOf(find("handle"));
        const QPointF to = centreOf(find("button"));
        press(from);
        // Ten intermediate moves along the straight line give the drag real motion before the
        // release, and processEvents lets the drop's handling finish.
        for (int i = 1; i <= 10; ++i) move(from + (to - from) * (i / 10.0));
        release(to);
        QCoreApplication::processEvents();
    }
    ParameterButtonModel* buttonModel() const {
        return qvariant_cast<ParameterButtonModel*>(find("button")->property("model"));
    }
    AUParameterViewModel cutoff;
};

TEST_F(ModulatorDrop, AHandleOfThisWindowLinksTheModulatorAndOpensTheSourceList) {
    // The drag keys hold both the modulator drag type and this window's own key, so the button
    // accepts the drop.
    loadDrop({ParameterButtonModel::modulatorDragType(), links.windowDragKey()});
    dragHandleToButton();
    ASSERT_EQ(grid.modulationLinks().targets(*lfo).size(), 1u);
    // Exactly one link is made, from the LFO to the filter's parameter 1, and the button then
    // holds a source list model.
    EXPECT_EQ(grid.modulationLinks().targets(*lfo)[0].module, filter);
    EXPECT_EQ(grid.modulationLinks().targets(*lfo)[0].parameterIndex.rawValue, 1);
    ASSERT_NE(buttonModel()->sourceModulatorsViewModel(), nullptr);
    // The popover's list makes its rows at its next polish, which a busy machine reaches late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return findItem("emptyIntensityDial") != nullptr; }))
        << "the popover ends with the row that adds a modulator";
    // The new link's row, with its intensity dial, comes before the empty row.
    EXPECT_NE(findItem("sourceRow0"), nullptr) << "the popover lists the new link";
    EXPECT_NE(findItem("intensityDial"), nullptr);
    expectNoMessages();
}

// The list opens in a popover attached to the button: it hangs from the button's bottom edge,
// its arrow on its top edge pointing at the button.
TEST_F(ModulatorDrop, TheSourceListHangsFromTheButtonInAPopover) {
    loadDrop({ParameterButtonModel::modulatorDragType(), links.windowDragKey()});
    dragHandleToButton();
    ASSERT_NE(buttonModel()->sourceModulatorsViewModel(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return findItem("emptyIntensityDial") != nullptr; }));
    QQuickItem* button = find("button");
    QQuickItem* arrow = findItem("popoverArrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->isVisible());
    // Both the button and the arrow are compared in scene coordinates. The arrow's centre lies
    // within the button's horizontal span and less than 20 px below its bottom edge.
    const QRectF buttonBox = button->mapRectToScene(button->boundingRect());
    const QPointF arrowCentre = arrow->mapToScene({arrow->width() / 2, arrow->height() / 2});
    EXPECT_GT(arrowCentre.x(), buttonBox.left());
    EXPECT_LT(arrowCentre.x(), buttonBox.right());
    EXPECT_GE(arrowCentre.y(), buttonBox.bottom());
    EXPECT_LT(arrowCentre.y(), buttonBox.bottom() + 20) << "right below the button";
    QQuickItem* list = findItem("sourcesPanel");
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->mapToScene({0, 0}).y(), arrowCentre.y()) << "the list below its arrow";
    expectNoMessages();
}

TEST_F(ModulatorDrop, AHandleWithoutThisWindowsKeyDoesNothing) {
    // Only the window key differs from the accepted case, so a refused drop creates neither a link
    // nor a source list.
    loadDrop({ParameterButtonModel::modulatorDragType(), "application/x-other-window"});
    dragHandleToButton();
    EXPECT_TRUE(grid.modulationLinks().targets(*lfo).empty());
    EXPECT_EQ(buttonModel()->sourceModulatorsViewModel(), nullptr);
}

} // namespace
} // namespace vemo::test
