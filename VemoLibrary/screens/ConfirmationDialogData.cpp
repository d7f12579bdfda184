/*
 * Wraps a pending confirmation's optional data as a presented flag; the flag can only be set to
 * dismiss, which clears the data.
 */
#include "VemoLibrary/screens/ConfirmationDialogData.h"

namespace vemo {

bool confirmationDialogIsPresentedGet(const std::optional<ConfirmationDialogData>& data) {
    return data.has_value();
}

void confirmationDialogIsPresentedSet(std::optional<ConfirmationDialogData>& data,
                                      bool isPresented) {
    if (!isPresented) data.reset();
}

} // namespace vemo
