// A momentary button labelled with the parameter's name that sets the parameter to 1 when it is
// released on the button; a press dragged away and released does nothing.
//
//     ParameterTrigger { parameter: viewModel.panic; buttonWidth: Theme.unitLength * 6 }
import QtQuick
import Vemo.Theme
import Vemo.Controls

VemoButton {
    id: trigger

    required property AUParameterViewModel parameter
    /// Points.
    required property real buttonWidth

    releaseAnimation: Motion.controlRelease
    rectangularContentShape: true
    onEnded: action.trigger()
    Accessible.name: parameter?.displayName ?? ""

    ParameterTriggerAction {
        id: action
        parameter: trigger.parameter
    }

    OutlinedButtonLabel {
        title: trigger.parameter?.displayName ?? ""
        buttonWidth: trigger.buttonWidth
    }
}
