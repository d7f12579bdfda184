#pragma once

#include "platform/audiounit/model/AUParameterTree.h"

#include <QObject>

#include <memory>

namespace vemo {
class Theme;
}

namespace vemo::screenshots {

/// What an entry's setup may use to make its view's inputs: the theme of the picture, a small
/// parameter tree of typical parameters for fake view models, and an owner for the objects it
/// makes (they live until the picture is taken).
class ScreenshotContext {
public:
    explicit ScreenshotContext(Theme& theme);
    ~ScreenshotContext();

    Theme& theme() { return pictureTheme; }
    /// Parent of the view models a setup makes; deleted after the picture.
    QObject* owner() { return &objects; }
    /// A tree of one module's parameters with their texts: "Cutoff" (Hz, logarithmic),
    /// "Resonance" (%), "Gain" (dB, bipolar), "Type" (a list of four) and "On" (two states),
    /// addressed (1 << 32) | index.
    const std::shared_ptr<AUParameterTree>& parameterTree();

private:
    Theme& pictureTheme;
    QObject objects;
    std::shared_ptr<AUParameterTree> tree;
};

} // namespace vemo::screenshots
