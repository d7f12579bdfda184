// The on-screen keyboard strip along the window's bottom edge: a thin line, then the pitch and
// modulation wheels (when the window offers more than 30 unit lengths) beside a column of the
// control row (octave arrows and octave button, hold, velocity) over the keys. Every note and
// wheel movement goes through the keyboard's model.
//
//     MusicalKeyboard { viewModel: keyboardModel; velocity: keyboardModel.makeVelocityViewModel(owner) }
import QtQuick
import QtQuick.Layouts
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens

Item {
    id: keyboard

    required property MusicalKeyboardModel viewModel
    /// The velocity control's value, made with the strip from the model's current velocity.
    required property PlainParameterViewModel velocity
    readonly property alias layout: measures

    implicitWidth: viewModel.availableWidth
    implicitHeight: measures.totalHeight

    MusicalKeyboardLayout {
        id: measures
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
        zoomScalingFactor: Theme.zoomScalingFactor
        commonCornerRadius: Theme.commonCornerRadius
        availableWidth: keyboard.viewModel.availableWidth
        isExpanded: keyboard.viewModel.isExpanded
        octaveIndex: keyboard.viewModel.scrolledOctaveIndex
        keyAreaWidth: keys.width
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        HLine {
            thickness: Theme.thinLineThickness
            color: Theme.controlBackground
        }

        RowLayout {
            spacing: 0
            Layout.fillWidth: true
            Layout.preferredHeight: measures.stripHeight
            Layout.maximumHeight: measures.stripHeight

            KeyboardWheel {
                objectName: "pitchWheel"
                visible: measures.showsOptionalControls
                widthScale: measures.wheelWidthScale
                trackHeight: measures.wheelHeight
                resetsToMiddle: true
                onChanged: (value) => keyboard.viewModel.sendPitchBend(value)
            }
            KeyboardWheel {
                objectName: "modulationWheel"
                visible: measures.showsOptionalControls
                widthScale: measures.wheelWidthScale
                trackHeight: measures.wheelHeight
                resetsToMiddle: false
                onChanged: (value) => keyboard.viewModel.sendModulationWheel(value)
            }

            ColumnLayout {
                spacing: 0
                Layout.fillWidth: true
                Layout.fillHeight: true

                RowLayout {
                    objectName: "controlRow"
                    spacing: 0
                    Layout.fillWidth: true
                    Layout.preferredHeight: Theme.touchTarget
                    Layout.maximumHeight: Theme.touchTarget

                    HSpacer {
                        visible: measures.showsOptionalControls
                        size: measures.controlRowSpacerWidth
                    }
                    // The expand and collapse buttons are laid out but never drawn nor touched:
                    // the keys keep their compact size.
                    ZeroSpacer {
                        Layout.fillHeight: true
                        Item {
                            visible: false
                            anchors.centerIn: parent
                            width: Theme.touchTarget
                            height: Theme.touchTarget
                            KeyboardControlButton {
                                symbol: "rectangle.expand.vertical"
                                opacity: keyboard.viewModel.isExpanded ? 0 : 1
                                fontSize: measures.controlFontSize
                                onEnded: keyboard.viewModel.isExpanded = true
                            }
                            KeyboardControlButton {
                                symbol: "rectangle.compress.vertical"
                                opacity: keyboard.viewModel.isExpanded ? 1 : 0
                                fontSize: measures.controlFontSize
                                onEnded: keyboard.viewModel.isExpanded = false
                            }
                        }
                    }
                    KeyboardControlButton {
                        objectName: "octaveDown"
                        symbol: "arrowtriangle.left.fill"
                        fontSize: measures.controlFontSize
                        Accessible.name: qsTr("Octave Down")
                        onEnded: keyboard.viewModel.scrollToPreviousOctave()
                    }
                    KeyboardControlButton {
                        objectName: "octaveButton"
                        title: keyboard.viewModel.octaveButtonTitle
                        fontSize: measures.controlFontSize
                        onEnded: keyboard.viewModel.scrollToMiddleOctave()
                    }
                    KeyboardControlButton {
                        objectName: "octaveUp"
                        symbol: "arrowtriangle.right.fill"
                        fontSize: measures.controlFontSize
                        Accessible.name: qsTr("Octave Up")
                        onEnded: keyboard.viewModel.scrollToNextOctave()
                    }
                    ZeroSpacer {
                        Layout.fillHeight: true
                        KeyboardControlButton {
                            objectName: "holdButton"
                            anchors.centerIn: parent
                            symbol: keyboard.viewModel.holdSymbol
                            fontSize: measures.controlFontSize
                            Accessible.name: qsTr("Hold")
                            onEnded: keyboard.viewModel.toggleKeysHeld()
                        }
                    }
                    ParameterSliderWithButton {
                        objectName: "velocityControl"
                        visible: measures.showsOptionalControls
                        parameter: keyboard.velocity
                        sliderType: "smallHorizontalDial"
                        layout: "leading"
                        spacing: 0
                        labelWidth: measures.velocityLabelWidth
                        defaultParameterValues: ["40", "80"]
                        hideMusicalKeyboard: false
                    }
                }

                MusicalKeyboardKeys {
                    id: keys
                    objectName: "keyArea"
                    viewModel: keyboard.viewModel
                    layout: measures
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
            }
        }
    }
}
