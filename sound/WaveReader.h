#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TDataFile;

// How a sound's samples are stored, each little-endian: the formats the WAVE files the game
// takes come in, the compressed ones (A-law, mu-law, Microsoft and IMA ADPCM) widened to
// 16-bit and 24-bit samples to 32-bit.
enum class TSampleFormat {
    Unsigned8,
    Signed16,
    Signed32,
    Float32,
};

int BytesPerSample(TSampleFormat format);

struct TWaveFormat
{
    TSampleFormat Sample = TSampleFormat::Signed16;
    int Channels = 0;
    int Rate = 0;

    int FrameBytes() const { return BytesPerSample(Sample) * Channels; }
};

// A WAVE file's samples at its own rate and in its own channels, whole frames of them, or why
// the file gives none.
struct TWaveSamples
{
    TWaveFormat Format;
    std::vector<std::uint8_t> Samples;
    std::string Failure;
};

// Reads a RIFF WAVE file's bytes, within the bounds of sound/WaveDecoding.h. Only a RIFF WAVE
// file is read: a backend would hand anything else to its other decoders, which may take noise
// for music. The chunks up to the samples must lie within the file, so that a few bytes
// claiming gigabytes are refused before anything is set aside for them.
TWaveSamples ReadWave(std::span<const std::uint8_t> bytes);
// The same for a file of the game's data, open for reading.
TWaveSamples ReadWaveFile(TDataFile& file);
