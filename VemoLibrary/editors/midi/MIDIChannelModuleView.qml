// The MIDI Channel editor: Mode above Channel.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property MIDIChannelModuleViewModel midiChannel: viewModel as MIDIChannelModuleViewModel

    contentWidth: 6 * Theme.unitLength
    content: Component {
        Item {
            id: body
            anchors.fill: parent
            readonly property real u: Theme.unitLength

            Column {
                anchors.centerIn: parent
                spacing: 1.5 * body.u
                ParameterPopUpList {
                    objectName: "modeList"
                    parameter: editor.midiChannel.mode
                    layout: "top"
                    listWidth: 5 * body.u
                }
                ParameterPopUpList {
                    objectName: "channelList"
                    parameter: editor.midiChannel.channel
                    layout: "top"
                    listWidth: 5 * body.u
                }
            }
        }
    }
}
