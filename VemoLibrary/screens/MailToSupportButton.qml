// The caller's label as a menu of three ways to reach support: a prepared mail, the support
// address on the pasteboard, or the contact form on the web.
import QtQuick
import Vemo.Theme
import Vemo.Screens

Item {
    id: button

    /// The prepared body of the mail: a text, or undefined for none.
    property var mailBody
    /// The label shown for the closed menu.
    property Component buttonLabel

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    /// Opens the menu at that point of the label.
    function openMenu(x, y) {
        menu.popup(button, x, y)
    }

    SupportContact {
        id: contact
        mailBody: button.mailBody
    }

    Loader {
        id: label
        anchors.fill: parent
        sourceComponent: button.buttonLabel
    }

    MouseArea {
        anchors.fill: parent
        onClicked: (mouse) => button.openMenu(mouse.x, mouse.y)
    }

    SymbolMenu {
        id: menu
        objectName: "supportMenu"
        SymbolMenuItem {
            objectName: "openMailApp"
            text: qsTr("Open Mail App")
            symbol: "envelope"
            onTriggered: contact.openMailApp()
        }
        SymbolMenuItem {
            objectName: "copyEmailAddress"
            text: qsTr("Copy Email Address")
            symbol: "doc.on.doc"
            onTriggered: contact.copyEmailAddress()
        }
        SymbolMenuItem {
            objectName: "useOnlineForm"
            text: qsTr("Use Online Form")
            symbol: "safari"
            onTriggered: contact.useOnlineForm()
        }
    }
}
