#pragma once

#include "platform/Application.h"

// The program as its entry makes it, the menu shown, its timers stopped so that a benchmark
// fires every tick by hand and every tick counts.
class ProgramTicks
{
public:
    ProgramTicks();
    ~ProgramTicks();
    ProgramTicks(const ProgramTicks&) = delete;
    ProgramTicks& operator=(const ProgramTicks&) = delete;

    // A new game from the menu, as its start button begins one.
    void StartGame();
    // Every timer that runs fires once, then the windows repaint what changed.
    void Tick(bool inPlay);

private:
    static inline int argc_ = 1;
    static inline char program_[] = "zorvanta";
    static inline char* argv_[] = {program_, nullptr};
    TApplication application_;
};
