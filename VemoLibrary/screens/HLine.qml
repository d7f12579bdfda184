// A line `thickness` points high across all the width it is offered, in the colour the caller
// gives (the control foreground unless told otherwise).
import QtQuick
import QtQuick.Layouts
import Vemo.Theme

Rectangle {
    /// In points.
    property real thickness: Theme.thinLineThickness

    implicitWidth: 0
    implicitHeight: thickness
    color: Theme.controlForeground
    Layout.fillWidth: true
    Layout.minimumHeight: thickness
    Layout.preferredHeight: thickness
    Layout.maximumHeight: thickness
}
