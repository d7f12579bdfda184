/*
 * Pins the text of the shared number formatters under an English and a German locale.
 * signedIntegerString, signedDecimalString and decimalString are checked together through one
 * table per locale. Separate tests cover the strict decimal parser and the formatter objects. A
 * LocaleGuard sets the locale for the length of each test, so the expected separators depend on
 * it.
 */
#include "VemoLibrary/model/NumberFormatter.h"
#include "tests/model/LocaleGuard.h"

#include "tests/model/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vemo {
namespace {

using test::LocaleGuard;

// U+2212 is the typographic minus that the signed strings use. decimalString uses the ASCII
// hyphen, as the -0.4 and -inf rows show.
const QString minus = QStringLiteral("\u2212");
const QString infinity = QStringLiteral("\u221E");
constexpr double inf = std::numeric_limits<double>::infinity();

// One row holds the value and the expected output of each of the three functions for it.
struct Case {
    double value;
    QString signedInteger;
    QString signedDecimal;
    QString decimal;
};

// The value goes into the trace, so a failing row shows which input it was.
void check(const Case& c) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    EXPECT_EQ(signedIntegerString(c.value), c.signedInteger);
    EXPECT_EQ(signedDecimalString(c.value), c.signedDecimal);
    EXPECT_EQ(decimalString(c.value), c.decimal);
}

TEST(NumberFormatter, TheThreeFunctionsInEnglish) {
    const LocaleGuard locale(LocaleGuard::english());
    // The rows pin a shared rule: at most three significant digits, and at most two fraction
    // digits. So 0.125 gives "0.12", 123.4 gives "123", and 99999 gives "100000". A plus sign
    // appears for any positive value, even one that rounds to zero (0.004 gives "+0"). Zero and
    // -0.0 get no sign. Whole numbers round half to even, so 2.5 gives "+2" and 3.5 gives "+4".
    const Case cases[] = {
        {0.0, "0", "0.00", "0.00"},
        {-0.0, "0", "0.00", "0.00"},
        {0.004, "+0", "+0.00", "0.00"},
        {0.4, "+0", "+0.40", "0.40"},
        {-0.4, minus + "0", minus + "0.40", "-0.40"},
        {0.999, "+1", "+1.00", "1.00"},
        {1.0, "+1", "+1.00", "1.00"},
        {2.5, "+2", "+2.50", "2.50"},
        {3.5, "+4", "+3.50", "3.50"},
        {-12.34, minus + "12", minus + "12.3", "-12.3"},
        {123.4, "+123", "+123", "123"},
        {1234.0, "+1234", "+1230", "1230"},
        {99999.0, "+99999", "+100000", "100000"},
        {0.125, "+0", "+0.12", "0.12"}, // an exact tie rounds to even
        {2.675, "+3", "+2.67", "2.67"}, // just below the tie in binary
        {1.125, "+1", "+1.12", "1.12"}, // an exact tie at the third digit
        {-25.0, minus + "25", minus + "25.0", "-25.0"},
        {1.0e20, "+100000000000000000000", "+100000000000000000000", "100000000000000000000"},
        {inf, "+" + infinity, "+" + infinity, infinity},
        {-inf, minus + infinity, minus + infinity, "-" + infinity},
        {std::nan(""), "NaN", "NaN", "NaN"},
    };
    for (const Case& c : cases) check(c);
}

// Under German rules only the comma changes. The 1234 row shows that no thousands grouping is
// added.
TEST(NumberFormatter, OnlyTheDecimalSeparatorComesFromTheLocale) {
    const LocaleGuard locale(LocaleGuard::german());
    const Case cases[] = {
        {0.0, "0", "0,00", "0,00"},
        {0.5, "+0", "+0,50", "0,50"},
        {-12.34, minus + "12", minus + "12,3", "-12,3"},
        {1234.0, "+1234", "+1230", "1230"}, // no grouping
        {2.5, "+2", "+2,50", "2,50"},
    };
    for (const Case& c : cases) check(c);
    // The parser keeps "." whatever the locale.
    EXPECT_EQ(decimalParserFormatter().number(u"0.5"), 0.5);
    EXPECT_EQ(decimalParserFormatter().number(u"0,5"), std::nullopt);
    EXPECT_EQ(decimalParserFormatter().string(12.5), "12.5");
    // twoDecimalsFormatter, unlike the parser, accepts the locale's comma when reading.
    EXPECT_EQ(twoDecimalsFormatter().number(u"0,5"), 0.5);
}

// The parser takes an optional sign, digits and at most one point, with whitespace trimmed.
// Whitespace includes the em space. Exponents, hex, the typographic minus, inf, nan, grouping and
// stray signs all give nullopt.
TEST(NumberFormatter, TheParserReadsPlainDecimalNumbersOnly) {
    const LocaleGuard locale(LocaleGuard::english());
    struct Parse {
        const char16_t* text;
        std::optional<double> number;
    };
    const Parse cases[] = {
        {u"12.5", 12.5}, {u"+3", 3.0},      {u" 7 \n", 7.0}, {u"-0.25", -0.25}, {u".5", 0.5},
        {u"5.", 5.0},    {u"\u20032", 2.0}, // em space trimmed
        {u"1,5", {}},    {u"1.2.3", {}},    {u"", {}},       {u"-", {}},        {u".", {}},
        {u"1e3", {}},    {u"\u22125", {}},  {u"+-5", {}},    {u"5-", {}},       {u"0x10", {}},
        {u"inf", {}},    {u"nan", {}},      {u"1 000", {}},  {u"abc", {}},
    };
    for (const Parse& c : cases) {
        // The input goes into the trace as UTF-8, because the rows hold non-ASCII text such as the
        // em space and U+2212.
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(decimalParserFormatter().number(c.text), c.number);
    }
}

TEST(NumberFormatter, FormatterObjects) {
    const LocaleGuard locale(LocaleGuard::english());
    EXPECT_EQ(integerFormatter().string(-3.0), "-3");
    // 2.5 gives "2", so integerFormatter rounds half to even, like signedIntegerString.
    EXPECT_EQ(integerFormatter().string(2.5), "2");
    EXPECT_EQ(signedIntegerFormatter().string(3.0), "+3");
    EXPECT_EQ(threeSignificantDigitsFormatter().string(0.5), "0.500");
    EXPECT_EQ(threeSignificantDigitsFormatter().string(0.012345), "0.0123");
    // The parser's formatter writes up to three fraction digits and drops trailing zeros. So
    // 1.23456 gives "1.235" and 2.0 gives "2".
    EXPECT_EQ(decimalParserFormatter().string(1.23456), "1.235");
    EXPECT_EQ(decimalParserFormatter().string(2.0), "2");
    // makeSignedCopy returns a separate formatter that adds a sign, using U+2212 for negatives.
    // The line after the copy checks that the source formatter is unchanged.
    const NumberFormatter copy = makeSignedCopy(twoDecimalsFormatter());
    EXPECT_EQ(copy.string(0.5), "+0.50");
    EXPECT_EQ(copy.string(-0.5), minus + "0.50");
    EXPECT_EQ(twoDecimalsFormatter().string(0.5), "0.50"); // the base keeps its own settings
}

} // namespace
} // namespace vemo
