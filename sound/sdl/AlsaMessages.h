#pragma once

// Stops the ALSA library from printing its own errors on standard error. Without a sound card
// it prints a screenful while the audio layer looks for a device; the game then reports the
// missing device itself, in one line. Does nothing where ALSA is not installed.
void SilenceAlsaMessages();
