// The Vibrato editor: the rate dial (Rate while Sync is "Free", Offset otherwise) over the Sync
// dial, beside the Depth slider.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.ModulatorEditors

ModuleContainer {
    id: editor

    readonly property VibratoModuleViewModel vibrato: viewModel as VibratoModuleViewModel

    contentWidth: 9 * Theme.unitLength
    content: Component {
        Item {
            Row {
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: 0.25 * Theme.unitLength
                spacing: 0

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1.75 * Theme.unitLength

                    PitchDial {
                        objectName: "rate"
                        anchors.horizontalCenter: parent.horizontalCenter
                        parameter: editor.vibrato.rateOrOffset
                        labelWidth: 4 * Theme.unitLength
                    }
                    PitchDial {
                        objectName: "sync"
                        anchors.horizontalCenter: parent.horizontalCenter
                        parameter: editor.vibrato.sync
                        labelWidth: 4 * Theme.unitLength
                    }
                }
                ParameterSliderWithButton {
                    objectName: "depth"
                    anchors.verticalCenter: parent.verticalCenter
                    parameter: editor.vibrato.depth
                    sliderType: "vertical"
                    layout: "top"
                    labelWidth: 4 * Theme.unitLength
                    sliderLength: 12.25 * Theme.unitLength
                    hideMusicalKeyboard: true
                }
            }
        }
    }
}
