#pragma once
// The texts of one interface language, each starting with its English text: the 76 texts every
// language record has (Fields()), then the texts the game added since (AddedFields(): whole sentences
// with a number, the calendar's day label, a few headlines and notes). The order of the fields is
// the order of the members in the language file (LanguageFile), and AllFields() lists them all in
// that order with their JSON names, so readers and writers never spell the names twice.
//
// Labels reach their text by key (Text(LanguageType)); quest texts by quest token (GetQuestInfor).
// The English texts here are what the game shows when the language file is missing or lacks a text.
//
// Sentences with a number are whole sentences of the language, one per plural form, never glued
// from button words: "{0}" stands for the number. Which form a number takes follows the language's
// CLDR plural rule, which for the game's languages has two forms, "one" and "other"; `pluralOne`
// lists the whole numbers that take "one" ("1" in English, Spanish, Portuguese and German, "0,1" in
// French). Plural(one, other, n) picks the form and puts the number in.
//
// The calendar's day label ("Sat, March 15", "sáb, 15 de marzo", "Sa., 15. März", "dim. 16 mars")
// is `dateDayLabel` with "{weekday}", "{day}" and "{month}" put in: the weekday from `dateWeekdays`
// (seven names, Sunday first, separated by "|"), the month from `dateMonths` (twelve names, January
// first, "|"-separated), both as they are written inside a sentence (lower case in Spanish,
// Portuguese and French), and the day in digits, or `dateFirstDay` for the first of the month when
// the language writes it another way ("1er" in French).
#include <span>
#include <string>

#include "localization/LanguageType.h"

class LanguageData {
  public:
    std::string play = "PLAY";
    std::string theme = "THEMES";
    std::string calendar = "CALENDAR";
    std::string freeWatchVideo = "FREE";
    std::string titleDailyPuzzle = "Daily Puzzle";
    std::string titleLevel = "Levels";
    std::string tutorial_1 = "Swipe the word";
    std::string tutorial_2 = "Now, Swipe diagonally";
    std::string window_tips_calendar = "Daily Puzzle unlocked!\nPlay every day \nand earn rewards!";
    std::string window_tips_booster_hint = "Try a <color=#FFEF00>HINT</color> when you want a little help!";
    std::string window_tips_booster_magnifier =
        "The <color=#FFEF00>MAGNIFIER</color> \n will get you moving \n if you get stuck";
    std::string window_tips_booster_magic_wand =
        "Use <color=#FFEF00>Magic Wand</color> \n to remove useless letters!";
    std::string window_tips_extra_word = "Bonus word you find go here and earn reward!";
    std::string window_tips_bonus_gold = "Find the word with \n< color =#FFEF00>SPECIAL GOLD</color>";
    std::string window_tips_quest = "Complete <color=#FFEF00>QUESTS</color> to get rewards every day";
    std::string settingTitle = "SETTINGS";
    std::string extraWordTitle = "EXTRA WORDS";
    std::string questTitle = "QUEST";
    std::string review = "REVIEW";
    std::string continue_ = "CONTINUE";
    std::string spin = "SPIN";
    std::string x2Reward = "X2 REWARD";
    std::string congratulation = "congratulation!";
    std::string skip = "skip";
    std::string claim = "CLAIM";
    std::string watch = "WATCH";
    std::string freeGoldTitle = "FREE GOLD";
    std::string chapter = "CHAPTER";
    std::string howToPlay = "HOW TO PLAY";
    std::string rate = "RATE";
    std::string completeLevel = "Complete Level ";
    std::string chapterReward = "Chapter Reward ";
    std::string themeBonus = "Theme Bonus ";
    std::string extraWordsHelp = "Words but not answers";
    std::string doubleTitle = "Double";
    std::string rateUsTitle = "Rate Us!";
    std::string rateUsInfor = "Would you like to \n support word search \nby leaving a review?";
    std::string sure = "SURE";
    std::string close = "CLOSE";
    std::string freeGoldInfor = "Watch a short video and get free golds!";
    std::string level = "Level";
    std::string daily = "Daily";
    std::string complete = "COMPLETED!";
    std::string monday = "Mon";
    std::string tuesday = "Tue";
    std::string wednesday = "Wed";
    std::string thursday = "Thu";
    std::string friday = "Fri";
    std::string saturday = "Sat";
    std::string sunday = "Sun";
    std::string January = "January";
    std::string February = "February";
    std::string March = "March";
    std::string April = "April";
    std::string May = "May";
    std::string June = "June";
    std::string July = "July";
    std::string August = "August";
    std::string September = "September";
    std::string October = "October";
    std::string November = "November";
    std::string December = "December";
    std::string language = "Language";
    std::string found = "Found";
    std::string use = "Use";
    std::string times = "Times";
    std::string buy = "Buy";
    std::string earn = "Earn";
    std::string win = "Win";
    std::string games = "Games";
    std::string spinLuckyWheel = "Spin Lucky Wheel";
    std::string music = "Music";
    std::string sound = "Sound";
    std::string hint = "Hint";
    std::string magnifier = "Magnifier";
    std::string magicWand = "Magic Wand";

    // ---- Added texts (AddedFields), after the 76.
    // The whole numbers that take the plural form "one", comma-separated.
    std::string pluralOne = "1";
    // Quest lines, by quest kind: the form for "one" and for "other" of the tier's target.
    std::string questUseHintOne = "Use {0} hint";
    std::string questUseHintOther = "Use {0} hints";
    std::string questUseMagnifierOne = "Use {0} magnifier";
    std::string questUseMagnifierOther = "Use {0} magnifiers";
    std::string questUseMagicWandOne = "Use {0} magic wand";
    std::string questUseMagicWandOther = "Use {0} magic wands";
    std::string questBuyHintOne = "Buy {0} hint";
    std::string questBuyHintOther = "Buy {0} hints";
    std::string questBuyMagnifierOne = "Buy {0} magnifier";
    std::string questBuyMagnifierOther = "Buy {0} magnifiers";
    std::string questBuyMagicWandOne = "Buy {0} magic wand";
    std::string questBuyMagicWandOther = "Buy {0} magic wands";
    std::string questEarnGoldOne = "Earn {0} gold";
    std::string questEarnGoldOther = "Earn {0} gold";
    std::string questWinLevelsOne = "Win {0} level";
    std::string questWinLevelsOther = "Win {0} levels";
    std::string questWinDailyOne = "Solve {0} daily puzzle";
    std::string questWinDailyOther = "Solve {0} daily puzzles";
    std::string questPlayLevelsOne = "Play {0} level";
    std::string questPlayLevelsOther = "Play {0} levels";
    std::string questSpinWheelOne = "Spin the lucky wheel once";
    std::string questSpinWheelOther = "Spin the lucky wheel {0} times";
    std::string questFindExtraWordsOne = "Find {0} extra word";
    std::string questFindExtraWordsOther = "Find {0} extra words";
    // The calendar's selected day.
    std::string dateDayLabel = "{weekday}, {month} {day}";
    std::string dateWeekdays = "Sun|Mon|Tue|Wed|Thu|Fri|Sat";
    std::string dateMonths =
        "January|February|March|April|May|June|July|August|September|October|November|December";
    std::string dateFirstDay = "1";
    // The reward popup's headline for a theme that a win unlocked.
    std::string newThemeUnlocked = "New theme unlocked!";
    // The tutorial's tip for the third and every later word, and how a tip quotes its word.
    std::string tutorial_3 = "Now find the word";
    std::string tutorialWord = "'{0}'";
    // The note under the language list.
    std::string languageLevelsNote = "Each language has its own levels, starting from level 1.";
    // The comfort switches of the settings (label keys 53 and 54).
    std::string colorBlindMode = "Color-blind mode";
    std::string largerText = "Larger text";

    static constexpr int FIELD_COUNT = 76;
    static constexpr int ADDED_FIELD_COUNT = 35;

    // One text of the record: its member name in the language file and the member itself.
    struct Field {
        const char* name;
        std::string LanguageData::*member;
    };
    // The 76 texts in declaration order.
    static std::span<const Field, FIELD_COUNT> Fields();
    // The added texts in declaration order.
    static std::span<const Field, ADDED_FIELD_COUNT> AddedFields();
    // Every text: the 76, then the added ones.
    static std::span<const Field> AllFields();

    // The text a label keyed `type` shows; null for a key outside 0..54.
    const std::string* Text(LanguageType type) const;
    // The quest word of a quest-text token: 1 found, 2 use, 3 times, 4 buy, 5 earn, 6 win, 7 games,
    // 8 daily, 9 spinLuckyWheel, 10 hint, 11 magnifier, 12 magicWand, 13 play, 14 extraWordTitle;
    // any other index gives an empty text.
    std::string GetQuestInfor(int Index) const;
    // The month name of a month number 1..12; empty for any other number.
    const std::string& MonthName(int month) const;

    enum class PluralForm { One, Other };
    // The plural form the whole number n takes in this language (`pluralOne`).
    PluralForm PluralOf(long long n) const;
    // `one` or `other` as n takes, with "{0}" replaced by n in digits.
    std::string Plural(const std::string& one, const std::string& other, long long n) const;
    // The calendar's label of a day: weekday 0 Sunday .. 6 Saturday, day 1..31, month 1..12.
    std::string DayLabel(int weekday, int day, int month) const;
};
