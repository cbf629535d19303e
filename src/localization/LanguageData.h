#pragma once
// The texts of one interface language: 78 strings, each starting with its English text. The order of
// the fields is the order of the members in the language file (LanguageFile), and Fields() lists them
// in that order with their JSON names, so readers and writers never spell the names twice.
//
// Labels reach their text by key (Text(LanguageType)); quest texts by quest token (GetQuestInfor).
// The English texts here are what the game shows when the language file is missing or lacks a text.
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
    // The comfort switches of the settings (label keys 53 and 54).
    std::string colorBlindMode = "Color-blind mode";
    std::string largerText = "Larger text";

    static constexpr int FIELD_COUNT = 78;

    // One text of the record: its member name in the language file and the member itself.
    struct Field {
        const char* name;
        std::string LanguageData::*member;
    };
    // The 78 texts in declaration order.
    static std::span<const Field, FIELD_COUNT> Fields();

    // The text a label keyed `type` shows; null for a key outside 0..54.
    const std::string* Text(LanguageType type) const;
    // The quest word of a quest-text token: 1 found, 2 use, 3 times, 4 buy, 5 earn, 6 win, 7 games,
    // 8 daily, 9 spinLuckyWheel, 10 hint, 11 magnifier, 12 magicWand, 13 play, 14 extraWordTitle;
    // any other index gives an empty text.
    std::string GetQuestInfor(int Index) const;
    // The month name of a month number 1..12; empty for any other number.
    const std::string& MonthName(int month) const;
};
