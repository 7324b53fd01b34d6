#pragma once
// An object's tag: a short name shared by many objects ("Player", "Untagged").
// Each distinct text is stored once; a tag holds a pointer to it, so it costs
// one pointer an object and compares and copies cheaply.

#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class Tag {
public:
    Tag();  // "Untagged"
    Tag(std::string_view text);
    Tag(const char* text) : Tag(std::string_view(text)) {}
    Tag(const std::string& text) : Tag(std::string_view(text)) {}

    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }
    bool empty() const { return text_->empty(); }

    friend bool operator==(const Tag& a, const Tag& b) { return a.text_ == b.text_; }
    friend bool operator==(const Tag& a, std::string_view b) { return *a.text_ == b; }
    friend bool operator==(const Tag& a, const char* b) { return *a.text_ == b; }
    friend bool operator==(const Tag& a, const std::string& b) { return *a.text_ == b; }
    friend std::ostream& operator<<(std::ostream& out, const Tag& tag);

private:
    const std::string* text_;
};

}  // namespace engine
