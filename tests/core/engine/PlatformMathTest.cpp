/*
 * Tests the engine's math helpers, its denormal-flush guard and its graph lock. The pi-scaled
 * sine, cosine and tangent must hit exact values at multiples of a half. The two-lane double2
 * overloads must give, lane by lane, exactly the scalar results. The flush guard may change the
 * floating-point mode only inside its scope. The lock's try_lock must fail while any holder has
 * it, and lock() must wait.
 */
#include "core/engine/GraphLock.h"
#include "core/engine/ScopedFlushDenormals.h"
#include "core/engine/VemoMath.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <thread>

namespace vemo {
namespace {

TEST(VemoMathTest, SinAndCosOfPiTimesXAreExactAtHalves) {
    EXPECT_EQ(sinpi(0.0), 0.0);
    EXPECT_EQ(sinpi(1.0), 0.0);
    EXPECT_EQ(sinpi(0.5), 1.0);
    EXPECT_EQ(sinpi(-0.5), -1.0);
    EXPECT_EQ(sinpi(1.5), -1.0);
    EXPECT_EQ(cospi(0.5), 0.0);
    EXPECT_EQ(cospi(1.0), -1.0);
    EXPECT_EQ(cospi(2.0), 1.0);
    EXPECT_NEAR(tanpi(0.25), 1.0, 1e-15);
    EXPECT_EQ(tanpi(1.0), 0.0);
    EXPECT_TRUE(std::isinf(tanpi(0.5)));
    // 1e300 is an integer, so sinpi is exactly zero there, unlike std::sin(pi * 1e300).
    EXPECT_EQ(sinpi(1e300), 0.0);
    // 9007199254740993 is not representable as a double; the literal rounds to 2^53, an even
    // integer, so cospi gives exactly 1.
    EXPECT_EQ(cospi(9007199254740993.0), 1.0) << "a huge even integer";
    EXPECT_TRUE(std::isnan(sinpi(INFINITY)));
}

TEST(VemoMathTest, PiFunctionsMatchTheLibraryAwayFromTheExactPoints) {
    // Steps of 0.0173 over [-3.3, 3.3) give about 380 points, few of them exact halves, compared
    // within 1e-12.
    for (double x = -3.3; x < 3.3; x += 0.0173) {
        EXPECT_NEAR(sinpi(x), std::sin(pi * x), 1e-12) << x;
        EXPECT_NEAR(cospi(x), std::cos(pi * x), 1e-12) << x;
    }
    EXPECT_NEAR(exp10(2.5), std::pow(10.0, 2.5), 1e-9);
}

TEST(VemoMathTest, TwoLaneFormGivesTheScalarResultsInEachLane) {
    const double inputs[] = {-2.75, -0.3, 0.0, 0.125, 0.5, 0.77, 1.0, 3.9, 19.5, 440.0};
    for (double a : inputs) {
        for (double b : inputs) {
            const double2 v = makeDouble2(a, b);
            // Adding 0.5 to the absolute value keeps log arguments and pow bases positive and fmod
            // divisors nonzero.
            const double2 positive = makeDouble2(std::fabs(a) + 0.5, std::fabs(b) + 0.5);
            // Equality is required, not closeness; NaN in both results counts as a match because
            // NaN never compares equal.
            auto check = [&](double2 r, double ra, double rb, const char* what) {
                EXPECT_TRUE(r[0] == ra || (std::isnan(r[0]) && std::isnan(ra))) << what << " " << a;
                EXPECT_TRUE(r[1] == rb || (std::isnan(r[1]) && std::isnan(rb))) << what << " " << b;
            };
            check(sinpi(v), sinpi(a), sinpi(b), "sinpi");
            check(cospi(v), cospi(a), cospi(b), "cospi");
            check(tanpi(v), tanpi(a), tanpi(b), "tanpi");
            check(exp(v), std::exp(a), std::exp(b), "exp");
            check(exp2(v), std::exp2(a), std::exp2(b), "exp2");
            check(exp10(v), exp10(a), exp10(b), "exp10");
            check(expm1(v), std::expm1(a), std::expm1(b), "expm1");
            check(log(positive), std::log(positive[0]), std::log(positive[1]), "log");
            check(log2(positive), std::log2(positive[0]), std::log2(positive[1]), "log2");
            check(log10(positive), std::log10(positive[0]), std::log10(positive[1]), "log10");
            check(cbrt(v), std::cbrt(a), std::cbrt(b), "cbrt");
            check(tanh(v), std::tanh(a), std::tanh(b), "tanh");
            check(pow(positive, v), std::pow(positive[0], a), std::pow(positive[1], b), "pow");
            check(fmod(v, positive), std::fmod(a, positive[0]), std::fmod(b, positive[1]), "fmod");
            double2 whole;
            const double2 fraction = modf(v, whole);
            double wa, wb;
            check(fraction, std::modf(a, &wa), std::modf(b, &wb), "modf");
            check(whole, wa, wb, "modf whole");
        }
    }
}

TEST(ScopedFlushDenormalsTest, FlushesInsideTheScopeAndRestoresAfter) {
    // DBL_MIN / 4 is subnormal. Making tiny volatile forces the division to happen at run time,
    // under the current flush mode, rather than being folded at compile time.
    volatile double tiny = DBL_MIN;
    EXPECT_FALSE(ScopedFlushDenormals::isFlushing());
    EXPECT_GT(tiny / 4.0, 0.0) << "denormals exist outside the guard";
    {
        ScopedFlushDenormals guard;
        EXPECT_TRUE(ScopedFlushDenormals::isFlushing());
        EXPECT_EQ(tiny / 4.0, 0.0);
    }
    EXPECT_FALSE(ScopedFlushDenormals::isFlushing());
    EXPECT_GT(tiny / 4.0, 0.0);
}

TEST(GraphLockTest, RenderTryFailsWhileAnEditHoldsTheLock) {
    GraphLock lock;
    EXPECT_TRUE(lock.try_lock());
    // A second try_lock by the holder fails, so the lock is not recursive.
    EXPECT_FALSE(lock.try_lock());
    lock.unlock();

    lock.lock();
    std::atomic<bool> acquired{false};
    // The editor blocks in lock() while this thread holds the lock; it can only set acquired after
    // the unlock below.
    std::thread editor([&] {
        lock.lock();
        acquired = true;
        lock.unlock();
    });
    EXPECT_FALSE(acquired.load());
    lock.unlock();
    editor.join();
    EXPECT_TRUE(acquired.load());
}

} // namespace
} // namespace vemo
