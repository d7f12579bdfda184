// The Note Length editor: Trigger above the Sync dial and the length (Length while Sync is
// "Free", else Offset).
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property NoteLengthModuleViewModel noteLength: viewModel as NoteLengthModuleViewModel

    contentWidth: 11 * Theme.unitLength
    content: Component {
        ListAndTwoDials {
            listParameter: editor.noteLength.trigger
            firstParameter: editor.noteLength.sync
            secondParameter: editor.noteLength.lengthOrOffset
        }
    }
}
