/*
 * Builds a SceneSession with the gallery's options, a local ad provider and the wanted settings,
 * and can move its player forward through the levels. The provider has to be in the options before
 * Start, and the destructor ends the game before it lets the provider go. Without a temporary
 * folder the game is not started.
 */
#include "app/gallery/GallerySession.h"

#include <unistd.h>

#include <string>

#include "ads/LocalAdProvider.h"
#include "data/LevelData.h"
#include "engine/Log.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "menu/SettingPopup.h"

namespace gallery {

namespace {

SceneSession::Options SessionOptions(const SessionConfig& config) {
    SceneSession::Options o;
    o.assets = config.assets;
    // The process id keeps the folders of languages drawn at the same time apart.
    o.tempPrefix = "ws_gallery_" + std::to_string(getpid());
    o.now = config.now;
    o.clockRunsWithGame = true;
    o.seed = config.seed;
    o.screenWidth = config.width;
    o.screenHeight = config.height;
    o.textMeasurer = config.measurer;
    o.urlOpener = [](const std::string& url) { engine::Log::Info("[Gallery] Not opened: " + url); };
    o.scene.showBanner = config.showBanner;
    o.logTag = "[Gallery]";
    return o;
}

}  // namespace

GallerySession::GallerySession(const SessionConfig& config) : SceneSession(SessionOptions(config)) {
    if (folder().empty()) return;  // no save store can be made: the session stays without a game
    ads_ = LocalAdProvider::Create();
    ads_->failToLoad = !config.adsLoad;
    ads_->failMessage = "No fill (gallery)";
    options().scene.adSdk = ads_;
    // Waiting for the provider after each frame makes ad events land on the same frame in every
    // run. The hook holds a raw pointer, so `ads_` has to outlive the game.
    options().afterFrame = [ads = ads_.get()] { ads->WaitIdle(); };
    Start();
    if (!config.largeText && !config.colourSafe) return;
    // As the player switches them in the settings (saved, and applied at once).
    if (SettingPopup* settings = engine().scene().FindObjectOfType<SettingPopup>(true)) {
        if (config.largeText && !settings->largeText) settings->OnEventLargeText();
        if (config.colourSafe && !settings->colourSafeCapsules) settings->OnEventColourSafeCapsules();
    }
}

GallerySession::~GallerySession() {
    End();
    ads_.reset();
}

void GallerySession::PutPlayerOn(int lastLevel) {
    GameManager* g = gm();
    if (!g) return;
    const int language = g->dataInGame.currentLanguage;
    const auto& levels = g->GetAllLevel();
    for (int i = 0; i < lastLevel && i < static_cast<int>(levels.size()); ++i)
        if (levels[static_cast<size_t>(i)]) levels[static_cast<size_t>(i)]->Save(language);
    g->dataInGame.lastLevel = lastLevel;
    const size_t at = static_cast<size_t>(language);
    // The list is indexed by language and may be too short: for language 3 it grows to four
    // entries, the new ones zero.
    if (g->dataInGame.lastLevelLanguage.size() <= at) g->dataInGame.lastLevelLanguage.resize(at + 1, 0);
    g->dataInGame.lastLevelLanguage[at] = lastLevel;
    g->dataInGame.SaveLastLevelLanguage();
    g->SaveData(true);
}

}  // namespace gallery
