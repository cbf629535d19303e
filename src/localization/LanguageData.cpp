/*
 * Maps the texts of one language record to their names, label keys and quest tokens, and builds
 * the sentences that contain a number or a date. Two constant tables pair each JSON name with a
 * member pointer, and a third joins them, so the same rows work on any record. Label lookup goes
 * by position in the first table, which makes its row order part of the contract. Plural sentences
 * and day labels are made by copying a template from the record and replacing its placeholders,
 * which leaves the record unchanged.
 */
#include "localization/LanguageData.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

using Field = LanguageData::Field;

// Row order matters twice: it is the member order of the language file, and Text() uses label keys
// 0 to 49 directly as positions here. Key 0 is play, 40 is level and 49 is sunday. A row too many
// does not compile, but a row too few does, leaving a last entry with a null name and a null
// member pointer, so FIELD_COUNT has to change together with the rows.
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
}};

// These rows stay apart from the first table so that its positions do not move when a text is
// added. ADDED_FIELD_COUNT must match the rows here as well, for the same reason as above.
constexpr std::array<Field, LanguageData::ADDED_FIELD_COUNT> kAddedFields = {{
    {"pluralOne", &LanguageData::pluralOne},
    {"questUseHintOne", &LanguageData::questUseHintOne},
    {"questUseHintOther", &LanguageData::questUseHintOther},
    {"questUseMagnifierOne", &LanguageData::questUseMagnifierOne},
    {"questUseMagnifierOther", &LanguageData::questUseMagnifierOther},
    {"questUseMagicWandOne", &LanguageData::questUseMagicWandOne},
    {"questUseMagicWandOther", &LanguageData::questUseMagicWandOther},
    {"questBuyHintOne", &LanguageData::questBuyHintOne},
    {"questBuyHintOther", &LanguageData::questBuyHintOther},
    {"questBuyMagnifierOne", &LanguageData::questBuyMagnifierOne},
    {"questBuyMagnifierOther", &LanguageData::questBuyMagnifierOther},
    {"questBuyMagicWandOne", &LanguageData::questBuyMagicWandOne},
    {"questBuyMagicWandOther", &LanguageData::questBuyMagicWandOther},
    {"questEarnGoldOne", &LanguageData::questEarnGoldOne},
    {"questEarnGoldOther", &LanguageData::questEarnGoldOther},
    {"questWinLevelsOne", &LanguageData::questWinLevelsOne},
    {"questWinLevelsOther", &LanguageData::questWinLevelsOther},
    {"questWinDailyOne", &LanguageData::questWinDailyOne},
    {"questWinDailyOther", &LanguageData::questWinDailyOther},
    {"questPlayLevelsOne", &LanguageData::questPlayLevelsOne},
    {"questPlayLevelsOther", &LanguageData::questPlayLevelsOther},
    {"questSpinWheelOne", &LanguageData::questSpinWheelOne},
    {"questSpinWheelOther", &LanguageData::questSpinWheelOther},
    {"questFindExtraWordsOne", &LanguageData::questFindExtraWordsOne},
    {"questFindExtraWordsOther", &LanguageData::questFindExtraWordsOther},
    {"dateDayLabel", &LanguageData::dateDayLabel},
    {"dateWeekdays", &LanguageData::dateWeekdays},
    {"dateMonths", &LanguageData::dateMonths},
    {"dateFirstDay", &LanguageData::dateFirstDay},
    {"newThemeUnlocked", &LanguageData::newThemeUnlocked},
    {"tutorial_3", &LanguageData::tutorial_3},
    {"tutorialWord", &LanguageData::tutorialWord},
    {"languageLevelsNote", &LanguageData::languageLevelsNote},
    {"colorBlindMode", &LanguageData::colorBlindMode},
    {"largerText", &LanguageData::largerText},
}};

// Joined at compile time, so the table is ready before any static object that might ask for it
// during start-up. Positions 0 to 75 come from kFields, and pluralOne, the first added text, lands
// at 76. The index ends at 111, the sum of both counts.
constexpr std::array<Field, LanguageData::FIELD_COUNT + LanguageData::ADDED_FIELD_COUNT> kAllFields = [] {
    std::array<Field, LanguageData::FIELD_COUNT + LanguageData::ADDED_FIELD_COUNT> all{};
    size_t i = 0;
    for (const Field& f : kFields) all[i++] = f;
    for (const Field& f : kAddedFields) all[i++] = f;
    return all;
}();

// The pieces of a "|"-separated list of names.
std::vector<std::string_view> SplitBar(std::string_view list) {
    // The pieces are views into the caller's characters, so the string behind the list must
    // outlive them and stay unmodified.
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (true) {
        const size_t bar = list.find('|', begin);
        // The last piece has no bar after it and takes the rest of the list. For "Sun|Mon" the
        // first round finds the bar at 3 and takes "Sun", and the second starts at 4 and takes
        // "Mon". Empty pieces are kept: an empty list gives one piece and a trailing bar adds one,
        // which DayLabel notices by the count.
        parts.push_back(
            list.substr(begin, bar == std::string_view::npos ? std::string_view::npos : bar - begin));
        if (bar == std::string_view::npos) break;
        begin = bar + 1;
    }
    return parts;
}

// The search resumes behind the inserted text, so a replacement that contains the placeholder is
// not expanded again and cannot loop forever. The placeholder must not be empty, because an empty
// one matches at every position.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Label keys 50, 51 and 52 sit after the month names and the quest words.
constexpr int kFieldOfLanguage = 62;
// Positions in kFields, counted from 0: the months take 50 to 61, language is 62, the quest words
// from found to spinLuckyWheel take 63 to 70, then come music and sound. Inserting or moving a row
// before them means changing these numbers too.
constexpr int kFieldOfMusic = 71;
constexpr int kFieldOfSound = 72;

}  // namespace

std::span<const Field, LanguageData::FIELD_COUNT> LanguageData::Fields() {
    return kFields;
}

std::span<const Field, LanguageData::ADDED_FIELD_COUNT> LanguageData::AddedFields() {
    return kAddedFields;
}

std::span<const Field> LanguageData::AllFields() {
    return kAllFields;
}

// Most keys are turned into a position in kFields first. The two comfort switches return their
// member directly because they belong to the added texts, which that table does not hold. The
// pointer refers into this record and is valid only as long as the record is.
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
        return &colorBlindMode;
    else if (type == LanguageType::largerText)
        return &largerText;
    // Still -1 when no branch matched, which also covers negative keys; it must be caught before
    // the cast to size_t below.
    if (field < 0) return nullptr;
    return &(this->*kFields[static_cast<size_t>(field)].member);
}

// Token numbers follow their own order, not that of kFields: token 10 is hint, at position 73
// there, and token 13 is play, at position 0. The text is returned as a copy, so the default case
// can give an empty string without a static one.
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
    // The method returns a reference, so the empty result needs an object that outlives the call.
    static const std::string none;
    static constexpr std::string LanguageData::*kMonths[12] = {
        &LanguageData::January,   &LanguageData::February, &LanguageData::March,    &LanguageData::April,
        &LanguageData::May,       &LanguageData::June,     &LanguageData::July,     &LanguageData::August,
        &LanguageData::September, &LanguageData::October,  &LanguageData::November, &LanguageData::December};
    if (month < 1 || month > 12) return none;
    // Months count from 1 and the array from 0, so month 3 reads element 2, March. The range check
    // above has to come first.
    return this->*kMonths[month - 1];
}

// Compares n as text with each item of pluralOne, ignoring spaces around the items. With "0,1" and
// n = 1 the first item "0" fails and the second matches, giving One; n = 2 matches nothing and
// gives Other. The match is exact, so -1 does not match "1", and an empty list gives Other for
// every number.
LanguageData::PluralForm LanguageData::PluralOf(long long n) const {
    std::string_view list = pluralOne;
    size_t begin = 0;
    while (begin <= list.size()) {
        size_t comma = list.find(',', begin);
        // The last item has no comma after it, so the end of the list stands in for one. The step
        // past it then makes begin larger than the size, which ends the loop.
        if (comma == std::string_view::npos) comma = list.size();
        std::string_view item = list.substr(begin, comma - begin);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (!item.empty() && item == std::to_string(n)) return PluralForm::One;
        begin = comma + 1;
    }
    return PluralForm::Other;
}

// A form without "{0}" passes through unchanged, which is how the English wheel quest can say
// "once" for 1 and "3 times" for 3.
std::string LanguageData::Plural(const std::string& one, const std::string& other, long long n) const {
    std::string text = PluralOf(n) == PluralForm::One ? one : other;
    ReplaceAll(text, "{0}", std::to_string(n));
    return text;
}

// Fills the three placeholders one after another in a copy of dateDayLabel. With the English
// texts, weekday 6, day 15 and month 3 become "Sat, March 15". A weekday or month out of range is
// replaced by nothing while the punctuation of the template stays; the day itself is not checked.
std::string LanguageData::DayLabel(int weekday, int day, int month) const {
    const std::vector<std::string_view> weekdays = SplitBar(dateWeekdays);
    const std::vector<std::string_view> months = SplitBar(dateMonths);
    // A list of the wrong length falls back to the English names rather than shifting the days.
    static const LanguageData english;
    const std::vector<std::string_view> englishWeekdays = SplitBar(english.dateWeekdays);
    const std::vector<std::string_view> englishMonths = SplitBar(english.dateMonths);
    // Each list falls back on its own, so a bad weekday list still leaves the language's own month
    // names in use. After this choice the indexing below needs only the range checks on its
    // arguments.
    const auto& w = weekdays.size() == 7 ? weekdays : englishWeekdays;
    const auto& m = months.size() == 12 ? months : englishMonths;
    std::string text = dateDayLabel;
    ReplaceAll(text, "{weekday}", weekday >= 0 && weekday < 7 ? w[static_cast<size_t>(weekday)] : "");
    ReplaceAll(text, "{month}", month >= 1 && month <= 12 ? m[static_cast<size_t>(month - 1)] : "");
    // dateFirstDay applies to day 1 only, so French can write "1er" there and plain digits for the
    // rest. When it is empty, day 1 is written in digits too.
    ReplaceAll(text, "{day}", day == 1 && !dateFirstDay.empty() ? dateFirstDay : std::to_string(day));
    return text;
}
