/*
 * Stores a reward and shows it on whichever of the two widgets are wired.
 */
#include "quests/SpinItem.h"

#include <string>

#include "engine/Image.h"
#include "engine/Label.h"

void SpinItem::Setup(const SpinData& data) {
    Reward = data;
    if (icon) icon->sprite = data.icon;
    if (reward) reward->SetText(std::to_string(data.reward));
}
