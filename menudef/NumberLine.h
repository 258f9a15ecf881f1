#pragma once
// A settings line that holds a number: the editor keeps a number there, the wizard the text the author
// typed, which is written unchanged and need not be a number at all.

#include <cstdint>
#include <optional>
#include <string>

namespace quillora::menudef {

class NumberLine {
public:
    NumberLine() = default;
    NumberLine(std::int16_t number) : text_(std::to_string(number)) {}

    // The author's text, kept exactly as typed.
    static NumberLine typed(std::string text);

    // The line as it is written.
    const std::string& text() const { return text_; }
    // The number a reader takes from the line, rounded to the nearest; nothing for a line that is no number.
    std::optional<std::int16_t> number() const;

    bool operator==(const NumberLine&) const = default;

private:
    std::string text_;
};

} // namespace quillora::menudef
