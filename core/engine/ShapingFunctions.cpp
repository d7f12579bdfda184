#include "core/engine/ShapingFunctions.h"

#include "core/engine/VemoMath.h"

#include <cmath>

namespace {

/// -1, 0 or +1; 0 for both zeros and for NaN.
double signOf(double x) {
    if (x > 0.0) return 1.0;
    if (x < 0.0) return -1.0;
    return 0.0;
}

} // namespace

extern "C" {

double CClipperSoftClip(double x, double t) {
    const double y = vemo::clampNum(x, -t, t) / t;
    return y * (3.0 - y * y) / 2.0;
}

double CClipperHardClip(double x, double t) {
    return vemo::clampNum(x, -t, t) / t;
}

double CClipperFoldClip(double x, double t) {
    const double s = signOf(x);
    if (s == 0.0) return 0.0;
    return s * std::fabs(std::fmod(std::fabs(x - t), 2.0 * t) - t) / t;
}

double CClipperWrapClip(double x, double t) {
    const double s = signOf(x);
    if (s == 0.0) return 0.0;
    return s * std::fmod(std::fabs(x), t) / t;
}

double CBitCrusher(double x, double q) {
    return std::floor(x * q + 0.5) / q;
}

double CRectifier(double x, double a, double c) {
    return x + a * (std::fabs(x) - x) + c;
}

double CDistortionSynthesis(double f, double p, double s, double h, double g) {
    const double k = (h * 12000.0) / (std::log10(f) * f) * 1.5707963267948966;
    double sp, cp;
    vemo::sincospi(2.0 * p, sp, cp);
    const double tilt = std::fma(s, cp, 1.0);
    const double scale = std::fma(-0.5, s, 1.0);
    if (std::isfinite(k)) {
        const double n = std::tanh(k * sp);
        const double d = std::tanh(k);
        if (d != 0.0) return tilt * ((scale * g * n) / d);
        // No drive (h = 0): the limit of tanh(k sp) / tanh(k) is the plain sine.
        return tilt * (scale * g * sp);
    }
    // f = 1 Hz (or f at or below 0): infinite drive leaves the sign of the sine.
    return tilt * (scale * g * signOf(sp));
}

double CSchlickCurveFunction(double x, double s, double t) {
    const double b = std::fma(s, t - x, x);
    const double below = x * t / (b + 1e-12);
    const double above = (x - 1.0) * (1.0 - t) / (1.0 - b + 1e-12) + 1.0;
    return x < t ? below : above;
}

} // extern "C"
