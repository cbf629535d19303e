#pragma once
// A set of words for exact-membership look-ups, compact enough for five large dictionaries: every
// word lives once in one text buffer (followed by one separator byte, so a dictionary file's own
// text, one word a line, is the buffer as it is), and an open-addressing table (linear probing, at
// most half full) of 32-bit slots finds it: 24 bits of word index and 8 bits of the word's hash, so
// a probe rarely reads another word's letters. About 13 to 21 bytes a word beyond its letters,
// against some 60 for a node-based set of strings. Up to 16,777,215 words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ExtraWordSet {
  public:
    // Adds a word (the empty word included); false when it was already there.
    bool Insert(std::string_view word);
    // Building in bulk, much faster for a whole dictionary: Append every word, then Index once
    // (the table is filled in one pass that fetches slots ahead). Appended words are not found
    // until Index runs; Index drops repeated words.
    void Append(std::string_view word);
    void Index();
    // The set of the words text[starts[i], starts[i + 1]) (starts begins with 0 and ends with
    // text.size()), indexed at once; false, leaving the set empty, when there are too many words or
    // the bounds are not in order.
    bool Assign(std::string text, std::vector<uint32_t> starts);
    // The set of the pieces of `text` split on '\n' (nothing trimmed, empty pieces kept: n line
    // ends make n + 1 pieces), indexed at once. The text itself becomes the set's buffer, so a
    // dictionary is never copied. False, leaving the set empty, when there are too many pieces.
    bool AssignLines(std::string text);
    bool Contains(std::string_view word) const;
    size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    bool empty() const { return size() == 0; }
    static constexpr size_t kMaxWords = (size_t{1} << 24) - 1;
    void clear();
    // Room for about `count` words of `textBytes` letters in all, so appending does not regrow.
    void Reserve(size_t count, size_t textBytes);
    // Bytes held (buffers' capacities), for the memory figures.
    size_t MemoryBytes() const;
    // Word i in insertion order.
    std::string_view Word(size_t i) const {
        return std::string_view(text_).substr(starts_[i], starts_[i + 1] - 1 - starts_[i]);
    }

  private:
    static constexpr uint32_t kIndexMask = 0x00FFFFFFu;
    static constexpr uint32_t kTagMask = 0xFF000000u;
    // The text may not grow past this, so that every start (one past a word's separator) fits.
    static constexpr size_t kMaxTextBytes = UINT32_MAX - 8;
    static uint64_t Hash(std::string_view word);
    static uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 32) & kTagMask; }
    void Grow();
    void Place(size_t w);  // puts word w into the table
    bool CanAdd(std::string_view word) const;
    void AddWord(std::string_view word);  // to the text and the starts, not to the table
    // Slot of `word`, or of the empty slot where it would go.
    size_t Find(std::string_view word, uint64_t hash) const;

    // Word i is text_[starts_[i], starts_[i + 1] - 1): each word is followed by one separator byte
    // ('\n'), the last one's lying just past the end of the text.
    std::string text_;
    std::vector<uint32_t> starts_;
    std::vector<uint32_t> slots_;  // tag | (word index + 1), 0 for an empty slot; size a power of two
    size_t indexed_ = 0;           // words [0, indexed_) are in the table
};
