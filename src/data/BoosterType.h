#pragma once
// The three boosters; a booster's index in lists is its type minus one.
enum class BoosterType { NONE = 0, HINT = 1, MAGNIFIER = 2, MAGIC_WAND = 3 };
