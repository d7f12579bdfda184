/*
 * Drives one unit's window. The constructor makes the theme, the keyboard model and the error
 * alert; loadView makes the QML engine, the window and the plain view. setAudioUnit runs whenever
 * the view loads or a load result arrives, and once both exist it builds the per-unit models,
 * registers them in the ViewEnvironment and hosts MainView inside the plain view. A different unit
 * first goes through tearDownWindow, which deletes the views, clears the environment, deletes the
 * models and reroutes the unit's document state hooks. viewDidLayoutSubviews lays out header, view
 * and MainView on every resize, and the About sheet follows MainViewModel's request through
 * aboutViewRequestChanged.
 */
#include "VemoLibrary/main/VemoViewController.h"

#include "VemoLibrary/browser/PresetBrowserViewModel.h"
#include "VemoLibrary/grid/ModulationLinksViewModel.h"
#include "VemoLibrary/grid/ModuleGridViewModel.h"
#include "VemoLibrary/main/ModulatorTargetsViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/main/VemoLabViewModel.h"
#include "VemoLibrary/presets/DocumentUIState.h"
#include "VemoLibrary/screens/ConfirmationDialogViewModel.h"
#include "VemoLibrary/screens/ErrorAlertModifier.h"
#include "VemoLibrary/screens/MusicalKeyboardModel.h"
#include "VemoLibrary/screens/PerformViewModel.h"
#include "VemoLibrary/theme/Animation.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "VemoLibrary/theme/MainViewModel.h"
#include "VemoLibrary/theme/Settings.h"
#include "VemoLibrary/theme/Theme.h"
#include "VemoLibrary/theme/ViewEnvironment.h"
#include "platform/audiounit/model/MainThread.h"

#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace vemo {

VemoViewController::VemoViewController(QObject* parent)
    : QObject(parent), windowTheme(std::make_unique<Theme>(nullptr)),
      keyboardModel(std::make_unique<MusicalKeyboardModel>()),
      errorAlert(std::make_unique<ErrorAlertModifier>()) {
    moduleViewModelFactory = makeModuleViewModelFactory(&ModulatorTargetsViewModel::make);
}

VemoViewController::~VemoViewController() {
    // A closed plug-in window leaves its unit to the host: the unit keeps the window's state
    // for the project and for the next window.
    if (builtUnit) tearDownWindow();
    // The views go before the models they read, the engine after its views.
    delete aboutView.data();
    // Deleting through the QPointers does nothing for views that are already gone, since data() is
    // then null.
    delete errorAlertView.data();
    delete hostedView.data();
    // The environment, a child of the engine, is deleted together with the engine.
    window.reset();
    qmlEngine.reset();
}

void VemoViewController::setAudioUnitLoadResult(std::optional<LoadResult> result) {
    loadResult = std::move(result);
    // Runs for every result, empty or failed too; setAudioUnit then returns early, and a failure
    // is only shown when the window next appears.
    setAudioUnit();
}

VemoAudioUnit::MakeResult
VemoViewController::createAudioUnit(const AudioComponentDescription& description) {
    VemoAudioUnit::MakeResult made = VemoAudioUnit::make(description, audioUnitOptions);
    // A failed make goes back to the host unchanged, and nothing is scheduled.
    if (made.error || !made.unit) return made;
    // The host owns the unit: the window takes it only if the host still holds it by then.
    // The unit may be made on a worker thread; the call hands it over to the window's thread.
    QMetaObject::invokeMethod(
        this, handedOver([this, weakUnit = std::weak_ptr<VemoAudioUnit>(made.unit)] {
            // The weak pointer is locked on the window's thread: a unit the host released
            // meanwhile is dropped, and the stored result stays as it was.
            const std::shared_ptr<VemoAudioUnit> unit = weakUnit.lock();
            if (!unit) return;
            // Overwrites any stored result, a failure included, and builds the window if the view
            // is already loaded.
            loadResult = LoadResult(unit);
            setAudioUnit();
        }),
        Qt::QueuedConnection);
    return made;
}

void VemoViewController::loadView() {
    // A second call does nothing; a non-null window marks the view as loaded.
    if (window) return;
    qmlEngine = std::make_unique<QQmlEngine>();
    // Parented to the engine, so it lives exactly as long as qmlEngine.
    environment = new ViewEnvironment(qmlEngine.get(), windowTheme.get());
    environment->setViewController(this);
    environment->setMainViewInfo(&mainViewInfo());
    environment->setMusicalKeyboardModel(keyboardModel.get());

    window = std::make_unique<QQuickWindow>();
    environment->followThemeIn(window.get());
    ownView = new QQuickItem(window->contentItem());
    ownView->setObjectName(QStringLiteral("internalView"));
    // Every resize of the content reruns the layout, so the view and MainView follow the window.
    connect(window->contentItem(), &QQuickItem::widthChanged, this,
            &VemoViewController::viewDidLayoutSubviews);
    connect(window->contentItem(), &QQuickItem::heightChanged, this,
            &VemoViewController::viewDidLayoutSubviews);
    // Showing and hiding the window drive the appear and disappear steps.
    connect(window.get(), &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible)
            viewWillAppear();
        else
            viewDidDisappear();
    });
    // Last, so setAudioUnit finds the window and the view it builds into.
    viewDidLoad();
}

QQuickWindow* VemoViewController::loadViewIfNeeded() {
    loadView();
    return window.get();
}

void VemoViewController::setHeaderItem(QQuickItem* item) {
    if (header == item) return;
    // Only this controller's connections to the old header are cut; the old item keeps its parent.
    if (header) disconnect(header, nullptr, this, nullptr);
    header = item;
    if (header) {
        // Reparented only when the window already exists.
        if (window) header->setParentItem(window->contentItem());
        connect(header, &QQuickItem::heightChanged, this,
                &VemoViewController::viewDidLayoutSubviews);
    }
    // Also runs when the header is removed, so the view grows back up to the top.
    viewDidLayoutSubviews();
}

void VemoViewController::setSafeAreaInsets(QMarginsF insets) {
    safeAreaInsets = insets;
    viewDidLayoutSubviews();
}

MainViewInfo& VemoViewController::mainViewInfo() {
    // Made on the first call, from loadView or any earlier caller, and kept until the controller
    // goes.
    if (!info) info = std::make_unique<MainViewInfo>(windowTheme.get());
    return *info;
}

void VemoViewController::viewDidLoad() {
    // Set here, so preferredContentSize stays empty until the view has loaded.
    preferredSize = defaultPreferredContentSize;
    setAudioUnit();
}

void VemoViewController::viewDidLayoutSubviews() {
    if (!window) return;
    const QQuickItem* content = window->contentItem();
    const double top = header ? header->height() : 0.0;
    if (header) {
        header->setPosition({0.0, 0.0});
        header->setWidth(content->width());
    }
    ownView->setPosition({0.0, top});
    // Height floored at 0: a 600-high window under a 40-high header gives the view 560, and a
    // header taller than the window gives 0.
    ownView->setSize({content->width(), std::max(content->height() - top, 0.0)});
    const QSizeF bounds = ownView->size();
    if (hostedView) {
        hostedView->setPosition({0.0, 0.0});
        hostedView->setSize(bounds);
    }
    MainViewInfo& windowInfo = mainViewInfo();
    // MainViewInfo sees the view's size, which leaves out the header.
    windowInfo.setWindowSize(bounds);
    if (windowInfo.windowSafeAreaInsets() != safeAreaInsets)
        windowInfo.setWindowSafeAreaInsets(safeAreaInsets);
    // The keyboard gets the same width as the view.
    keyboardModel->setAvailableWidth(windowInfo.windowSize().width());
}

void VemoViewController::viewWillAppear() {
    mainViewInfo().setMainViewVisible(true);
    // A failure stored earlier is shown again each time the window appears.
    presentLoadErrorIfNeeded();
}

void VemoViewController::viewDidDisappear() {
    mainViewInfo().setMainViewVisible(false);
}

void VemoViewController::setAudioUnit() {
    // Both the view and a result are needed; whichever arrives second triggers the build, through
    // viewDidLoad or a new load result.
    if (!isViewLoaded() || !loadResult) return;
    const auto* loaded = std::get_if<std::shared_ptr<VemoAudioUnit>>(&*loadResult);
    if (loaded == nullptr || !*loaded) return; // a failure: the alert shows it
    const std::shared_ptr<VemoAudioUnit> unit = *loaded;
    // Pointer equality: the same unit again keeps the built window as it is.
    if (unit == builtUnit) return;
    if (builtUnit) tearDownWindow();
    builtUnit = unit;

    // aboutViewRequestChanged builds nothing while windowSettings is null or reports no
    // controller.
    windowSettings = new Settings(unit, this, this);

    midiEventBlock = unit->scheduleMIDIEventBlock;
    // The keyboard shares the unit's MIDI entry and plays into this unit until tearDownWindow
    // clears both.
    keyboardModel->scheduleMIDIEventBlock = midiEventBlock;

    labModel = new VemoLabViewModel(this);
    performModel = new PerformViewModel(unit, this);
    ModuleGridViewModel::Window hooks;
    hooks.makeModuleViewModel = moduleViewModelFactory;
    // The hooks capture QPointers by value, so a call after the lab or perform model is deleted
    // does nothing.
    hooks.setUsedLabModuleTypes = [lab = labModel](std::set<ModuleType> types) {
        if (lab) lab->setUsedLabModuleTypes(std::move(types));
    };
    hooks.refreshPerformItems = [perform = performModel] {
        if (perform) perform->refreshItems();
    };
    // Passes the change on only when the object is a ModuleViewModel whose modulatorTargets() is a
    // ModulatorTargetsViewModel; any other object is ignored.
    hooks.modulatorLinksDidChange = [](QObject* modulatorViewModel) {
        const auto* viewModel = qobject_cast<ModuleViewModel*>(modulatorViewModel);
        if (auto* targets = qobject_cast<ModulatorTargetsViewModel*>(
                viewModel ? viewModel->modulatorTargets() : nullptr))
            targets->updateLinks();
    };
    gridModel = new ModuleGridViewModel(unit->moduleGrid(), std::move(hooks), this);
    mainModel = new MainViewModel(gridModel->polyphonyViewModel(), this);
    // Each change of the About request removes the About sheet and rebuilds it if still requested.
    connect(mainModel, &MainViewModel::isAboutViewPresentedChanged, this,
            &VemoViewController::aboutViewRequestChanged);

    // Binds the window's state to the unit's current document UI state; tearDownWindow later
    // replaces its save and restore hooks.
    mainViewInfo().bindDocumentUIState(unit->presetManager().currentDocumentUIState(),
                                       unit->isApp());

    // The model keeps the store, and so the unit, alive.
    presetBrowser = new PresetBrowserViewModel(
        std::shared_ptr<PresetManager>(unit, &unit->presetManager()), this);
    confirmation = new ConfirmationDialogViewModel(this);
    presetBrowser->setConfirmationDialog(confirmation);

    // Every model is registered before MainView is made below, so the view's first bindings find
    // them.
    environment->setSettings(windowSettings);
    environment->setMainViewModel(mainModel);
    environment->setPerformViewModel(performModel);
    environment->setModulationLinksViewModel(gridModel->modulationLinks());
    environment->setVemoLabViewModel(labModel);
    environment->setModuleGridViewModel(gridModel);
    environment->setPresetBrowserViewModel(presetBrowser);
    environment->setConfirmationDialogViewModel(confirmation);

    // Null if MainView cannot be made; the warning is logged and the layout skips the missing
    // view.
    hostedView = makeView(QStringLiteral("Vemo.Main"), QStringLiteral("MainView"), ownView);
    // Sizes the new MainView now instead of at the next resize.
    viewDidLayoutSubviews();
    Q_EMIT windowBuilt();
}

void VemoViewController::tearDownWindow() {
    // Views go first, while the models they read still exist.
    delete aboutView.data();
    delete hostedView.data();
    // Emitted after the delete, so isAboutViewShown already reads false.
    Q_EMIT presentedViewChanged();

    // Cleared in the same set that setAudioUnit registered, before any model below is deleted.
    environment->setSettings(nullptr);
    environment->setMainViewModel(nullptr);
    environment->setPerformViewModel(nullptr);
    environment->setModulationLinksViewModel(nullptr);
    environment->setVemoLabViewModel(nullptr);
    environment->setModuleGridViewModel(nullptr);
    environment->setPresetBrowserViewModel(nullptr);
    environment->setConfirmationDialogViewModel(nullptr);

    // Deleted here rather than left to their QObject parent, so they go now and not with the
    // controller.
    delete confirmation.data();
    delete presetBrowser.data();
    delete mainModel.data();
    delete gridModel.data();
    delete performModel.data();
    delete labModel.data();
    delete windowSettings.data();

    // The old unit's store no longer reaches this window's state: the window's last state
    // waits for the unit's next window, the store saves it as before it had one and parks
    // what arrives.
    const std::shared_ptr<DocumentUIState>& documentUIState =
        builtUnit->presetManager().currentDocumentUIState();
    // Only while a save hook is set is the current state captured as initialState, where the
    // unit's next window starts from.
    if (documentUIState->save) documentUIState->initialState = documentUIState->current();
    // The state is captured weakly, so the hook stored in it forms no reference cycle; once the
    // state is gone it returns an empty map.
    documentUIState->save = [weakState = std::weak_ptr<DocumentUIState>(documentUIState)] {
        const std::shared_ptr<DocumentUIState> state = weakState.lock();
        return state ? state->parkedState() : QVariantMap{};
    };
    // An empty restore hook: nothing is pushed into this window any more.
    documentUIState->restore = {};

    midiEventBlock = {};
    keyboardModel->scheduleMIDIEventBlock = {};
    // Last, because builtUnit was needed above to reach the store.
    builtUnit.reset();
}

void VemoViewController::presentLoadErrorIfNeeded() {
    if (!loadResult) return;
    const auto* failure = std::get_if<VemoError>(&*loadResult);
    // Only a stored VemoError is shown; an empty result or a unit returns here.
    if (failure == nullptr) return;
    errorAlert->setError(*failure);
    // The error is updated on every call, but the alert view is made once and reused; without a
    // window only the error is stored.
    if (!errorAlertView && window)
        errorAlertView = makeView(
            QStringLiteral("Vemo.Screens"), QStringLiteral("ErrorAlert"), window->contentItem(),
            {{QStringLiteral("modifier"), QVariant::fromValue(errorAlert.get())}});
}

void VemoViewController::presentAboutView() {
    // Only the request; the sheet itself appears through aboutViewRequestChanged.
    if (mainModel) mainModel->setAboutViewPresented(true);
}

void VemoViewController::presentUserGuide() {
    if (!mainModel) return;
    // Everything presented is dismissed first, so the guide ends up as the only screen requested.
    mainModel->dismissAll(true);
    mainModel->setUserGuidePresented(true);
}

void VemoViewController::presentSettings() {
    if (!mainModel) return;
    mainModel->dismissAll(true);
    mainModel->setSettingsPresented(true);
}

void VemoViewController::performPresetBrowserAction(PresetBrowserAction action) {
    if (!presetBrowser) return;
    // The store is reached through the browser's model, so nothing happens before the window is
    // built.
    PresetManager& store = presetBrowser->presetManager();
    switch (action) {
    case PresetBrowserAction::savePreset:
    case PresetBrowserAction::saveAndExportPreset:
        // The browser stays as it is: the selector shows the entry.
        presetBrowser->setTextInputModel(PresetBrowserViewModel::TextInputModel{
            action, store.selectedPresetPath().name(), store.selectedGroup()});
        break;
    case PresetBrowserAction::presetSearch:
    case PresetBrowserAction::createGroup:
        presetBrowser->setTextInputModel(
            PresetBrowserViewModel::TextInputModel{action, QString(), store.selectedGroup()});
        mainViewInfo().setPresetBrowserVisible(true, Animation::defaultAnimation());
        break;
    default:
        break;
    }
}

void VemoViewController::dismissPresentedView() {
    if (!aboutView) return;
    // Later: the request may come from the presented view's own handler.
    aboutView->deleteLater();
    // Cleared before the signal, so isAboutViewShown is already false when listeners run.
    aboutView = nullptr;
    // Clearing the request next runs aboutViewRequestChanged if the request changes; it finds no
    // sheet and makes none.
    Q_EMIT presentedViewChanged();
    // The About screen clears its request when it goes.
    if (mainModel) mainModel->setAboutViewPresented(false);
}

void VemoViewController::aboutViewRequestChanged() {
    // Does nothing while windowSettings is null or reports no controller.
    if (!windowSettings || windowSettings->vemoViewController() == nullptr) return;
    const bool requested = mainModel && mainModel->isAboutViewPresented();
    // Any shown sheet is removed first, so a true request gets a fresh sheet and a false one
    // leaves none.
    if (aboutView) {
        aboutView->deleteLater();
        aboutView = nullptr;
        Q_EMIT presentedViewChanged();
    }
    // Without a window, only the removal happens.
    if (!requested || !window) return;
    aboutView =
        makeView(QStringLiteral("Vemo.Main"), QStringLiteral("AboutSheet"), window->contentItem(),
                 {{QStringLiteral("viewController"), QVariant::fromValue(this)}});
    Q_EMIT presentedViewChanged();
}

QQuickItem* VemoViewController::makeView(const QString& module, const QString& type,
                                         QQuickItem* parent, const QVariantMap& properties) {
    QQmlComponent component(qmlEngine.get());
    // A two-line document that imports the module and declares the type, such as "import
    // Vemo.Main" then "MainView {}"; the URL serves as its base for resolving references.
    component.setData(QStringLiteral("import %1\n%2 {}\n").arg(module, type).toUtf8(),
                      QUrl(QStringLiteral("qrc:/vemo/window.qml")));
    // Made in steps, so the view sits in the window while its bindings first run.
    QObject* object = component.beginCreate(qmlEngine->rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    // The root is not an item: an object that was made is still completed before it is deleted, so
    // beginCreate is always matched by completeCreate.
    if (item == nullptr) {
        if (object != nullptr) {
            component.completeCreate();
            delete object;
        }
        qWarning("The window's %s could not be made: %s", qPrintable(type),
                 qPrintable(component.errorString()));
        return nullptr;
    }
    // Set between begin and complete, so the bindings see these values on their first run.
    if (!properties.isEmpty()) component.setInitialProperties(item, properties);
    // setParent ties the item's lifetime to parent, and setParentItem places it in the visual
    // tree.
    item->setParent(parent);
    item->setParentItem(parent);
    component.completeCreate();
    if (component.isError()) {
        qWarning("The window's %s could not be made: %s", qPrintable(type),
                 qPrintable(component.errorString()));
        // A failed completion deletes the item, so callers get either a finished view or null.
        delete item;
        return nullptr;
    }
    return item;
}

} // namespace vemo
