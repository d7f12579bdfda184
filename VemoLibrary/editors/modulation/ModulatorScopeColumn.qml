// The middle column of a synced modulator's page (LFO, Random): the rate and depth dials over
// the scope of its output, the shape or mode list and the trigger list below. The rate dial and
// the scope's sideways drag act on the rate of the moment (Rate or Offset).
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main

Column {
    id: column

    required property ParameterViewModel rate
    property var rateDefaultValues: []
    required property ParameterViewModel depth
    required property ModulatorOscilloscopeViewModel oscilloscope
    /// The list shown without a title (the waveform or the mode).
    required property AUParameterViewModel list
    required property AUParameterViewModel triggerMode

    spacing: 0

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.unitLength

        ParameterSliderWithButton {
            objectName: "rate"
            parameter: column.rate
            sliderType: "topAttachedDial"
            layout: "leading"
            labelWidth: 4 * Theme.unitLength
            defaultParameterValues: column.rateDefaultValues
            hideMusicalKeyboard: true
        }
        ParameterSliderWithButton {
            objectName: "depth"
            parameter: column.depth
            sliderType: "topAttachedDial"
            layout: "leading"
            labelWidth: 4 * Theme.unitLength
            hideMusicalKeyboard: true
        }
    }
    ModulatorOscilloscopeView {
        objectName: "scope"
        anchors.horizontalCenter: parent.horizontalCenter
        viewModel: column.oscilloscope
        rate: column.rate
        depth: column.depth
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.unitLength

        ParameterPopUpList {
            objectName: "list"
            anchors.verticalCenter: parent.verticalCenter
            parameter: column.list
            layout: "noTitle"
            listWidth: 6.25 * Theme.unitLength
        }
        ParameterPopUpList {
            objectName: "triggerMode"
            anchors.verticalCenter: parent.verticalCenter
            parameter: column.triggerMode
            layout: "leading"
            titleWidth: 3 * Theme.unitLength
            buttonWidth: 5 * Theme.unitLength
        }
    }
}
