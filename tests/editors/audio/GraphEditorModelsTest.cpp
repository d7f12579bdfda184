// The audio editors whose graphs the user drags: every control bound to its parameter, and the
// curves each graph draws from records its kernel publishes (scripted here).

#include "VemoLibrary/editors/audio/DegraderModuleViewModel.h"
#include "VemoLibrary/editors/audio/DistortionModuleViewModel.h"
#include "VemoLibrary/editors/audio/OscillatorGraphPhase.h"
#include "VemoLibrary/editors/audio/RectifierModuleViewModel.h"
#include "VemoLibrary/editors/audio/StereoPanModuleViewModel.h"
#include "VemoLibrary/editors/audio/VAOscillatorModuleViewModel.h"
#include "VemoLibrary/editors/audio/VPSOscillatorModuleViewModel.h"
#include "VemoLibrary/editors/audio/VPSOscillatorPhaseLine.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/engine/ShapingFunctions.h"
#include "core/kernels/audio/DegraderModuleKernel.h"
#include "core/kernels/audio/DistortionModuleKernel.h"
#include "core/kernels/audio/RectifierModuleKernel.h"
#include "core/kernels/audio/StereoLevelKernels.h"
#include "core/kernels/audio/VAOscillatorModuleKernel.h"
#include "core/kernels/audio/VPSOscillatorModuleKernel.h"
#include "tests/editors/ScriptedModule.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace vemo {
namespace {

using test::makeScriptedModule;
using test::scriptedKernel;

/// The parameter index a view model's control property is bound to; -1 when unbound.
int64_t graphBoundIndex(const QObject& viewModel, const char* property) {
    auto* control = viewModel.property(property).value<AUParameterViewModel*>();
    if (control == nullptr || !control->parameter()) return -1;
    return static_cast<int64_t>(control->parameter()->address() & 0xFFFFFFFFu);
}

/// An editor's view model over a module whose kernel publishes `record` under ID 0.
template <class ViewModel, class Kernel, class Data> struct ScriptedEditor {
    explicit ScriptedEditor(ModuleType type) : module(makeScriptedModule<Kernel>(type)) {
        scriptedKernel<Kernel>(*module).script = [this](uint64_t id) -> const void* {
            return id == 0 ? &record : nullptr;
        };
        viewModel = std::make_unique<ViewModel>(
            ModuleViewModel::State{module, ModuleLaneType::audio, nullptr, nullptr, {}});
    }
    /// The graph's curve over `pixels` + 1 points, drawn from `data`.
    std::vector<double> curve(const Data& data, int pixels = 12) {
        record = data;
        auto* graph = viewModel->functionGraph();
        graph->setPixelCount(pixels);
        graph->update();
        std::vector<double> ys;
        for (const auto& point : graph->points()) ys.push_back(point.y);
        return ys;
    }

    Data record{};
    std::shared_ptr<VemoModule> module;
    std::unique_ptr<ViewModel> viewModel;
};

using DegraderEditor =
    ScriptedEditor<DegraderModuleViewModel, DegraderModuleKernel, DegraderModuleData>;
using DistortionEditor =
    ScriptedEditor<DistortionModuleViewModel, DistortionModuleKernel, DistortionModuleData>;
using VAOscillatorEditor =
    ScriptedEditor<VAOscillatorModuleViewModel, VAOscillatorModuleKernel, VAOscillatorModuleData>;
using RectifierEditor =
    ScriptedEditor<RectifierModuleViewModel, RectifierModuleKernel, RectifierModuleData>;
using VPSOscillatorEditor = ScriptedEditor<VPSOscillatorModuleViewModel, VPSOscillatorModuleKernel,
                                           VPSOscillatorModuleData>;

/// A Stereo Pan editor over a kernel publishing `record` (or nothing while `answers` is false).
struct StereoPanEditor {
    StereoPanEditor() : module(makeScriptedModule<StereoPanModuleKernel>(ModuleType::stereoPan)) {
        scriptedKernel<StereoPanModuleKernel>(*module).script = [this](uint64_t id) -> const void* {
            return id == 0 && answers ? &record : nullptr;
        };
        viewModel = std::make_unique<StereoPanModuleViewModel>(
            ModuleViewModel::State{module, ModuleLaneType::audio, nullptr, nullptr, {}});
    }

    StereoPanModuleData record{};
    bool answers = true;
    std::shared_ptr<VemoModule> module;
    std::unique_ptr<StereoPanModuleViewModel> viewModel;
};

double sine(double x) {
    return std::sin(2 * std::numbers::pi * x);
}

TEST(GraphEditorModels, EveryControlIsBoundToItsParameterAndOnToParameterZero) {
    DegraderEditor degrader(ModuleType::degrader);
    RectifierEditor rectifier(ModuleType::rectifier);
    StereoPanEditor stereoPan;
    DistortionEditor distortion(ModuleType::distortion);
    VAOscillatorEditor vaOscillator(ModuleType::vaOscillator);
    VPSOscillatorEditor vpsOscillator(ModuleType::vpsOscillator);
    struct Editor {
        const char* name;
        const QObject* viewModel;
        std::vector<std::pair<const char*, int64_t>> controls;
    };
    const Editor editors[] = {
        {"Degrader", degrader.viewModel.get(), {{"on", 0}, {"clock", 1}, {"bits", 2}, {"mix", 3}}},
        {"Rectifier", rectifier.viewModel.get(), {{"on", 0}, {"rectify", 1}, {"dcOffset", 2}}},
        {"Distortion",
         distortion.viewModel.get(),
         {{"on", 0}, {"type", 1}, {"drive", 2}, {"asymmetry", 3}, {"output", 4}, {"mix", 5}}},
        {"VA Oscillator",
         vaOscillator.viewModel.get(),
         {{"on", 0},
          {"waveform", 1},
          {"phase", 2},
          {"shape", 3},
          {"sync", 4},
          {"level", 5},
          {"ring", 6}}},
        {"Stereo Pan", stereoPan.viewModel.get(), {{"on", 0}, {"pan", 1}, {"spread", 2}}},
        {"VPS Oscillator",
         vpsOscillator.viewModel.get(),
         {{"on", 0}, {"phase", 1}, {"skew", 2}, {"formants", 3}, {"level", 4}}},
    };
    for (const auto& editor : editors) {
        SCOPED_TRACE(editor.name);
        for (const auto& [property, index] : editor.controls)
            EXPECT_EQ(graphBoundIndex(*editor.viewModel, property), index) << property;
    }
}

TEST(GraphEditorModels, TheDistortionCurveSaturatesOrFoldsInputsFromMinusTwoToTwo) {
    DistortionEditor editor(ModuleType::distortion);
    // x = i / 8: inputs −2, −1.5, ..., 2.
    const auto saturation = editor.curve({0, 1, 1, 1, 1}, 8);
    EXPECT_NEAR(saturation[8], 0.98201, 1e-5);
    EXPECT_NEAR(saturation[0], 0.01799, 1e-5);
    EXPECT_DOUBLE_EQ(saturation[4], 0.5);
    const auto foldback = editor.curve({1, 1, 1, 1, 1}, 8);
    for (int i : {0, 2, 4, 6, 8}) EXPECT_NEAR(foldback[i], 0.5, 1e-12) << i;
    EXPECT_NEAR(foldback[5], 1.0, 1e-12); // x = 0.625, input 0.5
    // The positive factors above 0, the negative ones at 0 and below.
    const auto bent = editor.curve({0, 2, 0.5, 1, 0.25}, 8);
    EXPECT_NEAR(bent[6], 0.5 + 0.5 * std::tanh(1.0 * 2), 1e-12);
    EXPECT_NEAR(bent[2], 0.5 + 0.5 * std::tanh(-1.0 * 0.5) * 0.25, 1e-12);
    EXPECT_DOUBLE_EQ(bent[4], 0.5);
    // Any other type lies flat on the axis.
    for (double y : editor.curve({2, 1, 1, 1, 1}, 8)) EXPECT_EQ(y, 0.5);
}

/// One waveform function of the VA Oscillator's table, as the graph calls it.
double waveform(int index, double t, double dt, double p) {
    return VAOscillatorModuleKernel::waveformFunction(index)(t, dt, p);
}

TEST(GraphEditorModels, TheVAOscillatorWaveformsGiveTheirCharacteristicValues) {
    const double dt = 0.001;
    struct Case {
        int index;
        double t, dt, p, expected;
    };
    const Case cases[] = {
        {0, 0.5, dt, 0, 0},  // sawtooth mid-ramp
        {0, 0.0, dt, 0, 0},  // its corrected edge passes through the middle
        {1, 0.25, dt, 1, 1}, // sine, ratio exactly 1: no sync
        {2, 0.5, dt, 1, 0},  // square at its falling edge
        {4, 0.25, dt, 0, 1}, // parabolic sine
        {4, 0.75, dt, 0, -1},      {4, 0.0, dt, 0, 0},
        {4, 0.5, dt, 0, 0},        {10, 0.1, dt, 0.25, 1.5}, // rectangle, raw levels
        {10, 0.6, dt, 0.25, -0.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(waveform(c.index, c.t, c.dt, c.p), c.expected, 1e-12)
            << c.index << " at " << c.t;
    EXPECT_TRUE(std::isfinite(waveform(11, 0.3, dt, 1.0))); // trapezoid at p = 1: 0.9999
}

TEST(GraphEditorModels, TheVAOscillatorGraphWrapsThePhaseAsTheKernelDoes) {
    // The graph wraps start + x itself; it must land on the kernel's phase bit for bit, the
    // edges included: negative and whole sums, a sum just below 1, huge and non-finite ones.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double starts[] = {0.0, -0.0, 0.25, 0.9999999999999999, 1.0, -0.3, 3.75, 1e17, -1e17,
                             inf, -inf, nan};
    const double xs[] = {0.0, 0.5, 0.75, 1.0, 1e-18};
    for (double start : starts)
        for (double x : xs)
            EXPECT_EQ(std::bit_cast<uint64_t>(oscillatorGraphPhase(start, x)),
                      std::bit_cast<uint64_t>(VAOscillatorModuleKernel::wrapPhase(start + x)))
                << start << " + " << x;
}

TEST(GraphEditorModels, TheVAOscillatorGraphOffsetsClampsAndScalesOneCycle) {
    using V = VAOscillatorModuleViewModel;
    // Rectangle at duty 0.25: the offset −0.5 draws 1 and −1.
    EXPECT_NEAR(V::graphValue({10, 0.0, 0.25, 1.0}, 0.1, 0.001), 1.0, 1e-12);
    EXPECT_NEAR(V::graphValue({10, 0.0, 0.25, 1.0}, 0.6, 0.001), -1.0, 1e-12);
    // The phase starts the cycle; the level scales it.
    EXPECT_NEAR(V::graphValue({1, 0.25, 1.0, 0.5}, 0.0, 0.01), 0.5, 1e-12);
    // Full-wave rectified sine after its offset: 2 sin(πt) − 1.
    EXPECT_NEAR(V::graphValue({8, 0.0, 0.0, 1.0}, 0.5, 0.001), 1.0, 1e-12);
    // Triangular pulse at shape 0 spans the cycle, −1...1.
    EXPECT_NEAR(V::graphValue({13, 0.0, 0.0, 1.0}, 0.0, 0.001), 0.0, 1e-2);
    EXPECT_NEAR(V::graphValue({13, 0.0, 0.0, 1.0}, 0.25, 0.001), 1.0, 1e-2);
    EXPECT_NEAR(V::graphValue({13, 0.0, 0.0, 1.0}, 0.75, 0.001), -1.0, 1e-2);
    // Outside the list: a flat line.
    for (int64_t index : {-1, 14, 99})
        EXPECT_EQ(V::graphValue({index, 0.0, 0.5, 1.0}, 0.3, 0.01), 0.0);
    // Which dial sits between Phase and Level.
    const std::pair<int, V::Control> controls[] = {
        {0, V::Control::Sync},   {1, V::Control::Sync},  {3, V::Control::Sync},
        {4, V::Control::None},   {5, V::Control::None},  {6, V::Control::Shape},
        {7, V::Control::None},   {9, V::Control::None},  {10, V::Control::Shape},
        {13, V::Control::Shape}, {14, V::Control::None}, {-1, V::Control::None},
    };
    for (const auto& [index, control] : controls) EXPECT_EQ(V::controlOf(index), control) << index;
}

TEST(GraphEditorModels, TheDegraderCurveHoldsCrushesAndMixesTheKernelsSine) {
    DegraderEditor editor(ModuleType::degrader);
    // Mix 0: the clean sine, whatever the clock and depth.
    const auto clean = editor.curve({1.0 / 300, 1, 0.0});
    for (size_t i = 0; i < clean.size(); ++i) EXPECT_NEAR(clean[i], sine(i / 12.0), 1e-12) << i;
    // Mix 1, clock step 1/300: four held captures per period, 0, 1, 0, −1, and x = 1 starts
    // the next period's step at 0.
    const auto steps = editor.curve({1.0 / 300, 4095, 1.0}, 8);
    const double expected[] = {0, 0, 1, 1, 0, 0, -1, -1, 0};
    ASSERT_EQ(steps.size(), std::size(expected));
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], expected[i], 1e-3) << i;
    // Depth 1: every capture rounds to −1, 0 or 1; a half rounds up, a negative half to 0.
    const auto coarse = editor.curve({0.1, 1, 1.0}, 120);
    for (double y : coarse) EXPECT_NEAR(std::abs(y - std::round(y)), 0.0, 1e-12) << y;
    EXPECT_EQ(CBitCrusher(0.5, 1), 1.0);
    EXPECT_EQ(CBitCrusher(-0.5, 1), 0.0);
    // No record: nothing drawn.
    scriptedKernel<DegraderModuleKernel>(*editor.module).script = [](uint64_t) {
        return static_cast<const void*>(nullptr);
    };
    editor.viewModel->functionGraph()->update();
    EXPECT_TRUE(editor.viewModel->functionGraph()->drawablePoints().isEmpty());
}

TEST(GraphEditorModels, TheRectifierCurveFlattensOrMirrorsTheNegativeHalfAndAddsTheOffset) {
    RectifierEditor editor(ModuleType::rectifier);
    struct Case {
        RectifierModuleData data;
        std::function<double(double)> expected;
    };
    const Case cases[] = {
        {{0.0, 0.0}, [](double x) { return sine(x); }},
        {{0.5, 0.0}, [](double x) { return std::max(sine(x), 0.0); }},
        {{1.0, 0.0}, [](double x) { return std::abs(sine(x)); }},
        {{0.0, 0.5}, [](double x) { return sine(x) + 0.5; }},
    };
    for (const auto& [data, expected] : cases) {
        const auto ys = editor.curve(data);
        ASSERT_EQ(ys.size(), 13u);
        for (size_t i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i], expected(i / 12.0), 1e-12)
                << "rectify " << data.rectify << " offset " << data.dcOffset << " x " << i;
    }
}

TEST(GraphEditorModels, TheStereoPanWedgeSpansTheKernelsChannelPositions) {
    StereoPanEditor editor;
    struct Case {
        StereoPanModuleData record;
        double start, sweep;
    };
    const Case cases[] = {
        {{0.0, 0.0}, -90, 0},                             // one radius, straight up
        {{-1.0, 1.0}, -180, 180},                         // the whole half circle
        {{-0.5, 0.25}, -135, 67.5}, {{0.6, 0.2}, -36, 0}, // right never left of left
        {{-3.0, 2.0}, -180, 180},                         // clamped to the circle
    };
    for (const auto& [record, start, sweep] : cases) {
        editor.record = record;
        editor.viewModel->pullPositions();
        EXPECT_DOUBLE_EQ(editor.viewModel->wedgeStartAngle(), start) << record.leftPosition;
        EXPECT_DOUBLE_EQ(editor.viewModel->wedgeSweepAngle(), sweep) << record.leftPosition;
    }
    // A record that is not finite, or none at all, keeps the last wedge.
    QSignalSpy changes(editor.viewModel.get(), &StereoPanModuleViewModel::wedgeChanged);
    editor.record = {std::nan(""), 0.0};
    editor.viewModel->pullPositions();
    editor.answers = false;
    editor.viewModel->pullPositions();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_DOUBLE_EQ(editor.viewModel->wedgeStartAngle(), -180);
    EXPECT_DOUBLE_EQ(editor.viewModel->wedgeSweepAngle(), 180);
}

TEST(GraphEditorModels, TheVPSOscillatorGraphDrawsOneCycleFromThePublishedPhase) {
    VPSOscillatorEditor editor(ModuleType::vpsOscillator);
    // Skew and Formants at 50 %: the undistorted sinusoid, −cos 2πx times the level.
    const auto plain = editor.curve({0.0, 0.5, 0.5, 0.8});
    ASSERT_EQ(plain.size(), 13u);
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_NEAR(plain[i], -0.8 * std::cos(2 * std::numbers::pi * i / 12.0), 1e-9) << i;
    // The phase rotates the cycle; x = 1 closes it where x = 0 began.
    const auto rotated = editor.curve({0.25, 0.5, 0.5, 1.0});
    for (size_t i = 0; i < rotated.size(); ++i)
        EXPECT_NEAR(rotated[i], -std::cos(2 * std::numbers::pi * (0.25 + i / 12.0)), 1e-9) << i;
    EXPECT_NEAR(rotated.back(), rotated.front(), 1e-9);
    // A breakpoint left of the middle makes a steep rise: the peak comes at the breakpoint x.
    const auto bent = editor.curve({0.0, 0.25, 0.5, 1.0}, 8);
    EXPECT_NEAR(bent[2], 1.0, 1e-9);
    EXPECT_LT(bent[4], 1.0);
    // The record of the frame is kept for the phase line and announced; none draws nothing.
    auto* graph = editor.viewModel->functionGraph();
    QSignalSpy frames(graph, &VPSOscillatorGraphModel::recordChanged);
    graph->update();
    EXPECT_EQ(frames.count(), 1);
    ASSERT_TRUE(graph->record().has_value());
    EXPECT_EQ(graph->record()->d, 0.25);
    scriptedKernel<VPSOscillatorModuleKernel>(*editor.module).script = [](uint64_t) {
        return static_cast<const void*>(nullptr);
    };
    graph->update();
    EXPECT_FALSE(graph->record().has_value());
    EXPECT_TRUE(graph->drawablePoints().isEmpty());
}

TEST(GraphEditorModels, TheVPSPhaseLineBendsThroughTheBreakpointAndJumpsAtTheWrap) {
    const double w = 180;
    const double h = 100;
    struct Case {
        const char* name;
        VPSOscillatorModuleData data;
        QList<QPolygonF> expected;
    };
    const Case cases[] = {
        {"undistorted: one diagonal", {0.0, 0.5, 0.5, 1}, {{{0, h}, {90, 50}, {w, 0}}}},
        {"phase below the breakpoint",
         {0.25, 0.5, 0.5, 1},
         {{{0, 75}, {45, 50}, {135, 0}}, {{135, h}, {w, 75}}}},
        {"phase above the breakpoint",
         {0.75, 0.5, 0.5, 1},
         {{{0, 25}, {45, 0}}, {{45, h}, {135, 50}, {w, 25}}}},
        {"formants 2: the breakpoint at the top, the cycle ends half way up",
         {0.0, 0.5, 2.0, 1},
         {{{0, h}, {90, 0}, {w, 50}}}},
        {"bent low", {0.0, 0.8, 0.2, 1}, {{{0, h}, {144, 80}, {w, 0}}}},
        {"a phase of 1 is the start of the cycle",
         {1.0, 0.5, 0.5, 1},
         {{{0, h}, {90, 50}, {w, 0}}}},
    };
    for (const auto& c : cases) {
        const QList<QPolygonF> runs = VPSOscillatorPhaseLine::lineRuns(c.data, w, h);
        ASSERT_EQ(runs.size(), c.expected.size()) << c.name;
        for (qsizetype r = 0; r < runs.size(); ++r) {
            ASSERT_EQ(runs[r].size(), c.expected[r].size()) << c.name << " run " << r;
            for (qsizetype i = 0; i < runs[r].size(); ++i) {
                EXPECT_NEAR(runs[r][i].x(), c.expected[r][i].x(), 1e-9) << c.name << " " << i;
                EXPECT_NEAR(runs[r][i].y(), c.expected[r][i].y(), 1e-9) << c.name << " " << i;
            }
        }
    }
    // Values no line can be drawn from.
    const VPSOscillatorModuleData unusable[] = {
        {std::nan(""), 0.5, 0.5, 1},
        {0.0, 0.0, 0.5, 1},
        {0.0, 1.0, 0.5, 1},
        {0.0, 0.5, INFINITY, 1},
    };
    for (const auto& data : unusable)
        EXPECT_TRUE(VPSOscillatorPhaseLine::lineRuns(data, w, h).isEmpty()) << data.d;
}

TEST(GraphEditorModels, TheVPSPhaseLineFollowsEachFrameOfItsGraph) {
    VPSOscillatorEditor editor(ModuleType::vpsOscillator);
    auto* graph = editor.viewModel->functionGraph();
    graph->setPixelCount(10);
    VPSOscillatorPhaseLine line;
    QSignalSpy changes(&line, &VPSOscillatorPhaseLine::runsChanged);
    line.setViewModel(graph);
    line.setWidth(180);
    line.setHeight(100);
    line.setInset(1);
    EXPECT_TRUE(line.runs().isEmpty()) << "no frame pulled yet";
    editor.record = {0.0, 0.5, 0.5, 1};
    graph->update();
    ASSERT_EQ(line.runs().size(), 1);
    EXPECT_EQ(line.runs().front().front(), QPointF(1, 101)) << "moved by the inset";
    EXPECT_EQ(line.runs().front().back(), QPointF(181, 1));
    const auto drawn = changes.count();
    graph->update();
    EXPECT_EQ(changes.count(), drawn) << "the same record draws the same line";
    editor.record = {0.25, 0.5, 0.5, 1};
    graph->update();
    EXPECT_EQ(line.runs().size(), 2);
    scriptedKernel<VPSOscillatorModuleKernel>(*editor.module).script = [](uint64_t) {
        return static_cast<const void*>(nullptr);
    };
    graph->update();
    EXPECT_TRUE(line.runs().isEmpty());
}

} // namespace
} // namespace vemo
