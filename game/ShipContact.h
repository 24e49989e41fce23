#pragma once

#include "game/GameState.h"

#include <functional>

// Every live enemy whose centre comes within 30 units of the ship touches it: the enemy is
// destroyed, bursts at its centre and costs 10 health; no points. Each contact that leaves
// health below zero runs defeat at once, so several contacts in one tick may run it several
// times; the step carries on after it.
void CheckShipContacts(TGameState& State, bool soundSwitchOn, const std::function<void()>& defeat);
