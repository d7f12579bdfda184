// The modulator editors loaded offscreen over a real grid: their Modulator page widths, the
// controls a synced rate switches between, and their scopes driven with synthesized mouse input.

#include "VemoLibrary/editors/modulation/EnvelopeControl.h"
#include "VemoLibrary/editors/modulation/EnvelopeFollowerModuleViewModel.h"
#include "VemoLibrary/editors/modulation/EnvelopeGeneratorModuleViewModel.h"
#include "VemoLibrary/editors/modulation/LFOModuleViewModel.h"
#include "VemoLibrary/editors/modulation/MIDISourceModuleViewModel.h"
#include "VemoLibrary/editors/modulation/RandomModuleViewModel.h"
#include "VemoLibrary/editors/modulation/SimpleLFOModuleViewModel.h"
#include "tests/qml/GridEditorViewTest.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>

#include <memory>

namespace vemo::test {
namespace {

class ModulatorEditorViews : public GridEditorViewTest {
protected:
    /// A drag from `from` by `by` in small steps, and the calls it queued.
    void drag(QPointF from, QPointF by) {
        GridEditorViewTest::drag(from, by);
        runQueuedCalls();
    }
};

TEST_F(ModulatorEditorViews, EveryEditorStartsOnItsModulatorPageAtItsWidth) {
    struct Case {
        ModuleType type;
        double pageWidth; // u
        const char* control;
    };
    const Case cases[] = {{ModuleType::audioToMod, 6, "depth"},
                          {ModuleType::envelopeFollower, 18, "hold"},
                          {ModuleType::envelopeGenerator, 28, "biased"},
                          {ModuleType::lfo, 30, "cycles"},
                          {ModuleType::random, 30, "cycles"},
                          {ModuleType::simpleLFO, 9, "sync"}};
    for (const Case& c : cases) {
        QQuickItem* editor = loadEditor(c.type, {900, 400});
        ASSERT_NE(editor, nullptr) << moduleTypeNumber(c.type);
        frames();
        QQuickItem* page = item("modulatorPage");
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible()) << moduleTypeNumber(c.type);
        EXPECT_EQ(page->width(), c.pageWidth * 16) << moduleTypeNumber(c.type);
        QQuickItem* control = item(c.control);
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_TRUE(control->isVisible()) << c.control;
        // Nothing of the page spills out of it.
        const QRectF bounds = control->mapRectToItem(page, control->boundingRect());
        EXPECT_GE(bounds.left(), -0.5) << c.control;
        EXPECT_LE(bounds.right(), page->width() + 0.5) << c.control;
    }
}

TEST_F(ModulatorEditorViews, RandomRateDialAndScopeFollowSync) {
    ASSERT_NE(loadEditor(ModuleType::random, {900, 400}), nullptr);
    auto* random = model<RandomModuleViewModel>();
    ASSERT_NE(random, nullptr);
    frames();
    QQuickItem* dial = item("rate");
    QQuickItem* scope = item("scope");
    ASSERT_NE(dial, nullptr);
    ASSERT_NE(scope, nullptr);

    set(random->sync(), 0);
    frames(1);
    EXPECT_EQ(dial->property("parameter").value<QObject*>(), random->rate());
    EXPECT_EQ(scope->property("rate").value<QObject*>(), random->rate());
    const double rate = valueOf(random->rate());
    const double depth = valueOf(random->depth());
    drag(centre(scope), {60, 0});
    EXPECT_GT(valueOf(random->rate()), rate) << "sideways edits Rate while Sync is Free";
    EXPECT_FLOAT_EQ(valueOf(random->depth()), depth);

    set(random->sync(), 4);
    frames(1);
    EXPECT_EQ(dial->property("parameter").value<QObject*>(), random->offset());
    EXPECT_EQ(scope->property("rate").value<QObject*>(), random->offset());
    const double offset = valueOf(random->offset());
    const double editedRate = valueOf(random->rate());
    drag(centre(scope), {60, -30});
    EXPECT_GT(valueOf(random->offset()), offset) << "and Offset once synced";
    EXPECT_FLOAT_EQ(valueOf(random->rate()), editedRate);
    EXPECT_GT(valueOf(random->depth()), depth) << "up raises Depth";

    // The Mode list has no title; the Trigger list shows its title.
    EXPECT_EQ(item("list")->property("layout").toString(), "noTitle");
    EXPECT_EQ(item("triggerMode")->property("layout").toString(), "leading");
}

TEST_F(ModulatorEditorViews, EnvelopeFollowerScopeEditsAttackAndReleaseAndResetsThem) {
    ASSERT_NE(loadEditor(ModuleType::envelopeFollower, {700, 400}), nullptr);
    auto* follower = model<EnvelopeFollowerModuleViewModel>();
    ASSERT_NE(follower, nullptr);
    frames();
    QQuickItem* scope = item("scope");
    ASSERT_NE(scope, nullptr);
    EXPECT_FALSE(follower->oscilloscope()->isBipolar());
    const double attack = valueOf(follower->attack());
    const double release = valueOf(follower->release());

    drag(centre(scope), {50, 0});
    EXPECT_GT(valueOf(follower->attack()), attack) << "sideways edits Attack";
    EXPECT_FLOAT_EQ(valueOf(follower->release()), release);
    drag(centre(scope), {0, -30});
    EXPECT_GT(valueOf(follower->release()), release) << "up lengthens Release";

    click(centre(scope));
    click(centre(scope));
    runQueuedCalls();
    EXPECT_FLOAT_EQ(valueOf(follower->attack()), attack) << "a double tap restores both";
    EXPECT_FLOAT_EQ(valueOf(follower->release()), release);
}

TEST_F(ModulatorEditorViews, LFOTiltComesAndGoesWithTheWaveformKeepingTheColumnHeight) {
    ASSERT_NE(loadEditor(ModuleType::lfo, {900, 400}), nullptr);
    auto* lfo = model<LFOModuleViewModel>();
    ASSERT_NE(lfo, nullptr);
    set(lfo->waveform(), 1);
    frames();
    QQuickItem* tilt = item("tilt");
    QQuickItem* phase = item("phase");
    ASSERT_NE(tilt, nullptr);
    ASSERT_NE(phase, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(tilt->isVisible(), 2000); // fading in from the sine
    const double phaseY = phase->mapToScene({0, 0}).y();

    set(lfo->waveform(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!tilt->isVisible(), 2000); // after its fade
    frames(1);
    EXPECT_NEAR(phase->mapToScene({0, 0}).y(), phaseY, 1.0) << "Phase keeps its place";
    EXPECT_NEAR(tilt->parentItem()->height(), 44, 0.01) << "a touch target in Tilt's place";

    set(lfo->waveform(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(tilt->isVisible(), 2000); // fading in

    // The rate dial offers "261.6256" only while free.
    QQuickItem* rate = item("rate");
    ASSERT_NE(rate, nullptr);
    set(lfo->sync(), 0);
    EXPECT_EQ(rate->property("parameter").value<QObject*>(), lfo->rate());
    EXPECT_EQ(rate->property("defaultParameterValues").toStringList(), QStringList{"261.6256"});
    set(lfo->sync(), 2);
    EXPECT_EQ(rate->property("parameter").value<QObject*>(), lfo->offset());
    EXPECT_TRUE(rate->property("defaultParameterValues").toStringList().isEmpty());
}

TEST_F(ModulatorEditorViews, SimpleLFOIndicatorAndPickerFollowTheirValues) {
    ASSERT_NE(load("import QtQuick\nimport Vemo.ModulatorEditors\n"
                   "Item { SimpleLFOValueIndicator { objectName: \"indicator\"; value: 0 } }",
                   {100, 100}),
              nullptr);
    QQuickItem* indicator = item("indicator");
    ASSERT_NE(indicator, nullptr);
    QQuickItem* dot = item("valueDot");
    ASSERT_NE(dot, nullptr);
    EXPECT_DOUBLE_EQ(indicator->width(), 4);
    EXPECT_DOUBLE_EQ(dot->y() + dot->height(), indicator->height()) << "0 at the bottom";
    indicator->setProperty("value", 1.0);
    EXPECT_DOUBLE_EQ(dot->y(), 0) << "1 touches the top";
    indicator->setProperty("value", 0.5);
    EXPECT_DOUBLE_EQ(dot->y() + dot->height() / 2, indicator->height() / 2) << "0.5 halfway";

    ASSERT_NE(loadEditor(ModuleType::simpleLFO), nullptr);
    auto* lfo = model<SimpleLFOModuleViewModel>();
    ASSERT_NE(lfo, nullptr);
    frames();
    QQuickItem* icon = item("waveformIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_DOUBLE_EQ(icon->width(), 100);
    EXPECT_DOUBLE_EQ(icon->height(), 61);
    set(lfo->waveform(), 6);
    EXPECT_EQ(icon->property("index").toInt(), 6) << "the icon follows the parameter";

    QQuickItem* rate = item("rate");
    ASSERT_NE(rate, nullptr);
    set(lfo->sync(), 0);
    EXPECT_EQ(rate->property("parameter").value<QObject*>(), lfo->rate());
    EXPECT_EQ(rate->property("defaultParameterValues").toStringList(), (QStringList{"0.5", "2.0"}));
    set(lfo->sync(), 3);
    EXPECT_EQ(rate->property("parameter").value<QObject*>(), lfo->offset());
    frames(1);
}

// The selected segment's dials follow the graph: the editor starts on segment 1, a drag on the
// start point selects segment 3 and edits Level 3, a drag inside segment 2 bends it and selects
// it; a dial's change moves its breakpoint at once, and the selection survives the Targets page.
TEST_F(ModulatorEditorViews, EnvelopeGeneratorDialsFollowTheSegmentTheGraphSelects) {
    QQuickItem* editor = loadEditor(ModuleType::envelopeGenerator, {700, 400});
    ASSERT_NE(editor, nullptr);
    auto* generator = model<EnvelopeGeneratorModuleViewModel>();
    ASSERT_NE(generator, nullptr);
    auto* envelope = editor->property("envelope").value<EnvelopeControl*>();
    ASSERT_NE(envelope, nullptr);
    frames();
    QQuickItem* graph = item("envelopeControl");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->width(), 26 * 16);
    EXPECT_EQ(graph->height(), 8.75 * 16);

    const auto expectDials = [this](std::array<AUParameterViewModel*, 3> expected, int line) {
        const char* names[] = {"time", "level", "slope"};
        for (std::size_t i = 0; i < 3; ++i) {
            QQuickItem* dial = item(names[i]);
            ASSERT_NE(dial, nullptr) << names[i] << " line " << line;
            EXPECT_EQ(dial->property("parameter").value<QObject*>(), expected[i])
                << names[i] << " line " << line;
            EXPECT_TRUE(dial->isVisible());
        }
    };
    expectDials({generator->time1(), generator->level1(), generator->slope1()}, __LINE__);
    // The dials sit first, centred and last across the 26u row.
    const QRectF row = item("segmentDials")->mapRectToScene(item("segmentDials")->boundingRect());
    const QRectF first = item("time")->mapRectToScene(item("time")->boundingRect());
    const QRectF last = item("slope")->mapRectToScene(item("slope")->boundingRect());
    EXPECT_NEAR(first.left(), row.left(), 0.5);
    EXPECT_NEAR(last.right(), row.right(), 0.5);

    const auto scenePoint = [&](int breakpoint) {
        return graph->mapToScene(
            envelope->geometry().toControl(envelope->geometry().breakpoint(breakpoint)));
    };
    // Up from the start point: Level 3, and segment 3's dials. While the finger is down the
    // start point and the last breakpoint light up together; the others do not.
    set(generator->level3(), 0.2);
    frames(1);
    const double level3 = generator->level3()->value();
    const auto colourDistance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    const QColor touched = theme().property("touchedControl").value<QColor>();
    const QColor foreground = theme().property("controlForeground").value<QColor>();
    const QPointF start = scenePoint(0);
    press(start);
    for (int step = 1; step <= 4; ++step) move(start + QPointF(0, -10.0 * step));
    frames(1);
    EXPECT_TRUE(envelope->isHandleTouched(2));
    EXPECT_LE(colourDistance(pixel(scenePoint(0)), touched), 6) << "start point";
    EXPECT_LE(colourDistance(pixel(scenePoint(3)), touched), 6) << "last breakpoint";
    EXPECT_LE(colourDistance(pixel(scenePoint(2)), foreground), 6) << "sustain breakpoint";
    release(start + QPointF(0, -40));
    runQueuedCalls();
    frames(1);
    EXPECT_LE(colourDistance(pixel(scenePoint(3)), foreground), 6) << "unlit after the drag";
    EXPECT_EQ(envelope->activeHandleIndex(), 2);
    EXPECT_GT(generator->level3()->value(), level3);
    frames(1);
    expectDials({generator->time3(), generator->level3(), generator->slope3()}, __LINE__);

    // Inside segment 2's span, away from its handles: bends it and selects it.
    set(generator->time1(), 0.3);
    set(generator->time2(), 0.6);
    set(generator->level1(), 1.0);
    set(generator->level2(), 0.3);
    set(generator->slope2(), 0.5);
    frames(1);
    const QRectF span = envelope->geometry().slopeArea(1);
    const QPointF inside = graph->mapToScene(envelope->geometry().toControl(span.center()));
    drag(inside, {0, 30});
    EXPECT_EQ(envelope->activeHandleIndex(), 1);
    EXPECT_GT(generator->slope2()->value(), 0.5) << "down bends a falling segment down";
    frames(1);
    expectDials({generator->time2(), generator->level2(), generator->slope2()}, __LINE__);

    // A change of the level dial's parameter moves the breakpoint, drawn where it now is.
    set(generator->level2(), 0.8);
    frames(1);
    const QPointF moved = scenePoint(2);
    EXPECT_NEAR(moved.y(), graph->mapToScene({0, 12 + 0.2 * 116}).y(), 0.5);
    EXPECT_LE(colourDistance(pixel(moved), foreground), 6)
        << "the handle is drawn at its new place";

    // Dragging the level dial up raises Level 2 and lifts the breakpoint with it.
    QQuickItem* levelDial = item("level")->property("slider").value<QQuickItem*>();
    ASSERT_NE(levelDial, nullptr);
    set(generator->level2(), 0.4);
    frames(1);
    const double before = scenePoint(2).y();
    drag(centre(levelDial), {0, -30});
    EXPECT_GT(generator->level2()->value(), 0.4);
    EXPECT_LT(scenePoint(2).y(), before);

    // A press over the sustain line starts nothing.
    const double slope2 = generator->slope2()->value();
    const QRectF sustain = envelope->geometry().sustainFrame();
    drag(graph->mapToScene(envelope->geometry().toControl({sustain.center().x(), 10})), {0, 40});
    EXPECT_EQ(envelope->activeHandleIndex(), 1);
    EXPECT_EQ(generator->slope2()->value(), slope2);

    // The Targets page and back keep the selection.
    editor->setProperty("selectedTab", 1);
    frames(1);
    editor->setProperty("selectedTab", 0);
    frames(1);
    expectDials({generator->time2(), generator->level2(), generator->slope2()}, __LINE__);
}

// 16.5 u: the 15 u Input list over the three dials, trailing-aligned, beside the 9 u graph with
// its 10 × 10 grid of 0.8 u cells over the central 8 u, the axes across it and the dot.
TEST_F(ModulatorEditorViews, MIDISourceShowsTheInputOverItsCurveControlsAndGraph) {
    ASSERT_NE(loadEditor(ModuleType::midiSource, {700, 500}), nullptr);
    auto* midiSource = model<MIDISourceModuleViewModel>();
    ASSERT_NE(midiSource, nullptr);
    frames();
    QQuickItem* page = item("modulatorPage");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->width(), 16.5 * 16);

    QQuickItem* input = item("input");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->property("displayName").toString(), "Input Source");
    EXPECT_EQ(input->property("items").toStringList().size(), 136);

    QQuickItem* graph = item("graph");
    ASSERT_NE(graph, nullptr);
    EXPECT_DOUBLE_EQ(graph->width(), 144);
    EXPECT_DOUBLE_EQ(graph->height(), 144);
    QQuickItem* grid = item("grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->property("rows").toInt(), 10);
    EXPECT_EQ(grid->property("columns").toInt(), 10);
    // The outer lines on the plot's edges, the corner radius in from the background's (within a
    // line's thickness: the grid is centred on whole pixels).
    const QRectF cells = grid->mapRectToItem(graph, grid->boundingRect());
    EXPECT_NEAR(cells.left(), 8, 1);
    EXPECT_NEAR(cells.top(), 8, 1);
    EXPECT_NEAR(cells.width(), 128, 1);
    EXPECT_NEAR(cells.height(), 128, 1);
    for (const char* name : {"horizontalAxis", "verticalAxis"}) {
        QQuickItem* axis = item(name);
        ASSERT_NE(axis, nullptr) << name;
        EXPECT_TRUE(axis->isVisible()) << name;
        EXPECT_DOUBLE_EQ(std::max(axis->width(), axis->height()), 144) << name;
    }
    EXPECT_FALSE(item("zeroLine")->isVisible());
    // One sample per device pixel of the 8 u plot.
    EXPECT_EQ(midiSource->functionGraph()->points().size(), 129u);
    // The kernel's first record is input 0, output 0: the plot's bottom-left corner.
    QQuickItem* dot = item("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->isVisible());
    EXPECT_NEAR((centre(dot) - centre(graph)).x(), -64, 0.01);
    EXPECT_NEAR((centre(dot) - centre(graph)).y(), 64, 0.01);

    double right = -1;
    for (const char* name : {"curveGain", "curveBias", "smooth"}) {
        QQuickItem* control = item(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(control->isVisible()) << name;
        const QRectF bounds = control->mapRectToItem(page, control->boundingRect());
        EXPECT_GE(bounds.left(), -0.5) << name;
        if (right >= 0) {
            EXPECT_NEAR(bounds.right(), right, 0.5) << name << " trails the others";
        }
        right = bounds.right();
        EXPECT_LE(right, graph->mapRectToItem(page, graph->boundingRect()).left() + 0.5) << name;
    }
    EXPECT_LE(graph->mapRectToItem(page, graph->boundingRect()).right(), page->width() + 0.5);
}

TEST_F(ModulatorEditorViews, MIDISourceGraphDragShapesGainAndBiasAndADoubleTapResetsThem) {
    ASSERT_NE(loadEditor(ModuleType::midiSource, {700, 500}), nullptr);
    auto* midiSource = model<MIDISourceModuleViewModel>();
    ASSERT_NE(midiSource, nullptr);
    frames();
    QQuickItem* graph = item("graph");
    QQuickItem* curve = item("curve");
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(curve, nullptr);
    const QPointF start = centre(graph);
    AUParameterViewModel* gain = midiSource->curveGain();
    AUParameterViewModel* bias = midiSource->curveBias();

    set(gain, 0.5);
    set(bias, 0.25);
    const QColor untouched = curve->property("graphColor").value<QColor>();
    press(start);
    // Touched from the first change, before the axis is chosen; nothing changes in the dead zone.
    EXPECT_NE(curve->property("graphColor").value<QColor>(), untouched);
    EXPECT_TRUE(gain->isUpdatingViaUI());
    EXPECT_TRUE(bias->isUpdatingViaUI());
    move(start + QPointF{4, 4});
    EXPECT_DOUBLE_EQ(valueOf(gain), 0.5);
    EXPECT_DOUBLE_EQ(valueOf(bias), 0.25);
    release(start + QPointF{4, 4});
    runQueuedCalls();
    EXPECT_EQ(curve->property("graphColor").value<QColor>(), untouched);
    EXPECT_FALSE(gain->isUpdatingViaUI());
    EXPECT_FALSE(bias->isUpdatingViaUI());

    // 2 u across: a quarter of the 8 u travel, and the symmetric family.
    drag(start, {32, 0});
    EXPECT_DOUBLE_EQ(valueOf(gain), 0.75);
    EXPECT_DOUBLE_EQ(valueOf(bias), 0.5);
    // 1 u down raises Gain further, and the one-bend family.
    drag(start, {0, 16});
    EXPECT_DOUBLE_EQ(valueOf(gain), 0.875);
    EXPECT_DOUBLE_EQ(valueOf(bias), 1.0);

    set(bias, 0.25);
    click(start);
    click(start);
    runQueuedCalls();
    EXPECT_DOUBLE_EQ(valueOf(gain), 0.5);
    EXPECT_DOUBLE_EQ(valueOf(bias), 1.0);
}

} // namespace
} // namespace vemo::test
