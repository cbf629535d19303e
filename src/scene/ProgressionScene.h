#pragma once
// The progression area of the scene: the screens "levels" and "themes", the popups "win" and
// "reward", the theme list (assets/themes.json, made by tools/make_themes.py) and the template holder
// PrefabContainer with the level-button pool.
//
//   BuildProgression(ctx);   // after the layers and the managers exist (they are still inactive)
//
// The theme picture is the background layer's "ThemePicture" (made here when the layer has none);
// the themes screen shows each theme's background on it. The controller's winPopup is the win popup's
// object. A missing or unreadable theme list is one error line and a single free theme.
struct SceneContext;

void BuildProgression(SceneContext& ctx);
// Applies ctx.themeLook with the palette of the theme in use whenever the controller changes the
// theme (its start-up applies the saved one); call it once every area has added its parts.
void ConnectThemeLook(SceneContext& ctx);
