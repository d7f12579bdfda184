// The inline name entry of the preset browser: cancel, the name field and submit in one row,
// for the pending request of the browser's model (saving, renaming, creating a group). The
// place that shows it gives its font; the logic is PresetNameEntryController's.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Browser

Item {
    id: entry

    required property PresetBrowserViewModel viewModel
    property ConfirmationDialogViewModel confirmationDialog: ViewEnvironment.confirmationDialogViewModel
    property QtObject mainViewInfo: ViewEnvironment.mainViewInfo
    /// The font of the place the entry is drawn in (regular in the field, semibold on buttons).
    property font font: Theme.presetGroupNameFont

    readonly property alias controller: controller
    readonly property alias textField: field

    implicitWidth: row.implicitWidth
    implicitHeight: Theme.topBarHeight

    PresetNameEntryController {
        id: controller
        viewModel: entry.viewModel
        confirmationDialog: entry.confirmationDialog
        mainViewInfo: entry.mainViewInfo
        onIsTextFieldFocusedChanged: entry.followFocus()
    }

    function followFocus() {
        if (controller.isTextFieldFocused)
            field.forceActiveFocus()
        else if (field.activeFocus)
            field.focus = false
    }

    Component.onCompleted: {
        controller.appear()
        followFocus()
    }
    Component.onDestruction: controller.disappear()

    // Escape cancels wherever the keyboard focus is, while the entry is on screen; an open
    // dialog (a refused name's alert, the overwrite question) takes it first.
    Shortcut {
        objectName: "cancelEntryShortcut"
        sequence: "Escape"
        context: Qt.WindowShortcut
        enabled: entry.visible
        onActivated: controller.cancel()
    }

    Row {
        id: row
        anchors.horizontalCenter: controller.isCentred ? parent.horizontalCenter : undefined
        height: parent.height

        PresetIconButton {
            objectName: "nameEntryCancel"
            symbol: "xmark"
            onClicked: controller.cancel()
        }

        TextField {
            id: field
            objectName: "nameEntryField"
            width: Math.min(Theme.presetSelectorWidth - Theme.touchTarget,
                            entry.width - 2 * Theme.touchTarget)
            height: Theme.topBarHeight
            padding: 0
            placeholderText: controller.placeholder
            placeholderTextColor: Qt.rgba(Theme.controlForeground.r, Theme.controlForeground.g,
                                          Theme.controlForeground.b, 0.4)
            text: controller.inputText
            onTextEdited: controller.inputText = text
            font.family: entry.font.family
            font.pointSize: entry.font.pointSize
            color: Theme.controlForeground
            horizontalAlignment: controller.isCentred ? TextInput.AlignHCenter : TextInput.AlignLeft
            verticalAlignment: TextInput.AlignVCenter
            inputMethodHints: Qt.ImhNoPredictiveText
            selectByMouse: true
            selectionColor: Theme.touchedControl
            selectedTextColor: Theme.background
            background: Item {}
            onActiveFocusChanged: controller.isTextFieldFocused = activeFocus
            onAccepted: controller.submit()
            Keys.onEscapePressed: controller.cancel()
        }

        PresetIconButton {
            objectName: "nameEntrySubmit"
            symbol: controller.submitSymbol
            isEnabled: controller.isSubmitEnabled
            onClicked: controller.submit()
        }
    }

    ErrorAlert {
        modifier: controller.errorAlert
    }
}
