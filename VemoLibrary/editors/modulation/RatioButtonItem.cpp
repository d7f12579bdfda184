/*
 * Holds the Pitch Ratio menu: a fixed table of 27 ratios, turned on first use into items with
 * display texts, plus a lookup that reduces a ratio by its greatest common divisor before
 * searching the table in order.
 */
#include "VemoLibrary/editors/modulation/RatioButtonItem.h"

#include <numeric>

namespace vemo {

namespace {

struct Row {
    int numerator;
    int denominator;
    const char* name; ///< none for the ratios beyond an octave
};

constexpr Row rows[] = {
    {1, 4, nullptr},          {1, 3, nullptr},          {1, 2, "Octave"},
    {8, 15, "Major Seventh"}, {9, 16, "Minor Seventh"}, {3, 5, "Major Sixth"},
    {5, 8, "Minor Sixth"},    {2, 3, "Perfect Fifth"},  {3, 4, "Perfect Fourth"},
    {4, 5, "Major Third"},    {5, 6, "Minor Third"},    {8, 9, "Major Second"},
    {15, 16, "Minor Second"}, {1, 1, "Unison"},         {16, 15, "Minor Second"},
    {9, 8, "Major Second"},   {6, 5, "Minor Third"},    {5, 4, "Major Third"},
    {4, 3, "Perfect Fourth"}, {3, 2, "Perfect Fifth"},  {8, 5, "Minor Sixth"},
    {5, 3, "Major Sixth"},    {16, 9, "Minor Seventh"}, {15, 8, "Major Seventh"},
    {2, 1, "Octave"},         {3, 1, nullptr},          {4, 1, nullptr},
};

} // namespace

const std::vector<RatioButtonItem>& RatioButtonItem::all() {
    // A function-local static is built once, on first call, even with concurrent callers.
    static const std::vector<RatioButtonItem> items = [] {
        std::vector<RatioButtonItem> made;
        made.reserve(std::size(rows));
        for (const Row& row : rows) {
            // Denominator first: row {1, 4} reads "4:1", and with no name nothing is appended.
            QString text = QStringLiteral("%1:%2").arg(row.denominator).arg(row.numerator);
            if (row.name != nullptr) text += QStringLiteral(" (%1)").arg(QLatin1String(row.name));
            made.push_back({row.numerator, row.denominator, text});
        }
        return made;
    }();
    return items;
}

int RatioButtonItem::indexOfRatio(int numerator, int denominator) {
    // For example 6 and 4 give divisor 2, hence 3 over 2, found at index 19. 0 over 4 reduces to 0
    // over 1, which no row holds, so the result is -1.
    const int divisor = std::gcd(numerator, denominator);
    // std::gcd is 0 only for 0 and 0; returning here avoids dividing by zero.
    if (divisor == 0) return -1;
    const auto& items = all();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].numerator == numerator / divisor &&
            items[i].denominator == denominator / divisor)
            return static_cast<int>(i);
    return -1;
}

} // namespace vemo
