// The Audio-to-Mod editor, in the modulator frame: the Depth slider alone on the Modulator
// page; the Targets page lists what it modulates.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.ModulatorEditors

ModulatorModuleContainer {
    id: editor

    readonly property AudioToModModuleViewModel audioToMod: viewModel as AudioToModModuleViewModel

    modulatorPageWidth: 6 * Theme.unitLength
    content: Component {
        Item {
            ParameterSliderWithButton {
                objectName: "depth"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -0.5 * Theme.unitLength
                parameter: editor.audioToMod.depth
                sliderType: "vertical"
                layout: "top"
                sliderLength: 10.5 * Theme.unitLength
                hideMusicalKeyboard: true
            }
        }
    }
}
