// The frame of a modulator's editor: the module frame with a header holding the handle that
// drags the modulator onto a parameter and a page selector between the editor's own page
// ("Modulator") and the list of the parameters it modulates ("Targets"). The frame is as wide
// as the shown page; both pages have the same height. An editor gives its view model, the width
// of its own page and its controls:
//
//     ModulatorModuleContainer {
//         modulatorPageWidth: 21 * Theme.unitLength
//         content: Component { Row { ... } }
//     }
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main

Item {
    id: container

    required property ModuleViewModel viewModel
    /// The width of the editor's own page, points.
    property real modulatorPageWidth: 0
    /// Builds the editor's own page, given its box: `modulatorPageWidth` wide and the page high.
    property Component content: null
    /// The item a module drag moves, given by the module's place in a lane; none: no drag.
    property Item dragProxy: null
    readonly property alias layout: layout
    /// The module frame this container fills.
    readonly property alias frame: frame

    signal moduleDragStarted()
    signal moduleDragEnded()
    signal moduleDragCanceled()

    implicitWidth: frame.width
    implicitHeight: frame.height
    width: implicitWidth
    height: implicitHeight

    ModulatorModuleContainerModel {
        id: layout
        viewModel: container.viewModel
        modulatorPageWidth: container.modulatorPageWidth
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
        moduleHeight: Theme.moduleHeight
        modulationLinks: ViewEnvironment.modulationLinksViewModel
    }

    ModuleContainer {
        id: frame
        objectName: "moduleFrame"
        viewModel: container.viewModel
        contentWidth: layout.contentWidth
        dragProxy: container.dragProxy
        onModuleDragStarted: container.moduleDragStarted()
        onModuleDragEnded: container.moduleDragEnded()
        onModuleDragCanceled: container.moduleDragCanceled()

        content: Component {
            Item {
                Column {
                    anchors.centerIn: parent

                    Row {
                        objectName: "modulatorHeader"
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.horizontalCenterOffset: layout.headerOffset

                        DraggableModulatorTargetView {
                            objectName: "modulatorHandle"
                            visible: layout.showsHandle
                            anchors.verticalCenter: parent.verticalCenter
                            modulatorInfo: layout.modulatorInfo
                            displayName: layout.displayName
                            dragKeys: layout.dragKeys
                        }
                        PageSelector {
                            objectName: "modulatorPageSelector"
                            anchors.verticalCenter: parent.verticalCenter
                            width: layout.selectorWidth
                            titles: layout.tabTitles
                            selectedIndex: layout.selectedTab
                            itemToHideOnSelect: layout.itemToHide
                            onPageSelected: (index) => layout.selectedTab = index
                        }
                    }

                    Loader {
                        objectName: "modulatorPage"
                        width: layout.contentWidth
                        height: layout.pageHeight
                        active: !layout.isTargetsTab
                        visible: active
                        sourceComponent: container.content
                    }
                    Loader {
                        objectName: "targetsPage"
                        width: layout.contentWidth
                        height: layout.pageHeight
                        active: layout.isTargetsTab
                        visible: active
                        sourceComponent: ModulatorTargetsView {
                            viewModel: container.viewModel.modulatorTargets
                        }
                    }
                }
            }
        }
    }
}
