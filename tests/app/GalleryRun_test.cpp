// The gallery command run as a person runs it (wordsearch-gallery --out DIR) into a temporary folder:
// it must end well, draw a PNG for every picture of its index in every language, each one a real
// picture of the asked screen size, and the index must link every picture it drew. The pictures are
// decoded here with zlib alone, so a broken file fails whatever wrote it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// ---- Running the command.

struct Result {
    // Keeps -1 when the shell that ran the command did not end by a normal exit, so it matches
    // neither the 0 nor the 2 the tests expect.
    int exit = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps the PNG bytes unchanged. A file that cannot be opened gives an empty string,
// which later shows as "not a PNG file" or as an index without rows.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Wraps a word in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The gallery with `args`, its output kept in files beside `folder`.
Result Gallery(const std::vector<std::string>& args, const fs::path& logs) {
    std::string command = Quote(WS_GALLERY_EXE);
    for (const std::string& a : args) command += " " + Quote(a);
    const fs::path out = logs / "stdout.txt", err = logs / "stderr.txt";
    // Both files are overwritten by the next run that uses the same logs folder, so their text is
    // read into the result before returning.
    command += " > " + Quote(out.string()) + " 2> " + Quote(err.string());
    const int status = std::system(command.c_str());
    Result r;
    // std::system returns a wait status, not the exit code, so the code has to be taken out with
    // the wait macros.
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

// ---- PNG files: 8-bit RGB or RGBA, not interlaced (what the gallery writes).

struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint8_t> pixels;  // rows top to bottom, no filter bytes
};

// Reads four bytes, highest first: 00 00 04 38 gives 4 * 256 + 56 = 1080. The cast through
// unsigned char stops bytes from 0x80 up being sign-extended where char is signed. The caller must
// have checked that four bytes are there.
uint32_t BigEndian(const std::string& data, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(data[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// Works in three steps: walk the chunks and gather the compressed data, inflate it in one go, then
// undo the row filters. On false, error holds the reason and image may be partly filled, so
// callers must not use it.
bool DecodePng(const fs::path& file, Image& image, std::string& error) {
    const std::string data = Slurp(file);
    if (data.size() < 8 || data.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    std::string compressed;
    int depth = 0, colourType = 0, interlace = 0;
    bool header = false, ended = false;
    // Starts past the 8-byte signature. The loop ends at IEND or by an error return, so a cut-off
    // file cannot pass.
    for (size_t at = 8; !ended;) {
        // A chunk takes at least 12 bytes: 4 of length, 4 of kind and 4 of CRC, with an empty
        // body.
        if (at + 12 > data.size()) {
            error = "the file ends before its IEND chunk";
            return false;
        }
        const uint32_t length = BigEndian(data, at);
        // The check above guarantees that the subtraction does not go below zero, which would wrap
        // to a huge size and let a false length through.
        if (length > data.size() - at - 12) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        const std::string kind = data.substr(at + 4, 4);
        const auto* typeAndBody = reinterpret_cast<const Bytef*>(data.data() + at + 4);
        // The CRC covers the kind and the body but not the length field, hence length + 4 bytes
        // from at + 4. The stored value follows the body.
        if (crc32(0, typeAndBody, length + 4) != BigEndian(data, at + 8 + length)) {
            error = "bad CRC in the " + kind + " chunk";
            return false;
        }
        const size_t body = at + 8;
        if (kind == "IHDR" && length >= 13) {
            image.width = static_cast<int>(BigEndian(data, body));
            image.height = static_cast<int>(BigEndian(data, body + 4));
            depth = static_cast<unsigned char>(data[body + 8]);
            colourType = static_cast<unsigned char>(data[body + 9]);
            interlace = static_cast<unsigned char>(data[body + 12]);
            header = true;
        } else if (kind == "IDAT") {
            // An encoder may cut one zlib stream into several IDAT chunks, so the pieces are
            // joined in file order and inflated together, not one by one.
            compressed.append(data, body, length);
        } else if (kind == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    // A width or height with its top bit set turns negative in the int and is refused here. The
    // 8192 limit also bounds the buffers below and keeps the shared row of zeros long enough for
    // the widest RGBA row.
    if (!header || image.width <= 0 || image.height <= 0 || image.width > 8192 || image.height > 8192) {
        error = "no usable IHDR chunk";
        return false;
    }
    // Colour type 2 is RGB and 6 is RGBA. The filter code below relies on whole bytes per channel
    // and on rows stored in plain order.
    if (depth != 8 || (colourType != 2 && colourType != 6) || interlace != 0) {
        error = "not 8-bit RGB or RGBA without interlacing (depth " + std::to_string(depth) +
                ", colour type " + std::to_string(colourType) + ")";
        return false;
    }
    image.channels = colourType == 6 ? 4 : 3;
    const size_t stride = static_cast<size_t>(image.width) * static_cast<size_t>(image.channels);
    // Each row is preceded by one filter byte. For 1080 x 1920 RGB the stride is 3240, so the
    // buffer is 3241 * 1920 = 6222720 bytes.
    std::vector<uint8_t> raw((stride + 1) * static_cast<size_t>(image.height));
    // Goes in as the room available and comes back as the bytes produced. Too much data makes
    // uncompress fail, and too little is caught by comparing the size afterwards.
    uLongf size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                   static_cast<uLong>(compressed.size())) != Z_OK ||
        size != raw.size()) {
        error = "the image data does not inflate to " + std::to_string(image.width) + " x " +
                std::to_string(image.height) + " pixels";
        return false;
    }
    image.pixels.assign(stride * static_cast<size_t>(image.height), 0);
    const size_t bpp = static_cast<size_t>(image.channels);
    // Rows must be rebuilt from top to bottom and left to right, because the filters add to pixels
    // already decoded, not to the raw bytes.
    for (size_t y = 0; y < static_cast<size_t>(image.height); ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* in = raw.data() + y * (stride + 1) + 1;
        uint8_t* row = image.pixels.data() + y * stride;
        // The row above (zeros above the first).
        static const std::vector<uint8_t> zeros(8192 * 4, 0);
        const uint8_t* up = y > 0 ? row - stride : zeros.data();
        switch (filter) {
            case 0: std::copy(in, in + stride, row); break;
            // Adds the same channel of the pixel to the left, bpp bytes back, or 0 for the first
            // pixel. The cast keeps the sum modulo 256, as PNG requires: 200 + 100 gives 44.
            case 1:
                for (size_t i = 0; i < stride; ++i)
                    row[i] = static_cast<uint8_t>(in[i] + (i >= bpp ? row[i - bpp] : 0));
                break;
            case 2:
                for (size_t i = 0; i < stride; ++i) row[i] = static_cast<uint8_t>(in[i] + up[i]);
                break;
            // Adds the mean of left and above, rounded down. Their sum is made in int, so 200 +
            // 101 gives 150 and does not wrap before the halving.
            case 3:
                for (size_t i = 0; i < stride; ++i)
                    row[i] = static_cast<uint8_t>(in[i] + ((i >= bpp ? row[i - bpp] : 0) + up[i]) / 2);
                break;
            // The Paeth filter: a is left, b above, c above left, and the one closest to a + b - c
            // is added. With a = 10, b = 20, c = 12 the target is 18, the distances are 8, 2 and
            // 6, and b is taken. Ties go to a, then b, so the order of the comparisons matters.
            case 4:
                for (size_t i = 0; i < stride; ++i) {
                    const int a = i >= bpp ? row[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    row[i] = static_cast<uint8_t>(in[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
                }
                break;
            default: error = "unknown row filter " + std::to_string(filter); return false;
        }
    }
    return true;
}

// The distinct colours of the image, counted up to `enough`.
size_t DistinctColours(const Image& image, size_t enough) {
    std::unordered_set<uint32_t> colours;
    uint32_t last = 0;
    const size_t n = image.pixels.size() / static_cast<size_t>(image.channels);
    // Stops as soon as enough colours are found, so a rich picture is cheap to check and the
    // result never exceeds enough. Only a nearly plain picture is read to its end.
    for (size_t p = 0; p < n && colours.size() < enough; ++p) {
        const uint8_t* px = image.pixels.data() + p * static_cast<size_t>(image.channels);
        uint32_t colour = 0;
        // Packs the channels into one number, 24 bits for RGB and 32 for RGBA, so alpha counts as
        // part of the colour.
        for (int k = 0; k < image.channels; ++k) colour = colour << 8 | px[k];
        // Runs of one colour skip the hash lookup. The test on p is needed because last starts at
        // 0, which is also black in RGB, and a black first pixel would go uncounted.
        if (p > 0 && colour == last) continue;
        colours.insert(colour);
        last = colour;
    }
    return colours.size();
}

// ---- The index.

struct IndexCell {
    std::string href;  // the link around the picture ("" when the cell has none)
    std::string src;   // the picture shown
    bool missing = false;
};

struct IndexRow {
    std::string name;
    std::vector<std::string> languages;  // the codes of its table's columns
    std::vector<IndexCell> cells;
};

// Gives the text after the first open mark at or after from, up to the next close mark. A missing
// mark gives an empty string, the same as empty content, so callers cannot tell the two apart.
std::string Between(const std::string& text, const std::string& open, const std::string& close,
                    size_t from = 0) {
    const size_t start = text.find(open, from);
    if (start == std::string::npos) return {};
    const size_t end = text.find(close, start + open.size());
    return end == std::string::npos ? std::string()
                                    : text.substr(start + open.size(), end - start - open.size());
}

// Every picture row of every table of index.html, with its language columns.
std::vector<IndexRow> ReadIndex(const std::string& html) {
    std::vector<IndexRow> rows;
    size_t at = 0;
    while ((at = html.find("<table>", at)) != std::string::npos) {
        // When the closing tag is absent, find returns npos and the minimum turns that into the
        // end of the text. The search then goes on from there and stops.
        const size_t end = std::min(html.find("</table>", at), html.size());
        const std::string table = html.substr(at, end - at);
        at = end;
        // The header: "picture", then one "Name (code)" a language.
        std::vector<std::string> languages;
        const std::string header = Between(table, "<tr>", "</tr>");
        for (size_t th = header.find("<th>"); th != std::string::npos; th = header.find("<th>", th + 4)) {
            const std::string title = Between(header, "<th>", "</th>", th);
            // For "English (en)" the bracket is at 8 and the size is 12, so two characters from 9
            // are taken: "en". A title without a closing bracketed code, such as "picture", adds
            // no language.
            const size_t open = title.rfind('(');
            if (open != std::string::npos && title.back() == ')')
                languages.push_back(title.substr(open + 1, title.size() - open - 2));
        }
        // Matches the gallery's markup letter for letter, so the header row is passed over. A
        // change to this markup in the gallery has to be made here too.
        const std::string rowStart = "<tr><td class=\"what\"><b>";
        for (size_t r = table.find(rowStart); r != std::string::npos; r = table.find(rowStart, r + 1)) {
            const size_t rowEnd = std::min(table.find("</tr>", r), table.size());
            const std::string row = table.substr(r, rowEnd - r);
            IndexRow entry;
            entry.name = Between(row, "<b>", "</b>");
            entry.languages = languages;
            size_t td = row.find("</td>");  // past the cell that names the picture
            // Looks for a bare tag, so a cell with attributes would not be counted.
            while ((td = row.find("<td>", td)) != std::string::npos) {
                const std::string cell = Between(row, "<td>", "</td>", td);
                // A cell without a link or an image gives empty strings here, which the tests
                // compare against.
                entry.cells.push_back({Between(cell, "<a href=\"", "\""), Between(cell, "src=\"", "\""),
                                       cell.find("class=\"missing\"") != std::string::npos});
                td += 4;
            }
            rows.push_back(std::move(entry));
        }
    }
    return rows;
}

// The PNG files in the language folders of the gallery, as "code/name.png".
std::set<std::string> PicturesOnDisk(const fs::path& out) {
    // Goes one folder deep, so index.html and other loose files beside the language folders are
    // left out. The names have the same form as the index's links, which lets the two sets be
    // compared directly.
    std::set<std::string> files;
    for (const fs::directory_entry& folder : fs::directory_iterator(out)) {
        if (!folder.is_directory()) continue;
        for (const fs::directory_entry& f : fs::directory_iterator(folder.path()))
            if (f.path().extension() == ".png")
                files.insert(folder.path().filename().string() + "/" + f.path().filename().string());
    }
    return files;
}

// The members of `a` that `b` lacks.
std::vector<std::string> Outside(const std::set<std::string>& a, const std::set<std::string>& b) {
    // set_difference needs both inputs sorted the same way, which std::set ensures.
    std::vector<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

// What one picture file turned out to be.
struct PictureCheck {
    std::string file;
    std::string error;  // why it does not decode
    int width = 0;
    int height = 0;
    size_t colours = 0;  // distinct colours, counted up to kEnoughColours
};

// A blank or one-colour frame is no picture of a screen.
constexpr size_t kEnoughColours = 16;

// Decodes the pictures on every core (a full gallery has some hundred 1080 x 1920 files).
std::vector<PictureCheck> CheckPictures(const fs::path& out, const std::set<std::string>& files) {
    // The list is filled completely before a thread starts and does not grow afterwards, so the
    // references the workers take stay valid.
    std::vector<PictureCheck> checks;
    for (const std::string& f : files) checks.push_back({f});
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each index to one worker, and a worker writes only to the entry
        // it took, so no lock is needed. With 3 files, a worker that draws 3 or more just ends.
        for (size_t k; (k = next++) < checks.size();) {
            PictureCheck& c = checks[k];
            Image image;
            // The entry keeps its error and zero sizes, and the worker goes on with the next file.
            if (!DecodePng(out / c.file, image, c.error)) continue;
            c.width = image.width;
            c.height = image.height;
            c.colours = DistinctColours(image, kEnoughColours);
        }
    };
    std::vector<std::thread> threads;
    // hardware_concurrency may return 0 when the number is unknown, and the clamp makes that one
    // thread. The upper limit of 8 also bounds how many decoded pictures are in memory at once.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(work);
    // The workers use checks and next by reference, so they must all have ended before this
    // function returns.
    for (std::thread& t : threads) t.join();
    return checks;
}

void ExpectPictures(const std::vector<PictureCheck>& checks, int width, int height) {
    for (const PictureCheck& c : checks) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(c.error, "");
        // The sizes of an undecoded file are still 0, so checking them would only add noise to the
        // error just reported.
        if (!c.error.empty()) continue;
        EXPECT_EQ(c.width, width);
        EXPECT_EQ(c.height, height);
        EXPECT_GE(c.colours, kEnoughColours) << "a blank picture";
    }
}

// Splits "en,fr" into en and fr. An empty list gives no items.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream s(list);
    for (std::string item; std::getline(s, item, ',');) out.push_back(item);
    return out;
}

// The languages this build's full run draws (a sanitizer build draws fewer: see CMakeLists.txt).
const std::string kLanguages = WS_GALLERY_LANGUAGES;

TEST(GalleryCommand, DrawsEveryPictureOfItsIndexInEveryLanguage) {
    testsupport::TempDir work("ws_gallery_test");
    ASSERT_FALSE(work.path().empty());
    const fs::path out = work.path() / "gallery";
    std::vector<std::string> args = {"--out", out.string()};
    // Without a list the option is left out, and the test then expects all five languages.
    if (!kLanguages.empty()) args.insert(args.end(), {"--languages", kLanguages});
    const Result run = Gallery(args, work.path());
    ASSERT_EQ(run.exit, 0) << run.out << run.err;

    const std::vector<IndexRow> rows = ReadIndex(Slurp(out / "index.html"));
    ASSERT_FALSE(rows.empty()) << "no pictures in " << (out / "index.html");
    // The index's columns are the languages drawn, in the game's order.
    const std::vector<std::string> all = {"en", "es", "pt", "de", "fr"};
    std::vector<std::string> languages = all;
    if (!kLanguages.empty()) {
        const std::vector<std::string> asked = Split(kLanguages);
        // Filters the full list instead of using the asked one, so the order stays that of all:
        // "fr,en" still gives en, fr.
        std::erase_if(languages, [&](const std::string& c) {
            return std::find(asked.begin(), asked.end(), c) == asked.end();
        });
    }

    std::set<std::string> names, linked;
    for (const IndexRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "listed twice";
        EXPECT_EQ(row.languages, languages);
        // Must stop the test on failure, because the loop below reads languages with the index of
        // a cell.
        ASSERT_EQ(row.cells.size(), row.languages.size());
        for (size_t k = 0; k < row.cells.size(); ++k) {
            const std::string expected = row.languages[k] + "/" + row.name + ".png";
            EXPECT_FALSE(row.cells[k].missing) << expected << " has no picture";
            EXPECT_EQ(row.cells[k].href, expected);
            EXPECT_EQ(row.cells[k].src, expected);
            // A cell without a link is already reported above. Its empty name would otherwise turn
            // up again as a picture in the index that was not drawn.
            if (!row.cells[k].href.empty()) linked.insert(row.cells[k].href);
        }
    }
    // Every picture drawn is in the index, and every picture of the index was drawn.
    const std::set<std::string> onDisk = PicturesOnDisk(out);
    EXPECT_EQ(Outside(onDisk, linked), std::vector<std::string>{}) << "drawn, not in the index";
    EXPECT_EQ(Outside(linked, onDisk), std::vector<std::string>{}) << "in the index, not drawn";

    std::set<std::string> drawn;
    for (const std::string& file : linked)
        if (fs::exists(out / file)) drawn.insert(file);  // the others are reported above
    // No --size was passed, so this also fixes the size the gallery draws by default.
    ExpectPictures(CheckPictures(out, drawn), 1080, 1920);
}

// A run of some scenarios keeps the pictures of an earlier run and lists them; a language that never
// drew a picture shows it as missing. Drawn small, at the size asked.
TEST(GalleryCommand, ARunOfSomeScenariosKeepsTheOtherPictures) {
    testsupport::TempDir work("ws_gallery_test");
    ASSERT_FALSE(work.path().empty());
    const fs::path out = work.path() / "gallery";
    // The name given to --only is a part of the scenario's name: menu_first draws
    // menu_first_start.
    Result run =
        Gallery({"--out", out.string(), "--only", "menu_first", "--languages", "en", "--size", "270x480"},
                work.path());
    ASSERT_EQ(run.exit, 0) << run.out << run.err;
    // Same folder, other scenario, one more language: this run must leave the English picture of
    // the first run in place.
    run = Gallery({"--out", out.string(), "--only", "levels", "--languages", "en,fr", "--size", "270x480"},
                  work.path());
    ASSERT_EQ(run.exit, 0) << run.out << run.err;

    EXPECT_EQ(PicturesOnDisk(out),
              (std::set<std::string>{"en/menu_first_start.png", "en/levels.png", "fr/levels.png"}));
    std::vector<IndexRow> rows = ReadIndex(Slurp(out / "index.html"));
    // Sorted by name so that the checks below do not depend on the order of the index.
    std::sort(rows.begin(), rows.end(), [](const IndexRow& a, const IndexRow& b) { return a.name < b.name; });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "levels");
    EXPECT_EQ(rows[1].name, "menu_first_start");
    for (const IndexRow& row : rows) {
        EXPECT_EQ(row.languages, (std::vector<std::string>{"en", "fr"}));
        ASSERT_EQ(row.cells.size(), 2u);
    }
    // Column 1 is French, following the language order checked above.
    EXPECT_EQ(rows[0].cells[1].href, "fr/levels.png");
    EXPECT_EQ(rows[1].cells[0].href, "en/menu_first_start.png");
    // French was asked for only in the second run, which did not draw this scenario, so the cell
    // exists but has no picture.
    EXPECT_TRUE(rows[1].cells[1].missing);
    EXPECT_EQ(rows[1].cells[1].href, "");

    const std::vector<PictureCheck> checks =
        CheckPictures(out, {"en/menu_first_start.png", "en/levels.png", "fr/levels.png"});
    ExpectPictures(checks, 270, 480);
}

// Wrong command lines stop before anything is drawn, with the reason and exit status 2.
TEST(GalleryCommand, RefusesWrongCommandLines) {
    testsupport::TempDir work("ws_gallery_test");
    ASSERT_FALSE(work.path().empty());
    const std::string out = (work.path() / "gallery").string();
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Each command line has a single fault, so the message can be tied to it. The size 50x50 has
    // the right form and must still be refused.
    const std::vector<Case> cases = {
        {{}, "--out DIR is needed"},
        {{"--out", out, "--languages", "en,xx"}, "unknown language \"xx\""},
        {{"--out", out, "--only", "no_such_scenario"},
         "no scenario is called anything like \"no_such_scenario\""},
        {{"--out", out, "--size", "50x50"}, "--size wants WxH"},
        {{"--out", out, "--jobs", "0"}, "--jobs wants a number"},
        {{"--out", out, "--colour"}, "unknown option --colour"},
        {{"--out"}, "--out needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const Result run = Gallery(c.args, work.path());
        EXPECT_EQ(run.exit, 2);
        // Looks for the text anywhere in the error output, so the gallery may print more around
        // it.
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // All cases that name a folder share this one, so a single check at the end covers them. The
    // logs go to its parent and do not create it.
    EXPECT_FALSE(fs::exists(out)) << "a refused run made its folder";
}

}  // namespace
