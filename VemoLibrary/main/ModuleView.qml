// One module's place in a lane strip: the editor registered for its view model's class (the
// frame alone for a type without one), dimmed while a module dragged over it may drop into its
// lane, the source of a module drag and the drop target for modules and lanes of this window.
//
// The whole module is the drag source. A drag of the title moves it at once; anywhere else that
// no control takes (the frame, the strip, the content's background) a press held still lifts it
// first, as a lift does on a touch screen: a plain drag there keeps scrolling the lanes, and the
// controls inside keep their own drags.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main

Item {
    id: moduleView

    required property ModuleViewModel viewModel
    /// The window's ModuleGridViewModel.
    required property QtObject moduleGrid
    required property int lane
    required property int position

    readonly property ModuleOrLaneDropDelegate dropDelegate: ModuleOrLaneDropDelegate {
        moduleGrid: moduleView.moduleGrid
        lane: moduleView.lane
        position: moduleView.position
    }

    implicitWidth: editor.item !== null ? editor.item.width : 0
    implicitHeight: editor.item !== null ? editor.item.height : Theme.moduleHeight
    width: implicitWidth
    height: implicitHeight

    function startDrag() {
        moduleView.moduleGrid.beginModuleDrag(moduleView.lane, moduleView.position)
        dragProxy.Drag.start()
    }
    function cancelDrag() {
        dragProxy.Drag.cancel()
        moduleView.moduleGrid.resetDragDropPaths()
    }

    // Under the editor, so that its controls take their presses first.
    MouseArea {
        id: liftArea
        objectName: "moduleLiftArea"
        anchors.fill: parent

        property bool isLifted: false

        function follow(mouse) {
            dragProxy.x = mouse.x
            dragProxy.y = mouse.y
        }

        onPressAndHold: (mouse) => {
            isLifted = true
            // From now on the lanes may not take the drag over for scrolling.
            preventStealing = true
            follow(mouse)
            moduleView.startDrag()
        }
        onPositionChanged: (mouse) => {
            if (isLifted)
                follow(mouse)
        }
        onReleased: {
            if (!isLifted)
                return
            isLifted = false
            preventStealing = false
            dragProxy.Drag.drop()
        }
        onCanceled: {
            if (!isLifted)
                return
            isLifted = false
            preventStealing = false
            moduleView.cancelDrag()
        }
    }

    Loader {
        id: editor
        objectName: "moduleEditor"
        // Every editor is made from its view model; the frame gets the drag proxy.
        Component.onCompleted: setSource(moduleView.viewModel.editor,
                                         { viewModel: moduleView.viewModel, dragProxy: dragProxy })
    }

    Connections {
        target: editor.item
        ignoreUnknownSignals: true
        function onModuleDragStarted() {
            moduleView.startDrag()
        }
        function onModuleDragEnded() {
            dragProxy.Drag.drop()
        }
        function onModuleDragCanceled() {
            moduleView.cancelDrag()
        }
    }

    // The drop hint: the lane's background laid over the whole place shows the module at the
    // hint's opacity as one picture (see ModuleOrLaneDropDelegate).
    Rectangle {
        objectName: "dropHintVeil"
        anchors.fill: parent
        visible: opacity > 0
        opacity: moduleView.dropDelegate.dropHintVeilOpacity
        color: Theme.laneBackground
    }

    // What a module drag moves: the title, or the held module, moves it with the pointer.
    Item {
        id: dragProxy
        objectName: "moduleDragProxy"
        width: 1
        height: 1
        Drag.dragType: Drag.Internal
        Drag.keys: moduleView.moduleGrid.moduleDragKeys
        Drag.supportedActions: Qt.MoveAction
        Drag.proposedAction: Qt.MoveAction
    }

    DropArea {
        objectName: "moduleDropArea"
        anchors.fill: parent
        keys: [moduleView.moduleGrid.moduleDragKeys[0], moduleView.moduleGrid.laneDragKeys[0]]

        property var enteredKeys: []

        onEntered: (drag) => {
            drag.accepted = moduleView.dropDelegate.validate(drag.keys)
            if (!drag.accepted)
                return
            enteredKeys = drag.keys
            moduleView.dropDelegate.entered(drag.keys)
        }
        onExited: {
            moduleView.dropDelegate.exited(enteredKeys)
            enteredKeys = []
        }
        onDropped: (drop) => {
            const keys = drop.keys
            enteredKeys = []
            drop.accepted = moduleView.dropDelegate.perform(keys)
            if (drop.accepted)
                drop.acceptProposedAction()
        }
    }
}
