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

// The kind's name as written above ("WIN_GAME"); the stored "{kind}_{level}" keys use it. A value
// outside the list gives its number.
inline const char* AchievementsTypeName(AchievementsType type) {
    switch (type) {
        case AchievementsType::NONE: return "NONE";
        case AchievementsType::USE_HINT_ONE_HINT_LETTER: return "USE_HINT_ONE_HINT_LETTER";
        case AchievementsType::USE_HINT_ONE_LETTER_ON_GAME: return "USE_HINT_ONE_LETTER_ON_GAME";
        case AchievementsType::USE_MAGIC_WAND: return "USE_MAGIC_WAND";
        case AchievementsType::BUY_HINT_ONE_LETTER: return "BUY_HINT_ONE_LETTER";
        case AchievementsType::BUY_HINT_ONE_LETTER_ON_GAME: return "BUY_HINT_ONE_LETTER_ON_GAME";
        case AchievementsType::BUY_MAGIC_WAND: return "BUY_MAGIC_WAND";
        case AchievementsType::EARN_COIN: return "EARN_COIN";
        case AchievementsType::WIN_GAME: return "WIN_GAME";
        case AchievementsType::WIN_DAILY_GAME: return "WIN_DAILY_GAME";
        case AchievementsType::PLAYED: return "PLAYED";
        case AchievementsType::SPIN_LUCKY_WHEEL: return "SPIN_LUCKY_WHEEL";
        case AchievementsType::EXTRA_WORD: return "EXTRA_WORD";
    }
    return "UNKNOWN";
}
