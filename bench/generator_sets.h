#pragma once
// The fixed word sets of the generator benchmark. Keep them unchanged: figures are only comparable
// across runs on the same sets.
#include <string>
#include <vector>

namespace generator_sets {

struct WordSet {
    const char* name;
    int width;
    std::vector<std::string> words;
};

// small: 8x8, 6 words of 3-6 letters.
inline const WordSet kSmall{"small", 8, {"CAT", "DOG", "BIRD", "HORSE", "MOUSE", "RABBIT"}};

// medium: 10x10, 10 words of 3-8 letters.
inline const WordSet kMedium{
    "medium",
    10,
    {"SUN", "MOON", "STAR", "COMET", "ORBIT", "PLANET", "GALAXY", "NEBULA", "ROCKET", "ASTEROID"}};

// large: 15x15, 25 words of 3-10 letters.
inline const WordSet kLarge{
    "large", 15, {"FIG",      "PEA",       "KIWI",      "LIME",      "PEAR",    "PLUM",    "MANGO",
                  "LEMON",    "GRAPE",     "MELON",     "PEACH",     "CHERRY",  "BANANA",  "ORANGE",
                  "CARROT",   "TOMATO",    "POTATO",    "CABBAGE",   "SPINACH", "AVOCADO", "APRICOT",
                  "BROCCOLI", "PINEAPPLE", "BLUEBERRY", "WATERMELON"}};

// dense: 8x8, 12 words of 4-7 letters (58 letters on 64 cells: words must cross).
inline const WordSet kDense{"dense",
                            8,
                            {"SEED", "TREE", "ROSE", "LEAF", "STEM", "FERN", "PLANT", "ASTER", "DAISY",
                             "GARDEN", "ORCHID", "LETTUCE"}};

// long: 12x12, 8 words of 9-12 letters.
inline const WordSet kLong{"long",
                           12,
                           {"ADVENTURE", "BUTTERFLY", "CHOCOLATE", "BASKETBALL", "TELEVISION", "PHOTOGRAPHY",
                            "ENCYCLOPEDIA", "REFRIGERATOR"}};

inline const std::vector<const WordSet*>& All() {
    static const std::vector<const WordSet*> all{&kSmall, &kMedium, &kLarge, &kDense, &kLong};
    return all;
}

}  // namespace generator_sets
