// The Balance editor: the Pan dial alone.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property BalanceModuleViewModel balance: viewModel as BalanceModuleViewModel

    contentWidth: 5 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent

            ParameterSliderWithButton {
                objectName: "pan"
                anchors.centerIn: parent
                parameter: editor.balance.pan
                sliderType: "dial"
                layout: "top"
                hideMusicalKeyboard: true
            }
        }
    }
}
