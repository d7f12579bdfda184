#pragma once

#include <QString>

#include <array>
#include <optional>

namespace vemo {

/// The Stereo Delay editor's pages, in the order of its tab strip.
enum class DelayModuleTab { leftDelay, global, rightDelay };

constexpr std::array<DelayModuleTab, 3> allDelayModuleTabs = {
    DelayModuleTab::leftDelay, DelayModuleTab::global, DelayModuleTab::rightDelay};

/// The page's title: "Left Delay", "Global", "Right Delay".
QString delayModuleTabTitle(DelayModuleTab tab);
/// The page of exactly that title; none for any other text.
std::optional<DelayModuleTab> delayModuleTab(const QString& title);

} // namespace vemo
