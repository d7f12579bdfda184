// The envelope graph of an EnvelopeControl: drawn by EnvelopeDrawing in the control's size, its
// touches forwarded to the control. The handles answer a little beyond the graph's edges, so the
// mouse area reaches that far out and lets through every press that hits no handle or segment.
import QtQuick
import Vemo.Theme
import Vemo.ModulatorEditors

Item {
    id: view

    required property EnvelopeControl control

    implicitWidth: control.width
    implicitHeight: control.height

    EnvelopeDrawing {
        id: drawing
        objectName: "envelopeDrawing"
        anchors.fill: parent
        control: view.control
        backgroundColor: Theme.controlBackground
        bandColor: Theme.highlightedControlBackground
        foregroundColor: Theme.controlForeground
        touchedColor: Theme.touchedControl
    }
    MouseArea {
        objectName: "envelopeTouchArea"
        anchors.fill: parent
        anchors.margins: -view.control.touchMargin
        preventStealing: true
        onPressed: (mouse) => {
            const p = mapToItem(view, mouse.x, mouse.y)
            mouse.accepted = view.control.press(p.x, p.y)
        }
        onPositionChanged: (mouse) => {
            const p = mapToItem(view, mouse.x, mouse.y)
            view.control.move(p.x, p.y)
        }
        onReleased: (mouse) => {
            const p = mapToItem(view, mouse.x, mouse.y)
            view.control.release(p.x, p.y)
        }
        onCanceled: view.control.cancel()
    }
}
