/*
 * Decodes and checks one sequence at a time; IsValidUtf8 steps through a text by the lengths
 * returned.
 */
#include "engine/core/Utf8.h"

#include <cstdint>

namespace engine {

std::size_t Utf8SequenceLength(const unsigned char* s, std::size_t n) {
    const unsigned char c = s[0];
    std::size_t length = 0;
    uint32_t codePoint = 0;
    uint32_t minimum = 0;
    if (c < 0x80) {
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        length = 2;
        codePoint = c & 0x1F;
        // Smallest code point that needs this length. C0 AF decodes to 0x2F, below 0x80, so it is
        // refused as overlong.
        minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        codePoint = c & 0x0F;
        minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        codePoint = c & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a cut-off sequence.
    if (n < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((s[k] & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (s[k] & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF) return 0;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
    return length;
}

bool IsValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(s + i, text.size() - i);
        // Stepping by 0 would loop forever. Empty text never enters the loop and is valid.
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace engine
