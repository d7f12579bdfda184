// A list parameter as a pop-up list titled with the parameter's name. Choosing an item, the
// selected one too, writes touch, the index and release; the list shows the index at once.
//
//     ParameterPopUpList { parameter: viewModel.filterType; layout: "top"; listWidth: Theme.unitLength * 6 }
import QtQuick
import Vemo.Theme
import Vemo.Controls

VemoPopUpList {
    id: list

    required property AUParameterViewModel parameter

    displayName: parameter?.displayName ?? ""
    items: choice.items
    selectedIndex: parameter?.selectedIndex ?? 0
    onChange: (index) => choice.choose(index)

    ParameterPopUpListModel {
        id: choice
        parameter: list.parameter
    }
}
