// A flat pop-up list: the current choice on a capsule-shaped button, with a title in one of four
// layouts ("noTitle", "top", "leading", "trailing"); a click opens a menu of every item with a
// check mark on the current one. The list never changes its own selection: choosing an item,
// the current one too, reports `change(index)` and the owner's model decides.
//
//     VemoPopUpList {
//         layout: "leading"; titleWidth: Theme.unitLength * 4; buttonWidth: Theme.unitLength * 7
//         displayName: "Input"; items: lane.inputNames; selectedIndex: lane.inputIndex
//         onChange: (index) => lane.setInput(index)
//     }
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls

Item {
    id: list

    property string layout: "noTitle"
    /// The width of the "noTitle" and "top" layouts, points.
    property real listWidth: 0
    /// The title's and the button's widths in the "leading" and "trailing" layouts, points.
    property real titleWidth: 0
    property real buttonWidth: 0
    /// The title (not shown without one).
    property string displayName
    property var items: []
    property int selectedIndex: 0
    /// The items the menu shows but does not let the user choose.
    property var disabledIndices: []
    readonly property alias menu: menu
    readonly property alias listModel: listModel

    /// The user chose the item of that index.
    signal change(int index)

    /// Opens the menu below the button.
    function openMenu() {
        menu.popup(button, 0, button.height)
    }

    implicitWidth: geometry.viewWidth
    implicitHeight: geometry.viewHeight

    VemoPopUpListGeometry {
        id: geometry
        layout: list.layout
        width: list.listWidth
        titleWidth: list.titleWidth
        buttonWidth: list.buttonWidth
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
    }

    PopUpListModel {
        id: listModel
        items: list.items
        selectedIndex: list.selectedIndex
        disabledIndices: list.disabledIndices
        onChosen: (index) => list.change(index)
    }

    Text {
        objectName: "title"
        visible: geometry.hasTitle
        x: geometry.titleRect.x
        y: geometry.titleRect.y
        width: geometry.titleRect.width
        height: geometry.titleRect.height
        text: list.displayName
        font: Theme.controlTitleFont
        color: Theme.parameterTitle
        horizontalAlignment: geometry.titleAlignment
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    PopUpListButton {
        id: button
        objectName: "button"
        x: geometry.buttonRect.x
        y: geometry.buttonRect.y
        width: geometry.buttonRect.width
        height: geometry.buttonRect.height
        geometry: geometry
        text: listModel.selectedText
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
