// The settings screen of both deliverables: the audio engine's tempo, sample rate and plug-in
// type, background audio (application only), zoom and theme, the theme designer (with the
// custom theme), help, contact and web links. Every change takes effect at once. What each row
// shows and does lives in SettingsViewModel; links go to the engine's UrlOpener.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vemo.Theme
import Vemo.Screens

Rectangle {
    id: settingsView

    /// The window's Settings.
    property QtObject settings: ViewEnvironment.settings
    /// The window's MainViewModel, whose flags present the screens.
    property QtObject mainViewModel: ViewEnvironment.mainViewModel

    /// The close button was pressed (the main view model's request is withdrawn already).
    signal dismissed()

    implicitWidth: Theme.unitLength * 36
    implicitHeight: Theme.unitLength * 44
    color: Theme.background

    SettingsViewModel {
        id: settingsModel
        objectName: "settingsViewModel"
        settings: settingsView.settings
        theme: Theme
    }

    function dismiss() {
        if (mainViewModel)
            mainViewModel.isSettingsPresented = false
        dismissed()
    }

    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
        initialItem: settingsPage
    }

    Component {
        id: designerPage
        ThemeDesigner {
            objectName: "themeDesigner"
            showsBackButton: true
            onBack: stack.pop()
        }
    }

    Component {
        id: settingsPage

        Rectangle {
            color: Theme.background

            SettingsTitleBar {
                id: titleBar
                width: parent.width
                title: qsTr("Settings")
                trailingItem: DismissButton {
                    objectName: "closeButton"
                    onDismiss: settingsView.dismiss()
                }
            }

            Flickable {
                id: scroller
                anchors.top: titleBar.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true
                contentWidth: width
                contentHeight: form.height + Theme.unitLength * 2
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                Column {
                    id: form
                    y: Theme.unitLength
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(scroller.width - Theme.unitLength * 2, Theme.unitLength * 34)
                    spacing: Theme.unitLength * 1.25

                    SettingsSection {
                        width: form.width
                        title: qsTr("Audio Engine")

                        SettingsRow {
                            objectName: "tempoRow"
                            text: qsTr("Tempo")
                            symbol: "metronome"
                            separated: false

                            TextField {
                                id: tempoField
                                objectName: "tempoField"
                                visible: settingsModel.isApp
                                Layout.preferredWidth: Theme.unitLength * 5
                                text: settingsModel.tempoText
                                placeholderText: qsTr("BPM")
                                horizontalAlignment: TextInput.AlignRight
                                inputMethodHints: Qt.ImhFormattedNumbersOnly
                                font: Theme.presetSelectorFont
                                color: Theme.parameterValue
                                placeholderTextColor: Theme.touchedControl
                                background: Rectangle {
                                    implicitHeight: Theme.touchTarget * 0.75
                                    radius: Theme.commonCornerRadius * 0.75
                                    color: Theme.background
                                    border.color: tempoField.activeFocus ? Theme.controlForeground
                                                                         : Theme.grid
                                    border.width: Theme.thinLineThickness
                                }
                                onAccepted: settingsModel.submitTempo(text)
                                // An edit left without submitting shows the tempo in force.
                                onActiveFocusChanged: if (!activeFocus) text = settingsModel.tempoText

                                Connections {
                                    target: settingsModel
                                    function onTempoChanged() { tempoField.text = settingsModel.tempoText }
                                }
                            }
                            Text {
                                objectName: "tempoText"
                                visible: !settingsModel.isApp
                                text: settingsModel.tempoText
                                font: Theme.presetSelectorFont
                                color: Theme.parameterValue
                            }
                        }
                        SettingsRow {
                            objectName: "sampleRateRow"
                            text: qsTr("Sample Rate")
                            symbol: "clock"
                            Text {
                                objectName: "sampleRate"
                                text: settingsModel.sampleRateText
                                font: Theme.presetSelectorFont
                                color: Theme.parameterValue
                            }
                        }
                        SettingsRow {
                            objectName: "plugInTypeRow"
                            text: qsTr("Plug-in Type")
                            symbol: "powerplug"
                            tappable: true
                            onActivated: settingsModel.togglePlugInTypeCodeView()
                            Text {
                                objectName: "plugInType"
                                text: settingsModel.plugInTypeText
                                font: Theme.presetSelectorFont
                                color: Theme.parameterValue
                            }
                        }
                        SettingsRow {
                            objectName: "backgroundAudioRow"
                            visible: settingsModel.isApp
                            text: qsTr("Background Audio")
                            symbol: "cpu"
                            Switch {
                                id: backgroundSwitch
                                objectName: "backgroundAudio"
                                padding: 0
                                implicitWidth: indicator.implicitWidth
                                implicitHeight: indicator.implicitHeight
                                checked: settingsView.settings ? settingsView.settings.isBackgroundAudioEnabled
                                                               : false
                                onToggled: {
                                    settingsView.settings.isBackgroundAudioEnabled = checked
                                    // A toggle by hand ends the binding; the setting leads again.
                                    checked = Qt.binding(() => settingsView.settings.isBackgroundAudioEnabled)
                                }
                                contentItem: Item {}
                                indicator: Rectangle {
                                    implicitWidth: Theme.unitLength * 3
                                    implicitHeight: Theme.unitLength * 1.75
                                    radius: height / 2
                                    color: backgroundSwitch.checked ? Theme.controlForeground
                                                                    : Theme.controlBackground
                                    Behavior on color { ColorAnimation { duration: Motion.controlIndicator.durationMilliseconds } }
                                    Rectangle {
                                        readonly property real inset: Theme.unitLength * 0.125
                                        x: backgroundSwitch.checked ? parent.width - width - inset : inset
                                        y: inset
                                        width: parent.height - 2 * inset
                                        height: width
                                        radius: width / 2
                                        color: Theme.background
                                        Behavior on x { NumberAnimation { duration: Motion.controlIndicator.durationMilliseconds } }
                                    }
                                }
                            }
                        }
                    }

                    SettingsSection {
                        width: form.width
                        title: qsTr("Look & Feel")

                        SettingsRow {
                            text: qsTr("Zoom")
                            symbol: "plus.magnifyingglass"
                            separated: false
                            SettingsPicker {
                                objectName: "zoomPicker"
                                items: settingsModel.zoomNames
                                currentIndex: settingsModel.selectedZoomIndex
                                currentText: settingsModel.selectedZoomName
                                onChosen: (index) => settingsModel.selectZoom(index)
                            }
                        }
                        SettingsRow {
                            text: qsTr("Theme")
                            symbol: "paintpalette"
                            SettingsPicker {
                                objectName: "themePicker"
                                items: settingsModel.themeNames
                                currentIndex: settingsModel.selectedThemeIndex
                                currentText: settingsModel.selectedThemeName
                                onChosen: (index) => settingsModel.selectTheme(index)
                            }
                        }
                        SettingsRow {
                            objectName: "themeDesignerRow"
                            visible: settingsModel.isThemeDesignerAvailable
                            text: qsTr("Theme Designer")
                            symbol: "paintbrush"
                            tappable: true
                            onActivated: stack.push(designerPage)
                            VemoIcon {
                                Layout.preferredWidth: Theme.unitLength
                                Layout.preferredHeight: Theme.unitLength
                                name: "chevron.right"
                                color: Theme.touchedControl
                            }
                        }
                    }

                    SettingsSection {
                        width: form.width
                        title: qsTr("Help")

                        SettingsRow {
                            objectName: "gettingStartedRow"
                            text: qsTr("Getting Started")
                            symbol: "book"
                            accent: true
                            accentColor: settingsModel.linkAccent
                            tappable: true
                            separated: false
                            onActivated: if (settingsView.mainViewModel)
                                             settingsView.mainViewModel.isUserGuidePresented = true
                        }
                        SettingsRow {
                            objectName: "tutorialsRow"
                            text: qsTr("Tutorials")
                            symbol: "play.rectangle"
                            accent: true
                            accentColor: settingsModel.linkAccent
                            tappable: true
                            onActivated: UrlOpener.openUrl(VemoLinks.tutorials)
                        }
                        SettingsRow {
                            objectName: "changelogRow"
                            text: qsTr("Changelog")
                            symbol: "text.alignleft"
                            accent: true
                            accentColor: settingsModel.linkAccent
                            tappable: true
                            onActivated: UrlOpener.openUrl(VemoLinks.changelog)
                        }
                        SettingsRow {
                            objectName: "faqRow"
                            text: qsTr("FAQ")
                            symbol: "questionmark"
                            accent: true
                            accentColor: settingsModel.linkAccent
                            tappable: true
                            onActivated: UrlOpener.openUrl(VemoLinks.faqPage)
                        }
                        SettingsRow {
                            objectName: "submitFeedbackRow"
                            text: qsTr("Submit Feedback")
                            symbol: "text.bubble"
                            accent: true
                            accentColor: settingsModel.linkAccent
                            tappable: true
                            onActivated: UrlOpener.openUrl(VemoLinks.submitFeedback)
                        }
                    }

                    SettingsSection {
                        width: form.width
                        title: qsTr("Connect")

                        SettingsRow {
                            objectName: "xRow"
                            text: qsTr("@Tovrin on X")
                            symbol: "x-twitter"
                            accent: true
                            accentColor: settingsModel.linkAccent
                            tappable: true
                            separated: false
                            onActivated: UrlOpener.openUrl(VemoLinks.tovrinOnX)
                        }
                        SettingsRow {
                            objectName: "instagramRow"
                            text: qsTr("@Tovrin on Instagram")
                            symbol: "instagram"
                            accent: true
                            accentColor: settingsModel.linkAccent
                            tappable: true
                            onActivated: UrlOpener.openUrl(VemoLinks.tovrinOnInstagram)
                        }
                        SettingsRow {
                            objectName: "youtubeRow"
                            text: qsTr("@Tovrin on YouTube")
                            symbol: "youtube"
                            accent: true
                            accentColor: settingsModel.linkAccent
                            tappable: true
                            onActivated: UrlOpener.openUrl(VemoLinks.tovrinOnYoutube)
                        }
                        SettingsRow {
                            objectName: "threadsRow"
                            text: qsTr("@Tovrin on Threads")
                            symbol: "threads"
                            accent: true
                            accentColor: settingsModel.linkAccent
                            tappable: true
                            onActivated: UrlOpener.openUrl(VemoLinks.tovrinOnThreads)
                        }
                        MailToSupportButton {
                            objectName: "emailButton"
                            width: parent.width
                            mailBody: settingsModel.mailBody
                            buttonLabel: SettingsRow {
                                objectName: "emailRow"
                                text: qsTr("Email Tovrin")
                                symbol: "envelope"
                                accent: true
                                accentColor: settingsModel.linkAccent
                            }
                        }
                    }

                    SettingsSection {
                        width: form.width
                        title: qsTr("More")

                        SettingsRow {
                            objectName: "reviewRow"
                            text: qsTr("Leave a Review")
                            symbol: "square.and.pencil"
                            accent: true
                            accentColor: settingsModel.linkAccent
                            tappable: true
                            separated: false
                            onActivated: UrlOpener.openUrl(VemoLinks.appStoreReview)
                        }
                        SettingsRow {
                            objectName: "betaRow"
                            text: qsTr("Beta Testing")
                            symbol: "apps.ipad"
                            accent: true
                            accentColor: settingsModel.linkAccent
                            tappable: true
                            onActivated: UrlOpener.openUrl(VemoLinks.testFlightInvite)
                        }
                        SettingsRow {
                            objectName: "artistPresetsRow"
                            text: qsTr("Artist Presets")
                            symbol: "person.2"
                            accent: true
                            accentColor: settingsModel.linkAccent
                            tappable: true
                            onActivated: UrlOpener.openUrl(VemoLinks.artistPresets)
                        }
                    }
                }
            }
        }
    }
}
