#pragma once

#include <cstddef>
#include <vector>

// Building blocks for the game's sounds: oscillators, a filter, envelopes and mixing.
namespace Synth {

constexpr int kSampleRate = 44100;
using Signal = std::vector<double>; // mono, full scale is +-1

double MidiToHz(double note);
std::size_t Samples(double seconds);

// Band-limited (polyBLEP) oscillator: every call returns one sample and advances the phase.
class Oscillator
{
public:
    explicit Oscillator(double startPhase = 0.0) : phase_(startPhase) {}
    double Sine(double hz);
    double Saw(double hz);
    double Pulse(double hz, double width);

private:
    double Advance(double hz);
    double phase_;
};

// A state-variable filter (trapezoidal): stable while its cutoff moves every sample.
class Filter
{
public:
    struct Outputs
    {
        double low;
        double band;
        double high;
    };
    Outputs Process(double input, double cutoffHz, double resonance);
    double LowPass(double input, double cutoffHz, double resonance = 0.7071)
    {
        return Process(input, cutoffHz, resonance).low;
    }
    double HighPass(double input, double cutoffHz, double resonance = 0.7071)
    {
        return Process(input, cutoffHz, resonance).high;
    }

private:
    double state1_ = 0.0;
    double state2_ = 0.0;
};

// Attack, decay to sustain while held, then release; times in seconds.
struct Envelope
{
    double attack;
    double decay;
    double sustain;
    double release;
    // The level `t` seconds after the note began, for a note held `held` seconds.
    double At(double t, double held) const;
    double Length(double held) const { return held + release; }
};

// Adds `sound` times `gain` into `mix` from sample `start`, wrapping past the end to the
// beginning: a loop's last notes ring on into its first bars, so the seam is seamless.
void AddWrapped(Signal& mix, const Signal& sound, std::size_t start, double gain);
// Adds `sound` times `gain` into `mix` from sample 0.
void Add(Signal& mix, const Signal& sound, double gain);

double Peak(const Signal& signal);
// Scales the signal so that its peak lies at `dbfs` decibels below full scale.
void NormalisePeak(Signal& signal, double dbfs);
// Raised-cosine fades at both ends, so a one-shot sound starts and stops without a click.
void FadeEnds(Signal& signal, double fadeInSeconds, double fadeOutSeconds);

} // namespace Synth
