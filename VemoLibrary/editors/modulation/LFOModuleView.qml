// The LFO editor, in the modulator frame: three columns around the scope of its output. The
// rate dial and the scope's sideways drag act on Rate while Sync is "Free" and on Offset
// otherwise; Tilt shows only for the waveforms it shapes, its place kept for the sine.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.ModulatorEditors

ModulatorModuleContainer {
    id: editor

    readonly property LFOModuleViewModel lfo: viewModel as LFOModuleViewModel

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
                    hiddenDial: editor.lfo.showsTilt ? "" : "tilt"
                    dials: [
                        { name: "tilt", parameter: editor.lfo.tilt },
                        { name: "phase", parameter: editor.lfo.phase, values: ["45", "90", "180"] },
                        { name: "bias", parameter: editor.lfo.bias }
                    ]
                }
                ModulatorScopeColumn {
                    anchors.verticalCenter: parent.verticalCenter
                    rate: editor.lfo.rateOrOffset
                    rateDefaultValues: editor.lfo.rateDefaultValues
                    depth: editor.lfo.depth
                    oscilloscope: editor.lfo.oscilloscope
                    list: editor.lfo.waveform
                    triggerMode: editor.lfo.triggerMode
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 0

                    VSpacer { size: Theme.touchTarget; width: 1 }
                    SideDialColumn {
                        side: "trailing"
                        dials: [
                            { name: "sync", parameter: editor.lfo.sync },
                            { name: "cycles", parameter: editor.lfo.cycles, values: ["0.5", "1.0"] }
                        ]
                    }
                }
                HSpacer { size: 0.25 * Theme.unitLength; height: 1 }
            }
        }
    }
}
