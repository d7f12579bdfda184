#pragma once

#include <QString>

#include <functional>
#include <memory>

class QFileSystemWatcher;

namespace vemo {

/// Calls its handler on the main thread whenever an entry is added to, removed from or renamed
/// within one folder. A folder that cannot be watched (missing, unreadable) never fires.
///
/// The watcher lives on the main thread: a monitor made on another thread starts watching
/// once the main thread runs. Destroy the monitor on the main thread; it may be destroyed from
/// inside its own handler.
class FolderMonitor {
public:
    using Handler = std::function<void()>;

    FolderMonitor(QString folder, Handler handler);
    ~FolderMonitor();
    FolderMonitor(const FolderMonitor&) = delete;
    FolderMonitor& operator=(const FolderMonitor&) = delete;

    const QString& folder() const { return folderPath; }
    /// Whether the folder is being watched now.
    bool isWatching() const;
    /// Watches the folder again when it was deleted and made anew: the platform watcher drops
    /// a deleted folder for good.
    void rewatch();

private:
    void start();

    QString folderPath;
    Handler handler;
    QFileSystemWatcher* watcher = nullptr; // never deleted inside its own signal
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    /// True while the handler runs.
    std::shared_ptr<bool> dispatching = std::make_shared<bool>(false);
};

} // namespace vemo
