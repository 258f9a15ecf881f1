#pragma once
// The menu definition file: the text writers produce and what a reader gets back from a file's bytes.
//
// Line 1 header, 2 caption, 3 title bitmap, 4 gap, 5 frame delay, 6 animation style, 7..9 expiry
// year, month, day, 10 the encoded expiry message, then five lines per button (caption, height,
// command, argument, exit flag), two empty lines, and the extra line end of the single write.

#include "menudef/CodePage.h"
#include "menudef/Result.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::menudef {

// A menu file is a few kilobytes; none above this size is read (a file of millions of buttons would take
// gigabytes of memory in every reader).
inline constexpr std::uint64_t kMenuFileLimit = std::uint64_t{16} * 1024 * 1024;

// How the programs refuse such a file: "the menu file is 70000000 bytes, more than a menu file may hold (16 MB)".
std::string tooLargeForAMenu(std::uint64_t size);

// Where the lines lie in the file (1-based), for readers and tools that name a line.
inline constexpr int kGapLine = 4;
inline constexpr int kStyleLine = 6;
inline constexpr int kYearLine = 7;
inline constexpr int kMessageLine = 10;
inline constexpr int kFirstButtonLine = 11;
inline constexpr int kLinesPerButton = 5;
inline constexpr int kHeightOffset = 1; // within a button's five lines
inline constexpr int kExitFlagOffset = 4;

// One button as its five lines of text.
struct ButtonLines {
    std::string caption;
    std::string height;
    std::string command;
    std::string argument;
    std::string exitFlag;

    bool operator==(const ButtonLines&) const = default;
};

// A menu as the lines of its file (UTF-8). The wizard fills it with the texts as typed,
// the editor with its numbers written in decimal. The message holds real line breaks (CR LF).
struct MenuLines {
    std::string caption;
    std::string bitmap;
    std::string gap;
    std::string frameDelay;
    std::string animationStyle;
    std::string expiryYear;
    std::string expiryMonth;
    std::string expiryDay;
    std::string message;
    std::vector<ButtonLines> buttons;

    bool operator==(const MenuLines&) const = default;
};

// The programs' version; the build feeds it from the project's version.
struct Version {
    int major = QUILLORA_VERSION_MAJOR;
    int minor = QUILLORA_VERSION_MINOR;
    int revision = QUILLORA_VERSION_REVISION;
};

// "<title> Menu Definition File. Version: 2.0.0"
std::string headerLine(std::string_view programTitle, Version version);

// Carriage return becomes the pilcrow, line feed is dropped, all else is copied (UTF-8 in, UTF-8 out).
// Windows-874 (Thai), 936 (Simplified Chinese) and 950 (Traditional Chinese) have no pilcrow: a menu in them
// cannot break its message into lines, and a line break becomes a space, so that the words stay apart.
std::string encodeMessage(std::string_view message, const CodePage& codePage = CodePage::windows1252());
// Whether the code page holds the pilcrow, so that the expiry message may have line breaks.
bool holdsMessageLineBreaks(const CodePage& codePage);
// Every pilcrow becomes carriage return plus line feed.
std::string decodeMessage(std::string_view stored);

// The whole file as bytes of the code page, CR LF after every line plus the one extra CR LF.
// Characters the code page cannot hold are written as "?"; the programs' text boxes never let them in.
// A value of one line that holds a carriage return would end its line early and move every later line,
// so then nothing is made, and the reason says which value it was, for the author.
Result<std::string> writeMenu(const MenuLines& menu, std::string_view programTitle, Version version = {},
                              const CodePage& codePage = CodePage::windows1252());

// What a reader gets from a file's bytes, decoded in the code page. The header is dropped; settings lines that lie past
// the end of the file are empty; the message is decoded. Buttons are every five-line group read, lines past the end
// empty, but the last: the menu program takes the last group for the end marker whatever it holds, so a file that ends
// right after its last button loses that button. At most keepButtons buttons are kept (the editor shows 20); the others
// are only counted, so a file of millions of groups takes no more memory than its bytes.
struct ReadResult {
    MenuLines menu;
    bool endMarkerFound = false;           // the file ended with the empty group writers put after the last button
    std::size_t buttonsNotKept = 0;        // buttons read past keepButtons
    std::optional<ButtonLines> lostButton; // the last group when it is not empty: a button no reader shows
    std::size_t lineCount = 0;             // lines the file holds, as countLines counts them
};
ReadResult readMenu(std::string_view bytes, std::size_t keepButtons = std::numeric_limits<std::size_t>::max(),
                    const CodePage& codePage = CodePage::windows1252());

// Where a reader takes a file's bytes from a piece at a time, so that it never holds them all.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills up to `size` bytes at `into` with the bytes from `offset` on and says how many it filled: 0 only at
    // the end of the file, nothing when reading failed. A long line is read twice, so offsets may go back.
    virtual std::optional<std::size_t> read(std::uint64_t offset, char* into, std::size_t size) = 0;
};

// The same reading of a file taken a piece at a time: beside what it reads it holds one piece of the file, so a
// menu of one 200 MB caption takes the caption's memory, not the file's bytes as well. A line longer than a piece
// is measured first and then decoded into a text of its exact size. Nothing when the source failed, or when a
// long line read differently the second time (the file changed while it was read).
inline constexpr std::size_t kReadPiece = std::size_t{1024} * 1024;
std::optional<ReadResult> readMenu(ByteSource& source,
                                   std::size_t keepButtons = std::numeric_limits<std::size_t>::max(),
                                   std::size_t pieceSize = kReadPiece,
                                   const CodePage& codePage = CodePage::windows1252());

// The lines of a text: a carriage return ends a line, a line feed right after it is skipped,
// a lone line feed is part of the text. A text that ends with a line end has no empty line after it.
std::vector<std::string_view> splitLines(std::string_view bytes);
// How many lines splitLines hands back, without holding them.
std::size_t countLines(std::string_view bytes);

// True when the name fits the sub-menu mask "quil*.ini", letter case ignored.
bool matchesSubMenuMask(std::string_view name);

} // namespace quillora::menudef
