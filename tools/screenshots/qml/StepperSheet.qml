// Steppers: a list parameter with chevrons, laid out both ways, a numeric one of whole numbers
// in the middle of its range, and one at its top, whose plus is dimmed.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Rectangle {
    id: sheet
    required property ParameterViewModel listParameter
    required property ParameterViewModel numericParameter
    required property ParameterViewModel limitParameter
    color: Theme.background

    Row {
        anchors.centerIn: parent
        spacing: Theme.unitLength * 2
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.unitLength
            ParameterStepper {
                parameter: sheet.listParameter
                displayingIntegers: false
            }
            ParameterStepper { parameter: sheet.numericParameter }
            ParameterStepper { parameter: sheet.limitParameter }
        }
        ParameterStepper {
            anchors.verticalCenter: parent.verticalCenter
            layout: "vertical"
            parameter: sheet.listParameter
        }
    }
}
