// The Multiply-Add editor, in the modulator frame: the operands A, B and C read as the sum
// they make, A × B + C.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.ModulatorEditors

ModulatorModuleContainer {
    id: editor

    readonly property MultiplyAddModuleViewModel multiplyAdd: viewModel as MultiplyAddModuleViewModel

    modulatorPageWidth: 9 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent
                spacing: 0

                component Operand: ParameterSliderWithButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    sliderType: "smallHorizontalDial"
                    layout: "leading"
                    labelWidth: 4 * Theme.unitLength
                    hideMusicalKeyboard: true
                }
                component Operator: Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.horizontalCenterOffset: 2 * Theme.unitLength
                    height: 2 * Theme.unitLength
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.parameterValue
                    font.family: Theme.consoleTextFont.family
                    font.pixelSize: 24 * Theme.zoomScalingFactor
                }

                Operand { objectName: "operandA"; parameter: editor.multiplyAdd.operandA }
                Operator { objectName: "times"; text: "\u00d7" }
                Operand { objectName: "operandB"; parameter: editor.multiplyAdd.operandB }
                Operator { objectName: "plus"; text: "+" }
                Operand { objectName: "operandC"; parameter: editor.multiplyAdd.operandC }
            }
        }
    }
}
