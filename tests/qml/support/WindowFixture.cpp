/*
 * Implements WindowFixture: controller() makes a VemoViewController on first use whose unit
 * options point the presets at the temporary folder and the factory resources. The show helpers
 * load its view, wait up to five seconds for activation and spin; the input helpers send to the
 * controller's window and spin too, so queued reactions have run before a test asserts. spin
 * delivers posted events and deferred deletions a few times. The destructor drops the controller
 * and spins, so the objects it left for deletion go before QmlViewTest's members.
 */
#include "tests/qml/support/WindowFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

namespace vemo::test {

WindowFixture::WindowFixture() = default;

WindowFixture::~WindowFixture() {
    viewController.reset();
    // Deletes what the controller handed to deleteLater before the base class's host and theme go.
    spin();
}

AudioComponentDescription WindowFixture::pluginInstrument() {
    // Type MusicDevice with the plug-in's subtype and manufacturer; flags and mask are zero.
    return {kAudioUnitType_MusicDevice, fourCharCode("VemP"), componentManufacturer, 0, 0};
}

VemoAudioUnit::Options WindowFixture::unitOptions() const {
    // User presets go to the temporary folder, factory presets come from the resources.
    return {PresetManager::Locations{presetFolder.path(), QStringLiteral(":/FactoryPresets")}};
}

std::shared_ptr<VemoAudioUnit> WindowFixture::makeUnit(const AudioComponentDescription& description) {
    VemoAudioUnit::MakeResult made = VemoAudioUnit::make(description, unitOptions());
    // EXPECT is not fatal: on an error the unit is returned as made.
    EXPECT_FALSE(made.error) << (made.error ? made.error->message().toStdString() : "");
    return made.unit;
}

VemoViewController& WindowFixture::controller() {
    if (!viewController) {
        settingsStore(); // the store exists before the controller's theme reads it
        viewController = std::make_unique<VemoViewController>();
        // Set before any view is loaded, so every unit the controller makes uses the temporary
        // folder.
        viewController->audioUnitOptions = unitOptions();
    }
    return *viewController;
}

QQuickWindow& WindowFixture::showWindow(QSize size) {
    QQuickWindow& window = *controller().loadViewIfNeeded();
    window.resize(size);
    window.show();
    window.requestActivate();
    // If the deadline passes, the EXPECT fails but the window is still returned.
    const QDeadlineTimer deadline(5000);
    while (!window.isActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(window.isActive());
    spin();
    return window;
}

QQuickWindow& WindowFixture::showBuiltWindow(QSize size) {
    // The load result is set before the window is shown, so the view is built for this unit.
    controller().setAudioUnitLoadResult(VemoViewController::LoadResult(makeUnit()));
    QQuickWindow& window = showWindow(size);
    EXPECT_NE(controller().mainView(), nullptr);
    return window;
}

QPointF WindowFixture::centreOf(const QQuickItem& item) {
    return item.mapToScene({item.width() / 2, item.height() / 2});
}

void WindowFixture::clickInWindow(QPointF at) {
    QTest::mouseClick(controller().viewWindow(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
    // Lets the click's queued reactions run before the test reads anything.
    spin();
}

void WindowFixture::keyInWindow(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(controller().viewWindow(), key, modifiers);
    spin();
}

void WindowFixture::spin(int times) {
    for (int i = 0; i < times; ++i) {
        QCoreApplication::processEvents();
        // Deletions posted with deleteLater are delivered here; processEvents outside a running
        // event loop does not run them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace vemo::test
