#include "data/DataGameContainer.h"

#include <algorithm>
#include <cstring>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace {

// Upper-case of the code points of the five languages' alphabets (and everything below U+0250),
// looked up once: case mapping through utf8proc for every letter of a dictionary is the slow part.
const std::array<char32_t, 0x250>& UpperTable() {
    static const std::array<char32_t, 0x250> table = [] {
        std::array<char32_t, 0x250> t{};
        for (char32_t cp = 0; cp < t.size(); ++cp) t[cp] = engine::Utf8::ToUpper(cp);
        return t;
    }();
    return table;
}

// UTF-8 bytes of a code point (valid: it comes from case mapping of a decoded one).
size_t EncodeUtf8(char32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

}  // namespace

void DataGameContainer::Awake() {
    SingletonComponent<DataGameContainer>::Awake();
    EnsureLoaded();
}

void DataGameContainer::EnsureLoaded() {
    if (!loaded_) LoadCatalogue();
}

bool DataGameContainer::LoadCatalogue() {
    loaded_ = true;
    packsDataGroup.clear();
    levelsNormal.clear();
    levelsDaily.clear();
    languageNames.clear();
    engine::Engine* e = engine::Engine::Current();
    std::optional<std::string> text = e ? e->resources.LoadText(catalogueResource) : std::nullopt;
    if (!text) {
        engine::Log::Error("[Catalogue] \"" + catalogueResource + "\" is missing; no levels are offered");
        return false;
    }
    Catalogue catalogue;
    if (!Catalogue::Parse(*text, catalogueResource, catalogue)) return false;
    packsDataGroup = std::move(catalogue.packsDataGroup);
    levelsNormal = std::move(catalogue.levelsNormal);
    levelsDaily = std::move(catalogue.levelsDaily);
    languageNames = std::move(catalogue.languageNames);
    return true;
}

const std::vector<PackDataGroup>& DataGameContainer::GetPacksData() {
    EnsureLoaded();
    return packsDataGroup;
}

const std::vector<std::optional<LevelDataContainer>>& DataGameContainer::GetAllLevel() {
    EnsureLoaded();
    return levelsNormal;
}

const std::vector<LevelDataContainer>& DataGameContainer::GetLevelsDaily() {
    EnsureLoaded();
    return levelsDaily;
}

const ExtraWordSet& DataGameContainer::GetExtraWords(int currentLanguage) const {
    static const ExtraWordSet kNone;
    if (currentLanguage < 0 || currentLanguage >= kDictionaryCount) return kNone;
    return extraWords[static_cast<size_t>(currentLanguage)];
}

bool DataGameContainer::IsLevelNull(int languageIndex) {
    EnsureLoaded();
    return languageIndex < 0 || static_cast<size_t>(languageIndex) >= levelsNormal.size() ||
           !levelsNormal[static_cast<size_t>(languageIndex)].has_value();
}

const PackDataGroup& DataGameContainer::MaxPacksDataLength() {
    static const PackDataGroup kNone;
    EnsureLoaded();
    if (packsDataGroup.empty()) {
        engine::Log::Error("[DataGameContainer] No language has packs");
        return kNone;
    }
    const PackDataGroup* best = &packsDataGroup.front();
    for (const auto& g : packsDataGroup)
        if (g.packsData.size() > best->packsData.size()) best = &g;
    return *best;
}

const std::vector<PackData>& DataGameContainer::Packs(int language) {
    static const std::vector<PackData> kNone;
    EnsureLoaded();
    if (language < 0 || static_cast<size_t>(language) >= packsDataGroup.size()) return kNone;
    return packsDataGroup[static_cast<size_t>(language)].packsData;
}

const std::vector<std::shared_ptr<LevelData>>& DataGameContainer::NormalLevels(int language) {
    static const std::vector<std::shared_ptr<LevelData>> kNone;
    if (IsLevelNull(language)) return kNone;
    return levelsNormal[static_cast<size_t>(language)]->levels;
}

const std::vector<std::shared_ptr<LevelData>>& DataGameContainer::DailyLevels(int language) {
    static const std::vector<std::shared_ptr<LevelData>> kNone;
    EnsureLoaded();
    if (language < 0 || static_cast<size_t>(language) >= levelsDaily.size()) return kNone;
    return levelsDaily[static_cast<size_t>(language)].levels;
}

std::shared_ptr<LevelData> DataGameContainer::NormalLevel(int language, int id) {
    const auto& levels = NormalLevels(language);
    if (id < 0 || static_cast<size_t>(id) >= levels.size()) return nullptr;
    return levels[static_cast<size_t>(id)];
}

std::shared_ptr<LevelData> DataGameContainer::DailyLevel(int language, int id) {
    const auto& levels = DailyLevels(language);
    if (id < 0 || static_cast<size_t>(id) >= levels.size()) return nullptr;
    return levels[static_cast<size_t>(id)];
}

bool DataGameContainer::ReadDictionary(std::string_view text, ExtraWordSet& out, std::string* error) {
    // One pass over the whole text: upper-case into one buffer and note where each line ends.
    out.clear();
    const auto& table = UpperTable();
    // Upper-casing keeps the length of every letter of the five alphabets; the few letters whose
    // capital is longer make room first, so `upper` always holds what is left to write.
    std::string upper(text.size() + 16, '\0');
    size_t used = 0;
    std::vector<uint32_t> starts;
    starts.reserve(text.size() / 6 + 2);  // dictionary words average well above five bytes
    starts.push_back(0);
    for (size_t pos = 0; pos < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) {
            if (b == '\n')
                starts.push_back(static_cast<uint32_t>(used));
            else
                upper[used++] = static_cast<char>(table[b]);
            ++pos;
            continue;
        }
        const size_t start = pos;
        const char32_t cp = engine::Utf8::DecodeNext(text, pos);
        if (cp == engine::Utf8::kReplacement && text.substr(start, pos - start) != "\xEF\xBF\xBD") {
            if (error) *error = "is not valid UTF-8 (byte " + std::to_string(start) + ")";
            return false;
        }
        char encoded[8];
        const size_t length = EncodeUtf8(cp < table.size() ? table[cp] : engine::Utf8::ToUpper(cp), encoded);
        // Room for this letter and for every byte still to come staying one byte.
        const size_t needed = used + length + (text.size() - pos);
        if (needed > upper.size()) upper.resize(needed + needed / 8 + 16);
        std::memcpy(upper.data() + used, encoded, length);
        used += length;
        if (used > UINT32_MAX - 8) {
            if (error) *error = "is too large";
            return false;
        }
    }
    upper.resize(used);
    upper.shrink_to_fit();
    starts.push_back(static_cast<uint32_t>(used));
    starts.shrink_to_fit();
    if (!out.Assign(std::move(upper), std::move(starts))) {
        if (error) *error = "has more than " + std::to_string(ExtraWordSet::kMaxWords) + " lines";
        return false;
    }
    return true;
}

void DataGameContainer::LoadExtraWord(int languageCount) {
    for (auto& set : extraWords) set.clear();
    engine::Engine* e = engine::Engine::Current();
    for (int j = 0; j < languageCount; ++j) {
        if (j >= kDictionaryCount) {
            engine::Log::Warning("[DataGameContainer] Language " + std::to_string(j) +
                                 " has no extra-word dictionary (there are " + std::to_string(kDictionaryCount) + ")");
            continue;
        }
        const std::string resource = std::string(kExtraWordFolder) + std::string(kExtraWordNames[static_cast<size_t>(j)]);
        std::optional<std::string> text = e ? e->resources.LoadText(resource) : std::nullopt;
        if (!text) {
            engine::Log::Error("[DataGameContainer] The extra-word dictionary \"" + resource +
                               "\" is missing; language " + std::to_string(j) + " counts no extra words");
            continue;
        }
        if (text->size() > kMaxDictionaryBytes) {
            engine::Log::Error("[DataGameContainer] The extra-word dictionary \"" + resource + "\" is larger than " +
                               std::to_string(kMaxDictionaryBytes) + " bytes; language " + std::to_string(j) +
                               " counts no extra words");
            continue;
        }
        std::string why;
        if (!ReadDictionary(*text, extraWords[static_cast<size_t>(j)], &why))
            engine::Log::Error("[DataGameContainer] The extra-word dictionary \"" + resource + "\" " + why +
                               "; language " + std::to_string(j) + " counts no extra words");
    }
}
