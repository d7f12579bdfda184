#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace vemo {

/// A request to confirm a destructive action: the alert's title and the title of the
/// destructive button, both shown verbatim, and the handler told whether the user chose the
/// action (true) or cancelled (false).
struct ConfirmationDialogData {
    QString title;
    QString actionTitle;
    std::function<void(bool confirmed)> onAction;
};

/// Whether a confirmation is up: exactly while data is pending.
bool confirmationDialogIsPresentedGet(const std::optional<ConfirmationDialogData>& data);
/// Taking the confirmation down (false) clears the pending data; true does nothing.
void confirmationDialogIsPresentedSet(std::optional<ConfirmationDialogData>& data,
                                      bool isPresented);

} // namespace vemo
