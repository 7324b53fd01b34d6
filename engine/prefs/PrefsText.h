#pragma once
// Text and the preferences store: what may be stored (valid UTF-8 only) and how
// text from a file, a key or the command line is written into the log.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::prefs {

// Text as it may go into the log: valid UTF-8 stays readable, control
// characters, stray bytes and backslashes are escaped.
std::string Escaped(std::string_view text);
// A path as it may go into the log.
std::string Shown(const std::filesystem::path& file);

// A key, or a text value under `key`, that may be stored; what is not valid
// UTF-8 is refused with an error in the log.
bool StorableKey(const std::string& key);
bool StorableText(const std::string& key, const std::string& value);

}  // namespace engine::prefs
