/*
 * Works out the sizes of a slider or dial from a unit length u and a touch target t. Sliders get a
 * track length (10 u when none is usable), a cell made of the track and the touch band, and a drag
 * travel equal to the track minus a 1.5 u handle. Dials get a diameter, a ring thickness and a
 * modulation ring diameter. Their cell is padded to at least 3 u wide and t high, then widened to
 * fit the ring. Attached dials also get a connector rectangle on the cell edge that faces their
 * neighbour.
 */
#include "VemoLibrary/controls/ParameterSliderMeasures.h"

#include <algorithm>
#include <cmath>

namespace vemo {

ParameterSliderMeasures ParameterSliderMeasures::of(ParameterSliderType type, double u, double t,
                                                    double sliderLength) {
    ParameterSliderMeasures m;
    const double normalHandleWidth = 1.5 * u;
    if (!isDial(type)) {
        // A zero, negative, NaN or infinite length falls back to 10 u; with u = 8 that gives an
        // 80-point track and a drag travel of 80 − 12 = 68.
        const double length =
            std::isfinite(sliderLength) && sliderLength > 0.0 ? sliderLength : 10.0 * u;
        m.sliderLength = length;
        m.dragTravel = length - normalHandleWidth;
        if (type == ParameterSliderType::horizontal) {
            m.cell = {length, t};
            m.drag = DragDirection::horizontal;
            m.defaultButtonSpacing = 0.25 * u;
        } else {
            m.cell = {t, length};
        }
        return m;
    }

    const bool large = isLargeDial(type);
    const double d = large ? 3.5 * u : 2.25 * u;
    m.dialDiameter = d;
    m.ringThickness = large ? 0.25 * u : 0.125 * u;
    // The ring stands 0.1875 u out on each side, so with u = 8 a small dial of 18 gets a ring of
    // 21.
    m.modulationRingDiameter = d + 2.0 * (0.0625 * u + 0.125 * u);
    m.dragTravel = 10.0 * u;
    // The padded dial, and the modulation ring that may stand out of it.
    const double paddedWidth = d + 2.0 * std::max((3.0 * u - d) / 2.0, 0.0);
    const double paddedHeight = d + 2.0 * std::max((t - d) / 2.0, 0.0);
    m.cell = {std::max(paddedWidth, m.modulationRingDiameter),
              std::max(paddedHeight, m.modulationRingDiameter)};

    const double w = m.cell.width();
    const double h = m.cell.height();
    // Both bar sizes come from the small dial's 2.25 u. The vertical bar spans half the room that
    // t leaves beside the dial, and the horizontal one spans 0.375 u.
    const QSizeF vertical{0.125 * u, (t - 2.25 * u) / 2.0};
    const QSizeF horizontal{(3.0 * u - 2.25 * u) / 2.0, 0.125 * u};
    switch (type) {
    case ParameterSliderType::topAttachedDial:
        // The bar sits on the cell's bottom edge, centred across.
        m.connector = {QPointF{(w - vertical.width()) / 2.0, h - vertical.height()}, vertical};
        break;
    case ParameterSliderType::bottomAttachedDial:
        m.connector = {QPointF{(w - vertical.width()) / 2.0, 0.0}, vertical};
        break;
    case ParameterSliderType::leadingAttachedDial:
        // The bar sits on the cell's right edge, centred along the height.
        m.connector = {QPointF{w - horizontal.width(), (h - horizontal.height()) / 2.0},
                       horizontal};
        break;
    case ParameterSliderType::trailingAttachedDial:
        m.connector = {QPointF{0.0, (h - horizontal.height()) / 2.0}, horizontal};
        break;
    // Plain dials keep an empty connector; sliders have already returned above.
    default:
        break;
    }
    return m;
}

} // namespace vemo
