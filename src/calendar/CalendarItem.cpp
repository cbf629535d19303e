/*
 * Drives one reusable cell of the month grid, from binding it to a date through showing its state
 * to passing on its tap. Setup derives the date, the CanClick flag and the store key, then loads
 * the record that decides the complete mark. Later calls rely on what Setup left: Play and Save
 * write under its key, and VisibleCurrent picks the number's colour from CanClick. A tap changes
 * nothing here; it only hands the cell's position to the screen.
 */
#include "calendar/CalendarItem.h"

#include "calendar/CalendarDay.h"
#include "calendar/CalendarScreenObj.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "game/GameManager.h"
#include "ui/UIAnimation.h"

namespace {

engine::KeyValueStore* Store() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->store.get() : nullptr;
}

void SetActive(engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

}  // namespace

// Setup fades a future day but never restores the canvas group, so a reused cell needs
// VisibleObj(true) before this call. Called afterwards, that would undo the fade and drop the
// loaded record.
void CalendarItem::Setup(int position_, int day, const GiftDate& dateTime, CalendarScreenObj* screen) {
    position = position_;
    calendarScreen = screen;
    hasDay_ = true;
    if (dayInMonth) dayInMonth->SetText(std::to_string(day));
    GetDateTime = GiftDate{day, dateTime.month, dateTime.year};

    const GiftDate today =
        screen ? screen->Today() : GiftDate::FromLocalTime(engine::Engine::Current()->Now());
    CanClick = true;
    SetActive(canPressObj, true);
    // Negative when the cell's day is after today: the 12th seen from the 10th gives -2. Validity
    // is tested first, so an invalid date is locked without being compared.
    if (!GetDateTime.IsValid() || GiftDate::DaysBetween(GetDateTime, today) < 0) {
        // A day ahead of today cannot be played yet.
        CanClick = false;
        if (canvasGroup) {
            canvasGroup->alpha = FUTURE_ALPHA;
            canvasGroup->interactable = false;
            canvasGroup->blocksRaycasts = false;
        }
        SetActive(canPressObj, false);
    }

    // The key must be set before Load, which reads the record under DayData.
    DayData = CalendarDay::Key(GetDateTime);
    Load();

    VisibleCompleteObj(calendarItemData.complete);
    if (dayInMonth) dayInMonth->SetColor(CanClick ? colorNormal : colorLocked);
    SetActive(lockedObj, CanClick);
    SetActive(currentObj, false);
    selected_ = false;
    SetActive(todayObj, GetDateTime == today);
}

void CalendarItem::Load() {
    if (GameManager::Exists())
        calendarItemData = GameManager::Instance()->LoadCalendarItemData(DayData);
    else
        calendarItemData = CalendarDay::Load(Store(), DayData);
}

void CalendarItem::Save() {
    CalendarDay::Save(Store(), DayData, calendarItemData);
}

void CalendarItem::Play(int levelIndex) {
    calendarItemData.levelIndex = levelIndex;
    Save();
}

void CalendarItem::VisibleObj(bool visible) {
    calendarItemData = CalendarItemData{};
    if (!visible) {
        // Only Setup sets this flag again; showing the cell does not give it a day.
        hasDay_ = false;
        selected_ = false;
    }
    if (canvasGroup) {
        canvasGroup->alpha = visible ? 1.0f : 0.0f;
        canvasGroup->interactable = visible;
        canvasGroup->blocksRaycasts = visible;
    }
}

void CalendarItem::VisibleCurrent(bool visible) {
    selected_ = visible;
    SetActive(currentObj, visible);
    if (dayInMonth) dayInMonth->SetColor(visible ? colorSelected : (CanClick ? colorNormal : colorLocked));
    if (visible && currentObj) {
        // The mark pops in.
        engine::RectTransform* rt = currentObj->rectTransform();
        // Both axes run together, so the mark grows evenly from 0.8 to full size in 0.16 s.
        for (UIAnimation* a :
             {UIAnimation::ScaleX(rt, 0.8f, 1.0f, 0.16f), UIAnimation::ScaleY(rt, 0.8f, 1.0f, 0.16f)}) {
            if (!a) continue;
            a->style = UIAnimation::Style::EaseOut;
            a->startOnFirstFrame = true;
            a->Play();
        }
    }
}

void CalendarItem::VisibleCompleteObj(bool visible) {
    SetActive(completeObj, visible);
}

std::string CalendarItem::GetName(int number) {
    return GameManager::ConvertNumber(number);
}

void CalendarItem::OnEventPlayClicked() {
    // CanClick keeps its last value when a cell is hidden, so hasDay_ is what stops a hidden cell
    // from selecting its old day.
    if (!CanClick || !hasDay_ || !calendarScreen) return;
    calendarScreen->CellSelected(position);
}
