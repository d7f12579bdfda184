// A numeric parameter as a slider or dial with its parameter button, side by side or stacked:
// "top" (the button above the control), "leading" (the button before it) or "trailing" (after
// it). Both show the same view model; this only arranges them.
//
//     ParameterSliderWithButton { parameter: viewModel.cutoff; sliderType: "smallDial"; layout: "top" }
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: unit

    required property ParameterViewModel parameter
    /// The button's kind: the perform slot it stands for (0 ... 7), or -1 for an ordinary one.
    property int performSlot: -1
    /// The control's kind, by its name.
    property string sliderType: "horizontal"
    property string layout: "leading"
    /// The gap between button and control in points; undefined for the kind's default.
    property var spacing: undefined
    /// The button's label width in points; 0 for the default.
    property real labelWidth: 0
    /// The slider's track length in points; 0 for the default.
    property real sliderLength: 0
    property var defaultParameterValues: []
    property bool hideMusicalKeyboard: false
    readonly property alias button: button
    readonly property alias slider: slider

    implicitWidth: geometry.width
    implicitHeight: geometry.height

    ParameterSliderWithButtonGeometry {
        id: geometry
        layout: unit.layout
        sliderType: unit.sliderType
        sliderLength: unit.sliderLength
        spacing: unit.spacing
        labelWidth: unit.labelWidth
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
    }

    ParameterButton {
        id: button
        x: geometry.buttonRect.x
        y: geometry.buttonRect.y
        parameter: unit.parameter
        performSlot: unit.performSlot
        labelWidth: unit.labelWidth
        defaultParameterValues: unit.defaultParameterValues
        hideMusicalKeyboard: unit.hideMusicalKeyboard
    }

    ParameterSlider {
        id: slider
        x: geometry.sliderRect.x
        y: geometry.sliderRect.y
        parameter: unit.parameter
        type: unit.sliderType
        sliderLength: unit.sliderLength
    }
}
