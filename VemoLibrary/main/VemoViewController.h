#pragma once

#include "VemoLibrary/browser/PresetBrowserAction.h"
#include "VemoLibrary/browser/PresetBrowserViewModel.h"
#include "VemoLibrary/grid/ModuleGridViewModel.h"
#include "VemoLibrary/grid/ModuleViewModelFactory.h"
#include "VemoLibrary/main/VemoLabViewModel.h"
#include "VemoLibrary/model/VemoError.h"
#include "VemoLibrary/screens/ConfirmationDialogViewModel.h"
#include "VemoLibrary/screens/PerformViewModel.h"
#include "VemoLibrary/theme/MainViewModel.h"
#include "VemoLibrary/theme/Settings.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"

#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <variant>

class QQmlEngine;
class QQuickWindow;

namespace vemo {

class ErrorAlertModifier;
class MainViewInfo;
class MusicalKeyboardModel;
class Theme;
class ViewEnvironment;

/// The root of a unit's window, the same in the application and in the plug-in, and the
/// plug-in's unit factory. Once it knows the unit and its view is loaded, it builds the window's
/// models and shows MainView in its view; it keeps MainViewInfo current with the view's size,
/// insets and visibility, shows an alert when the unit failed to load, and offers what a host's
/// menus call (about page, guide, settings, the preset file actions).
///
/// Its view is a plain item in a window of its own, made with the window's one QML engine the
/// first time anyone asks for it. The controller owns every model of the window; the unit is
/// shared with its host. A host that shows the window may put a header above the view (the
/// application's menu bar). Main thread only, except createAudioUnit.
class VemoViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's view controller is made by its host")

    /// The About screen is up (the sheet the controller presents over the window).
    Q_PROPERTY(bool isAboutViewShown READ isAboutViewShown NOTIFY presentedViewChanged)

public:
    /// The unit, or why there is none.
    using LoadResult = std::variant<std::shared_ptr<VemoAudioUnit>, VemoError>;

    /// The size the window asks its host for, in points (clamped to the screen by the host).
    static constexpr QSizeF defaultPreferredContentSize{1024.0, 1024.0};

    /// A new theme and keyboard model; no unit, no view yet.
    explicit VemoViewController(QObject* parent = nullptr);
    ~VemoViewController() override;

    Theme& theme() const { return *windowTheme; }
    /// Made when the window is built; null before.
    Settings* settings() const { return windowSettings.data(); }

    /// Absent until the unit is known. Every assignment stores the value and then builds the
    /// window when it can (setAudioUnit()).
    const std::optional<LoadResult>& audioUnitLoadResult() const { return loadResult; }
    void setAudioUnitLoadResult(std::optional<LoadResult> result);

    /// The plug-in's unit factory, on whatever thread the host calls it: builds the unit there
    /// (its objects end up on the main thread) and returns it, or its error with nothing
    /// stored. A unit that arrives is handed to the window in a later turn of the main loop, if
    /// the host still holds it then.
    VemoAudioUnit::MakeResult createAudioUnit(const AudioComponentDescription& description);
    /// How createAudioUnit builds units (where the preset store lives).
    VemoAudioUnit::Options audioUnitOptions;
    /// Makes the editors' view models of the lanes' modules (each module type's registered
    /// class); the window shows none while empty.
    ModuleViewModelFactory moduleViewModelFactory;

    // The view.

    bool isViewLoaded() const { return window != nullptr; }
    /// Makes the QML engine, the window and the plain view, then runs viewDidLoad(). Once.
    void loadView();
    /// The window, loading the view first when needed.
    QQuickWindow* loadViewIfNeeded();
    /// Null until the view is loaded.
    QQuickWindow* viewWindow() const { return window.get(); }
    QQmlEngine* engine() const { return qmlEngine.get(); }
    /// The controller's own plain view, below the host's header; null until loaded.
    QQuickItem* internalView() const { return ownView; }
    /// The hosted MainView; null until the window is built.
    QQuickItem* mainView() const { return hostedView.data(); }
    /// The size the window asks for once its view has loaded (empty before).
    QSizeF preferredContentSize() const { return preferredSize; }
    /// An item the host lays above the view across the window's width (the application's menu
    /// bar); the view takes the height below it. Null removes it.
    void setHeaderItem(QQuickItem* header);
    /// The insets the host's window keeps clear (0 on a desktop); applied at the next layout.
    void setSafeAreaInsets(QMarginsF insets);

    // The window's models.

    /// Made on first use, kept for the controller's life.
    MainViewInfo& mainViewInfo();
    MusicalKeyboardModel& musicalKeyboardModel() const { return *keyboardModel; }
    MainViewModel* mainViewModel() const { return mainModel.data(); }
    PresetBrowserViewModel* presetBrowserViewModel() const { return presetBrowser.data(); }
    ModuleGridViewModel* moduleGridViewModel() const { return gridModel.data(); }
    VemoLabViewModel* vemoLabViewModel() const { return labModel.data(); }
    PerformViewModel* performViewModel() const { return performModel.data(); }
    ConfirmationDialogViewModel* confirmationDialogViewModel() const { return confirmation.data(); }
    /// The unit's MIDI entry the keyboard plays through; empty before the window is built.
    const AUScheduleMIDIEventBlock& scheduleMIDIEventBlock() const { return midiEventBlock; }
    /// The alert that shows a failed load.
    ErrorAlertModifier& loadErrorAlert() const { return *errorAlert; }

    // What the view's life calls (public for hosts and tests).

    /// The preferred size, then setAudioUnit().
    void viewDidLoad();
    /// The view fills the window below the header, MainView fills the view; the window size
    /// and the keyboard's width are written on every pass, the insets only when they changed.
    void viewDidLayoutSubviews();
    /// The window came on screen: MainViewInfo says so, and a failed load is shown.
    void viewWillAppear();
    void viewDidDisappear();

    /// Builds the window once the view is loaded and a unit is known: the settings, the
    /// keyboard's MIDI entry, the lab, perform and grid models, MainViewModel, the bind of the
    /// window state to the unit's store, the preset browser's model, then MainView. The same unit
    /// again does nothing; another unit first takes the old window down.
    void setAudioUnit();
    /// While the stored result is a failure: its title and message in an alert with "OK".
    void presentLoadErrorIfNeeded();

    /// What a host's menus call; each does nothing before the window is built. At most one of
    /// the three screens is requested afterwards.
    Q_INVOKABLE void presentAboutView();
    Q_INVOKABLE void presentUserGuide();
    Q_INVOKABLE void presentSettings();
    /// The File menu's preset actions: save and save-and-export ask for a name starting with
    /// the selected preset's; search and create-group ask with an empty text and open the
    /// browser; every other action does nothing.
    void performPresetBrowserAction(PresetBrowserAction action);

    bool isAboutViewShown() const { return aboutView != nullptr; }
    /// Takes down what the controller presents (the About screen's close button, a tap
    /// outside it, Escape).
    Q_INVOKABLE void dismissPresentedView();

Q_SIGNALS:
    /// The window was built for a unit.
    void windowBuilt();
    void presentedViewChanged();

private:
    void tearDownWindow();
    /// Runs when MainViewModel's About request changes.
    void aboutViewRequestChanged();
    /// A view of one of the library's QML modules, made in the window's engine under `parent`
    /// with those properties; null (with a warning) when it cannot be made.
    QQuickItem* makeView(const QString& module, const QString& type, QQuickItem* parent,
                         const QVariantMap& properties = {});

    std::unique_ptr<Theme> windowTheme;
    QPointer<Settings> windowSettings;
    std::optional<LoadResult> loadResult;
    QPointer<MainViewModel> mainModel;
    QPointer<PresetBrowserViewModel> presetBrowser;
    AUScheduleMIDIEventBlock midiEventBlock;
    std::unique_ptr<MusicalKeyboardModel> keyboardModel;
    std::unique_ptr<MainViewInfo> info;
    std::unique_ptr<ErrorAlertModifier> errorAlert;

    // The other models of the built window.
    QPointer<VemoLabViewModel> labModel;
    QPointer<PerformViewModel> performModel;
    QPointer<ModuleGridViewModel> gridModel;
    QPointer<ConfirmationDialogViewModel> confirmation;
    /// The unit the window was built for.
    std::shared_ptr<VemoAudioUnit> builtUnit;

    // The view: the engine outlives the window's items, which are deleted first.
    std::unique_ptr<QQmlEngine> qmlEngine;
    ViewEnvironment* environment = nullptr; // a child of the engine
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* ownView = nullptr;          // a child of the window's content
    QPointer<QQuickItem> header;
    QPointer<QQuickItem> hostedView;
    QPointer<QQuickItem> errorAlertView;
    QPointer<QQuickItem> aboutView;
    QMarginsF safeAreaInsets;
    QSizeF preferredSize;
};

} // namespace vemo
