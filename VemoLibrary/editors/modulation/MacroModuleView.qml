// The Macro editor, in the modulator frame: the one slider whose value is the signal.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.ModulatorEditors

ModulatorModuleContainer {
    id: editor

    readonly property MacroModuleViewModel macro: viewModel as MacroModuleViewModel

    modulatorPageWidth: 6 * Theme.unitLength
    content: Component {
        Item {
            ParameterSliderWithButton {
                objectName: "macro"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -0.5 * Theme.unitLength
                parameter: editor.macro.macro
                sliderType: "vertical"
                layout: "top"
                sliderLength: 10.5 * Theme.unitLength
                defaultParameterValues: ["50"]
                hideMusicalKeyboard: true
            }
        }
    }
}
