#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"

#include <type_traits>

namespace vemo {

/// Makes each of an editor model's parameter controls: fresh and unbound, owned by `parent`,
/// in the order given (the order the editor binds them in).
template <class... Controls>
requires(std::is_same_v<Controls, AUParameterViewModel*>&&...) void makeParameterControls(
    QObject* parent, Controls&... controls) {
    ((controls = new AUParameterViewModel(parent)), ...);
}

} // namespace vemo
