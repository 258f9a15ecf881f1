/*
 * Keeps a line's text exactly as given and works out its number afresh at each call, through
 * roundToInt16().
 */
#include "menudef/NumberLine.h"

#include "menudef/Numeric.h"

namespace quillora::menudef {

NumberLine NumberLine::typed(std::string text)
{
    NumberLine line;
    line.text_ = std::move(text);
    return line;
}

std::optional<std::int16_t> NumberLine::number() const
{
    return roundToInt16(text_);
}

} // namespace quillora::menudef
