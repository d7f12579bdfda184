// A phase-invert switch with its title above: a circle on a rounded pad that gets a diagonal
// stroke while on. Presses and cancels as the circular toggle.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: toggle

    required property AUParameterViewModel parameter

    implicitWidth: Math.max(geometry.defaultTitleWidth, Theme.touchTarget)
    implicitHeight: geometry.titledHeight

    ParameterToggleAction {
        id: action
        parameter: toggle.parameter
    }
    ToggleGeometry {
        id: geometry
        objectName: "geometry"
        isOn: action.isOn
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
    }

    Column {
        anchors.centerIn: parent

        Text {
            objectName: "title"
            anchors.horizontalCenter: parent.horizontalCenter
            width: geometry.defaultTitleWidth
            height: geometry.titleHeight
            text: toggle.parameter ? toggle.parameter.displayName : ""
            font: Theme.controlTitleFont
            color: Theme.parameterTitle
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignBottom
        }

        VemoButton {
            objectName: "button"
            rectangularContentShape: true
            anchors.horizontalCenter: parent.horizontalCenter
            releaseAnimation: Motion.controlRelease
            onBegun: action.begin()
            onEnded: action.press()
            onCanceled: action.cancel()

            Item {
                width: Theme.touchTarget
                height: Theme.touchTarget
                Rectangle {
                    anchors.centerIn: parent
                    width: geometry.phasePadSize
                    height: width
                    radius: geometry.phasePadRadius
                    color: Theme.controlBackground
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: geometry.phaseCircleDiameter
                    height: width
                    radius: width / 2
                    color: "transparent"
                    border.color: Theme.controlForeground
                    border.width: geometry.strokeWidth
                }
                // The diagonal rising to the right, only while on: a line of width 1 with round
                // ends (a plain item, so that the lanes' clip holds for it).
                Rectangle {
                    objectName: "stroke"
                    anchors.centerIn: parent
                    width: geometry.phaseStrokeBox * Math.SQRT2 + 1
                    height: 1
                    radius: 0.5
                    rotation: -45
                    antialiasing: true
                    visible: action.isOn
                    color: Theme.controlForeground
                }
            }
        }
    }
}
