// The bar across the top of the window: the preset selector, the polyphony control, the
// application icon (it opens the About screen), and the lab button (while the preset uses lab
// modules), the keyboard, guide and settings buttons. One row on wide windows, two on narrow
// ones (ToolbarLayout decides). The lab button comes and goes, and the settings button changes
// rows, with the default animation. It presents the user guide as a sheet and the settings, the
// lab help and the preset management help as popovers, whoever asked for them (its buttons or
// the application's menus).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Browser
import Vemo.Main

Rectangle {
    id: toolbar

    // The window's objects, from the window's environment (a picture may give its own).
    property MainViewInfo mainViewInfo: ViewEnvironment.mainViewInfo
    property VemoLabViewModel vemoLabViewModel: ViewEnvironment.vemoLabViewModel
    property MainViewModel viewModel: ViewEnvironment.mainViewModel
    property QtObject settings: ViewEnvironment.settings
    property PresetBrowserViewModel presetBrowserViewModel: ViewEnvironment.presetBrowserViewModel

    // The buttons the popovers point at, whichever layout made them.
    property Item settingsButton
    property Item labButton
    property Item presetSelector
    readonly property alias layout: toolbarLayout

    implicitWidth: 15 * Theme.touchTarget
    implicitHeight: rows.implicitHeight
    color: Theme.toolbarBackground

    ToolbarLayout {
        id: toolbarLayout
        theme: Theme
        windowSize: toolbar.mainViewInfo !== null ? toolbar.mainViewInfo.windowSize : Qt.size(0, 0)
        hasLabModules: toolbar.vemoLabViewModel !== null && toolbar.vemoLabViewModel.hasUsedLabModules
    }

    Loader {
        id: rows
        width: toolbar.width
        sourceComponent: toolbarLayout.isCompact ? compactLayout : wideLayout
    }

    // The toolbar's items; each layout places them with Loaders (a component shares the
    // toolbar's scope, so the items reach its models).
    Component {
        id: presetSelectorSlot
        Item {
            objectName: "presetSelectorSlot"
            implicitWidth: Theme.presetSelectorWidth + Theme.touchTarget
            implicitHeight: Theme.topBarHeight

            Loader {
                anchors.fill: parent
                active: toolbar.presetBrowserViewModel !== null
                sourceComponent: PresetSelector {
                    objectName: "presetSelector"
                    viewModel: toolbar.presetBrowserViewModel
                    mainViewInfo: toolbar.mainViewInfo
                    Component.onCompleted: toolbar.presetSelector = this
                }
            }
        }
    }

    Component {
        id: polyphonySlot
        Item {
            objectName: "polyphonySlot"
            implicitWidth: toolbarLayout.polyphonyWidth
            implicitHeight: Theme.topBarHeight

            PolyphonyView {
                objectName: "polyphonyView"
                anchors.fill: parent
                viewModel: toolbar.viewModel !== null ? toolbar.viewModel.polyphonyViewModel : null
            }
        }
    }

    Component {
        id: appIconButton
        VemoButton {
            objectName: "appIconButton"
            rectangularContentShape: true
            releaseAnimation: Motion.controlRelease
            onEnded: {
                if (toolbar.viewModel !== null)
                    toolbar.viewModel.isAboutViewPresented = true
            }

            Item {
                objectName: "appIconSlot"
                width: toolbarLayout.appIconWidth
                height: Theme.topBarHeight

                // The bar's own colour shows through the icon's square.
                AppIconView {
                    anchors.centerIn: parent
                    width: Theme.topBarHeight
                    height: Theme.topBarHeight
                    internalWidth: Theme.topBarHeight
                    overallWidth: Theme.topBarHeight
                    isRounded: false
                    backgroundColors: ["transparent"]
                }
            }
        }
    }

    Component {
        id: labButtonComponent
        ToolbarButton {
            objectName: "labButton"
            imageName: "flask"
            layout: toolbarLayout
            onToggled: toolbar.vemoLabViewModel.presentHelp()
            Component.onCompleted: toolbar.labButton = this
        }
    }

    Component {
        id: settingsButtonComponent
        ToolbarButton {
            objectName: "settingsButton"
            imageName: "gear"
            layout: toolbarLayout
            onToggled: toolbar.viewModel.isSettingsPresented = !toolbar.viewModel.isSettingsPresented
            Component.onCompleted: toolbar.settingsButton = this
        }
    }

    Component {
        id: keyboardButton
        ToolbarButton {
            objectName: "keyboardButton"
            imageName: toolbarLayout.keyboardSymbol
            layout: toolbarLayout
            onToggled: toolbar.mainViewInfo.isMusicalKeyboardEnabled = !toolbar.mainViewInfo.isMusicalKeyboardEnabled
        }
    }

    Component {
        id: helpButton
        ToolbarButton {
            objectName: "helpButton"
            imageName: "questionmark.circle"
            layout: toolbarLayout
            onToggled: toolbar.viewModel.isUserGuidePresented = !toolbar.viewModel.isUserGuidePresented
        }
    }

    Component {
        id: wideLayout

        Item {
            objectName: "wideToolbar"
            implicitHeight: Theme.topBarHeight

            RowLayout {
                anchors.fill: parent
                spacing: 0

                Loader { sourceComponent: presetSelectorSlot }
                ZeroSpacer {}
                ToolbarSlot {
                    objectName: "labSlot"
                    shown: toolbarLayout.hasLabModules
                    item: labButtonComponent
                    trailingGap: toolbarLayout.buttonGap
                }
                Loader { sourceComponent: polyphonySlot }
                HSpacer {
                    size: toolbarLayout.buttonGap
                }
                Loader { sourceComponent: keyboardButton }
                Loader { sourceComponent: helpButton }
                Loader { sourceComponent: settingsButtonComponent }
            }

            Loader {
                anchors.centerIn: parent
                sourceComponent: appIconButton
            }
        }
    }

    Component {
        id: compactLayout

        ColumnLayout {
            objectName: "compactToolbar"
            spacing: 0

            Item {
                objectName: "firstRow"
                Layout.fillWidth: true
                implicitHeight: firstRow.implicitHeight

                RowLayout {
                    id: firstRow
                    anchors.fill: parent
                    spacing: 0

                    HSpacer {
                        size: toolbarLayout.compactLeadingGap
                    }
                    Loader { sourceComponent: polyphonySlot }
                    ZeroSpacer {}
                    Loader { sourceComponent: keyboardButton }
                    Loader { sourceComponent: helpButton }
                    ToolbarSlot {
                        objectName: "firstRowSettingsSlot"
                        shown: toolbarLayout.isSettingsInFirstRow
                        item: settingsButtonComponent
                    }
                }

                Loader {
                    anchors.centerIn: parent
                    sourceComponent: appIconButton
                }
            }

            RowLayout {
                objectName: "secondRow"
                spacing: 0
                Layout.fillWidth: true

                Loader { sourceComponent: presetSelectorSlot }
                ZeroSpacer {}
                ToolbarSlot {
                    objectName: "labSlot"
                    shown: toolbarLayout.hasLabModules
                    item: labButtonComponent
                }
                ToolbarSlot {
                    objectName: "secondRowSettingsSlot"
                    shown: !toolbarLayout.hasLabModules
                    item: settingsButtonComponent
                }
            }
        }
    }

    // The user guide: a sheet over the work area while it is requested. The toolbar stays in
    // reach: its buttons and the application icon take the guide down.
    Popup {
        id: userGuideSheet
        objectName: "userGuideSheet"

        readonly property bool requested: toolbar.viewModel !== null && toolbar.viewModel.isUserGuidePresented

        function follow() {
            if (requested)
                open()
            else
                close()
        }

        onRequestedChanged: follow()
        Component.onCompleted: follow()
        onClosed: {
            if (requested)
                toolbar.viewModel.isUserGuidePresented = false
        }

        parent: Overlay.overlay
        x: Math.round((parent.width - width) / 2)
        y: toolbar.mapToItem(null, 0, toolbar.height).y + Theme.unitLength
        width: toolbarLayout.userGuideSheetWidth
        height: Math.max(parent.height - y - Theme.unitLength, 0)
        modal: false
        padding: 0
        closePolicy: Popup.CloseOnEscape
        // The sheet takes the keyboard focus as it opens, so that Escape closes it however it
        // was opened (its key's shortcut leaves the focus where it was).
        focus: true

        background: Rectangle {
            radius: 2 * Theme.commonCornerRadius
            color: Theme.background
            border.width: 1
            border.color: Theme.moduleBorder
        }

        // The user guide's view fills the sheet; it is made only while the sheet shows, so the
        // guide is read when asked for, not at start-up.
        contentItem: Item {
            objectName: "userGuideSlot"

            Loader {
                anchors.fill: parent
                active: userGuideSheet.visible
                sourceComponent: UserGuideView {
                    onCloseRequested: toolbar.viewModel.isUserGuidePresented = false
                }
            }
        }
    }

    AnchoredPopover {
        objectName: "settingsPopover"
        anchorItem: toolbar.settingsButton
        presented: toolbar.viewModel !== null && toolbar.viewModel.isSettingsPresented
        contentSize: Qt.size(toolbarLayout.settingsMinimumWidth, toolbarLayout.settingsMinimumHeight)
        onDismissed: toolbar.viewModel.isSettingsPresented = false

        Item {
            id: settingsSlot
            objectName: "settingsSlot"
            anchors.fill: parent

            // The settings screen fills the popover while it is presented.
            Loader {
                anchors.fill: parent
                active: toolbar.viewModel !== null && toolbar.viewModel.isSettingsPresented
                sourceComponent: SettingsView {
                    mainViewModel: toolbar.viewModel
                }
            }
        }
    }

    AnchoredPopover {
        id: presetHelpPopover
        objectName: "presetHelpPopover"
        anchorItem: toolbar.presetSelector
        presented: toolbar.presetBrowserViewModel !== null && toolbar.presetBrowserViewModel.help !== null
        contentSize: presetHelp.item !== null ? Qt.size(presetHelp.item.implicitWidth, presetHelp.item.implicitHeight)
                                              : Qt.size(0, 0)
        onDismissed: toolbar.presetBrowserViewModel.dismissHelp()

        Loader {
            id: presetHelp
            anchors.fill: parent
            active: presetHelpPopover.presented
            sourceComponent: DocumentHelpView {
                viewModel: toolbar.presetBrowserViewModel.help
                onDismissRequested: toolbar.presetBrowserViewModel.dismissHelp()
            }
        }
    }

    AnchoredPopover {
        id: labHelpPopover
        objectName: "labHelpPopover"
        anchorItem: toolbar.labButton
        presented: toolbar.vemoLabViewModel !== null && toolbar.vemoLabViewModel.help !== null
        contentSize: labHelp.item !== null ? Qt.size(labHelp.item.implicitWidth, labHelp.item.implicitHeight)
                                           : Qt.size(0, 0)
        onDismissed: toolbar.vemoLabViewModel.dismissHelp()

        Loader {
            id: labHelp
            anchors.fill: parent
            active: labHelpPopover.presented
            sourceComponent: DocumentHelpView {
                viewModel: toolbar.vemoLabViewModel.help
                onDismissRequested: toolbar.vemoLabViewModel.dismissHelp()
            }
        }
    }
}
