#pragma once
// The code page a menu's bytes are in. Menu files hold the author's Windows ANSI code page (single-byte 874 and
// 1250..1258, double-byte 932, 936, 949 and 950) or, by the author's choice, UTF-8 (65001). Texts inside the
// programs are UTF-8; a code page turns a file's bytes into them and back, exactly as Windows does.
//
// Work on decoded text: in a double-byte code page the second byte of a character may be the byte of "\" or of a
// letter, so raw bytes are never split, counted or folded.

#include <atomic>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillora::menudef {

inline constexpr unsigned kWindows1252 = 1252;
inline constexpr unsigned kUtf8CodePage = 65001;

struct CodePageTable;

class CodePage {
public:
    // One of the code pages above, or nothing for a number the kit does not know (or, in Quillora.exe, one the
    // system has not installed).
    static const CodePage* byNumber(unsigned number);
    static const CodePage& windows1252();
    static const CodePage& utf8();
    // Every number the kit knows, ascending.
    static std::span<const unsigned> numbers();

    unsigned number() const { return number_; }
    // How the tools name it: "Windows-1251 (Cyrillic)", "UTF-8".
    std::string_view name() const { return name_; }
    bool isDoubleByte() const { return doubleByte_; }
    bool isUtf8() const { return number_ == kUtf8CodePage; }
    // Whether the byte leads a pair, and whether it may follow a lead byte in one: double-byte code pages alone.
    // decode takes a lead byte and a byte that may trail it as one pair (a character or one U+FFFD).
    bool isLeadByte(unsigned char byte) const;
    bool isTrailByte(unsigned char byte) const;

    // Bytes to UTF-8; never fails. A byte or pair the code page does not define becomes U+FFFD (firstInvalid
    // finds it); every byte Windows' own table maps keeps its character. In a double-byte code page a lead
    // byte takes the next byte into its pair when that byte may trail (even when the pair is undefined: one
    // U+FFFD for both); before any other byte, or at the end, the lead byte alone is U+FFFD.
    std::string decode(std::string_view bytes) const;
    // The same into a text that is there already.
    void decode(std::string_view bytes, std::string& out) const;
    // Where the first byte lies that does not start a character the code page defines (an undefined byte, a lead
    // byte without its trail byte, ill-formed UTF-8), or nothing when every byte is good text.
    std::optional<std::size_t> firstInvalid(std::string_view bytes) const;

    // Whether the character has bytes here that read back as it: what WideCharToMultiByte writes without a
    // best fit (Windows-1252's and UTF-8's rules as they always were).
    bool canHold(char32_t codePoint) const;
    // Whether encode writes the character: one it can hold, or (Windows-1258) a precomposed letter the table
    // lacks, written as its base letter and combining mark, which read back as the decomposed text.
    bool canWrite(char32_t codePoint) const;
    // UTF-8 to bytes, or nothing when a character has no bytes here (or the UTF-8 is malformed). Windows-1258
    // writes a precomposed letter it lacks as its canonical decomposition when it holds both its characters
    // ("ế" as "ê" and U+0301): decode then gives the decomposed text, as MultiByteToWideChar does.
    std::optional<std::string> encode(std::string_view utf8) const;
    // The same with "?" for every character without bytes and every malformed sequence.
    std::string encodeReplacing(std::string_view utf8) const;

    constexpr CodePage(unsigned number, std::string_view name, bool doubleByte)
        : number_(number), name_(name), doubleByte_(doubleByte)
    {
    }
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

private:
    // The code page's table, looked up once; nothing for Windows-1252 and UTF-8, which need none.
    const CodePageTable* table() const;

    unsigned number_;
    std::string_view name_;
    bool doubleByte_;
    mutable std::atomic<const CodePageTable*> table_{nullptr};
};

// The ANSI code page Windows (and Wine) gives a POSIX locale: "ru_RU.UTF-8" -> 1251, "pl_PL" -> 1250,
// "ja_JP" -> 932, "zh_CN" -> 936, "ko_KR" -> 949, "zh_TW" -> 950; "C", "POSIX", English and an unknown or
// empty locale -> 1252.
unsigned codePageForLocale(std::string_view locale);

} // namespace quillora::menudef
