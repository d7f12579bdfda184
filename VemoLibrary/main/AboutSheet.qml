// The About screen as the view controller presents it: a sheet of 300 by 300 points over the
// window, always in the light colour scheme, with a 44-point close button in its top trailing
// corner. However it closes (the button, Escape, a press outside), the controller takes it down.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Screens
import Vemo.Main

Item {
    id: sheet

    required property VemoViewController viewController
    readonly property alias popup: aboutPopup

    Popup {
        id: aboutPopup
        objectName: "aboutSheet"
        parent: Overlay.overlay
        anchors.centerIn: Overlay.overlay
        width: 300
        height: 300
        modal: true
        dim: true
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        Component.onCompleted: open()
        onClosed: sheet.viewController.dismissPresentedView()

        // The light scheme's sheet.
        background: Rectangle {
            radius: 12
            color: "#FFFFFF"
        }

        contentItem: Item {
            Item {
                objectName: "aboutViewSlot"
                anchors.fill: parent

                // The About page fills the sheet.
                AboutView {
                    anchors.fill: parent
                }
            }

            AbstractButton {
                objectName: "aboutCloseButton"
                anchors.top: parent.top
                anchors.right: parent.right
                width: 44
                height: 44
                Accessible.name: "xmark"
                padding: 10
                onClicked: aboutPopup.close()
                contentItem: VemoIcon {
                    name: "xmark"
                    color: "#007AFF"
                }
            }
        }
    }
}
