// The Pitch Follower editor, in the modulator frame: the centre frequency, where the signal
// is 0 (middle C among its quick values).
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.ModulatorEditors

ModulatorModuleContainer {
    id: editor

    readonly property PitchFollowerModuleViewModel follower: viewModel as PitchFollowerModuleViewModel

    modulatorPageWidth: 6 * Theme.unitLength
    content: Component {
        Item {
            ParameterSliderWithButton {
                objectName: "center"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -0.5 * Theme.touchTarget
                parameter: editor.follower.center
                sliderType: "dial"
                layout: "top"
                sliderLength: 10.5 * Theme.unitLength
                defaultParameterValues: ["261.6256"]
                hideMusicalKeyboard: true
            }
        }
    }
}
