#include "data/ExtraWordSet.h"

uint64_t ExtraWordSet::Hash(std::string_view word) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a, then a final mix
    for (unsigned char c : word) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 32;
    return h;
}

size_t ExtraWordSet::Find(std::string_view word, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    const uint32_t tag = Tag(hash);
    size_t i = static_cast<size_t>(hash) & mask;
    while (true) {
        const uint32_t s = slots_[i];
        // The tag settles almost every mismatch without touching the word's letters.
        if (s == 0 || ((s & kTagMask) == tag && Word((s & kIndexMask) - 1) == word)) return i;
        i = (i + 1) & mask;
    }
}

void ExtraWordSet::Grow() {
    size_t n = slots_.empty() ? 16 : slots_.size() * 2;
    slots_.assign(n, 0);
    const size_t count = size();
    for (size_t w = 0; w < count; ++w) Place(w);
}

void ExtraWordSet::Place(size_t w) {
    const uint64_t h = Hash(Word(w));
    slots_[Find(Word(w), h)] = Tag(h) | static_cast<uint32_t>(w + 1);
}

void ExtraWordSet::Reserve(size_t count, size_t textBytes) {
    text_.reserve(textBytes);
    starts_.reserve(count + 1);
}

bool ExtraWordSet::Insert(std::string_view word) {
    if (indexed_ != size()) Index();
    if (text_.size() + word.size() > UINT32_MAX - 1 || size() + 1 > kMaxWords) return false;
    if ((size() + 1) * 2 > slots_.size()) Grow();  // load factor at most one half
    const uint64_t h = Hash(word);
    const size_t slot = Find(word, h);
    if (slots_[slot] != 0) return false;
    if (starts_.empty()) starts_.push_back(0);
    text_.append(word);
    starts_.push_back(static_cast<uint32_t>(text_.size()));
    slots_[slot] = Tag(h) | static_cast<uint32_t>(size());
    indexed_ = size();
    return true;
}

void ExtraWordSet::Append(std::string_view word) {
    if (text_.size() + word.size() > UINT32_MAX - 1 || size() + 1 > kMaxWords) return;
    if (starts_.empty()) starts_.push_back(0);
    text_.append(word);
    starts_.push_back(static_cast<uint32_t>(text_.size()));
}

bool ExtraWordSet::Assign(std::string text, std::vector<uint32_t> starts) {
    clear();
    if (starts.empty() || starts.front() != 0 || starts.back() != text.size() || starts.size() - 1 > kMaxWords ||
        text.size() > UINT32_MAX - 1)
        return false;
    for (size_t i = 1; i < starts.size(); ++i)
        if (starts[i] < starts[i - 1]) return false;
    text_ = std::move(text);
    starts_ = std::move(starts);
    Index();
    return true;
}

void ExtraWordSet::Index() {
    const size_t count = size();
    if (indexed_ == count) return;
    size_t n = 16;
    while (n < count * 2) n *= 2;
    slots_.assign(n, 0);
    const size_t mask = n - 1;
    // Hashes a few words ahead, so that the slot is in the cache when its word is placed.
    constexpr size_t kAhead = 16;
    uint64_t ahead[kAhead];
    for (size_t i = 0; i < kAhead && i < count; ++i) {
        ahead[i] = Hash(Word(i));
        __builtin_prefetch(&slots_[static_cast<size_t>(ahead[i]) & mask]);
    }
    std::vector<bool> repeated;
    size_t repeats = 0;
    for (size_t w = 0; w < count; ++w) {
        const uint64_t h = ahead[w % kAhead];
        if (w + kAhead < count) {
            const uint64_t next = Hash(Word(w + kAhead));
            ahead[(w + kAhead) % kAhead] = next;
            __builtin_prefetch(&slots_[static_cast<size_t>(next) & mask]);
        }
        const size_t slot = Find(Word(w), h);
        if (slots_[slot] == 0) {
            slots_[slot] = Tag(h) | static_cast<uint32_t>(w + 1);
        } else {
            if (repeated.empty()) repeated.resize(count, false);
            repeated[w] = true;
            ++repeats;
        }
    }
    indexed_ = count;
    if (repeats == 0) return;
    // Rare: keep each word once, then index again.
    std::string text;
    std::vector<uint32_t> starts{0};
    text.reserve(text_.size());
    starts.reserve(count - repeats + 1);
    for (size_t w = 0; w < count; ++w) {
        if (repeated[w]) continue;
        text.append(Word(w));
        starts.push_back(static_cast<uint32_t>(text.size()));
    }
    text_ = std::move(text);
    starts_ = std::move(starts);
    indexed_ = 0;
    Index();
}

bool ExtraWordSet::Contains(std::string_view word) const {
    if (slots_.empty()) return false;  // (words appended since the last Index are not searched)
    return slots_[Find(word, Hash(word))] != 0;
}

void ExtraWordSet::clear() {
    indexed_ = 0;
    text_.clear();
    starts_.clear();
    slots_.clear();
    text_.shrink_to_fit();
    starts_.shrink_to_fit();
    slots_.shrink_to_fit();
}

size_t ExtraWordSet::MemoryBytes() const {
    return text_.capacity() + starts_.capacity() * sizeof(uint32_t) + slots_.capacity() * sizeof(uint32_t);
}
