#pragma once

namespace vemo {

/// A view size a host offers to show the unit's interface in.
struct AUAudioUnitViewConfiguration {
    double width = 0.0;
    double height = 0.0;
    bool hostHasController = false;
};

} // namespace vemo
