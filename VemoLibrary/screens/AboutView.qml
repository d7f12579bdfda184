import QtQuick
import QtQuick.Controls.Basic
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens

// The About page: the icon (or the emoji), the title, the version, the maker's credit and the
// copyright, in fixed points. A tap on the emblem or the title switches the rendering. Below 300
// points of height the content keeps its 300 points and scrolls.
Rectangle {
    id: root

    /// "" hides the version row; this build's version by default.
    property alias versionInformation: model.versionInformation
    /// The second rendering; a page starts in the product's own.
    property alias displayTitleInGeorgian: model.displayTitleInGeorgian

    // The sheet's surface, set off from the window like a material, so the icon's square shows.
    color: Theme.toolbarBackground

    AboutViewModel {
        id: model
        availableHeight: root.height
    }
    onVisibleChanged: model.visibilityChanged(visible)

    Flickable {
        id: scroller
        objectName: "aboutScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: model.contentHeight
        interactive: model.isScrolling
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            policy: model.isScrolling ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        Item {
            objectName: "aboutContent"
            width: scroller.width
            height: model.contentHeight

            Column {
                id: stack
                anchors.centerIn: parent
                spacing: 0

                Item {
                    objectName: "emblem"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 80
                    height: 80

                    AppIconView {
                        objectName: "appIcon"
                        anchors.fill: parent
                        visible: !model.displayTitleInGeorgian
                        internalWidth: 80
                        overallWidth: 80
                        isRounded: true
                    }
                    Text {
                        objectName: "emoji"
                        anchors.centerIn: parent
                        visible: model.displayTitleInGeorgian
                        text: model.emoji
                        font.pixelSize: 80
                        height: 80
                        verticalAlignment: Text.AlignVCenter
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: model.toggleRendering()
                    }
                }

                Item { width: 1; height: 10 }

                Text {
                    objectName: "title"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: model.title
                    color: Theme.parameterTitle
                    font.pixelSize: 28

                    MouseArea {
                        anchors.fill: parent
                        onClicked: model.toggleRendering()
                    }
                }

                Text {
                    objectName: "version"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: model.hasVersion
                    text: model.versionText
                    color: Theme.parameterValue
                    font.pixelSize: 17
                }

                Item { width: 1; height: 10 }

                Text {
                    objectName: "creditHeading"
                    anchors.horizontalCenter: parent.horizontalCenter
                    topPadding: 8
                    text: model.creditHeading
                    color: Theme.parameterTitle
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }

                VemoButton {
                    objectName: "creditLink"
                    rectangularContentShape: true
                    anchors.horizontalCenter: parent.horizontalCenter
                    releaseAnimation: Motion.controlRelease
                    // Moved up towards the heading; the whole 44-point rectangle takes touches.
                    transform: Translate { y: -10 }
                    onEnded: model.openMakerPage()

                    Item {
                        width: artistName.implicitWidth + 20
                        height: 44

                        Text {
                            id: artistName
                            objectName: "artistName"
                            anchors.centerIn: parent
                            text: model.artist
                            color: Theme.controlForeground
                            font.pixelSize: 17
                        }
                    }
                }

                Text {
                    objectName: "copyright"
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: model.copyright
                    color: Theme.parameterValue
                    font.pixelSize: 13
                }
            }
        }
    }
}
