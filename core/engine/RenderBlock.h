#pragma once

#include <array>
#include <cstdint>

namespace vemo {

/// A stretch of consecutive frames of one lane that every module of the lane renders in turn:
/// per-frame rows of the voices' audio and pitch, and where the stretch lies in the engine's
/// block, whose per-frame buffers carry the modulation between modules.
///
/// Only the first frame of a stretch carries MIDI and voice events (the lane cuts its stretches
/// where messages arrive). A module renders the frames exactly as it would render them one
/// after the other, so the results never depend on where the stretches are cut.
///
/// Outside the engine (a module driven sample by sample) the block is one frame whose rows are
/// the lane voice state's own arrays, and modulation travels through the parameters'
/// accumulators (`engineBlock` 0).
struct RenderBlock;

/// What writes a block's pitch factors where a module gave only their sum (see
/// RenderBlock::fillPitchScale): a function and what it works from.
struct PitchScaleFill {
    void (*fill)(const void* source, RenderBlock& b) = nullptr;
    const void* source = nullptr;
};

struct RenderBlock {
    /// Frames of the engine's blocks at most; 64 keep every per-frame buffer of a lane in the
    /// first-level cache.
    static constexpr int maxFrames = 64;

    using Rows = std::array<double, 8>*;

    int frames = 1;       ///< 1 ... maxFrames
    int offset = 0;       ///< index of the first frame in the engine's block
    int engineFrames = 1; ///< frames of the engine's block
    /// Left and right hold the same value in every voice of every frame. Modules that keep the
    /// two channels alike may work on one and copy it; whatever else they do clears the flag.
    bool channelsAlike = false;
    /// Every frame's pitch is the first frame's (the note pitches, or a fixed transposition of
    /// them): only the first pitch row is kept. A module that makes the pitch move from frame
    /// to frame fills the other rows first (`spreadPitch`).
    bool pitchSteady = false;
    /// The block starts a stretch: its first frame carries the stretch's MIDI and voice events
    /// (a kernel that splits a block frame by frame clears it for the later frames).
    bool startsStretch = true;
    /// Frame f's pitch is the first row times pitchScale[f], rounded once more or less: the
    /// other rows hold nothing (spreadPitch fills them). Never with `pitchSteady`.
    bool pitchScaled = false;
    uint64_t engineBlock = 0;     ///< number of the engine's block; 0 outside the engine
    Rows left = nullptr;          ///< frames rows of the voices' left samples
    Rows right = nullptr;         ///< frames rows of the voices' right samples
    Rows pitch = nullptr;         ///< frames rows of the voices' working pitch in Hz
    const double* beat = nullptr; ///< the beat position of each frame
    /// While a lane's voices rest (see KernelLane), room for one factor per frame that every
    /// voice's pitch shares (a vibrato in step in every voice), so that what only moves the
    /// resting oscillators' phases on need not fill every row: maxFrames values, whatever the
    /// block's frames.
    double* pitchScale = nullptr;
    /// While `pitchScaled`: the sum of the block's factors, the largest of them (or a bound
    /// above it) and the last frame's.
    double pitchScaleSum = 0.0;
    double pitchScaleHighest = 0.0;
    double pitchScaleLast = 1.0;
    /// While `pitchScaled`, when set: the factors are not in pitchScale yet (the module that
    /// gave them had their sum without them), and this writes them there.
    const PitchScaleFill* fillPitchScale = nullptr;

    /// The lane has found every value of the module rendering the block settled for it (no
    /// update, ramp or modulation pending): the module may skip its updates, which would change
    /// nothing.
    bool valuesSettled = false;

    /// The voices' audio rows hold nothing yet: every sample stands for +0, as an Instrument
    /// lane starts them. Only a kernel that takes such rows (ModuleKernel::takesClearRows) sees
    /// the flag: it leaves the rows alone, or writes every one as if adding to +0 and clears
    /// the flag; the lane fills them with +0 before any other kernel (clearAudio).
    bool rowsClear = false;

    bool inEngine() const { return engineBlock != 0; }
    /// Writes +0 into every audio row of the block, as `rowsClear` stands for.
    void clearAudio() {
        if (!rowsClear) return;
        for (int f = 0; f < frames; ++f) {
            left[f].fill(0.0);
            right[f].fill(0.0);
        }
        rowsClear = false;
    }
    /// Writes the factors into pitchScale where they are not there yet.
    void fillScale() {
        if (fillPitchScale == nullptr) return;
        fillPitchScale->fill(fillPitchScale->source, *this);
        fillPitchScale = nullptr;
    }
    /// Writes every frame's pitch into its row and ends `pitchSteady` and `pitchScaled`.
    void spreadPitch() {
        if (pitchScaled) {
            fillScale();
            for (int f = frames - 1; f >= 0; --f)
                for (int v = 0; v < 8; ++v) pitch[f][v] = pitch[0][v] * pitchScale[f];
            pitchScaled = false;
            return;
        }
        if (!pitchSteady) return;
        for (int f = 1; f < frames; ++f) pitch[f] = pitch[0];
        pitchSteady = false;
    }
    /// The frames from `first` on, `count` of them, as a block of their own (the pitch rows
    /// spread before: see spreadPitch).
    RenderBlock slice(int first, int count) const {
        RenderBlock b = *this;
        b.frames = count;
        b.offset = offset + first;
        b.left = left + first;
        b.right = right + first;
        b.pitch = pitch + first;
        b.beat = beat + first;
        // A slice keeps its pitch in rows (the room is the whole block's).
        b.pitchScale = nullptr;
        b.fillPitchScale = nullptr;
        b.startsStretch = startsStretch && first == 0;
        return b;
    }
};

} // namespace vemo
