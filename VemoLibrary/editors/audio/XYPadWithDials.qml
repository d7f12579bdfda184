// A pad that sets two parameters with one touch, with the two parameters' dials attached to
// its top edge (the first one's first): the Flanger's, the Phaser's and the VA Filter's pads.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Column {
    id: group

    required property AUParameterViewModel xParameter
    required property AUParameterViewModel yParameter
    property real padWidth: 10 * Theme.unitLength
    property real padHeight: 10 * Theme.unitLength
    /// The gap between the two dials.
    property real dialSpacing: 0.25 * Theme.unitLength
    /// The width the dials' row is centred in; 0: as wide as the dials.
    property real dialRowWidth: 0
    property var xDefaultParameterValues: []
    property var yDefaultParameterValues: []

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: group.dialRowWidth > 0 ? group.dialRowWidth : dials.implicitWidth
        height: dials.implicitHeight

        Row {
            id: dials
            anchors.centerIn: parent
            spacing: group.dialSpacing

            ParameterSliderWithButton {
                objectName: "xDial"
                anchors.verticalCenter: parent.verticalCenter
                parameter: group.xParameter
                sliderType: "topAttachedDial"
                layout: "leading"
                defaultParameterValues: group.xDefaultParameterValues
                hideMusicalKeyboard: true
            }
            ParameterSliderWithButton {
                objectName: "yDial"
                anchors.verticalCenter: parent.verticalCenter
                parameter: group.yParameter
                sliderType: "topAttachedDial"
                layout: "leading"
                defaultParameterValues: group.yDefaultParameterValues
                hideMusicalKeyboard: true
            }
        }
    }
    XYControl {
        objectName: "xyPad"
        anchors.horizontalCenter: parent.horizontalCenter
        width: group.padWidth
        height: group.padHeight
        xParameter: group.xParameter
        yParameter: group.yParameter
    }
}
