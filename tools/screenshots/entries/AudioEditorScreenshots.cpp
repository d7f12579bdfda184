#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

namespace vemo::screenshots {

/// The audio modules' editors, each in every layout it has.
std::vector<ScreenshotEntry> audioEditorScreenshots() {
    std::vector<ScreenshotEntry> entries;
    return entries;
}

} // namespace vemo::screenshots
