// The level catalogue: any text is refused or gives lists in which every level's ID is its index
// and every level names its two resources.
#include <string>

#include "FuzzSupport.h"
#include "data/Catalogue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

namespace {
void CheckList(const LevelDataContainer& list) {
    for (size_t i = 0; i < list.levels.size(); ++i) {
        const auto& level = list.levels[i];
        fuzz::Check(level != nullptr, "no empty level slot");
        fuzz::Check(level->ID == static_cast<int>(i), "ID is the index");
        fuzz::Check(!level->levelDataJson.empty() && !level->asset.empty(), "both resources named");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Catalogue catalogue;
    if (!Catalogue::Parse(fuzz::Text(data, size), "fuzz", catalogue)) return 0;
    const size_t n = catalogue.levelsNormal.size();
    fuzz::Check(n <= static_cast<size_t>(Catalogue::kMaxLanguages), "language count");
    fuzz::Check(catalogue.levelsDaily.size() == n && catalogue.packsDataGroup.size() == n &&
                    catalogue.languageNames.size() == n,
                "lists by language index");
    for (size_t i = 0; i < n; ++i) {
        if (catalogue.levelsNormal[i]) CheckList(*catalogue.levelsNormal[i]);
        CheckList(catalogue.levelsDaily[i]);
    }
    return 0;
}
