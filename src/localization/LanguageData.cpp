#include "localization/LanguageData.h"

#include <array>

namespace {

using Field = LanguageData::Field;

constexpr std::array<Field, LanguageData::FIELD_COUNT> kFields = {{
    {"play", &LanguageData::play},
    {"theme", &LanguageData::theme},
    {"calendar", &LanguageData::calendar},
    {"freeWatchVideo", &LanguageData::freeWatchVideo},
    {"titleDailyPuzzle", &LanguageData::titleDailyPuzzle},
    {"titleLevel", &LanguageData::titleLevel},
    {"tutorial_1", &LanguageData::tutorial_1},
    {"tutorial_2", &LanguageData::tutorial_2},
    {"window_tips_calendar", &LanguageData::window_tips_calendar},
    {"window_tips_booster_hint", &LanguageData::window_tips_booster_hint},
    {"window_tips_booster_magnifier", &LanguageData::window_tips_booster_magnifier},
    {"window_tips_booster_magic_wand", &LanguageData::window_tips_booster_magic_wand},
    {"window_tips_extra_word", &LanguageData::window_tips_extra_word},
    {"window_tips_bonus_gold", &LanguageData::window_tips_bonus_gold},
    {"window_tips_quest", &LanguageData::window_tips_quest},
    {"settingTitle", &LanguageData::settingTitle},
    {"extraWordTitle", &LanguageData::extraWordTitle},
    {"questTitle", &LanguageData::questTitle},
    {"review", &LanguageData::review},
    {"continue_", &LanguageData::continue_},
    {"spin", &LanguageData::spin},
    {"x2Reward", &LanguageData::x2Reward},
    {"congratulation", &LanguageData::congratulation},
    {"skip", &LanguageData::skip},
    {"claim", &LanguageData::claim},
    {"watch", &LanguageData::watch},
    {"freeGoldTitle", &LanguageData::freeGoldTitle},
    {"chapter", &LanguageData::chapter},
    {"howToPlay", &LanguageData::howToPlay},
    {"rate", &LanguageData::rate},
    {"completeLevel", &LanguageData::completeLevel},
    {"chapterReward", &LanguageData::chapterReward},
    {"themeBonus", &LanguageData::themeBonus},
    {"extraWordsHelp", &LanguageData::extraWordsHelp},
    {"doubleTitle", &LanguageData::doubleTitle},
    {"rateUsTitle", &LanguageData::rateUsTitle},
    {"rateUsInfor", &LanguageData::rateUsInfor},
    {"sure", &LanguageData::sure},
    {"close", &LanguageData::close},
    {"freeGoldInfor", &LanguageData::freeGoldInfor},
    {"level", &LanguageData::level},
    {"daily", &LanguageData::daily},
    {"complete", &LanguageData::complete},
    {"monday", &LanguageData::monday},
    {"tuesday", &LanguageData::tuesday},
    {"wednesday", &LanguageData::wednesday},
    {"thursday", &LanguageData::thursday},
    {"friday", &LanguageData::friday},
    {"saturday", &LanguageData::saturday},
    {"sunday", &LanguageData::sunday},
    {"January", &LanguageData::January},
    {"February", &LanguageData::February},
    {"March", &LanguageData::March},
    {"April", &LanguageData::April},
    {"May", &LanguageData::May},
    {"June", &LanguageData::June},
    {"July", &LanguageData::July},
    {"August", &LanguageData::August},
    {"September", &LanguageData::September},
    {"October", &LanguageData::October},
    {"November", &LanguageData::November},
    {"December", &LanguageData::December},
    {"language", &LanguageData::language},
    {"found", &LanguageData::found},
    {"use", &LanguageData::use},
    {"times", &LanguageData::times},
    {"buy", &LanguageData::buy},
    {"earn", &LanguageData::earn},
    {"win", &LanguageData::win},
    {"games", &LanguageData::games},
    {"spinLuckyWheel", &LanguageData::spinLuckyWheel},
    {"music", &LanguageData::music},
    {"sound", &LanguageData::sound},
    {"hint", &LanguageData::hint},
    {"magnifier", &LanguageData::magnifier},
    {"magicWand", &LanguageData::magicWand},
    {"colorBlindMode", &LanguageData::colorBlindMode},
    {"largerText", &LanguageData::largerText},
}};

// Label keys 50, 51 and 52 sit after the month names and the quest words.
constexpr int kFieldOfLanguage = 62;
constexpr int kFieldOfMusic = 71;
constexpr int kFieldOfSound = 72;
constexpr int kFieldOfColorBlindMode = 76;
constexpr int kFieldOfLargerText = 77;

}  // namespace

std::span<const Field, LanguageData::FIELD_COUNT> LanguageData::Fields() {
    return kFields;
}

const std::string* LanguageData::Text(LanguageType type) const {
    int key = static_cast<int>(type);
    int field = -1;
    if (key >= 0 && key <= 49)
        field = key;
    else if (type == LanguageType::language)
        field = kFieldOfLanguage;
    else if (type == LanguageType::music)
        field = kFieldOfMusic;
    else if (type == LanguageType::sound)
        field = kFieldOfSound;
    else if (type == LanguageType::colorBlindMode)
        field = kFieldOfColorBlindMode;
    else if (type == LanguageType::largerText)
        field = kFieldOfLargerText;
    if (field < 0) return nullptr;
    return &(this->*kFields[static_cast<size_t>(field)].member);
}

std::string LanguageData::GetQuestInfor(int Index) const {
    switch (Index) {
        case 1: return found;
        case 2: return use;
        case 3: return times;
        case 4: return buy;
        case 5: return earn;
        case 6: return win;
        case 7: return games;
        case 8: return daily;
        case 9: return spinLuckyWheel;
        case 10: return hint;
        case 11: return magnifier;
        case 12: return magicWand;
        case 13: return play;
        case 14: return extraWordTitle;
        default: return {};
    }
}

const std::string& LanguageData::MonthName(int month) const {
    static const std::string none;
    static constexpr std::string LanguageData::*kMonths[12] = {
        &LanguageData::January,   &LanguageData::February, &LanguageData::March,    &LanguageData::April,
        &LanguageData::May,       &LanguageData::June,     &LanguageData::July,     &LanguageData::August,
        &LanguageData::September, &LanguageData::October,  &LanguageData::November, &LanguageData::December};
    if (month < 1 || month > 12) return none;
    return this->*kMonths[month - 1];
}
