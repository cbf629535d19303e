#pragma once
// The calendar area of the scene: the screen "calendar" with its month view, the reward tiers and the
// price of an earlier day, and the quote popup "quote" that shows a complete day's quotation.
struct SceneContext;

// The calendar's reward tiers (gold per tier, in tier order) and the price of an earlier day.
inline constexpr int CALENDAR_GOLD_COST = 25;
inline constexpr int CALENDAR_TIER_GOLD[] = {20, 40, 60, 80, 150};

void BuildCalendar(SceneContext& ctx);
