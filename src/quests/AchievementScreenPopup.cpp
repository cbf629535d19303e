/*
 * Counts quest progress, saves it, and feeds the row list and the banner queue. The lines load on
 * first need through EnsureLoaded, from the save store or else from the catalogue, and the list's
 * rows hold pointers into achievementDatas, so the list is made again after each load.
 * SetAchievement adds progress to a line's current tier, queues a banner when a tier with a
 * successor completes, then refreshes and saves. Update hands queued banners to the popup manager
 * while no banner is active. LoadNextAchievement changes a line in memory and leaves saving to its
 * caller.
 */
#include "quests/AchievementScreenPopup.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "data/JsonArray.h"
#include "data/PersistentKeys.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "localization/LanguageController.h"
#include "localization/LanguageData.h"
#include "data/ThemeData.h"
#include "ui/PopupManager.h"
#include "base/Timer.h"

namespace {

GameManager* Controller() {
    return GameManager::Exists() ? GameManager::instance : nullptr;
}

engine::KeyValueStore* Store() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->store.get() : nullptr;
}

// A whole token as an int: optional spaces around an optionally signed run of digits that fits.
bool ParseToken(const std::string& token, int& out) {
    size_t i = 0, n = token.size();
    while (i < n && std::isspace(static_cast<unsigned char>(token[i]))) ++i;
    while (n > i && std::isspace(static_cast<unsigned char>(token[n - 1]))) --n;
    // An empty or blank token is not a number. GetQuestInfor relies on this for an empty template,
    // which it sees as one empty token.
    if (i >= n) return false;
    bool negative = false;
    if (token[i] == '+' || token[i] == '-') {
        negative = token[i] == '-';
        ++i;
    }
    if (i >= n) return false;
    long long value = 0;
    for (; i < n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(token[i]))) return false;
        value = value * 10 + (token[i] - '0');
        // The limit is one past INT_MAX because the sign is applied later: the digits of INT_MIN,
        // 2147483648, must get through here. Stopping this early also keeps a long run of digits
        // from overflowing value.
        if (value > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) value = -value;
    // Settles the one value the loop lets through too generously: "-2147483648" fits an int, while
    // "2147483648" is refused here.
    if (value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

AchievementScreenPopup* AchievementScreenPopup::Instance() {
    engine::Engine* e = engine::Engine::Current();
    // A cached popup that is destroyed or belongs to a scene other than the engine's current one
    // is dropped first, so that the search below can replace it. Without an engine the scene
    // cannot be compared and a live cached popup is kept.
    if (instance && (instance->IsDestroyed() || (e && instance->scene() != &e->scene()))) instance = nullptr;
    if (!instance && e) instance = e->scene().FindObjectOfType<AchievementScreenPopup>(true);
    if (!instance) {
        engine::Log::Warning(
            engine::Log::Format("[SingletonComponent] Returning null instance for component of type {0}.",
                                {"AchievementScreenPopup"}));
    }
    return instance;
}

AchievementScreenPopup::~AchievementScreenPopup() {
    // Clears the static pointer for a popup that goes without OnDestroy having done so; otherwise
    // Instance() would read a deleted object.
    if (instance == this) instance = nullptr;
}

void AchievementScreenPopup::Awake() {
    // Another live quest popup of this scene keeps the place; one of a scene that is gone does not.
    if (instance && instance != this && !instance->IsDestroyed() && instance->scene() == scene())
        engine::Log::Error("[SingletonComponent] Instance already set for type AchievementScreenPopup");
    else
        instance = this;
}

void AchievementScreenPopup::OnDestroy() {
    // The list talks to its rows and scroll view when it goes: let it go while they are all there.
    expandableListHandler.reset();
    // The check matters when two popups exist: the one that was refused the place in Awake must
    // not unregister the one that holds it.
    if (instance == this) instance = nullptr;
}

void AchievementScreenPopup::Initialize() {
    EnsureLoaded();
}

void AchievementScreenPopup::Start() {
    EnsureLoaded();
}

void AchievementScreenPopup::EnsureLoaded() {
    // Initialize, Start, OnShowing, SetAchievement and numberAchievementComplete all come through
    // here, so progress can be reported before the popup has started and the record is still read
    // once.
    if (!loaded_) LoadDataAchievement();
}

const LanguageData& AchievementScreenPopup::CurrentTexts() {
    if (GameManager* gm = Controller())
        if (const LanguageInfor* language = gm->GetCurrentLanguage()) return language->languageData;
    if (LanguageController::Exists()) return LanguageController::instance->CurrentTexts();
    // Static, because the function returns a reference that has to outlive the call.
    static const LanguageData english;
    return english;
}

void AchievementScreenPopup::LoadDataAchievement() {
    // Set before anything is read, so a record that cannot be parsed is reported once and not
    // again at each later call of EnsureLoaded.
    loaded_ = true;
    achievementDatas.clear();
    const std::string stored = Store() ? Store()->GetString(PersistentKeys::kAchievement) : std::string();
    bool fromSave = false;
    if (!stored.empty()) {
        // Parsed into a local list, so that a failed read leaves achievementDatas empty for the
        // catalogue branch below.
        std::vector<AchievementData> saved;
        std::string error;
        if (JsonArray::TryFromJson(stored, saved, &error)) {
            for (size_t i = 0; i < saved.size(); ++i) {
                // The icon comes from the scene's list by position, whatever the record held, so
                // achievementsIcon has to stay in the order of the saved lines. A line past the
                // end of that list gets an empty icon.
                saved[i].achievementIcon = i < achievementsIcon.size() ? achievementsIcon[i] : std::string();
                achievementDatas.push_back(std::move(saved[i]));
            }
            fromSave = true;
        } else {
            engine::Log::Error(
                "[AchievementScreenPopup] The saved quest progress \"achievement\" cannot be read (" + error +
                "); the quests start afresh");
        }
    }
    // Tests the flag and not the number of lines: a record that parses to an empty list still
    // counts as saved, and the catalogue is not used.
    if (!fromSave) {
        for (size_t i = 0; i < achievementGroups.size(); ++i) {
            const AchievementGroup& group = achievementGroups[i];
            AchievementData data;
            data.achievementsType = group.achievementsType;
            data.achievementIcon = i < achievementsIcon.size() ? achievementsIcon[i] : group.achievementIcon;
            data.nameAchievement = group.nameAchievement;
            data.goldReward = group.GoldRewardOfTier(0);
            if (!group.achievementObjects.empty()) {
                // A copy: progress is counted on the player's record, and the catalogue's tier
                // keeps its starting values.
                data.achievementObject = group.achievementObjects.front();
            } else {
                engine::Log::Error("[AchievementScreenPopup] The quest line " + group.nameAchievement +
                                   " has no tier");
                // The rest of the tier keeps its defaults, with a target of 1 and an empty text.
                // The line is still added, so the positions of the lines after it go on matching
                // the catalogue.
                data.achievementObject.achievementsType = group.achievementsType;
            }
            achievementDatas.push_back(std::move(data));
        }
    }
    // Has to come after the vector is complete, because the rows take the addresses of its
    // elements.
    MakeList();
}

void AchievementScreenPopup::MakeList() {
    expandableListHandler.reset();
    if (!achievementListContainer || !achievementItemPrefab) return;  // a store without a list (tools, tests)
    std::vector<AchievementData*> rows;
    rows.reserve(achievementDatas.size());
    // The rows point straight at the records. Adding to or removing from achievementDatas while
    // the list exists could move them and leave the rows with dangling pointers; changing a record
    // in place is fine.
    for (AchievementData& d : achievementDatas) rows.push_back(&d);
    expandableListHandler = std::make_unique<ExpandableListHandler<AchievementData*>>(
        std::move(rows), achievementItemPrefab, achievementListContainer, achievementScrollRect,
        expandAnimDuration);
    expandableListHandler->Setup();
}

void AchievementScreenPopup::RefreshList() {
    if (expandableListHandler) expandableListHandler->Refresh();
}

const AchievementGroup* AchievementScreenPopup::FindGroup(AchievementsType type) const {
    for (const AchievementGroup& g : achievementGroups)
        if (g.achievementsType == type) return &g;
    return nullptr;
}

AchievementData* AchievementScreenPopup::FindData(AchievementsType type) {
    // The first match wins, so a second line of the same kind would not receive progress. The
    // pointer is good until the lines are loaded again.
    for (AchievementData& d : achievementDatas)
        if (d.achievementsType == type) return &d;
    return nullptr;
}

bool AchievementScreenPopup::IsLastTier(const AchievementData& data) const {
    const AchievementGroup* group = FindGroup(data.achievementsType);
    // Since level is the index of the following tier, it is compared with the tier count directly:
    // in a line of three tiers, level 2 still leads to the third tier and level 3 leads nowhere. A
    // kind missing from the catalogue counts as being on its last tier, because there is nothing
    // to move on to.
    return !group || data.achievementObject.level < 0 ||
           data.achievementObject.level >= static_cast<int>(group->achievementObjects.size());
}

bool AchievementScreenPopup::IsLineFinished(const AchievementData& data) const {
    return data.achievementObject.clickedReward && IsLastTier(data);
}

void AchievementScreenPopup::SetAchievement(AchievementsType type, int addValue) {
    EnsureLoaded();
    AchievementData* data = FindData(type);
    if (!data) {
        engine::Log::Warning(std::string("[AchievementScreenPopup] No quest line counts ") +
                             AchievementsTypeName(type));
        return;
    }
    AchievementObject& tier = data->achievementObject;
    // Widened to long long before the sign is turned, because the positive counterpart of INT_MIN
    // does not fit an int. The sum below is also made in long long and stops at INT_MAX, so
    // progress never wraps to a negative count.
    const long long amount = addValue < 0 ? -static_cast<long long>(addValue) : addValue;
    tier.numCurrentAchievement =
        static_cast<int>(std::min<long long>(tier.numCurrentAchievement + amount, INT_MAX));

    if (tier.IsComplete()) {
        if (IsLastTier(*data)) return;  // the end of the line: nothing more to queue or save
        // A complete tier goes on counting until it is claimed, and this flag keeps it to one
        // banner. With a target of 5, the step from 4 to 5 queues it and the step from 5 to 6 does
        // not.
        if (!tier.showAchievement) {
            // The text is made now, so a banner that waits in the queue keeps the language that
            // was current when the tier was completed.
            datasSendPopup.push_back(Data{GetQuestInfor(tier), data->achievementIcon});
            tier.showAchievement = true;
            if (engine::KeyValueStore* store = Store())
                store->SetInt(PersistentKeys::Quest(AchievementsTypeName(type), tier.level), 1);
            // Raised after the progress has been updated, so a listener that asks for
            // numberAchievementComplete gets the new count.
            UpdateAchievement.Invoke();
        }
    }
    RefreshList();
    SaveDataAchievement();
}

int AchievementScreenPopup::numberAchievementComplete() {
    EnsureLoaded();
    int n = 0;
    for (const AchievementData& d : achievementDatas)
        if (d.achievementObject.IsComplete() && !d.achievementObject.clickedReward) ++n;
    return n;
}

AchievementData& AchievementScreenPopup::LoadNextAchievement(AchievementData& data) {
    const AchievementGroup* group = FindGroup(data.achievementsType);
    if (!group) {
        engine::Log::Error(std::string("[AchievementScreenPopup] The catalogue has no quest line ") +
                           AchievementsTypeName(data.achievementsType) + "; the line stays where it is");
        return data;
    }
    // level already holds the index of the next tier, so nothing is added to it.
    const int next = data.achievementObject.level;
    if (next < 0 || next >= static_cast<int>(group->achievementObjects.size())) return data;  // finished
    // Replaces the whole tier, its progress and both flags included, so a surplus is not carried
    // over: 7 counted towards a target of 5 does not give the next tier a start of 2. The record
    // is overwritten in place, which keeps the rows' pointers good.
    data.achievementObject = group->achievementObjects[static_cast<size_t>(next)];
    data.goldReward = group->GoldRewardOfTier(next);
    return data;
}

void AchievementScreenPopup::SaveDataAchievement() {
    engine::KeyValueStore* store = Store();
    if (!store) {
        // Saving runs after nearly every reported action, so the missing store is logged once per
        // popup.
        if (!storeMissingLogged_)
            engine::Log::Error(
                "[AchievementScreenPopup] No save store: quest progress is kept for this run only");
        storeMissingLogged_ = true;
        return;
    }
    store->SetString(PersistentKeys::kAchievement, JsonArray::ToJson(achievementDatas));
}

std::string AchievementScreenPopup::QuestSentence(const LanguageData& texts, AchievementsType type,
                                                  int target) {
    using D = LanguageData;
    // Pointers to the two text members of a quest kind. The switch picks the pair, and a single
    // call at the end reads it from whichever language was passed in.
    struct Forms {
        std::string D::*one;
        std::string D::*other;
    };
    Forms forms{nullptr, nullptr};
    switch (type) {
        case AchievementsType::USE_HINT_ONE_HINT_LETTER:
            forms = {&D::questUseHintOne, &D::questUseHintOther};
            break;
        case AchievementsType::USE_HINT_ONE_LETTER_ON_GAME:
            forms = {&D::questUseMagnifierOne, &D::questUseMagnifierOther};
            break;
        case AchievementsType::USE_MAGIC_WAND:
            forms = {&D::questUseMagicWandOne, &D::questUseMagicWandOther};
            break;
        case AchievementsType::BUY_HINT_ONE_LETTER:
            forms = {&D::questBuyHintOne, &D::questBuyHintOther};
            break;
        case AchievementsType::BUY_HINT_ONE_LETTER_ON_GAME:
            forms = {&D::questBuyMagnifierOne, &D::questBuyMagnifierOther};
            break;
        case AchievementsType::BUY_MAGIC_WAND:
            forms = {&D::questBuyMagicWandOne, &D::questBuyMagicWandOther};
            break;
        case AchievementsType::EARN_COIN: forms = {&D::questEarnGoldOne, &D::questEarnGoldOther}; break;
        case AchievementsType::WIN_GAME: forms = {&D::questWinLevelsOne, &D::questWinLevelsOther}; break;
        case AchievementsType::WIN_DAILY_GAME: forms = {&D::questWinDailyOne, &D::questWinDailyOther}; break;
        case AchievementsType::PLAYED: forms = {&D::questPlayLevelsOne, &D::questPlayLevelsOther}; break;
        case AchievementsType::SPIN_LUCKY_WHEEL:
            forms = {&D::questSpinWheelOne, &D::questSpinWheelOther};
            break;
        case AchievementsType::EXTRA_WORD:
            forms = {&D::questFindExtraWordsOne, &D::questFindExtraWordsOther};
            break;
        default: break;
    }
    // A kind without a case, such as NONE, leaves the pointers null. The empty result tells
    // GetQuestInfor to use the text built from the tokens.
    if (!forms.one) return {};
    return texts.Plural(texts.*forms.one, texts.*forms.other, target);
}

std::string AchievementScreenPopup::GetQuestInfor(const AchievementObject& achievementObject) {
    const LanguageData& texts = CurrentTexts();
    sbQuestInfor.clear();
    const std::string target = std::to_string(achievementObject.numRequestComplete);
    // The template's tokens are still checked, and they make the line of a kind that has no sentence
    // (quest words and the target, one space apart).
    const std::string& templ = achievementObject.inforAchievement;
    std::string words;
    size_t start = 0;
    while (true) {
        // Example: "2-10-0-3" with target 5 splits into 2, 10, 0 and 3 and gives word 2, word 10,
        // "5" and word 3. As '-' is the separator, a negative number cannot be written: "-3" is
        // read as an empty token followed by 3.
        const size_t dash = templ.find('-', start);
        const std::string token =
            templ.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
        int index = 0;
        std::string word;
        if (!ParseToken(token, index)) {
            engine::Log::Error(CONVERT_ERROR);
            // A bad token is logged and stands for the target, so the rest of the text is still
            // built.
            word = target;
        } else {
            word = index == 0 ? target : texts.GetQuestInfor(index);
        }
        // A word number without a text is left out together with its space, so no double spaces
        // appear.
        if (!word.empty()) words += (words.empty() ? "" : " ") + word;
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    // What the player reads is the language's own sentence for the quest kind and its target.
    sbQuestInfor =
        QuestSentence(texts, achievementObject.achievementsType, achievementObject.numRequestComplete);
    if (sbQuestInfor.empty()) sbQuestInfor = words;
    return sbQuestInfor;
}

void AchievementScreenPopup::OnShowing(const Data& inData) {
    EnsureLoaded();
    if (GameManager* gm = Controller()) {
        gm->ShowButtonsHeader({});
        if (titleBackground)
            if (const ThemeData* theme = gm->GetCurrentThemeData())
                titleBackground->SetColor(theme->colorButton);
    }
    if (expandableListHandler) expandableListHandler->Reset();
    // Scheduled under this popup, which lets Hide cancel it when the list is closed before the
    // delay is over.
    Timer::Schedule(this, SHOW_CONTENT_DELAY,
                    [this] { GameManager::VisibleCanvasGroup(questCanvasGroup, true); });
}

void AchievementScreenPopup::Hide(bool cancelled) {
    if (!isShowing) return;
    Timer::StopSchedule(this);  // the content must not appear after all
    if (GameManager* gm = Controller()) gm->ShowButtonHeaderScreen();
    GameManager::VisibleCanvasGroup(questCanvasGroup, false);
    // The object stays active: the banner queue goes on while the list is closed.
    Popup::Hide(cancelled, true);
}

void AchievementScreenPopup::OnEventClose() {
    Hide(false);
}

engine::GameObject* AchievementScreenPopup::BannerObject() const {
    // The object set in the scene is used while it is live; after that the banner is looked up by
    // its id among the manager's popups.
    if (achieventPopupObj && scene() && scene()->IsLive(achieventPopupObj->rectTransform()))
        return achieventPopupObj;
    if (PopupManager* popups = PopupManager::instance)
        for (const PopupInfo& info : popups->popupInfos)
            if (info.popupId == BANNER_POPUP_ID && info.popup && scene()->IsLive(info.popup))
                return info.popup->gameObject();
    return nullptr;
}

void AchievementScreenPopup::ShowQueuedBanner() {
    if (datasSendPopup.empty()) return;
    engine::GameObject* banner = BannerObject();
    // An active banner is still being read. The queue is tried again on the next frame, which is
    // what makes the banners follow one another.
    if (banner && banner->activeSelf()) return;
    PopupManager* popups = PopupManager::Instance();
    if (!popups || !banner) return;  // the banners wait for a popup manager and a banner
    // The oldest banner is taken out of the queue before it is shown, so it cannot be handed out a
    // second time.
    Data next = std::move(datasSendPopup.front());
    datasSendPopup.erase(datasSendPopup.begin());
    popups->Show(BANNER_POPUP_ID, next);
}

void AchievementScreenPopup::Update() {
    ShowQueuedBanner();
}
