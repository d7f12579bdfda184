// A numeric parameter as a slider or a dial, in one of the ten kinds ("horizontal", "vertical",
// "dial", "horizontalDial", "smallDial", "smallHorizontalDial" and the four attached dials).
// Drag to change, double-click to reset, triple-click to type a value. Everything it draws
// stands where ParameterSliderGeometry says; the value parts turn to the touched colour while a
// drag is in progress, and a thin bar or arc shows the live modulation.
//
//     ParameterSlider { parameter: viewModel.cutoff; type: "smallDial" }
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: slider

    required property ParameterViewModel parameter
    /// The kind, by its name.
    property string type: "horizontal"
    /// The slider's track length in points; 0 means 10 units. Dials take no length.
    property real sliderLength: 0
    readonly property alias geometry: geometry
    readonly property alias gesture: gesture

    /// The colour of every part that shows the value.
    readonly property color valueColor: parameter?.isUpdatingViaUI ? Theme.touchedControl
                                                                  : Theme.controlForeground

    implicitWidth: geometry.width
    implicitHeight: geometry.height

    Accessible.role: geometry.isDial ? Accessible.Dial : Accessible.Slider
    Accessible.name: parameter?.displayName ?? ""
    Accessible.description: parameter?.displayValue ?? ""

    ParameterSliderGeometry {
        id: geometry
        parameter: slider.parameter
        type: slider.type
        sliderLength: slider.sliderLength
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
    }

    ParameterGesture {
        id: gesture
        parameter: slider.parameter
        type: slider.type
        sliderLength: slider.sliderLength
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
    }

    // The modulation is polled once per display frame while the control is on screen, and once
    // at the start so that the first frame shows it.
    Component.onCompleted: geometry.pullModulation()
    FrameAnimation {
        running: slider.visible && (slider.parameter?.isModulationAvailable ?? false)
        onTriggered: geometry.pullModulation()
    }

    Loader {
        anchors.fill: parent
        sourceComponent: geometry.isDial ? dialDrawing : sliderDrawing
    }

    MouseArea {
        objectName: "touchArea"
        anchors.fill: parent
        preventStealing: true
        onPressed: (mouse) => gesture.press(mouse.x, mouse.y)
        onPositionChanged: (mouse) => gesture.move(mouse.x, mouse.y)
        onReleased: (mouse) => gesture.release(mouse.x, mouse.y)
        onCanceled: gesture.cancel()
    }

    Component {
        id: sliderDrawing

        Item {
            Rectangle {
                objectName: "track"
                x: geometry.trackRect.x
                y: geometry.trackRect.y
                width: geometry.trackRect.width
                height: geometry.trackRect.height
                radius: geometry.trackRadius
                color: Theme.controlBackground
            }
            Rectangle {
                objectName: "fill"
                x: geometry.fillRect.x
                y: geometry.fillRect.y
                width: geometry.fillRect.width
                height: geometry.fillRect.height
                radius: geometry.fillRadius
                color: slider.valueColor
            }
            // The handle: a value-coloured ring with a dot in its centre.
            ControlCircle {
                id: handle
                objectName: "handle"
                x: geometry.handleRect.x
                y: geometry.handleRect.y
                diameter: geometry.handleDiameter
                color: slider.valueColor

                ControlCircle {
                    objectName: "handleInner"
                    anchors.centerIn: parent
                    diameter: geometry.handleInnerDiameter
                    color: Theme.controlBackground
                }
                ControlCircle {
                    objectName: "handleDot"
                    anchors.centerIn: parent
                    diameter: geometry.handleDotDiameter
                    color: slider.valueColor
                }
            }
            Rectangle {
                objectName: "modulationBar"
                x: geometry.modulationBar.x
                y: geometry.modulationBar.y
                width: geometry.modulationBar.width
                height: geometry.modulationBar.height
                radius: geometry.modulationBarRadius
                color: Theme.parameterValue
            }
        }
    }

    Component {
        id: dialDrawing

        Item {
            // The bar that joins an attached dial to its neighbour, behind the dial.
            Rectangle {
                objectName: "connector"
                x: geometry.connectorRect.x
                y: geometry.connectorRect.y
                width: geometry.connectorRect.width
                height: geometry.connectorRect.height
                color: Theme.controlBackground
            }
            ControlCircle {
                id: face
                objectName: "face"
                x: geometry.dialRect.x
                y: geometry.dialRect.y
                diameter: geometry.dialRect.width
                color: Theme.controlBackground
            }
            ControlCircle {
                objectName: "centreDot"
                anchors.centerIn: face
                diameter: geometry.centreDotDiameter
                color: slider.valueColor
            }
            // Drawn from the centre straight down, then turned to the value's angle.
            Rectangle {
                objectName: "pointer"
                anchors.top: face.verticalCenter
                anchors.horizontalCenter: face.horizontalCenter
                width: geometry.pointerWidth
                height: geometry.pointerLength
                transformOrigin: Item.Top
                rotation: geometry.pointerRotation
                antialiasing: true
                color: slider.valueColor
            }
            // Painted items rather than a Shape: without a GPU a Shape is drawn through a render
            // node, which the clip of the scrolling lanes around it does not hold.
            PolylineItem {
                objectName: "valueArc"
                anchors.fill: parent
                runs: geometry.valueArcRuns
                lineWidth: geometry.ringThickness
                color: slider.valueColor
            }
            PolylineItem {
                objectName: "modulationArc"
                anchors.fill: parent
                runs: geometry.modulationArcRuns
                lineWidth: geometry.modulationThickness
                color: Theme.parameterValue
            }
        }
    }
}
