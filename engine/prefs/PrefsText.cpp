/*
 * Keeps text that is not valid UTF-8 out of the store, and escapes what goes into a log line, so a
 * refusal can name its key without breaking that line.
 */
#include "engine/prefs/PrefsText.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine::prefs {

std::string Escaped(std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = s[i];
        size_t length = Utf8SequenceLength(s + i, text.size() - i);
        // Doubled, so a backslash followed by n in the text cannot be mistaken for an escaped line
        // break.
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (length == 0 || c < 0x20 || c == 0x7F) {
            // High half first: byte 0x1B becomes \x1b.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            // A stray byte arrives here with length 0; without this the loop would never move past
            // it.
            length = 1;
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string Shown(const std::filesystem::path& file) { return Escaped(file.native()); }

bool StorableKey(const std::string& key) {
    if (IsValidUtf8(key)) return true;
    Log::Error("Preferences: a key is not valid UTF-8; the value was not stored");
    return false;
}

bool StorableText(const std::string& key, const std::string& value) {
    if (IsValidUtf8(value)) return true;
    Log::Error("Preferences: the value for " + Escaped(key) + " is not valid UTF-8; it was not stored");
    return false;
}

}  // namespace engine::prefs
