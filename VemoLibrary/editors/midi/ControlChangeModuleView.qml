// The Control Change editor: the controller, the value it sends, and the channel.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property ControlChangeModuleViewModel controlChange: viewModel as ControlChangeModuleViewModel

    contentWidth: 17 * Theme.unitLength
    content: Component {
        Item {
            id: body
            anchors.fill: parent
            readonly property real u: Theme.unitLength

            // The stack hangs from the top: its last gap is flexible.
            Column {
                anchors.horizontalCenter: parent.horizontalCenter

                VSpacer { size: 2 * body.u }
                ParameterPopUpList {
                    objectName: "ccNumberList"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.controlChange.ccNumber
                    layout: "noTitle"
                    listWidth: 15 * body.u
                }
                VSpacer { size: 2.375 * body.u }
                ParameterSliderWithButton {
                    objectName: "valueSlider"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.controlChange.value
                    sliderType: "horizontal"
                    layout: "leading"
                    labelWidth: 3 * body.u
                    sliderLength: 11.75 * body.u
                    hideMusicalKeyboard: true
                }
                VSpacer { size: 2.375 * body.u }
                ParameterPopUpList {
                    objectName: "channelList"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.controlChange.channel
                    layout: "leading"
                    titleWidth: 4 * body.u
                    buttonWidth: 5 * body.u
                }
            }
        }
    }
}
