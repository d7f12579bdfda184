// The modulator editors' view models over real modules: which parameter each control binds,
// the scopes they own and which of Rate and Offset a synced modulator's rate controls act on.

#include "VemoLibrary/editors/modulation/AudioToModModuleViewModel.h"
#include "VemoLibrary/editors/modulation/EnvelopeFollowerModuleViewModel.h"
#include "VemoLibrary/editors/modulation/EnvelopeGeneratorModuleViewModel.h"
#include "VemoLibrary/editors/modulation/LFOModuleViewModel.h"
#include "VemoLibrary/editors/modulation/RandomModuleViewModel.h"
#include "VemoLibrary/editors/modulation/SimpleLFOModuleViewModel.h"
#include "tests/editors/EditorViewModelFixture.h"

#include <string>

namespace vemo {
namespace {

// The base fixture provides make, select, control and boundIndex; this subclass only chooses which
// view model class each modulator type gets.
class ModulatorEditorViewModelsTest : public test::EditorViewModelFixture {
protected:
    // Builds a new view model from the given state for the six modulator types tested here,
    // passing &owner as its parent. Any other type gives nullptr, which the binding test below
    // turns into a failed assertion for that case.
    ModuleViewModel* makeViewModel(ModuleType type, const ModuleViewModel::State& state) override {
        switch (type) {
        case ModuleType::audioToMod:
            return new AudioToModModuleViewModel(state, &owner);
        case ModuleType::envelopeFollower:
            return new EnvelopeFollowerModuleViewModel(state, &owner);
        case ModuleType::envelopeGenerator:
            return new EnvelopeGeneratorModuleViewModel(state, &owner);
        case ModuleType::lfo:
            return new LFOModuleViewModel(state, &owner);
        case ModuleType::random:
            return new RandomModuleViewModel(state, &owner);
        case ModuleType::simpleLFO:
            return new SimpleLFOModuleViewModel(state, &owner);
        default:
            return nullptr;
        }
    }
};

// For each modulator, checks four things: the created object is exactly the expected class, it
// counts as a modulator, on binds index 0, and the listed controls bind 1, 2, 3 and so on. The
// class check uses the Qt meta-object name, so a wrong arm in makeViewModel shows up.
TEST_F(ModulatorEditorViewModelsTest, EveryEditorBindsItsControlsToItsParameters) {
    struct Case {
        ModuleType type;
        const char* viewModelClass;
        // Qt property names of the controls, in parameter order. Entry i must bind index i + 1,
        // because index 0 belongs to on.
        std::vector<const char*> controls; // by parameter index from 1
    };
    const Case cases[] = {
        {ModuleType::audioToMod, "AudioToModModuleViewModel", {"depth"}},
        {ModuleType::envelopeFollower,
         "EnvelopeFollowerModuleViewModel",
         {"mode", "attack", "hold", "release"}},
        {ModuleType::envelopeGenerator,
         "EnvelopeGeneratorModuleViewModel",
         {"mode", "time1", "time2", "time3", "level1", "level2", "level3", "slope1", "slope2",
          "slope3", "legato", "biased"}},
        {ModuleType::lfo,
         "LFOModuleViewModel",
         {"waveform", "sync", "rate", "offset", "tilt", "phase", "depth", "bias", "cycles",
          "triggerMode"}},
        {ModuleType::random,
         "RandomModuleViewModel",
         {"mode", "sync", "rate", "offset", "tilt", "smooth", "phase", "depth", "bias", "cycles",
          "triggerMode"}},
        {ModuleType::simpleLFO, "SimpleLFOModuleViewModel", {"waveform", "sync", "rate", "offset"}},
    };
    for (const Case& c : cases) {
        ModuleViewModel* viewModel = make(c.type);
        ASSERT_NE(viewModel, nullptr) << c.viewModelClass;
        // className includes the namespace, so the expected name is built with a prefix, for
        // example "vemo::LFOModuleViewModel".
        EXPECT_STREQ(viewModel->metaObject()->className(),
                     (std::string("vemo::") + c.viewModelClass).c_str());
        EXPECT_TRUE(viewModel->isModulator()) << c.viewModelClass;
        EXPECT_EQ(boundIndex(viewModel->on()), 0) << c.viewModelClass;
        // The position in the list sets the expected index: for the envelope follower, "mode" is
        // checked against 1 and "release" against 4.
        for (std::size_t i = 0; i < c.controls.size(); ++i)
            EXPECT_EQ(boundIndex(control(viewModel, c.controls[i])), int64_t(i + 1))
                << c.viewModelClass << "." << c.controls[i];
    }
}

// Checks the item count of each list control, and that selecting an index shows that item's name.
// For example, Random's mode at index 2 reads "Chance".
TEST_F(ModulatorEditorViewModelsTest, ListsCarryTheirItems) {
    auto* random = make<RandomModuleViewModel>(ModuleType::random);
    EXPECT_EQ(random->mode()->itemCount(), 3);
    // Twelve sync choices. The rate tests below treat index 0 as free running and every other
    // index as synced.
    EXPECT_EQ(random->sync()->itemCount(), 12);
    EXPECT_EQ(random->triggerMode()->itemCount(), 3);
    select(random->mode(), 2);
    EXPECT_EQ(random->mode()->displayValue(), "Chance");
    select(random->triggerMode(), 2);
    EXPECT_EQ(random->triggerMode()->displayValue(), "Legato");

    auto* follower = make<EnvelopeFollowerModuleViewModel>(ModuleType::envelopeFollower);
    EXPECT_EQ(follower->mode()->itemCount(), 2);
    select(follower->mode(), 1);
    EXPECT_EQ(follower->mode()->displayValue(), "RMS");

    auto* generator = make<EnvelopeGeneratorModuleViewModel>(ModuleType::envelopeGenerator);
    EXPECT_EQ(generator->mode()->itemCount(), 3);
    select(generator->mode(), 2);
    EXPECT_EQ(generator->mode()->displayValue(), "Loop");
    EXPECT_EQ(generator->legato()->itemCount(), 2);
    EXPECT_EQ(generator->biased()->itemCount(), 2);
}

// Random's scope is bipolar and rests in the middle; the follower's is unipolar and rests at
// the bottom, until the kernel sends samples.
TEST_F(ModulatorEditorViewModelsTest, ScopesStartFlatAtTheirRestValue) {
    struct Case {
        ModulatorOscilloscopeViewModel* scope;
        bool bipolar;
        double rest;
    };
    const Case cases[] = {
        {make<RandomModuleViewModel>(ModuleType::random)->oscilloscope(), true, 0.5},
        {make<LFOModuleViewModel>(ModuleType::lfo)->oscilloscope(), true, 0.5},
        {make<EnvelopeFollowerModuleViewModel>(ModuleType::envelopeFollower)->oscilloscope(), false,
         0.0},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.scope, nullptr);
        EXPECT_EQ(c.scope->isBipolar(), c.bipolar);
        // No pull has run yet, so the counter is still at zero.
        EXPECT_EQ(c.scope->pullCounter(), 0);
        // The buffer is full-length from construction, and every sample equals the rest value. The
        // first draw is therefore a flat line at 0.5 for the bipolar scopes and at 0.0 for the
        // follower.
        ASSERT_EQ(c.scope->buffer().buffer.size(), ModulatorOscilloscopeViewModel::sampleCount);
        for (double sample : c.scope->buffer().buffer) ASSERT_EQ(sample, c.rest);
    }
}

// Sync index 0 is free running and the shared dial shows rate. Each synced index tried (1, 5, 11)
// swaps the dial to offset.
TEST_F(ModulatorEditorViewModelsTest, RandomRateControlsFollowSync) {
    auto* random = make<RandomModuleViewModel>(ModuleType::random);
    QSignalSpy switched(random, &RandomModuleViewModel::rateOrOffsetChanged);
    select(random->sync(), 0);
    EXPECT_EQ(random->rateOrOffset(), random->rate());
    EXPECT_EQ(random->rate()->displayName(), "Rate");
    for (int sync : {1, 5, 11}) {
        select(random->sync(), sync);
        EXPECT_EQ(random->rateOrOffset(), random->offset()) << sync;
    }
    // The first select(0) emits only if sync did not already start at 0, so only one switch is
    // certain. Going back to 0 after the synced indices must then raise the count strictly.
    EXPECT_GE(switched.size(), 1);
    const auto before = switched.size();
    select(random->sync(), 0);
    EXPECT_EQ(random->rateOrOffset(), random->rate());
    EXPECT_GT(switched.size(), before);
}

// The values offered on the dial follow the same swap: one value while free, and an empty list
// while synced, when the dial shows offset.
TEST_F(ModulatorEditorViewModelsTest, LFORateDialOffersItsValuesOnlyWhileFree) {
    auto* lfo = make<LFOModuleViewModel>(ModuleType::lfo);
    QSignalSpy switched(lfo, &LFOModuleViewModel::rateOrOffsetChanged);
    select(lfo->sync(), 0);
    EXPECT_EQ(lfo->rateOrOffset(), lfo->rate());
    EXPECT_EQ(lfo->rateDefaultValues(), QStringList{"261.6256"});
    select(lfo->sync(), 3);
    EXPECT_EQ(lfo->rateOrOffset(), lfo->offset());
    EXPECT_TRUE(lfo->rateDefaultValues().isEmpty());
    EXPECT_GE(switched.size(), 1);
}

// One rule for every synced modulator: Rate with its values while free, Offset without.
TEST_F(ModulatorEditorViewModelsTest, SimpleLFORateDialFollowsSync) {
    auto* lfo = make<SimpleLFOModuleViewModel>(ModuleType::simpleLFO);
    select(lfo->sync(), 0);
    EXPECT_EQ(lfo->rateOrOffset(), lfo->rate());
    EXPECT_EQ(lfo->rateDefaultValues(), (QStringList{"0.5", "2.0"}));
    select(lfo->sync(), 7);
    EXPECT_EQ(lfo->rateOrOffset(), lfo->offset());
    EXPECT_TRUE(lfo->rateDefaultValues().isEmpty());
    select(lfo->sync(), 0);
    EXPECT_EQ(lfo->rateOrOffset(), lfo->rate());
    EXPECT_EQ(lfo->waveform()->itemCount(), 11);
    EXPECT_EQ(lfo->value(), 0.5);
}

// Waveform 0 hides tilt and 1 and 2 show it. The four cases alternate, so each of the last three
// selects flips showsTilt. The first may not, depending on the starting waveform, hence at least 3
// changes.
TEST_F(ModulatorEditorViewModelsTest, LFOShowsTiltForEveryWaveformButTheSine) {
    auto* lfo = make<LFOModuleViewModel>(ModuleType::lfo);
    QSignalSpy changed(lfo, &LFOModuleViewModel::showsTiltChanged);
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, true}, {0, false}};
    for (const auto& [waveform, tilt] : cases) {
        select(lfo->waveform(), waveform);
        EXPECT_EQ(lfo->showsTilt(), tilt) << waveform;
    }
    EXPECT_GE(changed.size(), 3);
    // Three waveforms here, against eleven in the Simple LFO above.
    EXPECT_EQ(lfo->waveform()->itemCount(), 3);
}

} // namespace
} // namespace vemo
