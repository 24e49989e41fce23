#pragma once

#include <array>
#include <signal.h>

// SIGTERM, SIGINT and SIGHUP: the signals by which a shell, a terminal or a session asks the
// program to end. While a TEndingSignals lives, each of them ends the program with the shell's
// status for it, 128 plus its number: at once while nothing takes them, through the program's
// normal path once the message loop does (ForwardEndingSignalsTo). A signal that the program
// was started with ignored, as nohup leaves SIGHUP and a shell's background job SIGINT, stays
// ignored.
class TEndingSignals
{
public:
#ifdef _WIN32
    // Windows' C library has no SIGHUP; its console's Ctrl+Break comes as SIGBREAK.
    static constexpr std::array<int, 3> Signals = {SIGTERM, SIGINT, SIGBREAK};
#else
    static constexpr std::array<int, 3> Signals = {SIGTERM, SIGINT, SIGHUP};
#endif

    TEndingSignals();
    // Gives the signals back their earlier handling.
    ~TEndingSignals();
    TEndingSignals(const TEndingSignals&) = delete;
    TEndingSignals& operator=(const TEndingSignals&) = delete;

private:
#ifdef _WIN32
    std::array<void (*)(int), Signals.size()> previous_{};
#else
    std::array<struct sigaction, Signals.size()> previous_{};
#endif
};

// From now on the first of the signals to come is written, as its number in one byte, to the
// descriptor (which must not block), and gives all of them back their default, so that should
// the ending it asks for hang, the next one ends the program at once. -1 goes back to ending
// the program at once.
void ForwardEndingSignalsTo(int descriptor);
