#pragma once

#include "VemoLibrary/controls/ParameterSliderType.h"

#include <QRectF>
#include <QSizeF>

namespace vemo {

/// The measures of one slider or dial kind at a unit length u and touch target t (points).
struct ParameterSliderMeasures {
    enum class DragDirection { horizontal, vertical };

    /// The slider's track length L (0 for dials).
    double sliderLength = 0.0;
    /// Dial diameter D and ring thickness (0 for sliders).
    double dialDiameter = 0.0;
    double ringThickness = 0.0;
    /// The space the control takes: the padded dial or the slider's touch band, and the
    /// modulation ring around a large dial.
    QSizeF cell;
    /// The connector bar of an attached dial, in cell coordinates; empty for the others.
    QRectF connector;
    DragDirection drag = DragDirection::vertical;
    /// Points of drag that cover the whole range: L − 1.5 u for sliders, 10 u for dials.
    double dragTravel = 0.0;
    /// Diameter of the modulation ring around a dial: D + 0.375 u.
    double modulationRingDiameter = 0.0;
    /// The gap a slider with button leaves between button and control: 0.25 u beside a
    /// horizontal slider, none otherwise.
    double defaultButtonSpacing = 0.0;

    /// `sliderLength` is the slider's track length; none (0, negative or not finite) means 10 u.
    static ParameterSliderMeasures of(ParameterSliderType type, double unitLength,
                                      double touchTarget, double sliderLength = 0.0);
};

} // namespace vemo
