/*
 * Joins every subsystem's entry list into one vector, in the order the pictures are taken.
 */
#include "tools/screenshots/ScreenshotRegistry.h"

namespace vemo::screenshots {

std::vector<ScreenshotEntry> allScreenshots() {
    std::vector<ScreenshotEntry> entries;
    // Each list is moved onto the end in the order of this initializer list, so reordering it
    // reorders the pictures.
    for (auto subsystem : {&themeScreenshots, &controlsScreenshots, &settingsScreenshots,
                           &stepperToggleGraphScreenshots, &aboutAndGuideScreenshots,
                           &mainScreenshots, &screensScreenshots, &moduleFrameScreenshots,
                           &pluginWindowScreenshots, &browserScreenshots, &midiEditorScreenshots,
                           &modulationScreenshots, &lanesScreenshots, &audioEditorScreenshots,
                           &plainAndDisplayAudioEditorScreenshots, &modulatorEditorScreenshots}) {
        std::vector<ScreenshotEntry> more = subsystem();
        entries.insert(entries.end(), std::make_move_iterator(more.begin()),
                       std::make_move_iterator(more.end()));
    }
    // The pitch editor's entries come last, appended one by one after the loop.
    for (ScreenshotEntry& more : pitchEditorScreenshots()) entries.push_back(std::move(more));
    return entries;
}

} // namespace vemo::screenshots
