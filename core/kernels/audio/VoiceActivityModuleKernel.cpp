#include "core/kernels/audio/VoiceActivityModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/audio/PeakFollower.h"

#include <chrono>
#include <cmath>

namespace vemo {

namespace {
using P = VoiceActivityModuleParameter;
constexpr double attackSeconds = 0.0001;
constexpr double releaseSeconds = 0.1;
/// Long enough to be cheap, short enough for the drain to notice it should stop.
constexpr std::chrono::milliseconds noteWait{100};

/// Level mapped linearly from -60 dB (0) to 0 dB (1); silence gives 0.
double displayValue(double level) {
    if (!(level > 0.0)) return 0.0;
    return clampNum(1.0 + std::log10(level) / 3.0, 0.0, 1.0);
}

/// Velocity truncated toward zero into the record's signed byte.
int8_t recordVelocity(double velocity) {
    return static_cast<int8_t>(std::trunc(clampNum(velocity, -128.0, 127.0)));
}
} // namespace

VoiceActivityModuleKernel::VoiceActivityModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), false) {
    parameter(P::on).bindBool(enabled);
    reset();
}

void VoiceActivityModuleKernel::reset() {
    attack = PeakFollower::coefficient(sampleRate, attackSeconds);
    release = PeakFollower::coefficient(sampleRate, releaseSeconds);
    levelLeft.fill(0.0);
    levelRight.fill(0.0);
    for (std::atomic<double>& value : displayValues) value.store(0.0, std::memory_order_relaxed);
    // Records waiting in the queue stay: the editor still wants them.
}

bool VoiceActivityModuleKernel::atRest() const {
    // Note records come only with voice events, which come only with MIDI.
    if (!enabled) return true;
    const int n = laneVoices();
    return allZero(levelLeft.data(), n) && allZero(levelRight.data(), n);
}

void VoiceActivityModuleKernel::publishMetadata() {
    for (int64_t v = 0; v < voiceCount && v < 8; ++v) {
        const auto k = static_cast<std::size_t>(v);
        displayValues[2 * k].store(displayValue(levelLeft[k]), std::memory_order_relaxed);
        displayValues[2 * k + 1].store(displayValue(levelRight[k]), std::memory_order_relaxed);
    }
}

const void* VoiceActivityModuleKernel::pullMetadata(uint64_t id) {
    if (id < displayValueCount) {
        pulledValue = displayValues[id].load(std::memory_order_relaxed);
        return &pulledValue;
    }
    if (id == noteRecordID)
        return notes.wait_dequeue_timed(pulledRecord, noteWait) ? &pulledRecord : nullptr;
    return nullptr;
}

template <int N>
void VoiceActivityModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    beginProcess<N>(voices);
    if (!enabled) return;

    for (const VoiceEvent& event : voices.voiceEvents) {
        if (event.voice >= 8) continue;
        const double velocity = voices.velocity[event.voice];
        // try_enqueue never allocates: a full queue drops the newest record.
        notes.try_enqueue({static_cast<uint8_t>(event.voice), voices.note[event.voice],
                           recordVelocity(event.on ? velocity : -velocity)});
    }
    for (int v = 0; v < N; ++v) {
        // A non-finite sample would stay in the follower for good.
        levelLeft[v] = PeakFollower::follow(levelLeft[v], std::fabs(finiteOrZero(voices.left[v])),
                                            attack, release);
        levelRight[v] = PeakFollower::follow(
            levelRight[v], std::fabs(finiteOrZero(voices.right[v])), attack, release);
    }
}

template void VoiceActivityModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void VoiceActivityModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void VoiceActivityModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void VoiceActivityModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeVoiceActivityModuleAdapter() {
    return makeModuleAdapterFor<VoiceActivityModuleKernel>();
}

} // namespace vemo
