#pragma once
// Random: the process-wide seeded random numbers of the game. The generator
// and the mapping to ranges are our own, so one seed gives the same numbers
// on every machine and compiler. Main thread only.
//
// The process starts as if InitState(0) had run, so an unseeded run repeats.

#include <cstdint>

namespace engine {

class Random {
public:
    // --- seeding
    static void InitState(uint32_t seed);
    // A 32-bit digest of the generator state for logs and debugging; it
    // changes with every draw. It is not a seed: InitState(State()) does not
    // restore the sequence.
    static uint32_t State();

    // --- draws (each consumes one number, Range(int) rarely more)
    // In [0, 1], both ends included, in steps of 2^-24.
    static float Value();
    // In [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    // In [min, maxInclusive]; either order of the bounds is accepted.
    static float Range(float min, float maxInclusive);
};

}  // namespace engine
