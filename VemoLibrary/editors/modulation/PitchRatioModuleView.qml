// The Pitch Ratio editor: Num and Den steppers around the ratio the kernel applies; a click on
// the ratio opens the musical intervals, each setting both terms.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.ModulatorEditors

ModuleContainer {
    id: editor

    readonly property PitchRatioModuleViewModel pitchRatio: viewModel as PitchRatioModuleViewModel

    contentWidth: 8.5 * Theme.unitLength
    content: Component {
        Item {
            id: page

            Column {
                anchors.centerIn: parent
                spacing: 2.25 * Theme.unitLength

                ParameterStepper {
                    objectName: "numerator"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.pitchRatio.numerator
                    labelWidth: Theme.touchTarget
                    hideMusicalKeyboard: true
                }
                CustomViewPopUpList {
                    objectName: "ratioButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    items: editor.pitchRatio.ratioItems
                    selectedIndex: editor.pitchRatio.markedIndex
                    onChange: (index) => editor.pitchRatio.choose(index)

                    RatioButtonLabel {
                        objectName: "ratioLabel"
                        numerator: editor.pitchRatio.shownNumerator
                        denominator: editor.pitchRatio.shownDenominator

                        FrameAnimation {
                            running: page.visible
                            onTriggered: editor.pitchRatio.pullRatio()
                        }
                    }
                }
                ParameterStepper {
                    objectName: "denominator"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.pitchRatio.denominator
                    labelWidth: Theme.touchTarget
                    hideMusicalKeyboard: true
                }
            }
        }
    }
}
