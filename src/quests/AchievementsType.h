#pragma once
// The kinds of quest progress, and what counts towards each.
enum class AchievementsType {
    NONE = 0,
    USE_HINT_ONE_HINT_LETTER = 1,     // hint booster used
    USE_HINT_ONE_LETTER_ON_GAME = 2,  // magnifier used
    USE_MAGIC_WAND = 3,               // magic wand used
    BUY_HINT_ONE_LETTER = 4,          // hint bought
    BUY_HINT_ONE_LETTER_ON_GAME = 5,  // magnifier bought
    BUY_MAGIC_WAND = 6,               // magic wand bought
    EARN_COIN = 7,                    // any gold gain (the amount gained)
    WIN_GAME = 8,                     // a normal level won for the first time
    WIN_DAILY_GAME = 9,               // a daily level won
    PLAYED = 10,                      // every level set up
    SPIN_LUCKY_WHEEL = 11,            // the daily gift wheel spun
    EXTRA_WORD = 12,                  // an extra word found
};
