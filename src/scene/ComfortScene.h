#pragma once
// The comfort settings of the game scene, connected to what they change: the settings window's
// colour-blind-safe capsules switch recolours the board (BoardTemplates::ColourSafeHighLightColors
// or HighLightColors, the same places in both), and its larger-text switch shows the word list, the
// tutorial's tips and every popup's texts at LARGE_TEXT_SCALE. Both are read from the save store
// once everything has started and applied before the first frame is drawn.
//
//   BuildComfortSettings(ctx);   // last of the area builders (the popups must all be there)
struct SceneContext;

inline constexpr float LARGE_TEXT_SCALE = 1.25f;

void BuildComfortSettings(SceneContext& ctx);
