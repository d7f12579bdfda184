// The Stereo Delay editor: three pages under a tab strip. Every page keeps a channel's Mix and
// delay time (Time while Sync is "Free", else Offset) at its outer edge; Global holds Sync and
// Smooth between the two channels, and each channel's page replaces the other channel's pair
// with its own feedback, cross-feedback and cut controls. Opens on Global.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property StereoDelayModuleViewModel editorModel:
        viewModel as StereoDelayModuleViewModel

    contentWidth: 25 * Theme.unitLength
    content: Component {
        Item {
            id: body

            // 0 Left Delay, 1 Global, 2 Right Delay: the view's own state, not saved.
            property int page: editor.editorModel.initialTab

            component Fader: ParameterSliderWithButton {
                anchors.verticalCenter: parent.verticalCenter
                sliderType: "vertical"
                layout: "top"
                labelWidth: 4.5 * Theme.unitLength
                sliderLength: 10.5 * Theme.unitLength
                hideMusicalKeyboard: true
            }
            component Dial: ParameterSliderWithButton {
                anchors.verticalCenter: parent.verticalCenter
                sliderType: "dial"
                layout: "top"
                hideMusicalKeyboard: true
            }
            component CutSlider: ParameterSliderWithButton {
                anchors.horizontalCenter: parent.horizontalCenter
                sliderType: "horizontal"
                layout: "leading"
                labelWidth: 4.5 * Theme.unitLength
                sliderLength: 8.75 * Theme.unitLength
                hideMusicalKeyboard: true
            }
            component ChannelColumn: Column {
                id: channel
                required property AUParameterViewModel feedback
                required property AUParameterViewModel cross
                required property AUParameterViewModel lowCut
                required property AUParameterViewModel highCut
                property real dialOffset: 0

                anchors.verticalCenter: parent.verticalCenter
                width: 15 * Theme.unitLength

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.horizontalCenterOffset: channel.dialOffset
                    spacing: Theme.unitLength
                    Dial { objectName: "feedbackDial"; parameter: channel.feedback }
                    Dial { objectName: "crossDial"; parameter: channel.cross }
                }
                Item { width: 1; height: 0.875 * Theme.unitLength }
                CutSlider { objectName: "lowCutSlider"; parameter: channel.lowCut }
                CutSlider { objectName: "highCutSlider"; parameter: channel.highCut }
                Item { width: 1; height: 0.25 * Theme.unitLength }
            }

            Column {
                anchors.centerIn: parent

                PageSelector {
                    objectName: "pageSelector"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 20 * Theme.unitLength
                    titles: editor.editorModel.tabTitles
                    selectedIndex: body.page
                    onPageSelected: (index) => body.page = index
                }
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: pageRow.width
                    height: 13.25 * Theme.unitLength

                    // Every group in left-to-right order; each page shows its own.
                    Row {
                        id: pageRow
                        anchors.centerIn: parent

                        Row {
                            objectName: "leftPair"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: body.page !== 2
                            Fader { objectName: "leftMixSlider"; parameter: editor.editorModel.leftMix }
                            Fader {
                                objectName: "leftTimeSlider"
                                parameter: editor.editorModel.leftTimeOrOffset
                            }
                        }
                        ChannelColumn {
                            objectName: "leftChannel"
                            visible: body.page === 0
                            feedback: editor.editorModel.leftFeedback
                            cross: editor.editorModel.leftToRightFeedback
                            lowCut: editor.editorModel.leftLowCut
                            highCut: editor.editorModel.leftHighCut
                            dialOffset: 0.25 * Theme.unitLength
                        }
                        Column {
                            objectName: "globalMiddle"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: body.page === 1
                            width: 6 * Theme.unitLength
                            spacing: 2.625 * Theme.unitLength

                            ParameterPopUpList {
                                objectName: "syncList"
                                anchors.horizontalCenter: parent.horizontalCenter
                                parameter: editor.editorModel.sync
                                layout: "top"
                                listWidth: 5 * Theme.unitLength
                            }
                            ParameterSliderWithButton {
                                objectName: "smoothDial"
                                anchors.horizontalCenter: parent.horizontalCenter
                                parameter: editor.editorModel.smooth
                                sliderType: "dial"
                                layout: "top"
                                hideMusicalKeyboard: true
                            }
                        }
                        ChannelColumn {
                            objectName: "rightChannel"
                            visible: body.page === 2
                            feedback: editor.editorModel.rightFeedback
                            cross: editor.editorModel.rightToLeftFeedback
                            lowCut: editor.editorModel.rightLowCut
                            highCut: editor.editorModel.rightHighCut
                            dialOffset: -0.25 * Theme.unitLength
                        }
                        Row {
                            objectName: "rightPair"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: body.page !== 0
                            Fader {
                                objectName: "rightTimeSlider"
                                parameter: editor.editorModel.rightTimeOrOffset
                            }
                            Fader { objectName: "rightMixSlider"; parameter: editor.editorModel.rightMix }
                        }
                    }
                }
                Item { width: 1; height: Theme.unitLength }
            }
        }
    }
}
