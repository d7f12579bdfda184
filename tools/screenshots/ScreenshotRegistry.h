#pragma once

#include "tools/screenshots/ScreenshotEntry.h"

#include <vector>

namespace vemo::screenshots {

/// Every picture, in the order they are taken. Each subsystem lists its views in a function of
/// its own (entries/<Subsystem>Screenshots.cpp) that allScreenshots() joins.
std::vector<ScreenshotEntry> allScreenshots();

std::vector<ScreenshotEntry> themeScreenshots();
std::vector<ScreenshotEntry> controlsScreenshots();
std::vector<ScreenshotEntry> settingsScreenshots();
std::vector<ScreenshotEntry> stepperToggleGraphScreenshots();
std::vector<ScreenshotEntry> aboutAndGuideScreenshots();
std::vector<ScreenshotEntry> mainScreenshots();
std::vector<ScreenshotEntry> screensScreenshots();
std::vector<ScreenshotEntry> moduleFrameScreenshots();
std::vector<ScreenshotEntry> pluginWindowScreenshots();
std::vector<ScreenshotEntry> browserScreenshots();
std::vector<ScreenshotEntry> midiEditorScreenshots();
std::vector<ScreenshotEntry> modulationScreenshots();
std::vector<ScreenshotEntry> lanesScreenshots();
std::vector<ScreenshotEntry> audioEditorScreenshots();
std::vector<ScreenshotEntry> plainAndDisplayAudioEditorScreenshots();
std::vector<ScreenshotEntry> modulatorEditorScreenshots();
std::vector<ScreenshotEntry> pitchEditorScreenshots();

} // namespace vemo::screenshots
