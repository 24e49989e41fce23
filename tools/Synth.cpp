/*
 * Supplies the arithmetic for building sounds sample by sample. A note typically takes an
 * oscillator's value, runs it through a filter, scales it by the envelope and is then mixed into a
 * longer signal that is normalised at the end. Oscillators and filters carry state from one sample
 * to the next, so each voice needs its own, called once per sample in order. The envelope depends
 * on time alone.
 */
#include "tools/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Synth {
namespace {

// The correction that takes the alias-producing corner out of a jump at phase 0.
double PolyBlep(double phase, double step)
{
    // Just after the jump the correction climbs from -1 to 0, and just before it from 0 to 1. With
    // step 0.01, phase 0.005 gives -0.25 and phase 0.995 gives 0.25.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

double MidiToHz(double note)
{
    // Note 69 is 440 Hz and 12 more doubles it; fractions are allowed, which detuning and vibrato
    // rely on.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

std::size_t Samples(double seconds)
{
    // Halves round up, so 0.125 s, or 5512.5 samples, becomes 5513. Seconds must not be negative,
    // as the result is unsigned.
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

double Oscillator::Advance(double hz)
{
    const double step = hz / kSampleRate;
    phase_ += step;
    // Keeps the phase in [0, 1), the range PolyBlep expects.
    phase_ -= std::floor(phase_);
    return step;
}

double Oscillator::Sine(double hz)
{
    const double value = std::sin(2.0 * std::numbers::pi * phase_);
    Advance(hz);
    return value;
}

double Oscillator::Saw(double hz)
{
    const double step = hz / kSampleRate;
    // The saw drops at phase 0, so the correction is subtracted; the sample at phase 0 itself
    // comes out as 0, the middle of the jump.
    const double value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, step);
    Advance(hz);
    return value;
}

double Oscillator::Pulse(double hz, double width)
{
    const double step = hz / kSampleRate;
    double value = phase_ < width ? 1.0 : -1.0;
    value += PolyBlep(phase_, step);
    // Shifts the phase so that the falling edge lies at 0, where PolyBlep looks for a jump: at
    // width 0.3, phase 0.3 becomes 1.0 and wraps to 0.
    double falling = phase_ + 1.0 - width;
    falling -= std::floor(falling);
    value -= PolyBlep(falling, step);
    Advance(hz);
    // Keep the wave centred whatever its width.
    return value - (2.0 * width - 1.0);
}

Filter::Outputs Filter::Process(double input, double cutoffHz, double resonance)
{
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
    // 19845 Hz.
    const double cutoff = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
    const double g = std::tan(std::numbers::pi * cutoff / kSampleRate);
    // Resonance must be above zero; a higher value means less damping.
    const double k = 1.0 / resonance;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - state2_;
    const double v1 = a1 * state1_ + a2 * v3;
    const double v2 = state2_ + a2 * state1_ + a3 * v3;
    // Both outputs are computed from the old states, so the states may change only now.
    state1_ = 2.0 * v1 - state1_;
    state2_ = 2.0 * v2 - state2_;
    return {v2, v1, input - k * v1 - v2};
}

double Envelope::At(double t, double held) const
{
    auto holding = [this](double time) {
        if (time < attack) {
            return time / attack;
        }
        if (time < attack + decay) {
            return 1.0 - (1.0 - sustain) * (time - attack) / decay;
        }
        return sustain;
    };
    if (t < 0.0) {
        return 0.0;
    }
    if (t < held) {
        return holding(t);
    }
    // Release starts from the level reached, not from sustain: with attack 0.002, decay 0.16,
    // sustain 0.25 and a hold of 0.125, it falls from about 0.42.
    const double fromRelease = t - held;
    // A release of zero returns here, before it could divide below.
    if (fromRelease >= release) {
        return 0.0;
    }
    // Release along a cosine, which ends with zero slope.
    return holding(held) * 0.5 * (1.0 + std::cos(std::numbers::pi * fromRelease / release));
}

void AddWrapped(Signal& mix, const Signal& sound, std::size_t start, double gain)
{
    // The modulo below needs a length above zero.
    if (mix.empty()) {
        return;
    }
    for (std::size_t i = 0; i < sound.size(); ++i) {
        mix[(start + i) % mix.size()] += sound[i] * gain;
    }
}

void Add(Signal& mix, const Signal& sound, double gain)
{
    for (std::size_t i = 0; i < sound.size() && i < mix.size(); ++i) {
        mix[i] += sound[i] * gain;
    }
}

double Peak(const Signal& signal)
{
    double peak = 0.0;
    for (double sample : signal) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

void NormalisePeak(Signal& signal, double dbfs)
{
    const double peak = Peak(signal);
    // Silence has no peak to scale by and stays as it is.
    if (peak <= 0.0) {
        return;
    }
    // At -10 dBFS the target is about 0.316, so a peak of 2.0 gives a scale of 0.158.
    const double scale = std::pow(10.0, dbfs / 20.0) / peak;
    for (double& sample : signal) {
        sample *= scale;
    }
}

void FadeEnds(Signal& signal, double fadeInSeconds, double fadeOutSeconds)
{
    // Fades are cut to the signal's length, which keeps the indexing from the end in range. A zero
    // fade skips its loop and leaves that end untouched.
    const std::size_t fadeIn = std::min(Samples(fadeInSeconds), signal.size());
    const std::size_t fadeOut = std::min(Samples(fadeOutSeconds), signal.size());
    for (std::size_t i = 0; i < fadeIn; ++i) {
        signal[i] *= 0.5 * (1.0 - std::cos(std::numbers::pi * i / fadeIn));
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        // The last sample is exactly zero.
        signal[signal.size() - 1 - i] *= 0.5 * (1.0 - std::cos(std::numbers::pi * i / fadeOut));
    }
}

} // namespace Synth
