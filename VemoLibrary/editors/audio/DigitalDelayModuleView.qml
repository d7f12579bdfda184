// The Digital Delay editor: Mode and the Clip light, then the delay time (Time while Sync is
// "Free", else Offset), Feedback and Mix, then Sync and the two cuts.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property DigitalDelayModuleViewModel editorModel:
        viewModel as DigitalDelayModuleViewModel

    contentWidth: 16 * Theme.unitLength
    content: Component {
        Item {
            component Dial: ParameterSliderWithButton {
                anchors.verticalCenter: parent.verticalCenter
                layout: "top"
                hideMusicalKeyboard: true
            }

            Column {
                anchors.centerIn: parent

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter

                    ParameterPopUpList {
                        objectName: "modeList"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.editorModel.mode
                        layout: "leading"
                        titleWidth: 4 * Theme.unitLength
                        buttonWidth: 6.875 * Theme.unitLength
                    }
                    Item { width: 0.625 * Theme.unitLength; height: 1 }
                    SignalIndicator {
                        objectName: "clipIndicator"
                        anchors.verticalCenter: parent.verticalCenter
                        title: "Clip"
                        labelWidth: 2 * Theme.unitLength
                        refreshInterval: 100
                        getValue: () => editor.editorModel.clipValue()
                    }
                    Item { width: 0.625 * Theme.unitLength; height: 1 }
                }
                Item { width: 1; height: 0.25 * Theme.unitLength }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0.25 * Theme.unitLength
                    Dial {
                        objectName: "timeDial"
                        parameter: editor.editorModel.timeOrOffset
                        sliderType: "dial"
                    }
                    Dial { objectName: "feedbackDial"; parameter: editor.editorModel.feedback; sliderType: "dial" }
                    Dial { objectName: "mixDial"; parameter: editor.editorModel.mix; sliderType: "dial" }
                }
                Item { width: 1; height: 0.625 * Theme.unitLength }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0.25 * Theme.unitLength
                    Dial { objectName: "syncDial"; parameter: editor.editorModel.sync; sliderType: "smallDial" }
                    Dial { objectName: "lowCutDial"; parameter: editor.editorModel.lowCut; sliderType: "smallDial" }
                    Dial { objectName: "highCutDial"; parameter: editor.editorModel.highCut; sliderType: "smallDial" }
                }
                Item { width: 1; height: 0.25 * Theme.unitLength }
            }
        }
    }
}
