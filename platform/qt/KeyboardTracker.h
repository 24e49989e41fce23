#pragma once

// Starts following the key events of every window and dialog of the program into the keyboard
// state (done by the first window), and matches the state to the keyboard whenever a window of
// the program takes the focus: a key let go on the way was seen by no window of ours.
void FollowTheKeyboard();
