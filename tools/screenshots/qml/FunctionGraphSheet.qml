// A transfer curve over a grid, with the indicator where the signal stands on it.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Rectangle {
    id: sheet
    required property FunctionGraphViewModelBase graph
    required property FunctionGraphIndicatorViewModelBase indicator
    color: Theme.background

    Rectangle {
        anchors.centerIn: parent
        width: 14 * Theme.unitLength
        height: 10 * Theme.unitLength
        color: Theme.controlBackground
        radius: Theme.commonCornerRadius

        FunctionGraphView {
            anchors.centerIn: parent
            viewModel: sheet.graph
            plotWidth: 14 * Theme.unitLength
            plotHeight: 10 * Theme.unitLength
        }
        FunctionGraphIndicator {
            anchors.centerIn: parent
            width: 14 * Theme.unitLength
            height: 10 * Theme.unitLength
            viewModel: sheet.indicator
            xMultiplier: 14 * Theme.unitLength
            xOffset: -7 * Theme.unitLength
            yMultiplier: -5 * Theme.unitLength
            yOffset: 0
        }
    }
}
