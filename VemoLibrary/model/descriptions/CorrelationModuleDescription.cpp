/*
 * Describes the correlation meter. Its table holds only the On entry, so no Type alias is needed
 * and the per-parameter help is empty.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/CorrelationModuleParameters.h"

namespace vemo {

ModuleDescription makeCorrelationModuleDescription() {
    using P = CorrelationModuleParameter;
    // The summary reads the meter's scale: near +1 the channels are highly correlated, 0 is very
    // wide, and toward -1 they cancel when summed to mono. A single newline separates its parts.
    return ModuleDescription{
        ModuleType::correlation,
        makeCorrelationModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
        }),
        ModuleHelp{
            "The module helps you visualise the correlation between the left and right channels "
            "of the audio signal passing through it.\n"
            "Generally, keeping signals above 0 is best. A 0 value represents an extremely wide "
            "stereo image. When the indicator is closer to +1, the channels are highly correlated "
            "with little side content. If it gets closer to -1, the channels are out of phase, "
            "leading to most of the signal cancelling out when summed to mono.",
            {},
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
