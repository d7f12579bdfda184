// One row of a settings panel: a symbol and a label at the leading edge, the row's control or
// value at the trailing edge. A tappable row reports taps; a row that acts as a button
// (`accent`) draws its symbol and label in `accentColor`, apart from the value rows' labels.
import QtQuick
import QtQuick.Layouts
import Vemo.Theme

Item {
    id: row

    property string text
    /// A symbol of the set.
    property string symbol
    property bool accent: false
    /// The colour of a row that acts; the screen gives its link accent.
    property color accentColor: Theme.controlForeground
    property bool tappable: false
    /// Draws the line that parts the row from the one above.
    property bool separated: true
    default property alias trailing: trailingItems.data

    signal activated()

    width: parent ? parent.width : implicitWidth
    implicitWidth: Theme.unitLength * 24
    implicitHeight: Theme.touchTarget

    Rectangle {
        anchors.fill: parent
        radius: Theme.commonCornerRadius
        color: Theme.highlightedControlBackground
        visible: row.tappable && tap.pressed
    }
    Rectangle {
        x: label.x
        width: parent.width - x
        height: Theme.thinLineThickness
        color: Theme.grid
        visible: row.separated
    }

    VemoIcon {
        objectName: "symbol"
        x: Theme.unitLength
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.unitLength * 1.375
        height: width
        name: row.symbol
        color: row.accent ? row.accentColor : Theme.controlForeground
    }
    Text {
        id: label
        objectName: "label"
        x: Theme.unitLength * 3.25
        anchors.verticalCenter: parent.verticalCenter
        width: trailingItems.x - x - Theme.unitLength * 0.5
        text: row.text
        elide: Text.ElideRight
        font: Theme.presetSelectorFont
        color: row.accent ? row.accentColor : Theme.parameterTitle
    }

    MouseArea {
        id: tap
        anchors.fill: parent
        enabled: row.tappable
        onClicked: row.activated()
    }

    RowLayout {
        id: trailingItems
        anchors.right: parent.right
        anchors.rightMargin: Theme.unitLength
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.unitLength * 0.5
    }
}
