// The application's menu bar, laid above the window's view, with the keyboard shortcuts of its
// commands. A shortcut reaches its command only while no text field takes the key first.
import QtQuick
import QtQuick.Controls
import Vemo.App

Item {
    id: root

    required property MenuCommands commands

    implicitHeight: bar.implicitHeight
    height: implicitHeight

    MenuBar {
        id: bar
        objectName: "menuBar"
        width: root.width

        Menu {
            objectName: "applicationMenu"
            title: "Vemo"

            VemoMenuItem {
                objectName: "aboutItem"
                text: root.commands.aboutTitle
                onTriggered: root.commands.showAbout()
            }
            MenuSeparator {}
            VemoMenuItem {
                objectName: "settingsItem"
                text: root.commands.settingsTitle
                shortcutText: root.commands.settingsShortcutText
                onTriggered: root.commands.showSettings()
            }
        }
        Menu {
            id: fileMenu
            objectName: "fileMenu"
            title: "File"

            Instantiator {
                model: root.commands.fileMenuItems
                delegate: VemoMenuItem {
                    required property var modelData
                    required property int index
                    text: modelData.title
                    shortcutText: modelData.shortcutText
                    onTriggered: root.commands.performFileMenuItem(index)
                }
                onObjectAdded: (index, object) => fileMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => fileMenu.removeItem(object)
            }
        }
        Menu {
            objectName: "helpMenu"
            title: "Help"

            VemoMenuItem {
                objectName: "userGuideItem"
                text: root.commands.userGuideTitle
                shortcutText: root.commands.userGuideShortcutText
                onTriggered: root.commands.showUserGuide()
            }
        }
    }

    Shortcut {
        sequence: root.commands.settingsShortcut
        context: Qt.ApplicationShortcut
        onActivated: root.commands.showSettings()
    }
    Shortcut {
        sequences: root.commands.userGuideShortcuts
        context: Qt.ApplicationShortcut
        onActivated: root.commands.showUserGuide()
    }
    Repeater {
        model: root.commands.fileMenuItems
        delegate: Item {
            required property var modelData
            required property int index
            Shortcut {
                sequence: modelData.shortcut
                context: Qt.ApplicationShortcut
                onActivated: root.commands.performFileMenuItem(index)
            }
        }
    }
}
