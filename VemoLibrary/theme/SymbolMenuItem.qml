// A menu entry with a symbol before its text; a chosen entry shows a checkmark instead.
import QtQuick
import QtQuick.Controls
import Vemo.Theme

MenuItem {
    id: item

    /// The symbol's name, or empty for none.
    property string symbol
    /// Marks the entry as the current choice.
    property bool isChosen: false

    implicitWidth: Theme.unitLength * 14
    implicitHeight: Theme.touchTarget
    leftPadding: Theme.unitLength * 0.75
    rightPadding: Theme.unitLength * 0.75
    indicator: Item {}
    arrow: Item {}

    contentItem: Row {
        spacing: Theme.unitLength * 0.5
        VemoIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.unitLength * 1.25
            height: width
            name: item.isChosen ? "checkmark" : item.symbol
            color: Theme.controlForeground
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            font: Theme.presetSelectorFont
            color: Theme.parameterTitle
        }
    }

    background: Rectangle {
        color: item.highlighted ? Theme.highlightedControlBackground : "transparent"
    }
}
