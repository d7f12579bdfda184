#pragma once

// Stateless transfer curves exported under plain C names, so the module editors draw exactly
// the shapes the kernels apply. Pure: callable from any thread.

#ifdef __cplusplus
extern "C" {
#endif

/// y * (3 - y^2) / 2 with y = clamp(x, -t, t) / t; a NaN input clamps to -t.
double CClipperSoftClip(double x, double threshold);
/// clamp(x, -t, t) / t.
double CClipperHardClip(double x, double threshold);
/// Triangle fold of period 2t keeping the sign of x; NaN gives 0.
double CClipperFoldClip(double x, double threshold);
/// Magnitude modulo t over t, keeping the sign of x; NaN gives 0.
double CClipperWrapClip(double x, double threshold);
/// Quantises to steps of 1 / q, halves rounding up.
double CBitCrusher(double x, double steps);
/// x + a * (|x| - x) + c: a = 0.5 half-wave, a = 1 full-wave.
double CRectifier(double x, double amount, double offset);
/// A sine pushed towards a square by tanh with a drive that falls with frequency, tilted by a
/// cosine of depth `shape` and scaled by level * (1 - shape / 2). Phase in cycles (0...1).
double CDistortionSynthesis(double frequency, double phase, double shape, double harmonics,
                            double level);
/// Bias-and-gain curve through (0, 0), (t, t) and (1, 1); slope 1 is the identity.
double CSchlickCurveFunction(double x, double slope, double threshold);
/// Vector phase shaping: a cosine whose phase x (0...1) is bent by a two-segment map through
/// the inflection point (d, v); v above 1 packs more than one period into [0, d), blending the
/// two neighbouring half-integer v values. The VPS Oscillator's waveform.
double VectorPhaseshapingSynthesis(double phase, double d, double v, double level);
/// One sample of the VA Oscillator's waveform `item` (0...13, else 0) at a phase in [0, 1),
/// with the phase increment per sample and the item's Shape or Sync as the third input.
double CVAOscillatorWaveform(int item, double phase, double increment, double input);

#ifdef __cplusplus
}
#endif
