// The Random editor, in the modulator frame: three columns around the scope of its output.
// The rate dial and the scope's sideways drag act on Rate while Sync is "Free" and on Offset
// otherwise, switching as soon as Sync changes.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.ModulatorEditors

ModulatorModuleContainer {
    id: editor

    readonly property RandomModuleViewModel random: viewModel as RandomModuleViewModel

    modulatorPageWidth: 30 * Theme.unitLength
    content: Component {
        Item {
            Row {
                anchors.centerIn: parent
                spacing: 0

                HSpacer { size: 0.25 * Theme.unitLength; height: 1 }
                SideDialColumn {
                    anchors.verticalCenter: parent.verticalCenter
                    side: "leading"
                    dials: [
                        { name: "tilt", parameter: editor.random.tilt },
                        { name: "phase", parameter: editor.random.phase, values: ["45", "90", "180"] },
                        { name: "bias", parameter: editor.random.bias }
                    ]
                }
                ModulatorScopeColumn {
                    anchors.verticalCenter: parent.verticalCenter
                    rate: editor.random.rateOrOffset
                    depth: editor.random.depth
                    oscilloscope: editor.random.oscilloscope
                    list: editor.random.mode
                    triggerMode: editor.random.triggerMode
                }
                SideDialColumn {
                    anchors.verticalCenter: parent.verticalCenter
                    side: "trailing"
                    dials: [
                        { name: "smooth", parameter: editor.random.smooth },
                        { name: "sync", parameter: editor.random.sync },
                        { name: "cycles", parameter: editor.random.cycles, values: ["1.0", "2.0"] }
                    ]
                }
                HSpacer { size: 0.25 * Theme.unitLength; height: 1 }
            }
        }
    }
}
