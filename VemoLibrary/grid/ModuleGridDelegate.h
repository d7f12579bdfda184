#pragma once

#include "core/engine/LaneRouting.h"

#include <cstddef>
#include <memory>

namespace vemo {

class AUParameterTree;
struct ModuleLanes;

/// How the grid tells the window of its changes. Every call arrives on the main thread after
/// the edit that caused it has returned, never from inside it.
class ModuleGridDelegate {
public:
    virtual ~ModuleGridDelegate() = default;

    /// Lanes or tree changed: both as they are when the call runs, so several edits in one turn
    /// of the event loop give several calls that all see the final state.
    virtual void moduleGridDidChange(const ModuleLanes& lanes,
                                     const std::shared_ptr<AUParameterTree>& parameterTree) = 0;
    /// A lane's routing changed; the values are those of the edit.
    virtual void laneInputDidChange(std::size_t laneIndex, const LaneRouting& input) = 0;
    virtual void laneOutputDidChange(std::size_t laneIndex, const LaneRouting& output) = 0;
    /// Every lane was expanded (true) or collapsed (false).
    virtual void allLanesExpandedDidChange(bool expanded) = 0;
};

} // namespace vemo
