/*
 * Fills a fresh record from the class constants and literals on each call, so a field not assigned
 * here keeps what DataInGame gives it.
 */
#include "scene/FirstPlayRecord.h"

DataInGame FirstPlayRecord::Make() {
    DataInGame record;
    record.gold = GOLD;
    record.lastLevel = 0;
    record.currentTheme = 0;
    record.currentLanguage = 0;
    record.themeIndexEarn = THEME_INDEX_EARN;  // theme 0 is free; theme 1 is the first to earn
    record.boosterHint = BOOSTER_HINT;
    record.boosterMagnifier = BOOSTER_MAGNIFIER;
    record.boosterMagicWand = BOOSTER_MAGIC_WAND;
    record.muteSound = false;
    record.muteMusic = false;
    // True means still to be shown, so all seven introductions start pending.
    record.tipsHint = true;
    record.tipsMagnifier = true;
    record.tipsMagicWand = true;
    record.tipsSpecialBonus = true;
    record.tipsExtraWord = true;
    record.tipsDailyPuzzle = true;
    record.tipsQuest = true;
    record.showRateUs = false;
    return record;
}
