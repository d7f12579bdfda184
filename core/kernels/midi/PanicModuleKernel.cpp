/*
 * Binds the single Panic parameter as a trigger on triggered, which process clears after sending,
 * and registers the factory.
 */
#include "core/kernels/midi/PanicModuleKernel.h"

#include "core/engine/ModuleFactories.h"

namespace vemo {

PanicModuleKernel::PanicModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(PanicModuleParameter::count), false) {
    parameter(PanicModuleParameter::panic).bindTrigger(triggered);
}

std::unique_ptr<ModuleAdapter> makePanicModuleAdapter() {
    return makeModuleAdapterFor<PanicModuleKernel>();
}

} // namespace vemo
