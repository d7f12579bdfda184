// The Simple LFO editor, in the modulator frame: the live output beside the waveform picker,
// the rate dial (Rate while Sync is "Free", Offset otherwise) and the Sync dial below.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.ModulatorEditors

ModulatorModuleContainer {
    id: editor

    readonly property SimpleLFOModuleViewModel simpleLFO: viewModel as SimpleLFOModuleViewModel

    modulatorPageWidth: 9 * Theme.unitLength
    content: Component {
        Item {
            id: page

            Column {
                anchors.centerIn: parent
                spacing: 0

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0.25 * Theme.unitLength

                    SimpleLFOValueIndicator {
                        objectName: "valueIndicator"
                        anchors.verticalCenter: parent.verticalCenter
                        value: editor.simpleLFO.value

                        FrameAnimation {
                            running: page.visible
                            onTriggered: editor.simpleLFO.pullValue()
                        }
                    }
                    ParameterCustomViewPopUpList {
                        objectName: "waveform"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.simpleLFO.waveform

                        SimpleLFOGraphView { waveform: editor.simpleLFO.waveform }
                    }
                }
                VSpacer { size: 1.25 * Theme.unitLength; width: 1 }
                ParameterSliderWithButton {
                    objectName: "rate"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.simpleLFO.rateOrOffset
                    sliderType: "horizontalDial"
                    layout: "leading"
                    labelWidth: 4 * Theme.unitLength
                    defaultParameterValues: editor.simpleLFO.rateDefaultValues
                    hideMusicalKeyboard: true
                }
                VSpacer { size: 0.625 * Theme.unitLength; width: 1 }
                ParameterSliderWithButton {
                    objectName: "sync"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.horizontalCenterOffset: -0.21875 * Theme.unitLength
                    parameter: editor.simpleLFO.sync
                    sliderType: "smallHorizontalDial"
                    layout: "leading"
                    spacing: 0.4375 * Theme.unitLength
                    labelWidth: 4 * Theme.unitLength
                    hideMusicalKeyboard: true
                }
                VSpacer { size: 0.25 * Theme.unitLength; width: 1 }
            }
        }
    }
}
