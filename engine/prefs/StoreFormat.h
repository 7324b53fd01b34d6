#pragma once
// What the preferences store holds and how its file writes it: one JSON object
// of entries {"type": "int"|"float"|"string", "value": ...}, in key order.

#include <cstddef>
#include <exception>
#include <map>
#include <string>
#include <variant>

namespace engine::prefs {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value>;

// A file larger than this is refused rather than read: a preferences file
// holds small values, and 100,000 ordinary entries take about 7 MB.
inline constexpr std::size_t kMostFileBytes = 16 * 1024 * 1024;

// JSON has no number for these, so a non-finite float is stored as text.
inline constexpr const char* kNaNText = "NaN";
inline constexpr const char* kInfinityText = "Infinity";
inline constexpr const char* kMinusInfinityText = "-Infinity";

// "int", "float" or "string", as the file and the log name the type.
const char* TypeName(const Value& value);
// The shortest text that reads back as the same float; the texts above for the others.
std::string FloatText(float value);

// The file's text: indented for reading while that fits the limit, compact when
// only the compact form does. Throws nlohmann::json::exception for what JSON cannot hold.
std::string FileText(const Values& values);
// Valid UTF-8 as a JSON string: quoted, its line breaks and quotes escaped.
std::string JsonString(const std::string& text);
// A JSON library error without the library's "[json.exception.kind.NNN] " prefix.
std::string ShortJsonError(const std::exception& e);

}  // namespace engine::prefs
