// A titled group of settings rows on a rounded panel.
import QtQuick
import Vemo.Theme

Column {
    id: section

    /// The header; empty for none.
    property string title
    default property alias rows: panelRows.data

    spacing: Theme.unitLength * 0.375

    Text {
        visible: section.title !== ""
        leftPadding: Theme.unitLength
        text: section.title.toUpperCase()
        font: Theme.controlTitleFont
        color: Theme.parameterValue
    }

    Rectangle {
        width: section.width
        height: panelRows.height
        radius: Theme.commonCornerRadius
        color: Theme.toolbarBackground

        Column {
            id: panelRows
            width: parent.width
        }
    }
}
