// The three toggles, on and off, the circular one in its four layouts.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Rectangle {
    id: sheet
    required property AUParameterViewModel onParameter
    required property AUParameterViewModel offParameter
    color: Theme.background

    Column {
        anchors.centerIn: parent
        spacing: Theme.unitLength * 0.5
        Row {
            spacing: Theme.unitLength
            ParameterToggle { parameter: sheet.onParameter }
            ParameterToggle { parameter: sheet.offParameter }
            ParameterToggle { parameter: sheet.onParameter; layout: "leading" }
            ParameterToggle { parameter: sheet.offParameter; layout: "trailing" }
            ParameterToggle { parameter: sheet.onParameter; layout: "noTitle" }
        }
        Row {
            spacing: Theme.unitLength
            PhaseToggle { parameter: sheet.onParameter }
            PhaseToggle { parameter: sheet.offParameter }
            PianoKeyToggle { parameter: sheet.onParameter }
            PianoKeyToggle { parameter: sheet.offParameter }
        }
    }
}
