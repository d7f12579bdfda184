// A pop-up list (title above, 7.5 u wide) over a row of two dials: the body of the Note Length
// and Note Range editors.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.MidiEditors

Item {
    id: body

    required property AUParameterViewModel listParameter
    required property AUParameterViewModel firstParameter
    required property AUParameterViewModel secondParameter
    readonly property real u: Theme.unitLength

    anchors.fill: parent

    Column {
        anchors.centerIn: parent

        ParameterPopUpList {
            objectName: "listControl"
            anchors.horizontalCenter: parent.horizontalCenter
            parameter: body.listParameter
            layout: "top"
            listWidth: 7.5 * body.u
        }
        VSpacer { size: 2 * body.u }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 0.5 * body.u
            EditorDial { objectName: "firstDial"; parameter: body.firstParameter }
            EditorDial { objectName: "secondDial"; parameter: body.secondParameter }
        }
    }
}
