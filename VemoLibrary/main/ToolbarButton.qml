// One icon button of the toolbar: the symbol `imageName` in a touch-target-wide frame as high
// as the bar. A tap toggles the state it stands for (`selected`); the look does not change with
// it.
import QtQuick
import QtQuick.Layouts
import Vemo.Theme
import Vemo.Controls
import Vemo.Main

VemoButton {
    id: button

    required property string imageName
    /// The toolbar's layout, for the symbol's size.
    required property ToolbarLayout layout

    /// The tap asks for the state's negation (or for the action of a button without a state).
    signal toggled()

    releaseAnimation: Motion.controlRelease
    onEnded: button.toggled()
    Accessible.name: imageName
    Layout.preferredWidth: Theme.touchTarget
    Layout.preferredHeight: Theme.topBarHeight

    Item {
        width: Theme.touchTarget
        height: Theme.topBarHeight

        VemoIcon {
            anchors.centerIn: parent
            width: button.layout.symbolSize
            height: button.layout.symbolSize
            name: button.imageName
            color: Theme.controlForeground
        }
    }
}
