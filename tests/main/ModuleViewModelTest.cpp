// The base of the module editors' view models and their factory: which class each module type
// gets, what is bound to the module's parameters, the modulators' targets models, and how a
// control is tied to its parameter and to the module's modulation display.

#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ParameterTreeViewModel.h"
#include "VemoLibrary/main/ModuleEditorRegistry.h"
#include "VemoLibrary/model/ModuleCategory.h"
#include "VemoLibrary/model/VemoModule.h"
#include "tests/grid/TestUnit.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace vemo {
namespace {

// Each test builds its modules into a fresh instrument-type grid.
class ModuleViewModelTest : public ::testing::Test {
protected:
    // Lanes Audio, Instrument and MIDI are appended in that order. add() tries them in this order,
    // so any type an Audio lane admits lands there.
    ModuleViewModelTest() {
        for (const ModuleLaneType type :
             {ModuleLaneType::audio, ModuleLaneType::instrument, ModuleLaneType::midi})
            grid.insertLane(type, grid.lanes().lanes.size());
    }

    /// A new module of the type in the first lane that admits it.
    std::shared_ptr<VemoModule> add(ModuleType type) {
        // Returns the first admitting lane's new module. It returns nullptr when no lane admits
        // the type, which the first test treats as a failure for every type.
        for (std::size_t lane = 0; lane < grid.lanes().lanes.size(); ++lane)
            if (ModuleCategory::isAllowed(type, grid.lanes().lanes[lane].type))
                return grid.addModule(type, lane);
        return nullptr;
    }

    // path is dereferenced unchecked, so the module must already be in this grid. makeTargets is
    // copied into the state when it is built, so a later reassignment affects only states made
    // afterwards.
    ModuleViewModel::State state(const std::shared_ptr<VemoModule>& module) {
        const auto path = grid.lanes().path(*module);
        return {module, grid.lanes().lanes.at(static_cast<std::size_t>(path->lane)).type, &grid,
                nullptr, makeTargets};
    }

    std::shared_ptr<test::TestUnit> unit = std::make_shared<test::TestUnit>();
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::instrument, false};
    // Makes a plain QObject owned by the given parent, named after the module's display name, so a
    // test can tell which module's state produced it.
    ModuleViewModel::ModulatorTargetsMaker makeTargets = [](const ModuleViewModel::State& state,
                                                            QObject* parent) {
        auto* targets = new QObject(parent);
        targets->setObjectName(state.module->info().displayName() + " targets");
        return targets;
    };
};

// For every type, the factory picks NotePadModuleViewModel for the note pad and the base class
// otherwise. A module has a power control exactly when its first parameter description is named
// On. Its address is the module address shifted left by 32, with index 0 in the low bits.
TEST_F(ModuleViewModelTest, EveryTypeGetsItsClassWithItsPowerControlBoundWhenItHasOne) {
    for (const ModuleType type : allModuleTypes()) {
        const auto module = add(type);
        ASSERT_TRUE(module) << rawValue(type).toStdString();
        std::unique_ptr<ModuleViewModel> viewModel(ModuleViewModel::make(state(module)));
        ASSERT_TRUE(viewModel);
        const std::string name = rawValue(type).toStdString();
        EXPECT_EQ(viewModel->module(), module) << name;
        EXPECT_EQ(viewModel->moduleTypeNumber(), moduleTypeNumber(type)) << name;
        EXPECT_STREQ(viewModel->metaObject()->className(), type == ModuleType::notePad
                                                               ? "vemo::NotePadModuleViewModel"
                                                               : "vemo::ModuleViewModel")
            << name;
        const auto& descriptions = module->moduleParameterDescriptions();
        const bool hasPower = !descriptions.empty() && descriptions[0].name == "On";
        EXPECT_EQ(viewModel->on()->hasParameterAssociated(), hasPower) << name;
        if (hasPower) {
            EXPECT_EQ(viewModel->on()->parameter()->address(),
                      static_cast<AUParameterAddress>(module->address().rawValue) << 32)
                << name;
        }
        EXPECT_EQ(viewModel->isModulator(), module->isModulator()) << name;
        EXPECT_EQ(viewModel->modulatorTargets() != nullptr, module->isModulator()) << name;
        // Without registrations, every view model gets the registry's empty editor.
        EXPECT_EQ(viewModel->editor(), ModuleEditorRegistry::emptyEditor())
            << name << ": no editor is registered in this program";
    }
}

// Neither type's view model binds its power control.
TEST_F(ModuleViewModelTest, NotePadAndPanicLeaveThePowerControlUnbound) {
    for (const ModuleType type : {ModuleType::notePad, ModuleType::panic}) {
        std::unique_ptr<ModuleViewModel> viewModel(ModuleViewModel::make(state(add(type))));
        EXPECT_FALSE(viewModel->on()->hasParameterAssociated()) << rawValue(type).toStdString();
    }
}

// Only a modulator gets a targets object from the maker, and it is parented to its own view model.
// A state carrying an empty maker leaves even a modulator without targets.
TEST_F(ModuleViewModelTest, AModulatorGetsItsTargetsModelFromTheWindowsMaker) {
    const auto lfo = add(ModuleType::lfo);
    const auto filter = add(ModuleType::vaFilter);
    std::unique_ptr<ModuleViewModel> lfoModel(ModuleViewModel::make(state(lfo)));
    std::unique_ptr<ModuleViewModel> filterModel(ModuleViewModel::make(state(filter)));
    EXPECT_TRUE(lfoModel->isModulator());
    ASSERT_NE(lfoModel->modulatorTargets(), nullptr);
    EXPECT_EQ(lfoModel->modulatorTargets()->objectName(), "LFO targets");
    EXPECT_EQ(lfoModel->modulatorTargets()->parent(), lfoModel.get());
    EXPECT_FALSE(filterModel->isModulator());
    EXPECT_EQ(filterModel->modulatorTargets(), nullptr);

    makeTargets = {};
    std::unique_ptr<ModuleViewModel> withoutMaker(ModuleViewModel::make(state(lfo)));
    EXPECT_TRUE(withoutMaker->isModulator());
    EXPECT_EQ(withoutMaker->modulatorTargets(), nullptr);
}

// The third VA Filter added gets address 3, so index 2's address is (3 << 32) + 2 = 12884901890.
// Binding hands out the group's stored parameter object. An index that is absent, such as 999,
// leaves only its own control unbound.
TEST_F(ModuleViewModelTest, BindingTiesEachControlToItsParameterAndTheModulesModulation) {
    add(ModuleType::vaFilter);
    add(ModuleType::vaFilter);
    const auto module = add(ModuleType::vaFilter);
    ASSERT_EQ(module->address().rawValue, 3);

    AUParameterViewModel power;
    AUParameterViewModel second;
    AUParameterViewModel missing;
    bindParameterObservers(*module, {{0, &power}, {2, &second}, {999, &missing}});
    ASSERT_TRUE(second.parameter());
    EXPECT_EQ(second.parameter()->address(), 12884901890u);
    EXPECT_EQ(second.parameter(), module->parameterGroup()->allParameters().at(2))
        << "the stored group's parameter, not a new one";
    EXPECT_TRUE(power.hasParameterAssociated());
    EXPECT_FALSE(missing.hasParameterAssociated()) << "only the missing one stays unbound";

    // A modulation display value stored in the adapter kernel's parameter 2 reaches the control
    // bound to index 2. The power control, at index 0, reads 0.
    module->adapter()->kernel()->parameters.at(2).modulationDisplayValue.store(0.375);
    EXPECT_DOUBLE_EQ(second.modulationUIValue(), 0.375) << "the module's adapter, index 2";
    EXPECT_DOUBLE_EQ(power.modulationUIValue(), 0.0);
}

// Index start + 7 lies in the modulator's Targets subgroup, which binding also searches. Its
// display name counts from one, so it reads Intensity 8.
TEST_F(ModuleViewModelTest, AModulatorsTargetIntensitiesCanBeBound) {
    const auto lfo = add(ModuleType::lfo);
    const int64_t firstIntensity = lfo->modulationLinkParametersStartIndex().rawValue;
    AUParameterViewModel intensity;
    bindParameterObservers(*lfo, {{static_cast<uint64_t>(firstIntensity + 7), &intensity}});
    ASSERT_TRUE(intensity.hasParameterAssociated()) << "the Targets subgroup is searched too";
    EXPECT_EQ(intensity.displayName(), "Intensity 8");
}

// A module made directly, outside any grid, has no parameter group. Binding and the factory then
// both leave the power control unbound. The description prints address 26 in hex as 1A.
TEST_F(ModuleViewModelTest, AModuleWithoutAGroupLeavesEveryControlUnbound) {
    const auto module = std::make_shared<VemoModule>(
        std::make_shared<ModuleInfo>(ModuleType::vaFilter, "VAFilter", "VA Filter"),
        ModuleAddress{26});
    AUParameterViewModel power;
    bindParameterObservers(*module, {{0, &power}});
    EXPECT_FALSE(power.hasParameterAssociated());
    std::unique_ptr<ModuleViewModel> viewModel(
        ModuleViewModel::make({module, ModuleLaneType::audio, nullptr, nullptr, {}}));
    EXPECT_FALSE(viewModel->on()->hasParameterAssociated());
    EXPECT_EQ(viewModel->debugDescription(), "ModuleViewModel: name VA Filter, addr 1A)");
}

// The window's factory takes the lane as its parent and records the lane type it was given.
TEST_F(ModuleViewModelTest, TheWindowsFactoryMakesTheRegisteredClassUnderTheLane) {
    const auto module = add(ModuleType::notePad);
    QObject lane;
    const ModuleViewModelFactory factory = makeModuleViewModelFactory();
    ParameterTreeViewModel tree(nullptr);
    QObject* made = factory(module, ModuleLaneType::midi, grid, tree, &lane);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), &lane);
    EXPECT_STREQ(made->metaObject()->className(), "vemo::NotePadModuleViewModel");
    EXPECT_EQ(qobject_cast<ModuleViewModel*>(made)->laneType(), ModuleLaneType::midi);
}

} // namespace
} // namespace vemo
