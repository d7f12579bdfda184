// The module's name written upwards along its frame's strip. A tap expands or collapses the
// module; a drag of the title drags the module (when its place gives a drag proxy). While the
// module is being renamed it is a text field that starts from the current name: Enter applies
// it, losing the focus cancels.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls
import Vemo.Main

Item {
    id: titleView

    required property ModuleViewModel viewModel
    /// The title's box before its quarter turn (the frame gives the strip's height between its
    /// toggle and its menu button).
    property real boxWidth: 0
    /// The gap the rename field keeps to the box's long sides, so that it stays inside the strip.
    property real fieldInset: 0
    /// The item a module drag moves; none: the title does not drag.
    property Item dragProxy: null
    readonly property ModuleTitleModel title: ModuleTitleModel { viewModel: titleView.viewModel }

    signal dragStarted()
    signal dragEnded()
    signal dragCanceled()

    width: boxWidth
    height: Theme.touchTarget
    rotation: -90

    Loader {
        anchors.fill: parent
        sourceComponent: titleView.title.isRenaming ? renameForm : displayForm
    }

    Component {
        id: displayForm

        Item {
            Text {
                objectName: "moduleTitle"
                anchors.fill: parent
                text: titleView.title.displayName
                maximumLineCount: 1
                elide: Text.ElideMiddle
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.controlTitleFont.family
                font.pixelSize: 16 * Theme.zoomScalingFactor
                font.weight: Font.DemiBold
                color: titleView.title.isGestureActive ? Theme.softTouchedControl : Theme.controlForeground
            }
            MouseArea {
                id: tapArea
                objectName: "moduleTitleTapArea"
                anchors.fill: parent
                preventStealing: true
                drag.target: titleView.dragProxy
                property bool dragging: false
                onPressed: (mouse) => {
                    if (titleView.dragProxy === null)
                        return
                    const point = mapToItem(titleView.dragProxy.parent, mouse.x, mouse.y)
                    titleView.dragProxy.x = point.x
                    titleView.dragProxy.y = point.y
                }
                onPositionChanged: {
                    if (drag.active && !dragging) {
                        dragging = true
                        titleView.dragStarted()
                    }
                }
                onReleased: {
                    if (dragging) {
                        dragging = false
                        titleView.dragEnded()
                    }
                }
                onCanceled: {
                    if (dragging) {
                        dragging = false
                        titleView.dragCanceled()
                    }
                }
                onClicked: titleView.title.tap()
            }
        }
    }

    Component {
        id: renameForm

        TextField {
            id: field
            objectName: "moduleNameField"

            property bool isShown: false

            placeholderText: "Module Name"
            text: titleView.title.text
            onTextEdited: titleView.title.text = text
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            inputMethodHints: Qt.ImhNoPredictiveText
            font.family: Theme.controlTitleFont.family
            font.pixelSize: 16 * Theme.zoomScalingFactor
            font.weight: Font.DemiBold
            color: Theme.controlForeground
            placeholderTextColor: Theme.softTouchedControl
            selectByMouse: true
            selectionColor: Theme.touchedControl
            selectedTextColor: Theme.background
            padding: 0
            background: Item {
                Rectangle {
                    anchors.fill: parent
                    anchors.topMargin: titleView.fieldInset
                    anchors.bottomMargin: titleView.fieldInset
                    color: Theme.background
                    radius: Theme.thickLineThickness
                }
            }

            Component.onCompleted: {
                titleView.title.renameFieldShown()
                forceActiveFocus()
                isShown = true
            }
            onAccepted: titleView.title.commitRename()
            onActiveFocusChanged: if (isShown && !activeFocus) titleView.title.focusLost()
            Keys.onEscapePressed: field.focus = false
            // Escape ends renaming before a window-wide Escape (the preset search's) takes it.
            Keys.onShortcutOverride: (event) => event.accepted = event.key === Qt.Key_Escape

            OutsidePressWatcher {
                item: field
                active: field.activeFocus
                onPressedOutside: field.focus = false
            }
        }
    }
}
