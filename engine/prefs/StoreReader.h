#pragma once
// Reading the preferences file's text into a store.

#include <optional>
#include <string>

#include "engine/prefs/StoreFormat.h"

namespace engine::prefs {

// The whole text or nothing: on success `out` holds every entry; otherwise it is
// untouched and the answer says what is wrong (a syntax error, a key written
// twice, a top level that is not an object, or the first entry that is not a
// typed value).
std::optional<std::string> ParseStore(const std::string& text, Values& out);

}  // namespace engine::prefs
