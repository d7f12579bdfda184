// The Euclid editor: the tabs Sync, Steps and Accents above the circular pattern display, the
// selected page's controls in the middle of the circle. Opens on Steps; the tab is view state.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property EuclidModuleViewModel euclid: viewModel as EuclidModuleViewModel
    /// 0 Sync, 1 Steps, 2 Accents.
    property int selectedTab: 1

    contentWidth: 14.75 * Theme.unitLength
    content: Component {
        Item {
            id: body
            anchors.fill: parent

            readonly property real u: Theme.unitLength

            component Page: Column {
                required property int tab
                anchors.centerIn: parent
                spacing: 0.25 * body.u
                enabled: editor.selectedTab === tab
                opacity: enabled ? 1 : 0
                visible: opacity > 0
                Behavior on opacity {
                    NumberAnimation {
                        duration: Motion.controlIndicator.durationMilliseconds
                        easing.type: Easing.Bezier
                        easing.bezierCurve: Motion.controlIndicator.bezierCurve
                    }
                }
            }
            component Stepper: ParameterStepper {
                anchors.horizontalCenter: parent.horizontalCenter
                layout: "horizontal"
                labelWidth: 3.75 * body.u
                hideMusicalKeyboard: true
            }
            component Dial: ParameterSliderWithButton {
                anchors.horizontalCenter: parent.horizontalCenter
                sliderType: "smallHorizontalDial"
                layout: "leading"
                labelWidth: 4 * body.u
                hideMusicalKeyboard: true
            }

            Column {
                anchors.centerIn: parent

                PageSelector {
                    objectName: "euclidTabs"
                    anchors.horizontalCenter: parent.horizontalCenter
                    z: 1
                    width: 13.5 * body.u
                    titles: ["Sync", "Steps", "Accents"]
                    selectedIndex: editor.selectedTab
                    onPageSelected: (index) => editor.selectedTab = index
                }

                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 14 * body.u
                    height: 14 * body.u
                    transform: Translate { y: -0.125 * body.u }

                    EuclidPatternView {
                        objectName: "euclidPattern"
                        anchors.fill: parent
                        viewModel: editor.euclid
                    }

                    Page {
                        objectName: "syncPage"
                        tab: 0
                        Stepper {
                            parameter: editor.euclid.sync
                            displayingIntegers: false
                            defaultParameterValues: ["1/16"]
                        }
                        Dial { parameter: editor.euclid.gate }
                    }
                    Page {
                        objectName: "stepsPage"
                        tab: 1
                        Stepper { parameter: editor.euclid.pulses; defaultParameterValues: ["3", "7", "11"] }
                        Stepper { parameter: editor.euclid.steps; defaultParameterValues: ["8", "16", "24"] }
                        Stepper { parameter: editor.euclid.rotate; defaultParameterValues: ["0", "8", "16"] }
                    }
                    Page {
                        objectName: "accentsPage"
                        tab: 2
                        Stepper { parameter: editor.euclid.accents; defaultParameterValues: ["0", "4", "8"] }
                        Stepper { parameter: editor.euclid.shift; defaultParameterValues: ["0", "8", "16"] }
                        Dial { parameter: editor.euclid.velocity }
                    }
                }

                VSpacer { size: 0.25 * body.u }
            }
        }
    }
}
