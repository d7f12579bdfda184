// The face of the Simple LFO's waveform picker: the icon of the chosen waveform on a rounded
// panel with the pop-up chevron at its trailing edge.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.ModulatorEditors

Item {
    id: face

    required property AUParameterViewModel waveform

    implicitWidth: 7.75 * Theme.unitLength
    implicitHeight: 4.5 * Theme.unitLength

    Rectangle {
        anchors.fill: parent
        radius: Theme.commonCornerRadius
        color: Theme.controlBackground
    }
    VemoIcon {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 1.25 * Theme.unitLength
        height: width
        name: "chevron.up.chevron.down"
        color: Theme.controlForeground
    }
    SimpleLFOWaveformView {
        objectName: "waveformIcon"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: -0.3125 * Theme.unitLength
        width: 6.25 * Theme.unitLength
        height: 3.75 * Theme.unitLength + Theme.thinLineThickness
        index: face.waveform?.selectedIndex ?? 0
        unitLength: Theme.unitLength
        baselineColor: Theme.parameterValue
        waveColor: Theme.controlForeground
    }
}
