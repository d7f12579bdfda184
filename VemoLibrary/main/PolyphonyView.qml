// The toolbar's polyphony menu: its label ("Poly 4", or the bare count when the bar is narrow)
// with the up-and-down chevron on a capsule; a tap opens the menu of voice counts, and while
// there are two voices or more the same-note and priority rules, then "Help", whose page shows
// in a popover attached to the control.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls
import Vemo.Main

Item {
    id: polyphonyView

    /// The grid's PolyphonyViewModel.
    property QtObject viewModel: null
    readonly property alias menuModel: menuModel

    implicitHeight: Theme.topBarHeight

    /// Opens the menu with the settings as they stand.
    function openMenu() {
        menuRows.model = menuModel.menuRows()
        menu.popup(polyphonyView, 0, polyphonyView.height)
    }

    PolyphonyMenuModel {
        id: menuModel
        viewModel: polyphonyView.viewModel
        width: polyphonyView.width
        touchTarget: Theme.touchTarget
    }

    VemoButton {
        id: button
        objectName: "polyphonyButton"
        rectangularContentShape: true
        releaseAnimation: Motion.controlRelease
        onEnded: polyphonyView.openMenu()

        Item {
            width: polyphonyView.width
            height: Theme.topBarHeight

            Rectangle {
                objectName: "polyphonyCapsule"
                anchors.centerIn: parent
                width: parent.width
                height: Theme.normalHandleWidth
                radius: height / 2
                color: Theme.controlBackground
            }
            Row {
                anchors.centerIn: parent
                spacing: Theme.unitLength / 4

                Text {
                    objectName: "polyphonyLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, polyphonyView.width - Theme.unitLength / 4
                                    - symbol.width - parent.spacing)
                    text: menuModel.labelText
                    elide: Text.ElideRight
                    font.pixelSize: 14 * Theme.zoomScalingFactor
                    font.weight: Font.DemiBold
                    color: Theme.controlForeground
                }
                VemoIcon {
                    id: symbol
                    anchors.verticalCenter: parent.verticalCenter
                    width: 11 * Theme.zoomScalingFactor
                    height: width
                    name: "chevron.up.chevron.down"
                    color: Theme.controlForeground
                }
            }
        }
    }

    Menu {
        id: menu
        objectName: "polyphonyMenu"
        font: Theme.controlTitleFont
        VemoMenuRows {
            id: menuRows
            menu: menu
            model: []
            onChosen: (id) => menuModel.choose(id)
        }
    }

    AnchoredPopover {
        id: helpPopover
        objectName: "polyphonyHelpPopover"
        anchorItem: polyphonyView
        presented: menuModel.help !== null
        contentSize: help.item !== null ? Qt.size(help.item.implicitWidth, help.item.implicitHeight)
                                        : Qt.size(0, 0)
        onDismissed: menuModel.dismissHelp()

        Loader {
            id: help
            anchors.fill: parent
            active: helpPopover.presented
            sourceComponent: DocumentHelpView {
                viewModel: menuModel.help
                onDismissRequested: menuModel.dismissHelp()
            }
        }
    }
}
