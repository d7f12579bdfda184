// A small lamp with its title to the left: the lamp moves from the control background to the
// control foreground as the level rises from 0 to 1. It asks `getValue` for the level at every
// refresh (every `refreshInterval` milliseconds while visible) and keeps its colour between.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Row {
    id: signalIndicator

    /// Shown as it is.
    required property string title
    required property real labelWidth
    /// A function without arguments returning the level, 0 (off) to 1 (lit).
    required property var getValue
    property int refreshInterval: 100

    Text {
        objectName: "title"
        anchors.verticalCenter: parent.verticalCenter
        width: signalIndicator.labelWidth
        text: signalIndicator.title
        font: Theme.controlTitleFont
        color: Theme.parameterTitle
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
    }

    Item {
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.unitLength * 1.25
        height: width

        SignalIndicatorLamp {
            id: lamp
            theme: Theme
        }
        Timer {
            interval: signalIndicator.refreshInterval
            running: signalIndicator.visible
            repeat: true
            triggeredOnStart: true
            onTriggered: lamp.level = signalIndicator.getValue()
        }
        Rectangle {
            objectName: "lamp"
            anchors.centerIn: parent
            width: Theme.unitLength * 0.375
            height: width
            radius: width / 2
            color: lamp.color
        }
    }
}
