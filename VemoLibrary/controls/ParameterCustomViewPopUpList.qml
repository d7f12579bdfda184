// A list parameter as a pop-up list whose button is the editor's own view. Choosing an item, the
// selected one too, writes touch, the index and release.
//
//     ParameterCustomViewPopUpList { parameter: viewModel.waveform; WaveformPicture { ... } }
import QtQuick
import Vemo.Theme
import Vemo.Controls

CustomViewPopUpList {
    id: list

    required property AUParameterViewModel parameter

    items: choice.items
    selectedIndex: parameter?.selectedIndex ?? 0
    onChange: (index) => choice.choose(index)

    ParameterPopUpListModel {
        id: choice
        parameter: list.parameter
    }
}
