/*
 * Maps the Stereo Delay pages to their tab titles, and maps a title back by searching the three
 * pages in tab order.
 */
#include "VemoLibrary/editors/audio/DelayModuleTab.h"

namespace vemo {

QString delayModuleTabTitle(DelayModuleTab tab) {
    switch (tab) {
    case DelayModuleTab::leftDelay:
        return QStringLiteral("Left Delay");
    case DelayModuleTab::global:
        return QStringLiteral("Global");
    case DelayModuleTab::rightDelay:
        return QStringLiteral("Right Delay");
    }
    // Reached only for a value outside the three enumerators, and then gives an empty title.
    return {};
}

std::optional<DelayModuleTab> delayModuleTab(const QString& title) {
    for (const DelayModuleTab tab : allDelayModuleTabs)
        if (delayModuleTabTitle(tab) == title) return tab;
    return std::nullopt;
}

} // namespace vemo
