// The language file: the packaged five languages, reading, writing and refusing bad files.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/RichText.h"
#include "localization/LanguageFile.h"

namespace {

// Checks the packaged language file for complete and consistent translations, and the reader and
// writer with texts built in the tests. The packaged entries go through the same Resources and
// Parse calls and are compared field by field with entry 0, the English one. Parse has two kinds
// of failure: a missing or mistyped text keeps the English default and is logged once per entry,
// while an unreadable file gives no result and one error line. A LogCapture must exist before the
// call whose lines a test counts.
constexpr const char* kResource = "Language/Language";

// A missing file and a refused one both give an empty list, so callers assert the size before they
// index into it.
std::vector<LanguageInfor> LoadPackaged() {
    engine::Resources resources;
    resources.SetRoot(WS_ASSETS_DIR);
    auto text = resources.LoadText(kResource);
    if (!text) return {};
    auto entries = LanguageFile::Parse(*text, kResource);
    return entries ? *entries : std::vector<LanguageInfor>{};
}

// Every '<' opens a well-formed colour tag or closes one; tags balance. Empty when the text is fine.
std::string ColourTagProblem(const std::string& text) {
    // Six hex digits, or eight with the optional last pair. The ^ ties the match to the start of
    // the string, which is why the caller passes the rest of the text from the '<' on.
    static const std::regex open("^<color=#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?>");
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The '>' of a proper tag is skipped by the jumps below, so one met here belongs to no
        // tag.
        if (text[i] == '>') return "stray '>'";
        if (text[i] != '<') continue;
        std::smatch m;
        std::string rest = text.substr(i);
        if (rest.rfind("</color>", 0) == 0) {
            if (--depth < 0) return "</color> without its tag";
            // "</color>" has 8 characters: 7 are skipped here and the loop's ++i takes the last.
            i += 7;
        } else if (std::regex_search(rest, m, open)) {
            ++depth;
            // "<color=#FFEF00>" is 15 characters long, so i moves on by 14 and the loop adds one
            // more.
            i += static_cast<size_t>(m.length(0)) - 1;
        } else {
            return "malformed tag at " + std::to_string(i);
        }
    }
    return depth == 0 ? "" : "tag left open";
}

// Counts matches that do not overlap. The search text must not be empty, because find would then
// return the same position again and the loop would not end.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
    return n;
}

std::vector<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    std::vector<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
        out.push_back(it->str());
    // Sorted because a translation may change the word order: "{1} {0}" has to equal "{0} {1}",
    // while a lost or doubled placeholder still shows.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(PackagedLanguagesTest, FiveLanguagesInDictionaryOrder) {
    engine::LogCapture log;
    std::vector<LanguageInfor> entries = LoadPackaged();
    ASSERT_EQ(entries.size(), 5u);
    const char* names[] = {"English", "Español", "Português", "Deutsch", "Français"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(entries[i].name, names[i]);
    // Parse logs an error for an entry that lacks a text and fills in English, so without this
    // check a gap in the file would go unseen.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);  // every text present, nothing defaulted
}

TEST(PackagedLanguagesTest, EveryTextIsPresentWellFormedAndShapedLikeTheEnglish) {
    std::vector<LanguageInfor> entries = LoadPackaged();
    ASSERT_EQ(entries.size(), 5u);
    const LanguageData& en = entries[0].languageData;
    // The English entry is compared with itself here, which is trivial for the counts but still
    // checks its tags, spaces and empty texts.
    for (const LanguageInfor& entry : entries) {
        int sameAsEnglish = 0;
        int index = 0;
        for (const auto& f : LanguageData::AllFields()) {
            // AllFields gives the original fields first and the added ones after them, so the
            // position alone tells which group a text belongs to.
            const bool added = index++ >= LanguageData::FIELD_COUNT;
            const std::string& text = entry.languageData.*f.member;
            const std::string& english = en.*f.member;
            SCOPED_TRACE(entry.name + " " + f.name + ": " + text);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(ColourTagProblem(text), "");
            // The label's own markup reader agrees: no tag is left over as text.
            EXPECT_EQ(engine::RichText::PlainText(text).find('<'), std::string::npos);
            EXPECT_EQ(Count(text, "<color="), Count(english, "<color="));
            EXPECT_EQ(Count(text, "\n"), Count(english, "\n"));
            // A sentence's "one" form may write the number as a word ("once", "einmal").
            if (!std::string_view(f.name).ends_with("One"))
                EXPECT_EQ(Placeholders(text), Placeholders(english));
            // Texts are composed with numbers and words around them: no stray spaces at the ends or
            // around line breaks.
            EXPECT_NE(text.front(), ' ');
            EXPECT_NE(text.back(), ' ');
            EXPECT_EQ(Count(text, " \n") + Count(text, "\n "), 0);
            // The comparison adds 1 or 0. Added texts are left out, so the limit below allows 11
            // equal texts among the original fields.
            if (!added) sameAsEnglish += text == english;
        }
        // Translated, not copied: only a few words (months, "Level", "Double") may read the same.
        if (&entry != &entries[0]) EXPECT_LT(sameAsEnglish, 12) << entry.name;
    }
}

TEST(PackagedLanguagesTest, EnglishEntryMendsTheDefaultsTypos) {
    std::vector<LanguageInfor> entries = LoadPackaged();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].languageData.window_tips_bonus_gold,
              "Find the word with\n<color=#FFEF00>SPECIAL GOLD</color>");
}

TEST(LanguageFileTest, WriteThenParseGivesTheSameTexts) {
    std::vector<LanguageInfor> entries(2);
    entries[0].name = "English";
    entries[1].name = "Ünïcödé";
    entries[1].languageData.close = "FERMER";
    // Quotes, a line break and a final backslash need escaping in JSON; a slip in writing or
    // reading them would change this text on the way back.
    entries[1].languageData.window_tips_calendar = "Line \"one\"\nline two\\";
    std::string text = LanguageFile::Write(entries);
    // Members in declaration order, inside the array wrapper.
    EXPECT_EQ(
        text.rfind(R"({"private_ad":[{"name":"English","languageData":{"play":"PLAY","theme":"THEMES",)", 0),
        0u);
    // Sorted by name, "hint" would come first; this shows that the writer keeps the declaration
    // order.
    EXPECT_LT(text.find("\"sound\""), text.find("\"hint\""));

    engine::LogCapture log;
    auto back = LanguageFile::Parse(text, kResource);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].name, "Ünïcödé");
    for (const auto& f : LanguageData::AllFields())
        EXPECT_EQ((*back)[1].languageData.*f.member, entries[1].languageData.*f.member) << f.name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(LanguageFileTest, MissingOrMistypedTextsKeepTheEnglishWithOneLinePerEntry) {
    engine::LogCapture log;
    // Three kinds of gap: a number in place of a string beside an unknown member, an empty set of
    // texts that is filled below, and an entry without a name.
    const char* text = R"({"private_ad":[
        {"name":"Deutsch","languageData":{"play":"SPIELEN","close":7,"extra":"ignored"}},
        {"name":"Full","languageData":{}},
        {"languageData":{"play":"X"}}
    ]})";
    // Complete every text of the second entry but one.
    std::string full = text;
    std::string members;
    const LanguageData english;
    for (const auto& f : LanguageData::AllFields()) {
        // Made a std::string so that == compares characters; on the raw name it would compare
        // pointers.
        const std::string name = f.name;
        // The name lists keep their English names: a list of one name is a fault of its own.
        const std::string value = name == "dateWeekdays" || name == "dateMonths" ? english.*f.member : "t";
        if (name != "music")
            members += std::string(members.empty() ? "" : ",") + "\"" + name + "\":\"" + value + "\"";
    }
    // The 17 characters of "languageData":{} are replaced. The first entry cannot match, because
    // its brace is followed by a member and not by the closing brace.
    full.replace(full.find("\"languageData\":{}"), 17, "\"languageData\":{" + members + "}");

    auto entries = LanguageFile::Parse(full, kResource);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 3u);
    const LanguageData& de = (*entries)[0].languageData;
    EXPECT_EQ(de.play, "SPIELEN");
    EXPECT_EQ(de.close, "CLOSE");  // not a string: the English text
    EXPECT_EQ(de.sound, "Sound");
    EXPECT_EQ((*entries)[1].languageData.music, "Music");
    EXPECT_EQ((*entries)[1].languageData.sound, "t");
    // An entry without a name is kept with an empty one; the fault appears in the log alone.
    EXPECT_EQ((*entries)[2].name, "");

    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.level, engine::LogLevel::Error);
        EXPECT_NE(l.text.find(kResource), std::string::npos) << l.text;
    }
    // There are 76 + 35 = 111 texts. This entry supplies one good one, play, and its numeric close
    // counts as lacking, which leaves 110; the unknown "extra" does not count.
    EXPECT_NE(lines[0].text.find("entry 0 (\"Deutsch\") lacks 110 texts (theme, calendar"), std::string::npos)
        << lines[0].text;
    EXPECT_NE(lines[1].text.find("lacks 1 text (music)"), std::string::npos) << lines[1].text;
    // Again 110 texts are lacking besides play, and the missing name makes 111.
    EXPECT_NE(lines[2].text.find("entry 2 lacks 111 texts (name, theme"), std::string::npos) << lines[2].text;
}

TEST(LanguageFileTest, UnreadableFilesAreRefusedWithOneLineNamingTheResource) {
    // The brackets are not closed either, but the depth must be the reported reason: reading has
    // to stop at the limit instead of descending 100000 levels.
    std::string deep(100000, '[');
    // The wrapper, array, entry and texts are 4 levels, and 70 more make 74. The brackets balance,
    // so depth is the only fault.
    std::string nestedInEntry = R"({"private_ad":[{"name":"x","languageData":{"play":)" +
                                std::string(70, '[') + std::string(70, ']') + "}}]}";
    // The name alone takes MAX_BYTES characters, so the JSON around it pushes the file over the
    // limit.
    std::string huge = R"({"private_ad":[{"name":")" + std::string(LanguageFile::MAX_BYTES, 'a') + "\"}]}";
    std::string tooMany = "{\"private_ad\":[{}";
    // One entry is there already, so 64 more make 65, one above the limit.
    for (int i = 0; i < 64; ++i) tooMany += ",{}";
    tooMany += "]}";
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"", "parse error"},
        {"{\"private_ad\":[", "parse error"},
        {"\xff\xfe", "parse error"},
        {"{\"private_ad\":[{\"name\":\"\xc3\"}]}", "parse error"},  // cut UTF-8
        {"[]", "no \"private_ad\" array"},
        {"{\"languages\":[]}", "no \"private_ad\" array"},
        {"{\"private_ad\":{}}", "no \"private_ad\" array"},
        {"{\"private_ad\":[]}", "lists no language"},
        {"{\"private_ad\":[1]}", "entry 0 is not an object"},
        {"{\"private_ad\":[{\"name\":\"a\",\"languageData\":[]}]}", "\"languageData\" is not an object"},
        {deep, "nested deeper than 64"},
        {nestedInEntry, "nested deeper than 64"},
        {huge, "larger than"},
        {tooMany, "more than 64"},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters, as some of the cases are far too long to print on a failure.
        SCOPED_TRACE(c.text.substr(0, 60));
        // A fresh capture for each case, so the single line expected below comes from this case.
        engine::LogCapture log;
        EXPECT_FALSE(LanguageFile::Parse(c.text, kResource).has_value());
        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        EXPECT_NE(lines[0].text.find(kResource), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.reason), std::string::npos) << lines[0].text;
    }
}

TEST(LanguageFileTest, NestingUpToTheLimitIsRead) {
    // 64 levels of containers: the wrapper, its array, the entry, its texts, and 60 more in an
    // ignored member.
    std::string extra = std::string(60, '[') + std::string(60, ']');
    std::string text = R"({"private_ad":[{"name":"x","languageData":{"play":"P","x":)" + extra + "}}]}";
    engine::LogCapture log;
    auto entries = LanguageFile::Parse(text, kResource);
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ((*entries)[0].languageData.play, "P");
}

}  // namespace
