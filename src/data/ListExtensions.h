#pragma once
// Shuffling a list in place: while n > 1, draw k uniformly from 0 to n-1, decrease n, swap items
// k and n. The generator comes from the caller, or is the current engine's seeded one, so a run
// replays exactly.
#include <random>
#include <utility>
#include <vector>

#include "engine/Engine.h"

class ListExtensions {
  public:
    template <class T, class Urbg>
    static void Shuffle(std::vector<T>& list, Urbg& random) {
        size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<size_t> pick(0, n - 1);
            size_t k = pick(random);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // With the current engine's generator (a fixed-seed one when no engine exists).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        if (engine::Engine* e = engine::Engine::Current()) {
            Shuffle(list, e->random());
        } else {
            std::mt19937_64 fallback(1);
            Shuffle(list, fallback);
        }
    }
};
