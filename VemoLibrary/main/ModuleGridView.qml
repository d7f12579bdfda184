// The lanes area: a vertically scrolling column of the perform strip, one panel per lane and,
// while the grid has room for another lane, the "Add Lane" menu (a module high while there is no
// lane). The lanes are rebuilt from the grid view model after every grid change.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main

Flickable {
    id: gridView

    /// The window's ModuleGridViewModel and window state.
    property QtObject moduleGrid: ViewEnvironment.moduleGridViewModel
    property MainViewInfo mainViewInfo: ViewEnvironment.mainViewInfo

    contentWidth: width
    contentHeight: column.height
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    // Shown only while the column runs past the lanes area.
    ScrollBar.vertical: ScrollBar {
        visible: gridView.contentHeight > gridView.height
        policy: ScrollBar.AlwaysOn
    }

    AddLaneMenuModel {
        id: addLane
        moduleGrid: gridView.moduleGrid
    }

    Column {
        id: column
        width: gridView.width

        // A column places its items when the next frame is drawn. The lanes come from the grid
        // view model after the window is made, and input may come before the window's first
        // frame (a host driving a window it has not shown yet): until then every lane would lie
        // over the perform strip and take its presses. So the column places its items as soon
        // as one comes, goes or changes height.
        onChildrenChanged: forceLayout()

        PerformView {
            objectName: "performView"
            width: parent.width
            height: implicitHeight
            mainViewInfo: gridView.mainViewInfo
            onHeightChanged: column.forceLayout()
        }

        Repeater {
            objectName: "lanes"
            model: gridView.moduleGrid !== null ? gridView.moduleGrid.lanes : []
            delegate: LaneView {
                required property var modelData
                objectName: "lane" + modelData.laneIndex
                width: column.width
                viewModel: modelData
                moduleGrid: gridView.moduleGrid
                mainViewInfo: gridView.mainViewInfo
                onHeightChanged: column.forceLayout()
            }
        }

        Item {
            objectName: "addLaneRow"
            visible: addLane.isShown
            width: parent.width
            height: !addLane.isShown ? 0 : addLane.isGridEmpty ? Theme.moduleHeight : addLaneButton.height
            onHeightChanged: column.forceLayout()

            VemoButton {
                id: addLaneButton
                objectName: "addLaneButton"
                rectangularContentShape: true
                anchors.centerIn: parent
                releaseAnimation: Motion.controlRelease
                onEnded: addLaneMenu.popup(addLaneButton, 0, addLaneButton.height)

                Item {
                    width: Math.max(8 * Theme.unitLength, addLaneLabel.implicitWidth + Theme.unitLength)
                    height: 3 * Theme.unitLength
                    Row {
                        id: addLaneLabel
                        anchors.centerIn: parent
                        spacing: Theme.unitLength / 4
                        VemoIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16 * Theme.zoomScalingFactor
                            height: width
                            name: "plus"
                            color: Theme.controlForeground
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Add Lane"
                            font.pixelSize: 16 * Theme.zoomScalingFactor
                            color: Theme.controlForeground
                        }
                    }
                }
            }
            Menu {
                id: addLaneMenu
                objectName: "addLaneMenu"
                font: Theme.controlTitleFont
                VemoMenuRows {
                    menu: addLaneMenu
                    model: addLane.entries
                    onChosen: (id) => addLane.addLane(id)
                }
            }
        }

        Item {
            width: 1
            height: 0.125 * Theme.unitLength
        }
    }
}
