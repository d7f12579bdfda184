/*
 * Puts an unparented publisher made off the main thread onto the application's thread, and stores
 * each error before emitting it so that later subscribers can read it.
 */
#include "VemoLibrary/presets/PresetPublisher.h"

#include "platform/audiounit/model/MainThread.h"

namespace vemo {

PresetPublisher::PresetPublisher(QObject* parent) : QObject(parent) {
    if (!isMainThread() && parent == nullptr) moveToThread(QCoreApplication::instance()->thread());
}

void PresetPublisher::sendError(const VemoError& error) {
    latestError = error;
    Q_EMIT errorSubject(error);
}

} // namespace vemo
