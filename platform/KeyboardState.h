#pragma once

#include <cstdint>

// Virtual-key codes of the keys the program looks at.
constexpr int VK_RETURN = 13;
constexpr int VK_PAUSE = 19;
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_INSERT = 45;
constexpr int VK_F11 = 122;

// One byte per virtual key, as the program's own input has last seen it, for all of its
// windows and dialogs: 0x80 while the key is down. Letters are tracked by their place on the
// keyboard, so W A S D work whatever the layout.
class KeyboardState
{
public:
    static KeyboardState& Instance();

    std::uint8_t Byte(int key) const;
    void SetByte(int key, std::uint8_t value);
    void Press(int key);
    // A press on the keyboard, with the display server's code of the key pressed: by it,
    // MatchKeyboard can ask the server whether the key is still held.
    void PressOnKeyboard(int key, std::uint32_t keyCode);
    void Release(int key);
    // Keys held by another device, as a gamepad's stick holds the arrows: such a key counts
    // as down beside the keyboard's own presses, and the device letting go of it leaves a
    // press of the same key on the keyboard standing.
    void SetHeldByDevice(int key, bool held);
    // Lets go of every key, as when the program loses the keyboard focus.
    void ReleaseAll();
    // Lets go of every key pressed on the keyboard that the keyboard no longer holds, as the
    // display server says: a release can go to a window that has just closed, and never
    // arrive. Where there is no server to ask, nothing changes; a device's keys stay held.
    void MatchKeyboard();

private:
    std::uint8_t bytes_[256] = {};
    bool heldByDevice_[256] = {};
    // The server's code of the key that last pressed each virtual key; 0 when unknown.
    std::uint32_t keyCodes_[256] = {};
};

// Whether the key is held: its byte is 128 or 129 (down, with the toggle bit clear or set).
bool IsKeyDown(int key);
