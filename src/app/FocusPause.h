// A running level pauses when the game's window loses focus or is minimised, as a phone game
// does when sent to the background, and stays paused until the player presses resume.
#pragma once

namespace gb {

class Engine;

/// Presses the level's pause button as the player would: the shown, pressable button whose
/// click calls "Pause" on the running mode's controller, when that controller says it is not
/// paused. Outside a running level (menus, a finished or already paused level) there is none,
/// and nothing happens. Returns whether a level was paused.
bool PauseRunningLevel(Engine& engine);

}  // namespace gb
