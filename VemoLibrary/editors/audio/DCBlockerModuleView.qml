// The DC Blocker editor: a picture of a sine around a dashed zero line with a solid line at the
// DC level the kernel measures (polled four times a second): covering the dashed line, there is
// no DC offset. Below it the cutoff frequency.
// The gaps of Column and Row get a nominal cross size: positioners skip items of zero width
// or height.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property DCBlockerModuleViewModel dcBlocker: viewModel as DCBlockerModuleViewModel

    contentWidth: 6 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent

            Column {
                anchors.centerIn: parent

                VSpacer { size: 0.25 * Theme.unitLength; width: 1 }
                Item {
                    objectName: "dcOffset"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 5.375 * Theme.unitLength
                    height: 7 * Theme.unitLength
                    // The module's background shows behind the picture (no layer: Qt 6.4's
                    // software renderer leaves a layer black wherever nothing covers it).
                    clip: true

                    FunctionGraphPlot {
                        anchors.centerIn: parent
                        viewModel: editor.dcBlocker.sineWave
                        plotWidth: 4.625 * Theme.unitLength
                        plotHeight: 2 * (3.5 * Theme.unitLength - Theme.thinLineThickness)
                        yMinimum: -1
                        yMaximum: 1
                        lineWidth: Theme.thinLineThickness
                        capStyle: Qt.RoundCap
                        color: Theme.controlForeground
                        Component.onCompleted: advance()
                    }
                    FunctionGraphPlot {
                        anchors.centerIn: parent
                        viewModel: editor.dcBlocker.zeroLine
                        plotWidth: parent.width
                        plotHeight: Theme.unitLength
                        yMinimum: -1
                        yMaximum: 1
                        lineWidth: Theme.thinLineThickness
                        capStyle: Qt.RoundCap
                        dashPattern: [0.125 * Theme.unitLength, 0.125 * Theme.unitLength]
                        color: Theme.controlForeground
                        Component.onCompleted: advance()
                    }
                    Rectangle {
                        id: level
                        objectName: "dcLevel"
                        property real offset: 0
                        anchors.centerIn: parent
                        anchors.verticalCenterOffset: offset
                        width: parent.width
                        height: Theme.thinLineThickness
                        color: Theme.parameterValue
                    }
                    Timer {
                        interval: 250
                        repeat: true
                        running: editor.visible
                        triggeredOnStart: true
                        onTriggered: level.offset = editor.dcBlocker.pullIndicatorOffset(
                                         Theme.unitLength, Theme.thinLineThickness)
                    }
                }
                VSpacer { size: 1.125 * Theme.unitLength; width: 1 }
                ParameterSliderWithButton {
                    objectName: "frequency"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.dcBlocker.frequency
                    sliderType: "dial"
                    layout: "top"
                    hideMusicalKeyboard: true
                }
            }
        }
    }
}
