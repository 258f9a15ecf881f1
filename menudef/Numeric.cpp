#include "menudef/Numeric.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace quillora::menudef {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

#ifndef QUILLORA_NUMBERS_BY_STRTOD
// Where the number's decimal exponent lands when the digits are read as 0.ddd; used only to tell an
// overflow from an underflow, so a wrap of the count on absurd inputs does not matter beyond that.
long long decimalMagnitude(std::string_view number)
{
    long long magnitude = 0;
    bool seenNonZero = false;
    bool afterPoint = false;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            afterPoint = true;
        } else if (isDigit(c)) {
            if (c != '0')
                seenNonZero = true;
            if (!afterPoint && seenNonZero)
                ++magnitude;
            else if (afterPoint && !seenNonZero)
                --magnitude;
        }
    }
    if (!seenNonZero)
        return std::numeric_limits<long long>::min();
    if (i < number.size()) {
        long long exponent = 0;
        bool negative = false;
        for (++i; i < number.size(); ++i) {
            if (number[i] == '-')
                negative = true;
            else if (isDigit(number[i]) && exponent < 1'000'000'000)
                exponent = exponent * 10 + (number[i] - '0');
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}
#endif

std::optional<std::int16_t> toInt16(double value)
{
    // The negated form makes NaN fail as well; infinities are refused here too, before a cast that
    // is undefined out of range.
    if (!(value >= -32768.0 && value <= 32767.0))
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

} // namespace

bool isNumeric(std::string_view text)
{
    text = trimmed(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i)
            ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == text.size();
}

std::optional<double> parseNumber(std::string_view text)
{
    if (!isNumeric(text))
        return std::nullopt;
    text = trimmed(text);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
#ifdef QUILLORA_NUMBERS_BY_STRTOD
    // The C library's correctly rounded strtod in place of std::from_chars, whose parser would be linked
    // whole into the menu program. The text is checked above, so strtod sees no hexadecimal, infinity or
    // locale form; "C" is the locale of a program that never sets one. Out of range, it gives the same
    // infinity or zero as the branch below.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size())
        return std::nullopt;
#else
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        value = decimalMagnitude(text) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
#endif
    return negative ? -value : value;
}

std::optional<std::int16_t> roundToInt16(std::string_view text)
{
    const auto value = parseNumber(text);
    if (!value)
        return std::nullopt;
    // A half goes to the even neighbour; done by hand so no floating-point mode can change it.
    const double floor = std::floor(*value);
    const double fraction = *value - floor;
    // For -20.5 the floor is -21 and the fraction 0.5; -21 is odd, so the result is -20. fmod
    // gives -1 there, hence the comparison with zero.
    const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0);
    return toInt16(up ? floor + 1.0 : floor);
}

std::optional<std::int16_t> wholePartToInt16(std::string_view text)
{
    const auto value = parseNumber(text);
    if (!value)
        return std::nullopt;
    // Truncation goes towards zero, so "-12.7" gives -12, and "32767.9" still fits where rounding
    // would push it out of range.
    return toInt16(std::trunc(*value));
}

} // namespace quillora::menudef
