/*
 * Binds the all-pass kernel's parameters and derives its coefficients. Frequency gives the
 * prewarped tangent g, q times qScale gives effectiveQ, and type picks the first- or second-order
 * form written into the filter. reset clears the filter memory and recomputes g and effectiveQ
 * before the coefficients, which read both. publishMetadata and pullMetadata pass g and effectiveQ
 * through a SeqLockRecord.
 */
#include "core/kernels/audio/AllPassModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <algorithm>

namespace vemo {

AllPassModuleKernel::AllPassModuleKernel() : ModuleKernelPolymorphic(std::size_t(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::type).bindInt(type, 1);
    parameter(P::frequency)
        .bind(frequency, ParameterScalingCurve::logarithmic, true, 19.5, 19968.0);
    parameter(P::q).bind(q, ParameterScalingCurve::logarithmic, true, 0.02500000037252903, 40.0);
    reset();
}

void AllPassModuleKernel::reset() {
    filter.clear();
    updateTangent();
    effectiveQ = q * qScale;
    updateCoefficients();
}

void AllPassModuleKernel::updateTangent() {
    // Below 0.49 of the sample rate: at and above Nyquist the tangent turns negative and the
    // first-order pole leaves the unit circle.
    g = tanpi(std::min(frequency * inverseSampleRate, 0.49));
}

void AllPassModuleKernel::updateCoefficients() {
    if (type == 0) {
        // a runs from -1 towards 1 as g rises. At g = 1, a quarter of the sample rate, a is 0 and
        // the filter is a one-sample delay.
        const double a = (g - 1.0) / (g + 1.0);
        filter.b0 = a;
        filter.b1 = 1.0;
        filter.b2 = 0.0;
        filter.a1 = a;
        filter.a2 = 0.0;
    } else {
        const double qg2 = effectiveQ * g * g;
        const double d = qg2 + g + effectiveQ;
        const double e = 2.0 * (qg2 - effectiveQ) / d;
        const double f = (qg2 - g + effectiveQ) / d;
        filter.b0 = f;
        filter.b1 = e;
        filter.b2 = 1.0;
        filter.a1 = e;
        filter.a2 = f;
    }
}

void AllPassModuleKernel::publishMetadata() {
    published.write({g, effectiveQ});
}

const void* AllPassModuleKernel::pullMetadata(uint64_t) {
    pulled = published.read();
    return &pulled;
}

std::unique_ptr<ModuleAdapter> makeAllPassModuleAdapter() {
    return makeModuleAdapterFor<AllPassModuleKernel>();
}

} // namespace vemo
