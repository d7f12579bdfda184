/*
 * Exposes Mode and one control per pitch class from C to B to QML as constant pointers. The
 * constructor creates all thirteen with this model as parent and binds them, so each getter
 * returns a fixed, non-null control for the model's lifetime.
 */
#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Scale editor's model: Mode and the twelve pitch-class switches, C to B. Main thread only.
class ScaleModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* mode READ mode CONSTANT)
    Q_PROPERTY(AUParameterViewModel* c READ c CONSTANT)
    Q_PROPERTY(AUParameterViewModel* cSharp READ cSharp CONSTANT)
    Q_PROPERTY(AUParameterViewModel* d READ d CONSTANT)
    Q_PROPERTY(AUParameterViewModel* dSharp READ dSharp CONSTANT)
    Q_PROPERTY(AUParameterViewModel* e READ e CONSTANT)
    Q_PROPERTY(AUParameterViewModel* f READ f CONSTANT)
    Q_PROPERTY(AUParameterViewModel* fSharp READ fSharp CONSTANT)
    Q_PROPERTY(AUParameterViewModel* g READ g CONSTANT)
    Q_PROPERTY(AUParameterViewModel* gSharp READ gSharp CONSTANT)
    Q_PROPERTY(AUParameterViewModel* a READ a CONSTANT)
    Q_PROPERTY(AUParameterViewModel* aSharp READ aSharp CONSTANT)
    Q_PROPERTY(AUParameterViewModel* b READ b CONSTANT)

public:
    // Needs a state whose module the base class can supply, because construction binds to it at
    // once.
    explicit ScaleModuleViewModel(const State& state, QObject* parent = nullptr);

    // Each getter returns the stored pointer, so these CONSTANT properties need no change signal.
    AUParameterViewModel* mode() const { return controls.mode; }
    AUParameterViewModel* c() const { return controls.c; }
    AUParameterViewModel* cSharp() const { return controls.cSharp; }
    AUParameterViewModel* d() const { return controls.d; }
    AUParameterViewModel* dSharp() const { return controls.dSharp; }
    AUParameterViewModel* e() const { return controls.e; }
    AUParameterViewModel* f() const { return controls.f; }
    AUParameterViewModel* fSharp() const { return controls.fSharp; }
    AUParameterViewModel* g() const { return controls.g; }
    AUParameterViewModel* gSharp() const { return controls.gSharp; }
    AUParameterViewModel* a() const { return controls.a; }
    AUParameterViewModel* aSharp() const { return controls.aSharp; }
    AUParameterViewModel* b() const { return controls.b; }

private:
    // Thirteen pointers, all null until the constructor fills them; their order matches the order
    // used to make and bind them.
    struct Controls {
        AUParameterViewModel* mode = nullptr;
        // The pitch-class switches run chromatically, with each sharp named after the note below
        // it, from C to B.
        AUParameterViewModel* c = nullptr;
        AUParameterViewModel* cSharp = nullptr;
        AUParameterViewModel* d = nullptr;
        AUParameterViewModel* dSharp = nullptr;
        AUParameterViewModel* e = nullptr;
        AUParameterViewModel* f = nullptr;
        AUParameterViewModel* fSharp = nullptr;
        AUParameterViewModel* g = nullptr;
        AUParameterViewModel* gSharp = nullptr;
        AUParameterViewModel* a = nullptr;
        AUParameterViewModel* aSharp = nullptr;
        // B closes the octave, making twelve switches in all.
        AUParameterViewModel* b = nullptr;
    } controls;
};

} // namespace vemo
