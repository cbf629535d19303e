// The game's own reader of the language file, LanguageFile::Parse, on any text: it refuses with
// one error line or reads entries; whatever it reads writes back (compact or indented) to a file
// that reads again to the same entries, with no error line, and writes to the same text again.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "localization/LanguageFile.h"

namespace {

bool SameEntries(const std::vector<LanguageInfor>& a, const std::vector<LanguageInfor>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name) return false;
        for (const LanguageData::Field& field : LanguageData::AllFields())
            if (a[i].languageData.*field.member != b[i].languageData.*field.member) return false;
    }
    return true;
}

int Errors(const engine::LogCapture& log) {
    return log.Count(engine::LogLevel::Error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    engine::LogCapture log;
    const auto entries = LanguageFile::Parse(text, "fuzz");
    if (!entries) {
        fuzz::Check(Errors(log) == 1, "a refused file is one error line");
        fuzz::Check(log.ContainsSubstring("[Language] fuzz: not a valid language file ("),
                    "the error names the file");
        return 0;
    }
    fuzz::Check(!entries->empty() && entries->size() <= LanguageFile::MAX_LANGUAGES,
                "a read file lists 1 to 64 languages");
    fuzz::Check(static_cast<size_t>(Errors(log)) <= entries->size(), "at most one error line per entry");
    for (const LanguageInfor& entry : *entries) {
        fuzz::Check(engine::Utf8::IsValid(entry.name), "names are valid UTF-8");
        for (const LanguageData::Field& field : LanguageData::AllFields())
            fuzz::Check(engine::Utf8::IsValid(entry.languageData.*field.member), "texts are valid UTF-8");
    }

    for (int indent : {-1, 2}) {
        const std::string written = LanguageFile::Write(*entries, indent);
        // Escaped control characters and the English defaults of missing texts make the written file
        // larger than the input; one over the size limit is refused by design.
        if (written.size() > LanguageFile::MAX_BYTES) continue;
        log.Clear();
        const auto again = LanguageFile::Parse(written, "fuzz");
        fuzz::Check(again.has_value(), "a written file reads back");
        fuzz::Check(Errors(log) == 0, "a written file has every text");
        fuzz::Check(SameEntries(*entries, *again), "a written file reads back the same");
        fuzz::Check(LanguageFile::Write(*again, indent) == written, "writing is stable");
    }
    return 0;
}
