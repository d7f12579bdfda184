/*
 * Watches one folder through a QFileSystemWatcher created on the main thread and runs the handler
 * when the folder's entries change. Construction off the main thread defers start through a weak
 * token, so a monitor destroyed first never starts. Each change re-adds the folder to the watch
 * before the handler runs. The destructor deletes the watcher at once, or later if it runs inside
 * the handler.
 */
#include "VemoLibrary/presets/FolderMonitor.h"

#include "platform/audiounit/model/MainThread.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

namespace vemo {

FolderMonitor::FolderMonitor(QString folder, Handler folderHandler)
    : folderPath(std::move(folder)), handler(std::move(folderHandler)) {
    if (isMainThread()) {
        start();
    } else {
        // The weak_ptr expires when the monitor and its alive pointer are destroyed, so the posted
        // start is skipped for a monitor already gone.
        postToMainThread([this, token = std::weak_ptr<bool>(alive)] {
            if (token.lock()) start();
        });
    }
}

FolderMonitor::~FolderMonitor() {
    if (!watcher) return;
    // Cuts the lambda's connection first, so no queued or later signal reaches a destroyed
    // monitor.
    QObject::disconnect(watcher, nullptr, nullptr, nullptr);
    // dispatching is true only inside the handler, where the watcher is still emitting its signal,
    // so its deletion is deferred.
    if (*dispatching)
        watcher->deleteLater();
    else
        delete watcher; // at once: every watcher holds a system watch instance
}

void FolderMonitor::start() {
    watcher = new QFileSystemWatcher();
    // The watcher is the connection's context, so the connection ends with the watcher. busy holds
    // its own share of the flag, which stays valid after the handler destroys the monitor.
    QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, watcher,
                     [this, busy = dispatching](const QString&) {
                         rewatch();
                         // A copy, called last: the handler may destroy this monitor.
                         if (const Handler call = handler) {
                             *busy = true;
                             call();
                             *busy = false;
                         }
                     });
    rewatch();
}

bool FolderMonitor::isWatching() const {
    return watcher && watcher->directories().contains(folderPath);
}

void FolderMonitor::rewatch() {
    // Skips a folder already watched or not currently a directory; a missing folder stays
    // unwatched until a later rewatch finds it.
    if (!watcher || isWatching() || !QFileInfo(folderPath).isDir()) return;
    watcher->addPath(folderPath);
}

} // namespace vemo
