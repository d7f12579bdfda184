// The EQ Band editor: the filter type, the Frequency dial, and Gain (for the bell and shelf
// types, easing in and out as the type changes) beside Q.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property EQBandModuleViewModel editorModel: viewModel as EQBandModuleViewModel

    contentWidth: 9 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent

                ParameterPopUpList {
                    objectName: "typeList"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.editorModel.type
                    layout: "noTitle"
                    listWidth: 7 * Theme.unitLength
                }
                Item { width: 1; height: 0.25 * Theme.unitLength }
                ParameterSliderWithButton {
                    objectName: "frequencyDial"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.editorModel.frequency
                    sliderType: "dial"
                    layout: "top"
                    defaultParameterValues: ["261.6256", "624"]
                    hideMusicalKeyboard: true
                }
                Item { width: 1; height: 0.625 * Theme.unitLength }
                ShowHideRow {
                    anchors.horizontalCenter: parent.horizontalCenter

                    ParameterSliderWithButton {
                        objectName: "gainDial"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: editor.editorModel.showsGain
                        parameter: editor.editorModel.gain
                        sliderType: "smallDial"
                        layout: "top"
                        labelWidth: 4 * Theme.unitLength
                        defaultParameterValues: ["-6", "-3", "3", "6"]
                        hideMusicalKeyboard: true
                    }
                    ParameterSliderWithButton {
                        objectName: "qDial"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.editorModel.q
                        sliderType: "smallDial"
                        layout: "top"
                        labelWidth: 4 * Theme.unitLength
                        hideMusicalKeyboard: true
                    }
                }
                Item { width: 1; height: 0.25 * Theme.unitLength }
            }
        }
    }
}
