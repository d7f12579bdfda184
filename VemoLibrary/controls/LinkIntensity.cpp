/*
 * Looks up a modulator's link-intensity parameter for one slot by its full address. It hands that
 * parameter to a control, along with a readout of the modulation the modulator's adapter reports
 * for it.
 */
#include "VemoLibrary/controls/LinkIntensity.h"

#include "VemoLibrary/controls/ParameterObserver.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/engine/ModuleAdapter.h"
#include "platform/audiounit/model/AUParameterGroup.h"

namespace vemo {

void bindLinkIntensity(ParameterObserver& intensity, int64_t slot, const VemoModule& modulator) {
    if (slot < 0 || slot >= 8) return;
    const std::shared_ptr<AUParameterGroup>& group = modulator.parameterGroup();
    if (!group) return;
    // The slot offsets the modulator's first link parameter. For example, start index 40 and slot
    // 3 give index 43.
    const uint64_t index =
        static_cast<uint64_t>(modulator.modulationLinkParametersStartIndex().rawValue + slot);
    // The module's address fills the upper 32 bits and the index the lower ones. For example,
    // module 2 and index 43 give (2 << 32) | 43.
    const AUParameterAddress address =
        (static_cast<AUParameterAddress>(modulator.address().rawValue) << 32) | index;
    for (std::shared_ptr<AUParameter>& parameter : group->allParameters()) {
        if (parameter->address() != address) continue;
        // The search ends at the first parameter with that address. When none matches, the control
        // is left unbound.
        intensity.setParameter(std::move(parameter));
        // The source keeps the adapter (and so the kernel) alive as long as the control does.
        intensity.setModulationUIValueProvider([adapter = modulator.adapter(), index] {
            return adapter->modulationUIValueForParameterAt(index);
        });
        return;
    }
}

} // namespace vemo
