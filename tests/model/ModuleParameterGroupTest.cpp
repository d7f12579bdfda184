/*
 * Tests how a module's parameter descriptions and its adapter become an audio-unit parameter
 * group, and how reserved parameters pad a tree. publish builds the group model, makes the group
 * and only then connects it to the adapter, so reads and writes on the parameters reach the kernel
 * through that adapter. The tests check key paths, addresses that hold the module address in the
 * high 32 bits and the parameter index in the low, and numeric values shown as a 0...1 fraction of
 * the kernel's range. They also check clamped writes, a modulator's nested Targets group,
 * ownership of the adapter and padding of the tree to 512 parameters.
 */
#include "VemoLibrary/model/ModuleParameterGroup.h"
#include "VemoLibrary/model/ParameterValues.h"
#include "tests/model/LocaleGuard.h"
#include "tests/model/QtPrinters.h"
#include "tests/support/ProbeKernels.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using test::ProbeGainKernel;
using test::ProbeModulatorKernel;
using Type = ModuleParameterDescription::Type;

std::vector<ModuleParameterDescription> gainDescriptions() {
    return {{"On", "On", Type::onOff()},
            {"Gain Amount", "Gain", Type::unit(ParameterUnit::percent)},
            {"Scalar", "Sclr", Type::unit(ParameterUnit::decimal)},
            {"Steps", "Steps", Type::list({"0", "1", "2", "3", "4", "5", "6", "7"})}};
}

/// Publishes a module's group as a module instance does: records, nodes, then the adapter.
std::shared_ptr<AUParameterGroup>
publish(const QString& identifier, int64_t address,
        const std::vector<ModuleParameterDescription>& descriptions,
        const std::shared_ptr<ModuleAdapter>& adapter) {
    // makeGroup turns the model into nodes, and connectParameterGroup then ties those nodes to the
    // adapter, which the group keeps alive from then on.
    auto group = makeModuleParameterGroupModel(identifier, identifier + " Module", address,
                                               descriptions, *adapter)
                     .makeGroup();
    connectParameterGroup(*group, adapter);
    return group;
}

TEST(ModuleParameterGroup, ParametersOfAModuleFollowItsKernel) {
    auto adapter = std::make_shared<ModuleAdapter>(std::make_unique<ProbeGainKernel>());
    const auto group = publish("Probe", 3, gainDescriptions(), adapter);
    const auto tree = AUParameterTree::createTree({group});
    const auto& parameters = tree->parameters();
    ASSERT_EQ(parameters.size(), 4u);

    struct Expected {
        QString keyPath;
        AUParameterAddress address;
        AudioUnitParameterOptions flags;
        AUValue max;
        AUValue value;
    };
    // Address 0x3'0000'0001 is module 3 in the high word and parameter 1 in the low, and key paths
    // drop the space from Gain Amount. Numeric parameters span 0...1 as a fraction of the kernel's
    // range, while the list Steps spans indices 0...7 for its eight titles.
    const Expected expected[] = {
        {"Probe.On", 0x3'0000'0000, 0xC0200000, 1.0f, 1.0f},
        {"Probe.GainAmount", 0x3'0000'0001, 0xC2200000, 1.0f, 0.5f}, // 1.0 of 0...2
        {"Probe.Scalar", 0x3'0000'0002, 0xC2200000, 1.0f, 0.25f},
        {"Probe.Steps", 0x3'0000'0003, 0xC0200000, 7.0f, 2.0f},
    };
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        SCOPED_TRACE(expected[i].keyPath.toStdString());
        EXPECT_EQ(parameters[i]->keyPath(), expected[i].keyPath);
        EXPECT_EQ(parameters[i]->address(), expected[i].address);
        EXPECT_EQ(parameters[i]->flags(), expected[i].flags);
        EXPECT_EQ(parameters[i]->minValue(), 0.0f);
        EXPECT_EQ(parameters[i]->maxValue(), expected[i].max);
        EXPECT_FLOAT_EQ(parameters[i]->value(), expected[i].value);
        // Each default must match what the adapter reports for the same index.
        EXPECT_FLOAT_EQ(parameters[i]->defaultValue(), adapter->defaultValueForParameterAt(i));
    }
    EXPECT_EQ(group->displayName(), "Probe Module");
    EXPECT_EQ(parameters[1]->shortName(), "Gain");
    EXPECT_EQ(parameters[3]->valueStrings()->size(), 8);
    EXPECT_EQ(parameters[3]->unit(), AudioUnitParameterUnit::indexed);
    EXPECT_EQ(parameters[1]->unit(), AudioUnitParameterUnit::generic);

    // The range of a numeric parameter comes from the kernel: 0...2 shown as a percentage.
    const test::LocaleGuard locale(test::LocaleGuard::english());
    // Kernel value 1.0 of the 0...2 range shows as 100 with a hair space before the percent sign.
    // The state value is the kernel value as text, and for the list it is the item index.
    EXPECT_EQ(parameters[1]->stringFromValue(), QStringLiteral("100\u200A%"));
    EXPECT_EQ(parameters[1]->stateValue(), "1.0");
    EXPECT_EQ(parameters[3]->stateValue(), "2");
}

TEST(ModuleParameterGroup, WritesReachTheAdapterClampedAndNeverNaN) {
    auto adapter = std::make_shared<ModuleAdapter>(std::make_unique<ProbeGainKernel>());
    const auto group = publish("Probe", 3, gainDescriptions(), adapter);
    const auto tree = AUParameterTree::createTree({group});
    const auto gain = tree->parameterWithAddress(0x3'0000'0001);
    const auto steps = tree->parameterWithAddress(0x3'0000'0003);

    // Writes are clamped to the range: 4.0 lands on 1.0, a NaN leaves the 1.0 in place, and 9 on
    // the eight-item list lands on index 7.
    gain->setValue(0.25f);
    EXPECT_FLOAT_EQ(adapter->uiValueForParameterAt(1), 0.25f);
    gain->setValue(4.0f);
    EXPECT_FLOAT_EQ(adapter->uiValueForParameterAt(1), 1.0f);
    gain->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(adapter->uiValueForParameterAt(1), 1.0f);
    steps->setValue(9.0f);
    EXPECT_FLOAT_EQ(adapter->uiValueForParameterAt(3), 7.0f);
    EXPECT_FLOAT_EQ(steps->value(), 7.0f); // read back from the kernel

    // Unreadable typed text resets to the default.
    gain->setValue(gain->valueFromString("nonsense"));
    EXPECT_FLOAT_EQ(adapter->uiValueForParameterAt(1), 0.5f);
    // For Steps, "5" and "3" select the item with that index, which here is also its title.
    steps->setValue(steps->valueFromString("5"));
    EXPECT_FLOAT_EQ(adapter->uiValueForParameterAt(3), 5.0f);
    steps->setStateValue("3");
    EXPECT_FLOAT_EQ(adapter->uiValueForParameterAt(3), 3.0f);
}

TEST(ModuleParameterGroup, AModulatorGetsItsTargetsGroupOfEightIntensities) {
    auto adapter = std::make_shared<ModuleAdapter>(std::make_unique<ProbeModulatorKernel>());
    // The modulator declares only On, and its eight intensities come through the adapter, not from
    // these descriptions.
    const std::vector<ModuleParameterDescription> own{{"On", "On", Type::onOff()}};
    const auto group = publish("LFO", 5, own, adapter);
    ASSERT_EQ(group->children().size(), 2u);
    const auto targets = std::dynamic_pointer_cast<AUParameterGroup>(group->children()[1]);
    ASSERT_NE(targets, nullptr);
    EXPECT_EQ(targets->identifier(), "Targets");
    EXPECT_EQ(targets->displayName(), "Targets");
    ASSERT_EQ(targets->children().size(), 8u);
    for (uint64_t k = 0; k < 8; ++k) {
        const auto intensity = std::dynamic_pointer_cast<AUParameter>(targets->children()[k]);
        SCOPED_TRACE(k);
        // Intensity k+1 takes the index after the single own parameter, so for k = 0 the address
        // is module 5 with parameter 1.
        EXPECT_EQ(intensity->address(), (uint64_t{5} << 32) | (1 + k));
        EXPECT_EQ(intensity->keyPath(), "LFO.Targets.Intensity" + QString::number(k + 1));
        EXPECT_EQ(intensity->displayName(), "Intensity " + QString::number(k + 1));
        EXPECT_EQ(intensity->shortName(), "Intensity" + QString::number(k + 1));
        EXPECT_EQ(intensity->flags(), 0xC2200000u);
    }
    // The module's own observer serves the nested intensities.
    const auto third = std::dynamic_pointer_cast<AUParameter>(targets->children()[2]);
    // The third intensity has index 3, so its write lands on adapter parameter 3 and reads back
    // unchanged.
    third->setValue(0.75f);
    EXPECT_FLOAT_EQ(adapter->uiValueForParameterAt(3), 0.75f);
    EXPECT_FLOAT_EQ(third->value(), 0.75f);
}

TEST(ModuleParameterGroup, AModuleWithoutParametersHasAnEmptyGroup) {
    // A null kernel is accepted for a module that has no parameters.
    auto adapter = std::make_shared<ModuleAdapter>(nullptr);
    const auto group = publish("NotePad", 2, {}, adapter);
    EXPECT_TRUE(group->children().empty());
    EXPECT_EQ(group->identifier(), "NotePad");
}

TEST(ModuleParameterGroup, TheGroupKeepsItsAdapterAlive) {
    std::weak_ptr<ModuleAdapter> watched;
    std::shared_ptr<AUParameterGroup> group;
    {
        auto adapter = std::make_shared<ModuleAdapter>(std::make_unique<ProbeGainKernel>());
        watched = adapter;
        group = publish("Probe", 1, gainDescriptions(), adapter);
    }
    // The inner scope has let go of its shared pointer, so only the group can still hold the
    // adapter here.
    EXPECT_FALSE(watched.expired());
    group.reset();
    // Resetting the group releases the adapter's last owner.
    EXPECT_TRUE(watched.expired());
}

TEST(ReservedParameters, FillTheTreeUpTo512) {
    struct Case {
        int64_t moduleParameters;
        int64_t reserved;
    };
    // The reserved count is 512 minus the module parameters, and at 512 or above no group is made
    // at all.
    const Case cases[] = {{0, 512}, {500, 12}, {511, 1}, {512, 0}, {600, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moduleParameters);
        const auto group = reservedParameterGroup(c.moduleParameters, minimumParameterCount);
        if (c.reserved == 0) {
            EXPECT_EQ(group, nullptr);
            continue;
        }
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->identifier(), "__reserved__");
        EXPECT_EQ(group->displayName(), "Reserved");
        const auto parameters = group->allParameters();
        ASSERT_EQ(static_cast<int64_t>(parameters.size()), c.reserved);
        EXPECT_EQ(parameters.front()->identifier(), "Reserved-1");
        EXPECT_EQ(parameters.back()->identifier(), "Reserved-" + QString::number(c.reserved));
        // The last reserved parameter's address equals the count, so with 500 module parameters it
        // is 12.
        EXPECT_EQ(parameters.back()->address(), static_cast<AUParameterAddress>(c.reserved));
        EXPECT_EQ(parameters.front()->displayName(), "Reserved");
        EXPECT_EQ(parameters.front()->flags(), 0u);
        EXPECT_EQ(parameters.front()->maxValue(), 1.0f);
        EXPECT_FALSE(parameters.front()->valueStrings().has_value());
        EXPECT_FALSE(parameters.front()->stateValue().has_value());
    }
}

TEST(ReservedParameters, ATreeOfModulesAndReservedParametersByAddress) {
    std::vector<std::shared_ptr<AUParameterNode>> groups;
    for (int64_t address = 1; address <= 3; ++address)
        groups.push_back(
            publish("Probe" + QString::number(address), address, gainDescriptions(),
                    std::make_shared<ModuleAdapter>(std::make_unique<ProbeGainKernel>())));
    // Three modules of four parameters make 12, so 500 reserved ones fill the tree to 512.
    // Reserved address 500 is the last of them, with high word 0.
    groups.push_back(reservedParameterGroup(12, minimumParameterCount));
    const auto tree = AUParameterTree::createTree(groups);
    EXPECT_EQ(tree->parameters().size(), 512u);
    EXPECT_EQ(tree->parametersByAddress().size(), 512u);
    EXPECT_EQ(tree->parameterWithAddress(0x2'0000'0001)->keyPath(), "Probe2.GainAmount");
    EXPECT_EQ(tree->parameterWithAddress(500)->keyPath(), "__reserved__.Reserved-500");
}

} // namespace
} // namespace vemo
