// The All Pass editor: the filter order above the frequency dial and, for "2-Pole", the Q dial;
// for "1-Pole" the frequency dial sits lower and Q's place stays empty. Switching the order
// slides the dial into place.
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

    readonly property AllPassModuleViewModel allPass: viewModel as AllPassModuleViewModel

    contentWidth: 6.25 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent

            Column {
                anchors.centerIn: parent
                move: LayoutSwitchTransition { viewModel: editor.allPass }

                ParameterPopUpList {
                    objectName: "type"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.allPass.type
                    layout: "noTitle"
                    listWidth: 5 * Theme.unitLength
                }
                VSpacer { size: 0.25 * Theme.unitLength; width: 1 }
                VSpacer {
                    width: 1 // positioners skip items of no width
                    objectName: "orderSpacer"
                    visible: !editor.allPass.showsQ
                    size: 2.25 * Theme.unitLength
                }
                ParameterSliderWithButton {
                    objectName: "frequency"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.allPass.frequency
                    sliderType: "dial"
                    layout: "top"
                    defaultParameterValues: ["261.6256", "624"]
                    hideMusicalKeyboard: true
                }
                VSpacer { size: 0.625 * Theme.unitLength; width: 1 }
                ParameterSliderWithButton {
                    objectName: "q"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: editor.allPass.showsQ
                    parameter: editor.allPass.q
                    sliderType: "smallDial"
                    layout: "top"
                    hideMusicalKeyboard: true
                }
                VSpacer {
                    width: 1 // positioners skip items of no width
                    objectName: "qSpacer"
                    visible: !editor.allPass.showsQ
                    size: 3.25 * Theme.unitLength
                }
                VSpacer { size: 0.25 * Theme.unitLength; width: 1 }
            }
        }
    }
}
