// Edits one parameter with two step buttons on either side of (or above and below) its
// parameter button: a tap steps one item (or one step of the displayed number) down or up, a
// vertical drag on a step button scrubs the value.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: stepper

    required property ParameterViewModel parameter
    /// "horizontal" (down button at the left) or "vertical" (up button on top).
    property string layout: "horizontal"
    /// Minus and plus symbols; chevrons otherwise. The stepping is the same.
    property bool displayingIntegers: true
    /// The parameter button's label width in points; 0 for its default.
    property real labelWidth: 0
    property var defaultParameterValues: []
    property bool hideMusicalKeyboard: false

    readonly property bool isVertical: layout === "vertical"

    implicitWidth: arrangement.implicitWidth
    implicitHeight: arrangement.implicitHeight

    component StepButton: StepperButton {
        parameter: stepper.parameter
    }

    Grid {
        id: arrangement
        anchors.centerIn: parent
        columns: stepper.isVertical ? 1 : 3
        horizontalItemAlignment: Grid.AlignHCenter
        verticalItemAlignment: Grid.AlignVCenter

        StepButton {
            objectName: stepper.isVertical ? "upButton" : "downButton"
            type: stepper.isVertical ? (stepper.displayingIntegers ? "increment" : "next")
                                     : (stepper.displayingIntegers ? "decrement" : "previous")
        }
        ParameterButton {
            objectName: "parameterButton"
            parameter: stepper.parameter
            labelWidth: stepper.labelWidth
            defaultParameterValues: stepper.defaultParameterValues
            hideMusicalKeyboard: stepper.hideMusicalKeyboard
        }
        StepButton {
            objectName: stepper.isVertical ? "downButton" : "upButton"
            type: stepper.isVertical ? (stepper.displayingIntegers ? "decrement" : "previous")
                                     : (stepper.displayingIntegers ? "increment" : "next")
        }
    }
}
