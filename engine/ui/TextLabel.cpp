/*
 * Strips style tags in one pass, copying what lies outside them.
 */
#include "engine/ui/TextLabel.h"

namespace engine {

std::string RichLabel::DisplayedText() const {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            // Whatever stands between the brackets is dropped, whether or not it is a known tag.
            if (close != std::string::npos) {
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace engine
