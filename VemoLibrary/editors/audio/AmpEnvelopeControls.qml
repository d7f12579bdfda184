// The Amp Envelope's controls, as its Modulator tab shows them: the segment sliders at the top
// (Decay and Sustain only while the type is not "AR", sliding into place when it changes) and
// the type and Legato pushed to the bottom.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.AudioEditors

Item {
    id: controls

    required property AmpEnvelopeModuleViewModel envelope

    Row {
        objectName: "segments"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        move: LayoutSwitchTransition { viewModel: controls.envelope; axis: "x" }

        Repeater {
            model: [
                { name: "attack", parameter: controls.envelope.attack, always: true },
                { name: "decay", parameter: controls.envelope.decay, always: false },
                { name: "sustain", parameter: controls.envelope.sustain, always: false },
                { name: "release", parameter: controls.envelope.release, always: true }
            ]
            ParameterSliderWithButton {
                required property var modelData
                objectName: modelData.name
                anchors.verticalCenter: parent.verticalCenter
                visible: modelData.always || controls.envelope.showsDecayAndSustain
                parameter: modelData.parameter
                sliderType: "vertical"
                layout: "top"
                labelWidth: 5.25 * Theme.unitLength
                sliderLength: 8.5 * Theme.unitLength
                hideMusicalKeyboard: true
            }
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: -0.25 * Theme.unitLength
        anchors.bottom: parent.bottom
        spacing: Theme.unitLength

        ParameterPopUpList {
            objectName: "type"
            anchors.verticalCenter: parent.verticalCenter
            parameter: controls.envelope.type
            layout: "leading"
            titleWidth: 2.5 * Theme.unitLength
            buttonWidth: 6 * Theme.unitLength
        }
        ParameterToggle {
            objectName: "legato"
            anchors.verticalCenter: parent.verticalCenter
            parameter: controls.envelope.legato
            layout: "leading"
            titleWidth: 3 * Theme.unitLength
        }
    }
}
