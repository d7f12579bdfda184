#pragma once

#include "VemoLibrary/controls/ParameterToggleAction.h"

namespace vemo {

/// The key-shaped toggle: a press sets the other state as a gesture change (a numeric value is
/// written at once), then a list writes its index, then release; a cancel writes only a list's
/// unchanged index again before the release.
class PianoKeyToggleAction : public ParameterToggleAction {
    Q_OBJECT
    QML_ELEMENT

public:
    using ParameterToggleAction::ParameterToggleAction;

    void begin() override;
    void press() override;
    void cancel() override;

private:
    void finish();
};

} // namespace vemo
