// The header over a list of modulation links: the first column's title ("Target" or
// "Modulator") and "Intensity" over the dial column, each above a thin rule.
//
//     ModulationListHeader { width: 22 * Theme.unitLength; title: "Target"; titleWidth: 16 * Theme.unitLength }
import QtQuick
import Vemo.Theme

Rectangle {
    id: header

    /// The first column's title and width; the dial column is 5u wide, half a unit away.
    property string title
    property real titleWidth: 0
    readonly property real u: Theme.unitLength

    height: 2.25 * u
    color: Theme.background

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: rules.top
        anchors.bottomMargin: 0.125 * header.u
        spacing: 0.5 * header.u
        Text {
            width: header.titleWidth
            text: header.title
            color: Theme.parameterTitle
            font.pixelSize: 14 * Theme.zoomScalingFactor
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            width: 5 * header.u
            text: "Intensity"
            color: Theme.parameterTitle
            font.pixelSize: 14 * Theme.zoomScalingFactor
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
        }
    }
    Row {
        id: rules
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 0.125 * header.u
        spacing: 0.5 * header.u
        Rectangle { width: header.titleWidth; height: Theme.thinLineThickness; color: Theme.controlBackground }
        Rectangle { width: 5 * header.u; height: Theme.thinLineThickness; color: Theme.controlBackground }
    }
}
