#include "core/engine/KernelLane.h"

#include "core/engine/VemoMath.h"

#include <algorithm>

namespace vemo {

namespace {
constexpr std::size_t maxModulesReserve = 32;
}

KernelLane::KernelLane(ModuleLaneType type) : laneType(type), voiceState(type) {
    moduleOrder.reserve(maxModulesReserve);
    kernels.reserve(maxModulesReserve);
    modules.max_load_factor(1.0f);
}

void KernelLane::reset() {
    for (ModuleKernel* k : kernels) k->reset();
    voiceState.reset();
}

void KernelLane::setPolyphony(int64_t polyphony) {
    const int64_t count =
        laneType == ModuleLaneType::instrument && isSupportedVoiceCount(polyphony) ? polyphony : 1;
    const bool changed = count != voiceCount;
    voiceCount = count;
    voiceState.laneType = laneType;
    voiceState.voiceCount = count;
    if (!changed) return;
    for (ModuleKernel* k : kernels) {
        k->setVoiceCount(count);
        k->reset();
    }
}

void KernelLane::setLaneType(ModuleLaneType type, int64_t polyphony) {
    laneType = type;
    voiceState.laneType = type;
    setPolyphony(polyphony);
}

void KernelLane::adopt(ModuleKernel* module) {
    modules[module->moduleAddress] = module;
    noteFlush = noteFlush || module->needsNoteFlush();
    module->setVoiceCount(voiceCount);
    module->reset();
}

bool KernelLane::insertModule(ModuleKernel* module, std::size_t position) {
    if (module == nullptr || position > kernels.size()) return false;
    moduleOrder.insert(moduleOrder.begin() + static_cast<std::ptrdiff_t>(position),
                       module->moduleAddress);
    kernels.insert(kernels.begin() + static_cast<std::ptrdiff_t>(position), module);
    adopt(module);
    return true;
}

void KernelLane::appendModule(ModuleKernel* module) {
    insertModule(module, kernels.size());
}

bool KernelLane::removeModule(ModuleKernel* module) {
    const auto found = std::find(kernels.begin(), kernels.end(), module);
    if (found == kernels.end()) return false;
    const auto position = found - kernels.begin();
    kernels.erase(found);
    moduleOrder.erase(moduleOrder.begin() + position);
    modules.erase(module->moduleAddress);
    noteFlush = noteFlush || module->needsNoteFlush();
    return true;
}

bool KernelLane::moveModule(std::size_t from, std::size_t to) {
    if (from >= kernels.size() || to >= kernels.size()) return false;
    ModuleKernel* moved = kernels[from];
    const bool distanceOne = (from > to ? from - to : to - from) == 1;
    const bool flush = distanceOne ? moved->needsNoteFlush() && kernels[to]->needsNoteFlush()
                                   : moved->needsNoteFlush();
    kernels.erase(kernels.begin() + static_cast<std::ptrdiff_t>(from));
    kernels.insert(kernels.begin() + static_cast<std::ptrdiff_t>(to), moved);
    const uint64_t address = moduleOrder[from];
    moduleOrder.erase(moduleOrder.begin() + static_cast<std::ptrdiff_t>(from));
    moduleOrder.insert(moduleOrder.begin() + static_cast<std::ptrdiff_t>(to), address);
    noteFlush = noteFlush || flush;
    return true;
}

ModuleKernel* KernelLane::moduleAt(std::size_t position) const {
    return position < kernels.size() ? kernels[position] : nullptr;
}

void KernelLane::removeAllModules(ModuleMap& graphModules) {
    for (ModuleKernel* k : kernels) {
        k->clearModulationTargets();
        graphModules.erase(k->moduleAddress);
    }
    kernels.clear();
    moduleOrder.clear();
    modules.clear();
}

template <int N> void KernelLane::runModules(MIDIMessageVector& midi, double beatPosition) {
    for (ModuleKernel* k : kernels) {
        if constexpr (N == 1)
            k->process1(midi, voiceState, beatPosition);
        else if constexpr (N == 2)
            k->process2(midi, voiceState, beatPosition);
        else if constexpr (N == 4)
            k->process4(midi, voiceState, beatPosition);
        else
            k->process8(midi, voiceState, beatPosition);
    }
}

void KernelLane::process(MIDIMessageVector& midi, StereoFrame& frame, double beatPosition) {
    if (noteFlush) {
        noteFlush = false;
        midi.clear();
        appendAllNotesOff(midi);
    }
    voiceState.processMIDI(midi, frame.left, frame.right);

    int voices = 1;
    switch (voiceCount) {
    case 2:
        runModules<2>(midi, beatPosition);
        voices = 2;
        break;
    case 4:
        runModules<4>(midi, beatPosition);
        voices = 4;
        break;
    case 8:
        runModules<8>(midi, beatPosition);
        voices = 8;
        break;
    default:
        runModules<1>(midi, beatPosition);
        break;
    }

    if (laneType == ModuleLaneType::midi) {
        frame = StereoFrame{};
        return;
    }
    double left = 0.0, right = 0.0;
    for (int k = 0; k < voices; ++k) {
        left += voiceState.left[k];
        right += voiceState.right[k];
    }
    // A runaway or NaN inside the lane is silenced here, so it never reaches a bus, another
    // lane or the host.
    frame = StereoFrame{finiteOrZero(left), finiteOrZero(right)};
}

} // namespace vemo
