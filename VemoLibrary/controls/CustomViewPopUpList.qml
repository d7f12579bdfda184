// A flat pop-up list whose button is the caller's own view (a small drawing of a waveform, say):
// a click on it opens a menu of every item with a check mark on the current one. Choosing an
// item reports `change(index)`; the list never changes its own selection.
//
//     CustomViewPopUpList {
//         items: waveformNames; selectedIndex: oscillator.waveform
//         onChange: (index) => oscillator.setWaveform(index)
//         WaveformPicture { waveform: oscillator.waveform }
//     }
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls

Item {
    id: list

    property var items: []
    property int selectedIndex: 0
    /// The button: the caller's view, which sizes itself.
    default property alias buttonLabel: label.data
    readonly property alias menu: menu
    readonly property alias listModel: listModel

    /// The user chose the item of that index.
    signal change(int index)

    /// Opens the menu below the caller's view.
    function openMenu() {
        menu.popup(list, 0, list.height)
    }

    implicitWidth: label.childrenRect.width
    implicitHeight: label.childrenRect.height

    Accessible.role: Accessible.ComboBox
    Accessible.name: listModel.selectedText
    Accessible.onPressAction: list.openMenu()

    PopUpListModel {
        id: listModel
        items: list.items
        selectedIndex: list.selectedIndex
        onChosen: (index) => list.change(index)
    }

    Item {
        id: label
        anchors.fill: parent
    }

    MouseArea {
        anchors.fill: parent
        onClicked: list.openMenu()
    }

    Menu {
        id: menu
        objectName: "popUpMenu"
        font: Theme.controlTitleFont

        VemoMenuRows {
            menu: menu
            model: listModel.rows
            onChosen: (id) => listModel.choose(id)
        }
    }
}
