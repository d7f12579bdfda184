#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"

#include <QStringList>

namespace vemo {

/// Whether a synced modulator runs free: Sync at "Free" (item 0).
inline bool isFreeRunning(const AUParameterViewModel* sync) {
    return sync->selectedIndex() == 0;
}

/// The rate a synced modulator runs at this moment: its Rate while Sync is "Free", otherwise
/// its Offset from the chosen division. The rate dial, its default values and the scope's
/// sideways drag all follow this one rule.
inline AUParameterViewModel* rateOfTheMoment(const AUParameterViewModel* sync,
                                             AUParameterViewModel* rate,
                                             AUParameterViewModel* offset) {
    return isFreeRunning(sync) ? rate : offset;
}

/// The values the rate dial offers: the modulator's own for Rate, none for Offset.
inline QStringList rateDefaultValues(const AUParameterViewModel* sync,
                                     const QStringList& freeValues) {
    return isFreeRunning(sync) ? freeValues : QStringList();
}

} // namespace vemo
