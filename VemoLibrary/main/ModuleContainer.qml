// The frame every module editor is built in: the rounded module box, the strip on its leading
// side with the power toggle at the top, the name in the middle and the module menu at the
// bottom, and, while the module is expanded, the editor's content beside it (disabled while the
// module is off). The menu inserts, replaces, duplicates, renames and deletes the module and
// opens its help. An editor gives its view model, its content width and its controls:
//
//     ModuleContainer {
//         viewModel: editor.viewModel
//         contentWidth: 6.25 * Theme.unitLength
//         content: Component { Row { ... } }
//     }
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main

Item {
    id: container

    required property ModuleViewModel viewModel
    property real contentWidth: 0
    /// Builds the editor's controls; made only while the module is expanded, and given the
    /// content's box: `contentWidth` wide and as high as the frame.
    property Component content: null
    /// The item a module drag moves, given by the module's place in a lane; none: no drag.
    property Item dragProxy: null
    property MainViewInfo mainViewInfo: ViewEnvironment.mainViewInfo

    readonly property ModuleContainerModel frame: ModuleContainerModel {
        viewModel: container.viewModel
        contentWidth: container.contentWidth
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
        moduleHeight: Theme.moduleHeight
        mainViewInfo: container.mainViewInfo
    }

    /// A drag of the module began on its title, ended with a drop, or was taken away.
    signal moduleDragStarted()
    signal moduleDragEnded()
    signal moduleDragCanceled()

    implicitWidth: frame.width
    implicitHeight: frame.height
    width: frame.width
    height: frame.height
    // Expanding eases out, collapsing eases in.
    Behavior on width {
        NumberAnimation {
            duration: container.frame.isExpanded ? Motion.moduleExpand.durationMilliseconds
                                                 : Motion.moduleCollapse.durationMilliseconds
            easing.type: Easing.Bezier
            easing.bezierCurve: container.frame.isExpanded ? Motion.moduleExpand.bezierCurve
                                                           : Motion.moduleCollapse.bezierCurve
        }
    }

    // The module box. No layer: in Qt 6.4 the software renderer leaves a layer black wherever
    // nothing covers it (the corners outside the rounded box).
    Item {
        objectName: "moduleBox"
        anchors.fill: parent
        anchors.margins: container.frame.inset

        // The strip: one rounded rectangle whose trailing corners, while the content is shown
        // beside it, reach past the strip's clip, so that they are square. Being one item, it
        // dims as a whole without a layer.
        Item {
            id: strip
            objectName: "moduleStripBackground"
            width: container.frame.stripColorWidth
            height: parent.height
            clip: container.frame.isExpanded
            opacity: container.frame.stripOpacity

            Rectangle {
                width: parent.width + (container.frame.isExpanded ? Theme.commonCornerRadius : 0)
                height: parent.height
                radius: Theme.commonCornerRadius
                color: Theme.controlBackground
            }
        }
        Rectangle {
            visible: container.frame.isExpanded
            x: strip.width
            width: parent.width - strip.width
            height: parent.height
            color: Theme.background
            radius: Theme.commonCornerRadius
            Rectangle {
                width: Theme.commonCornerRadius
                height: parent.height
                color: Theme.background
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.commonCornerRadius
            color: "transparent"
            border.width: Theme.thinLineThickness
            border.color: Theme.moduleBorder
        }
        VemoIcon {
            objectName: "labBadge"
            visible: container.frame.showsLabBadge
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 0.375 * Theme.unitLength
            width: Theme.unitLength
            height: Theme.unitLength
            name: "flask"
            color: Theme.parameterTitle
        }
    }

    // The strip: toggle at the top, menu button at the bottom, the title between them.
    Item {
        id: stripControls
        objectName: "moduleStrip"
        width: Theme.touchTarget
        height: parent.height

        Loader {
            objectName: "powerToggleSlot"
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            active: container.frame.showsPowerToggle
            sourceComponent: ModuleContainerPowerToggle {
                objectName: "powerToggle"
                parameter: container.viewModel?.on ?? null
                frame: container.frame
            }
        }

        ModuleTitleView {
            objectName: "titleView"
            anchors.centerIn: parent
            viewModel: container.viewModel
            boxWidth: container.frame.titleWidth
            fieldInset: container.frame.renameFieldInset
            dragProxy: container.dragProxy
            onDragStarted: container.moduleDragStarted()
            onDragEnded: container.moduleDragEnded()
            onDragCanceled: container.moduleDragCanceled()
        }

        VemoButton {
            id: menuButton
            objectName: "moduleMenuButton"
            rectangularContentShape: true
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            releaseAnimation: Motion.controlRelease
            onEnded: moduleMenu.popup(menuButton, 0, menuButton.height)

            Item {
                width: Theme.touchTarget
                height: Theme.touchTarget
                VemoIcon {
                    anchors.centerIn: parent
                    width: Theme.unitLength
                    height: Theme.unitLength
                    name: "ellipsis"
                    color: Theme.controlForeground
                }
            }
        }
    }

    // The editor's content, built only while the module is expanded.
    Loader {
        objectName: "moduleContent"
        x: Theme.touchTarget
        width: container.contentWidth
        height: parent.height
        active: container.frame.isExpanded && container.content !== null
        enabled: !container.frame.isContentDisabled
        opacity: container.frame.isContentDisabled ? Motion.disabledControlOpacity : 1
        sourceComponent: container.content
    }

    Menu {
        id: moduleMenu
        objectName: "moduleMenu"
        font: Theme.controlTitleFont
        delegate: VemoMenuEntry {}

        ModuleTypeMenu {
            objectName: "insertMenu"
            row: container.frame.insertMenu
            onChosen: (id) => container.frame.insertModule(id)
        }
        ModuleTypeMenu {
            objectName: "replaceMenu"
            row: container.frame.replaceMenu
            onChosen: (id) => container.frame.replaceModule(id)
        }
        VemoMenuEntry {
            objectName: "duplicateEntry"
            row: ({ id: 0, title: "Duplicate", icon: "plus.rectangle.on.rectangle", checked: false, enabled: true })
            onChosen: container.frame.duplicateModule()
        }
        VemoMenuEntry {
            objectName: "renameEntry"
            row: ({ id: 1, title: "Rename", icon: "pencil", checked: false, enabled: true })
            onChosen: container.frame.renameModule()
        }
        VemoMenuEntry {
            objectName: "helpEntry"
            row: ({ id: 2, title: "Help", icon: "questionmark.circle", checked: false, enabled: true })
            onChosen: container.frame.presentHelp()
        }
        VemoMenuEntry {
            objectName: "deleteEntry"
            row: ({ id: 3, title: "Delete", icon: "trash", checked: false, enabled: true })
            onChosen: container.frame.deleteModule()
        }
    }

    // The help popover points at the bottom of the strip, where the menu button is.
    Item {
        id: helpAnchor
        x: container.frame.helpAnchor.x
        y: container.frame.helpAnchor.y
        width: container.frame.helpAnchor.width
        height: container.frame.helpAnchor.height
    }
    AnchoredPopover {
        objectName: "helpPopover"
        anchorItem: helpAnchor
        presented: container.frame.isHelpPresented
        contentSize: help.item !== null ? Qt.size(help.item.implicitWidth, help.item.implicitHeight)
                                        : Qt.size(0, 0)
        onDismissed: container.frame.dismissHelp()

        Loader {
            id: help
            active: container.frame.help !== null
            sourceComponent: DocumentHelpView {
                viewModel: container.frame.help
                onDismissRequested: container.frame.dismissHelp()
            }
        }
    }
}
