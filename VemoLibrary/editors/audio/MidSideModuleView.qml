// The Mid-Side editor: its one dial.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property MidSideModuleViewModel editorModel: viewModel as MidSideModuleViewModel

    contentWidth: 5 * Theme.unitLength
    content: Component {
        Item {
            ParameterSliderWithButton {
                objectName: "midSideDial"
                anchors.centerIn: parent
                parameter: editor.editorModel.midSide
                sliderType: "dial"
                layout: "top"
                hideMusicalKeyboard: true
            }
        }
    }
}
