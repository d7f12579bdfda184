// The handle a modulator is linked with: dragged onto a parameter's control of the same window,
// it links the modulator to that parameter. Its whole 3u by touch-target box takes the touch;
// while dragging, a capsule with the target symbol and the modulator's name follows the pointer.
//
//     DraggableModulatorTargetView { modulatorInfo: frame.modulatorInfo
//                                    displayName: frame.displayName; dragKeys: frame.dragKeys }
import QtQuick
import Vemo.Theme

Item {
    id: handle

    /// The drag's payload, {"address":{"rawValue":n}}.
    property string modulatorInfo: ""
    /// The modulator's name, shown verbatim in the drag preview.
    property string displayName: ""
    /// The payload's drag type and the window's private key.
    property var dragKeys: []
    readonly property bool isDragging: area.drag.active

    implicitWidth: 3 * Theme.unitLength
    implicitHeight: Theme.touchTarget
    width: implicitWidth
    height: implicitHeight

    Item {
        objectName: "handleSymbol"
        anchors.fill: parent
        layer.enabled: true

        Rectangle {
            anchors.centerIn: parent
            width: 1.875 * Theme.unitLength
            height: width
            radius: width / 2
            color: Theme.controlBackground
        }
        VemoIcon {
            anchors.centerIn: parent
            width: 17 * Theme.zoomScalingFactor
            height: width
            name: "target"
            color: Theme.controlForeground
        }
    }

    MouseArea {
        id: area
        objectName: "handleArea"
        anchors.fill: parent
        preventStealing: true
        drag.target: preview
        drag.threshold: 0
        onPressed: (mouse) => {
            const p = handle.mapToItem(preview.parent, mouse.x, mouse.y)
            preview.x = p.x - preview.width / 2
            preview.y = p.y - preview.height / 2
        }
        onReleased: {
            if (preview.Drag.active)
                preview.Drag.drop()
        }
        onCanceled: preview.Drag.cancel()
    }

    // The drag preview lives on the window's content item, so it passes over every view.
    Rectangle {
        id: preview
        objectName: "dragPreview"
        /// Read by the receiver from the drag's source.
        readonly property string modulatorInfo: handle.modulatorInfo
        parent: handle.Window.window !== null ? handle.Window.window.contentItem : handle
        visible: area.drag.active
        z: 1000
        width: row.implicitWidth + 1.5 * Theme.unitLength
        height: row.implicitHeight + Theme.unitLength
        radius: height / 2
        color: Theme.controlBackground
        Drag.active: area.drag.active
        Drag.dragType: Drag.Internal
        Drag.keys: handle.dragKeys
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2
        Drag.supportedActions: Qt.LinkAction
        Drag.proposedAction: Qt.LinkAction

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 0.25 * Theme.unitLength
            VemoIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 17 * Theme.zoomScalingFactor
                height: width
                name: "target"
                color: Theme.controlForeground
            }
            Text {
                objectName: "previewName"
                anchors.verticalCenter: parent.verticalCenter
                text: handle.displayName
                color: Theme.controlForeground
                font.pixelSize: 17 * Theme.zoomScalingFactor
            }
        }
    }
}
