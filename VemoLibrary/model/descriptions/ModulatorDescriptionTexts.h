#pragma once

// Help texts that the descriptions of the modulators and pitch processors share.

namespace vemo {

/// How a modulator's two pages are used.
inline constexpr char modulatorViewsHelp[] =
    "The module has two views: Modulator and Targets. In the Targets view you can set up to 8 "
    "target parameters and their modulation intensities.";

/// How Sync, Rate and Offset set a modulator's rate.
inline constexpr char freeOrSyncedRateHelp[] =
    "When the Sync parameter is set to Free, the modulation signal rate can be set in hertz using "
    "the Rate parameter. Otherwise, the rate is defined as the product of the values of the "
    "Offset and Sync parameters.";

inline constexpr char syncHelp[] = "The tempo-sync value.";

inline constexpr char syncOffsetHelp[] =
    "A percentage value in the 50-200% range. At 100%, the rate is the same as the value of the "
    "Sync parameter.";

inline constexpr char signalDepthHelp[] = "The amplitude of the modulation signal.";

inline constexpr char signalBiasHelp[] =
    "The DC offset of the modulation signal. With Depth at 50% and Bias at 100% the signal is "
    "unipolar.";

inline constexpr char cyclesHelp[] =
    "The number of cycles after a restart. Set it to 1 for a one-shot signal or to infinity for "
    "an endless one.";

inline constexpr char retriggerModeHelp[] =
    "The retrigger mode. In the Free mode, the signal is never retriggered. In the Retrig mode, "
    "it is retriggered on every note-on event. In the Legato mode, it is retriggered on a note-on "
    "event only if no other notes are held.";

/// The scope of the LFO and Random editors.
inline constexpr char rateAndDepthScopeHelp[] =
    "The graph displays the modulation signal. Drag it horizontally or vertically to adjust the "
    "Rate (or Offset) or Depth parameter correspondingly. Double-tap the graph to reset the "
    "parameters to their default values.";

} // namespace vemo
