// A line `thickness` points wide across all the height it is offered, in the colour the caller
// gives (the control foreground unless told otherwise).
import QtQuick
import QtQuick.Layouts
import Vemo.Theme

Rectangle {
    /// In points.
    property real thickness: Theme.thinLineThickness

    implicitWidth: thickness
    implicitHeight: 0
    color: Theme.controlForeground
    Layout.fillHeight: true
    Layout.minimumWidth: thickness
    Layout.preferredWidth: thickness
    Layout.maximumWidth: thickness
}
