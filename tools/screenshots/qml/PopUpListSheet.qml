// The pop-up lists in their four layouts, with a view of its own as the button, nested, and
// bound to a list parameter.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Rectangle {
    id: sheet

    required property var filterType

    color: Theme.background

    readonly property var routings: ["Off", "Bus 1", "Bus 2", "Bus 3", "Bus 4"]

    component Caption: Text {
        font: Theme.pageSelectorTitleFont
        color: Theme.parameterTitle
    }
    component Labelled: Column {
        property alias caption: caption.text
        spacing: Theme.unitLength * 0.25
        Caption { id: caption }
    }

    Column {
        x: Theme.unitLength
        y: Theme.unitLength
        spacing: Theme.unitLength

        Row {
            spacing: Theme.unitLength * 2
            Labelled {
                caption: "noTitle"
                VemoPopUpList {
                    layout: "noTitle"; listWidth: Theme.unitLength * 6
                    items: sheet.routings; selectedIndex: 1
                }
            }
            Labelled {
                caption: "top"
                VemoPopUpList {
                    layout: "top"; listWidth: Theme.unitLength * 6
                    displayName: "Input"; items: sheet.routings; selectedIndex: 2
                }
            }
            Labelled {
                caption: "leading"
                VemoPopUpList {
                    layout: "leading"; titleWidth: Theme.unitLength * 4
                    buttonWidth: Theme.unitLength * 6
                    displayName: "Output"; items: sheet.routings; selectedIndex: 0
                }
            }
            Labelled {
                caption: "trailing"
                VemoPopUpList {
                    layout: "trailing"; titleWidth: Theme.unitLength * 4
                    buttonWidth: Theme.unitLength * 6
                    displayName: "Input"; items: sheet.routings; selectedIndex: 4
                }
            }
        }
        Row {
            spacing: Theme.unitLength * 2
            Labelled {
                caption: "parameter"
                ParameterPopUpList {
                    parameter: sheet.filterType; layout: "leading"
                    titleWidth: Theme.unitLength * 3; buttonWidth: Theme.unitLength * 7
                }
            }
            Labelled {
                caption: "nested"
                NestedPopUpList {
                    listWidth: Theme.unitLength * 12
                    sections: [{ title: "None", items: [] },
                               { title: "VA Filter", items: ["Cutoff", "Resonance"] }]
                    selectedSection: 1
                    selectedItem: 0
                }
            }
            Labelled {
                caption: "own view"
                ParameterCustomViewPopUpList {
                    parameter: sheet.filterType
                    Rectangle {
                        width: Theme.unitLength * 4
                        height: Theme.touchTarget
                        radius: Theme.commonCornerRadius
                        color: Theme.controlBackground
                        VemoIcon {
                            anchors.centerIn: parent
                            width: Theme.unitLength * 1.5
                            height: width
                            name: "slider.horizontal.2.square"
                            color: Theme.controlForeground
                        }
                    }
                }
            }
        }
    }
}
