#pragma once

// A whole audio unit for grid tests: the engine of ObjCAudioUnit and the tree of the host half.

#include "core/engine/ObjCAudioUnit.h"
#include "platform/audiounit/model/AUAudioUnitHostInterface.h"

#include <memory>

namespace vemo::test {

class TestUnit : public AUAudioUnitHostInterface, public ObjCAudioUnit {
public:
    explicit TestUnit(FourCharCode componentType = kAudioUnitType_MusicDevice)
        : ObjCAudioUnit(AudioComponentDescription{componentType, 0, 0}) {}

    static std::shared_ptr<TestUnit> make() { return std::make_shared<TestUnit>(); }

    /// Appends a lane of that type to the engine, as the grid does for a new lane.
    std::size_t addLane(ModuleLaneType type) {
        kernel()->insertLane(type, kernel()->laneCount());
        return kernel()->laneCount() - 1;
    }
    /// Puts a module's kernel at the end of a lane, as the grid does.
    void appendModule(ModuleKernel* module, std::size_t lane) {
        kernel()->appendModule(module, lane);
    }
};

} // namespace vemo::test
