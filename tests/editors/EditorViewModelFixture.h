#pragma once

#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/grid/TestUnit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vemo::test {

/// A grid of one audio lane; each test adds the modules it edits. The editors' view models are
/// made directly by the family's fixture (this program keeps the registry empty of editors).
class EditorViewModelFixture : public ::testing::Test {
protected:
    EditorViewModelFixture() { grid.insertLane(ModuleLaneType::audio, 0); }

    /// The editor's view model of a new module of the type; null for a type the family has no
    /// editor for.
    ModuleViewModel* make(ModuleType type) {
        modules.push_back(grid.addModule(type, 0));
        const ModuleViewModel::State state{
            modules.back(), ModuleLaneType::audio, &grid, nullptr, {}};
        return makeViewModel(type, state);
    }
    template <class ViewModel> ViewModel* make(ModuleType type) {
        auto* viewModel = qobject_cast<ViewModel*>(make(type));
        EXPECT_NE(viewModel, nullptr);
        return viewModel;
    }
    virtual ModuleViewModel* makeViewModel(ModuleType type,
                                           const ModuleViewModel::State& state) = 0;

    static AUParameterViewModel* control(QObject* viewModel, const char* name) {
        return viewModel->property(name).value<AUParameterViewModel*>();
    }
    /// The index a control is bound to, or -1 while unbound.
    static int64_t boundIndex(const AUParameterViewModel* control) {
        const auto parameter = control ? control->parameter() : nullptr;
        return parameter ? static_cast<int64_t>(parameter->address() & 0xFFFF'FFFFu) : -1;
    }
    static void select(AUParameterViewModel* control, int index) {
        control->parameter()->setValue(static_cast<AUValue>(index));
        runQueuedCalls();
    }

    std::shared_ptr<TestUnit> unit = std::make_shared<TestUnit>();
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::audioEffect, false};
    std::vector<std::shared_ptr<VemoModule>> modules;
    QObject owner;
};

} // namespace vemo::test
