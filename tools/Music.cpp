#include "tools/SeededNoise.h"
#include "tools/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

// A twelve-bar synthwave loop in A minor at 120 beats a minute: four-on-the-floor drums, an
// octave bass, a pad, a sixteenth-note arpeggio with an echo, and a lead in the last eight
// bars. Every sound that rings past the loop's end is wrapped onto its beginning, so the loop
// repeats without a seam.
using namespace Synth;

namespace {

constexpr double kBeatsPerMinute = 120.0;
constexpr int kBars = 12;
constexpr int kStepsPerBar = 16;
constexpr double kStepSeconds = 60.0 / kBeatsPerMinute / 4.0;
// The music sits well below full scale, so effects laid over it still have room.
constexpr double kMusicPeakDbfs = -10.0;

std::size_t StepStart(int step)
{
    return Samples(step * kStepSeconds);
}

struct Chord
{
    int root; // MIDI note
    bool minor;
};

// Am F C G | Am F C G | F G Am E: the E major of the last bar leads back into the first Am.
const std::array<Chord, kBars> kChords = {{{57, true},
                                           {53, false},
                                           {48, false},
                                           {55, false},
                                           {57, true},
                                           {53, false},
                                           {48, false},
                                           {55, false},
                                           {53, false},
                                           {55, false},
                                           {57, true},
                                           {52, false}}};

// The note moved by octaves into [low, low + 12).
int InRange(int note, int low)
{
    while (note < low) {
        note += 12;
    }
    while (note >= low + 12) {
        note -= 12;
    }
    return note;
}

// The chord's three notes moved by octaves into [low, low + 12), lowest first.
std::array<int, 3> Voicing(const Chord& chord, int low)
{
    std::array<int, 3> notes = {InRange(chord.root, low),
                                InRange(chord.root + (chord.minor ? 3 : 4), low),
                                InRange(chord.root + 7, low)};
    std::sort(notes.begin(), notes.end());
    return notes;
}

Signal Kick()
{
    Signal out(Samples(0.42));
    Oscillator body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double pitch = 46.0 + 110.0 * std::exp(-t / 0.028);
        const double level = std::min(1.0, t / 0.002) * std::exp(-t / 0.16);
        out[i] = body.Sine(pitch) * level;
    }
    FadeEnds(out, 0.0, 0.05);
    return out;
}

Signal Snare(std::uint32_t seed)
{
    Signal out(Samples(0.3));
    SeededNoise noise(seed);
    Oscillator body;
    Filter tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hiss = tone.Process(noise.Signed(), 2200.0, 0.8).band * std::exp(-t / 0.09);
        const double thump = body.Sine(190.0 - 40.0 * t) * std::exp(-t / 0.045) * 0.7;
        out[i] = (hiss * 1.4 + thump) * std::min(1.0, t / 0.0015);
    }
    FadeEnds(out, 0.0, 0.04);
    return out;
}

Signal HiHat(std::uint32_t seed, double decay)
{
    Signal out(Samples(decay * 5.0));
    SeededNoise noise(seed);
    Filter bright;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out[i] = bright.HighPass(noise.Signed(), 7000.0) * std::exp(-t / decay) *
                 std::min(1.0, t / 0.001);
    }
    FadeEnds(out, 0.0, decay);
    return out;
}

Signal BassNote(int note, double held)
{
    const Envelope envelope{0.004, 0.12, 0.65, 0.05};
    Signal out(Samples(envelope.Length(held)));
    Oscillator saw1;
    Oscillator saw2(0.37);
    Oscillator sub;
    Filter filter;
    const double hz = MidiToHz(note);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double raw = saw1.Saw(hz) + saw2.Saw(hz * 1.004) + 1.2 * sub.Sine(hz);
        const double cutoff = 220.0 + 1100.0 * std::exp(-t / 0.07);
        out[i] = filter.LowPass(raw, cutoff, 1.1) * envelope.At(t, held);
    }
    return out;
}

Signal PluckNote(int note)
{
    const double held = kStepSeconds;
    const Envelope envelope{0.002, 0.16, 0.25, 0.06};
    Signal out(Samples(envelope.Length(held)));
    Oscillator pulse;
    Oscillator saw(0.5);
    Filter filter;
    const double hz = MidiToHz(note);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double raw = 0.6 * pulse.Pulse(hz, 0.3) + 0.4 * saw.Saw(hz * 1.003);
        const double cutoff = 700.0 + 3800.0 * std::exp(-t / 0.05);
        out[i] = filter.LowPass(raw, cutoff, 1.0) * envelope.At(t, held);
    }
    return out;
}

Signal PadNote(int note, double held, SeededNoise& phases)
{
    const Envelope envelope{0.35, 0.5, 0.8, 0.9};
    Signal out(Samples(envelope.Length(held)));
    // Three slightly detuned saws beat slowly against each other: the pad's shimmer.
    const double detune[] = {-0.09, 0.0, 0.1};
    std::vector<Oscillator> voices;
    for (int v = 0; v < 3; ++v) {
        voices.emplace_back(phases.Unit());
    }
    Filter filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double raw = 0.0;
        for (int v = 0; v < 3; ++v) {
            raw += voices[v].Saw(MidiToHz(note + detune[v]));
        }
        const double cutoff = 900.0 + 500.0 * std::sin(2.0 * std::numbers::pi * t / 4.0);
        out[i] = filter.LowPass(raw / 3.0, cutoff, 0.8) * envelope.At(t, held);
    }
    return out;
}

Signal LeadNote(int note, double held)
{
    const Envelope envelope{0.015, 0.2, 0.75, 0.22};
    Signal out(Samples(envelope.Length(held)));
    Oscillator saw;
    Oscillator square(0.25);
    Oscillator vibrato;
    Filter filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Vibrato creeps in after the note has settled, as a player would add it.
        const double depth = 0.14 * std::clamp((t - 0.2) / 0.3, 0.0, 1.0);
        const double hz = MidiToHz(note + depth * vibrato.Sine(5.5));
        const double raw = 0.55 * saw.Saw(hz) + 0.45 * square.Pulse(hz * 1.002, 0.5);
        out[i] = filter.LowPass(raw, 2400.0, 0.9) * envelope.At(t, held);
    }
    return out;
}

struct MelodyNote
{
    int bar; // 0-based
    int step;
    int steps;
    int note;
};

// The lead over bars 5 to 12, on the chords' own notes with a few passing ones.
const MelodyNote kMelody[] = {
    {4, 0, 6, 76},  {4, 6, 2, 74},   {4, 8, 4, 72},  {4, 12, 4, 69},  {5, 0, 6, 72},
    {5, 6, 2, 69},  {5, 8, 4, 65},   {5, 12, 4, 69}, {6, 0, 6, 67},   {6, 6, 2, 72},
    {6, 8, 4, 76},  {6, 12, 4, 74},  {7, 0, 8, 74},  {7, 8, 4, 71},   {7, 12, 4, 67},
    {8, 0, 6, 69},  {8, 6, 2, 72},   {8, 8, 8, 77},  {9, 0, 6, 74},   {9, 6, 2, 71},
    {9, 8, 8, 79},  {10, 0, 8, 76},  {10, 8, 4, 72}, {10, 12, 4, 69}, {11, 0, 8, 68},
    {11, 8, 4, 71}, {11, 12, 4, 76},
};

// A dotted-eighth echo, wrapped like everything else.
Signal WithEcho(const Signal& dry, double feedback, int repeats)
{
    Signal wet = dry;
    const std::size_t delay = StepStart(3);
    double gain = 1.0;
    for (int r = 1; r <= repeats; ++r) {
        gain *= feedback;
        AddWrapped(wet, dry, delay * r, gain);
    }
    return wet;
}

// The pad, bass and arpeggio dip after every kick and swell back: the pumping of the style.
void DuckOnBeats(Signal& bus, double depth)
{
    const std::size_t beat = StepStart(4);
    for (std::size_t i = 0; i < bus.size(); ++i) {
        const double t = static_cast<double>(i % beat) / kSampleRate;
        // The dip itself takes a few milliseconds: a sudden gain step would click.
        bus[i] *= 1.0 - depth * (1.0 - std::exp(-t / 0.004)) * std::exp(-t / 0.11);
    }
}

// The game starts the music from silence, so the file begins at the quietest sample of the
// few milliseconds before the first downbeat; turning the loop round keeps the seam seamless.
void StartNearSilence(Signal& loop)
{
    const std::size_t search = std::min(Samples(0.005), loop.size());
    std::size_t quietest = 0;
    for (std::size_t back = 1; back <= search; ++back) {
        if (std::abs(loop[loop.size() - back]) < std::abs(loop[quietest])) {
            quietest = loop.size() - back;
        }
    }
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(quietest), loop.end());
}

} // namespace

Signal MusicLoop()
{
    const std::size_t length = StepStart(kBars * kStepsPerBar);
    Signal drums(length, 0.0);
    Signal bass(length, 0.0);
    Signal pad(length, 0.0);
    Signal arp(length, 0.0);
    Signal lead(length, 0.0);

    const Signal kick = Kick();
    const Signal snare = Snare(11);
    const Signal hatClosed = HiHat(21, 0.018);
    const Signal hatOpen = HiHat(22, 0.06);
    SeededNoise phases(31);

    const std::array<int, 16> arpPattern = {0, 1, 2, 3, 1, 2, 3, 2, 0, 1, 2, 3, 2, 3, 1, 2};
    for (int bar = 0; bar < kBars; ++bar) {
        const int first = bar * kStepsPerBar;
        const Chord& chord = kChords[bar];
        for (int step = 0; step < kStepsPerBar; ++step) {
            const std::size_t at = StepStart(first + step);
            if (step % 4 == 0) {
                AddWrapped(drums, kick, at, 1.0);
            }
            if (step == 4 || step == 12) {
                AddWrapped(drums, snare, at, 0.5);
            }
            if (step % 4 == 2) {
                AddWrapped(drums, hatOpen, at, 0.2);
            } else {
                AddWrapped(drums, hatClosed, at, step % 2 == 0 ? 0.13 : 0.09);
            }
            if (bar == kBars - 1 && step >= 14) {
                // A two-snare pickup marks the turn back to the top of the loop.
                AddWrapped(drums, snare, at, 0.25);
            }
            if (step % 2 == 0) {
                const int root = InRange(chord.root, 33);
                AddWrapped(bass, BassNote(step % 4 == 0 ? root : root + 12, kStepSeconds * 1.6), at,
                           1.0);
            }
            const std::array<int, 3> tones = Voicing(chord, 67);
            const int arpNotes[] = {tones[0], tones[1], tones[2], tones[0] + 12};
            AddWrapped(arp, PluckNote(arpNotes[arpPattern[step]]), at, 1.0);
        }
        for (int note : Voicing(chord, 55)) {
            AddWrapped(pad, PadNote(note, kStepSeconds * kStepsPerBar, phases), StepStart(first),
                       1.0);
        }
    }
    for (const MelodyNote& m : kMelody) {
        AddWrapped(lead, LeadNote(m.note, kStepSeconds * m.steps * 0.92),
                   StepStart(m.bar * kStepsPerBar + m.step), 1.0);
    }

    DuckOnBeats(pad, 0.45);
    DuckOnBeats(bass, 0.3);
    DuckOnBeats(arp, 0.3);
    Signal mix(length, 0.0);
    Add(mix, drums, 1.0);
    Add(mix, bass, 0.32);
    Add(mix, pad, 0.33);
    Add(mix, WithEcho(arp, 0.38, 4), 0.19);
    Add(mix, WithEcho(lead, 0.3, 3), 0.38);
    NormalisePeak(mix, kMusicPeakDbfs);
    StartNearSilence(mix);
    return mix;
}
