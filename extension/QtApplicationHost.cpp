#include "extension/QtApplicationHost.h"

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>

#include <glib.h>

#include <atomic>
#include <mutex>

namespace vemo {

namespace {

std::mutex creation; // two hosts' threads may instantiate at once
std::atomic<bool> owned{false};

// The application keeps pointers to its arguments for its whole life.
int argumentCount = 0;
char applicationName[] = "vemo";
char platformOption[] = "-platform";
char withDisplay[] = "xcb;offscreen";
char withoutDisplay[] = "offscreen";
char* arguments[] = {applicationName, platformOption, nullptr, nullptr};

} // namespace

void QtApplicationHost::ensureApplication() {
    const std::lock_guard lock(creation);
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // The window that comes later needs a platform that can show one; xcb gives up
        // (instead of stopping the host) when the display does not answer, and offscreen
        // takes over.
        arguments[2] = qEnvironmentVariableIsEmpty("DISPLAY") ? withoutDisplay : withDisplay;
        argumentCount = 3;
    } else {
        argumentCount = 1;
    }
    // Never deleted: Qt's own objects (and a later window's) may outlive every instance, and
    // a second application object in one process is not something Qt promises to support.
    new QGuiApplication(argumentCount, arguments);
    owned.store(true, std::memory_order_release);
}

bool QtApplicationHost::ownsApplication() {
    return owned.load(std::memory_order_acquire);
}

void QtApplicationHost::deliverPostedEvents() {
    if (!ownsApplication() || !isMainThread()) return;
    // Not processEvents(): that would also turn a host's GLib loop from inside its own call.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const char* QtApplicationHost::whyNoWindows() {
    QCoreApplication* application = QCoreApplication::instance();
    if (qobject_cast<QGuiApplication*>(application) == nullptr)
        return "the host's Qt application is not a QGuiApplication, so it cannot show windows";
    if (QThread::currentThread() != application->thread())
        return "the window was asked for on a thread other than the Qt application's";
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return "there is no X11 display (DISPLAY) to show the window on";
    return "";
}

bool QtApplicationHost::isInsideHostLoop() {
    if (!ownsApplication() || !isMainThread()) return false;
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Owning the default context says nothing on its own: the thread can hold it with no loop
    // running (it does under a host that only makes idle calls). A loop is running this call
    // only while one of its sources is being dispatched.
    return dispatcher != nullptr && dispatcher->inherits("QEventDispatcherGlib") &&
           g_main_depth() > 0 && g_main_context_is_owner(g_main_context_default()) != 0;
}

void QtApplicationHost::pumpEvents() {
    if (!ownsApplication() || !isMainThread()) return;
    if (!isInsideHostLoop()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    deliverPostedEvents();
}

} // namespace vemo
