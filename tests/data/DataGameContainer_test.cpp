// The catalogue singleton: loading the packaged catalogue, what it drops when entries are bad, and
// the extra-word dictionaries.
#include <gtest/gtest.h>

#include <string>

#include "DataTestSupport.h"
#include "data/Catalogue.h"
#include "data/DataGameContainer.h"
#include "data/ExtraWordSet.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace {

using datatest::DataTest;

// The tests load the packaged catalogue into a DataGameContainer component and check the levels,
// packs and dictionaries it hands out. DataTest's SetUp runs first and points the engine's
// resources at the fixture assets, so Create finds a catalogue to load. The tests of Catalogue and
// ExtraWordSet use plain TEST, because they parse text held in memory and need no engine. A
// LogCapture is opened before the action under test, as exact line counts are part of what is
// checked.
class DataGameContainerTest : public DataTest {
  protected:
    // The object is active when the component is added, so the catalogue is already loaded when
    // this returns and a test can query it at once.
    DataGameContainer* Create() {
        return engine::GameObject::Create("data")->AddComponent<DataGameContainer>();
    }
};

TEST_F(DataGameContainerTest, LoadsTheCatalogueWhenCreated) {
    engine::LogCapture log;
    DataGameContainer* data = Create();
    EXPECT_EQ(DataGameContainer::Instance(), data);
    EXPECT_TRUE(data->catalogueLoaded());
    EXPECT_EQ(log.Lines().size(), 0u);

    // The list is sized by the highest listed index, 2, so the unlisted language 1 still has a
    // slot and index and position agree.
    ASSERT_EQ(data->GetAllLevel().size(), 3u);  // languages 0 and 2 are listed
    EXPECT_FALSE(data->IsLevelNull(0));
    EXPECT_TRUE(data->IsLevelNull(1));  // not in the catalogue
    EXPECT_TRUE(data->IsLevelNull(2));  // listed without levels
    // Indices just outside the list, -1 and 3, count as having no levels, so callers may ask
    // without a range check.
    EXPECT_TRUE(data->IsLevelNull(-1));
    EXPECT_TRUE(data->IsLevelNull(3));

    const auto& levels = data->NormalLevels(0);
    ASSERT_EQ(levels.size(), 3u);
    // A level's ID is its position in the list, which is what lets NormalLevel look it up by
    // number.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(levels[i]->ID, i);
    EXPECT_EQ(levels[1]->levelDataJson, "DataFile/Levels/English/Normal/1");
    EXPECT_EQ(levels[1]->asset, "DataFile/Levels/English/Normal/1_Infor");
    // This compares pointers: the lookup gives the same level object as the list, so state set up
    // through one is seen through the other.
    EXPECT_EQ(data->NormalLevel(0, 1), levels[1]);
    EXPECT_EQ(data->NormalLevel(0, 3), nullptr);
    EXPECT_EQ(data->NormalLevel(2, 0), nullptr);

    ASSERT_EQ(data->DailyLevels(0).size(), 1u);
    EXPECT_TRUE(data->DailyLevels(2).empty());
    EXPECT_EQ(data->DailyLevel(0, 0)->GetLevelName(1), "Day ons");
    ASSERT_TRUE(data->DailyLevel(0, 0)->SetUp(LevelSetupContext{}));

    EXPECT_EQ(data->Packs(0), (std::vector<PackData>{{"Farm", 0}, {"Home", 1}}));
    EXPECT_EQ(data->Packs(2), (std::vector<PackData>{{"Fazenda", 0}}));
    EXPECT_TRUE(data->Packs(1).empty());
    // The addresses are compared, so the result must be the stored entry itself and not a copy.
    // Language 0 wins with two packs against one in language 2.
    EXPECT_EQ(&data->MaxPacksDataLength(), &data->GetPacksData()[0]);
    EXPECT_EQ(data->languageNames[2], "PORTUGUESE");

    // The broken level file is listed; it is refused when set up.
    log.Clear();
    // The log was cleared just before, so the single error counted next belongs to this call
    // alone.
    EXPECT_FALSE(levels[2]->SetUp(LevelSetupContext{}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(DataGameContainerTest, MissingCatalogueMeansNoLevelsAndOneError) {
    engine::LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("data");
    // The object is made inactive so that adding the component does not load yet. That leaves time
    // to set catalogueResource; on an active object the default catalogue would already have been
    // read.
    object->SetActive(false);
    auto* data = object->AddComponent<DataGameContainer>();
    data->catalogueResource = "DataFile/NoSuchCatalogue";
    object->SetActive(true);
    EXPECT_TRUE(log.Contains("[Catalogue] \"DataFile/NoSuchCatalogue\" is missing; no levels are offered"));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(data->IsLevelNull(0));
    EXPECT_TRUE(data->NormalLevels(0).empty());
    // Even with no languages there is an object to refer to, with an empty pack list, so the
    // caller needs no null check.
    EXPECT_TRUE(data->MaxPacksDataLength().packsData.empty());
}

TEST(Catalogue, KeepsWhatIsSoundAndNamesTheRest) {
    // One sound language is mixed with faulty entries. Their positions in "languages" run from 0
    // (ENGLISH) to 5 (the bare string), and the messages below count by them.
    const char* text = R"({"format":1,"languages":[
        {"index":0,"name":"ENGLISH",
         "packs":[{"packName":"A","index":0},{"packName":3},{"packName":"B","index":1}],
         "levels":[{"ID":0,"levelFile":"l/0","infoText":"i/0"},{"ID":1,"levelFile":"l/1","infoText":"i/1"},
                   {"ID":5,"levelFile":"l/5","infoText":"i/5"},{"ID":3,"levelFile":"l/3","infoText":"i/3"}],
         "dailyLevels":[{"ID":0,"levelFile":"d/0"}]},
        {"index":0,"name":"AGAIN","levels":[]},
        {"name":"NO INDEX"},
        {"index":64},
        {"index":1,"levels":{},"packs":[]},
        "text"]})";
    engine::LogCapture log;
    Catalogue c;
    ASSERT_TRUE(Catalogue::Parse(text, "cat", c));
    // Only indices 0 and 1 are accepted. The entry with index 64 is refused before it can size
    // anything.
    ASSERT_EQ(c.LanguageCount(), 2);
    EXPECT_EQ(c.languageNames[0], "ENGLISH");
    // A bad pack is skipped and the later ones are kept, so A and B both remain. Level lists are
    // treated differently.
    EXPECT_EQ(c.packsDataGroup[0].packsData, (std::vector<PackData>{{"A", 0}, {"B", 1}}));
    ASSERT_TRUE(c.levelsNormal[0].has_value());
    // The IDs are 0, 1, 5, 3. Position 2 holds ID 5, so the list is cut there, and ID 3 goes too
    // although it stands at position 3. Skipping just one entry would shift the later ones away
    // from their IDs.
    EXPECT_EQ(c.levelsNormal[0]->levels.size(), 2u);  // ends before the entry whose ID is not its position
    EXPECT_TRUE(c.levelsDaily[0].levels.empty());     // its first entry has no info text
    EXPECT_FALSE(c.levelsNormal[1].has_value());
    // The messages come in the order of the text. An entry with an accepted index is named by that
    // index, as in "language 1"; one without is named by its position, as in "language entry 5".
    const char* expected[] = {
        "[Catalogue] \"cat\": language 0 pack 1 is not {\"packName\", \"index\"}; it is left out",
        "[Catalogue] \"cat\": language 0 levels entry 2: ID 5 is not its position 2; the list ends with its 2 levels "
        "before it",
        "[Catalogue] \"cat\": language 0 dailyLevels entry 0: no \"infoText\" path; the list ends with its 0 levels "
        "before it",
        "[Catalogue] \"cat\": language 0 is listed twice; entry 1 is left out",
        "[Catalogue] \"cat\": language entry 2 has no \"index\" from 0 to 63; it is left out",
        "[Catalogue] \"cat\": language entry 3 has no \"index\" from 0 to 63; it is left out",
        "[Catalogue] \"cat\": language 1: \"levels\" is not an array; the language has no levels",
        "[Catalogue] \"cat\": language entry 5 has no \"index\" from 0 to 63; it is left out",
    };
    // This has to be an ASSERT: the loop below indexes the log by the expected count and would run
    // past the end of a shorter one.
    ASSERT_EQ(log.Lines().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(log.Lines()[i].text, expected[i]);
}

TEST(Catalogue, TextThatIsNoCatalogueIsOneError) {
    for (const char* text : {"", "{", "[]", R"({"languages":[]})", R"({"format":2,"languages":[]})",
                             R"({"format":1,"languages":{}})"}) {
        engine::LogCapture log;
        Catalogue c;
        // A value is put in beforehand to show that a failed Parse leaves the output as it was.
        c.languageNames = {"untouched"};
        EXPECT_FALSE(Catalogue::Parse(text, "DataFile/Catalogue", c)) << text;
        EXPECT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_TRUE(log.ContainsSubstring("[Catalogue] \"DataFile/Catalogue\"")) << text;
        EXPECT_EQ(c.languageNames, std::vector<std::string>{"untouched"});
    }
}

TEST_F(DataGameContainerTest, DictionariesAreUpperCasedLinesWithNothingTrimmed) {
    DataGameContainer* data = Create();
    // Slot 4 lies beyond the three dictionaries loaded next. It must still be empty afterwards,
    // which shows that loading clears old words even where it reads nothing new.
    data->extraWords[4].Insert("OLD");
    engine::LogCapture log;
    data->LoadExtraWord(3);
    const ExtraWordSet& english = data->GetExtraWords(0);
    EXPECT_TRUE(english.Contains("CAT"));
    // Upper-casing leaves ß as it is instead of turning it into SS, so a word with ß has to be
    // looked up in this form.
    EXPECT_TRUE(english.Contains("STRAßE"));
    EXPECT_TRUE(english.Contains("NIÑO"));
    EXPECT_TRUE(english.Contains(""));  // the piece after the last line end
    EXPECT_FALSE(english.Contains("cat"));
    EXPECT_EQ(english.size(), 5u);
    // Windows line ends: every word keeps its carriage return and so never matches a selection.
    const ExtraWordSet& spanish = data->GetExtraWords(1);
    EXPECT_TRUE(spanish.Contains("GATO\r"));
    EXPECT_FALSE(spanish.Contains("GATO"));
    EXPECT_TRUE(spanish.Contains(""));
    // The third dictionary is missing: one error naming it; the others were emptied.
    EXPECT_TRUE(data->GetExtraWords(2).empty());
    EXPECT_TRUE(data->GetExtraWords(4).empty());
    EXPECT_TRUE(data->GetExtraWords(7).empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    // The file name counts from 1 and the language from 0, so "3_Portugal" belongs to language 2.
    EXPECT_EQ(
        log.Lines()[0].text,
        "[DataGameContainer] The extra-word dictionary \"DataFile/ExtraWord/3_Portugal_Extra_Word\" is missing; "
        "language 2 counts no extra words");
}

TEST_F(DataGameContainerTest, OnlyTheCurrentLanguagesDictionaryIsReadAtStartTheOthersWhenAskedFor) {
    DataGameContainer* data = Create();
    engine::LogCapture log;
    data->LoadExtraWord(3, 1);
    // How far the worker has come is a matter of timing, so both states are accepted here.
    EXPECT_TRUE(data->ExtraWordLoading(1) || data->ExtraWordLoaded(1));
    // GetExtraWords waits for a running load, so the set is complete and the Loaded check after it
    // no longer depends on timing.
    EXPECT_TRUE(data->GetExtraWords(1).Contains("GATO\r"));
    EXPECT_TRUE(data->ExtraWordLoaded(1));
    EXPECT_FALSE(data->ExtraWordLoaded(0) || data->ExtraWordLoading(0));
    // The field is read directly, so this check does not go through GetExtraWords, which could
    // affect loading.
    EXPECT_TRUE(data->extraWords[0].empty());

    // A switch to English reads its dictionary on the worker; the next frames hand it over.
    data->PrepareExtraWord(0);
    EXPECT_TRUE(data->ExtraWordLoading(0) || data->ExtraWordLoaded(0));
    while (data->ExtraWordLoading(0)) engine.Tick(1.0f / 60.0f);
    // Only Tick was called since the load began, so this proves that the frames hand the words
    // over without anyone asking for them.
    EXPECT_TRUE(data->ExtraWordLoaded(0));
    EXPECT_TRUE(data->GetExtraWords(0).Contains("STRAßE"));
    EXPECT_EQ(data->GetExtraWords(0).size(), 5u);

    // A word judged at once after a switch waits for the load; its error is logged on the main thread.
    data->PrepareExtraWord(2);
    EXPECT_TRUE(data->GetExtraWords(2).empty());
    EXPECT_FALSE(data->ExtraWordLoading(2));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsSubstring("3_Portugal_Extra_Word\" is missing"));
    // Asked for again: nothing is read twice, and languages beyond the list have none.
    data->PrepareExtraWord(2);
    data->PrepareExtraWord(3);
    EXPECT_FALSE(data->ExtraWordLoading(2) || data->ExtraWordLoading(3));
    EXPECT_TRUE(data->GetExtraWords(3).empty());
    // The count is still one: a missing dictionary is remembered as dealt with, so preparing it
    // again logs no second error.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(ExtraWordSet, IsASetThatGrows) {
    ExtraWordSet set;
    EXPECT_FALSE(set.Contains("A"));
    for (int i = 0; i < 5000; ++i) EXPECT_TRUE(set.Insert("W" + std::to_string(i)));
    EXPECT_FALSE(set.Insert("W17"));
    EXPECT_EQ(set.size(), 5000u);
    // The lookups start after the last insert, so words stored early must have survived each
    // growth of the set.
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(set.Contains("W" + std::to_string(i)));
    EXPECT_FALSE(set.Contains("W5000"));
    // "W" is the beginning of each stored word, so this fails if only part of a word is compared.
    EXPECT_FALSE(set.Contains("W"));
    // Words keep their insertion order, and the refused second "W17" took no position of its own.
    EXPECT_EQ(set.Word(17), "W17");

    ExtraWordSet bad;
    std::string error;
    // "ok" and the line end are bytes 0 to 2. Byte 3, 0xC3, opens a two-byte character, but "("
    // cannot continue it. The sound word before it is not kept either.
    EXPECT_FALSE(DataGameContainer::ReadDictionary("ok\n\xC3(", bad, &error));
    EXPECT_EQ(error, "is not valid UTF-8 (byte 3)");
    EXPECT_TRUE(bad.empty());
}

TEST(ExtraWordSet, DictionaryReadingMatchesTheUtf8UpperCase) {
    // Repeated lines count once; capitals longer (ɐ -> Ɐ) or shorter (ı -> I) than their letter;
    // a real U+FFFD is text, not an error.
    std::string longer;
    // Each ɐ takes two bytes and its capital three, so the line grows from 2000 to 3000 bytes. A
    // buffer sized by the input would be too small.
    for (int i = 0; i < 1000; ++i) longer += "ɐ";
    const std::string text = "cat\ncat\nçà\nıi\n" + longer + "\nstraße\n\xEF\xBF\xBD";
    ExtraWordSet set;
    ASSERT_TRUE(DataGameContainer::ReadDictionary(text, set));
    // The text has seven lines, and the repeated "cat" counts once, which leaves six.
    EXPECT_EQ(set.size(), 6u);
    for (const char* word : {"CAT", "ÇÀ", "STRAßE", "\xEF\xBF\xBD"}) EXPECT_TRUE(set.Contains(word)) << word;
    EXPECT_TRUE(set.Contains(engine::Utf8::ToUpper("ıi")));
    EXPECT_TRUE(set.Contains(engine::Utf8::ToUpper(longer)));
    // This guards the test data: if the capitals were not longer, the long line would prove
    // nothing.
    EXPECT_GT(engine::Utf8::ToUpper(longer).size(), longer.size());
    EXPECT_FALSE(set.Contains(""));  // no line end at the very end: no empty piece
}

}  // namespace
