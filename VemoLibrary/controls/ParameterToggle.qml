// A circular switch for a two-state parameter, with its title above (`top`, the default, with a
// title 4 u wide), before (`leading`), after (`trailing`) or without one (`noTitle`). A press
// flips the parameter; a touch that slides off sends the unchanged state again. The dot grows
// and shrinks with the indicator animation.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: toggle

    required property AUParameterViewModel parameter
    /// "top", "leading", "trailing" or "noTitle".
    property string layout: "top"
    /// The title's width in points; 4 u when none is given.
    property real titleWidth: geometry.defaultTitleWidth

    readonly property bool hasTitle: layout !== "noTitle"
    readonly property bool isStacked: layout === "top"

    implicitWidth: isStacked ? Math.max(titleWidth, Theme.touchTarget)
                             : (hasTitle ? titleWidth : 0) + Theme.touchTarget
    implicitHeight: isStacked ? geometry.titledHeight : Theme.touchTarget

    ParameterToggleAction {
        id: action
        parameter: toggle.parameter
    }
    ToggleGeometry {
        id: geometry
        objectName: "geometry"
        isOn: action.isOn
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
    }

    Grid {
        anchors.centerIn: parent
        columns: toggle.isStacked ? 1 : 2
        // The title first: above, before or (right to left) after the circle.
        layoutDirection: toggle.layout === "trailing" ? Qt.RightToLeft : Qt.LeftToRight
        horizontalItemAlignment: Grid.AlignHCenter
        verticalItemAlignment: Grid.AlignVCenter

        Text {
            objectName: "title"
            visible: toggle.hasTitle
            width: toggle.titleWidth
            height: toggle.isStacked ? geometry.titleHeight : geometry.titleLineHeight
            text: toggle.parameter ? toggle.parameter.displayName : ""
            font: Theme.controlTitleFont
            color: Theme.parameterTitle
            elide: Text.ElideRight
            horizontalAlignment: toggle.isStacked ? Text.AlignHCenter
                                                  : (toggle.layout === "leading" ? Text.AlignRight
                                                                                 : Text.AlignLeft)
            verticalAlignment: toggle.isStacked ? Text.AlignBottom : Text.AlignVCenter
        }

        VemoButton {
            id: button
            objectName: "button"
            rectangularContentShape: true
            releaseAnimation: Motion.controlRelease
            onBegun: action.begin()
            onEnded: action.press()
            onCanceled: action.cancel()

            Item {
                width: Theme.touchTarget
                height: Theme.touchTarget
                Rectangle {
                    anchors.centerIn: parent
                    width: geometry.ringDiameter
                    height: width
                    radius: width / 2
                    color: Theme.controlBackground
                    border.color: Theme.controlForeground
                    border.width: geometry.strokeWidth
                }
                Rectangle {
                    objectName: "dot"
                    anchors.centerIn: parent
                    width: geometry.dotDiameter
                    height: width
                    radius: width / 2
                    color: Theme.controlForeground
                    Behavior on width {
                        NumberAnimation {
                            duration: Motion.controlIndicator.durationMilliseconds
                            easing.type: Easing.Bezier
                            easing.bezierCurve: Motion.controlIndicator.bezierCurve
                        }
                    }
                }
            }
        }
    }
}
