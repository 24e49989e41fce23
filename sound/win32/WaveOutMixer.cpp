/*
 * Plays sounds on the Windows waveOut device through a feeder thread. Decode turns a file into
 * samples of the device's format, VoiceOf wraps them, and the play and stop calls only change the
 * MixingDesk's lists. The feeder mixes the desk into each buffer marked done and queues it, then
 * sleeps until the device signals the event. The desk's lock is what lets callers and feeder share
 * it. The destructor must end the thread before it takes down the device and buffers that the
 * thread uses.
 */
#include "sound/win32/WaveOutMixer.h"

#include "platform/ErrorLines.h"
#include "sound/DecodedSound.h"
#include "sound/WaveReader.h"
#include "sound/win32/DeviceSamples.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::int64_t Megabyte = std::int64_t{1024} * 1024;

// Rounds up, so a total one byte past a whole megabyte shows as the next one.
std::string Megabytes(std::int64_t bytes)
{
    return std::to_string((bytes + Megabyte - 1) / Megabyte) + " MB";
}

std::string DeviceError(MMRESULT result)
{
    wchar_t text[MAXERRORLENGTH] = {};
    waveOutGetErrorTextW(result, text, MAXERRORLENGTH);
    std::string narrow;
    for (const wchar_t* at = text; *at != 0; ++at) {
        // Characters outside ASCII become question marks, as the error line is built from plain
        // chars.
        narrow += *at < 0x80 ? static_cast<char>(*at) : '?';
    }
    return narrow;
}

// A segment's hold on the shared samples: the desk tells its instances apart by the voice.
struct WaveOutVoice final : TMixerVoice
{
    // Takes the samples' address and frame count, not a copy, so the sound must outlive its
    // playing: 4096 bytes are 1024 frames.
    explicit WaveOutVoice(const DecodedSound& sound)
        : samples{reinterpret_cast<const std::int16_t*>(sound.Samples()),
                  sound.Length() / DeviceFrameBytes}
    {
    }

    MixingDesk::Sound samples;
};

const WaveOutVoice& VoiceCast(const TMixerVoice& voice)
{
    // Unchecked: only voices made by this mixer's VoiceOf may come here.
    return static_cast<const WaveOutVoice&>(voice);
}

void ReleaseSamples(void* samples)
{
    std::free(samples);
}

// Allows one open mixer at a time: set once the device has opened, and cleared at the very end of
// the destructor.
bool deviceOpen = false;

} // namespace

std::unique_ptr<WaveOutMixer> WaveOutMixer::Open()
{
    if (deviceOpen) {
        WriteErrorLine("sound: the audio device is already open");
        return nullptr;
    }
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = DeviceChannels;
    format.nSamplesPerSec = DeviceRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(DeviceFrameBytes);
    format.nAvgBytesPerSec = DeviceRate * static_cast<DWORD>(DeviceFrameBytes);
    // An auto-reset event, not signalled at first: each wait that it ends also clears it.
    HANDLE ready = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HWAVEOUT device = nullptr;
    const MMRESULT opened = waveOutOpen(&device, WAVE_MAPPER, &format,
                                        reinterpret_cast<DWORD_PTR>(ready), 0, CALLBACK_EVENT);
    if (opened != MMSYSERR_NOERROR) {
        CloseHandle(ready);
        WriteErrorLine("sound: no audio device: " + DeviceError(opened) +
                       "; playing without sound");
        return nullptr;
    }
    deviceOpen = true;
    return std::unique_ptr<WaveOutMixer>(new WaveOutMixer(device, ready));
}

WaveOutMixer::WaveOutMixer(HWAVEOUT device, HANDLE ready) : device_(device), ready_(ready)
{
    if (const char* capture = std::getenv("ZORVANTA_SOUND_CAPTURE");
        capture != nullptr && *capture != 0) {
        capture_ = std::fopen(capture, "wb");
    }
    for (std::size_t i = 0; i < BufferCount; ++i) {
        samples_[i].assign(BufferFrames * DeviceChannels, 0);
        // The header keeps the vector's address, so the vector must not be resized from here on.
        headers_[i].lpData = reinterpret_cast<LPSTR>(samples_[i].data());
        headers_[i].dwBufferLength = static_cast<DWORD>(BufferFrames * DeviceFrameBytes);
        waveOutPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
        // Done, so that the thread fills it first.
        headers_[i].dwFlags |= WHDR_DONE;
    }
    // Started last, because Feed uses the buffers, headers and capture file at once.
    feeder_ = std::thread([this] { Feed(); });
}

WaveOutMixer::~WaveOutMixer()
{
    // The flag goes first, then the event: the woken thread must find the flag set, or it would go
    // back to waiting and the join would hang.
    stopping_ = true;
    SetEvent(ready_);
    feeder_.join();
    // Reset hands back the buffers still queued; waveOut refuses to unprepare a buffer that is
    // waiting to play.
    waveOutReset(device_);
    for (WAVEHDR& header : headers_) {
        waveOutUnprepareHeader(device_, &header, sizeof(WAVEHDR));
    }
    waveOutClose(device_);
    CloseHandle(ready_);
    if (capture_ != nullptr) {
        std::fclose(capture_);
    }
    deviceOpen = false;
}

void WaveOutMixer::Feed()
{
    while (!stopping_) {
        // Looks at every buffer, since several finishing close together may leave just one signal.
        // The first pass finds all of them marked done and fills the whole queue.
        for (std::size_t i = 0; i < BufferCount && !stopping_; ++i) {
            if ((headers_[i].dwFlags & WHDR_DONE) == 0) {
                continue;
            }
            desk_.Mix(samples_[i].data(), BufferFrames);
            if (capture_ != nullptr) {
                std::fwrite(samples_[i].data(), DeviceFrameBytes, BufferFrames, capture_);
                std::fflush(capture_);
            }
            // Cleared so that later passes skip the buffer until the device marks it done again.
            headers_[i].dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
            waveOutWrite(device_, &headers_[i], sizeof(WAVEHDR));
        }
        // A signal that came during the pass is still set, so this returns at once and no finished
        // buffer is missed.
        WaitForSingleObject(ready_, INFINITE);
    }
}

TSoundDecoding WaveOutMixer::Decode(TDataFile& file)
{
    const TWaveSamples read = ReadWaveFile(file);
    if (!read.Failure.empty()) {
        return {nullptr, 0, read.Failure};
    }
    // Known before a byte of it is made, so a sound past the budget costs nothing.
    const auto needed = static_cast<std::int64_t>(DeviceBytesOf(read.Format, read.Samples.size()));
    if (DecodedSound::BytesHeld() + needed > SoundBudget) {
        return {nullptr, 0,
                "with it the game's sounds would take " +
                    Megabytes(DecodedSound::BytesHeld() + needed) + ", more than the " +
                    Megabytes(SoundBudget) + " they may take together"};
    }
    const std::vector<std::int16_t> converted = ToDeviceSamples(read);
    const std::size_t bytes = converted.size() * sizeof(std::int16_t);
    // malloc(0) may return null, which would be taken for a lack of memory, so an empty sound asks
    // for one byte.
    auto* samples = static_cast<std::uint8_t*>(std::malloc(bytes == 0 ? 1 : bytes));
    if (samples == nullptr) {
        return {nullptr, 0, "there is no memory for its samples"};
    }
    std::memcpy(samples, converted.data(), bytes);
    return {std::make_shared<const DecodedSound>(samples, static_cast<std::uint32_t>(bytes),
                                                 &ReleaseSamples),
            bytes, ""};
}

std::unique_ptr<TMixerVoice> WaveOutMixer::VoiceOf(const DecodedSound& sound)
{
    return std::make_unique<WaveOutVoice>(sound);
}

bool WaveOutMixer::PlayTrack(TMixerVoice& voice, int loops)
{
    // The voice object's address is its identity on the desk, so stopping and counting work only
    // through the same object.
    desk_.PlayTrack(&voice, VoiceCast(voice).samples, loops);
    return true;
}

bool WaveOutMixer::PlayEffect(TMixerVoice& voice, int loops)
{
    desk_.PlayEffect(&voice, VoiceCast(voice).samples, loops);
    return true;
}

void WaveOutMixer::Stop(const TMixerVoice& voice)
{
    desk_.Stop(&voice);
}

void WaveOutMixer::StopAll()
{
    desk_.StopAll();
}

int WaveOutMixer::PlayingCount(const TMixerVoice& voice) const
{
    return desk_.PlayingCount(&voice);
}

std::unique_ptr<TMixer> OpenMixer()
{
    // Null when no device opened; Open has already written the reason.
    return WaveOutMixer::Open();
}
