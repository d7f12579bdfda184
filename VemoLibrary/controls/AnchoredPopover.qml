// A popover: a panel below the item it is anchored to, with an arrow on its top edge pointing
// at it, kept inside the window. It is up while `presented` is true; closing it any way (Escape,
// a press outside) reports `dismissed`.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls

Popup {
    id: popover

    /// The item the arrow points at.
    property Item anchorItem
    property bool presented: false
    /// The content's wished size.
    property size contentSize: Qt.size(320, 160)
    /// The panel's and the arrow's colour.
    property color color: Theme.toolbarBackground
    /// The room the panel keeps around its content on every side (so that content with square
    /// corners stays inside the panel's rounded ones).
    property real contentInset: 0
    default property alias content: frame.data

    signal dismissed()

    function follow() {
        if (presented && anchorItem !== null)
            open()
        else
            close()
    }

    onPresentedChanged: follow()
    onAnchorItemChanged: follow()
    Component.onCompleted: follow()
    onAboutToShow: placement.anchorRect = anchorItem.mapToItem(null, 0, 0, anchorItem.width,
                                                                 anchorItem.height)
    onClosed: if (presented) dismissed()

    parent: Overlay.overlay
    modal: false
    // Escape reaches only a popover that has the focus.
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    x: placement.x
    y: placement.y
    width: placement.width
    height: placement.height

    PopoverPlacement {
        id: placement
        contentSize: Qt.size(popover.contentSize.width + 2 * popover.contentInset,
                             popover.contentSize.height + 2 * popover.contentInset)
        windowSize: Qt.size(popover.parent ? popover.parent.width : 0,
                            popover.parent ? popover.parent.height : 0)
    }

    background: Item {
        Rectangle {
            id: arrow
            objectName: "popoverArrow"
            width: placement.arrowHeight * Math.SQRT2
            height: width
            rotation: 45
            x: placement.arrowX - width / 2
            y: placement.arrowHeight - height / 2
            color: popover.color
            border.width: 1
            border.color: Theme.moduleBorder
        }
        Rectangle {
            y: placement.arrowHeight
            width: parent.width
            height: parent.height - placement.arrowHeight
            radius: 2 * Theme.commonCornerRadius
            color: popover.color
            border.width: 1
            border.color: Theme.moduleBorder
        }
        // Hides the arrow's lower half and the panel's border under it.
        Rectangle {
            x: arrow.x + 1
            y: placement.arrowHeight
            width: arrow.width - 2
            height: placement.arrowHeight
            color: popover.color
        }
    }

    contentItem: Item {
        Item {
            id: frame
            x: popover.contentInset
            y: placement.arrowHeight + popover.contentInset
            width: parent.width - 2 * popover.contentInset
            height: parent.height - placement.arrowHeight - 2 * popover.contentInset
            clip: true
        }
    }
}
