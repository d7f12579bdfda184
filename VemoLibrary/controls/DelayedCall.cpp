/*
 * Wraps QTimer::singleShot as the delayed call, so the context object's lifetime bounds the
 * pending call.
 */
#include "VemoLibrary/controls/DelayedCall.h"

#include <QTimer>

namespace vemo {

DelayedCall singleShotDelayedCall() {
    return [](int milliseconds, QObject* context, std::function<void()> f) {
        QTimer::singleShot(milliseconds, context, std::move(f));
    };
}

} // namespace vemo
