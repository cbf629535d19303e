/*
 * Loads the interface texts and switches between languages, with one current index that both
 * loading and switching write and the getters read. That index lives in the game's progress record
 * when a binding supplies it, otherwise in this object. Loading falls back to a single English
 * entry and then repairs an index that no longer fits. Switching changes the index first and only
 * then runs the hooks and the event that depend on it.
 */
#include "localization/LanguageController.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "localization/LanguageFile.h"
#include "localization/LanguageItem.h"
#include "base/Timer.h"

namespace {

// Only the name is filled in, because the default member values of LanguageData are already the
// English texts.
std::vector<LanguageInfor> EnglishOnly() {
    LanguageInfor english;
    english.name = "ENGLISH";
    return {english};
}

}  // namespace

int& LanguageController::CurrentIndex() const {
    if (bindings.currentLanguage) return bindings.currentLanguage();
    return ownCurrentLanguage_;
}

int LanguageController::CurrentLanguage() const {
    return CurrentIndex();
}

// Rows and file entries may differ in number. With 6 rows and 1 entry this gives 6, so index 5 can
// be picked and GetCurrentLanguage serves entry 0 for it.
int LanguageController::LanguageCount() const {
    return static_cast<int>(std::max(languages.size(), languageDataList.size()));
}

void LanguageController::LoadLanguage() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) {
        engine::Log::Error("[Language] LoadLanguage called without an engine; the English texts are used");
        languageDataList = EnglishOnly();
        return;
    }
    LoadLanguage(e->resources);
}

void LanguageController::LoadLanguage(const engine::Resources& resources) {
    std::optional<std::vector<LanguageInfor>> entries;
    if (auto file = resources.Resolve(RESOURCE_PATH)) {
        std::error_code ec;
        auto size = std::filesystem::file_size(*file, ec);
        // The error code is tested before the size, because file_size returns the largest possible
        // value on failure and would otherwise be reported as an oversized file.
        if (ec) {
            engine::Log::Error(std::string("[Language] ") + RESOURCE_PATH + ": cannot be read (" +
                               ec.message() + "); the English texts are used");
        } else if (size > LanguageFile::MAX_BYTES) {
            engine::Log::Error(
                std::string("[Language] ") + RESOURCE_PATH + ": not a valid language file (larger than " +
                std::to_string(LanguageFile::MAX_BYTES) + " bytes); the English texts are used");
        } else if (auto text = resources.LoadText(RESOURCE_PATH)) {
            entries = LanguageFile::Parse(*text, RESOURCE_PATH);
        } else {
            engine::Log::Error(std::string("[Language] ") + RESOURCE_PATH +
                               ": cannot be read; the English texts are used");
        }
    }
    languageDataList = entries ? std::move(*entries) : EnglishOnly();

    int& current = CurrentIndex();
    // With 3 entries the valid indexes are 0 to 2, so 3 becomes 0. The cast to int keeps the
    // subtraction signed: an empty list gives -1 rather than a huge unsigned number.
    if (current > static_cast<int>(languageDataList.size()) - 1 || current < 0) current = 0;
    if (bindings.saveData) bindings.saveData();
}

void LanguageController::UpdateLanguage(int languageIndex) {
    if (languageIndex < 0 || languageIndex >= LanguageCount()) {
        engine::Log::Error("[Language] UpdateLanguage: no language " + std::to_string(languageIndex) +
                           " among " + std::to_string(LanguageCount()));
        return;
    }
    int& current = CurrentIndex();
    // Must run while the index still names the old language. The check is against the rows, since
    // the index may be valid for the file entries yet have no row.
    if (current >= 0 && current < static_cast<int>(languages.size()))
        if (LanguageItem* row = languages[static_cast<size_t>(current)].languageItem)
            row->SetHighlight(false);

    current = languageIndex;
    // Runs after the assignment because the hook works with the language that is now current.
    if (bindings.lastLevelLanguage) bindings.lastLevelLanguage();
    // The delay runs on this object; an inactive one runs no routines, so its labels switch at once.
    bool delayed = gameObject() && gameObject()->activeInHierarchy();
    if (delayed) Timer::Schedule(this, CHANGE_LANGUAGE_DELAY, [this] { ChangeLanguage.Invoke(); });
    if (bindings.refeshPackList) bindings.refeshPackList();
    // Either way the pack list is refreshed before the labels switch: this call comes after it,
    // and the scheduled one waits for its delay.
    if (!delayed) ChangeLanguage.Invoke();
    if (bindings.saveData) bindings.saveData();
}

const LanguageInfor* LanguageController::GetCurrentLanguage() const {
    // The pointer returned here points into languageDataList, so a later LoadLanguage call, which
    // replaces the list, invalidates it.
    if (languageDataList.empty()) return nullptr;
    int current = CurrentIndex();
    if (current < 0 || current >= static_cast<int>(languageDataList.size())) return &languageDataList.front();
    return &languageDataList[static_cast<size_t>(current)];
}

const LanguageData& LanguageController::CurrentTexts() const {
    static const LanguageData english;
    const LanguageInfor* entry = GetCurrentLanguage();
    return entry ? entry->languageData : english;
}
