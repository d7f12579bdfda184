// A choice among a few named items, shown as the current item's name; a tap opens a menu of
// all of them with a checkmark on the current one. It never changes its own choice: it reports
// the chosen index and shows what `currentIndex` says.
import QtQuick
import Vemo.Theme

Item {
    id: picker

    required property var items
    required property int currentIndex
    /// The current item's name.
    required property string currentText

    signal chosen(int index)

    implicitWidth: content.implicitWidth
    implicitHeight: Theme.touchTarget

    Row {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.unitLength * 0.25
        opacity: tap.pressed ? 0.5 : 1.0
        Text {
            objectName: picker.objectName + "Current"
            anchors.verticalCenter: parent.verticalCenter
            text: picker.currentText
            font: Theme.presetSelectorFont
            color: Theme.controlForeground
        }
        VemoIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.unitLength
            height: width
            name: "chevron.up.chevron.down"
            color: Theme.controlForeground
        }
    }

    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: menu.popup(picker, 0, picker.height)
    }

    SymbolMenu {
        id: menu
        objectName: picker.objectName + "Menu"
        Instantiator {
            model: picker.items
            delegate: SymbolMenuItem {
                required property int index
                required property string modelData
                objectName: picker.objectName + "-" + modelData
                text: modelData
                isChosen: index === picker.currentIndex
                onTriggered: picker.chosen(index)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
