/*
 * Checks, for each listed audio-kernel kind number, the factory table's display name, that the
 * factory builds an adapter with the listed parameter count, that it is not a modulator, and that
 * parameter 0 (On) defaults to 1.
 */
#include "core/engine/ModuleFactories.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

struct FactoryCase {
    int type;
    const char* displayName;
    uint64_t parameterCount;
};

TEST(AudioKernelFactoriesTest, KindsMakeTheirKernelsWithTheirParameterCounts) {
    const FactoryCase cases[] = {
        {7, "Clipper", 3},           {8, "Comb Filter", 10},    {11, "Correlation", 1},
        {12, "DC Blocker", 2},       {13, "Degrader", 4},       {15, "Distortion", 6},
        {16, "DS Oscillator", 5},    {24, "FM Operator", 5},    {30, "Meter", 2},
        {39, "Noise Oscillator", 3}, {46, "Oscilloscope", 1},   {54, "Rectifier", 3},
        {68, "Voice Activity", 1},   {70, "VPS Oscillator", 5},
    };
    for (const FactoryCase& c : cases) {
        // The factory table is indexed directly by the kind number, so each listed type must be a
        // valid index into it.
        EXPECT_EQ(std::string(moduleFactoryTable()[c.type].displayName), c.displayName);
        const std::unique_ptr<ModuleAdapter> adapter = makeModuleAdapter(c.type);
        ASSERT_NE(adapter, nullptr) << c.displayName;
        EXPECT_EQ(adapter->parameterCount(), c.parameterCount) << c.displayName;
        EXPECT_FALSE(adapter->isModulator()) << c.displayName;
        EXPECT_EQ(adapter->defaultValueForParameterAt(0), 1.0f) << c.displayName << ": On";
    }
}

} // namespace
} // namespace vemo
