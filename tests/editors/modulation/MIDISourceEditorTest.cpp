// The MIDI Source editor's model over a module with its kernel: what each control binds, the
// Input list and its title, and the transfer curve and dot drawn from what the kernel applies.

#include "VemoLibrary/controls/ParameterPopUpListModel.h"
#include "VemoLibrary/editors/modulation/MIDISourceModuleViewModel.h"
#include "VemoLibrary/model/ValueNameTables.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/engine/ModuleAdapter.h"
#include "core/engine/ShapingFunctions.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/support/LaneRunner.h"

#include <cmath>

namespace vemo::test {
namespace {

using P = MIDISourceModuleParameter;

class MIDISourceEditorTest : public ::testing::Test {
protected:
    MIDISourceEditorTest() {
        module->makeParameterGroup();
        viewModel = new MIDISourceModuleViewModel(
            {module, ModuleLaneType::audio, nullptr, nullptr, {}}, &owner);
        lane.add(kernel());
    }

    ModuleKernel& kernel() { return *module->adapter()->kernel(); }
    /// A jump of a kernel parameter in its user-interface units, applied over one sample, and
    /// the records the editor reads published as the engine does at control rate.
    void apply(P parameter, double uiValue, const MIDIMessageVector& midi = {}) {
        LaneRunner::set(kernel(), static_cast<std::size_t>(parameter), uiValue);
        lane.run({}, midi);
        kernel().publishMetadata();
    }
    static int64_t boundIndex(const AUParameterViewModel* control) {
        const auto parameter = control->parameter();
        return parameter ? static_cast<int64_t>(parameter->address() & 0xFFFF'FFFFu) : -1;
    }

    std::shared_ptr<VemoModule> module = std::make_shared<VemoModule>(
        std::make_shared<ModuleInfo>(ModuleType::midiSource, "MIDISource", "MIDI Source", true),
        ModuleAddress{1});
    LaneRunner lane{ModuleLaneType::audio};
    QObject owner;
    MIDISourceModuleViewModel* viewModel = nullptr;
};

TEST_F(MIDISourceEditorTest, BindsEachControlAndTitlesTheInputList) {
    EXPECT_TRUE(viewModel->isModulator());
    const std::pair<AUParameterViewModel*, int64_t> bindings[] = {{viewModel->on(), 0},
                                                                  {viewModel->input(), 1},
                                                                  {viewModel->curveGain(), 2},
                                                                  {viewModel->curveBias(), 3},
                                                                  {viewModel->smooth(), 4}};
    for (const auto& [control, index] : bindings) EXPECT_EQ(boundIndex(control), index);
    // The list's title, while the parameter keeps its own names.
    EXPECT_EQ(viewModel->input()->displayName(), "Input Source");
    EXPECT_EQ(viewModel->input()->parameter()->displayName(), "Input");
    EXPECT_EQ(viewModel->input()->parameter()->shortName(), "MIDI Source");
    EXPECT_EQ(viewModel->curveGain()->displayName(), "Gain");
    EXPECT_EQ(viewModel->curveBias()->displayName(), "Bias");
    EXPECT_EQ(viewModel->smooth()->displayName(), "Smooth");
}

TEST_F(MIDISourceEditorTest, TheInputListHoldsTheEightInputsThenEveryController) {
    ParameterPopUpListModel list;
    list.setParameter(viewModel->input());
    const QStringList items = list.items();
    ASSERT_EQ(items.size(), 136);
    EXPECT_EQ(items.mid(0, 8),
              (QStringList{"Velocity", "Release Velocity", "Key Track", "Pitch Bend", "Aftertouch",
                           "Poly Aftertouch", "Note-On/Off Gate", "Random on Note-On"}));
    EXPECT_EQ(items.mid(8), midiControllerTitles());
    EXPECT_TRUE(items[8].startsWith("CC0: ")) << items[8].toStdString();
    EXPECT_TRUE(items[135].startsWith("CC127: ")) << items[135].toStdString();

    // Choosing entry 8 + n selects controller n, and the kernel follows it.
    auto* input = static_cast<ListAUParameterViewModel<MIDISourceModuleParameterInputItem>*>(
        viewModel->input());
    list.choose(8 + 74);
    runQueuedCalls();
    EXPECT_EQ(input->selectedIndex(), 82);
    EXPECT_EQ(static_cast<int>(input->selectedItem()),
              static_cast<int>(MIDISourceModuleParameterInputItem::firstControlChange) + 74);
    EXPECT_EQ(input->displayValue(), midiControllerTitles()[74]);
}

TEST_F(MIDISourceEditorTest, TheCurveIsTheBiasAndGainCurveOfTheRecord) {
    struct Case {
        double x, s, t, y;
    };
    const Case cases[] = {{0.3, 1.0, 0.5, 0.3},    {0.7, 1.0, 1.0, 0.7},  {0.1, 1.0, 0.0, 0.1},
                          {0.25, 3.0, 0.5, 0.125}, {0.5, 64.0, 0.5, 0.5}, {0.5, 1.0 / 64, 0.5, 0.5},
                          {0.0, 8.0, 1.0, 0.0},    {1.0, 8.0, 1.0, 1.0},  {0.5, 4.0, 1.0, 0.2}};
    for (const Case& c : cases)
        EXPECT_NEAR(MIDISourceModuleViewModel::curve({c.s, c.t}, c.x), c.y, 1e-9)
            << "x " << c.x << ", s " << c.s << ", t " << c.t;
}

// Gain and Bias reach the graph only through the kernel: the drawn curve is the one it applies.
TEST_F(MIDISourceEditorTest, TheGraphDrawsTheCurveTheKernelApplies) {
    FunctionGraphViewModelBase* graph = viewModel->functionGraph();
    graph->setPixelCount(8);
    ASSERT_EQ(graph->points().size(), 9u);
    graph->update();
    for (const auto& point : graph->points()) EXPECT_NEAR(point.y, point.x, 1e-9) << point.x;

    // Gain 0.75 (0.5 on the kernel's scale: slope 8), Bias 0.5 (threshold 0.5): an S-curve.
    apply(P::gain, 0.75);
    apply(P::bias, 0.5);
    graph->update();
    for (const auto& point : graph->points())
        EXPECT_NEAR(point.y, CSchlickCurveFunction(point.x, 8.0, 0.5), 1e-9) << point.x;
    EXPECT_LT(graph->points()[2].y, 0.25);
    EXPECT_GT(graph->points()[6].y, 0.75);
}

// The dot sits at (8u·x − 4u, 4u − 8u·y) from the graph's centre: x = 0 on the left edge of
// the plot, y = 0 at its bottom.
TEST_F(MIDISourceEditorTest, TheDotShowsTheLatestInputAndItsOutput) {
    const double u8 = 128;
    auto dot = [&] {
        return viewModel->functionGraphIndicator()->offset(u8, -u8 / 2, -u8, u8 / 2);
    };
    ASSERT_TRUE(dot().has_value());
    EXPECT_EQ(*dot(), QPointF(-64, 64));

    apply(P::input,
          static_cast<double>(MIDISourceModuleParameterInputItem::firstControlChange) + 74);
    apply(P::gain, 0.75);
    apply(P::bias, 1.0);
    apply(P::input, 82, {controlChange(74, 64)});
    const double x = 64.0 / 127.0;
    const double y = CSchlickCurveFunction(x, 8.0, 1.0);
    ASSERT_TRUE(dot().has_value());
    EXPECT_NEAR(dot()->x(), u8 * x - 64, 1e-9);
    EXPECT_NEAR(dot()->y(), 64 - u8 * y, 1e-9);
    EXPECT_GT(dot()->y(), 0); // a bend below the diagonal: the output stays under the centre
}

} // namespace
} // namespace vemo::test
