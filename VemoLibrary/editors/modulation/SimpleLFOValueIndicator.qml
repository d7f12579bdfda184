// The Simple LFO's live output: a dot on a thin capsule track, at the bottom for 0 and touching
// the top for 1.
import QtQuick
import Vemo.Theme

Item {
    id: indicator

    property real value: 0.5
    /// The dot's travel: the height of the waveform icon less two thin lines.
    readonly property real travel: 3.75 * Theme.unitLength - Theme.thinLineThickness

    implicitWidth: 0.25 * Theme.unitLength
    implicitHeight: width + travel
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.controlBackground
    }
    Rectangle {
        objectName: "valueDot"
        width: parent.width
        height: width
        radius: width / 2
        y: indicator.travel * (1 - indicator.value)
        color: Theme.controlForeground
    }
}
