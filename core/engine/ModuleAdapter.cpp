/*
 * Forwards the model's parameter reads and writes to the owned kernel, turning the kernel's double
 * values into float for the parameter tree. Every call checks for a missing kernel and for an
 * index past the parameters vector, and then gives 0, null or no effect instead.
 */
#include "core/engine/ModuleAdapter.h"

namespace vemo {

ModuleAdapter::ModuleAdapter(std::unique_ptr<ModuleKernel> kernel)
    : ownedKernel(std::move(kernel)) {}

ModuleAdapter::~ModuleAdapter() = default;

// The pointer refers into the kernel's parameters vector, so it lasts only while that vector is
// not resized.
const KernelParameter* ModuleAdapter::parameter(uint64_t index) const {
    if (!ownedKernel || index >= ownedKernel->parameters.size()) return nullptr;
    return &ownedKernel->parameters[index];
}

void ModuleAdapter::setModuleAddress(uint64_t address) {
    if (ownedKernel) ownedKernel->moduleAddress = address;
}

uint64_t ModuleAdapter::parameterCount() const {
    return ownedKernel ? ownedKernel->parameters.size() : 0;
}

bool ModuleAdapter::isModulator() const {
    return ownedKernel && ownedKernel->isModulator;
}

float ModuleAdapter::defaultValueForParameterAt(uint64_t index) const {
    const KernelParameter* p = parameter(index);
    return p ? static_cast<float>(p->defaultValue) : 0.0f;
}

int64_t ModuleAdapter::scalingCurveForParameterAt(uint64_t index) const {
    const KernelParameter* p = parameter(index);
    return p ? static_cast<int64_t>(p->scalingCurve) : 0;
}

float ModuleAdapter::minValueForParameterAt(uint64_t index) const {
    const KernelParameter* p = parameter(index);
    return p ? static_cast<float>(p->minValue) : 0.0f;
}

float ModuleAdapter::maxValueForParameterAt(uint64_t index) const {
    const KernelParameter* p = parameter(index);
    return p ? static_cast<float>(p->maxValue) : 0.0f;
}

float ModuleAdapter::uiValueForParameterAt(uint64_t index) const {
    const KernelParameter* p = parameter(index);
    return p ? static_cast<float>(p->uiValueInUIUnits()) : 0.0f;
}

// Repeats the check rather than using parameter() because it needs a writable element.
void ModuleAdapter::setUIValueForParameter(float value, uint64_t index) {
    if (!ownedKernel || index >= ownedKernel->parameters.size()) return;
    ownedKernel->parameters[index].setUIValue(static_cast<double>(value));
}

// A relaxed load: the value may lag the render thread's latest write by one update.
double ModuleAdapter::modulationUIValueForParameterAt(uint64_t index) const {
    const KernelParameter* p = parameter(index);
    return p ? p->modulationDisplayValue.load(std::memory_order_relaxed) : 0.0;
}

// Null with no kernel; otherwise whatever the kernel's pullMetadata returns for the identifier.
const void* ModuleAdapter::pullMetadataWithID(uint64_t id) {
    return ownedKernel ? ownedKernel->pullMetadata(id) : nullptr;
}

} // namespace vemo
