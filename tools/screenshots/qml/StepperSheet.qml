// Steppers: a list parameter with chevrons, laid out both ways, and a numeric one at its top,
// whose plus is dimmed.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Rectangle {
    id: sheet
    required property ParameterViewModel listParameter
    required property ParameterViewModel numericParameter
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
        }
        ParameterStepper {
            anchors.verticalCenter: parent.verticalCenter
            layout: "vertical"
            parameter: sheet.listParameter
        }
    }
}
