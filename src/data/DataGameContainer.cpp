#include "data/DataGameContainer.h"

#include <algorithm>
#include <bit>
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

// Upper-cases the rest of `text` from byte `from` onto `out` (the general way, for the rare text
// whose capitals do not fit in place). False with the reason when the text is not UTF-8.
bool UpperCaseOnto(std::string_view text, size_t from, std::string& out, std::string* error) {
    const auto& table = UpperTable();
    out.reserve(out.size() + (text.size() - from) + (text.size() - from) / 8 + 16);
    char encoded[8];
    for (size_t pos = from; pos < text.size();) {
        const size_t start = pos;
        const char32_t cp = engine::Utf8::DecodeNext(text, pos);
        if (cp == engine::Utf8::kReplacement && text.substr(start, pos - start) != "\xEF\xBF\xBD") {
            if (error) *error = "is not valid UTF-8 (byte " + std::to_string(start) + ")";
            return false;
        }
        out.append(encoded, EncodeUtf8(cp < table.size() ? table[cp] : engine::Utf8::ToUpper(cp), encoded));
    }
    return true;
}

// ASCII lower-case letters of the eight bytes upper-cased, every other byte as it was.
uint64_t UpperAscii8(uint64_t x) {
    const uint64_t low7 = x & 0x7F7F7F7F7F7F7F7Full;
    const uint64_t atLeastA = low7 + 0x1F1F1F1F1F1F1F1Full;  // high bit where the byte's low 7 bits >= 'a'
    const uint64_t aboveZ = low7 + 0x0505050505050505ull;    // high bit where they are > 'z'
    const uint64_t lower = atLeastA & ~aboveZ & ~x & 0x8080808080808080ull;
    return x ^ (lower >> 2);  // 0x80 >> 2 is the case bit 0x20
}

// True when case mapping leaves ASCII as the C locale would: only a-z change, to A-Z.
bool AsciiUpperIsPlain() {
    static const bool plain = [] {
        const auto& table = UpperTable();
        for (char32_t c = 0; c < 0x80; ++c)
            if (table[c] != ((c >= 'a' && c <= 'z') ? c - 32 : c)) return false;
        return true;
    }();
    return plain;
}

// A dictionary text upper-cased in its own buffer (the capitals of the five alphabets are never
// longer than their letters), eight ASCII bytes at a time, then split into the set's words.
bool ReadDictionaryText(std::string text, ExtraWordSet& out, std::string* error) {
    out.clear();
    const auto& table = UpperTable();
    const bool swar = AsciiUpperIsPlain() && std::endian::native == std::endian::little;
    char* const data = text.data();
    const size_t n = text.size();
    size_t pos = 0;   // next byte to read
    size_t used = 0;  // bytes written; never beyond pos, so reading stays ahead of writing
    char encoded[8];
    while (pos < n) {
        if (swar && pos + 8 <= n) {
            uint64_t x;
            std::memcpy(&x, data + pos, 8);
            const uint64_t high = x & 0x8080808080808080ull;
            const uint64_t upper = UpperAscii8(x);
            if (high == 0) {
                std::memcpy(data + used, &upper, 8);
                pos += 8;
                used += 8;
                continue;
            }
            // The ASCII bytes before the first other one.
            const size_t ascii = static_cast<size_t>(std::countr_zero(high)) / 8;
            if (used == pos)
                std::memcpy(data + used, &upper, 8);  // the bytes past `ascii` are rewritten as themselves
            else
                std::memcpy(data + used, &upper, ascii);
            pos += ascii;
            used += ascii;
        }
        const auto b0 = static_cast<unsigned char>(data[pos]);
        if (b0 < 0x80) {
            data[used++] = static_cast<char>(table[b0]);
            ++pos;
            continue;
        }
        const size_t start = pos;
        char32_t cp;
        const auto b1 = pos + 1 < n ? static_cast<unsigned char>(data[pos + 1]) : 0;
        if (b0 >= 0xC2 && b0 <= 0xDF && (b1 & 0xC0) == 0x80) {  // the accented letters: two bytes
            cp = (char32_t{b0 & 0x1Fu} << 6) | (b1 & 0x3Fu);
            pos += 2;
        } else {
            cp = engine::Utf8::DecodeNext(std::string_view(data, n), pos);
            if (cp == engine::Utf8::kReplacement &&
                std::string_view(data + start, pos - start) != "\xEF\xBF\xBD") {
                if (error) *error = "is not valid UTF-8 (byte " + std::to_string(start) + ")";
                return false;
            }
        }
        const size_t length = EncodeUtf8(cp < table.size() ? table[cp] : engine::Utf8::ToUpper(cp), encoded);
        if (used + length > pos) {
            // A capital longer than its letter (none in the five alphabets): the rest goes the general way.
            std::string longer(data, used);
            if (!UpperCaseOnto(std::string_view(data, n), start, longer, error)) return false;
            text = std::move(longer);
            used = text.size();
            break;
        }
        std::memcpy(data + used, encoded, length);
        used += length;
    }
    text.resize(used);
    if (text.size() > UINT32_MAX - 8) {
        if (error) *error = "is too large";
        return false;
    }
    if (!out.AssignLines(std::move(text))) {
        if (error) *error = "has more than " + std::to_string(ExtraWordSet::kMaxWords) + " lines";
        return false;
    }
    return true;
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

const ExtraWordSet& DataGameContainer::GetExtraWords(int currentLanguage) {
    static const ExtraWordSet kNone;
    if (currentLanguage < 0 || currentLanguage >= kDictionaryCount) return kNone;
    const size_t j = static_cast<size_t>(currentLanguage);
    if (pending_[j].valid()) {
        HandOver(currentLanguage, pending_[j].get());
    } else if (!dictionaryRead_[j] && currentLanguage < dictionaryLanguages_) {
        LoadNow(currentLanguage);
    }
    return extraWords[j];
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
    return ReadDictionaryText(std::string(text), out, error);
}

DataGameContainer::DictionaryLoad DataGameContainer::ReadExtraWord(const engine::Resources& resources,
                                                                   int j) {
    DictionaryLoad load;
    const std::string resource =
        std::string(kExtraWordFolder) + std::string(kExtraWordNames[static_cast<size_t>(j)]);
    const std::string tail = "; language " + std::to_string(j) + " counts no extra words";
    std::optional<std::string> text = resources.LoadText(resource);
    if (!text) {
        load.error = "[DataGameContainer] The extra-word dictionary \"" + resource + "\" is missing" + tail;
        return load;
    }
    if (text->size() > kMaxDictionaryBytes) {
        load.error = "[DataGameContainer] The extra-word dictionary \"" + resource + "\" is larger than " +
                     std::to_string(kMaxDictionaryBytes) + " bytes" + tail;
        return load;
    }
    std::string why;
    if (!ReadDictionaryText(std::move(*text), load.words, &why))
        load.error = "[DataGameContainer] The extra-word dictionary \"" + resource + "\" " + why + tail;
    return load;
}

void DataGameContainer::HandOver(int j, DictionaryLoad load) {
    const size_t at = static_cast<size_t>(j);
    extraWords[at] = std::move(load.words);
    dictionaryRead_[at] = true;
    if (!load.error.empty()) engine::Log::Error(load.error);
}

void DataGameContainer::LoadNow(int j) {
    static const engine::Resources kNoFiles;
    engine::Engine* e = engine::Engine::Current();
    HandOver(j, ReadExtraWord(e ? e->resources : kNoFiles, j));
}

void DataGameContainer::WaitForLoads() {
    for (auto& p : pending_)
        if (p.valid()) p.wait();
}

void DataGameContainer::LoadExtraWord(int languageCount) {
    LoadExtraWord(languageCount, -1);
    for (int j = 0; j < dictionaryLanguages_; ++j) LoadNow(j);
}

void DataGameContainer::LoadExtraWord(int languageCount, int currentLanguage) {
    WaitForLoads();
    for (auto& p : pending_) p = {};
    for (auto& set : extraWords) set.clear();
    dictionaryRead_.fill(false);
    if (languageCount > kDictionaryCount)
        for (int j = kDictionaryCount; j < languageCount; ++j)
            engine::Log::Warning("[DataGameContainer] Language " + std::to_string(j) +
                                 " has no extra-word dictionary (there are " +
                                 std::to_string(kDictionaryCount) + ")");
    dictionaryLanguages_ = std::clamp(languageCount, 0, kDictionaryCount);
    // Read on the worker while the first frames draw; the first word judged waits for it if need be.
    PrepareExtraWord(currentLanguage);
}

void DataGameContainer::PrepareExtraWord(int language) {
    if (language < 0 || language >= dictionaryLanguages_) return;
    const size_t j = static_cast<size_t>(language);
    if (dictionaryRead_[j] || pending_[j].valid()) return;
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    // The worker gets its own copy of where the files are.
    pending_[j] = std::async(std::launch::async, [resources = e->resources, language] {
        return ReadExtraWord(resources, language);
    });
}

bool DataGameContainer::ExtraWordLoaded(int language) const {
    return language >= 0 && language < kDictionaryCount && dictionaryRead_[static_cast<size_t>(language)];
}

bool DataGameContainer::ExtraWordLoading(int language) const {
    return language >= 0 && language < kDictionaryCount && pending_[static_cast<size_t>(language)].valid();
}

void DataGameContainer::Update() {
    // Every read started is handed over at the next frame, waiting for its last milliseconds if need
    // be: so the words (and any error line) arrive at the same frame on every run and every machine.
    for (int j = 0; j < kDictionaryCount; ++j) {
        auto& p = pending_[static_cast<size_t>(j)];
        if (p.valid()) HandOver(j, p.get());
    }
}

void DataGameContainer::OnDestroy() {
    WaitForLoads();
    SingletonComponent<DataGameContainer>::OnDestroy();
}
