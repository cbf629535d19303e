#include "data/ExtraWordSet.h"

#include <bit>
#include <cstring>

namespace {

uint64_t Load64(const unsigned char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint64_t Load32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The two halves of the 128-bit product folded together: one multiply mixes every bit of both.
uint64_t Mix(uint64_t a, uint64_t b) {
    const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
}

constexpr uint64_t kSeed0 = 0xa0761d6478bd642full;
constexpr uint64_t kSeed1 = 0xe7037ed1a0b428dbull;
constexpr uint64_t kSeed2 = 0x8ebc6af09c88c6e3ull;

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHigh = 0x8080808080808080ull;

// 0x80 in every byte of v that is zero, nothing elsewhere (no false hits from borrows).
uint64_t ZeroBytes(uint64_t v) {
    const uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((v & low7) + low7) | v | low7);
}

// Number of bytes marked by ZeroBytes (a multiply adds them up; no popcount instruction needed).
size_t CountMarks(uint64_t marks) {
    return static_cast<size_t>(((marks >> 7) * kOnes) >> 56);
}

}  // namespace

uint64_t ExtraWordSet::Hash(std::string_view word) {
    // Words are read eight bytes at a time (short ones in two overlapping loads), so hashing a
    // dictionary word costs two or three multiplies instead of one per letter.
    const auto* p = reinterpret_cast<const unsigned char*>(word.data());
    size_t n = word.size();
    uint64_t seed = kSeed0 ^ n;
    uint64_t a, b;
    if (n <= 16) {
        if (n >= 8) {
            a = Load64(p);
            b = Load64(p + n - 8);
        } else if (n >= 4) {
            a = Load32(p);
            b = Load32(p + n - 4);
        } else if (n > 0) {
            a = (uint64_t{p[0]} << 16) | (uint64_t{p[n >> 1]} << 8) | p[n - 1];
            b = 0;
        } else {
            a = b = 0;
        }
    } else {
        while (n > 16) {
            seed = Mix(Load64(p) ^ kSeed1, Load64(p + 8) ^ seed);
            p += 16;
            n -= 16;
        }
        a = Load64(p + n - 16);
        b = Load64(p + n - 8);
    }
    return Mix(kSeed2 ^ word.size(), Mix(a ^ kSeed1, b ^ seed));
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
    text_.reserve(textBytes + count);
    starts_.reserve(count + 1);
}

bool ExtraWordSet::CanAdd(std::string_view word) const {
    return text_.size() + word.size() + 1 <= kMaxTextBytes && size() + 1 <= kMaxWords;
}

void ExtraWordSet::AddWord(std::string_view word) {
    if (starts_.empty())
        starts_.push_back(0);
    else
        text_.push_back('\n');  // the previous word's separator
    text_.append(word);
    starts_.push_back(static_cast<uint32_t>(text_.size() + 1));
}

bool ExtraWordSet::Insert(std::string_view word) {
    if (indexed_ != size()) Index();
    if (!CanAdd(word)) return false;
    if ((size() + 1) * 2 > slots_.size()) Grow();  // load factor at most one half
    const uint64_t h = Hash(word);
    const size_t slot = Find(word, h);
    if (slots_[slot] != 0) return false;
    AddWord(word);
    slots_[slot] = Tag(h) | static_cast<uint32_t>(size());
    indexed_ = size();
    return true;
}

void ExtraWordSet::Append(std::string_view word) {
    if (CanAdd(word)) AddWord(word);
}

bool ExtraWordSet::Assign(std::string text, std::vector<uint32_t> starts) {
    clear();
    if (starts.empty() || starts.front() != 0 || starts.back() != text.size() ||
        starts.size() - 1 > kMaxWords || text.size() + starts.size() > kMaxTextBytes)
        return false;
    for (size_t i = 1; i < starts.size(); ++i)
        if (starts[i] < starts[i - 1]) return false;
    Reserve(starts.size() - 1, text.size());
    const std::string_view all(text);
    for (size_t i = 1; i < starts.size(); ++i) AddWord(all.substr(starts[i - 1], starts[i] - starts[i - 1]));
    Index();
    return true;
}

bool ExtraWordSet::AssignLines(std::string text) {
    clear();
    if (text.size() > kMaxTextBytes) return false;
    const char* p = text.data();
    const size_t n = text.size();
    // Counted first, so that the starts take exactly their room.
    size_t lines = 1;
    size_t i = 0;
    const uint64_t newlines = kOnes * '\n';
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= n; i += 8) {
            uint64_t v;
            std::memcpy(&v, p + i, 8);
            lines += CountMarks(ZeroBytes(v ^ newlines));
        }
    }
    for (; i < n; ++i) lines += p[i] == '\n';
    if (lines > kMaxWords) return false;

    // Filled through a pointer with room to spare: every eight bytes write two starts whether or
    // not they hold that many line ends (a loop per line end mispredicts on every word), and only
    // the line ends found count.
    constexpr size_t kSpare = 8;
    starts_.resize(lines + 1 + kSpare);
    uint32_t* out = starts_.data();
    *out++ = 0;
    i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= n; i += 8) {
            uint64_t v;
            std::memcpy(&v, p + i, 8);
            uint64_t marks = ZeroBytes(v ^ newlines);
            const size_t count = CountMarks(marks);
            const auto at = static_cast<uint32_t>(i + 1);
            out[0] = at + static_cast<uint32_t>(std::countr_zero(marks)) / 8;
            marks &= marks - 1;
            out[1] = at + static_cast<uint32_t>(std::countr_zero(marks)) / 8;
            marks &= marks - 1;
            for (size_t k = 2; k < count; ++k, marks &= marks - 1)
                out[k] = at + static_cast<uint32_t>(std::countr_zero(marks)) / 8;
            out += count;
        }
    }
    for (; i < n; ++i)
        if (p[i] == '\n') *out++ = static_cast<uint32_t>(i + 1);
    *out++ = static_cast<uint32_t>(n + 1);
    starts_.resize(static_cast<size_t>(out - starts_.data()));
    text_ = std::move(text);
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
    ExtraWordSet unique;
    unique.Reserve(count - repeats, text_.size());
    for (size_t w = 0; w < count; ++w)
        if (!repeated[w]) unique.AddWord(Word(w));
    text_ = std::move(unique.text_);
    starts_ = std::move(unique.starts_);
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
