// A control with its menu open: the parameter button, a flat pop-up list or a nested one (with
// its selected section's submenu open).
import QtQuick
import Vemo.Theme
import Vemo.Controls

Rectangle {
    id: sheet

    /// "button", "list" or "nested".
    required property string kind
    property var parameter: null

    color: Theme.background

    Loader {
        x: Theme.unitLength
        y: Theme.unitLength
        sourceComponent: sheet.kind === "button" ? button : sheet.kind === "list" ? list : nested
    }

    Component {
        id: button
        ParameterButton {
            parameter: sheet.parameter
            defaultParameterValues: ["0 %", "50 %", "100 %"]
            Component.onCompleted: openMenu()
        }
    }
    Component {
        id: list
        VemoPopUpList {
            id: popUp
            layout: "leading"; titleWidth: Theme.unitLength * 4; buttonWidth: Theme.unitLength * 6
            displayName: "Output"
            items: ["Off", "Bus 1", "Bus 2", "Bus 3", "Bus 4"]
            selectedIndex: 2
            disabledIndices: [3]
            Component.onCompleted: popUp.openMenu()
        }
    }
    Component {
        id: nested
        NestedPopUpList {
            id: popUp
            listWidth: Theme.unitLength * 12
            sections: [{ title: "None", items: [] },
                       { title: "VA Filter", items: ["Cutoff", "Resonance", "Drive"] },
                       { title: "Amp", items: ["Level", "Pan"] }]
            selectedSection: 1
            selectedItem: 1
            Component.onCompleted: {
                popUp.openMenu()
                popUp.menu.itemAt(1).triggered()
            }
        }
    }
}
