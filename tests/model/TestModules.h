#pragma once

// Module descriptions made for tests, and the tree a grid would publish for a list of modules.

#include "VemoLibrary/model/ModuleDescription.h"
#include "VemoLibrary/model/ParameterModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "tests/support/ProbeKernels.h"

#include <memory>
#include <vector>

namespace vemo::test {

/// A modulator with three parameters of its own: On, Rate (0...10) and Depth (0...1).
class ProbeThreeParameterModulatorKernel
    : public ModuleKernelPolymorphic<ProbeThreeParameterModulatorKernel> {
public:
    enum Parameter : std::size_t { on, rate, depth, count };
    ProbeThreeParameterModulatorKernel() : ModuleKernelPolymorphic(count, true) {
        parameters[on].bindBool(enabled);
        parameters[rate].bind(rateValue, ParameterScalingCurve::linear, true, 0.0, 10.0);
        parameters[depth].bind(depthValue, ParameterScalingCurve::linear, true, 0.0, 1.0);
    }
    void reset() override {}
    template <int N> void process(MIDIMessageVector&, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        for (int k = 0; k < N; ++k) output[k] = depthValue;
        finishModulation<N>();
    }
    double rateValue = 1.0;
    double depthValue = 0.5;
};

/// An LFO-typed modulator over ProbeThreeParameterModulatorKernel.
inline const ModuleDescription& probeModulatorDescription() {
    using Type = ModuleParameterDescription::Type;
    static const ModuleDescription description{
        ModuleType::lfo,
        &makeModuleAdapterFor<ProbeThreeParameterModulatorKernel>,
        {onParameterDescription(),
         {"Rate", "Rate", Type::unit(ParameterUnit::hertz)},
         {"Depth", "Depth", Type::unit(ParameterUnit::percent)}},
        ModuleHelp{},
    };
    return description;
}

/// A Compressor-typed effect over ProbeGainKernel (On, Threshold, Make Up, Steps).
inline const ModuleDescription& probeEffectDescription() {
    using Type = ModuleParameterDescription::Type;
    static const ModuleDescription description{
        ModuleType::compressor,
        &makeModuleAdapterFor<ProbeGainKernel>,
        {onParameterDescription(),
         {"Threshold", "CompThrs", Type::unit(ParameterUnit::decibels)},
         {"Make Up", "MakeUp", Type::unit(ParameterUnit::decibels)},
         {"Steps", "Steps", Type::list({"0", "1", "2", "3", "4", "5", "6", "7"})}},
        ModuleHelp{},
    };
    return description;
}

/// The Note Pad as the system describes it: no parameters, the pass-through kernel.
inline const ModuleDescription& probeNotePadDescription() {
    static const ModuleDescription description{
        ModuleType::notePad,
        makePassthroughModuleAdapter,
        {},
        ModuleHelp{"Keeps notes with the preset.", {}, {}},
    };
    return description;
}

inline std::shared_ptr<VemoModule> makeModule(const ModuleDescription& description, int64_t address,
                                              const QString& identifier) {
    return std::make_shared<VemoModule>(
        std::make_shared<ModuleInfo>(description.type, identifier, identifier),
        ModuleAddress{address}, description);
}

/// What the grid's rebuild publishes: a new group per module, in order, then the reserved pad.
inline std::shared_ptr<AUParameterTree>
makeParameterTree(const std::vector<std::shared_ptr<VemoModule>>& modules) {
    std::vector<std::shared_ptr<AUParameterNode>> children;
    int64_t count = 0;
    for (const auto& module : modules) {
        auto group = module->makeParameterGroup();
        count += static_cast<int64_t>(group->allParameters().size());
        children.push_back(std::move(group));
    }
    if (auto reserved = reservedParameterGroup(count, minimumParameterCount))
        children.push_back(std::move(reserved));
    return AUParameterTree::createTree(std::move(children));
}

} // namespace vemo::test
