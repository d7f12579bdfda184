// Signal lamps off, half lit and lit.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Rectangle {
    color: Theme.background

    Row {
        anchors.centerIn: parent
        spacing: Theme.unitLength
        SignalIndicator { title: "Clip"; labelWidth: 2 * Theme.unitLength; getValue: () => 0 }
        SignalIndicator { title: "Clip"; labelWidth: 2 * Theme.unitLength; getValue: () => 0.5 }
        SignalIndicator { title: "Clip"; labelWidth: 2 * Theme.unitLength; getValue: () => 1 }
    }
}
