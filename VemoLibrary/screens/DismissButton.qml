// The close button that sheets lay over their top-trailing corner: a light "xmark" in the accent
// colour in a 56 by 56 frame. Whoever shows the sheet closes it on `dismiss`.
import QtQuick
import Vemo.Theme
import Vemo.Controls

VemoButton {
    id: button

    signal dismiss()

    releaseAnimation: Motion.controlRelease
    rectangularContentShape: true
    onEnded: button.dismiss()
    Accessible.name: qsTr("Close")

    Item {
        width: 56
        height: 56
        VemoIcon {
            objectName: "symbol"
            anchors.centerIn: parent
            width: 22 * Theme.zoomScalingFactor
            height: width
            name: "xmark"
            color: Theme.controlForeground
        }
    }
}
