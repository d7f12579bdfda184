#pragma once

#include "core/engine/ModuleLaneType.h"

#include <QObject>

#include <functional>
#include <memory>

namespace vemo {

class ModuleGrid;
class ParameterTreeViewModel;
class VemoModule;

/// Makes the editor view model of one module of a lane, parented to `parent`; null when the
/// module has none. The window hands the grid's view model its factory, so the model layer never
/// depends on the editors.
using ModuleViewModelFactory = std::function<QObject*(
    const std::shared_ptr<VemoModule>& module, ModuleLaneType laneType, ModuleGrid& moduleGrid,
    ParameterTreeViewModel& parameterTree, QObject* parent)>;

} // namespace vemo
