/*
 * Fills the banner from its input data and replaces the pending hide timer, so a banner shown
 * again gets its full time.
 */
#include "quests/AchievementPopUp.h"

#include <any>
#include <string>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "base/Timer.h"

namespace {

std::string TextAt(const Popup::Data& data, size_t index) {
    if (index >= data.size()) return {};
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so both text
    // types can be tried.
    if (const auto* s = std::any_cast<std::string>(&data[index])) return *s;
    if (const auto* c = std::any_cast<const char*>(&data[index])) return *c ? *c : "";
    engine::Log::Error("[AchievementPopUp] Input " + std::to_string(index) + " is not a text");
    return {};
}

}  // namespace

void AchievementPopUp::OnShowing(const Data& inData) {
    if (infor) infor->SetText(TextAt(inData, 0));
    if (achievementImage) achievementImage->sprite = TextAt(inData, 1);
    Timer::StopSchedule(this);
    Timer::Schedule(this, SHOW_TIME, [this] { Hide(false); });
}
