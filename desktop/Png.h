#pragma once
// PNG files of RGBA pixels, rows top first (screenshots and their checks).

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, the top row first

    // The pixel at (x, y) with y counted from the top; {0, 0, 0, 0} outside.
    struct Rgba {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    Rgba At(int x, int y) const;
};

// false with `error` set when the file cannot be written or read.
bool WritePng(const std::string& path, const Pixels& pixels, std::string& error);
bool ReadPng(const std::string& path, Pixels& pixels, std::string& error);

}  // namespace desktop
