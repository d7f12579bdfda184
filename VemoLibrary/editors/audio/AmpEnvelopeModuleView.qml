// The Amp Envelope editor, in the modulator frame (it also modulates): on the Modulator page the
// envelope's segments as vertical sliders (Decay and Sustain only for "ADR" and "ADSR") with the
// type and Legato at the bottom; the Targets page lists what it modulates.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModulatorModuleContainer {
    id: editor

    readonly property AmpEnvelopeModuleViewModel envelope: viewModel as AmpEnvelopeModuleViewModel

    modulatorPageWidth: 21 * Theme.unitLength
    content: Component {
        AmpEnvelopeControls {
            envelope: editor.envelope
        }
    }
}
