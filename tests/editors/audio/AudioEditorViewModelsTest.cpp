// The audio editors' view models over real modules: which parameter each control binds, the
// layout rules of the list parameters, the retitled controls and the curves the graphs draw.

#include "VemoLibrary/editors/audio/AllPassModuleViewModel.h"
#include "VemoLibrary/editors/audio/AmpEnvelopeModuleViewModel.h"
#include "VemoLibrary/editors/audio/BalanceModuleViewModel.h"
#include "VemoLibrary/editors/audio/ChorusModuleViewModel.h"
#include "VemoLibrary/editors/audio/ClipperModuleViewModel.h"
#include "VemoLibrary/editors/audio/CombFilterModuleViewModel.h"
#include "VemoLibrary/editors/audio/CompressorModuleViewModel.h"
#include "VemoLibrary/editors/audio/CorrelationModuleViewModel.h"
#include "VemoLibrary/editors/audio/DCBlockerModuleViewModel.h"
#include "VemoLibrary/editors/audio/DSOscillatorModuleViewModel.h"
#include "VemoLibrary/editors/audio/DegraderGraphFunction.h"
#include "tests/editors/EditorViewModelFixture.h"

#include <QMetaProperty>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace vemo {
namespace {

// The fixture's grid supplies the module and the lane. This subclass only picks the concrete view
// model class for each of the ten audio types it covers, and parents each one to the fixture's
// owner object, so it lives as long as the test.
class AudioEditorViewModelsTest : public test::EditorViewModelFixture {
protected:
    // The fixture's make calls this after it has added the module to lane 0. The caller does not
    // own the returned pointer, because the owner QObject is its parent.
    ModuleViewModel* makeViewModel(ModuleType type, const ModuleViewModel::State& state) override {
        switch (type) {
        case ModuleType::allPass:
            return new AllPassModuleViewModel(state, &owner);
        case ModuleType::ampEnvelope:
            return new AmpEnvelopeModuleViewModel(state, &owner);
        case ModuleType::balance:
            return new BalanceModuleViewModel(state, &owner);
        case ModuleType::chorus:
            return new ChorusModuleViewModel(state, &owner);
        case ModuleType::clipper:
            return new ClipperModuleViewModel(state, &owner);
        case ModuleType::combFilter:
            return new CombFilterModuleViewModel(state, &owner);
        case ModuleType::compressor:
            return new CompressorModuleViewModel(state, &owner);
        case ModuleType::correlation:
            return new CorrelationModuleViewModel(state, &owner);
        case ModuleType::dcBlocker:
            return new DCBlockerModuleViewModel(state, &owner);
        case ModuleType::dsOscillator:
            return new DSOscillatorModuleViewModel(state, &owner);
        // Any other type gives null. The untyped make hands that back as is, and make<ViewModel>
        // turns it into a failed EXPECT_NE.
        default:
            return nullptr;
        }
    }
};

// For every editor, this checks the concrete class and the bindings. Each named control must reach
// the parameter whose index is its position in the list plus one, and the On switch must reach
// index 0.
TEST_F(AudioEditorViewModelsTest, EveryEditorBindsItsControlsToItsParameters) {
    struct Case {
        ModuleType type;
        const char* viewModelClass;
        std::vector<const char*> controls; // by parameter index from 1
    };
    // Correlation's empty control list still checks its class and its On binding; the inner loop
    // simply does nothing.
    const Case cases[] = {
        {ModuleType::allPass, "AllPassModuleViewModel", {"type", "frequency", "q"}},
        {ModuleType::balance, "BalanceModuleViewModel", {"pan"}},
        {ModuleType::chorus, "ChorusModuleViewModel", {"rate1", "rate2", "intensity", "mix"}},
        {ModuleType::ampEnvelope,
         "AmpEnvelopeModuleViewModel",
         {"type", "attack", "decay", "sustain", "release", "legato"}},
        {ModuleType::clipper, "ClipperModuleViewModel", {"type", "drive"}},
        {ModuleType::combFilter,
         "CombFilterModuleViewModel",
         {"mode", "frequency", "leftTime", "rightTime", "blend", "feedback", "feedforward",
          "feedbackLowPassCutoff", "outputHighPassCutoff"}},
        {ModuleType::compressor,
         "CompressorModuleViewModel",
         {"threshold", "ratio", "knee", "makeUp", "attack", "release", "mix"}},
        {ModuleType::correlation, "CorrelationModuleViewModel", {}},
        {ModuleType::dcBlocker, "DCBlockerModuleViewModel", {"frequency"}},
        {ModuleType::dsOscillator,
         "DSOscillatorModuleViewModel",
         {"phase", "shape", "harmonics", "level"}},
    };
    for (const Case& c : cases) {
        ModuleViewModel* viewModel = make(c.type);
        ASSERT_NE(viewModel, nullptr) << c.viewModelClass;
        // Qt's className includes the namespace, so the expected name is prefixed with "vemo::".
        EXPECT_STREQ(viewModel->metaObject()->className(),
                     (std::string("vemo::") + c.viewModelClass).c_str());
        // boundIndex keeps only the low 32 bits of the parameter address, so index 0 is the On
        // parameter whatever the upper bits hold.
        EXPECT_EQ(boundIndex(viewModel->on()), 0) << c.viewModelClass;
        for (std::size_t i = 0; i < c.controls.size(); ++i)
            EXPECT_EQ(boundIndex(control(viewModel, c.controls[i])), int64_t(i + 1))
                << c.viewModelClass << "." << c.controls[i];
    }
    // The Compressor's eighth parameter has no control of its own: the meter's peak resets it.
    auto* compressor = make<CompressorModuleViewModel>(ModuleType::compressor);
    // Index 8 comes right after the seven listed Compressor controls, the last of which is Mix at
    // 7.
    EXPECT_EQ(boundIndex(compressor->gainReductionReset()), 8);
    // The Amp Envelope is a modulator.
    EXPECT_TRUE(make(ModuleType::ampEnvelope)->isModulator());
}

// Each select writes the list parameter and runs the queued calls, so every show flag is read
// after the view model has heard the change.
TEST_F(AudioEditorViewModelsTest, ListParametersDecideWhichControlsAreShown) {
    auto* allPass = make<AllPassModuleViewModel>(ModuleType::allPass);
    QSignalSpy allPassLayout(allPass, &AllPassModuleViewModel::layoutChanged);
    // Type 0 lays out without Q and type 1 with it. The spy only requires at least one
    // layoutChanged, because the starting type decides whether the first select emits.
    select(allPass->type(), 0);
    EXPECT_FALSE(allPass->showsQ());
    select(allPass->type(), 1);
    EXPECT_TRUE(allPass->showsQ());
    EXPECT_GE(allPassLayout.size(), 1);

    auto* envelope = make<AmpEnvelopeModuleViewModel>(ModuleType::ampEnvelope);
    // Only the first type, AR, hides Decay and Sustain.
    const bool decayAndSustain[] = {false, true, true}; // "AR", "ADR", "ADSR"
    for (int type = 0; type < 3; ++type) {
        select(envelope->type(), type);
        EXPECT_EQ(envelope->showsDecayAndSustain(), decayAndSustain[type]) << type;
    }
    // Legato is a list parameter with two items.
    EXPECT_EQ(envelope->legato()->itemCount(), 2);

    auto* comb = make<CombFilterModuleViewModel>(ModuleType::combFilter);
    // Each pair is {showsFrequency, showsTimes} for modes 0, 1 and 2; the third mode shows neither
    // column.
    const std::pair<bool, bool> columns[] = {{true, false}, {false, true}, {false, false}};
    for (int mode = 0; mode < 3; ++mode) {
        select(comb->mode(), mode);
        EXPECT_EQ(comb->showsFrequency(), columns[mode].first) << mode;
        EXPECT_EQ(comb->showsTimes(), columns[mode].second) << mode;
    }
}

// The module is built without a description or a parameter group, so the Type control gets no
// parameter. The view model must then lay out as type 0 does, without Q.
TEST_F(AudioEditorViewModelsTest, AnUnboundAllPassTypeLaysOutAsFirstOrder) {
    auto module = std::make_shared<VemoModule>(
        std::make_shared<ModuleInfo>(ModuleType::allPass, "AllPass", "All Pass", true),
        ModuleAddress{7});
    // No grid is passed, so nothing in this view model reaches a kernel.
    AllPassModuleViewModel viewModel({module, ModuleLaneType::audio, nullptr, nullptr, {}});
    EXPECT_FALSE(viewModel.type()->hasParameterAssociated());
    EXPECT_FALSE(viewModel.showsQ());
}

// A control's displayName is its own title, separate from the bound parameter's name. Shortening
// the label must leave the parameter's name unchanged.
TEST_F(AudioEditorViewModelsTest, CombFilterRetitlesTwoControlsButNotTheirParameters) {
    auto* comb = make<CombFilterModuleViewModel>(ModuleType::combFilter);
    EXPECT_EQ(comb->feedback()->displayName(), "F-Back");
    EXPECT_EQ(comb->feedforward()->displayName(), "F-Forward");
    EXPECT_EQ(comb->feedback()->parameter()->displayName(), "Feedback");
    EXPECT_EQ(comb->feedforward()->parameter()->displayName(), "Feedforward");
    EXPECT_EQ(comb->blend()->displayName(), "Blend");
    // Binding again keeps the short titles.
    comb->feedback()->setParameter(comb->feedback()->parameter());
    EXPECT_EQ(comb->feedback()->displayName(), "F-Back");
}

// curve(data, x) maps x in [0, 1] over one sine period, so x = 0.25 is the positive peak and x =
// 0.75 the negative one. The second field of the data is the threshold.
TEST(ClipperCurveTest, ClipsOnePeriodOfASineAndWrapKeepsItsPeaksAtThresholdOne) {
    using T = ClipperModuleParameterTypeItem;
    for (T type : {T::soft, T::hard, T::fold, T::wrap}) {
        const ClipperModuleData data{type, 1.0};
        EXPECT_NEAR(ClipperModuleViewModel::curve(data, 0.0), 0.0, 1e-12);
        // Both ends of the period are zero crossings, and every clip type keeps them at zero.
        EXPECT_NEAR(ClipperModuleViewModel::curve(data, 0.5), 0.0, 1e-9);
        // A threshold of 1 leaves the peaks near ±1 (Wrap's 0.9999 keeps them from wrapping).
        EXPECT_GT(ClipperModuleViewModel::curve(data, 0.25), 0.99) << int(type);
        EXPECT_LT(ClipperModuleViewModel::curve(data, 0.75), -0.99) << int(type);
    }
    // More drive: a lower threshold squares the hard clip.
    EXPECT_DOUBLE_EQ(ClipperModuleViewModel::curve({T::hard, 0.5}, 0.25), 1.0);
    // With threshold 0.5, the output is the clipped sine divided by the threshold. sin(2π/12) =
    // 0.5 already reaches the threshold and reads 1.0, just as the peak at 0.25 does.
    EXPECT_NEAR(ClipperModuleViewModel::curve({T::hard, 0.5}, 1.0 / 12), 1.0, 1e-12);
    // A type value outside the enumeration yields NaN instead of a point on the curve.
    EXPECT_TRUE(std::isnan(ClipperModuleViewModel::curve({static_cast<T>(9), 1.0}, 0.25)));
}

// Setting the pixel count sizes the point vector at one point per pixel plus the closing end, so
// 112 pixels give 113 points. update then fills the y values from the module's kernel.
TEST_F(AudioEditorViewModelsTest, GraphsPullTheKernelsRecordEveryFrame) {
    auto* clipper = make<ClipperModuleViewModel>(ModuleType::clipper);
    auto* graph = clipper->functionGraph();
    graph->setPixelCount(112);
    ASSERT_EQ(graph->points().size(), 113u);
    graph->update();
    EXPECT_EQ(graph->drawablePoints().size(), 113);
    for (const auto& point : graph->points()) {
        EXPECT_TRUE(std::isfinite(point.y));
        // With the kernel's default record, the clipper's curve stays inside ±1.
        EXPECT_LE(std::abs(point.y), 1.0 + 1e-9);
    }
    auto* oscillator = make<DSOscillatorModuleViewModel>(ModuleType::dsOscillator);
    oscillator->functionGraph()->setPixelCount(10);
    oscillator->functionGraph()->update();
    // The oscillator's graph follows the same plus-one rule: 10 pixels give 11 drawable points.
    EXPECT_EQ(oscillator->functionGraph()->drawablePoints().size(), 11);
}

// waveform(data, x) draws one period starting at data.phase. A phase of 0.25 therefore shifts
// every sample a quarter period to the left of phase 0.
TEST(DSOscillatorWaveformTest, ShowsOnePeriodFromThePhase) {
    const DSOscillatorModuleData start{0.0, 0.3, 0.4, 1.0};
    DSOscillatorModuleData quarter = start;
    quarter.phase = 0.25;
    for (double x : {0.0, 0.1, 0.3, 0.6, 0.74}) {
        EXPECT_DOUBLE_EQ(DSOscillatorModuleViewModel::waveform(quarter, x),
                         DSOscillatorModuleViewModel::waveform(start, x + 0.25))
            << x;
    }
    // Wrapped into one period: x = 1 is the period's end, just below its start.
    EXPECT_NEAR(DSOscillatorModuleViewModel::waveform(quarter, 0.75),
                DSOscillatorModuleViewModel::waveform(start, 0.0), 1e-6);
    // Level scales the whole waveform. Level 0 gives exact zeros at every x, including the
    // period's end.
    DSOscillatorModuleData silent = start;
    silent.level = 0.0;
    for (double x : {0.0, 0.2, 0.5, 0.9, 1.0})
        EXPECT_EQ(DSOscillatorModuleViewModel::waveform(silent, x), 0.0) << x;
    // A NaN phase must still produce a finite value.
    DSOscillatorModuleData lost = start;
    lost.phase = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isfinite(DSOscillatorModuleViewModel::waveform(lost, 0.5)));
}

// The third field is the wet mix. At 0 the result is the plain sine, at 1 the held and crushed
// value, and at 0.5 their average, here (dry + 1) / 2 because the held capture crushes to 1.
TEST(DegraderGraphFunctionTest, HoldsCrushesAndMixesOnePeriodOfASine) {
    const double x = 0.3;
    const double dry = std::sin(2 * std::numbers::pi * x);
    EXPECT_DOUBLE_EQ(degraderGraphValue({0.01, 4095, 0.0}, x), dry);
    // Twelve captures per period: x = 0.3 holds the capture at 0.25, the peak, crushed to 1.
    EXPECT_NEAR(degraderGraphValue({0.01, 1, 1.0}, x), 1.0, 1e-12);
    EXPECT_NEAR(degraderGraphValue({0.01, 4095, 0.5}, x), 0.5 * (dry + 1.0), 1e-3);
}

// The cases show indicatorOffset is linear in the correlation at a size of 16: −116 per unit. So 1
// sits at −116 and −1 at +116, while 1.5 and −2 land past those marks at −174 and +232 without
// clamping.
TEST(CorrelationIndicatorTest, SitsOnTheMarksAndGoesBeyondThemUnclamped) {
    const std::pair<double, double> cases[] = {
        {1.0, -116.0}, {0.0, 0.0}, {-1.0, 116.0}, {1.5, -174.0}, {-2.0, 232.0}};
    for (const auto& [correlation, offset] : cases)
        EXPECT_DOUBLE_EQ(CorrelationModuleViewModel::indicatorOffset(correlation, 16), offset)
            << correlation;
}

// The Correlation module is switched off first. Its indicator offset must still come back valid
// and finite, so the meter keeps reading while the module is off.
TEST_F(AudioEditorViewModelsTest, TheMetersPullTheirKernelsWhetherOnOrOff) {
    auto* correlation = make<CorrelationModuleViewModel>(ModuleType::correlation);
    correlation->on()->parameter()->setValue(0.0f);
    const QVariant offset = correlation->pullIndicatorOffset(16);
    ASSERT_TRUE(offset.isValid());
    EXPECT_TRUE(std::isfinite(offset.toDouble()));
    auto* dc = make<DCBlockerModuleViewModel>(ModuleType::dcBlocker);
    // A fresh DC Blocker kernel puts the indicator at its centre, 0.
    EXPECT_DOUBLE_EQ(dc->pullIndicatorOffset(16, 1), 0.0);
}

// With these arguments, the offset is 55 × level, with the level clamped to [−1, 1]: 0.5 gives
// 27.5, and 3 gives 55. NaN reads as the lowest mark, −55, and infinity clamps to +55.
TEST(DCBlockerIndicatorTest, ClampsTheLevelAndShowsNotANumberAsMinusOne) {
    const std::pair<double, double> cases[] = {{0.0, 0.0},
                                               {0.5, 27.5},
                                               {1.0, 55.0},
                                               {3.0, 55.0},
                                               {-1.0, -55.0},
                                               {-7.0, -55.0},
                                               {std::numeric_limits<double>::quiet_NaN(), -55.0},
                                               {std::numeric_limits<double>::infinity(), 55.0}};
    for (const auto& [level, offset] : cases)
        EXPECT_DOUBLE_EQ(DCBlockerModuleViewModel::indicatorOffset(level, 16, 1), offset) << level;
}

} // namespace
} // namespace vemo
