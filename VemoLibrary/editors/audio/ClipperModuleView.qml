// The Clipper editor: the Drive dial, the graph of what the clipper does to a sine (drag it to
// change the drive) and the clip type.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property ClipperModuleViewModel clipper: viewModel as ClipperModuleViewModel

    contentWidth: 9 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent

            Column {
                anchors.centerIn: parent

                ParameterSliderWithButton {
                    objectName: "drive"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.clipper.drive
                    sliderType: "topAttachedDial"
                    layout: "leading"
                    labelWidth: 4 * Theme.unitLength
                    hideMusicalKeyboard: true
                }
                ClipperGraphView {
                    objectName: "graph"
                    anchors.horizontalCenter: parent.horizontalCenter
                    viewModel: editor.clipper.functionGraph
                    peak: editor.clipper.drive
                }
                ParameterPopUpList {
                    objectName: "type"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.clipper.type
                    layout: "noTitle"
                    listWidth: 6 * Theme.unitLength
                }
            }
        }
    }
}
