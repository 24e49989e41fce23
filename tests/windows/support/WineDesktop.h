#pragma once

#include "platform/drawing/PixelBuffer.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

// The X server a test of the Windows build runs on (tests/windows/wine-run.sh starts it),
// reached from under Wine through this machine's own programs: Wine starts a program of the
// machine as it starts a Windows one, with the same DISPLAY. Such a program's status does not
// come back through Wine, so what it makes is looked for in files.

// A file of the machine by its Windows name (Wine's drive Z: is the machine's root).
std::string WindowsPathOf(const std::string& machinePath);

// Starts `sh -c command` on the machine.
void RunOnMachine(const std::string& command);

// Pumps the thread's messages until the condition holds, or the deadline passes; whether it
// held.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = std::chrono::seconds(10));

// The screen as the X server holds it, or an empty buffer when it cannot be read in time.
PixelBuffer ScreenPixels();
// The part of the screen a window's client area covers.
PixelBuffer ClientPixels(HWND window);
// Waits until the window's client area shows these pixels; whether it came to.
bool ShowsPixels(HWND window, const PixelBuffer& expected);

// Real input through the X server (xdotool): keys by their X names ("Return", "w"), typed
// text, the pointer moved to and clicked at a point of the screen. The machine's programs run
// beside the test, not before its next step: input that must come in order goes in one call
// of xdotool's chained commands ("click 1 key a b c Return"; "type" takes every word after it).
void Xdotool(const std::string& commands);
void PressKeys(const std::string& keys);
void TypeText(const std::string& text);
void ClickScreen(int x, int y, int button = 1);
void MovePointer(int x, int y);
// A point of a window's client area on the screen.
POINT ScreenPointOf(HWND window, int x, int y);
