// One button of the keyboard's control row: a symbol, or a title, in a touch-target square
// whose whole area takes the touch.
import QtQuick
import Vemo.Theme
import Vemo.Controls

VemoButton {
    id: button

    /// The symbol's name; empty to show `title` instead.
    property string symbol
    property string title
    /// The label's size: 24 points × zoom.
    property real fontSize: 24

    releaseAnimation: Motion.controlRelease
    rectangularContentShape: true
    Accessible.name: title.length > 0 ? title : symbol

    Item {
        width: Theme.touchTarget
        height: Theme.touchTarget
        VemoIcon {
            objectName: "symbol"
            visible: button.symbol.length > 0
            anchors.centerIn: parent
            width: button.fontSize
            height: button.fontSize
            name: button.symbol.length > 0 ? button.symbol : "circle"
            color: Theme.controlForeground
        }
        Text {
            objectName: "title"
            visible: button.symbol.length === 0
            anchors.fill: parent
            text: button.title
            color: Theme.controlForeground
            font.pixelSize: button.fontSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
