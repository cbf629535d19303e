#pragma once
// The board of the greedy attempts (every time budget but 0) packed into bit sets: one bit per
// cell, bit row * width + column, in N 64-bit words (an 8 x 8 board is one word).
//
// It keeps only what the cells' per-direction state follows from: which cells hold a letter, which
// letter (one set per letter), and per line axis (Up-Down, UpRight-DownLeft, Right-Left,
// DownRight-UpLeft) the cells of the words that lie along it. A word may start at a cell in
// direction d exactly when
//   - it fits between the cell and the board edge and a word may start there on a fresh board,
//   - no cell it would cover belongs to a word along d's axis (that is what the per-cell flag and
//     length limits of the working board keep track of: a word never starts on another word's
//     line, nor runs into it), and
//   - every cell it would cover is empty or holds the word's letter at that index (the first
//     letter rule and the letter requirements).
// So a whole direction's candidate starts are found with one AND of shifted sets per letter, and
// placing a word sets a few bits instead of walking its requirement rays. There is no undo: a
// greedy attempt never takes a word back (after a stop the board is laid afresh from the words
// that stay).
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace WordLevelCreator {

class PackedBoard {
  public:
    static constexpr int MaxWidth = 32;
    static constexpr int MaxLetters = 255;               // letter codes 1 to 255; 0 is "none"
    static constexpr uint8_t DiagonalDirections = 0xAA;  // 1, 3, 5, 7
    static constexpr uint8_t StraightDirections = 0x55;  // 0, 2, 4, 6

    // Words per bit set for a board width: one of 1, 2, 3, 4, 8, 16 (0 when wider than MaxWidth).
    static int WordsFor(int width);

    // Ready for boards of `width` with letter codes 1 to `letterCount`; keeps its storage.
    void SetUp(int width, int letterCount);
    int Width() const { return width_; }
    int Words() const { return words_; }

    // The steps below run for every word of every attempt: they are always inlined into the
    // attempt loop, where the pass's directions are constants.

    // The fresh board: no letter anywhere.
    template <int N>
    [[gnu::always_inline]] void Reset() {
        std::memset(store_.data(), 0,
                    sizeof(uint64_t) * static_cast<size_t>(N) * (5 + static_cast<size_t>(letterCount_)));
    }

    // Per index of a word (letter codes `codes`, `length` letters, 1 <= length <= width), the
    // cells that may carry its letter there: empty cells and cells holding that letter.
    template <int N>
    [[gnu::always_inline]] inline void Carry(const uint8_t* codes, int length,
                                             uint64_t (&carry)[MaxWidth][N]) const;

    // The candidate starts of that word in the four directions of a pass (the diagonals 1, 3, 5,
    // 7 or the straight lines 0, 2, 4, 6): starts[d] gets the set of cells for each of them.
    template <int N>
    [[gnu::always_inline]] inline void Scan(const uint64_t (&carry)[MaxWidth][N], int length, bool diagonal,
                                            uint64_t (&starts)[8][N]) const;

    // The candidate starts of a word in all eight directions at once, straight from its letter
    // codes (boards of one word only). Vector: with four 64-bit lanes and shifts by a count per
    // lane (the caller is compiled for such a processor).
    template <bool Vector>
    [[gnu::always_inline]] inline void ScanAll(const uint8_t* codes, int length,
                                               uint64_t (&starts)[8][1]) const;

    // Counts the candidates over the directions `Dirs` (bit d: direction d). Counting: with the
    // processor's bit count (the caller is compiled for it); otherwise bytes[j] gets, per byte of
    // word j of the sets, how many candidates its eight cells have, which Pick then reuses.
    template <int N, unsigned Dirs, bool Counting>
    [[gnu::always_inline]] static inline int Tally(const uint64_t (&starts)[8][N], uint64_t (&bytes)[N]);

    // The index-th candidate (from 0) over `Dirs` (with their Tally) in the order of the scan:
    // cells by increasing index, within a cell the directions by increasing value. Returns the
    // cell and sets `direction`.
    template <int N, unsigned Dirs, bool Counting>
    [[gnu::always_inline]] static inline int Pick(const uint64_t (&starts)[8][N], const uint64_t (&bytes)[N],
                                                  int index, int& direction);

    // Puts a word on the board from `cell` in `direction` (a candidate start: every cell on the
    // way is empty or holds the word's letter; a board with a cell in two letters' sets is refused
    // when it is written out).
    template <int N>
    [[gnu::always_inline]] inline void Place(const uint8_t* codes, int length, int cell, int direction);

    // Cells holding letter `code`, one bit each (Words() words).
    const uint64_t* LetterSet(int code) const {
        return store_.data() + static_cast<size_t>(4 + code) * static_cast<size_t>(words_);
    }

  private:
    // Set 0: cells holding a letter; 1 to 4: cells of words along each axis; 4 + code (codes from
    // 1): the cells of each letter. N words each.
    template <int N>
    uint64_t* SetOf(int i) {
        return store_.data() + static_cast<size_t>(i) * N;
    }
    template <int N>
    const uint64_t* SetOf(int i) const {
        return store_.data() + static_cast<size_t>(i) * N;
    }
    // Per word length, per direction d: the cells from which a word that long fits in direction d
    // on a fresh board (fits_[(length * 8 + d) * N]).
    template <int N>
    const uint64_t* FitsOf(int length) const {
        return fits_.data() + static_cast<size_t>(length) * 8 * N;
    }

    int width_ = 0;
    int words_ = 0;
    int letterCount_ = 0;
    int step_[8] = {};  // cell index step of each direction
    std::vector<uint64_t> store_;
    std::vector<uint64_t> fits_;
    int fitsWidth_ = -1;
};

// ---------------------------------------------------------------------------------------------

namespace packed_bits {

constexpr uint64_t kBytes = 0x0101010101010101ULL;
constexpr uint64_t kLanes = 0x0001000100010001ULL;  // four 16-bit lanes

// Bit x + shift moves to bit x, for shift = 64 * q + r >= 0 (bits from beyond the set are 0).
template <int N>
inline void ShiftDown(const uint64_t* in, int q, int r, uint64_t* out) {
    for (int j = 0; j < N; ++j) {
        const uint64_t lo = j + q < N ? in[j + q] : 0;
        const uint64_t hi = j + q + 1 < N ? in[j + q + 1] : 0;
        out[j] = (lo >> r) | ((hi << (63 - r)) << 1);
    }
}

// Bit x - shift moves to bit x, for shift = 64 * q + r >= 0.
template <int N>
inline void ShiftUp(const uint64_t* in, int q, int r, uint64_t* out) {
    for (int j = 0; j < N; ++j) {
        const uint64_t hi = j - q >= 0 ? in[j - q] : 0;
        const uint64_t lo = j - q - 1 >= 0 ? in[j - q - 1] : 0;
        out[j] = (hi << r) | ((lo >> (63 - r)) >> 1);
    }
}

// Set bits of each byte of x, in that byte.
inline uint64_t ByteCounts(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
}

// Sum of the eight bytes of x (each at most 255).
inline int SumOfBytes(uint64_t x) {
    const uint64_t pairs = (x & 0x00FF00FF00FF00FFULL) + ((x >> 8) & 0x00FF00FF00FF00FFULL);
    return static_cast<int>((pairs * kLanes) >> 48);
}

// For per-byte counts whose sum exceeds index: the byte where the index-th item lies, with
// index made relative to that byte's first item.
inline int SelectByte(uint64_t counts, int& index) {
    // Running sums in 16-bit lanes (a sum may reach 512): lane k of odd holds the sum of bytes
    // 0 to 2k + 1, lane k of even that of bytes 0 to 2k.
    const uint64_t high = (counts >> 8) & 0x00FF00FF00FF00FFULL;
    const uint64_t pairs = (counts & 0x00FF00FF00FF00FFULL) + high;
    const uint64_t odd = pairs * kLanes;
    const uint64_t even = odd - high;
    // The bytes whose running sum is at most index come before the one sought.
    const uint64_t probe = static_cast<uint64_t>(index) * kLanes | 0x8000800080008000ULL;
    const uint64_t below =
        (((probe - odd) & 0x8000800080008000ULL) >> 15) + (((probe - even) & 0x8000800080008000ULL) >> 15);
    const int b = static_cast<int>((below * kLanes) >> 48);
    index -= SumOfBytes(counts & ((uint64_t{1} << (8 * b)) - 1));
    return b;
}

// The 8 x 8 bit matrix in x (bit c of byte r) transposed (to bit r of byte c).
inline uint64_t Transpose8(uint64_t x) {
    uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAULL;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCULL;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ULL;
    x ^= t ^ (t << 28);
    return x;
}

// The n-th set bit (from 0) of every byte value.
struct NthBit {
    uint8_t bit[256][8];
    constexpr NthBit() : bit{} {
        for (int v = 0; v < 256; ++v) {
            int n = 0;
            for (int b = 0; b < 8; ++b)
                if (v & (1 << b)) bit[v][n++] = static_cast<uint8_t>(b);
        }
    }
};
inline constexpr NthBit kNthBit;

}  // namespace packed_bits

template <int N>
void PackedBoard::Carry(const uint8_t* codes, int length, uint64_t (&carry)[MaxWidth][N]) const {
    const uint64_t* occupied = SetOf<N>(0);
    for (int i = 0; i < length; ++i) {
        const uint64_t* letter = SetOf<N>(4 + codes[i]);
        for (int j = 0; j < N; ++j) carry[i][j] = ~occupied[j] | letter[j];
    }
}

template <int N>
void PackedBoard::Scan(const uint64_t (&carry)[MaxWidth][N], int length, bool diagonal,
                       uint64_t (&starts)[8][N]) const {
    // The pass's directions in order: p, p + 2, p + 4, p + 6 with p = 1 for the diagonals and 0
    // for the straight lines. p and p + 4 lie on one axis, p + 2 and p + 6 on the other; p and
    // p + 6 step back through the cells (towards lower indices), p + 2 and p + 4 forward.
    const int p = diagonal ? 1 : 0;
    const int back = -step_[p];        // of p and p + 4
    const int forward = step_[p + 2];  // of p + 2 and p + 6
    // From the last letter back to the first, each direction's set of cells from which the rest
    // of the word can be laid that way over cells that may carry its letters and lie on no word
    // along that direction's axis: four independent chains.
    if constexpr (N == 1) {
        const uint64_t openA = ~SetOf<N>(1 + (p & 3))[0];
        const uint64_t openB = ~SetOf<N>(1 + ((p + 2) & 3))[0];
        uint64_t r0 = carry[length - 1][0] & openA;
        uint64_t r4 = r0;
        uint64_t r2 = carry[length - 1][0] & openB;
        uint64_t r6 = r2;
        for (int i = length - 2; i >= 0; --i) {
            const uint64_t a = carry[i][0] & openA;
            const uint64_t b = carry[i][0] & openB;
            r0 = a & (r0 << back);
            r4 = a & (r4 >> back);
            r2 = b & (r2 >> forward);
            r6 = b & (r6 << forward);
        }
        const uint64_t* fits = FitsOf<N>(length);
        starts[p][0] = r0 & fits[p];
        starts[p + 2][0] = r2 & fits[p + 2];
        starts[p + 4][0] = r4 & fits[p + 4];
        starts[p + 6][0] = r6 & fits[p + 6];
    } else {
        const uint64_t* blockedA = SetOf<N>(1 + (p & 3));
        const uint64_t* blockedB = SetOf<N>(1 + ((p + 2) & 3));
        uint64_t openA[N], openB[N], r0[N], r2[N], r4[N], r6[N];
        for (int j = 0; j < N; ++j) {
            openA[j] = ~blockedA[j];
            openB[j] = ~blockedB[j];
            r0[j] = r4[j] = carry[length - 1][j] & openA[j];
            r2[j] = r6[j] = carry[length - 1][j] & openB[j];
        }
        const int qa = back >> 6, ra = back & 63;
        const int qb = forward >> 6, rb = forward & 63;
        for (int i = length - 2; i >= 0; --i) {
            uint64_t m0[N], m2[N], m4[N], m6[N];
            packed_bits::ShiftUp<N>(r0, qa, ra, m0);
            packed_bits::ShiftDown<N>(r4, qa, ra, m4);
            packed_bits::ShiftDown<N>(r2, qb, rb, m2);
            packed_bits::ShiftUp<N>(r6, qb, rb, m6);
            for (int j = 0; j < N; ++j) {
                const uint64_t a = carry[i][j] & openA[j];
                const uint64_t b = carry[i][j] & openB[j];
                r0[j] = a & m0[j];
                r4[j] = a & m4[j];
                r2[j] = b & m2[j];
                r6[j] = b & m6[j];
            }
        }
        const uint64_t* fits = FitsOf<N>(length);
        for (int j = 0; j < N; ++j) {
            starts[p][j] = r0[j] & fits[p * N + j];
            starts[p + 2][j] = r2[j] & fits[(p + 2) * N + j];
            starts[p + 4][j] = r4[j] & fits[(p + 4) * N + j];
            starts[p + 6][j] = r6[j] & fits[(p + 6) * N + j];
        }
    }
}

template <bool Vector>
inline void PackedBoard::ScanAll(const uint8_t* codes, int length, uint64_t (&starts)[8][1]) const {
    if constexpr (Vector) {
        // Lanes of `back`: Up, UpRight, Left, UpLeft, stepping back by width, width - 1, 1,
        // width + 1 cells; lanes of `ahead`: Down, DownLeft, Right, DownRight, the same steps
        // forward. Lane k of either lies on axis k.
        typedef uint64_t Lanes __attribute__((vector_size(32)));
        const uint64_t* sets = SetOf<1>(0);
        const uint64_t empty = ~sets[0];
        const uint64_t* letters = sets + 4;
        const Lanes open = ~Lanes{sets[1], sets[2], sets[3], sets[4]};
        const uint64_t w = static_cast<uint64_t>(width_);
        const Lanes steps = {w, w - 1, 1, w + 1};
        const uint64_t lastLetter = empty | letters[codes[length - 1]];
        Lanes back = Lanes{lastLetter, lastLetter, lastLetter, lastLetter} & open;
        Lanes ahead = back;
        for (int i = length - 2; i >= 0; --i) {
            const uint64_t c = empty | letters[codes[i]];
            const Lanes may = Lanes{c, c, c, c} & open;
            back = may & (back << steps);
            ahead = may & (ahead >> steps);
        }
        const uint64_t* fits = FitsOf<1>(length);
        starts[0][0] = back[0] & fits[0];
        starts[1][0] = back[1] & fits[1];
        starts[6][0] = back[2] & fits[6];
        starts[7][0] = back[3] & fits[7];
        starts[4][0] = ahead[0] & fits[4];
        starts[5][0] = ahead[1] & fits[5];
        starts[2][0] = ahead[2] & fits[2];
        starts[3][0] = ahead[3] & fits[3];
        return;
    }
    // Eight independent chains, two per axis: from the last letter back to the first, the cells
    // from which the rest of the word can be laid in each direction over cells that may carry
    // its letters (empty, or holding that letter) and lie on no word along that direction's axis.
    // Up, UpRight, Left and UpLeft step back through the cells (towards lower indices), the
    // others forward.
    const uint64_t empty = ~SetOf<1>(0)[0];
    const uint64_t* letters = SetOf<1>(4);  // letter code k at letters[k]
    const uint64_t open0 = ~SetOf<1>(1)[0];
    const uint64_t open1 = ~SetOf<1>(2)[0];
    const uint64_t open2 = ~SetOf<1>(3)[0];
    const uint64_t open3 = ~SetOf<1>(4)[0];
    const int straight = width_;     // Up, Down
    const int rising = width_ - 1;   // UpRight, DownLeft
    const int falling = width_ + 1;  // DownRight, UpLeft
    const uint64_t last = empty | letters[codes[length - 1]];
    uint64_t r0 = last & open0, r4 = r0;
    uint64_t r1 = last & open1, r5 = r1;
    uint64_t r2 = last & open2, r6 = r2;
    uint64_t r3 = last & open3, r7 = r3;
    for (int i = length - 2; i >= 0; --i) {
        const uint64_t c = empty | letters[codes[i]];
        r0 = c & open0 & (r0 << straight);
        r4 = c & open0 & (r4 >> straight);
        r1 = c & open1 & (r1 << rising);
        r5 = c & open1 & (r5 >> rising);
        r2 = c & open2 & (r2 >> 1);
        r6 = c & open2 & (r6 << 1);
        r3 = c & open3 & (r3 >> falling);
        r7 = c & open3 & (r7 << falling);
    }
    const uint64_t* fits = FitsOf<1>(length);
    starts[0][0] = r0 & fits[0];
    starts[1][0] = r1 & fits[1];
    starts[2][0] = r2 & fits[2];
    starts[3][0] = r3 & fits[3];
    starts[4][0] = r4 & fits[4];
    starts[5][0] = r5 & fits[5];
    starts[6][0] = r6 & fits[6];
    starts[7][0] = r7 & fits[7];
}

template <int N, unsigned Dirs, bool Counting>
int PackedBoard::Tally(const uint64_t (&starts)[8][N], uint64_t (&bytes)[N]) {
    int total = 0;
    if constexpr (Counting) {
        for (int j = 0; j < N; ++j) {
#pragma GCC unroll 8
            for (int d = 0; d < 8; ++d)
                if (Dirs & (1u << d)) total += __builtin_popcountll(starts[d][j]);
        }
        return total;
    }
    for (int j = 0; j < N; ++j) {
        uint64_t sum = 0;  // per byte at most 8 * 8
#pragma GCC unroll 8
        for (int d = 0; d < 8; ++d)
            if (Dirs & (1u << d)) sum += packed_bits::ByteCounts(starts[d][j]);
        bytes[j] = sum;
        total += packed_bits::SumOfBytes(sum);
    }
    return total;
}

template <int N, unsigned Dirs, bool Counting>
int PackedBoard::Pick(const uint64_t (&starts)[8][N], const uint64_t (&tallied)[N], int index,
                      int& direction) {
    int j = 0;
    int b = 0;
    if constexpr (Counting) {
        // The word of the sets, then the byte: halving the cells with the bit count.
        auto countIn = [&starts](int word, int shift, uint64_t mask) {
            int n = 0;
#pragma GCC unroll 8
            for (int d = 0; d < 8; ++d)
                if (Dirs & (1u << d)) n += __builtin_popcountll((starts[d][word] >> shift) & mask);
            return n;
        };
        for (; j < N - 1; ++j) {
            const int here = countIn(j, 0, ~uint64_t{0});
            if (index < here) break;
            index -= here;
        }
        int shift = 0;
        for (int half = 32; half >= 8; half /= 2) {
            const int below = countIn(j, shift, (uint64_t{1} << half) - 1);
            const int beyond = -static_cast<int>(index >= below);  // all ones or 0: no branch
            index -= below & beyond;
            shift += half & beyond;
        }
        b = shift / 8;
    } else {
        for (; j < N - 1; ++j) {
            const int here = packed_bits::SumOfBytes(tallied[j]);
            if (index < here) break;
            index -= here;
        }
        b = packed_bits::SelectByte(tallied[j], index);
    }
    // The eight cells of that byte with their directions: byte d of `rows` holds direction d's
    // bits of the cells, byte c of its transpose cell c's directions.
    uint64_t rows = 0;
#pragma GCC unroll 8
    for (int d = 0; d < 8; ++d)
        if (Dirs & (1u << d)) rows |= ((starts[d][j] >> (8 * b)) & 0xFF) << (8 * d);
    const uint64_t cells = packed_bits::Transpose8(rows);
    // Running sums of the cells' candidates (at most 64), and the cells whose sum is at most index.
    const uint64_t running = packed_bits::ByteCounts(cells) * packed_bits::kBytes;
    const uint64_t probe = static_cast<uint64_t>(index) * packed_bits::kBytes | 0x8080808080808080ULL;
    const int c =
        static_cast<int>(((((probe - running) & 0x8080808080808080ULL) >> 7) * packed_bits::kBytes) >> 56);
    index -= static_cast<int>(((running << 8) >> (8 * c)) & 0xFF);  // the candidates of the cells before
    const unsigned dirs = static_cast<unsigned>((cells >> (8 * c)) & 0xFF);
    if (index >= std::popcount(dirs))
        throw std::logic_error("A candidate start was picked beyond the candidates found");
    direction = packed_bits::kNthBit.bit[dirs][index];
    return j * 64 + 8 * b + c;
}

template <int N>
void PackedBoard::Place(const uint8_t* codes, int length, int cell, int direction) {
    uint64_t* occupied = SetOf<N>(0);
    uint64_t* axis = SetOf<N>(1 + (direction & 3));
    const int step = step_[direction];
    if constexpr (N == 1) {
        uint64_t cells = 0;
        for (int n = 0; n < length; ++n, cell += step) {
            const uint64_t bit = uint64_t{1} << cell;
            SetOf<N>(4 + codes[n])[0] |= bit;
            cells |= bit;
        }
        occupied[0] |= cells;
        axis[0] |= cells;
    } else {
        for (int n = 0; n < length; ++n, cell += step) {
            const int j = cell >> 6;
            const uint64_t bit = uint64_t{1} << (cell & 63);
            SetOf<N>(4 + codes[n])[j] |= bit;
            occupied[j] |= bit;
            axis[j] |= bit;
        }
    }
}

}  // namespace WordLevelCreator
