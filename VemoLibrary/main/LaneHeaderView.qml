// The row at the top of a lane: the chevron (a tap toggles the lane, a press-and-hold or a right
// click offers to collapse or expand every lane), the input pop-up, an arrow, the lane's name (a
// tap toggles the lane), an arrow, the output pop-up and the lane menu. When that row does not
// fit, the routing pop-ups move to a second row with their titles and the arrows go.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls
import Vemo.Main

Item {
    id: header

    /// The lane's LaneViewModel and the header's rules (made by the lane view).
    required property QtObject viewModel
    required property LaneHeaderModel model
    required property string displayName

    readonly property bool twoRows: model.usesTwoRows
    readonly property real symbolSize: 16 * Theme.zoomScalingFactor

    implicitHeight: twoRows ? Theme.touchTarget + inputList.implicitHeight : Theme.touchTarget

    // The chevron: a tap toggles this lane; its menu sets every lane.
    Item {
        id: chevron
        objectName: "laneChevron"
        width: Theme.touchTarget
        height: Theme.touchTarget

        VemoIcon {
            anchors.centerIn: parent
            width: header.symbolSize
            height: header.symbolSize
            name: "chevron.right"
            color: Theme.controlForeground
            rotation: header.viewModel.isExpanded ? 90 : 0
            Behavior on rotation {
                NumberAnimation {
                    duration: Motion.defaultAnimation.durationMilliseconds
                    easing.type: Easing.Bezier
                    easing.bezierCurve: Motion.defaultAnimation.bezierCurve
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            preventStealing: true
            onClicked: (mouse) => {
                if (mouse.button === Qt.RightButton)
                    chevronMenu.popup(chevron, 0, chevron.height)
                else
                    header.viewModel.toggleExpanded()
            }
            onPressAndHold: chevronMenu.popup(chevron, 0, chevron.height)
        }
        Menu {
            id: chevronMenu
            objectName: "chevronMenu"
            font: Theme.controlTitleFont
            VemoMenuEntry {
                objectName: "allLanesEntry"
                row: header.model.chevronMenuEntry
                onChosen: header.model.setAllLanesExpanded()
            }
        }
    }

    // The routing group stands centred between the chevron and the lane menu in one row.
    readonly property real groupWidth: 2 * 7.25 * Theme.unitLength + 2 * Theme.touchTarget + nameButton.width
    readonly property real groupX: (width - groupWidth) / 2

    VemoPopUpList {
        id: inputList
        objectName: "inputList"
        layout: header.twoRows ? "leading" : "noTitle"
        listWidth: 7.25 * Theme.unitLength
        titleWidth: Theme.unitLength
        buttonWidth: 7.25 * Theme.unitLength
        displayName: header.viewModel.inputSelectorTitle
        items: header.viewModel.inputNames
        selectedIndex: header.viewModel.selectedInputIndex
        x: header.twoRows ? 0.75 * Theme.unitLength : header.groupX
        y: header.twoRows ? Theme.touchTarget : (Theme.touchTarget - height) / 2
        onChange: (index) => header.viewModel.selectedInputIndex = index
    }
    VemoIcon {
        objectName: "inputArrow"
        visible: !header.twoRows
        x: inputList.x + inputList.width + (Theme.touchTarget - width) / 2
        anchors.verticalCenter: chevron.verticalCenter
        width: header.symbolSize
        height: header.symbolSize
        name: "arrow.right"
        color: Theme.controlForeground
    }

    // The lane's name on a capsule: a tap toggles the lane.
    VemoButton {
        id: nameButton
        objectName: "laneNameButton"
        rectangularContentShape: true
        x: header.twoRows ? (header.width - width) / 2 : header.groupX + 7.25 * Theme.unitLength + Theme.touchTarget
        width: 12.5 * Theme.unitLength
        height: Theme.touchTarget
        releaseAnimation: Motion.controlRelease
        onEnded: header.viewModel.toggleExpanded()

        Item {
            width: 12.5 * Theme.unitLength
            height: Theme.touchTarget
            Rectangle {
                anchors.centerIn: parent
                width: parent.width
                height: 1.75 * Theme.unitLength
                radius: Theme.commonCornerRadius
                color: Theme.controlBackground
            }
            Text {
                objectName: "laneName"
                anchors.centerIn: parent
                width: parent.width - Theme.unitLength
                horizontalAlignment: Text.AlignHCenter
                text: header.displayName
                elide: Text.ElideRight
                font.pixelSize: header.symbolSize
                font.weight: Font.DemiBold
                color: Theme.controlForeground
            }
        }
    }

    VemoIcon {
        objectName: "outputArrow"
        visible: !header.twoRows
        x: nameButton.x + nameButton.width + (Theme.touchTarget - width) / 2
        anchors.verticalCenter: chevron.verticalCenter
        width: header.symbolSize
        height: header.symbolSize
        name: "arrow.right"
        color: Theme.controlForeground
    }
    VemoPopUpList {
        id: outputList
        objectName: "outputList"
        layout: header.twoRows ? "leading" : "noTitle"
        listWidth: 7.25 * Theme.unitLength
        titleWidth: 1.75 * Theme.unitLength
        buttonWidth: 7.25 * Theme.unitLength
        displayName: header.viewModel.outputSelectorTitle
        items: header.viewModel.outputNames
        selectedIndex: header.viewModel.selectedOutputIndex
        x: header.twoRows ? header.width - 0.75 * Theme.unitLength - width
                          : nameButton.x + nameButton.width + Theme.touchTarget
        y: header.twoRows ? Theme.touchTarget : (Theme.touchTarget - height) / 2
        onChange: (index) => header.viewModel.selectedOutputIndex = index
    }

    // The lane menu; its rows are read afresh each time it opens.
    VemoButton {
        id: menuButton
        objectName: "laneMenuButton"
        rectangularContentShape: true
        x: header.width - width
        releaseAnimation: Motion.controlRelease
        onEnded: {
            laneMenuRows.model = header.model.laneMenu()
            laneMenu.popup(menuButton, 0, menuButton.height)
        }

        Item {
            width: Theme.touchTarget
            height: Theme.touchTarget
            VemoIcon {
                anchors.centerIn: parent
                width: header.symbolSize
                height: header.symbolSize
                name: "ellipsis"
                color: Theme.controlForeground
            }
        }
    }
    Menu {
        id: laneMenu
        objectName: "laneMenu"
        delegate: VemoMenuEntry {}
        font: Theme.controlTitleFont
        VemoMenuRows {
            id: laneMenuRows
            menu: laneMenu
            model: []
            onChosen: (id) => header.model.activate(id)
        }
    }
}
