// The VA Filter editor: Cutoff and Resonance dials attached to the top of the pad that sets
// both at once, and below it the filter type with, for the ladder types, the Drive dial, which
// eases in and out as the type changes.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property VAFilterModuleViewModel editorModel: viewModel as VAFilterModuleViewModel

    contentWidth: 19.25 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent

                XYPadWithDials {
                    anchors.horizontalCenter: parent.horizontalCenter
                    xParameter: editor.editorModel.frequency
                    yParameter: editor.editorModel.resonance
                    padWidth: 18 * Theme.unitLength
                    padHeight: 10 * Theme.unitLength
                    dialSpacing: Theme.unitLength
                    dialRowWidth: 16 * Theme.unitLength
                    xDefaultParameterValues: ["261.6256", "624"]
                }
                Item { width: 1; height: 0.5 * Theme.unitLength }
                ShowHideRow {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 1.25 * Theme.unitLength

                    ParameterPopUpList {
                        objectName: "typeList"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.editorModel.type
                        layout: "leading"
                        titleWidth: 2.5 * Theme.unitLength
                        buttonWidth: 7 * Theme.unitLength
                    }
                    ParameterSliderWithButton {
                        objectName: "driveDial"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: editor.editorModel.showsDrive
                        parameter: editor.editorModel.drive
                        sliderType: "smallHorizontalDial"
                        layout: "leading"
                        labelWidth: 3.5 * Theme.unitLength
                        hideMusicalKeyboard: true
                    }
                }
            }
        }
    }
}
