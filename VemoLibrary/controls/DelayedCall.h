#pragma once

#include <QObject>

#include <functional>

namespace vemo {

/// Runs a function on the main thread after a delay in milliseconds, unless the context object
/// is gone by then: a control's pending work dies with the control. Injectable, so tests run
/// the delay themselves.
using DelayedCall = std::function<void(int milliseconds, QObject* context, std::function<void()>)>;

/// The production form: a single-shot timer owned by the context object.
DelayedCall singleShotDelayedCall();

} // namespace vemo
