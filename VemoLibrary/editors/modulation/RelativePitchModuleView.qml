// The Relative Pitch editor: the transposition in semitones (an octave down or up among its
// quick values) and in cents.
import QtQuick
import Vemo.Theme
import Vemo.Main
import Vemo.ModulatorEditors

ModuleContainer {
    id: editor

    readonly property RelativePitchModuleViewModel relativePitch: viewModel as RelativePitchModuleViewModel

    contentWidth: 5 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent
                spacing: 1.75 * Theme.unitLength

                PitchDial {
                    objectName: "semitones"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.relativePitch.semitones
                    defaultParameterValues: ["-12", "12"]
                }
                PitchDial {
                    objectName: "cents"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.relativePitch.cents
                }
            }
        }
    }
}
