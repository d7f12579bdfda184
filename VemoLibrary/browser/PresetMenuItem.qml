// An entry of the preset menus: its symbol before its title; destructive entries in red,
// disabled ones dimmed.
import QtQuick
import QtQuick.Controls
import Vemo.Theme

MenuItem {
    id: item

    property string symbol
    property bool isDestructive: false
    /// Marks the chosen entry of a picker.
    property bool isChosen: false
    /// The entry opens a section: a line above it.
    property bool isSectionStart: false

    implicitWidth: Theme.unitLength * 15
    implicitHeight: Theme.touchTarget
    leftPadding: Theme.unitLength * 0.75
    rightPadding: Theme.unitLength * 0.75
    indicator: Item {}
    arrow: Item {}

    contentItem: Row {
        spacing: Theme.unitLength * 0.5
        opacity: item.enabled ? 1 : 0.4

        VemoIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.unitLength * 1.25
            height: width
            visible: item.isChosen || item.symbol !== ""
            name: item.isChosen ? "checkmark" : item.symbol
            color: item.isDestructive ? Theme.meterRed : Theme.controlForeground
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            font: Theme.presetSelectorFont
            color: item.isDestructive ? Theme.meterRed : Theme.controlForeground
        }
    }

    background: Rectangle {
        color: item.highlighted ? Theme.highlightedControlBackground : "transparent"

        Rectangle {
            width: parent.width
            height: Theme.thinLineThickness
            visible: item.isSectionStart
            color: Theme.moduleBorder
        }
    }
}
