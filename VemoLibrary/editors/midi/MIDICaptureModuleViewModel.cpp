/*
 * Builds the MIDI Capture editor's model around state kept on the module. The first editor stores
 * a new cached state in the module's info, and later editors find it there and share it.
 */
#include "VemoLibrary/editors/midi/MIDICaptureModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/MIDICaptureModuleParameters.h"

namespace vemo {

namespace {

std::shared_ptr<MIDICaptureCachedState> cachedStateOf(const ModuleViewModelState& state) {
    ModuleInfo& info = state.module->info();
    // any_cast on a pointer yields null when the cached state is empty or holds another type; only
    // then is a new state made.
    if (const auto* kept =
            std::any_cast<std::shared_ptr<MIDICaptureCachedState>>(&info.cachedState()))
        return *kept;
    auto made = std::make_shared<MIDICaptureCachedState>();
    made->startStop = std::make_unique<AUParameterViewModel>();
    // The tempo of the engine the module's kernel plays in, read when a start arrives.
    made->capturer =
        std::make_unique<Capturer>([adapter = std::weak_ptr<ModuleAdapter>(
                                        state.module->adapter())]() -> std::optional<double> {
            // The adapter is held weakly, so this closure does not own it. A gone adapter, or one
            // with no kernel or tempo, gives no tempo.
            const auto held = adapter.lock();
            if (!held || !held->kernel() || !held->kernel()->tempo) return std::nullopt;
            return held->kernel()->currentTempo();
        });
    // The drain receives a raw pointer to the capturer; the cached state's destructor resets the
    // drain before the capturer is destroyed.
    made->task = std::make_unique<CaptureDrain>(state.module->adapter(), made->capturer.get());
    info.setCachedState(made);
    return made;
}

} // namespace

MIDICaptureModuleViewModel::MIDICaptureModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), cachedState(cachedStateOf(state)) {
    using P = MIDICaptureModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()}, {P::startStop, startStop()}});
}

} // namespace vemo
