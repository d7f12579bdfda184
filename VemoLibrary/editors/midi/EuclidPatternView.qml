// The Euclid pattern as a circular sequencer: one dot per step on a ring, the first at the top
// and the rest clockwise, drawn by the step's value (empty, tinted, or larger and solid), and a
// ring around the step being played, in the colour that stands out most on the background. Reads the kernel on every display frame while visible.
import QtQuick
import Vemo.Theme
import Vemo.MidiEditors

Item {
    id: pattern

    required property EuclidModuleViewModel viewModel

    FrameAnimation {
        running: pattern.visible && pattern.viewModel !== null
        onTriggered: pattern.viewModel.pull()
    }

    EuclidPatternGeometry {
        id: geometry
        viewModel: pattern.viewModel
        size: pattern.width
        unitLength: Theme.unitLength
        thinLineThickness: Theme.thinLineThickness
        thickLineThickness: Theme.thickLineThickness
        theme: Theme
    }

    MixedColor {
        id: tint
        color: Theme.controlForeground
        base: Theme.controlBackground
        opacity: 0.6
    }

    Rectangle {
        objectName: "patternCircle"
        x: geometry.circleRect.x
        y: geometry.circleRect.y
        width: geometry.circleRect.width
        height: geometry.circleRect.height
        radius: width / 2
        color: "transparent"
        border.width: Theme.thinLineThickness
        border.color: Theme.controlForeground
    }

    Repeater {
        objectName: "patternDots"
        model: geometry.dots
        delegate: Rectangle {
            required property var modelData
            x: modelData.x
            y: modelData.y
            width: modelData.size
            height: modelData.size
            radius: width / 2
            color: modelData.kind === 0 ? Theme.controlBackground
                 : modelData.kind === 1 ? tint.mixed : Theme.controlForeground
            border.width: modelData.kind === 2 ? 0 : Theme.thinLineThickness
            border.color: Theme.controlForeground
        }
    }

    Rectangle {
        objectName: "currentStepRing"
        visible: geometry.isRingVisible
        x: geometry.ringRect.x
        y: geometry.ringRect.y
        width: geometry.ringRect.width
        height: geometry.ringRect.height
        radius: width / 2
        color: "transparent"
        border.width: Theme.thickLineThickness
        border.color: geometry.ringColor
    }
}
