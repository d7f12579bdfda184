// The Macro Button's round push button: a touch flips the state before release, sliding out
// and back in flips it back and forth, and the state reached stays. The face is a ring while
// off and a full disc while on, following the parameter wherever it is set.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.ModulatorEditors

VemoPushButton {
    id: button

    required property AUParameterViewModel parameter
    readonly property alias model: buttonModel
    readonly property real u: Theme.unitLength

    animation: Motion.controlTouch
    size: Qt.size(3.5 * u, 3.5 * u)
    onPushed: buttonModel.push()
    onReverted: buttonModel.revert()
    onReleased: buttonModel.release()

    MacroPushButtonModel {
        id: buttonModel
        parameter: button.parameter
    }

    Rectangle {
        anchors.centerIn: parent
        width: 3.5 * button.u
        height: width
        radius: width / 2
        color: Theme.controlBackground
    }
    Rectangle {
        anchors.centerIn: parent
        width: 3 * button.u
        height: width
        radius: width / 2
        color: Qt.tint(Theme.controlBackground, Qt.rgba(Theme.controlForeground.r,
                       Theme.controlForeground.g, Theme.controlForeground.b, 0.75))
    }
    Rectangle {
        objectName: "innerDisc"
        anchors.centerIn: parent
        width: buttonModel.isOn ? 0 : 2.5 * button.u
        height: width
        radius: width / 2
        visible: width > 0
        color: Theme.controlBackground
    }
}
