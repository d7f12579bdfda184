// Composes the custom colour theme: five colour pickers for the theme's base colours, a link to
// themes made by artists, and copy and paste of the whole theme as text. Shown while the custom
// theme is selected, so each pick is stored by the theme at once; there is no save step.
import QtQuick
import QtQuick.Controls
import Vemo.Theme

Rectangle {
    id: designer

    /// Offers a way back to the screen that showed the designer.
    property bool showsBackButton: false
    /// The colour whose picker is open; empty for none.
    property string openColor: ""

    signal back()

    implicitWidth: Theme.unitLength * 36
    implicitHeight: Theme.unitLength * 44
    color: Theme.background

    SettingsTitleBar {
        id: titleBar
        width: parent.width
        title: qsTr("Theme Designer")
        leadingItem: designer.showsBackButton ? backButton : null
    }

    Component {
        id: backButton
        Item {
            objectName: "backButton"
            implicitWidth: backContent.implicitWidth + Theme.unitLength
            implicitHeight: 56
            Row {
                id: backContent
                x: Theme.unitLength * 0.5
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.unitLength * 0.125
                opacity: backTap.pressed ? 0.5 : 1.0
                VemoIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.unitLength * 1.25
                    height: width
                    name: "chevron.left"
                    color: Theme.controlForeground
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Settings")
                    font: Theme.presetSelectorFont
                    color: Theme.controlForeground
                }
            }
            MouseArea {
                id: backTap
                anchors.fill: parent
                onClicked: designer.back()
            }
        }
    }

    Flickable {
        id: scroller
        anchors.top: titleBar.bottom
        anchors.bottom: bottomBar.top
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: form.height + Theme.unitLength * 2
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: form
            y: Theme.unitLength
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(scroller.width - Theme.unitLength * 2, Theme.unitLength * 34)
            spacing: Theme.unitLength * 1.25

            SettingsSection {
                width: form.width
                ColorPickerRow {
                    width: form.width
                    title: "Control Title"
                    colorName: "parameterTitle"
                    separated: false
                    isOpen: designer.openColor === colorName
                    onToggled: designer.openColor = isOpen ? "" : colorName
                }
                ColorPickerRow {
                    width: form.width
                    title: "Control Value"
                    colorName: "parameterValue"
                    separated: true
                    isOpen: designer.openColor === colorName
                    onToggled: designer.openColor = isOpen ? "" : colorName
                }
                ColorPickerRow {
                    width: form.width
                    title: "Control Foreground"
                    colorName: "controlForeground"
                    separated: true
                    isOpen: designer.openColor === colorName
                    onToggled: designer.openColor = isOpen ? "" : colorName
                }
                ColorPickerRow {
                    width: form.width
                    title: "Control Background"
                    colorName: "controlBackground"
                    separated: true
                    isOpen: designer.openColor === colorName
                    onToggled: designer.openColor = isOpen ? "" : colorName
                }
                ColorPickerRow {
                    width: form.width
                    title: "Main Background"
                    colorName: "background"
                    separated: true
                    isOpen: designer.openColor === colorName
                    onToggled: designer.openColor = isOpen ? "" : colorName
                }
            }

            SettingsSection {
                width: form.width
                SettingsRow {
                    objectName: "artistThemesRow"
                    text: qsTr("Artist Themes")
                    symbol: "person.2"
                    accent: true
                    tappable: true
                    separated: false
                    onActivated: UrlOpener.openUrl(VemoLinks.artistThemes)
                }
            }
        }
    }

    Rectangle {
        id: bottomBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: Theme.topBarHeight
        color: Theme.toolbarBackground

        Rectangle {
            width: parent.width
            height: Theme.thinLineThickness
            color: Theme.grid
        }

        component BarButton: Item {
            id: barButton
            property string symbol
            property string text
            signal clicked()
            implicitWidth: barButtonContent.implicitWidth + Theme.unitLength * 2
            implicitHeight: Theme.touchTarget
            Row {
                id: barButtonContent
                anchors.centerIn: parent
                opacity: barButtonTap.pressed ? 0.5 : 1.0
                VemoIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.unitLength * 1.25
                    height: width
                    name: barButton.symbol
                    color: Theme.controlForeground
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    // The symbol and the text are parted by two blanks.
                    text: "  " + barButton.text
                    font: Theme.presetSelectorFont
                    color: Theme.controlForeground
                }
            }
            MouseArea {
                id: barButtonTap
                anchors.fill: parent
                onClicked: barButton.clicked()
            }
        }

        Row {
            anchors.centerIn: parent
            spacing: Theme.unitLength * 2
            BarButton {
                objectName: "copyButton"
                symbol: "doc.on.doc"
                text: qsTr("Copy")
                onClicked: Theme.copyCurrentThemeAsTextToPasteboard()
            }
            BarButton {
                objectName: "pasteButton"
                symbol: "doc.on.clipboard"
                text: qsTr("Paste")
                onClicked: Theme.pasteCurrentThemeFromPasteboard()
            }
        }
    }
}
