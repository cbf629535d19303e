#pragma once
// The mode of the current play, held by the game controller. Not a level's type: that is the integer
// `gameMode` of a level file and of LevelData (0 word-search level, 1 quote level).
enum class GameMode { NONE = 0, NORMAL = 1, DAILY = 2, TUTORIAL = 3 };
