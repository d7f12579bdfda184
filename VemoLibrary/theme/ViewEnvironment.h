#pragma once

#include "VemoLibrary/theme/Animation.h"
#include "VemoLibrary/theme/Settings.h"
#include "VemoLibrary/theme/Theme.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace vemo {

/// What the views of one window take from their surroundings: the window's Theme, Settings
/// and Animation, and the window objects that exist only in a whole window (null where a view
/// is shown alone, as in tests and pictures). The window's owner makes one per QML engine,
/// before any QML loads; the singletons `Theme`, `VemoSettings`, `Motion` and `ViewEnvironment`
/// of that engine are then these objects. Nothing is shared between engines, so two windows
/// (two plug-in instances in one host) keep their themes apart.
///
/// The environment is a child of its engine; the objects it names stay owned by the window's
/// owner and must outlive the engine's views.
///
/// An engine-scoped singleton of a later subsystem follows the same pattern: a QObject with
/// QML_SINGLETON and `static T* create(QQmlEngine*, QJSEngine*)` returning
/// ViewEnvironment::singleton(engine, &ViewEnvironment::member, "Name"), and no default
/// constructor: Qt 6.4 prefers a default constructor to create() and would make an object of
/// its own for each engine.
class ViewEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(vemo::Theme* theme READ theme CONSTANT)
    Q_PROPERTY(vemo::Settings* settings READ settings NOTIFY windowObjectsChanged)
    Q_PROPERTY(vemo::Animation* motion READ motion CONSTANT)
    /// The window's owner (it made the Settings); null without a window.
    Q_PROPERTY(QObject* viewController READ viewController NOTIFY windowObjectsChanged)
    /// The window's state; null without a window.
    Q_PROPERTY(QObject* mainViewInfo READ mainViewInfo NOTIFY windowObjectsChanged)
    /// Which screen the window presents; null without a window.
    Q_PROPERTY(QObject* mainViewModel READ mainViewModel NOTIFY windowObjectsChanged)
    /// The perform slots; null without a window.
    Q_PROPERTY(QObject* performViewModel READ performViewModel NOTIFY windowObjectsChanged)
    /// The preset's modulation links; null without a window.
    Q_PROPERTY(
        QObject* modulationLinksViewModel READ modulationLinksViewModel NOTIFY windowObjectsChanged)
    /// The lab modules the preset uses and the lab help; null without a window.
    Q_PROPERTY(QObject* vemoLabViewModel READ vemoLabViewModel NOTIFY windowObjectsChanged)
    /// The on-screen keyboard's state; null without a window.
    Q_PROPERTY(QObject* musicalKeyboardModel READ musicalKeyboardModel NOTIFY windowObjectsChanged)
    /// The lanes; null without a window.
    Q_PROPERTY(QObject* moduleGridViewModel READ moduleGridViewModel NOTIFY windowObjectsChanged)
    /// The preset selector's and browser's model; null without a window.
    Q_PROPERTY(
        QObject* presetBrowserViewModel READ presetBrowserViewModel NOTIFY windowObjectsChanged)
    /// The window's one pending confirmation; null without a window.
    Q_PROPERTY(QObject* confirmationDialogViewModel READ confirmationDialogViewModel NOTIFY
                   windowObjectsChanged)

public:
    /// Attaches a new environment to the engine (replacing none: one per engine) and lets the
    /// engine find the library's QML modules. The theme must be given; an Animation is made
    /// when none is.
    ViewEnvironment(QQmlEngine* engine, Theme* theme, Animation* motion = nullptr);
    ~ViewEnvironment() override;

    /// The environment attached to the engine, or null.
    static ViewEnvironment* of(const QQmlEngine* engine);
    static ViewEnvironment* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    /// The object the environment of `engine` names through `member`, handed to QML as a
    /// singleton the engine does not own; null with a warning when there is none.
    template <class T>
    static T* singleton(QQmlEngine* engine, T* (ViewEnvironment::*member)() const,
                        const char* qmlName) {
        const ViewEnvironment* environment = of(engine);
        T* object = environment != nullptr ? (environment->*member)() : nullptr;
        if (object == nullptr) {
            warnMissing(qmlName);
            return nullptr;
        }
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    }

    Theme* theme() const { return themeObject.data(); }
    Settings* settings() const { return settingsObject.data(); }
    Animation* motion() const { return motionObject.data(); }
    QObject* viewController() const { return controller.data(); }
    QObject* mainViewInfo() const { return info.data(); }
    QObject* mainViewModel() const { return mainModel.data(); }
    QObject* performViewModel() const { return perform.data(); }
    QObject* modulationLinksViewModel() const { return links.data(); }
    QObject* vemoLabViewModel() const { return lab.data(); }
    QObject* musicalKeyboardModel() const { return keyboard.data(); }
    QObject* moduleGridViewModel() const { return moduleGrid.data(); }
    QObject* presetBrowserViewModel() const { return presetBrowser.data(); }
    QObject* confirmationDialogViewModel() const { return confirmation.data(); }

    void setSettings(Settings* settings);
    void setViewController(QObject* object);
    void setMainViewInfo(QObject* object);
    void setMainViewModel(QObject* object);
    void setPerformViewModel(QObject* object);
    void setModulationLinksViewModel(QObject* object);
    void setVemoLabViewModel(QObject* object);
    void setMusicalKeyboardModel(QObject* object);
    void setModuleGridViewModel(QObject* object);
    void setPresetBrowserViewModel(QObject* object);
    void setConfirmationDialogViewModel(QObject* object);

    /// Keeps the window's Controls palette on the theme's colours from now on.
    void followThemeIn(QQuickWindow* window);

Q_SIGNALS:
    void windowObjectsChanged();

private:
    static void warnMissing(const char* qmlName);
    void setWindowObject(QPointer<QObject>& slot, QObject* object);

    QPointer<Theme> themeObject;
    QPointer<Settings> settingsObject;
    QPointer<Animation> motionObject;
    QPointer<QObject> controller;
    QPointer<QObject> info;
    QPointer<QObject> mainModel;
    QPointer<QObject> perform;
    QPointer<QObject> links;
    QPointer<QObject> lab;
    QPointer<QObject> keyboard;
    QPointer<QObject> moduleGrid;
    QPointer<QObject> presetBrowser;
    QPointer<QObject> confirmation;
};

} // namespace vemo
