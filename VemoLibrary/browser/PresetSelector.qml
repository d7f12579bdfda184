// The preset control of the toolbar: the browser's disclosure button, previous, the selected
// preset's name (its menu: selection mode, starter presets, save, search, help) and next; in
// "Random in Group" mode the arrows are dice. While a save is being named the row gives way to
// the name entry. It also carries the presentations of preset management: the importer, the
// file mover of exports and the error alert.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Browser

Item {
    id: selector

    required property PresetBrowserViewModel viewModel
    property QtObject mainViewInfo: ViewEnvironment.mainViewInfo

    readonly property alias model: selectorModel
    readonly property alias titleMenu: titleMenu

    implicitWidth: Theme.presetSelectorWidth + Theme.touchTarget
    implicitHeight: Theme.topBarHeight

    PresetSelectorModel {
        id: selectorModel
        viewModel: selector.viewModel
        unitLength: Theme.unitLength
        commonCornerRadius: Theme.commonCornerRadius
        isBrowserVisible: selector.mainViewInfo !== null && selector.mainViewInfo.isPresetBrowserVisible
    }
    Component.onCompleted: selectorModel.rollDice()

    // The background: a rounded tag, or the top of the browser panel with only its top
    // trailing corner rounded.
    Item {
        objectName: "selectorBackground"
        x: selectorModel.backgroundLeadingInset
        y: selectorModel.backgroundVerticalInset
        width: parent.width - x
        height: parent.height - 2 * y

        Rectangle {
            anchors.fill: parent
            radius: Theme.commonCornerRadius
            color: Theme.controlBackground
        }
        // Squares over the corners that are not rounded.
        Repeater {
            model: selectorModel.isBrowserVisible ? 3 : 0
            delegate: Rectangle {
                required property int index
                width: Theme.commonCornerRadius
                height: Theme.commonCornerRadius
                x: index === 2 ? parent.width - width : 0
                y: index === 1 ? 0 : parent.height - height
                color: Theme.controlBackground
            }
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: selector.viewModel.isSaveEntryRequested ? saveEntry : selectorRow
    }

    Component {
        id: saveEntry
        PresetNameEntry {
            objectName: "saveEntry"
            viewModel: selector.viewModel
            font: Theme.presetSelectorFont
        }
    }

    Component {
        id: selectorRow

        Row {
            objectName: "selectorRow"

            PresetIconButton {
                objectName: "presetBrowserToggle"
                Accessible.name: qsTr("Preset Browser Toggle")
                symbol: "chevron.right"
                symbolRotation: selectorModel.isBrowserVisible ? 90 : 0
                onClicked: selector.mainViewInfo.togglePresetBrowser(Motion.presetBrowserToggle)
            }
            PresetIconButton {
                objectName: "previousPreset"
                rectangularContentShape: false
                symbol: selectorModel.previousSymbol
                isEnabled: selectorModel.isPreviousEnabled
                onClicked: selectorModel.previous()
            }
            VemoButton {
                objectName: "presetTitle"
                rectangularContentShape: true
                Accessible.name: qsTr("Preset Title")
                releaseAnimation: Motion.controlRelease
                onEnded: titleMenu.popup(selector, 0, selector.height)

                Item {
                    width: Theme.presetSelectorWidth - 2 * Theme.touchTarget
                    height: Theme.topBarHeight

                    Text {
                        objectName: "presetTitleText"
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: selector.viewModel.selectedPresetName
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.presetSelectorFont
                        color: Theme.controlForeground
                    }
                }
            }
            PresetIconButton {
                objectName: "nextPreset"
                rectangularContentShape: false
                symbol: selectorModel.nextSymbol
                isEnabled: selectorModel.isNextEnabled
                onClicked: selectorModel.next()
            }
        }
    }

    SymbolMenu {
        id: titleMenu
        objectName: "presetTitleMenu"

        Instantiator {
            model: selectorModel.menuEntries
            delegate: PresetMenuItem {
                required property var modelData
                objectName: modelData.name
                text: modelData.title
                symbol: modelData.symbol
                isChosen: modelData.isChosen
                isSectionStart: modelData.isSectionStart
                enabled: modelData.isEnabled
                onTriggered: selectorModel.activate(modelData.id, selector.mainViewInfo)
            }
            onObjectAdded: (index, object) => titleMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => titleMenu.removeItem(object)
        }
    }

    // The system's pickers exist only while they are asked for.
    Loader {
        active: selector.viewModel.isImporterPresented
        sourceComponent: FileDialog {
            title: qsTr("Import Presets")
            fileMode: FileDialog.OpenFiles
            nameFilters: selector.viewModel.presetNameFilters
            Component.onCompleted: open()
            onAccepted: selector.viewModel.importerFinished(selectedFiles)
            onRejected: selector.viewModel.isImporterPresented = false
        }
    }
    Loader {
        active: selector.viewModel.isExporterPresented
        sourceComponent: FolderDialog {
            title: qsTr("Export Presets")
            Component.onCompleted: open()
            onAccepted: selector.viewModel.exporterFinished(selectedFolder)
            onRejected: selector.viewModel.isExporterPresented = false
        }
    }

    ErrorAlert {
        modifier: selector.viewModel.errorAlert
    }
}
