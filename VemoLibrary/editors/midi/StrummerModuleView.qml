// The Strummer editor: Steps, the four step directions over the lights of the step being
// played (read on every display frame), and the Sync dial with Time (Sync "Free") or Offset.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property StrummerModuleViewModel strummer: viewModel as StrummerModuleViewModel

    contentWidth: 12 * Theme.unitLength
    content: Component {
        Item {
            id: body
            anchors.fill: parent
            readonly property real u: Theme.unitLength

            FrameAnimation {
                running: body.visible && editor.strummer !== null
                onTriggered: editor.strummer.pull()
            }

            Column {
                anchors.centerIn: parent

                ParameterPopUpList {
                    objectName: "stepCountList"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.strummer.stepCount
                    layout: "leading"
                    titleWidth: 2.5 * body.u
                    buttonWidth: 3.5 * body.u
                }
                VSpacer { size: body.u }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    StrummerModuleStepButton { strummer: editor.strummer; objectName: "stepButton0"; parameter: editor.strummer.step1Direction }
                    StrummerModuleStepButton { strummer: editor.strummer; objectName: "stepButton1"; parameter: editor.strummer.step2Direction }
                    StrummerModuleStepButton { strummer: editor.strummer; objectName: "stepButton2"; parameter: editor.strummer.step3Direction }
                    StrummerModuleStepButton { strummer: editor.strummer; objectName: "stepButton3"; parameter: editor.strummer.step4Direction }
                }
                VSpacer { size: 0.125 * body.u }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    Repeater {
                        model: 4
                        delegate: StrummerModuleStepIndicator {
                            required property int index
                            objectName: "stepIndicator" + index
                            isOn: editor.strummer.currentStep === index
                        }
                    }
                }
                VSpacer { size: body.u }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0.5 * body.u
                    EditorDial { objectName: "syncDial"; parameter: editor.strummer.sync }
                    EditorDial { objectName: "timeDial"; parameter: editor.strummer.timeOrOffset }
                }
            }
        }
    }
}
