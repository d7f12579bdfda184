// The keys of the on-screen keyboard: eleven octave blocks side by side, black keys over white
// ones, all of one size. Only the octave buttons move them; a finger never scrolls them. A
// touch plays the key where it started until it lifts.
import QtQuick
import Vemo.Theme
import Vemo.Screens

Item {
    id: area

    required property MusicalKeyboardModel viewModel
    required property MusicalKeyboardLayout layout

    clip: true

    MusicalKeyboardTouches {
        id: touches
        model: area.viewModel
        layout: area.layout
    }

    Flickable {
        id: scroller
        objectName: "keyScroller"
        anchors.fill: parent
        interactive: false
        contentWidth: area.layout.contentWidth
        contentHeight: height
        contentX: area.layout.scrollX
        Behavior on contentX {
            NumberAnimation {
                duration: Motion.defaultAnimation.durationMilliseconds
                easing.type: Easing.Bezier
                easing.bezierCurve: Motion.defaultAnimation.bezierCurve
            }
        }

        Repeater {
            model: area.layout.keys
            delegate: Item {
                id: key
                required property var modelData
                objectName: "key" + modelData.note
                x: modelData.x
                y: modelData.y
                width: area.layout.keyWidth
                height: area.layout.keyHeight
                Accessible.role: Accessible.Button
                Accessible.name: modelData.accessibleName

                Rectangle {
                    objectName: "keyFace"
                    anchors.fill: parent
                    anchors.margins: area.layout.keyInset
                    radius: area.layout.keyCornerRadius
                    color: key.modelData.isBlack ? Theme.musicalBlackKey : Theme.musicalWhiteKey
                    opacity: area.viewModel.keyOpacities[key.modelData.note]
                }
                Text {
                    visible: key.modelData.label.length > 0
                    text: key.modelData.label
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: area.layout.keyLabelLift
                    color: Theme.musicalBlackKey
                    font.pixelSize: area.layout.keyLabelFontSize
                    font.weight: Font.DemiBold
                }
            }
        }

        MultiPointTouchArea {
            objectName: "keyTouchArea"
            width: scroller.contentWidth
            height: scroller.height
            mouseEnabled: true
            // Points declared here are owned by the area and reused from touch to touch. Without
            // them the area makes a new point for every mouse press and, on its release, forgets
            // that point without freeing it: each click on a key would leak one. Ten, one per
            // finger; fingers beyond them get points the area does free on lift.
            touchPoints: [
                TouchPoint {}, TouchPoint {}, TouchPoint {}, TouchPoint {}, TouchPoint {},
                TouchPoint {}, TouchPoint {}, TouchPoint {}, TouchPoint {}, TouchPoint {}
            ]
            onPressed: (points) => {
                for (const point of points)
                    touches.touchBegan(point.pointId, point.x, point.y)
            }
            onReleased: (points) => {
                for (const point of points)
                    touches.touchEnded(point.pointId)
            }
            onCanceled: (points) => {
                for (const point of points)
                    touches.touchEnded(point.pointId)
            }
        }
    }
}
