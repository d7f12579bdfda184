// The label beside a slider, dial or stepper that names the parameter and shows its value. A
// click anywhere on it opens the parameter's menu; a typed value is entered in it (the value
// turns into an empty, focused field whenever the view model asks for text input), and a perform
// slot's title is renamed in place.
//
//     ParameterButton { parameter: viewModel.cutoff; defaultParameterValues: ["440 Hz", "1 kHz"] }
//
// The list of the parameter's modulators opens in a popover from "Edit Modulation", and when a
// modulator's handle of this window is dropped on the button, which first links the modulator.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls

Item {
    id: button

    required property ParameterViewModel parameter
    /// The perform slot whose button this is (0 ... 7), or -1 for an ordinary parameter.
    property int performSlot: -1
    /// The label's width in points; 0 for the default of five units.
    property real labelWidth: 0
    /// Preset value texts offered as "Set to" entries of the menu.
    property var defaultParameterValues: []
    /// "Enter Value" also hides the on-screen musical keyboard while typing.
    property bool hideMusicalKeyboard: false
    readonly property alias model: buttonModel
    readonly property alias menu: menu

    implicitWidth: buttonModel.width
    implicitHeight: buttonModel.height

    Accessible.role: Accessible.ButtonMenu
    Accessible.name: parameter?.displayName ?? ""
    Accessible.description: parameter?.displayValue ?? ""
    Accessible.onPressAction: button.openMenu()

    /// Opens the menu as it stands now, below the label.
    function openMenu() {
        buttonModel.rebuildMenu()
        menu.popup(button, 0, button.height)
    }

    ParameterButtonModel {
        id: buttonModel
        parameter: button.parameter
        performSlot: button.performSlot
        perform: ViewEnvironment.performViewModel
        mainViewInfo: ViewEnvironment.mainViewInfo
        modulationLinks: ViewEnvironment.modulationLinksViewModel
        defaultParameterValues: button.defaultParameterValues
        hideMusicalKeyboard: button.hideMusicalKeyboard
        labelWidth: button.labelWidth
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    MouseArea {
        objectName: "menuArea"
        anchors.fill: parent
        onClicked: button.openMenu()
    }

    Column {
        anchors.centerIn: parent
        width: parent.width

        Loader {
            objectName: "title"
            width: parent.width
            sourceComponent: buttonModel.isRenaming ? titleField : titleText
        }
        Loader {
            objectName: "value"
            width: parent.width
            sourceComponent: button.parameter?.isInTextInputMode ? valueField : valueText
        }
    }

    Component {
        id: titleText
        Text {
            objectName: "titleText"
            text: button.parameter?.displayName ?? ""
            font: Theme.controlTitleFont
            color: Theme.parameterTitle
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    // The perform slot's title, typed in place: a title that is not empty is stored on Enter;
    // renaming ends when the field loses its focus.
    Component {
        id: titleField
        ControlTextField {
            objectName: "titleField"
            font: Theme.controlTitleFont
            color: Theme.parameterTitle
            inputMethodHints: Qt.ImhNoPredictiveText
            onAccepted: {
                buttonModel.submitRename(text)
                focus = false
            }
            onEditingAbandoned: buttonModel.endRename()
        }
    }

    Component {
        id: valueText
        Text {
            objectName: "valueText"
            text: button.parameter?.displayValue ?? ""
            font: Theme.controlValueFont
            color: Theme.parameterValue
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    // The typed value: Enter hands a text that is not empty to the view model; losing the focus
    // drops it. Either way text input ends.
    Component {
        id: valueField
        ControlTextField {
            objectName: "valueField"
            font: Theme.controlValueFont
            color: Theme.parameterValue
            inputMethodHints: buttonModel.valueInputHints
            onAccepted: buttonModel.submitValueText(text)
            onEditingAbandoned: buttonModel.endValueTextInput()
        }
    }

    Menu {
        id: menu
        objectName: "parameterMenu"
        font: Theme.controlTitleFont
        delegate: VemoMenuEntry {}

        VemoMenuRows {
            menu: menu
            model: buttonModel.menuRows
            onChosen: (id) => buttonModel.activate(id)
        }
    }

    // Takes only the handles of this window's modulators; the model checks the keys again.
    DropArea {
        objectName: "modulatorDropArea"
        anchors.fill: parent
        keys: [buttonModel.modulatorDragType]
        onEntered: (drag) => { drag.accepted = buttonModel.acceptsModulatorDrag(drag.keys) }
        onDropped: (drop) => {
            drop.accepted = buttonModel.dropModulator(drop.keys, drop.source?.modulatorInfo ?? "")
            if (drop.accepted)
                drop.acceptProposedAction()
        }
    }

    // The source modulators: a popover attached to the button, its arrow on the top edge, in
    // the colour of the list's surround.
    AnchoredPopover {
        objectName: "sourceModulatorsPopup"
        anchorItem: button
        presented: buttonModel.sourceModulatorsViewModel !== null
        color: Theme.controlBackground
        contentInset: Theme.commonCornerRadius
        contentSize: sources.item !== null ? Qt.size(sources.item.implicitWidth, sources.item.implicitHeight)
                                           : Qt.size(0, 0)
        onDismissed: buttonModel.dismissSourceModulators()

        Loader {
            id: sources
            objectName: "sourceModulatorsPopover"
            active: buttonModel.sourceModulatorsViewModel !== null
            sourceComponent: SourceModulatorsView {
                viewModel: buttonModel.sourceModulatorsViewModel
            }
        }
    }
}
