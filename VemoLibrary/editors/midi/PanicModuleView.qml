// The Panic editor: one button that sends All Notes Off on every channel.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property PanicModuleViewModel panic: viewModel as PanicModuleViewModel

    contentWidth: 6 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent
            ParameterTrigger {
                objectName: "panicButton"
                anchors.centerIn: parent
                parameter: editor.panic.panic
                buttonWidth: 4.5 * Theme.unitLength
            }
        }
    }
}
