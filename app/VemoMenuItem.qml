// A menu entry with its keyboard shortcut shown at the trailing edge.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

MenuItem {
    id: item

    /// The shortcut as the user reads it ("Ctrl+S"); empty for none.
    property string shortcutText

    contentItem: RowLayout {
        spacing: 24

        Text {
            text: item.text
            font: item.font
            color: item.palette.windowText
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Text {
            text: item.shortcutText
            visible: text.length > 0
            font: item.font
            color: item.palette.windowText
            opacity: 0.6
        }
    }
}
