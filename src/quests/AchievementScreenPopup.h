#pragma once
// The quest list popup, and at the same time the store of quest progress: every area reports the
// player's actions here (through the controller's hook gm->setAchievement, which the scene connects
// to SetAchievement), each quest line counts towards its current tier, a completed tier queues a
// banner (popup "questShow", shown one after another) and counts on the menu's badge, and claiming a
// row pays the line's gold and moves the line to its next tier.
//
//   AchievementScreenPopup::Instance()->SetAchievement(AchievementsType::WIN_GAME, 1);
//   int badge = AchievementScreenPopup::Instance()->numberAchievementComplete();
//   popup->UpdateAchievement += [menu] { menu->ShowAchievementNotifi(); };   // the badge changed
//
// The popup's object stays active for the whole game (the scene builds it active): its content is
// questCanvasGroup, visible only while the list is open, so the banner queue runs every frame.
//
// Progress lives under "achievement" in the save store (JsonArray of AchievementData). Once a saved
// record exists the catalogue no longer decides the player's lines; it is read again only for the
// tier that follows a claimed one. A line whose last tier has been claimed is finished: its row
// shows the completion mark instead of a claim button, and it no longer counts on the badge.
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "quests/AchievementData.h"
#include "quests/AchievementGroup.h"
#include "quests/AchievementObject.h"
#include "data/AchievementsType.h"
#include "ui/ExpandableListHandler.h"
#include "ui/Popup.h"
#include "ui/Template.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace engine

class LanguageData;

class AchievementScreenPopup : public Popup {
  public:
    // Popup ids: the quest list (opened by the menu's quest button) and the completion banner.
    static constexpr const char* POPUP_ID = "quests";
    static constexpr const char* BANNER_POPUP_ID = "questShow";
    static constexpr const char* CONVERT_ERROR = "Convert Data Achievement Wrong";
    // The list's content appears this long after the popup opens.
    static constexpr float SHOW_CONTENT_DELAY = 0.2f;

    // Set when the popup is created; Instance() finds it in the scene when not set.
    static inline AchievementScreenPopup* instance = nullptr;
    // The live quest popup of the current scene; null with the singleton warning when there is none.
    static AchievementScreenPopup* Instance();

    std::vector<AchievementGroup> achievementGroups;  // the catalogue (scene data)
    std::vector<AchievementData> achievementDatas;    // the player's lines, in catalogue order
    std::vector<std::string> achievementsIcon;        // one icon per line, by position
    engine::RectTransform* achievementListContainer = nullptr;
    engine::ScrollRect* achievementScrollRect = nullptr;
    engine::CanvasGroup* questCanvasGroup = nullptr;
    engine::GameObject* achieventPopupObj = nullptr;  // the banner's object ("questShow")
    // Rows are bound to the records of achievementDatas (which only LoadDataAchievement rebuilds).
    std::unique_ptr<ExpandableListHandler<AchievementData*>> expandableListHandler;
    float expandAnimDuration = 0.5f;
    std::vector<Data> datasSendPopup;  // banners waiting: {quest text, icon}
    std::string sbQuestInfor;
    // Raised when a quest becomes complete or a reward is claimed.
    engine::Event<> UpdateAchievement;
    // The quest row template (its root carries an AchievementItem).
    Template achievementItemPrefab;
    // Tinted with the theme colour when the list opens (optional).
    engine::Image* titleBackground = nullptr;

    // Counts |addValue| for the first line of kind `type`.
    void SetAchievement(AchievementsType type, int addValue);
    // Lines whose current tier is complete and not yet claimed.
    int numberAchievementComplete();
    // Moves `data` to the tier that follows its current one (the catalogue's tier, with its own
    // progress and its gold); a line with no further tier keeps its claimed tier and is finished.
    AchievementData& LoadNextAchievement(AchievementData& data);
    // Writes the "achievement" record.
    void SaveDataAchievement();
    // The display text of a tier in the current language: the language's sentence for the tier's
    // quest kind with its target in the right plural form ("Use 5 hints", "Gagne 200 pièces d'or").
    // The tier's token template (quest words and 0 for the target, joined with '-') is still checked
    // (a token that is not a number logs CONVERT_ERROR) and reads out, one space apart, only for a
    // kind that has no sentence.
    std::string GetQuestInfor(const AchievementObject& achievementObject);
    // The sentence of quest kind `type` for `target` in `texts`; empty for a kind with none.
    static std::string QuestSentence(const LanguageData& texts, AchievementsType type, int target);
    // The close button.
    void OnEventClose();

    // (Re)reads the player's lines: the saved record, or the catalogue when nothing is saved; then
    // makes the row list. Runs by itself the first time the lines are needed.
    void LoadDataAchievement();
    bool IsLoaded() const { return loaded_; }
    // Refreshes the rows in view.
    void RefreshList();

    const AchievementGroup* FindGroup(AchievementsType type) const;
    AchievementData* FindData(AchievementsType type);
    // No tier follows the current one.
    bool IsLastTier(const AchievementData& data) const;
    // The last tier has been claimed.
    bool IsLineFinished(const AchievementData& data) const;

    // The texts of the current language (the English texts when none is loaded).
    static const LanguageData& CurrentTexts();

    void Awake() override;
    void Initialize() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    ~AchievementScreenPopup() override;
    void OnShowing(const Data& inData) override;
    using Popup::OnShowing;
    void Hide(bool cancelled) override;
    using Popup::Hide;

    std::string TypeName() const override { return "AchievementScreenPopup"; }

  private:
    void EnsureLoaded();
    void MakeList();
    void ShowQueuedBanner();
    engine::GameObject* BannerObject() const;

    bool loaded_ = false;
    bool storeMissingLogged_ = false;
};
