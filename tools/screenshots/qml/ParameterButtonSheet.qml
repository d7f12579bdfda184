// The parameter button alone, while typing, with a slider or dial in its three layouts, and the
// buttons built on the momentary button.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Rectangle {
    id: sheet

    required property var cutoff
    required property var resonance
    required property var gain
    required property var typing
    required property var toggle
    required property var panic

    color: Theme.background

    component Caption: Text {
        font: Theme.pageSelectorTitleFont
        color: Theme.parameterTitle
    }
    component Labelled: Column {
        property alias caption: caption.text
        spacing: Theme.unitLength * 0.25
        Caption { id: caption }
    }

    Column {
        x: Theme.unitLength
        y: Theme.unitLength
        spacing: Theme.unitLength

        Row {
            spacing: Theme.unitLength * 2
            Labelled {
                caption: "button"
                ParameterButton { parameter: sheet.cutoff }
            }
            Labelled {
                caption: "while typing"
                ParameterButton { parameter: sheet.typing }
            }
            Labelled {
                caption: "label width 120"
                ParameterButton { parameter: sheet.gain; labelWidth: 120 }
            }
        }
        Row {
            spacing: Theme.unitLength * 2
            Labelled {
                caption: "leading, horizontal"
                ParameterSliderWithButton { parameter: sheet.cutoff; layout: "leading" }
            }
            Labelled {
                caption: "trailing, small dial"
                ParameterSliderWithButton {
                    parameter: sheet.resonance; layout: "trailing"; sliderType: "smallDial"
                }
            }
            Labelled {
                caption: "top, dial"
                ParameterSliderWithButton { parameter: sheet.gain; layout: "top"; sliderType: "dial" }
            }
        }
        Row {
            spacing: Theme.unitLength * 2
            Labelled {
                caption: "two-state button"
                TwoStateParameterButton { parameter: sheet.toggle; buttonWidth: Theme.unitLength * 5 }
            }
            Labelled {
                caption: "trigger"
                ParameterTrigger { parameter: sheet.panic; buttonWidth: Theme.unitLength * 6 }
            }
            Labelled {
                caption: "push button"
                VemoPushButton {
                    animation: Motion.controlTouch
                    size: Qt.size(Theme.unitLength * 4, Theme.touchTarget)
                    Rectangle {
                        anchors.fill: parent
                        radius: Theme.commonCornerRadius
                        color: Theme.controlBackground
                        Text {
                            anchors.centerIn: parent
                            text: "Mute"
                            font: Theme.triggerButtonTitleFont
                            color: Theme.controlForeground
                        }
                    }
                }
            }
            Labelled {
                caption: "button"
                VemoButton {
                    releaseAnimation: Motion.controlRelease
                    VemoIcon {
                        width: Theme.touchTarget
                        height: Theme.touchTarget
                        name: "keyboard"
                        color: Theme.controlForeground
                    }
                }
            }
        }
    }
}
