#pragma once
// The heap's free memory handed back to the system once the program is idle: measuring the heap
// (giveBackFreeMemory) and handing memory back (malloc_trim) each walk every free block of every arena, a tenth
// of a second or more on a big building, so a command given after another, or the close of a big drawing, does
// not pay for them; the user's pause does.

namespace kp {

// How long no command may have run before the hand-back.
inline constexpr int kIdleBeforeHandBackMs = 1000;

// (Re)starts the wait for the hand-back. `dropped`: the caller has just let go of much memory (a big drawing
// put away), so the memory is handed back without measuring the heap first; a wait started so keeps that.
void handBackFreeMemoryWhenIdle(bool dropped = false);
// A command starts: no hand-back runs while it does (its progress windows let events through); the caller
// starts the wait again when it ends.
void holdFreeMemoryHandBack();
// How many hand-backs the waits have made.
unsigned long idleHandBacks();

} // namespace kp
