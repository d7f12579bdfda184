// The root of the window: the toolbar across the top; below it the preset browser column
// (while it is shown) beside the lanes, which take the rest of the width but never less than 16
// unit lengths; along the bottom the on-screen keyboard while it is visible. It paints the
// window's background and shows the window's one confirmation dialog. While the window is off
// screen it shows nothing at all.
import QtQuick
import QtQuick.Layouts
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Browser
import Vemo.Main

Item {
    id: mainView

    // The window's objects, from the window's environment (a picture may give its own).
    property MainViewInfo mainViewInfo: ViewEnvironment.mainViewInfo
    property MainViewModel mainViewModel: ViewEnvironment.mainViewModel
    property VemoLabViewModel vemoLabViewModel: ViewEnvironment.vemoLabViewModel
    property MusicalKeyboardModel musicalKeyboardModel: ViewEnvironment.musicalKeyboardModel
    property ConfirmationDialogViewModel confirmationDialogViewModel: ViewEnvironment.confirmationDialogViewModel
    property QtObject settings: ViewEnvironment.settings
    property PresetBrowserViewModel presetBrowserViewModel: ViewEnvironment.presetBrowserViewModel

    readonly property bool isShown: mainViewInfo !== null && mainViewInfo.isMainViewVisible

    Loader {
        id: content
        anchors.fill: parent
        active: mainView.isShown
        sourceComponent: Rectangle {
            objectName: "mainViewContent"
            color: Theme.background

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                VemoToolbar {
                    objectName: "toolbar"
                    mainViewInfo: mainView.mainViewInfo
                    vemoLabViewModel: mainView.vemoLabViewModel
                    viewModel: mainView.mainViewModel
                    settings: mainView.settings
                    presetBrowserViewModel: mainView.presetBrowserViewModel
                    Layout.fillWidth: true
                }

                // The work row: the browser column, then the lanes, from the leading edge.
                Item {
                    objectName: "workRow"
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    // The browser column. It moves in and out only with the animation that the
                    // change of its visibility asked for (the selector's disclosure button, a
                    // menu command); a plain change, such as a host's restored state, shows at
                    // once. The view adds no animation of its own.
                    Item {
                        id: presetBrowserSlot
                        objectName: "presetBrowserSlot"

                        property real shownFraction: mainView.mainViewInfo.isPresetBrowserVisible ? 1 : 0
                        readonly property animationCurve transition: mainView.mainViewInfo.presetBrowserAnimation
                        Behavior on shownFraction {
                            enabled: presetBrowserSlot.transition.durationMilliseconds > 0
                            NumberAnimation {
                                duration: presetBrowserSlot.transition.durationMilliseconds
                                easing.type: Easing.Bezier
                                easing.bezierCurve: presetBrowserSlot.transition.bezierCurve
                            }
                        }

                        // Made as soon as it is asked for, so that it takes a request that came
                        // with it (a search) before it has moved in.
                        visible: mainView.mainViewInfo.isPresetBrowserVisible || shownFraction > 0
                        clip: shownFraction < 1
                        width: mainView.mainViewInfo.presetBrowserColumnWidth * shownFraction
                        height: parent.height

                        Loader {
                            width: mainView.mainViewInfo.presetBrowserColumnWidth
                            height: parent.height
                            x: parent.width - width
                            active: presetBrowserSlot.visible && mainView.presetBrowserViewModel !== null
                            sourceComponent: PresetBrowser {
                                objectName: "presetBrowser"
                                viewModel: mainView.presetBrowserViewModel
                            }
                        }
                    }
                    Item {
                        objectName: "moduleGridSlot"
                        x: presetBrowserSlot.width
                        width: mainView.mainViewInfo.moduleGridWidth
                        height: parent.height

                        // The perform slots, the lanes and the "Add Lane" menu, scrolling.
                        ModuleGridView {
                            objectName: "moduleGridView"
                            anchors.fill: parent
                            mainViewInfo: mainView.mainViewInfo
                        }
                    }
                }

                // The keyboard strip: it slides in and out with the keyboard's visibility.
                Item {
                    id: keyboardArea
                    objectName: "musicalKeyboardArea"

                    readonly property real stripHeight: keyboardMeasures.totalHeight
                    property real shownHeight: mainView.mainViewInfo.isMusicalKeyboardVisible ? stripHeight : 0

                    MusicalKeyboardLayout {
                        id: keyboardMeasures
                        unitLength: Theme.unitLength
                        touchTarget: Theme.touchTarget
                        isExpanded: mainView.musicalKeyboardModel !== null && mainView.musicalKeyboardModel.isExpanded
                    }

                    clip: true
                    Layout.fillWidth: true
                    Layout.preferredHeight: shownHeight
                    Behavior on shownHeight {
                        NumberAnimation {
                            duration: Motion.defaultAnimation.durationMilliseconds
                            easing.type: Easing.Bezier
                            easing.bezierCurve: Motion.defaultAnimation.bezierCurve
                        }
                    }

                    Loader {
                        active: mainView.mainViewInfo.isMusicalKeyboardVisible || keyboardArea.shownHeight > 0
                        width: parent.width
                        height: keyboardArea.stripHeight
                        anchors.bottom: parent.bottom
                        sourceComponent: Item {
                            id: keyboardSlot
                            objectName: "musicalKeyboardSlot"
                            // The keyboard's velocity control, made afresh with the keyboard from
                            // the model's current velocity.
                            readonly property PlainParameterViewModel velocity: mainView.musicalKeyboardModel !== null
                                ? mainView.musicalKeyboardModel.makeVelocityViewModel(keyboardSlot) : null

                            Loader {
                                anchors.fill: parent
                                active: mainView.musicalKeyboardModel !== null
                                sourceComponent: MusicalKeyboard {
                                    objectName: "musicalKeyboard"
                                    viewModel: mainView.musicalKeyboardModel
                                    velocity: keyboardSlot.velocity
                                }
                            }
                        }
                    }
                }
            }

            Loader {
                active: mainView.confirmationDialogViewModel !== null
                sourceComponent: ConfirmationDialog {
                    viewModel: mainView.confirmationDialogViewModel
                }
            }
        }
    }
}
