#pragma once
// The yardstick for the frame loop: a real virtual call through a base
// pointer, doing the same work as an updating component. The derived type
// lives in Yardstick.cpp, so the benchmark's translation unit cannot see it
// and cannot devirtualise or inline the call.

#include <memory>
#include <vector>

namespace bench {

struct Ticking {
    virtual ~Ticking() = default;
    virtual void Update() = 0;
};

// `count` separately allocated tickers, made one after another.
std::vector<std::unique_ptr<Ticking>> MakeTickers(int count);

}  // namespace bench
