// The VA Oscillator's waveform list button: one cycle of the waveform the oscillator is
// producing, redrawn every frame, with the list's up-down chevron at the trailing edge.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: label

    required property FunctionGraphViewModelBase viewModel

    implicitWidth: 12.5 * Theme.unitLength
    implicitHeight: 7.75 * Theme.unitLength

    Rectangle {
        anchors.fill: parent
        radius: Theme.commonCornerRadius
        color: Theme.controlBackground
    }
    VemoIcon {
        objectName: "chevron"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 1.5 * Theme.unitLength
        height: 1.5 * Theme.unitLength
        name: "chevron.up.chevron.down"
        color: Theme.controlForeground
    }
    FunctionGraphView {
        objectName: "waveformGraph"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: -0.375 * Theme.unitLength
        viewModel: label.viewModel
        plotWidth: 10.25 * Theme.unitLength
        plotHeight: 6 * Theme.unitLength
        lineWidth: Theme.thinLineThickness
        graphColor: Theme.controlForeground
    }
}
