// The Pitch Bend indicator: the transposition in force between an upper and a lower track, the
// bar of the bent direction growing from the readout outwards.
import QtQuick
import Vemo.Theme

Item {
    id: indicator

    required property string readout
    /// 0 ... 1 of each bar's full height (6u).
    required property real upperBar
    required property real lowerBar

    readonly property real u: Theme.unitLength

    implicitWidth: 3 * u
    implicitHeight: 14.5 * u

    Column {
        anchors.centerIn: parent
        spacing: 0

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 0.375 * indicator.u
            height: 6.25 * indicator.u
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.controlBackground
            }
            Rectangle {
                objectName: "upperBar"
                visible: indicator.upperBar > 0
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 0.125 * indicator.u
                width: 0.125 * indicator.u
                height: indicator.upperBar * 6 * indicator.u
                radius: width / 2
                color: Theme.controlForeground
            }
        }
        Text {
            objectName: "readout"
            anchors.horizontalCenter: parent.horizontalCenter
            height: 2 * indicator.u
            verticalAlignment: Text.AlignVCenter
            text: indicator.readout
            color: Theme.parameterValue
            font.family: Theme.controlValueFont.family
            font.pixelSize: 14 * Theme.zoomScalingFactor
            font.weight: Font.DemiBold
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 0.375 * indicator.u
            height: 6.25 * indicator.u
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.controlBackground
            }
            Rectangle {
                objectName: "lowerBar"
                visible: indicator.lowerBar > 0
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: 0.125 * indicator.u
                width: 0.125 * indicator.u
                height: indicator.lowerBar * 6 * indicator.u
                radius: width / 2
                color: Theme.controlForeground
            }
        }
    }
}
