// A push button for a list parameter of two values, labelled with the value a press selects.
// Each press switches the parameter to its other value.
//
//     TwoStateParameterButton { parameter: viewModel.sync; buttonWidth: Theme.unitLength * 5 }
import QtQuick
import Vemo.Theme
import Vemo.Controls

VemoButton {
    id: button

    required property AUParameterViewModel parameter
    /// Points.
    required property real buttonWidth

    releaseAnimation: Motion.controlRelease
    rectangularContentShape: true
    onEnded: toggle.toggle()
    Accessible.name: toggle.title

    TwoStateParameterButtonModel {
        id: toggle
        parameter: button.parameter
    }

    OutlinedButtonLabel {
        title: toggle.title
        buttonWidth: button.buttonWidth
    }
}
