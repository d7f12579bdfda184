// The audio editors with draggable graphs, loaded offscreen through the editor registry: their
// widths, and drags and double taps on each graph moving the dials that share its parameters.

#include "VemoLibrary/controls/FunctionGraphPlot.h"
#include "VemoLibrary/controls/PolylineItem.h"
#include "VemoLibrary/editors/audio/DegraderModuleViewModel.h"
#include "VemoLibrary/editors/audio/DistortionModuleViewModel.h"
#include "VemoLibrary/editors/audio/RectifierModuleViewModel.h"
#include "VemoLibrary/editors/audio/StereoPanModuleViewModel.h"
#include "VemoLibrary/editors/audio/VAOscillatorModuleViewModel.h"
#include "VemoLibrary/editors/audio/VPSOscillatorModuleViewModel.h"
#include "core/kernels/audio/VPSOscillatorModuleKernel.h"
#include "tests/qml/AudioEditorViewTest.h"

#include <QCoreApplication>
#include <QQuickItem>

namespace vemo::test {
namespace {

// Fixture for the graph editors. Each test calls loadEditor first, because item, control and the
// drags read the window and view model that the load fills in.
class GraphAudioEditorViews : public AudioEditorViewTest {
protected:
    // Builds a module of the given type with makeModule and loads its editor in a 700 by 500
    // window. The tests treat a null result as a failed load.
    QQuickItem* loadEditor(ModuleType type) {
        return AudioEditorViewTest::loadEditor(makeModule(type), {700, 500});
    }
    // Searches from the window's content item, so a named item is found wherever the editor placed
    // it.
    QQuickItem* item(const char* name) { return itemBelow(window().contentItem(), name); }
    // Reads the view-model property of that name as an AUParameterViewModel pointer. A missing
    // property or one of another type gives a null pointer.
    static AUParameterViewModel* control(const QObject* viewModel, const char* name) {
        return viewModel->property(name).value<AUParameterViewModel*>();
    }
    // Pending events are processed after the value is set, so the view has caught up before the
    // next assertion reads anything.
    static void set(AUParameterViewModel* control, double value) {
        control->setParameterValue(value);
        QCoreApplication::processEvents();
    }
    /// A colour of the theme as the views draw it.
    QColor themeColor(const char* name) { return theme().property(name).value<QColor>(); }
    /// A drag from `from` by `by` in small steps.
    void drag(QPointF from, QPointF by) {
        // Eight moves of one eighth of `by` each, with the release exactly at from + by. For
        // example, by (64, 0) moves 8 points per step. Events are processed afterwards so
        // parameter changes settle before values are read.
        press(from);
        for (int step = 1; step <= 8; ++step) move(from + by * (step / 8.0));
        release(from + by);
        QCoreApplication::processEvents();
    }
};

// The content width is the editor's width in units times 16 points, so distortion gives 23 × 16 =
// 368. Each visible, named child must then lie inside that width, give or take half a point.
TEST_F(GraphAudioEditorViews, EveryEditorLoadsAtItsWidthWithItsControlsInside) {
    const std::pair<ModuleType, double> widths[] = {
        {ModuleType::distortion, 23},     {ModuleType::degrader, 16},
        {ModuleType::rectifier, 9},       {ModuleType::stereoPan, 9},
        {ModuleType::vaOscillator, 18.5}, {ModuleType::vpsOscillator, 20},
    };
    for (const auto& [type, width] : widths) {
        // Puts the module type into any failure reported inside the loop.
        SCOPED_TRACE(rawValue(type).toStdString());
        ASSERT_NE(loadEditor(type), nullptr);
        auto* content = item("moduleContent");
        ASSERT_NE(content, nullptr);
        EXPECT_DOUBLE_EQ(content->width(), width * 16);
        grab();
        for (QQuickItem* child : content->findChildren<QQuickItem*>()) {
            // Hidden and unnamed items are skipped, so only visible, named controls are held to
            // the bounds.
            if (!child->isVisible() || child->objectName().isEmpty()) continue;
            // Maps each child's rectangle into content coordinates so that nested children are
            // compared against the same origin.
            const QRectF box = child->mapRectToItem(content, child->boundingRect());
            EXPECT_GE(box.left(), -0.5) << child->objectName().toStdString();
            EXPECT_LE(box.right(), content->width() + 0.5) << child->objectName().toStdString();
        }
    }
}

/// Each graph: the parameter dragged across, the one dragged up or down, the travel in units.
struct GraphCase {
    ModuleType type;
    const char* horizontal;
    const char* vertical;
    // Travel in units of 16 points. A drag over half of it adds 0.5 to the horizontal parameter,
    // so a full travel spans the whole 0 to 1 range.
    double travel;
};

// The order matters. Values start at 0.2 and 0.3, and a small drag stays in the dead zone. A drag
// of half the travel to the right adds 0.5. A downward drag past the travel pins the vertical
// parameter at 0. A double tap then restores both parameters' defaults.
TEST_F(GraphAudioEditorViews, DraggingAGraphMovesItsDialsAndADoubleTapResetsThem) {
    const GraphCase cases[] = {
        {ModuleType::distortion, "drive", "asymmetry", 8},
        {ModuleType::degrader, "clock", "bits", 10},
        {ModuleType::rectifier, "rectify", "dcOffset", 10},
        {ModuleType::stereoPan, "pan", "spread", 3.5},
        {ModuleType::vpsOscillator, "skew", "formants", 10},
    };
    for (const auto& graphCase : cases) {
        SCOPED_TRACE(rawValue(graphCase.type).toStdString());
        ASSERT_NE(loadEditor(graphCase.type), nullptr);
        QQuickItem* graph = item("graph");
        ASSERT_NE(graph, nullptr);
        auto* across = control(viewModel.get(), graphCase.horizontal);
        auto* upward = control(viewModel.get(), graphCase.vertical);
        const QPointF start = centre(graph);
        // For example, distortion: 8 units × 16 = 128 points, so half the travel is 64 points.
        const double travel = graphCase.travel * 16;
        set(across, 0.2);
        set(upward, 0.3);
        // Inside the dead zone nothing moves.
        drag(start, {4, 5});
        EXPECT_NEAR(across->value(), 0.2, 1e-6);
        EXPECT_NEAR(upward->value(), 0.3, 1e-6);
        // Half the travel to the right gives 0.2 + 0.5 = 0.7, and the vertical parameter stays at
        // 0.3.
        drag(start, {0.5 * travel, 0});
        EXPECT_NEAR(across->value(), 0.7, 1e-6);
        EXPECT_NEAR(upward->value(), 0.3, 1e-6);
        // Down by more than the whole travel: the vertical parameter stops at 0.
        drag(start, {0, 1.5 * travel});
        // Exact equality: 0.3 minus 1.5 of the range is clamped to 0 itself, not to a value near
        // it.
        EXPECT_EQ(upward->value(), 0.0);
        EXPECT_NEAR(across->value(), 0.7, 1e-6);
        // The double tap hits the same start point, and events are processed before the parameters
        // are read.
        doubleClick(start);
        QCoreApplication::processEvents();
        // Compares the underlying parameter values with their defaults, using float tolerance.
        for (auto* dial : {across, upward})
            EXPECT_FLOAT_EQ(dial->parameter()->value(), dial->parameter()->defaultValue());
    }
}

// Only distortion and rectifier are checked. The zero line must span the background exactly and
// sit within half a point of its vertical centre.
TEST_F(GraphAudioEditorViews, TheHorizontalAxisCrossesTheWholeBackground) {
    for (const ModuleType type : {ModuleType::distortion, ModuleType::rectifier}) {
        SCOPED_TRACE(rawValue(type).toStdString());
        ASSERT_NE(loadEditor(type), nullptr);
        QQuickItem* graph = item("graph");
        ASSERT_NE(graph, nullptr);
        QQuickItem* background = itemBelow(graph, "background");
        QQuickItem* axis = itemBelow(graph, "zeroLine");
        ASSERT_NE(background, nullptr);
        ASSERT_NE(axis, nullptr);
        EXPECT_TRUE(axis->isVisible());
        // Both rectangles are mapped into the graph's coordinates so their edges compare directly.
        const QRectF across = axis->mapRectToItem(graph, axis->boundingRect());
        const QRectF behind = background->mapRectToItem(graph, background->boundingRect());
        EXPECT_DOUBLE_EQ(across.left(), behind.left());
        EXPECT_DOUBLE_EQ(across.right(), behind.right());
        EXPECT_NEAR(across.center().y(), behind.center().y(), 0.5) << "centred on a whole pixel";
    }
}

TEST_F(GraphAudioEditorViews, TheStereoPanRadiiAreTouchedAtRestAndPlainWhileAFingerIsDown) {
    ASSERT_NE(loadEditor(ModuleType::stereoPan), nullptr);
    QQuickItem* graph = item("graph");
    ASSERT_NE(graph, nullptr);
    // The graph is 7 by 3.5 units plus one corner margin on each side. For example, a corner of 4
    // would give 7 × 16 + 8 = 120 points.
    EXPECT_DOUBLE_EQ(graph->width(), 7 * 16 + 2 * graph->property("corner").toDouble());
    EXPECT_DOUBLE_EQ(graph->height(), 3.5 * 16 + 2 * graph->property("corner").toDouble());
    ASSERT_NE(item("wedge"), nullptr);
    const QColor atRest = graph->property("radiiColor").value<QColor>();
    press(centre(graph));
    // Read between press and release, so it captures the colour while the finger is down.
    const QColor touched = graph->property("radiiColor").value<QColor>();
    release(centre(graph));
    EXPECT_NE(atRest, touched);
    EXPECT_EQ(graph->property("radiiColor").value<QColor>(), atRest);
}

// Sets the waveform parameter directly. Waveform 1 shows sync, 10 shows shape and 4 shows the gap,
// while phase and level show in every case.
TEST_F(GraphAudioEditorViews, TheVAOscillatorShowsSyncShapeOrAGapByWaveform) {
    ASSERT_NE(loadEditor(ModuleType::vaOscillator), nullptr);
    auto* oscillator = qobject_cast<VAOscillatorModuleViewModel*>(viewModel.get());
    ASSERT_NE(oscillator, nullptr);
    // An item counts as shown only if it exists and is visible, so an absent item reads as hidden.
    const auto shown = [this](const char* name) {
        QQuickItem* found = item(name);
        return found != nullptr && found->isVisible();
    };
    struct Case {
        int waveform;
        bool sync, shape, gap;
    };
    const Case cases[] = {
        {1, true, false, false}, {10, false, true, false}, {4, false, false, true}};
    for (const auto& c : cases) {
        oscillator->waveform()->parameter()->setValue(static_cast<AUValue>(c.waveform));
        // Events are processed so that the bindings follow the new waveform before visibility is
        // read.
        QCoreApplication::processEvents();
        grab();
        EXPECT_EQ(shown("sync"), c.sync) << c.waveform;
        EXPECT_EQ(shown("shape"), c.shape) << c.waveform;
        EXPECT_EQ(shown("gap"), c.gap) << c.waveform;
        EXPECT_TRUE(shown("phase") && shown("level"));
    }
    QQuickItem* graph = item("waveformGraph");
    ASSERT_NE(graph, nullptr);
    // 10.25 × 16 = 164 points wide and 6 × 16 = 96 points high.
    EXPECT_DOUBLE_EQ(graph->property("plotWidth").toDouble(), 10.25 * 16);
    EXPECT_DOUBLE_EQ(graph->property("plotHeight").toDouble(), 6 * 16);
}

TEST_F(GraphAudioEditorViews, TheVPSOscillatorGraphFitsOneCycleUnderItsDashedPhaseLine) {
    ASSERT_NE(loadEditor(ModuleType::vpsOscillator), nullptr);
    auto* oscillator = qobject_cast<VPSOscillatorModuleViewModel*>(viewModel.get());
    ASSERT_NE(oscillator, nullptr);
    QQuickItem* graph = item("graph");
    ASSERT_NE(graph, nullptr);
    EXPECT_DOUBLE_EQ(graph->width(), 19 * 16);
    EXPECT_DOUBLE_EQ(graph->height(), 11 * 16);
    auto* plot = qobject_cast<FunctionGraphPlot*>(itemBelow(graph, "plot"));
    auto* phaseLine = qobject_cast<PolylineItem*>(itemBelow(graph, "phaseLine"));
    ASSERT_NE(plot, nullptr);
    ASSERT_NE(phaseLine, nullptr);
    // The plot is 18 u by 10 u, centred, sampled once per device pixel.
    EXPECT_DOUBLE_EQ(plot->width(), 18 * 16);
    EXPECT_DOUBLE_EQ(plot->height(), 10 * 16);
    // A 19 × 16 = 304 graph around a 288 plot leaves (304 − 288) / 2 = 8 on each side; the height
    // gives (176 − 160) / 2 = 8 as well.
    EXPECT_EQ(plot->mapToItem(graph, QPointF(0, 0)), QPointF(8, 8));
    // One sample per device pixel plus one for the closing edge. At a ratio of 1 that is 288 + 1 =
    // 289 points.
    EXPECT_EQ(oscillator->functionGraph()->points().size(),
              static_cast<std::size_t>(18 * 16 * window().effectiveDevicePixelRatio()) + 1);

    // The undistorted cycle at a quarter of full level still fills the plot's height.
    auto* kernel = static_cast<VPSOscillatorModuleKernel*>(module->adapter()->kernel());
    // Kernel state is written directly and then published, and the plot is advanced so linePoints
    // describes this frame.
    kernel->phaseParameter = 0.0;
    kernel->skew.fill(0.5);
    kernel->formants.fill(0.5);
    kernel->level.fill(0.25);
    kernel->publishMetadata();
    plot->advance();
    const QList<QPointF> curve = plot->linePoints();
    ASSERT_FALSE(curve.isEmpty());
    // Y grows downward. The first sample at 160 is the plot's bottom and the middle one at 0 is
    // its top, so level 0.25 still spans all 160 points.
    EXPECT_NEAR(curve.front().y(), 160, 1e-9);
    EXPECT_NEAR(curve[curve.size() / 2].y(), 0, 1e-9);
    // The phase line of that frame: one straight diagonal across the plot, dashed u / 8.
    ASSERT_EQ(phaseLine->runs().size(), 1);
    // In the phase line's coordinates, the line runs from the plot's bottom-left (0, 160) to its
    // top-right (288, 0).
    const QPointF origin = plot->mapToItem(phaseLine, QPointF(0, 0));
    EXPECT_EQ(phaseLine->runs().front().front(), origin + QPointF(0, 160));
    EXPECT_EQ(phaseLine->runs().front().back(), origin + QPointF(288, 0));
    // A dash of 2 points is 16 / 8.
    EXPECT_EQ(phaseLine->dashPattern(), QList<qreal>{2.0});
    EXPECT_EQ(phaseLine->lineWidth(), theme().thinLineThickness());

    // A finger down turns the waveform, not the phase line, to the touched colour.
    const QColor phaseColor = themeColor("parameterValue");
    EXPECT_EQ(plot->color(), themeColor("controlForeground"));
    EXPECT_EQ(phaseLine->color(), phaseColor);
    press(centre(graph));
    EXPECT_EQ(plot->color(), themeColor("touchedControl"));
    EXPECT_EQ(phaseLine->color(), phaseColor);
    release(centre(graph));
    EXPECT_EQ(plot->color(), themeColor("controlForeground"));

    // 8 u of travel moves Skew by 0.8, not the whole range.
    set(oscillator->skew(), 0.1);
    // 8 units is 128 points of a 10-unit travel, so Skew moves by 0.8: 0.1 + 0.8 = 0.9.
    drag(centre(graph), {8 * 16, 0});
    EXPECT_NEAR(oscillator->skew()->value(), 0.9, 1e-6);
}

} // namespace
} // namespace vemo::test
