#pragma once
// The interface languages: the rows of the language popup (`languages`), the texts of every language
// read from the language file (`languageDataList`), the current language, and switching it.
//
// This is the language part of the game controller, kept in its own component so that labels, rows and
// the popup reach it without knowing the controller: they use LanguageController::Instance(). The game
// controller adds it to its own object and lends it what belongs to the controller:
//
//   languageController = gameObject()->AddComponent<LanguageController>();
//   languageController->languages = <the scene's rows>;
//   languageController->bindings = {
//       .currentLanguage   = [this]() -> int& { return dataInGame.currentLanguage; },
//       .saveData          = [this] { SaveData(false); },
//       .lastLevelLanguage = [this] { LastLevelLanguage(); },
//       .refeshPackList    = [this] { RefeshPackList.Invoke(); },
//   };
//   ... at creation, after LoadData:      languageController->LoadLanguage();
//   ... when the controller starts:        languageController->UpdateLanguage(dataInGame.currentLanguage);
//
// and forwards `languages`/`LanguagesData`, `languageDataList`, `GetCurrentLanguage`, `UpdateLanguage`
// and `ChangeLanguage` to it. Without bindings (tests, tools) the current index lives here and the
// other hooks do nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "localization/LanguageInfor.h"
#include "localization/LanguageObj.h"
#include "base/SingletonComponent.h"

namespace engine {
class Resources;
}

class LanguageController : public SingletonComponent<LanguageController> {
  public:
    static constexpr const char* RESOURCE_PATH = "Language/Language";
    // Labels switch this long after a language change (the pack list first rebuilds at once).
    static constexpr float CHANGE_LANGUAGE_DELAY = 0.02f;

    struct Bindings {
        std::function<int&()> currentLanguage;    // the progress record's currentLanguage
        std::function<void()> saveData;           // save the progress record (without the extra words)
        std::function<void()> lastLevelLanguage;  // put the player on the saved level of the current language
        std::function<void()> refeshPackList;     // raise the controller's RefeshPackList
    };

    std::vector<LanguageObj> languages;           // scene: one row per interface language
    std::vector<LanguageInfor> languageDataList;  // the texts of every language, in file order
    Bindings bindings;
    // Raised CHANGE_LANGUAGE_DELAY after every switch; every LanguageText listens.
    engine::Event<> ChangeLanguage;

    // Reads RESOURCE_PATH from the current engine's resources (see the overload).
    void LoadLanguage();
    // Reads the language file. A missing file gives one entry "ENGLISH" with the English texts, silently;
    // an unreadable one the same after one error line (LanguageFile). Then an index beyond the entries
    // (or below 0) becomes 0, and the progress record is saved.
    void LoadLanguage(const engine::Resources& resources);

    // Switches to languageIndex: clears the mark of the current language's row, sets the index, puts the
    // player on that language's level, raises RefeshPackList at once, ChangeLanguage 0.02 s later, and
    // saves. An index that names no language is logged and changes nothing.
    void UpdateLanguage(int languageIndex);

    int CurrentLanguage() const;
    // The entry of the current language, or null when no language is loaded. An index with no entry
    // in the file (a row the file lacks) reads the first entry, so labels always get a text.
    const LanguageInfor* GetCurrentLanguage() const;
    // The texts of the current language; the English texts when none is loaded.
    const LanguageData& CurrentTexts() const;
    std::vector<LanguageObj>& LanguagesData() { return languages; }
    // Number of languages the player can pick (rows, or file entries when there are more).
    int LanguageCount() const;

    std::string TypeName() const override { return "LanguageController"; }

  private:
    int& CurrentIndex() const;
    mutable int ownCurrentLanguage_ = 0;
};
