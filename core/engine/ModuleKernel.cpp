/*
 * Implements the base kernel's construction, sample-rate setup, voice count and modulation-target
 * bookkeeping, plus the checks that decide how a block renders. A modulator's parameters are its
 * own followed by one per-voice amount for each of the eight slots. Setting or removing a target
 * edits modulationTargets and bumps targetsRevision; a first-time target gets a modulation block
 * and joins its owner's modulatedParameters. updatesAfterFirstFrame and parametersSettled read the
 * ramp bitmask, the pending flags and those modulation blocks.
 */
#include "core/engine/ModuleKernel.h"

#include <bit>
#include <cmath>

namespace vemo {

ModuleKernel::ModuleKernel(std::size_t parameterCount, bool modulator)
    : isModulator(modulator), parameters(parameterCount + (modulator ? modulationSlotCount : 0)),
      declaredParameterCount(parameterCount) {
    // A parameter joins this list only once, when it first gets a modulation block, so this
    // capacity lets it grow without reallocating.
    modulatedParameters.reserve(parameters.size());
    for (KernelParameter& p : parameters) p.owner = this;
    if (!isModulator) return;
    modulationTargets.reserve(modulationSlotCount);
    // With five own parameters, slot 2's amount is parameter 7: linear, -1 to 1, starting at 0.
    for (std::size_t s = 0; s < modulationSlotCount; ++s)
        parameters[parameterCount + s].bindPerVoice(
            modulationAmounts[s], ParameterScalingCurve::linear, true, -1.0, 1.0, 0.0);
}

ModuleKernel::~ModuleKernel() = default;

void ModuleKernel::clearModulationTargets() {
    for (KernelParameter* target : modulationTargets) target->clearModulation();
}

const void* ModuleKernel::pullMetadata(uint64_t) {
    return nullptr;
}

void ModuleKernel::publishMetadata() {}

void ModuleKernel::allocateResources(double) {}

void ModuleKernel::processBlock(MIDIMessageVector&, LaneVoiceState&, RenderBlock&) {}

bool ModuleKernel::updatesAfterFirstFrame(const RenderBlock& block, uint64_t handled) {
    // A one-frame block has no frame after its first.
    if (block.frames <= 1) return false;
    // Only a running ramp or the engine's modulation moves a parameter within a block: the
    // parameters that may have a ramp, then the modulation targets.
    uint64_t ramps = rampingParameters;
    while (ramps != 0) {
        const auto i = static_cast<std::size_t>(std::countr_zero(ramps));
        ramps &= ramps - 1;
        // Bit 63 stands for every parameter from index 63 up, so those are scanned one by one.
        // Only index 63 can be marked handled. The bit is cleared once none of them still ramps.
        if (i == 63) {
            bool running = false;
            for (std::size_t j = 63; j < parameters.size(); ++j) {
                const KernelParameter& p = parameters[j];
                if (p.rampFramesLeft <= 0) continue;
                running = true;
                if (p.needsUpdate && (j > 63 || (handled >> 63 & 1) == 0)) return true;
            }
            if (!running) rampingParameters &= ~(uint64_t{1} << 63);
            continue;
        }
        const KernelParameter& p = parameters[i];
        if (p.rampFramesLeft <= 0) {
            // A finished ramp drops its bit, so later blocks skip it.
            rampingParameters &= ~(uint64_t{1} << i);
            continue;
        }
        if (p.needsUpdate && (handled >> i & 1) == 0) return true;
    }
    for (KernelParameter* p : modulatedParameters) {
        const auto i = static_cast<std::size_t>(p - parameters.data());
        // Targets at index 64 or above cannot be marked handled, so they are always asked.
        if (i < 64 && (handled >> i & 1) != 0) continue;
        if (p->updatesAfterFirstFrame(block)) return true;
    }
    return false;
}

bool ModuleKernel::parametersSettled(uint64_t block) const {
    // Four records share one test, as in forEachPendingParameter.
    const KernelParameter* const records = parameters.data();
    const std::size_t count = parameters.size();
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
        if ((records[i].pendingFlags() | records[i + 1].pendingFlags() |
             records[i + 2].pendingFlags() | records[i + 3].pendingFlags()) != 0)
            return false;
    for (; i < count; ++i)
        if (records[i].pendingFlags() != 0) return false;
    for (const KernelParameter* p : modulatedParameters) {
        const KernelParameter::ModulationBlock& mb = *p->modulationBlock;
        // A target is unsettled while a push is carried into this block or has landed in it.
        if (mb.carryPushed || (mb.engineBlock == block && mb.pushed != 0)) return false;
    }
    return true;
}

void ModuleKernel::setSampleRate(double rate) {
    // Rejects zero, negative, NaN and infinite rates, leaving everything unchanged.
    if (!(rate > 0.0) || !std::isfinite(rate)) return;
    sampleRate = rate;
    inverseSampleRate = 1.0 / rate;
    // Twenty milliseconds: 48000 Hz gives 960 frames, 44100 Hz gives 882.
    const auto frames = static_cast<uint32_t>(std::floor(0.02 * rate));
    for (KernelParameter& p : parameters)
        if (p.smooth) p.smoothingFrames = frames;
    reset();
}

void ModuleKernel::setModulationTarget(uint32_t slot, KernelParameter* target) {
    if (!isModulator || target == nullptr || slot >= modulationSlotCount) return;
    const std::size_t used = modulationTargets.size();
    // With two targets, slot 2 appends and slot 3 is ignored.
    if (slot > used) return;
    if (!target->modulationBlock) {
        target->enableModulationBlock();
        if (target->owner != nullptr) target->owner->modulatedParameters.push_back(target);
    }
    if (slot == used) {
        modulationTargets.push_back(target);
    } else {
        // The replaced target falls back to its own value before it leaves the slot.
        modulationTargets[slot]->clearModulation();
        modulationTargets[slot] = target;
    }
    ++targetsRevision;
}

void ModuleKernel::removeModulationTargetSlot(uint32_t slot) {
    if (slot >= modulationTargets.size()) return;
    modulationTargets[slot]->clearModulation();
    // Later targets move down one slot.
    modulationTargets.erase(modulationTargets.begin() + slot);
    ++targetsRevision;
}

void ModuleKernel::setVoiceCount(int64_t count) {
    voiceCount = count;
    // Each parameter sizes its per-voice state to the same count.
    for (KernelParameter& p : parameters) p.setVoiceCount(count);
}

} // namespace vemo
