/*
 * Checks ModuleAdapter, which owns a kernel and exposes its parameters by index. The tests cover
 * conversion of UI values by binding kind, published metadata, modulator amount slots, indices out
 * of range, and deletion of the kernel with the adapter. The last test checks the factory table
 * that makes adapters by module type number.
 */
#include "core/engine/ModuleAdapter.h"
#include "core/engine/ModuleFactories.h"
#include "tests/support/ProbeKernels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vemo {
namespace {

using test::ProbeGainKernel;
using test::ProbeModulatorKernel;

/// A kernel with one parameter of each binding kind the adapter converts.
class BindingsKernel : public ModuleKernelPolymorphic<BindingsKernel> {
public:
    // count is both the number of parameters handed to the base and the first index out of range.
    enum Parameter : std::size_t { on, list, stepped, plain, trigger, count };
    // destroyed, when given, counts destructor runs for the ownership test.
    explicit BindingsKernel(int* destroyed = nullptr)
        : ModuleKernelPolymorphic(count, false), destructions(destroyed) {
        parameters[on].bindBool(enabled);
        parameters[list].bindInt(index, 7);
        parameters[stepped].bind(semitones, ParameterScalingCurve::stepped, false, -5.0, 5.0);
        parameters[plain].bind(level, ParameterScalingCurve::linear, true, -5.0, 5.0);
        parameters[trigger].bindTrigger(pressed);
    }
    ~BindingsKernel() override {
        if (destructions) ++*destructions;
    }
    void reset() override {}
    // Processing only runs beginProcess; no test here renders.
    template <int N> void process(MIDIMessageVector&, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
    }

    int32_t index = 0;
    double semitones = 0.0;
    double level = 0.0;
    bool pressed = false;
    int* destructions;
};

TEST(ModuleAdapterTest, ConvertsUserInterfaceValuesByBinding) {
    ModuleAdapter adapter(std::make_unique<BindingsKernel>());
    auto& kernel = static_cast<BindingsKernel&>(*adapter.kernel());

    // A flag rounds at one half: 0.5 reads back as on and 0.49 as off.
    adapter.setUIValueForParameter(0.5f, BindingsKernel::on);
    EXPECT_EQ(adapter.uiValueForParameterAt(BindingsKernel::on), 1.0f);
    adapter.setUIValueForParameter(0.49f, BindingsKernel::on);
    EXPECT_EQ(adapter.uiValueForParameterAt(BindingsKernel::on), 0.0f);

    // The list takes UI values in whole units, 3 of a maximum of 7, and stores them normalised as
    // 3/7.
    adapter.setUIValueForParameter(3.0f, BindingsKernel::list);
    EXPECT_DOUBLE_EQ(kernel.parameters[BindingsKernel::list].uiValue.load(), 3.0 / 7.0);
    EXPECT_EQ(adapter.uiValueForParameterAt(BindingsKernel::list), 3.0f);

    // The stepped parameter on -5..5 takes normalised input and snaps: 0.43 is 4.3 of 10 steps,
    // rounded to 4, and read back as 0.4. The plain linear one keeps 0.43.
    adapter.setUIValueForParameter(0.43f, BindingsKernel::stepped);
    EXPECT_NEAR(adapter.uiValueForParameterAt(BindingsKernel::stepped), 0.4f, 1e-7);
    adapter.setUIValueForParameter(0.43f, BindingsKernel::plain);
    EXPECT_NEAR(adapter.uiValueForParameterAt(BindingsKernel::plain), 0.43f, 1e-7);

    // A trigger stores the press but reads back 0, and a uiValueTaken of 0 shows the value is
    // still staged.
    adapter.setUIValueForParameter(1.0f, BindingsKernel::trigger);
    EXPECT_EQ(kernel.parameters[BindingsKernel::trigger].uiValue.load(), 1.0);
    EXPECT_EQ(adapter.uiValueForParameterAt(BindingsKernel::trigger), 0.0f);
    EXPECT_EQ(kernel.parameters[BindingsKernel::trigger].uiValueTaken.load(), 0)
        << "the value waits for the render thread";
}

TEST(ModuleAdapterTest, PublishesMetadataOfEachParameter) {
    ModuleAdapter adapter(std::make_unique<BindingsKernel>());
    EXPECT_EQ(adapter.parameterCount(), BindingsKernel::count);
    EXPECT_FALSE(adapter.isModulator());
    EXPECT_EQ(adapter.scalingCurveForParameterAt(BindingsKernel::stepped), 2);
    EXPECT_EQ(adapter.minValueForParameterAt(BindingsKernel::stepped), -5.0f);
    EXPECT_EQ(adapter.maxValueForParameterAt(BindingsKernel::list), 7.0f);
    EXPECT_EQ(adapter.defaultValueForParameterAt(BindingsKernel::on), 1.0f);
    // The plain default comes from level 0 on -5..5: (0 + 5) / 10 = 0.5.
    EXPECT_EQ(adapter.defaultValueForParameterAt(BindingsKernel::plain), 0.5f);
    EXPECT_EQ(adapter.pullMetadataWithID(0), nullptr);

    // The address is passed on to the kernel unchanged.
    adapter.setModuleAddress(uint64_t{5} << 32);
    EXPECT_EQ(adapter.kernel()->moduleAddress, uint64_t{5} << 32);
}

TEST(ModuleAdapterTest, ModulatorReportsItsAmountsWithDefaultAmountZero) {
    ModuleAdapter adapter(std::make_unique<ProbeModulatorKernel>());
    EXPECT_TRUE(adapter.isModulator());
    // A modulator adds 8 amount parameters after its own. The first amount's default, 0.5
    // normalised, is amount 0 on -1..1.
    EXPECT_EQ(adapter.parameterCount(), ProbeModulatorKernel::count + 8);
    EXPECT_EQ(adapter.defaultValueForParameterAt(ProbeModulatorKernel::count), 0.5f);
}

TEST(ModuleAdapterTest, ModulationDisplayValueIsReturnedWithoutNarrowing) {
    ModuleAdapter adapter(std::make_unique<ProbeGainKernel>());
    KernelParameter& gain = adapter.kernel()->parameters[ProbeGainKernel::gainParameter];
    // The value has more digits than a float holds, so equality proves the display value comes
    // back as a double.
    gain.modulation[0] = 0.1234567890123;
    gain.modulationChanged = true;
    gain.update1(0);
    EXPECT_EQ(adapter.modulationUIValueForParameterAt(ProbeGainKernel::gainParameter),
              0.1234567890123);
}

TEST(ModuleAdapterTest, OutOfRangeIndicesAreIgnored) {
    ModuleAdapter adapter(std::make_unique<BindingsKernel>());
    // Index 99, count, and the all-ones index all lie past the last parameter; the write is
    // ignored and the reads give 0.
    adapter.setUIValueForParameter(1.0f, 99);
    EXPECT_EQ(adapter.uiValueForParameterAt(99), 0.0f);
    EXPECT_EQ(adapter.defaultValueForParameterAt(BindingsKernel::count), 0.0f);
    EXPECT_EQ(adapter.modulationUIValueForParameterAt(~uint64_t{0}), 0.0);
}

TEST(ModuleAdapterTest, ReleasingTheAdapterDeletesItsKernelExactlyOnce) {
    int destructions = 0;
    {
        ModuleAdapter adapter(std::make_unique<BindingsKernel>(&destructions));
        EXPECT_EQ(destructions, 0);
    }
    EXPECT_EQ(destructions, 1);
    // An adapter built on nullptr still answers, with no parameters and no metadata.
    ModuleAdapter empty(nullptr);
    EXPECT_EQ(empty.parameterCount(), 0u);
    EXPECT_EQ(empty.pullMetadataWithID(1), nullptr);
}

TEST(ModuleFactoriesTest, TableListsTheSeventyOneKindsInTypeOrder) {
    const auto& table = moduleFactoryTable();
    std::set<std::string> names, factories;
    // Each entry's typeNumber must equal its index, and the sets catch any repeated name.
    for (int i = 0; i < moduleTypeCount; ++i) {
        EXPECT_EQ(table[i].typeNumber, i);
        names.insert(table[i].displayName);
        factories.insert(table[i].factoryName);
    }
    EXPECT_EQ(names.size(), 71u);
    EXPECT_EQ(factories.size(), 71u);
    // Entry 44 is Note Pad, made by the passthrough factory; type numbers outside 0..70 give
    // nullptr.
    EXPECT_STREQ(table[44].displayName, "Note Pad");
    EXPECT_STREQ(table[44].factoryName, "makePassthroughModuleAdapter");
    EXPECT_EQ(makeModuleAdapter(-1), nullptr);
    EXPECT_EQ(makeModuleAdapter(71), nullptr);
}

} // namespace
} // namespace vemo
