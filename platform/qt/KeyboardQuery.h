#pragma once

#include <bitset>
#include <optional>

// The keys the keyboard holds down at this moment, by the display server's key codes (the
// native scan codes of the key events), as the server itself knows them. Nothing where there
// is no such server to ask, as on the headless platform.
std::optional<std::bitset<256>> KeyCodesDown();
