// The Transposer editor: the Semitones dial, an octave down or up among its quick values.
import QtQuick
import Vemo.Theme
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property TransposerModuleViewModel transposer: viewModel as TransposerModuleViewModel

    contentWidth: 5 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent
            EditorDial {
                objectName: "semitonesDial"
                anchors.centerIn: parent
                parameter: editor.transposer.semitones
                defaultParameterValues: ["-12", "12"]
            }
        }
    }
}
