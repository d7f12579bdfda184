// The Mono editor: Mode, a quarter unit above its place.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property MonoModuleViewModel mono: viewModel as MonoModuleViewModel

    contentWidth: 6 * Theme.unitLength
    content: Component {
        Item {
            id: body
            anchors.fill: parent

            ParameterPopUpList {
                objectName: "modeList"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -0.25 * Theme.unitLength
                parameter: editor.mono.mode
                layout: "top"
                listWidth: 5 * Theme.unitLength
            }
        }
    }
}
