// The Macro Button editor, in the modulator frame: the state's button and the round push button
// that flips it on touch, with the smoothing of the change below.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.ModulatorEditors

ModulatorModuleContainer {
    id: editor

    readonly property MacroButtonModuleViewModel macroButton: viewModel as MacroButtonModuleViewModel

    modulatorPageWidth: 6 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent
                spacing: 0

                VSpacer { size: 0.375 * Theme.unitLength; width: 1 }
                ParameterButton {
                    objectName: "macro"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.macroButton.macro
                    labelWidth: 4 * Theme.unitLength
                    hideMusicalKeyboard: true
                }
                MacroPushButton {
                    objectName: "pushButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.macroButton.macro
                }
                VSpacer { size: 1.125 * Theme.unitLength; width: 1 }
                ParameterSliderWithButton {
                    objectName: "smooth"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.macroButton.smooth
                    sliderType: "smallDial"
                    layout: "top"
                    hideMusicalKeyboard: true
                }
                VSpacer { size: Theme.unitLength; width: 1 }
            }
        }
    }
}
