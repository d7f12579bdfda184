// The Glide editor: the mode, the glide's time (or its time per octave) and which notes glide.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.ModulatorEditors

ModuleContainer {
    id: editor

    readonly property GlideModuleViewModel glide: viewModel as GlideModuleViewModel

    contentWidth: 6.25 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent
                spacing: 0.75 * Theme.unitLength

                ParameterPopUpList {
                    objectName: "mode"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.glide.mode
                    layout: "top"
                    listWidth: 5.25 * Theme.unitLength
                }
                PitchDial {
                    objectName: "interval"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.glide.interval
                }
                ParameterPopUpList {
                    objectName: "trigger"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.glide.trigger
                    layout: "top"
                    listWidth: 5.25 * Theme.unitLength
                }
            }
        }
    }
}
