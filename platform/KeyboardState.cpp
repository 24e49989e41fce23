/*
 * Key events write a byte per virtual key into one shared table, and IsKeyDown reads it back. A
 * device's holds are kept apart and merged in only on reading. MatchKeyboard drops presses that
 * the backend no longer confirms, going by the key code stored with each.
 */
#include "platform/KeyboardState.h"

#include "platform/Backend.h"

#include <algorithm>

namespace {

constexpr std::uint8_t KeyDown = 0x80;

} // namespace

KeyboardState& KeyboardState::Instance()
{
    static KeyboardState state;
    return state;
}

std::uint8_t KeyboardState::Byte(int key) const
{
    if (key < 0 || key >= 256) {
        return 0;
    }
    // With bytes_ at 0 and the device holding the key, this gives 0x80; bytes_ itself stays
    // unchanged.
    return heldByDevice_[key] ? bytes_[key] | KeyDown : bytes_[key];
}

void KeyboardState::SetByte(int key, std::uint8_t value)
{
    if (key >= 0 && key < 256) {
        bytes_[key] = value;
        // Without a code, MatchKeyboard leaves this key alone.
        keyCodes_[key] = 0;
    }
}

void KeyboardState::Press(int key)
{
    PressOnKeyboard(key, 0);
}
void KeyboardState::PressOnKeyboard(int key, std::uint32_t keyCode)
{
    if (key >= 0 && key < 256) {
        bytes_[key] = KeyDown;
        keyCodes_[key] = keyCode;
    }
}
void KeyboardState::Release(int key)
{
    SetByte(key, 0);
}
void KeyboardState::SetHeldByDevice(int key, bool held)
{
    if (key >= 0 && key < 256) {
        heldByDevice_[key] = held;
    }
}

void KeyboardState::ReleaseAll()
{
    std::fill(std::begin(bytes_), std::end(bytes_), 0);
    std::fill(std::begin(heldByDevice_), std::end(heldByDevice_), false);
}

void KeyboardState::MatchKeyboard()
{
    const Backend* const backend = BackendInUse();
    if (backend == nullptr) {
        return;
    }
    const std::optional<std::bitset<256>> down = backend->KeyCodesDown();
    if (!down) {
        return;
    }
    for (int key = 0; key < 256; ++key) {
        const std::uint32_t code = keyCodes_[key];
        // A code of 256 or more is skipped, since test would throw.
        if ((bytes_[key] & KeyDown) != 0 && code != 0 && code < down->size() && !down->test(code)) {
            bytes_[key] = 0;
        }
    }
}

bool IsKeyDown(int key)
{
    const std::uint8_t byte = KeyboardState::Instance().Byte(key);
    return byte == 128 || byte == 129;
}
