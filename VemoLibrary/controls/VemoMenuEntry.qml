// One entry of a control's menu: a column for the check mark, the title, and the entry's symbol
// at the trailing end. It shows a row of a control model's menu (menuRows), or, as the item
// that opens a submenu, the submenu's title and symbol.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls

MenuItem {
    id: entry

    /// {"id", "title", "icon", "checked", "enabled"}; null for the item of a submenu.
    property var row: null
    readonly property string symbol: row ? row.icon
                                         : (subMenu && subMenu.symbol !== undefined ? subMenu.symbol : "")
    readonly property bool showsCheckmark: row ? row.checked : false
    /// An entry that destroys something (the log's Clear): title and symbol in red.
    property bool isDestructive: false

    /// The user chose this entry.
    signal chosen(int id)

    text: row ? row.title : (subMenu ? subMenu.title : "")
    enabled: row ? row.enabled : true
    font: Theme.controlTitleFont
    topPadding: Theme.mediumHandleWidth
    bottomPadding: Theme.mediumHandleWidth
    onTriggered: if (row) entry.chosen(row.id)

    // The entry under the pointer or the keyboard stands on the controls' background colour.
    background: Rectangle {
        color: entry.highlighted || entry.down ? Theme.controlBackground : "transparent"
    }

    contentItem: Item {
        implicitWidth: check.width + title.anchors.leftMargin + title.implicitWidth
                       + symbolIcon.anchors.leftMargin + symbolIcon.width
        implicitHeight: Math.max(title.implicitHeight, check.height)

        VemoIcon {
            id: check
            objectName: "checkmark"
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.unitLength
            height: Theme.unitLength
            name: entry.showsCheckmark ? "checkmark" : ""
            color: title.color
        }
        Text {
            id: title
            anchors.left: check.right
            anchors.leftMargin: Theme.mediumHandleWidth
            anchors.right: symbolIcon.left
            anchors.verticalCenter: parent.verticalCenter
            text: entry.text
            font: entry.font
            elide: Text.ElideRight
            color: entry.isDestructive ? Theme.meterRed : Theme.parameterTitle
            opacity: entry.enabled ? 1 : Motion.disabledControlOpacity
        }
        VemoIcon {
            id: symbolIcon
            objectName: "symbol"
            anchors.right: parent.right
            // Clear of the arrow of an entry that opens a submenu.
            anchors.rightMargin: entry.subMenu && entry.arrow ? entry.arrow.width : 0
            anchors.leftMargin: Theme.mediumHandleWidth
            anchors.verticalCenter: parent.verticalCenter
            width: entry.symbol !== "" ? Theme.unitLength : 0
            height: Theme.unitLength
            name: entry.symbol
            color: title.color
            opacity: title.opacity
        }
    }
}
