#pragma once
// The numeric rules the programs apply to typed and stored texts.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillora::menudef {

// Text that reads as a number: surrounding blanks, an optional sign, digits with an optional
// fraction, an optional exponent ("12", " -3 ", "1e3", "20.5"). "", "abc" and "1.5.2" are not.
bool isNumeric(std::string_view text);

// The number a numeric text reads as; nothing for a text that is not numeric.
std::optional<double> parseNumber(std::string_view text);

// The text's number rounded to the nearest whole number, a half going to the even neighbour
// ("20.5" -> 20, "21.5" -> 22). Nothing for no number or a result outside -32768..32767.
std::optional<std::int16_t> roundToInt16(std::string_view text);

// The whole-number part of the text's number, the fraction dropped ("12.7" -> 12).
// Nothing for no number or a result outside -32768..32767.
std::optional<std::int16_t> wholePartToInt16(std::string_view text);

} // namespace quillora::menudef
