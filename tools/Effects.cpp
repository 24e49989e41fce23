#include "tools/SeededNoise.h"
#include "tools/Sounds.h"

#include <cmath>

using namespace Synth;

namespace {

// Held fire overlaps two shots at a time, and a hit can land on top of them and the music:
// at these peaks all of it together still stays below full scale.
constexpr double kShotPeakDbfs = -12.0;
constexpr double kBoomPeakDbfs = -9.0;

} // namespace

// A short laser shot: a falling pulse with a click of noise at the front. The game can fire
// every fifth tick (120 ms), so it is over almost before the next shot.
Signal GunShot()
{
    Signal out(Samples(0.2));
    Oscillator pulse;
    Oscillator saw(0.25);
    Filter tone;
    SeededNoise noise(41);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hz = 240.0 + 1650.0 * std::exp(-t / 0.032);
        const double raw = 0.6 * pulse.Pulse(hz, 0.5) + 0.4 * saw.Saw(hz * 1.5) +
                           0.5 * noise.Signed() * std::exp(-t / 0.006);
        const double cutoff = 900.0 + 6000.0 * std::exp(-t / 0.06);
        out[i] = tone.LowPass(raw, cutoff, 1.2) * std::exp(-t / 0.055);
    }
    FadeEnds(out, 0.0015, 0.03);
    NormalisePeak(out, kShotPeakDbfs);
    return out;
}

// An impact: a low thump under a burst of noise whose brightness dies away, with a few
// crackles in the first half second.
Signal Boom()
{
    Signal out(Samples(1.1));
    Oscillator thump;
    Filter rumble;
    SeededNoise noise(51);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double source = noise.Signed();
        if (noise.Unit() < 0.004 * std::exp(-t / 0.2)) {
            source += noise.Signed() * 12.0;
        }
        const double cutoff = 220.0 + 2600.0 * std::exp(-t / 0.18);
        const double body = rumble.LowPass(source, cutoff, 0.9) * std::exp(-t / 0.3);
        const double low = thump.Sine(36.0 + 95.0 * std::exp(-t / 0.05)) * std::exp(-t / 0.22);
        out[i] = 1.3 * body + low;
    }
    FadeEnds(out, 0.002, 0.12);
    NormalisePeak(out, kBoomPeakDbfs);
    return out;
}
