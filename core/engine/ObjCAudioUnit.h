#pragma once

#include "core/engine/DSPKernel.h"
#include "platform/audiounit/render/AUAudioUnit.h"

#include <memory>
#include <optional>
#include <vector>

namespace vemo {

/// A bus with its own buffer of maxFrames frames per channel, for pulled inputs and for the
/// instrument's output when the host gives no buffers.
struct BufferedAudioBus {
    std::unique_ptr<AUAudioUnitBus> bus;
    AUAudioFrameCount maxFrames = 0;
    std::vector<float> pcmBuffer; ///< channels one after the other
    AudioBufferList originalAudioBufferList;
    AudioBufferList mutableAudioBufferList;

    void init(const AudioFormat& format, uint32_t maximumChannels);
    void allocateRenderResources(AUAudioFrameCount frames);
    void deallocateRenderResources();
    float* channel(uint32_t index);
};

struct BufferedInputBus : BufferedAudioBus {
    /// Points the mutable list back at the bus's own buffers and asks the host for the input.
    AUAudioUnitStatus pullInput(uint32_t* actionFlags, const AudioTimeStamp* timestamp,
                                AUAudioFrameCount frameCount, int64_t busNumber,
                                const AURenderPullInputBlock* pullInputBlock);
    void prepareInputBufferList();
};

struct BufferedOutputBus : BufferedAudioBus {
    /// Host buffers without data get the bus's own; with zeroFill the frames start silent.
    void prepareOutputBufferList(AudioBufferList* outputList, AUAudioFrameCount frameCount,
                                 bool zeroFill);
};

/// The audio unit base: owns the render engine, declares the buses of its kind (instrument,
/// effect with side chain, MIDI processor), allocates their buffers and gives the host a render
/// block that pulls the inputs and renders with denormals flushed to zero.
class ObjCAudioUnit : public AUAudioUnit {
public:
    enum UnitType : int64_t { instrument = 0, effect = 1, midiProcessor = 2 };

    /// The unit type of a component type ('aumu', 'aumf', 'aumi'), or nothing for any other.
    static std::optional<int64_t> unitTypeFor(FourCharCode componentType);

    /// Throws std::invalid_argument for a component type that is not one of the three.
    explicit ObjCAudioUnit(const AudioComponentDescription& description);
    ~ObjCAudioUnit() override;

    AUAudioUnitStatus allocateRenderResources() override;
    void deallocateRenderResources() override;
    /// Takes the graph lock and resets every lane.
    void reset() override;
    AUAudioUnitBusArray* inputBusses() override { return inputBusArray.get(); }
    AUAudioUnitBusArray* outputBusses() override { return outputBusArray.get(); }
    AUInternalRenderBlock internalRenderBlock() override;

    DSPKernel* kernel() const { return engine.get(); }
    /// Output sample rate, truncated to an integer.
    int64_t vemoSampleRate() const { return sampleRateInteger; }
    /// Hook for the model's unit, which forces hosts to re-read its parameter tree.
    virtual void triggerWorkaroundToParameterTreeRefreshIssue() {}

    const int64_t type;

    /// What the render functions need, without the unit object itself.
    struct RenderContext {
        DSPKernel* kernel = nullptr;
        BufferedInputBus* input = nullptr;
        BufferedInputBus* sideChain = nullptr;
        BufferedOutputBus* output = nullptr;
    };

private:
    std::unique_ptr<DSPKernel> engine;
    std::unique_ptr<AUAudioUnitBusArray> inputBusArray;
    BufferedOutputBus bufferedOutputBus;
    AUAudioUnitBus* outputBus = nullptr;
    std::unique_ptr<AUAudioUnitBus> plainOutputBus;
    BufferedInputBus bufferedInputBus;
    BufferedInputBus sideChainBus;
    std::unique_ptr<AUAudioUnitBusArray> outputBusArray;
    int64_t sampleRateInteger = 0;
    RenderContext renderContext;
};

} // namespace vemo
