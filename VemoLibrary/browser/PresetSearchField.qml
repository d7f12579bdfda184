// The search field at the top of the preset list: search button, the field (its text is the
// browser model's search text, which filters the lists) and a clear button that keeps its place
// while there is nothing to clear (Escape clears too, wherever the focus is). It takes the focus
// for a "Preset Search" request, and empties the search when it leaves the screen.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls
import Vemo.Browser

Item {
    id: search

    required property PresetBrowserViewModel viewModel
    property QtObject mainViewInfo: ViewEnvironment.mainViewInfo

    readonly property alias textField: field
    readonly property bool isRequested: viewModel.isSearchRequested

    implicitWidth: row.implicitWidth
    implicitHeight: Theme.topBarHeight

    function takeRequest() {
        if (!isRequested)
            return
        field.forceActiveFocus()
        viewModel.consumeSearchRequest()
    }

    // Taken in a later turn: taking it clears the request this handler follows.
    onIsRequestedChanged: Qt.callLater(takeRequest)
    Component.onCompleted: takeRequest()
    Component.onDestruction: {
        if (search.viewModel !== null)
            search.viewModel.searchText = ""
    }

    // Escape clears the search wherever the keyboard focus is, while the row is on screen and
    // no name entry is open; an open dialog, menu or popover takes it first, and a field that
    // ends its own typing on Escape claims it.
    Shortcut {
        objectName: "clearSearchShortcut"
        sequence: "Escape"
        context: Qt.WindowShortcut
        enabled: search.visible && !search.viewModel.isNameEntryShown
        onActivated: search.viewModel.searchText = ""
    }

    Row {
        id: row
        height: parent.height

        PresetIconButton {
            objectName: "searchButton"
            symbol: "magnifyingglass"
            onClicked: field.forceActiveFocus()
        }

        TextField {
            id: field
            objectName: "searchField"
            width: Math.min(Theme.presetSelectorWidth - Theme.touchTarget,
                            search.width - 2 * Theme.touchTarget)
            height: Theme.topBarHeight
            padding: 0
            placeholderText: qsTr("Search")
            placeholderTextColor: Qt.rgba(Theme.controlForeground.r, Theme.controlForeground.g,
                                          Theme.controlForeground.b, 0.4)
            text: search.viewModel.searchText
            onTextEdited: search.viewModel.searchText = text
            font: Theme.presetGroupNameFont
            color: Theme.controlForeground
            horizontalAlignment: TextInput.AlignLeft
            verticalAlignment: TextInput.AlignVCenter
            inputMethodHints: Qt.ImhNoPredictiveText
            selectByMouse: true
            selectionColor: Theme.touchedControl
            selectedTextColor: Theme.background
            background: Item {}
            onActiveFocusChanged: {
                if (activeFocus && search.mainViewInfo !== null)
                    search.mainViewInfo.shouldHideMusicalKeyboardDuringTyping = true
            }
            Keys.onEscapePressed: search.viewModel.searchText = ""
        }

        PresetIconButton {
            objectName: "clearSearchButton"
            symbol: "xmark.circle.fill"
            symbolOpacity: search.viewModel.searchText === "" ? 0 : 1
            onClicked: search.viewModel.searchText = ""
        }
    }
}
