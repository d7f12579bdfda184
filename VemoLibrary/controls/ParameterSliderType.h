#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace vemo {

/// The ten kinds of slider and dial. horizontalDial and smallHorizontalDial look and behave
/// exactly like dial and smallDial; the four attached dials are small dials with a connector
/// bar towards a neighbouring control.
enum class ParameterSliderType {
    horizontal,
    vertical,
    dial,
    horizontalDial,
    smallDial,
    smallHorizontalDial,
    topAttachedDial,
    bottomAttachedDial,
    leadingAttachedDial,
    trailingAttachedDial,
};

inline constexpr std::array<ParameterSliderType, 10> allParameterSliderTypes{
    ParameterSliderType::horizontal,
    ParameterSliderType::vertical,
    ParameterSliderType::dial,
    ParameterSliderType::horizontalDial,
    ParameterSliderType::smallDial,
    ParameterSliderType::smallHorizontalDial,
    ParameterSliderType::topAttachedDial,
    ParameterSliderType::bottomAttachedDial,
    ParameterSliderType::leadingAttachedDial,
    ParameterSliderType::trailingAttachedDial,
};

/// The case's name as the views spell it ("smallDial").
QString parameterSliderTypeName(ParameterSliderType type);
std::optional<ParameterSliderType> parameterSliderTypeFromName(QStringView name);

constexpr bool isDial(ParameterSliderType type) {
    return type != ParameterSliderType::horizontal && type != ParameterSliderType::vertical;
}
/// The 3.5 u dials; every other dial is a 2.25 u one.
constexpr bool isLargeDial(ParameterSliderType type) {
    return type == ParameterSliderType::dial || type == ParameterSliderType::horizontalDial;
}

} // namespace vemo
