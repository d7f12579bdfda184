#include "VemoLibrary/controls/PlainDecimalNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace vemo {

std::optional<double> plainDecimalNumber(QStringView text) {
    // from_chars also reads "inf" and "nan"; only digits, a point and a leading minus pass.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u'.' || u == u'-')) return std::nullopt;
        bytes.push_back(static_cast<char>(u));
    }
    double number = 0.0;
    const char* const first = bytes.data();
    const char* const last = first + bytes.size();
    const auto [end, error] = std::from_chars(first, last, number, std::chars_format::fixed);
    if (error != std::errc() || end != last || !std::isfinite(number)) return std::nullopt;
    return number;
}

} // namespace vemo
