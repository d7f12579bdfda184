#include "core/kernels/audio/MeterModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"

#include <cmath>

namespace vemo {

namespace {
using P = MeterModuleParameter;

PeakFollower makeFollower(double release, double hold) {
    PeakFollower f;
    f.attackTime = 0.0001;
    f.releaseTime = release;
    f.holdTime = hold;
    return f;
}
} // namespace

MeterModuleKernel::MeterModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), false),
      leftPeak(makeFollower(0.1, 0.0)), rightPeak(makeFollower(0.1, 0.0)),
      leftMaxPeak(makeFollower(0.2, 1.0)), rightMaxPeak(makeFollower(0.2, 1.0)) {
    parameter(P::on).bindBool(enabled);
    parameter(P::reset).bindTrigger(resetTrigger);
    reset();
    // Silence until the first real publish, rather than a record of zeros that reads 0 dB.
    publishMetadata();
}

void MeterModuleKernel::reset() {
    for (PeakFollower* f : {&leftPeak, &rightPeak, &leftMaxPeak, &rightMaxPeak})
        f->prepare(sampleRate);
    resetRequested = false;
    globalMax = 0.0;
}

double MeterModuleKernel::decibels(double level) {
    return level < silenceFloor ? floorDecibels : 20.0 * std::log10(level);
}

void MeterModuleKernel::publishMetadata() {
    MeterModuleData record{decibels(leftPeak.level), decibels(rightPeak.level),
                           decibels(leftMaxPeak.level), decibels(rightMaxPeak.level),
                           floorDecibels};
    if (resetRequested) {
        resetRequested = false;
        globalMax = 0.0;
    }
    record.globalMaxPeak = decibels(globalMax);
    published.write(record);
}

const void* MeterModuleKernel::pullMetadata(uint64_t) {
    pulled = published.read();
    return &pulled;
}

template <int N>
void MeterModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    beginProcess<N>(voices);
    // The trigger is written only when a value arrives; the request it raises waits for the
    // next publish, so a tap is never lost to a quick release, and every new tap fires again.
    if (resetTrigger) {
        resetTrigger = false;
        resetRequested = true;
    }
    if (!enabled) return;

    double left = 0.0;
    double right = 0.0;
    for (int v = 0; v < N; ++v) {
        left += voices.left[v];
        right += voices.right[v];
    }
    // A non-finite sample would stay in the followers for good.
    const double xLeft = std::fabs(finiteOrZero(left));
    const double xRight = std::fabs(finiteOrZero(right));
    leftPeak.step(xLeft);
    rightPeak.step(xRight);
    leftMaxPeak.step(xLeft);
    rightMaxPeak.step(xRight);
    globalMax = maxNum(globalMax, maxNum(xRight, xLeft));
}

template void MeterModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void MeterModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void MeterModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void MeterModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeMeterModuleAdapter() {
    return makeModuleAdapterFor<MeterModuleKernel>();
}

} // namespace vemo
