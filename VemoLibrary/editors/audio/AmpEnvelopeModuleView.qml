// The Amp Envelope editor: the envelope's segments as vertical sliders (Decay and Sustain only
// for "ADR" and "ADSR"), and at the bottom the envelope type and Legato.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property AmpEnvelopeModuleViewModel envelope: viewModel as AmpEnvelopeModuleViewModel

    contentWidth: 21 * Theme.unitLength
    content: Component {
        AmpEnvelopeControls {
            anchors.fill: parent
            envelope: editor.envelope
        }
    }
}
