// The perform ports' bindings: the value a port gives its slot's parameter is the value the
// engine keeps for it, so the plug-in's window can tell a host's port value that already gives
// the sound from one it must answer.

#include "extension/PerformPortBindings.h"

#include "VemoLibrary/model/ModuleDescription.h"
#include "VemoLibrary/model/ModuleParameterGroup.h"
#include "VemoLibrary/presets/PerformParameters.h"
#include "core/engine/ModuleAdapter.h"
#include "core/engine/ModuleKernel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vemo {
namespace {

using Binding = PerformPortBindings::Binding;

/// A module's published group, following its own kernel as a module instance's does.
struct PublishedModule {
    std::shared_ptr<ModuleAdapter> adapter;
    std::shared_ptr<AUParameterGroup> group;
};

PublishedModule publish(ModuleType type, int64_t address) {
    const ModuleDescription& description = moduleDescription(type);
    std::shared_ptr<ModuleAdapter> adapter = description.makeAdapter();
    const QString identifier = rawValue(type);
    auto group = makeModuleParameterGroupModel(identifier, identifier, address,
                                               description.parameterDescriptions, *adapter)
                     .makeGroup();
    connectParameterGroup(*group, adapter);
    return {std::move(adapter), std::move(group)};
}

/// A MIDI processor's parameters: a Transposer and a Euclid, with four perform slots of theirs.
class PerformPortBindingsOfSteps : public ::testing::Test {
protected:
    void SetUp() override {
        tree = AUParameterTree::createTree({transposer.group, euclid.group});
        for (std::size_t i = 0; i < keyPaths.size(); ++i)
            slots.items[i] = PerformParameters::Item{keyPaths[i], keyPaths[i]};
        table = PerformPortBindings::bindingsFor(slots, tree.get());
    }

    std::shared_ptr<AUParameter> parameter(const char* keyPath) const {
        return tree->parameterWithKeyPath(QString::fromLatin1(keyPath));
    }

    PublishedModule transposer = publish(ModuleType::transposer, 1);
    PublishedModule euclid = publish(ModuleType::euclid, 2);
    std::shared_ptr<AUParameterTree> tree;
    const std::vector<QString> keyPaths{"Transposer.Semitones", "Euclid.Pulses", "Euclid.Gate",
                                        "Euclid.On"};
    PerformParameters slots;
    PerformPortBindings::Table table{};
};

TEST_F(PerformPortBindingsOfSteps, ANumericParameterThatMovesInWholeStepsIsBoundByItsSteps) {
    ASSERT_TRUE(table[0].bound && table[1].bound && table[2].bound && table[3].bound);
    EXPECT_EQ(table[0].wholeSteps, 48.0) << "Semitones: -24 to 24";
    EXPECT_EQ(table[1].wholeSteps, 32.0) << "Pulses: 0 to 32";
    EXPECT_EQ(table[2].wholeSteps, 0.0) << "Gate is continuous";
    EXPECT_EQ(table[3].wholeSteps, 0.0) << "a switch takes whole values as it did";
    EXPECT_FALSE(table[0].stepped || table[1].stepped || table[2].stepped);
    EXPECT_TRUE(table[3].stepped);
    for (const std::size_t slot : {0u, 1u, 2u}) {
        EXPECT_EQ(table[slot].minimum, 0.0f);
        EXPECT_EQ(table[slot].maximum, 1.0f);
    }
}

TEST_F(PerformPortBindingsOfSteps, APortGivesTheStepTheEngineTakesItsValueFor) {
    struct Case {
        std::size_t slot;
        float port;
        double value; ///< the step, over the slot's whole steps
    };
    const Case cases[] = {
        // Between two steps: the nearer one, -6 semitones and 12 pulses at 0.37 and 0.38 alike.
        {0, 0.37f, 18.0 / 48},
        {0, 0.38f, 18.0 / 48},
        {0, 0.36f, 17.0 / 48},
        {1, 0.37f, 12.0 / 32},
        {1, 0.38f, 12.0 / 32},
        {1, 0.36f, 12.0 / 32},
        // Halfway: away from zero (not to the even step).
        {1, 12.5f / 32, 13.0 / 32},
        {1, 11.5f / 32, 12.0 / 32},
        {1, 0.5f / 32, 1.0 / 32},
        // On a step, at the ends and past them.
        {0, 0.375f, 18.0 / 48},
        {0, 0.0f, 0.0},
        {0, 1.0f, 1.0},
        {1, -0.25f, 0.0},
        {1, 1.5f, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << ", port " << c.port);
        const Binding& binding = table[c.slot];
        const AUValue value = PerformPortBindings::parameterValue(binding, c.port);
        EXPECT_EQ(value, static_cast<AUValue>(c.value));
        // The port the window writes for that value gives it back.
        EXPECT_EQ(PerformPortBindings::parameterValue(
                      binding, PerformPortBindings::portValue(binding, value)),
                  value);
    }
    // A continuous parameter takes the port as it is, a switch its nearer end.
    EXPECT_EQ(PerformPortBindings::parameterValue(table[2], 0.37f), 0.37f);
    EXPECT_EQ(PerformPortBindings::parameterValue(table[3], 0.37f), 0.0f);
    EXPECT_EQ(PerformPortBindings::parameterValue(table[3], 0.5f), 1.0f);
}

TEST_F(PerformPortBindingsOfSteps, EveryStepsPortStandsExactlyAtItsValue) {
    for (const auto& [slot, steps] : {std::pair<std::size_t, int>{0, 48}, {1, 32}}) {
        const Binding& binding = table[slot];
        for (int k = 0; k <= steps; ++k) {
            const auto value = static_cast<AUValue>(static_cast<double>(k) / steps);
            const float port = PerformPortBindings::portValue(binding, value);
            EXPECT_EQ(port, value) << "slot " << slot << ", step " << k;
            EXPECT_EQ(PerformPortBindings::parameterValue(binding, port), value)
                << "slot " << slot << ", step " << k;
        }
    }
}

// What a port gives is, bit for bit, what the engine keeps: the value the tree reports after the
// user interface sets the port's value, and after a host's parameter event carries it.
TEST_F(PerformPortBindingsOfSteps, APortGivesWhatTheEngineKeepsForItsValue) {
    struct Slot {
        const char* keyPath;
        std::shared_ptr<ModuleAdapter> adapter;
        int steps;
    };
    const Slot slotsOfSteps[] = {{"Transposer.Semitones", transposer.adapter, 48},
                                 {"Euclid.Pulses", euclid.adapter, 32}};
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const Slot& s = slotsOfSteps[slot];
        SCOPED_TRACE(s.keyPath);
        const std::shared_ptr<AUParameter> published = parameter(s.keyPath);
        ASSERT_NE(published, nullptr);
        const uint64_t index = published->address() & 0xFFFFFFFFu;
        KernelParameter& kernelParameter = s.adapter->kernel()->parameters[index];
        const Binding& binding = table[slot];
        std::vector<float> ports;
        for (int i = 0; i <= 1000; ++i) ports.push_back(static_cast<float>(i / 1000.0));
        // Every halfway point, and the floats either side of it.
        for (int k = 0; k < s.steps; ++k) {
            const auto half = static_cast<float>((k + 0.5) / s.steps);
            ports.insert(ports.end(),
                         {std::nextafter(half, 0.0f), half, std::nextafter(half, 1.0f)});
        }
        // The ports whose value differs, for each way the engine takes one, and the first.
        struct Differences {
            const char* way;
            int count = 0;
            float firstPort = 0.0f;
            AUValue firstKept = 0.0f;
            AUValue firstGiven = 0.0f;
            void check(float port, AUValue kept, AUValue given) {
                if (std::bit_cast<uint32_t>(kept) == std::bit_cast<uint32_t>(given)) return;
                if (count++ == 0) {
                    firstPort = port;
                    firstKept = kept;
                    firstGiven = given;
                }
            }
        };
        Differences differences[] = {{"the user interface set the port's value"},
                                     {"a host's event carried the port's value"},
                                     {"the plug-in's event carried the value given"}};
        for (const float port : ports) {
            const AUValue given = PerformPortBindings::parameterValue(binding, port);
            published->setValue(port);
            differences[0].check(port, published->value(), given);
            kernelParameter.setRampTarget(static_cast<double>(port), 0);
            differences[1].check(port, s.adapter->uiValueForParameterAt(index), given);
            kernelParameter.setRampTarget(static_cast<double>(given), 0);
            differences[2].check(port, s.adapter->uiValueForParameterAt(index), given);
        }
        for (const Differences& d : differences)
            EXPECT_EQ(d.count, 0) << d.way << ": of " << ports.size() << " ports, the first at "
                                  << d.firstPort << " kept " << d.firstKept << " but gives "
                                  << d.firstGiven;
    }
}

// The steps a numeric parameter publishes are the engine's own for every module: its curved range
// when its curve keeps it on whole units, and none otherwise. No numeric parameter is bound as an
// integer, a flag or a trigger, which the engine would also snap (to round(max × v), to v ≥ 0.5).
TEST(PerformPortBindings, EveryNumericParameterPublishesTheStepsTheEngineKeepsItOn) {
    int withSteps = 0;
    for (const ModuleDescription* description : allModuleDescriptions()) {
        const std::shared_ptr<ModuleAdapter> adapter = description->makeAdapter();
        if (!adapter || adapter->kernel() == nullptr) continue;
        const QString identifier = rawValue(description->type);
        const auto group =
            makeModuleParameterGroupModel(identifier, identifier, 1,
                                          description->parameterDescriptions, *adapter)
                .makeGroup();
        for (const std::shared_ptr<AUParameter>& published : group->allParameters()) {
            const uint64_t index = published->address() & 0xFFFFFFFFu;
            const KernelParameter& kernel = adapter->kernel()->parameters[index];
            SCOPED_TRACE(published->keyPath().toStdString());
            if (published->valueStrings().has_value()) {
                EXPECT_FALSE(published->wholeSteps().has_value()) << "a list keeps its indices";
                continue;
            }
            EXPECT_TRUE(kernel.binding() == KernelParameter::Binding::scalar ||
                        kernel.binding() == KernelParameter::Binding::perVoice)
                << "bound as " << static_cast<int>(kernel.binding());
            const bool snapped = kernel.scalingCurve == ParameterScalingCurve::linearIntegerSteps ||
                                 kernel.scalingCurve == ParameterScalingCurve::stepped;
            if (!snapped || kernel.curvedRange == 0.0) {
                EXPECT_FALSE(published->wholeSteps().has_value());
                continue;
            }
            ++withSteps;
            EXPECT_EQ(published->wholeSteps(), std::optional<double>(kernel.curvedRange));
        }
    }
    EXPECT_GT(withSteps, 20) << "Semitones, Pulses, Steps, offsets, ranges...";
}

} // namespace
} // namespace vemo
