/*
 * Reshapes only note-on velocities. The offset and a random whole-number addition of 0 ... randAdd
 * are added, then the result is clamped to min and then max and truncated. Other messages pass
 * unchanged.
 */
#include "core/kernels/midi/VelocityModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"

#include <cmath>

namespace vemo {

VelocityModuleKernel::VelocityModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(VelocityModuleParameter::count), false) {
    parameter(VelocityModuleParameter::on).bindBool(enabled);
    parameter(VelocityModuleParameter::offset)
        .bind(offset, ParameterScalingCurve::stepped, false, -127.0, 127.0);
    parameter(VelocityModuleParameter::randAdd)
        .bind(randAdd, ParameterScalingCurve::stepped, false, 0.0, 127.0);
    parameter(VelocityModuleParameter::min)
        .bind(minimum, ParameterScalingCurve::stepped, false, 1.0, 127.0);
    parameter(VelocityModuleParameter::max)
        .bind(maximum, ParameterScalingCurve::stepped, false, 1.0, 127.0);
    seedRandomState(random);
}

void VelocityModuleKernel::processMIDI(MIDIMessageVector& midi) {
    for (MIDIMessage& m : midi) {
        if (!m.isNoteOn()) continue;
        const double choices = std::trunc(randAdd) + 1.0;
        // A draw of 0.6 with randAdd 3 gives 4 choices and adds floor(2.4) = 2.
        const double add = floorFast(nextUniform(random) * choices);
        double v = (offset + m.data2) + add;
        // Applying the maximum last makes it win: with min 100 and max 80, velocity 90 leaves as
        // 80.
        v = maxNum(v, minimum);
        v = minNum(v, maximum);
        m.data2 = static_cast<uint8_t>(static_cast<int>(v));
    }
}

std::unique_ptr<ModuleAdapter> makeVelocityModuleAdapter() {
    return makeModuleAdapterFor<VelocityModuleKernel>();
}

} // namespace vemo
