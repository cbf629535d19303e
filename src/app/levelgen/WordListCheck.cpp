/*
 * Brings words and alphabets to the form the board uses and reports what makes a level's input
 * unusable. Both go through Normalise, so they can be compared letter by letter. The Check
 * overloads only settle how words are named in messages; CheckNamed does the checking and collects
 * all problems in one pass.
 */
#include "app/levelgen/WordListCheck.h"

#include <algorithm>
#include <map>

#include "generator/Letters.h"

namespace levelgen {

using WordLevelCreator::Letters;

namespace {

// The first decode is the validity test: text that is not UTF-8 is turned away before Compose sees
// it. The second decode takes the composed text, so a base letter and its accent count as one
// letter where a composed form exists.
bool Normalise(std::string_view text, std::u32string& letters) {
    if (!Letters::DecodeInto(text, letters)) return false;
    Letters::DecodeInto(Letters::Compose(text), letters);
    for (char32_t& c : letters) c = Letters::ToUpper(c);
    return true;
}

std::string Quoted(std::u32string_view letters) {
    return "\"" + Letters::Encode(letters) + "\"";
}

}  // namespace

// "ice cream" becomes ICECREAM, 8 letters. Only the plain space is dropped inside a word; an inner
// tab stays and is later held against the alphabet.
bool WordListCheck::PlacedForm(std::string_view word, std::u32string& letters) {
    std::u32string all;
    if (!Normalise(Letters::Trim(word), all)) return false;
    letters.clear();
    for (char32_t c : all)
        if (c != U' ') letters.push_back(c);
    return true;
}

bool WordListCheck::Alphabet(std::string_view text, std::u32string& letters, std::string& error) {
    std::u32string all;
    if (!Normalise(text, all)) {
        error = "the alphabet is not valid UTF-8";
        return false;
    }
    letters.clear();
    for (char32_t c : all) {
        if (Letters::IsWhiteSpace(c) || c < 0x20) {
            error = "the alphabet holds whitespace or a control character";
            return false;
        }
        // Repeats are dropped after upper-casing and the first order is kept, so "abA" gives AB.
        if (letters.find(c) == std::u32string::npos) letters.push_back(c);
    }
    if (letters.empty()) {
        error = "the alphabet is empty";
        return false;
    }
    return true;
}

std::vector<std::string> WordListCheck::Check(int width, const std::vector<std::string>& words,
                                              std::u32string_view alphabet) {
    // Numbers words from 1, so index 0 is reported as "word 1".
    return Check(width, words, alphabet, [](size_t i) { return "word " + std::to_string(i + 1); });
}

// `names` must hold an entry for each word, at the same index. An empty list ends the check early,
// while a bad width does not.
std::vector<std::string> WordListCheck::CheckNamed(int width, const std::vector<std::string>& words,
                                                   std::u32string_view alphabet,
                                                   const std::vector<std::string>& names) {
    std::vector<std::string> problems;
    if (width < MinWidth || width > MaxWidth)
        problems.push_back("the board width must be between " + std::to_string(MinWidth) + " and " +
                           std::to_string(MaxWidth) + " (it is " + std::to_string(width) + ")");
    if (words.empty()) {
        problems.push_back("the word list is empty");
        return problems;
    }
    std::map<std::u32string, size_t> seen;
    std::u32string letters;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& name = names[i];
        if (!PlacedForm(words[i], letters)) {
            problems.push_back(name + " is not valid UTF-8");
            continue;
        }
        if (letters.empty()) {
            problems.push_back(name + " is empty");
            continue;
        }
        // The length is compared only when the width is itself valid, so one bad width does not
        // bring a message for each word. ICECREAM fits a width of 8 and is reported at 7.
        if (width >= MinWidth && width <= MaxWidth && static_cast<int>(letters.size()) > width)
            problems.push_back(name + " " + Quoted(letters) + " has " + std::to_string(letters.size()) +
                               " letters, more than the board width " + std::to_string(width));
        // Gathers each foreign letter once, in order of appearance, so a word gets a single
        // message however often the letter occurs.
        std::u32string outside;
        for (char32_t c : letters)
            if (alphabet.find(c) == std::u32string_view::npos && outside.find(c) == std::u32string::npos)
                outside.push_back(c);
        if (!outside.empty()) {
            std::string list;
            for (char32_t c : outside) list += (list.empty() ? "" : ", ") + Quoted(std::u32string(1, c));
            problems.push_back(name + " " + Quoted(letters) + " has letters outside the alphabet " +
                               Quoted(alphabet) + ": " + list);
        }
        // The placed form is the key, so "cat" and "CAT " count as the same word. emplace keeps
        // the first index, and a third copy is therefore also reported against the first.
        auto [it, fresh] = seen.emplace(letters, i);
        if (!fresh)
            problems.push_back(name + " " + Quoted(letters) + " is given twice (also " + names[it->second] +
                               ")");
    }
    return problems;
}

}  // namespace levelgen
