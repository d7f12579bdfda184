#pragma once

#include <QString>

#include <vector>

namespace vemo {

/// One ratio the Pitch Ratio editor's menu offers: its whole numerator and denominator and the
/// text the menu shows, denominator first ("2:3 (Perfect Fifth)" sets 3 over 2).
struct RatioButtonItem {
    int numerator = 1;
    int denominator = 1;
    QString displayText;

    bool operator==(const RatioButtonItem&) const = default;

    /// The 27 items from two octaves down to two octaves up, in ascending ratio; built once.
    static const std::vector<RatioButtonItem>& all();
    /// The index of the item equal to numerator / denominator once reduced; -1 when none is
    /// (also for 0 / 0).
    static int indexOfRatio(int numerator, int denominator);
};

} // namespace vemo
