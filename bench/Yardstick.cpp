/*
 * Fills a vector with heap-allocated counters that start at zero, each owned by the caller through
 * a base pointer.
 */
#include "bench/Yardstick.h"

namespace bench {
namespace {

struct Ticker final : Ticking {
    int ticks = 0;
    void Update() override { ++ticks; }
};

}  // namespace

std::vector<std::unique_ptr<Ticking>> MakeTickers(int count) {
    std::vector<std::unique_ptr<Ticking>> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(std::make_unique<Ticker>());
    return out;
}

}  // namespace bench
