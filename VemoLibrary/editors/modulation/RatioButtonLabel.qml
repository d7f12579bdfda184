// The Pitch Ratio display: a multiplication sign and the reduced ratio the kernel applies, as a
// stacked fraction on a rounded square.
import QtQuick
import Vemo.Theme
import Vemo.Screens
import Vemo.ModulatorEditors

Rectangle {
    id: label

    required property int numerator
    required property int denominator

    readonly property real u: Theme.unitLength
    // The interface family's digits all have one width.
    readonly property font numberFont: Qt.font({
        family: Theme.controlValueFont.family,
        pixelSize: 16 * Theme.zoomScalingFactor
    })

    implicitWidth: 4 * u
    implicitHeight: 4 * u
    radius: Theme.commonCornerRadius
    color: Theme.controlBackground

    Row {
        anchors.centerIn: parent
        spacing: 0

        HSpacer { size: 0.25 * label.u; height: 1; anchors.verticalCenter: parent.verticalCenter }
        MultiplicationSymbolShape {
            objectName: "multiplicationSign"
            anchors.verticalCenter: parent.verticalCenter
            width: 0.625 * label.u
            height: 0.625 * label.u
            lineWidth: 0.09375 * label.u
            color: Theme.controlForeground
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: 2 * label.u
            spacing: 0

            Text {
                objectName: "shownNumerator"
                anchors.horizontalCenter: parent.horizontalCenter
                text: label.numerator
                font: label.numberFont
                color: Theme.controlForeground
            }
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: bar.width
                height: bar.height + 0.25 * label.u
                Rectangle {
                    id: bar
                    objectName: "fractionBar"
                    anchors.centerIn: parent
                    width: 1.375 * label.u
                    height: 0.09375 * label.u
                    color: Theme.controlForeground
                }
            }
            Text {
                objectName: "shownDenominator"
                anchors.horizontalCenter: parent.horizontalCenter
                text: label.denominator
                font: label.numberFont
                color: Theme.controlForeground
            }
        }
    }
}
