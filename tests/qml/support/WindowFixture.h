#pragma once

// A window as the application and the plug-in show it: a view controller with its own engine and
// window, and real units whose preset stores live in a temporary folder. Any Qt warning fails the
// test (QmlViewTest).

#include "VemoLibrary/main/VemoViewController.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>

namespace vemo::test {

class WindowFixture : public QmlViewTest {
protected:
    WindowFixture();
    ~WindowFixture() override;

    /// The plug-in's instrument ('aumu' with a subtype of its own).
    static AudioComponentDescription pluginInstrument();
    VemoAudioUnit::Options unitOptions() const;
    /// A new unit of the component, over the temporary preset folder; the test fails without.
    std::shared_ptr<VemoAudioUnit> makeUnit(
        const AudioComponentDescription& description = VemoAudioUnit::applicationComponentDescription);

    /// The controller under test, made on first use with the temporary preset folder.
    VemoViewController& controller();
    /// Loads the controller's view, sizes and shows its window and waits until it is active.
    QQuickWindow& showWindow(QSize size = {1024, 768});
    /// A built window for a new application unit, shown.
    QQuickWindow& showBuiltWindow(QSize size = {1024, 768});

    /// The controller window's item of that objectName, or null.
    template <class T = QQuickItem> T* findInWindow(const QString& objectName) {
        QQuickWindow* window = controller().viewWindow();
        if (window == nullptr) return nullptr;
        if (objectName == window->contentItem()->objectName())
            return qobject_cast<T*>(window->contentItem());
        return window->contentItem()->findChild<T*>(objectName);
    }
    /// The item's centre in the window.
    static QPointF centreOf(const QQuickItem& item);
    void clickInWindow(QPointF at);
    void keyInWindow(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    /// Runs queued calls (a unit's hand-over, grid notices, the restore step).
    static void spin(int times = 3);

    QTemporaryDir presetFolder;

private:
    std::unique_ptr<VemoViewController> viewController;
};

} // namespace vemo::test
