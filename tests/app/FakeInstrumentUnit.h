#pragma once

// A stand-in for the system's unit as the application's engine hosts it: the render half is a
// real ObjCAudioUnit playing a small instrument of real kernels; the rest (full state, factory
// presets) is recorded for the test, and a state can be refused as the system's unit refuses
// one it cannot take.

#include "app/AudioEngine.h"
#include "core/engine/ObjCAudioUnit.h"
#include "platform/audiounit/model/AUAudioUnitHostInterface.h"
#include "tests/support/InstrumentGraph.h"

#include <atomic>
#include <vector>

namespace vemo::test {

class FakeInstrumentUnit : public AUAudioUnitHostInterface, public ObjCAudioUnit {
public:
    explicit FakeInstrumentUnit(
        const AudioComponentDescription& description = AudioEngine::componentDescription())
        : ObjCAudioUnit(description), graph(*this, true) {}

    std::optional<QVariantMap> fullStateForDocument() const override { return state; }
    void setFullStateForDocument(const std::optional<QVariantMap>& newState) override {
        if (newState) restoredStates.push_back(*newState);
        state = newState;
    }
    std::optional<AUError> restoreFullStateForDocument(const QVariantMap& newState) override {
        if (refusal) return refusal;
        return AUAudioUnitHostInterface::restoreFullStateForDocument(newState);
    }
    QList<AUAudioUnitPreset> factoryPresets() const override { return presets; }
    void setCurrentPreset(const std::optional<AUAudioUnitPreset>& preset) override {
        selectedPresets.push_back(preset);
        AUAudioUnitHostInterface::setCurrentPreset(preset);
    }

    /// Counts render calls (from whatever thread renders).
    AUInternalRenderBlock internalRenderBlock() override {
        inner = ObjCAudioUnit::internalRenderBlock();
        return {countingRender, this};
    }

    std::optional<QVariantMap> state;
    /// Set: every state restored is refused with this, and the unit keeps what it has.
    std::optional<AUError> refusal;
    QList<AUAudioUnitPreset> presets{{1, "Default"}, {2, "Init"}};
    std::vector<QVariantMap> restoredStates;
    std::vector<std::optional<AUAudioUnitPreset>> selectedPresets;
    std::atomic<uint64_t> renderCalls{0};
    /// The engine's render threads when the first render call came.
    std::atomic<std::size_t> threadsAtFirstRender{0};

private:
    static AUAudioUnitStatus countingRender(void* context, uint32_t* flags,
                                            const AudioTimeStamp* timestamp,
                                            AUAudioFrameCount frames, int64_t bus,
                                            AudioBufferList* output, const AURenderEvent* events,
                                            const AURenderPullInputBlock* pull) {
        auto& self = *static_cast<FakeInstrumentUnit*>(context);
        if (self.renderCalls.fetch_add(1, std::memory_order_relaxed) == 0)
            self.threadsAtFirstRender.store(self.kernel()->renderThreads());
        return self.inner(flags, timestamp, frames, bus, output, events, pull);
    }

    AUInternalRenderBlock inner;
    InstrumentGraph graph;
};

} // namespace vemo::test
