// The heading of a titled section of a control's menu: the section's title in small type above
// its entries. It cannot be chosen.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls

MenuItem {
    id: heading

    /// {"kind": "header", "title"}.
    property var row: null
    readonly property bool isHeader: true

    text: row ? row.title : ""
    enabled: false
    font.pixelSize: 12 * Theme.zoomScalingFactor
    font.weight: Font.DemiBold
    topPadding: Theme.mediumHandleWidth
    bottomPadding: 0

    background: Item {}

    contentItem: Text {
        // In line with the titles of the entries, clear of their check mark column.
        leftPadding: Theme.unitLength + Theme.mediumHandleWidth
        text: heading.text
        font: heading.font
        elide: Text.ElideRight
        color: Theme.parameterTitle
        opacity: 0.6
    }
}
