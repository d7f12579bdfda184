// One lane as a rounded panel: the header between the window's safe-area insets and, while the
// lane is expanded, a sideways-scrolling strip of its modules' editors ending in the "+" button
// that appends a module. The whole panel is the lane's drag source and the drop target of lanes
// and (while it holds no module) of modules; it dims while such a drag hovers it and may land.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls
import Vemo.Main

Item {
    id: laneView

    /// The lane's LaneViewModel and the window's ModuleGridViewModel.
    required property QtObject viewModel
    required property QtObject moduleGrid
    property MainViewInfo mainViewInfo: ViewEnvironment.mainViewInfo

    readonly property int laneIndex: viewModel.laneIndex
    readonly property string displayName: viewModel.displayName
    readonly property real leadingInset: mainViewInfo === null || mainViewInfo.isPresetBrowserVisible
                                         ? 0 : mainViewInfo.windowSafeAreaLeading
    readonly property real trailingInset: mainViewInfo === null ? 0 : mainViewInfo.windowSafeAreaTrailing

    readonly property LaneHeaderModel headerModel: LaneHeaderModel {
        viewModel: laneView.viewModel
        availableWidth: header.width
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
    }
    readonly property ModuleOrLaneDropDelegate dropDelegate: ModuleOrLaneDropDelegate {
        moduleGrid: laneView.moduleGrid
        lane: laneView.laneIndex
        isLaneForm: true
        isLaneEmpty: laneView.viewModel.modules.length === 0
    }

    implicitHeight: header.height + stripSlot.height
    height: implicitHeight

    Rectangle {
        objectName: "laneBackground"
        x: 0.25 * Theme.unitLength
        y: 0.125 * Theme.unitLength
        width: parent.width - 0.5 * Theme.unitLength
        height: parent.height - 0.25 * Theme.unitLength
        radius: Theme.commonCornerRadius
        color: Theme.laneBackground
    }

    // The lane drag starts on the panel wherever no control takes the press.
    MouseArea {
        id: laneDragArea
        objectName: "laneDragArea"
        anchors.fill: parent
        preventStealing: true
        drag.target: laneDragProxy
        drag.threshold: Theme.unitLength / 2
        property bool isDragging: false

        onPressed: (mouse) => {
            laneDragProxy.x = mouse.x
            laneDragProxy.y = mouse.y
        }
        onPositionChanged: {
            if (drag.active && !isDragging) {
                isDragging = true
                laneView.moduleGrid.beginLaneDrag(laneView.laneIndex)
                laneDragProxy.Drag.start()
            }
        }
        onReleased: {
            if (!isDragging)
                return
            isDragging = false
            laneDragProxy.Drag.drop()
        }
        onCanceled: {
            if (!isDragging)
                return
            isDragging = false
            laneDragProxy.Drag.cancel()
            laneView.moduleGrid.resetDragDropPaths()
        }
    }
    Item {
        id: laneDragProxy
        objectName: "laneDragProxy"
        width: 1
        height: 1
        Drag.dragType: Drag.Internal
        Drag.keys: laneView.moduleGrid.laneDragKeys
        Drag.mimeData: ({ "text/plain": laneView.displayName })
        Drag.supportedActions: Qt.MoveAction
        Drag.proposedAction: Qt.MoveAction
    }

    DropArea {
        objectName: "laneDropArea"
        anchors.fill: parent
        keys: [laneView.moduleGrid.moduleDragKeys[0], laneView.moduleGrid.laneDragKeys[0]]

        property var enteredKeys: []

        onEntered: (drag) => {
            drag.accepted = laneView.dropDelegate.validate(drag.keys)
            if (!drag.accepted)
                return
            enteredKeys = drag.keys
            laneView.dropDelegate.entered(drag.keys)
        }
        onExited: {
            laneView.dropDelegate.exited(enteredKeys)
            enteredKeys = []
        }
        onDropped: (drop) => {
            const keys = drop.keys
            enteredKeys = []
            drop.accepted = laneView.dropDelegate.perform(keys)
            if (drop.accepted)
                drop.acceptProposedAction()
        }
    }

    // The header, and under it the strip: placed by bindings, so they stand where they belong
    // before the window's first frame too.
    Item {
        width: parent.width
        height: laneView.implicitHeight

        LaneHeaderView {
            id: header
            objectName: "laneHeader"
            x: laneView.leadingInset
            width: laneView.width - laneView.leadingInset - laneView.trailingInset
            height: implicitHeight
            viewModel: laneView.viewModel
            model: laneView.headerModel
            displayName: laneView.displayName
        }

        // The module strip, built only while the lane is expanded.
        Item {
            id: stripSlot
            objectName: "moduleStripSlot"
            y: header.height
            width: parent.width
            height: stripLoader.item !== null ? stripLoader.item.height + 0.5 * Theme.unitLength : 0

            Loader {
                id: stripLoader
                active: laneView.viewModel.isExpanded
                sourceComponent: Flickable {
                    id: strip
                    objectName: "moduleStrip"
                    x: 0.5 * Theme.unitLength
                    width: laneView.width - Theme.unitLength
                    height: modules.height
                    contentWidth: modules.width
                    contentHeight: modules.height
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    // Shown only while the modules run past the lane.
                    ScrollBar.horizontal: ScrollBar {
                        objectName: "moduleStripScrollBar"
                        visible: strip.contentWidth > strip.width
                        policy: ScrollBar.AlwaysOn
                        onPressedChanged: if (pressed) scroll.stopFollowing()
                    }

                    // Where the strip stood before the lanes were made anew, showing the module
                    // the change brought in, until the user scrolls it.
                    ModuleStripScroll {
                        id: scroll
                        lane: laneView.viewModel
                        viewportWidth: strip.width
                        contentWidth: strip.contentWidth
                        revealedPlace: moduleRepeater.count > 0 ? moduleRepeater.itemAt(revealedModule)
                                                                : null
                    }
                    Binding on contentX {
                        when: scroll.isFollowing
                        value: scroll.contentX
                        restoreMode: Binding.RestoreNone
                    }
                    onContentXChanged: scroll.didScroll(contentX)
                    onMovementStarted: scroll.stopFollowing()

                    Row {
                        id: modules

                        Item {
                            width: laneView.leadingInset
                            height: 1
                        }
                        Repeater {
                            id: moduleRepeater
                            model: laneView.viewModel.modules
                            delegate: ModuleView {
                                required property var modelData
                                required property int index
                                viewModel: modelData
                                moduleGrid: laneView.moduleGrid
                                lane: laneView.laneIndex
                                position: index
                            }
                        }
                        // The "+" button: a module of an admitted type goes to the lane's end.
                        VemoButton {
                            id: addButton
                            objectName: "addModuleButton"
                            rectangularContentShape: true
                            anchors.verticalCenter: parent.verticalCenter
                            releaseAnimation: Motion.controlRelease
                            onEnded: addModuleMenu.popup(addButton, 0, addButton.height)

                            Item {
                                width: Theme.touchTarget
                                height: 3 * Theme.unitLength
                                VemoIcon {
                                    anchors.centerIn: parent
                                    width: 20 * Theme.zoomScalingFactor
                                    height: 20 * Theme.zoomScalingFactor
                                    name: "plus"
                                    color: Theme.controlForeground
                                }
                            }
                        }
                        Item {
                            width: laneView.trailingInset
                            height: 1
                        }
                    }

                    Menu {
                        id: addModuleMenu
                        objectName: "addModuleMenu"
                        delegate: VemoMenuEntry {}
                        font: Theme.controlTitleFont
                        Instantiator {
                            model: laneView.headerModel.addModuleMenu.categories
                            delegate: VemoSubmenu {
                                required property var modelData
                                row: modelData
                                onChosen: (id) => laneView.headerModel.addModule(id)
                            }
                            onObjectAdded: (index, object) => addModuleMenu.insertMenu(index, object)
                            onObjectRemoved: (index, object) => addModuleMenu.removeMenu(object)
                        }
                    }
                }
            }
        }
    }

    // The drop hint: the window's background laid over the whole lane shows it at the hint's
    // opacity as one picture (see ModuleOrLaneDropDelegate).
    Rectangle {
        objectName: "laneDropHintVeil"
        anchors.fill: parent
        visible: opacity > 0
        opacity: laneView.dropDelegate.laneVeilOpacity
        color: Theme.background
    }
}
