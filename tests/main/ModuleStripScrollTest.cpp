// Where a lane's module strip scrolls to when its view is made anew: where it stood, moved just
// enough to show the module the grid change brought in.

#include "VemoLibrary/main/ModuleStripScroll.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace vemo {
namespace {

TEST(ModuleStripScrollTest, TheStripKeepsItsPlaceAndMovesJustEnoughToShowTheRevealedModule) {
    using Span = ModuleStripScroll::Span;
    // Each case gives the viewport width, the content width, the current offset, an optional
    // revealed span and the expected offset.
    struct Case {
        const char* what;
        double viewport, content, start;
        std::optional<Span> revealed;
        double contentX;
    };
    // NaN appears both as a span bound, which is ignored and leaves the offset where it stood, and
    // as a viewport width, which yields 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"nothing to show: where it stood", 400, 1000, 250, std::nullopt, 250},
        {"no further than the content's end", 400, 1000, 900, std::nullopt, 600},
        {"content narrower than the strip", 400, 300, 120, std::nullopt, 0},
        {"before the first layout", 0, 0, 250, std::nullopt, 0},
        {"a negative start", 400, 1000, -30, std::nullopt, 0},
        {"already in view: nothing moves", 400, 1000, 250, Span{300, 500}, 250},
        {"past the right edge: its end at the edge", 400, 1000, 100, Span{600, 800}, 400},
        {"appended at the end, the + button with it", 400, 1200, 0, Span{900, 1200}, 800},
        {"left of the strip: its start at the edge", 400, 1000, 500, Span{200, 350}, 200},
        {"wider than the strip: its start", 400, 2000, 0, Span{900, 1500}, 900},
        {"wider than the strip, the start past the range", 400, 1000, 0, Span{800, 1300}, 600},
        {"a span that is not a number changes nothing", 400, 1000, 250, Span{nan, 500}, 250},
        {"sizes that are not numbers", nan, 1000, 250, Span{600, 800}, 0},
    };
    // Worked cases: the offset is capped at content minus viewport, so 900 becomes 1000 − 400 =
    // 600. A span 600–800 right of the view gives 800 − 400 = 400. A span 900–1500, wider than
    // 400, is shown from its start, 900, unless that exceeds the cap, as with 800 becoming 600.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ModuleStripScroll::contentX(c.viewport, c.content, c.start, c.revealed),
                         c.contentX)
            << c.what;
}

} // namespace
} // namespace vemo
