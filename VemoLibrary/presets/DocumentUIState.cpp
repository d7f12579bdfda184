#include "VemoLibrary/presets/DocumentUIState.h"

#include "platform/audiounit/model/MainThread.h"

namespace vemo {

void DocumentUIState::restoreInitialState(Restore restoreClosure) {
    postToMainThread([self = shared_from_this(), closure = std::move(restoreClosure)] {
        const QVariantMap parked = self->initialState;
        if (closure) closure(parked);
        self->initialState = QVariantMap{};
    });
}

} // namespace vemo
