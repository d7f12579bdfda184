// The Note Range editor: Mode above the Lowest and Highest dials.
import QtQuick
import Vemo.Theme
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property NoteRangeModuleViewModel noteRange: viewModel as NoteRangeModuleViewModel

    contentWidth: 11 * Theme.unitLength
    content: Component {
        ListAndTwoDials {
            listParameter: editor.noteRange.mode
            firstParameter: editor.noteRange.lowest
            secondParameter: editor.noteRange.highest
        }
    }
}
