#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"

#include <type_traits>

namespace vemo {

/// The view model of a list parameter whose items an editor names with the engine's item
/// enumeration (its layout depends on them). No state of its own: the item is the selected
/// index read as the enumeration.
template <class Item>
requires std::is_enum_v<Item>
class ListAUParameterViewModel : public AUParameterViewModel {
public:
    using AUParameterViewModel::AUParameterViewModel;

    Item selectedItem() const { return static_cast<Item>(selectedIndex()); }
};

} // namespace vemo
