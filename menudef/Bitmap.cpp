/*
 * Judges a bitmap from its headers and length alone, without decoding a pixel. The checks run from
 * the outside in, each making the next reads possible: signature, smallest header, header kind,
 * field values, then where the pixels lie. The size query runs all of them first and only then
 * reads the header again without bounds checks of its own.
 */
#include "menudef/Bitmap.h"

#include <cstdint>

namespace quillora::menudef {

namespace {

// The caller must have made sure that four bytes lie at that place. Going through unsigned char
// stops a byte of 0x80 or more from spreading its sign over the higher bits.
std::uint32_t le32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

std::uint16_t le16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

constexpr std::size_t kFileHeaderSize = 14;

} // namespace

std::optional<std::string> bmpProblem(std::string_view bytes)
{
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        return "is not a BMP file (it does not begin with \"BM\")";
    // These 26 bytes cover the pixel offset at 10 and the whole of the shortest info header.
    if (bytes.size() < kFileHeaderSize + 12)
        return "is cut short (its headers are incomplete)";
    const std::uint32_t pixelOffset = le32(bytes, 10);
    const std::uint32_t infoSize = le32(bytes, kFileHeaderSize);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bits = 0;
    std::uint32_t compression = 0;
    if (infoSize == 12) { // the OS/2 core header
        width = le16(bytes, kFileHeaderSize + 4);
        height = le16(bytes, kFileHeaderSize + 6);
        planes = le16(bytes, kFileHeaderSize + 8);
        bits = le16(bytes, kFileHeaderSize + 10);
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124) {
        // Covers just the fields read below; that the rest of a longer header is present follows
        // from the pixel offset check further down.
        if (bytes.size() < kFileHeaderSize + 20)
            return "is cut short (its headers are incomplete)";
        // Both are signed here: a negative height marks rows stored from the top down, while a
        // negative width is refused below.
        width = static_cast<std::int32_t>(le32(bytes, kFileHeaderSize + 4));
        height = static_cast<std::int32_t>(le32(bytes, kFileHeaderSize + 8));
        planes = le16(bytes, kFileHeaderSize + 12);
        bits = le16(bytes, kFileHeaderSize + 14);
        compression = le32(bytes, kFileHeaderSize + 16);
    } else {
        return std::string("has a bitmap header of unknown size (") + std::to_string(infoSize) + " bytes)";
    }
    if (planes != 1)
        return std::string("has ") + std::to_string(planes) + " colour planes, where bitmaps have one";
    if ((bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return std::string("has ") + std::to_string(bits) + " bits a pixel, which no bitmap has";
    if (compression > 3)
        return std::string("is compressed in a form Windows bitmaps do not use (") + std::to_string(compression) + ")";
    const std::int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || rows == 0)
        return std::string("has no pixels (") + std::to_string(width) + " x " + std::to_string(height) + ")";
    // An offset equal to the file's length passes here, and also keeps the subtraction below from
    // wrapping.
    if (pixelOffset < kFileHeaderSize + infoSize || pixelOffset > bytes.size())
        return "is cut short (its pixels would lie past its end)";
    // Run-length coded pixels have no fixed size; plain rows are padded to four bytes.
    if (compression == 0 || compression == 3) {
        // Ten pixels of 24 bits make 240 bits; (240 + 31) / 32 is 8, times 4 gives rows of 32
        // bytes, two of them padding. Bytes after the last row are accepted.
        const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
        if (rowBytes * rows > static_cast<std::int64_t>(bytes.size() - pixelOffset))
            return "is cut short (its pixels end early)";
    }
    return std::nullopt;
}

std::optional<BmpSize> bmpSize(std::string_view bytes)
{
    if (bmpProblem(bytes))
        return std::nullopt;
    // The short header holds 16-bit sizes at other places than the longer ones, so its kind must
    // be known before a size is read.
    if (le32(bytes, kFileHeaderSize) == 12)
        return BmpSize{le16(bytes, kFileHeaderSize + 4), le16(bytes, kFileHeaderSize + 6)};
    const auto height = static_cast<std::int32_t>(le32(bytes, kFileHeaderSize + 8));
    return BmpSize{static_cast<std::int32_t>(le32(bytes, kFileHeaderSize + 4)),
                   height < 0 ? static_cast<int>(-static_cast<std::int64_t>(height)) : height};
}

} // namespace quillora::menudef
