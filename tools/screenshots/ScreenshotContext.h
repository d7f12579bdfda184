#pragma once

#include "platform/audiounit/model/AUParameterTree.h"
#include "platform/audiounit/render/AudioUnitTypes.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTemporaryDir>

#include <memory>

namespace vemo {
class Theme;
class VemoViewController;
class ViewEnvironment;
} // namespace vemo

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
    /// A tree of one module's parameters with their texts: "On" (two states), "Cutoff" (Hz,
    /// logarithmic), "Resonance" (%), "Gain" (dB, bipolar), "Type" (a list of four), "Steps"
    /// (whole numbers 1 ... 32) and "Voices" (whole numbers 1 ... 8), addressed
    /// (1 << 32) | index.
    const std::shared_ptr<AUParameterTree>& parameterTree();

    /// A window built over a real unit of that component (its Default preset, its preset store
    /// in a folder of the picture's own), shown at that size (at 100 %, scaled with the
    /// picture). Its models fill the picture's environment, where the views of a window find
    /// them (lanes, perform strip, toolbar). One per picture: a second call returns the first
    /// window.
    VemoViewController& window(const AudioComponentDescription& description, QSize size);
    /// A size given at 100 % as the picture has it: times the theme's zoom.
    QSize pictureSize(QSize size) const;
    /// The size times the factor, rounded to whole pixels.
    static QSize scaled(QSize size, double factor);
    /// Hands the window's models to the picture's environment, when a setup made a window.
    void fillEnvironment(ViewEnvironment& environment) const;

private:
    Theme& pictureTheme;
    QObject objects;
    std::shared_ptr<AUParameterTree> tree;
    QTemporaryDir presetFolder;
    QPointer<VemoViewController> controller;
};

} // namespace vemo::screenshots
