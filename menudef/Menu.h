#pragma once
// The typed menu: its settings and its buttons, read from a menu definition file's bytes by the reading
// rules (fromLines) and written back by the writing rules (toLines). Both programs and every later tool
// go through it.

#include "menudef/MenuFile.h"
#include "menudef/MenuModel.h"
#include "menudef/NumberLine.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::menudef {

// The menu's settings, lines 2 to 10 of its file. The defaults are what a menu holds before anything was read
// or typed, so a file written from them is always well formed.
struct MenuSettings {
    std::string caption;
    std::string bitmap;                       // a file name without folder
    std::int16_t gap = 0;                     // pixels between neighbouring buttons, kMinGap..kMaxGap
    NumberLine frameDelay = std::int16_t{20}; // milliseconds
    std::int16_t animationStyle = 0;          // 0..3, see kAnimationStyleCaptions
    NumberLine expiryYear = std::int16_t{-1}; // -1: no expiry date
    NumberLine expiryMonth = std::int16_t{-1};
    NumberLine expiryDay = std::int16_t{-1};
    std::string message; // lines separated by CR LF

    bool operator==(const MenuSettings&) const = default;
};

// The number lines a reader may skip.
enum class NumberField { Gap, FrameDelay, AnimationStyle, ExpiryYear, ExpiryMonth, ExpiryDay, ExitFlag };

// Why a reader skipped a number line.
enum class SkipReason {
    NotANumber,   // empty, or no number at all
    OutOfInt16,   // a number outside -32768..32767
    OutOfGapRange // a gap outside kMinGap..kMaxGap
};

// What a reader saw beside the menu, for tools that tell the author about it.
struct ReadReport {
    struct Skipped {
        int line = 0;    // 1-based line of the file; past lineCount when the file ended before it
        int button = -1; // 0-based button of an exit flag, -1 for a setting
        NumberField field = NumberField::Gap;
        std::string text; // the line as read (UTF-8)
        SkipReason reason = SkipReason::NotANumber;

        bool operator==(const Skipped&) const = default;
    };

    std::vector<Skipped> skipped;          // in the order of the file
    int lineCount = 0;                     // lines the file holds
    int groups = 0;                        // five-line groups read after line 10, the end marker's included
    bool endMarkerFound = false;           // the file ended with the empty group writers put after the last button
    std::size_t buttonsNotKept = 0;        // buttons read past those kept, only counted
    std::optional<ButtonLines> lostButton; // the last group when it holds anything: no reader shows it
};

class Menu {
public:
    MenuSettings settings;
    // Every button read or to be written, in order. The editor holds at most kMaxButtons of them.
    std::vector<ButtonLines> buttons;

    // Reads a file's bytes. Caption, bitmap, message and the buttons come from the file; a number line that
    // does not convert is skipped, and its setting keeps what `previous` holds. An exit flag is kept as the
    // decimal of its rounded number, "0" when it does not convert; the height is kept as it stands. The
    // buttons are every five-line group but the last, which the menu program takes for the end marker
    // whatever it holds; there may be more than kMaxButtons. At most
    // keepButtons of them are kept (the editor holds kMaxButtons); the others are only counted in the report,
    // so a file of millions of groups takes no more memory than its bytes.
    static Menu fromLines(std::string_view bytes, const MenuSettings& previous = {},
                          std::size_t keepButtons = std::numeric_limits<std::size_t>::max(),
                          const CodePage& codePage = CodePage::windows1252());
    // The same, with what was skipped, counted and lost put in `report`.
    static Menu fromLines(std::string_view bytes, const MenuSettings& previous, ReadReport& report,
                          std::size_t keepButtons = std::numeric_limits<std::size_t>::max(),
                          const CodePage& codePage = CodePage::windows1252());
    // The same from a source read a piece at a time (see readMenu); nothing when the source failed.
    static std::optional<Menu> fromSource(ByteSource& source, const MenuSettings& previous, ReadReport& report,
                                          std::size_t keepButtons = std::numeric_limits<std::size_t>::max(),
                                          std::size_t pieceSize = kReadPiece,
                                          const CodePage& codePage = CodePage::windows1252());

    // The whole file as bytes of the code page, every button of the list written. A one-line value holding a line
    // break would move every later line of the file, so then nothing is made and the reason says which value.
    Result<std::string> toLines(std::string_view programTitle, Version version = {},
                                const CodePage& codePage = CodePage::windows1252()) const;

    bool operator==(const Menu&) const = default;
};

// What the editor puts after the last button read, the extra group: "Blank Button" of the default height.
ButtonLines blankButton();

// Whether the menu closes after the button's command: for the exit flag 1 alone, as the typed menu keeps it
// (the decimal of its rounded number). The menu program, Quilplay and the checker all decide it here.
bool closesAfterCommand(const ButtonLines& button);

} // namespace quillora::menudef
