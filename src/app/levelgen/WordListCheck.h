#pragma once
// Checks the input of one level before the generator runs: the board width, the word list and the
// alphabet. Words are compared the way the board holds them: composed (NFC), upper case, with
// leading and trailing whitespace trimmed and inner spaces removed.
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

class WordListCheck {
  public:
    static constexpr int MinWidth = 3;
    static constexpr int MaxWidth = 20;
    static constexpr const char* DefaultAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // The placed form of a word (see above); false when it is not valid UTF-8.
    static bool PlacedForm(std::string_view word, std::u32string& letters);
    // The alphabet's letters, upper case and composed; an error message when it is unusable.
    static bool Alphabet(std::string_view text, std::u32string& letters, std::string& error);
    // Every problem of the input, one message each (empty when it is fine). `what(i)` names word i
    // in the messages ("word 3", "line 12").
    template <class Name>
    static std::vector<std::string> Check(int width, const std::vector<std::string>& words,
                                          std::u32string_view alphabet, Name what);
    static std::vector<std::string> Check(int width, const std::vector<std::string>& words,
                                          std::u32string_view alphabet);

  private:
    static std::vector<std::string> CheckNamed(int width, const std::vector<std::string>& words,
                                               std::u32string_view alphabet,
                                               const std::vector<std::string>& names);
};

template <class Name>
std::vector<std::string> WordListCheck::Check(int width, const std::vector<std::string>& words,
                                              std::u32string_view alphabet, Name what) {
    std::vector<std::string> names;
    names.reserve(words.size());
    for (size_t i = 0; i < words.size(); ++i) names.push_back(what(i));
    return CheckNamed(width, words, alphabet, names);
}

}  // namespace levelgen
