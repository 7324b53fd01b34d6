#pragma once
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// Text that comes from files, the command line or the player is checked with
// these before it is stored or handed on.

#include <cstddef>
#include <string_view>

namespace engine {

// The length of the UTF-8 sequence at s[0..n) (n > 0), or 0 when it is not one.
std::size_t Utf8SequenceLength(const unsigned char* s, std::size_t n);
bool IsValidUtf8(std::string_view text);

}  // namespace engine
