// The audio editors with draggable graphs, loaded offscreen through the editor registry: their
// widths, and drags and double taps on each graph moving the dials that share its parameters.

#include "VemoLibrary/editors/audio/DegraderModuleViewModel.h"
#include "VemoLibrary/editors/audio/DistortionModuleViewModel.h"
#include "VemoLibrary/editors/audio/RectifierModuleViewModel.h"
#include "VemoLibrary/editors/audio/StereoPanModuleViewModel.h"
#include "VemoLibrary/editors/audio/VAOscillatorModuleViewModel.h"
#include "tests/qml/AudioEditorViewTest.h"

#include <QCoreApplication>
#include <QQuickItem>

namespace vemo::test {
namespace {

class GraphAudioEditorViews : public AudioEditorViewTest {
protected:
    QQuickItem* loadEditor(ModuleType type) {
        return AudioEditorViewTest::loadEditor(makeModule(type), {700, 500});
    }
    QQuickItem* item(const char* name) { return itemBelow(window().contentItem(), name); }
    static AUParameterViewModel* control(const QObject* viewModel, const char* name) {
        return viewModel->property(name).value<AUParameterViewModel*>();
    }
    static void set(AUParameterViewModel* control, double value) {
        control->setParameterValue(value);
        QCoreApplication::processEvents();
    }
    QPointF centre(QQuickItem* target) {
        return target->mapToScene({target->width() / 2, target->height() / 2});
    }
    /// A drag from `from` by `by` in small steps.
    void drag(QPointF from, QPointF by) {
        press(from);
        for (int step = 1; step <= 8; ++step) move(from + by * (step / 8.0));
        release(from + by);
        QCoreApplication::processEvents();
    }
};

TEST_F(GraphAudioEditorViews, EveryEditorLoadsAtItsWidthWithItsControlsInside) {
    const std::pair<ModuleType, double> widths[] = {
        {ModuleType::distortion, 23}, {ModuleType::degrader, 16},       {ModuleType::rectifier, 9},
        {ModuleType::stereoPan, 9},   {ModuleType::vaOscillator, 18.5},
    };
    for (const auto& [type, width] : widths) {
        SCOPED_TRACE(rawValue(type).toStdString());
        ASSERT_NE(loadEditor(type), nullptr);
        auto* content = item("moduleContent");
        ASSERT_NE(content, nullptr);
        EXPECT_DOUBLE_EQ(content->width(), width * 16);
        grab();
        for (QQuickItem* child : content->findChildren<QQuickItem*>()) {
            if (!child->isVisible() || child->objectName().isEmpty()) continue;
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
    double travel;
};

TEST_F(GraphAudioEditorViews, DraggingAGraphMovesItsDialsAndADoubleTapResetsThem) {
    const GraphCase cases[] = {
        {ModuleType::distortion, "drive", "asymmetry", 8},
        {ModuleType::degrader, "clock", "bits", 10},
        {ModuleType::rectifier, "rectify", "dcOffset", 10},
        {ModuleType::stereoPan, "pan", "spread", 3.5},
    };
    for (const auto& graphCase : cases) {
        SCOPED_TRACE(rawValue(graphCase.type).toStdString());
        ASSERT_NE(loadEditor(graphCase.type), nullptr);
        QQuickItem* graph = item("graph");
        ASSERT_NE(graph, nullptr);
        auto* across = control(viewModel.get(), graphCase.horizontal);
        auto* upward = control(viewModel.get(), graphCase.vertical);
        const QPointF start = centre(graph);
        const double travel = graphCase.travel * 16;
        set(across, 0.2);
        set(upward, 0.3);
        // Inside the dead zone nothing moves.
        drag(start, {4, 5});
        EXPECT_NEAR(across->value(), 0.2, 1e-6);
        EXPECT_NEAR(upward->value(), 0.3, 1e-6);
        drag(start, {0.5 * travel, 0});
        EXPECT_NEAR(across->value(), 0.7, 1e-6);
        EXPECT_NEAR(upward->value(), 0.3, 1e-6);
        // Down by more than the whole travel: the vertical parameter stops at 0.
        drag(start, {0, 1.5 * travel});
        EXPECT_EQ(upward->value(), 0.0);
        EXPECT_NEAR(across->value(), 0.7, 1e-6);
        doubleClick(start);
        QCoreApplication::processEvents();
        for (auto* dial : {across, upward})
            EXPECT_FLOAT_EQ(dial->parameter()->value(), dial->parameter()->defaultValue());
    }
}

TEST_F(GraphAudioEditorViews, TheStereoPanRadiiAreTouchedAtRestAndPlainWhileAFingerIsDown) {
    ASSERT_NE(loadEditor(ModuleType::stereoPan), nullptr);
    QQuickItem* graph = item("graph");
    ASSERT_NE(graph, nullptr);
    EXPECT_DOUBLE_EQ(graph->width(), 7 * 16 + 2 * graph->property("corner").toDouble());
    EXPECT_DOUBLE_EQ(graph->height(), 3.5 * 16 + 2 * graph->property("corner").toDouble());
    ASSERT_NE(item("wedge"), nullptr);
    const QColor atRest = graph->property("radiiColor").value<QColor>();
    press(centre(graph));
    const QColor touched = graph->property("radiiColor").value<QColor>();
    release(centre(graph));
    EXPECT_NE(atRest, touched);
    EXPECT_EQ(graph->property("radiiColor").value<QColor>(), atRest);
}

TEST_F(GraphAudioEditorViews, TheVAOscillatorShowsSyncShapeOrAGapByWaveform) {
    ASSERT_NE(loadEditor(ModuleType::vaOscillator), nullptr);
    auto* oscillator = qobject_cast<VAOscillatorModuleViewModel*>(viewModel.get());
    ASSERT_NE(oscillator, nullptr);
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
        QCoreApplication::processEvents();
        grab();
        EXPECT_EQ(shown("sync"), c.sync) << c.waveform;
        EXPECT_EQ(shown("shape"), c.shape) << c.waveform;
        EXPECT_EQ(shown("gap"), c.gap) << c.waveform;
        EXPECT_TRUE(shown("phase") && shown("level"));
    }
    QQuickItem* graph = item("waveformGraph");
    ASSERT_NE(graph, nullptr);
    EXPECT_DOUBLE_EQ(graph->property("plotWidth").toDouble(), 10.25 * 16);
    EXPECT_DOUBLE_EQ(graph->property("plotHeight").toDouble(), 6 * 16);
}

} // namespace
} // namespace vemo::test
