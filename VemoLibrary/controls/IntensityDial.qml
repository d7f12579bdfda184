// The pill that reads and sets one modulation link's intensity: the intensity's magnitude runs
// around the capsule's outline from the top centre, right for positive and left for negative
// intensities, and the modulation's current reach shows in the value colour. Drag up or down
// (slower with the finger more than 3u to the right), double tap for the default, triple tap to
// type a value.
//
//     IntensityDial { parameter: link.intensity }
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: dial

    /// The link's intensity; a dial without one shows the default and changes nothing.
    required property ParameterViewModel parameter
    readonly property alias gesture: gesture
    readonly property alias rings: rings

    implicitWidth: rings.dialWidth
    implicitHeight: Theme.touchTarget
    width: implicitWidth
    height: implicitHeight

    IntensityDialRings {
        id: rings
        parameter: dial.parameter
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
    }
    ParameterGesture {
        id: gesture
        parameter: dial.parameter
        type: "smallDial"
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
    }
    FrameAnimation {
        running: dial.visible
        onTriggered: rings.pullModulation()
    }

    Item {
        objectName: "dialDrawing"
        anchors.fill: parent
        layer.enabled: true

        Rectangle {
            anchors.fill: parent
            color: Theme.background
        }
        Rectangle {
            id: capsule
            objectName: "capsule"
            anchors.centerIn: parent
            width: rings.dialWidth
            height: rings.capsuleHeight
            radius: height / 2
            color: Theme.controlBackground

            PolylineItem {
                objectName: "valueRing"
                anchors.fill: parent
                runs: rings.valueRuns
                lineWidth: rings.lineWidth
                color: gesture.isDragging ? Theme.touchedControl : Theme.controlForeground
            }
            PolylineItem {
                objectName: "modulationRing"
                anchors.fill: parent
                runs: rings.modulationRuns
                lineWidth: rings.lineWidth
                color: Theme.parameterValue
            }
        }
    }

    Loader {
        objectName: "value"
        anchors.centerIn: parent
        width: capsule.width - capsule.height
        sourceComponent: dial.parameter?.isInTextInputMode ? valueField : valueText
    }

    Component {
        id: valueText
        Text {
            objectName: "valueText"
            text: dial.parameter?.displayValue ?? ""
            font: Theme.controlValueFont
            color: gesture.isDragging ? Theme.softTouchedControl : Theme.controlForeground
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    // The typed value: Enter hands a text that is not empty to the parameter; losing the focus
    // drops it. Either way text input ends.
    Component {
        id: valueField
        ControlTextField {
            objectName: "valueField"
            font: Theme.controlValueFont
            color: Theme.controlForeground
            inputMethodHints: Qt.ImhFormattedNumbersOnly | Qt.ImhNoPredictiveText
            onAccepted: {
                if (text.length > 0)
                    dial.parameter.setValueFromText(text)
                dial.parameter.isInTextInputMode = false
            }
            onEditingAbandoned: {
                if (dial.parameter)
                    dial.parameter.isInTextInputMode = false
            }
        }
    }

    MouseArea {
        objectName: "touchArea"
        anchors.fill: parent
        preventStealing: true
        enabled: !(dial.parameter?.isInTextInputMode ?? false)
        onPressed: (mouse) => gesture.press(mouse.x, mouse.y)
        onPositionChanged: (mouse) => gesture.move(mouse.x, mouse.y)
        onReleased: (mouse) => gesture.release(mouse.x, mouse.y)
        onCanceled: gesture.cancel()
    }
}
