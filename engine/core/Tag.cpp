#include "engine/core/Tag.h"

#include <ostream>
#include <unordered_set>

namespace engine {
namespace {

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Every tag text seen in the run. Never destroyed: tags are read while the process exits.
const std::string& Intern(std::string_view text) {
    static auto* texts = new std::unordered_set<std::string, TextHash, std::equal_to<>>();
    auto it = texts->find(text);
    if (it == texts->end()) it = texts->emplace(text).first;
    return *it;
}

}  // namespace

Tag::Tag() : text_(&Intern("Untagged")) {}
Tag::Tag(std::string_view text) : text_(&Intern(text)) {}

std::ostream& operator<<(std::ostream& out, const Tag& tag) { return out << *tag.text_; }

}  // namespace engine
