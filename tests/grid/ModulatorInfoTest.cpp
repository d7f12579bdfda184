/*
 * Tests the JSON form of a modulator's info: encoding is compact, and decode reverses encode for
 * addresses from 1 to the 32-bit maximum.
 */
#include "VemoLibrary/grid/ModulatorInfo.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(ModulatorInfo, EncodesCompactlyAndRoundTrips) {
    EXPECT_EQ(ModulatorInfo{{7}}.encode(), QByteArray(R"({"address":{"rawValue":7}})"));
    // 4294967295 is the largest 32-bit value; with 0 and 4294967296 refused below, both ends of
    // the accepted range are covered.
    for (const int64_t raw : {int64_t{1}, int64_t{7}, int64_t{4294967295}}) {
        const ModulatorInfo info{{raw}};
        EXPECT_EQ(ModulatorInfo::decode(info.encode()), info) << raw;
    }
}

// Each input here must yield nullopt: a wrong shape, a wrong key, a non-integer, an out-of-range
// value, broken JSON or empty text.
TEST(ModulatorInfo, RefusesEverythingButAnAddressObject) {
    const char* refused[] = {
        R"({"address":7})",
        R"({})",
        R"({"address":{"rawValue":0}})",
        R"({"address":{"rawValue":4294967296}})",
        R"({"address":{"rawValue":-3}})",
        R"({"address":{"rawValue":2.5}})",
        R"({"address":{"rawValue":"7"}})",
        R"({"address":{}})",
        R"({"modulator":{"rawValue":7}})",
        R"([{"address":{"rawValue":7}}])",
        R"({"address":{"rawValue":7})",
        "",
    };
    for (const char* text : refused)
        EXPECT_EQ(ModulatorInfo::decode(QByteArray(text)), std::nullopt) << text;
}

TEST(ModulatorInfo, SharesTheReverseDomainOfTheWindowsDragTypes) {
    EXPECT_EQ(ModulatorInfo::modulatorInfoType(),
              QStringLiteral("application/x-com.tovrin.vemo.modulator-info"));
}

} // namespace
} // namespace vemo
