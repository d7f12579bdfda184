// A column of attached dials beside a modulator's scope: leading dials on the left, trailing on
// the right, each with its label 3.5u wide. `dials` lists {name, parameter, values}; the dial
// named by `hiddenDial` fades out and leaves a touch target's height in its place.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens

Column {
    id: column

    required property var dials
    /// "leading" or "trailing".
    property string side: "leading"
    property string hiddenDial: ""

    spacing: 0

    Repeater {
        model: column.dials
        Item {
            id: slot
            required property var modelData
            readonly property bool shown: slot.modelData.name !== column.hiddenDial
            anchors.horizontalCenter: parent.horizontalCenter
            width: dial.width
            height: dial.visible || slot.shown ? dial.height : Theme.touchTarget

            ParameterSliderWithButton {
                id: dial
                objectName: slot.modelData.name
                parameter: slot.modelData.parameter
                sliderType: column.side + "AttachedDial"
                layout: column.side
                labelWidth: 3.5 * Theme.unitLength
                defaultParameterValues: slot.modelData.values ?? []
                hideMusicalKeyboard: true
                opacity: slot.shown ? 1 : 0
                visible: opacity > 0
                Behavior on opacity {
                    NumberAnimation {
                        duration: 350
                        easing.type: Easing.Bezier
                        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
                    }
                }
            }
        }
    }
}
