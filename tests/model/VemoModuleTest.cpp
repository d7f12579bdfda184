/*
 * Exercises VemoModule: building it from the registry or from a test description, the parameter
 * group it publishes, how parameter writes reach its adapter, the target parameters of a
 * modulator, and equality and hashing. It also covers ModuleAddress JSON coding and the address
 * allocator. A module has no parameter group until makeParameterTree calls makeParameterGroup, so
 * tests build a tree before reading parameterGroup or targetParameters. A parameter's address
 * holds the module address in its upper 32 bits and the parameter index in the lower ones.
 */
#include "VemoLibrary/model/VemoModule.h"
#include "VemoLibrary/model/ModuleAddressAllocator.h"
#include "VemoLibrary/model/ModuleDescription.h"
#include "tests/model/QtPrinters.h"
#include "tests/model/TestModules.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace vemo {
namespace {

using test::makeModule;
using test::makeParameterTree;

// Keeps only parameters whose address has a non-zero upper half. This drops the reserved padding
// that makeParameterTree appends, so the list shows only the modules' own parameters.
QStringList keyPaths(const AUParameterTree& tree) {
    QStringList paths;
    for (const auto& parameter : tree.parameters())
        if (parameter->address() >= (uint64_t{1} << 32)) paths.append(parameter->keyPath());
    return paths;
}

TEST(VemoModuleTest, ARegisteredModuleTypeBecomesALiveModule) {
    // Built without an explicit description, so the module takes the one registered for its type.
    const auto module = std::make_shared<VemoModule>(ModuleInfo::makeNew(ModuleType::balance, {}),
                                                     ModuleAddress{26});
    const VemoModule& balance = *module;
    EXPECT_EQ(balance.address(), ModuleAddress{26});
    // The kernel receives the module address already shifted into the upper half: 26 becomes 26 <<
    // 32.
    EXPECT_EQ(balance.adapter()->kernel()->moduleAddress, uint64_t{26} << 32);
    EXPECT_FALSE(balance.isModulator());
    EXPECT_EQ(balance.parameterGroup(), nullptr);
    EXPECT_EQ(balance.moduleParameterDescriptions().size(), 2u);
    // Link parameters would start right after the two own parameters, but a non-modulator has no
    // link descriptions.
    EXPECT_EQ(balance.modulationLinkParametersStartIndex(), ParameterIndex{2});
    EXPECT_FALSE(balance.modulationLinkParameterDescriptions().has_value());
    EXPECT_TRUE(balance.targetParameters().empty());
    EXPECT_EQ(balance.helpDocument().header, "Balance Help");
    // The address prints in hexadecimal, so 26 reads "1A".
    EXPECT_EQ(balance.debugDescription(), "VemoModule: type Balance, addr 1A)");

    const auto tree = makeParameterTree({module});
    EXPECT_EQ(keyPaths(*tree), (QStringList{"Balance.On", "Balance.Pan"}));
    // The low half selects the parameter index, so index 1 is Pan.
    EXPECT_EQ(tree->parameterWithAddress((uint64_t{26} << 32) | 1)->keyPath(), "Balance.Pan");
    // The tree holds 512 parameters in all: the module's two plus the reserved padding.
    EXPECT_EQ(tree->parameters().size(), 512u);
}

TEST(VemoModuleTest, KeyPathsFollowTheIdentifierAndTheGroupTheCurrentName) {
    const auto compressor = makeModule(test::probeEffectDescription(), 4, "Compressor");
    auto tree = makeParameterTree({compressor});
    // Key paths join the identifier with the parameter name, spaces removed, so "Make Up" becomes
    // "MakeUp". The short names are not used.
    EXPECT_EQ(keyPaths(*tree), (QStringList{"Compressor.On", "Compressor.Threshold",
                                            "Compressor.MakeUp", "Compressor.Steps"}));
    EXPECT_EQ(compressor->parameterGroup()->displayName(), "Compressor");

    // A new name reaches the group at the next rebuild; the key paths keep the identifier.
    const auto before = compressor->parameterGroup();
    // Renaming changes only the info. The existing group keeps its old display name until a
    // rebuild.
    compressor->info().setDisplayName("Glue");
    EXPECT_EQ(compressor->parameterGroup()->displayName(), "Compressor");
    tree = makeParameterTree({compressor});
    // A rebuild replaces the group object rather than updating it in place.
    EXPECT_NE(compressor->parameterGroup(), before);
    EXPECT_EQ(compressor->parameterGroup()->displayName(), "Glue");
    // Key paths still use the identifier, not the new display name.
    EXPECT_EQ(keyPaths(*tree).at(2), "Compressor.MakeUp");
}

TEST(VemoModuleTest, WritesOutsideARangeReachTheAdapterAtItsEnd) {
    const auto compressor = makeModule(test::probeEffectDescription(), 2, "Compressor");
    const auto tree = makeParameterTree({compressor});
    const auto& adapter = *compressor->adapter();
    const auto observer = compressor->parameterGroup()->implementorValueObserver();
    ASSERT_NE(observer, nullptr);

    struct Case {
        uint64_t index;
        AUValue written;
        float expected;
    };
    // Index 2 is Make Up, a numeric parameter the adapter keeps in 0 to 1, so 5 reads 1 and -3
    // reads 0. Index 3 is the eight-item Steps list, so 9 clamps to 7. Index 0 is On, so 4 clamps
    // to 1.
    const Case cases[] = {
        {2, 5.0f, 1.0f},                                      // numeric, normalised
        {2, -3.0f, 0.0f}, {2, 0.25f, 0.25f}, {3, 9.0f, 7.0f}, // a list of eight items
        {0, 4.0f, 1.0f},                                      // On
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " <- " + std::to_string(c.written));
        const auto parameter = tree->parameterWithAddress((uint64_t{2} << 32) | c.index);
        ASSERT_NE(parameter, nullptr);
        // Straight into the group's observer, as a value that bypassed the parameter's own
        // range check would arrive, and through the published parameter.
        (*observer)(*parameter, c.written);
        EXPECT_FLOAT_EQ(adapter.uiValueForParameterAt(c.index), c.expected);
        // Moving the value to 0.5 first undoes the clamped result of the direct write. The next
        // check then passes only if the published write clamps on its own.
        parameter->setValue(0.5f);
        parameter->setValue(c.written);
        EXPECT_FLOAT_EQ(adapter.uiValueForParameterAt(c.index), c.expected);
        // The parameter reports the clamped kernel value, not the value that was written to it.
        EXPECT_FLOAT_EQ(parameter->value(), c.expected); // read back from the kernel
    }
}

TEST(VemoModuleTest, AModulatorsIntensitiesFollowItsOwnParameters) {
    const auto lfo = makeModule(test::probeModulatorDescription(), 5, "LFO");
    ASSERT_TRUE(lfo->isModulator());
    // The probe modulator has three own parameters, so its link parameters start at index 3.
    const int64_t n = 3;
    EXPECT_EQ(lfo->modulationLinkParametersStartIndex(), ParameterIndex{n});
    ASSERT_TRUE(lfo->modulationLinkParameterDescriptions().has_value());
    // Index 7 is the eighth description, and the intensity names count from 1.
    EXPECT_EQ(lfo->modulationLinkParameterDescriptions()->at(7).name, "Intensity 8");
    // Target parameters come from the published group, so there are none before a tree is built.
    EXPECT_TRUE(lfo->targetParameters().empty()); // no group yet

    const auto tree = makeParameterTree({lfo});
    const auto intensities = lfo->targetParameters();
    ASSERT_EQ(intensities.size(), 8u);
    for (int64_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const auto& intensity = intensities[static_cast<std::size_t>(k)];
        const auto index = static_cast<uint64_t>(n + k);
        // Intensity k sits at index 3 + k under module address 5.
        EXPECT_EQ(intensity->address(), (uint64_t{5} << 32) | index);
        // Intensities live in a Targets subgroup, with the space dropped from their key path
        // names.
        EXPECT_EQ(intensity->keyPath(), "LFO.Targets.Intensity" + QString::number(k + 1));
        // The tree returns the very same parameter object that the module lists as a target.
        EXPECT_EQ(tree->parameterWithAddress(intensity->address()), intensity);
        intensity->setValue(0.1f * static_cast<float>(k));
        // Writing an intensity reaches the adapter at the same index.
        EXPECT_FLOAT_EQ(lfo->adapter()->uiValueForParameterAt(index), 0.1f * static_cast<float>(k));
    }
    EXPECT_EQ(keyPaths(*tree).mid(0, 3), (QStringList{"LFO.On", "LFO.Rate", "LFO.Depth"}));
}

TEST(VemoModuleTest, TheNotePadHasAnEmptyGroupAndNoTargets) {
    const auto notePad = makeModule(test::probeNotePadDescription(), 9, "NotePad");
    EXPECT_FALSE(notePad->isModulator());
    // The Note Pad's adapter has no parameters at all.
    EXPECT_EQ(notePad->adapter()->parameterCount(), 0u);
    const auto tree = makeParameterTree({notePad});
    ASSERT_NE(notePad->parameterGroup(), nullptr);
    EXPECT_EQ(notePad->parameterGroup()->identifier(), "NotePad");
    // The group is still published, named by the identifier, but holds no children.
    EXPECT_TRUE(notePad->parameterGroup()->children().empty());
    EXPECT_TRUE(notePad->targetParameters().empty());
    // Padding brings the tree to 512 parameters even with no module parameters.
    EXPECT_EQ(tree->parameters().size(), 512u);
    EXPECT_EQ(notePad->helpDocument().description, "Keeps notes with the preset.");
}

TEST(VemoModuleTest, ModulesAreTheSameExactlyWhenTheirAddressesAre) {
    const auto a = makeModule(test::probeEffectDescription(), 7, "A");
    const auto b = makeModule(test::probeModulatorDescription(), 7, "B");
    const auto c = makeModule(test::probeEffectDescription(), 8, "A");
    // Equality looks only at the address: a and b differ in type and identifier but share address
    // 7.
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(*a == *c);
    std::unordered_set<std::size_t> hashes{std::hash<VemoModule>{}(*a),
                                           std::hash<VemoModule>{}(*b)};
    // Hashing also depends only on the address, so equal modules hash alike.
    EXPECT_EQ(hashes.size(), 1u);
}

TEST(ModuleAddressTest, EncodesAsARawValueRecordAndDecodesStrictly) {
    // An address encodes as an object with a single "rawValue" number.
    EXPECT_EQ(ModuleAddress{42}.toJson(), (QJsonObject{{"rawValue", 42}}));
    EXPECT_EQ(ModuleAddress::fromJson(QJsonObject{{"rawValue", 42}}), ModuleAddress{42});
    // A whole-number double up to the 32-bit maximum decodes.
    EXPECT_EQ(ModuleAddress::fromJson(QJsonObject{{"rawValue", 4294967295.0}}),
              ModuleAddress{4294967295});
    // Decoding rejects zero, negatives, fractions, values above 32 bits, strings and a null value.
    for (const QJsonValue& bad : {QJsonValue(0), QJsonValue(-1), QJsonValue(2.5),
                                  QJsonValue(4294967296.0), QJsonValue("42"), QJsonValue()}) {
        EXPECT_EQ(ModuleAddress::fromJson(QJsonObject{{"rawValue", bad}}), std::nullopt);
    }
    // The debug text is upper-case hexadecimal without a prefix.
    EXPECT_EQ(ModuleAddress{255}.debugDescription(), "FF");
}

TEST(ModuleAddressTest, TheAllocatorOnlyCountsUpFromOne) {
    ModuleAddressAllocator allocator;
    // nextAddress peeks without consuming; takeAddress returns the same value and then advances.
    EXPECT_EQ(allocator.nextAddress(), ModuleAddress{1});
    EXPECT_EQ(allocator.takeAddress(), ModuleAddress{1});
    EXPECT_EQ(allocator.takeAddress(), ModuleAddress{2});
    EXPECT_EQ(allocator.nextAddress(), ModuleAddress{3});
}

} // namespace
} // namespace vemo
