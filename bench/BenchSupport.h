#pragma once
// Helpers shared by the benchmarks.

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace benchsupport {

// A fresh engine world for one benchmark, quiet logs.
class Fresh {
public:
    Fresh() {
        engine::Log::SetEcho(false);
        engine::Runtime::Reset();
    }
    ~Fresh() { engine::Runtime::Reset(); }
};

// Time per item (component, routine, call) as a counter: seconds per item.
inline benchmark::Counter PerItem(const benchmark::State& state, int items) {
    return benchmark::Counter(static_cast<double>(state.iterations()) * items,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace benchsupport
