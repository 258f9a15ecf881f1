#include "menudef/MenuFile.h"

#include "menudef/CodePageText.h"
#include "menudef/MenuReading.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>

namespace quillora::menudef {

namespace {

constexpr std::string_view kPilcrow = "\xC2\xB6"; // U+00B6 in UTF-8
constexpr std::string_view kLineEnd = "\r\n";
// Past this many buttons kept the reader counts them before it reads them.
constexpr std::size_t kManyButtons = 1000;

// Hands out the lines of a text one at a time, by the same rules as splitLines, without holding them all.
class LineCursor {
public:
    LineCursor(std::string_view bytes, const CodePage& codePage) : bytes_(bytes), codePage_(codePage) {}

    bool atEnd() const { return pos_ >= bytes_.size(); }

    std::optional<std::string_view> next()
    {
        if (atEnd())
            return std::nullopt;
        const std::size_t cr = bytes_.find('\r', pos_);
        if (cr == std::string_view::npos) {
            const std::string_view line = bytes_.substr(pos_);
            ++count_;
            pos_ = bytes_.size();
            return line;
        }
        const std::string_view line = bytes_.substr(pos_, cr - pos_);
        ++count_;
        pos_ = cr + 1;
        if (pos_ < bytes_.size() && bytes_[pos_] == '\n')
            ++pos_;
        return line;
    }

    // The next line decoded into out; past the end every line reads as empty. A button's lines are short: for
    // them the carriage return and any byte from 0x80 up are looked for together, eight bytes at a time, and a
    // plain line is copied as it stands. A line that runs on past kShortLine goes the general way.
    void text(std::string& out)
    {
        if (atEnd()) {
            out.clear();
            return;
        }
        if constexpr (std::endian::native == std::endian::little) {
            constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
            constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
            const char* const start = bytes_.data() + pos_;
            const std::size_t left = bytes_.size() - pos_;
            std::uint64_t high = 0;
            std::size_t at = 0;
            for (; at + 8 <= left && at < kShortLine; at += 8) {
                std::uint64_t word;
                std::memcpy(&word, start + at, 8);
                const std::uint64_t x = word ^ (kOnes * '\r');
                // The lowest marked byte is the first carriage return; marks above it may be false.
                if (const std::uint64_t crs = (x - kOnes) & ~x & kHighBits) {
                    const int before = std::countr_zero(crs) / 8;
                    if (before > 0)
                        high |= word & kHighBits & (~std::uint64_t{0} >> (64 - 8 * before));
                    shortLine(at + static_cast<std::size_t>(before), true, high != 0, out);
                    return;
                }
                high |= word & kHighBits;
            }
            if (at + 8 > left) {
                for (; at < left; ++at) {
                    if (start[at] == '\r') {
                        shortLine(at, true, high != 0, out);
                        return;
                    }
                    high |= static_cast<unsigned char>(start[at]) & 0x80;
                }
                shortLine(left, false, high != 0, out);
                return;
            }
        }
        codePage_.decode(*next(), out);
    }

    // Passes a line by; true when it was empty or past the end.
    bool skip() { return next().value_or(std::string_view()).empty(); }

    // Where a group starts, to read it again.
    struct Mark {
        std::size_t pos;
        std::size_t count;
    };
    Mark mark() const { return {pos_, count_}; }
    void reset(Mark mark)
    {
        pos_ = mark.pos;
        count_ = mark.count;
    }

    bool failed() const { return false; }

    // Lines handed out so far.
    std::size_t count() const { return count_; }

private:
    static constexpr std::size_t kShortLine = 64;

    // Hands out the line of `length` bytes at the cursor, ended by a carriage return or by the text's end.
    void shortLine(std::size_t length, bool endedByCr, bool anyHigh, std::string& out)
    {
        const std::string_view line = bytes_.substr(pos_, length);
        if (anyHigh)
            codePage_.decode(line, out);
        else
            out.assign(line);
        ++count_;
        pos_ += length;
        if (endedByCr) {
            ++pos_;
            if (pos_ < bytes_.size() && bytes_[pos_] == '\n')
                ++pos_;
        }
    }

    std::string_view bytes_;
    const CodePage& codePage_;
    std::size_t pos_ = 0;
    std::size_t count_ = 0;
};

// The same lines over a source read a piece at a time into a buffer of one piece. A line that ends past the
// buffer's end is moved to its front and read on; one longer than the buffer is measured in a first pass and
// decoded in a second into a text of its exact size, so no text is ever grown and copied.
class PieceCursor {
public:
    PieceCursor(ByteSource& source, std::size_t pieceSize, const CodePage& codePage)
        : source_(source), codePage_(codePage), capacity_(std::max<std::size_t>(pieceSize, 1)),
          buffer_(new char[capacity_])
    {
    }

    bool atEnd()
    {
        fill();
        return begin_ == end_;
    }

    void text(std::string& out)
    {
        fill();
        if (begin_ == end_) {
            out.clear();
            return;
        }
        std::size_t searched = 0; // bytes of the line looked through already
        for (;;) {
            const char* from = buffer_.get() + begin_ + searched;
            if (const char* cr = static_cast<const char*>(std::memchr(from, '\r', end_ - begin_ - searched))) {
                const std::size_t stop = static_cast<std::size_t>(cr - buffer_.get());
                codePage_.decode(held(stop), out);
                endLine(stop);
                return;
            }
            if (eof_) {
                codePage_.decode(held(end_), out);
                begin_ = end_;
                ++count_;
                return;
            }
            searched = end_ - begin_;
            if (begin_ == 0 && end_ == capacity_) {
                longText(out);
                return;
            }
            more();
        }
    }

    bool skip()
    {
        fill();
        if (begin_ == end_)
            return true;
        const bool empty = buffer_[begin_] == '\r';
        walkLine([](std::string_view) {});
        return empty;
    }

    struct Mark {
        std::uint64_t offset;
        std::size_t count;
        bool owesLineFeed;
    };
    Mark mark()
    {
        fill();
        return {base_ + begin_, count_, owesLineFeed_};
    }
    void reset(Mark mark)
    {
        base_ = mark.offset;
        begin_ = end_ = 0;
        eof_ = failed_;
        count_ = mark.count;
        owesLineFeed_ = mark.owesLineFeed;
    }

    bool failed() const { return failed_; }
    std::size_t count() const { return count_; }

private:
    std::string_view held(std::size_t stop) const { return {buffer_.get() + begin_, stop - begin_}; }

    // Reads on after the held bytes, moving them to the buffer's front first; false at the end of the file, on
    // a failure, or with the buffer full.
    bool more()
    {
        if (eof_)
            return false;
        if (begin_ > 0) {
            std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
            base_ += begin_;
            end_ -= begin_;
            begin_ = 0;
        }
        if (end_ == capacity_)
            return false;
        const auto filled = source_.read(base_ + end_, buffer_.get() + end_, capacity_ - end_);
        if (!filled)
            failed_ = true;
        if (!filled || *filled == 0) {
            eof_ = true;
            return false;
        }
        end_ += std::min(*filled, capacity_ - end_);
        return true;
    }

    // Holds at least one byte unless the file has ended, past the line feed a carriage return at the end of the
    // bytes held before still owes.
    void fill()
    {
        if (begin_ == end_)
            more();
        if (owesLineFeed_ && begin_ < end_) {
            owesLineFeed_ = false;
            if (buffer_[begin_] == '\n') {
                ++begin_;
                if (begin_ == end_)
                    more();
            }
        }
    }

    // Moves past the carriage return at `cr` and the line feed right after it.
    void endLine(std::size_t cr)
    {
        ++count_;
        begin_ = cr + 1;
        if (begin_ < end_) {
            if (buffer_[begin_] == '\n')
                ++begin_;
        } else {
            owesLineFeed_ = true;
        }
    }

    // Hands the line's bytes to `each` a buffer at a time and moves past it.
    template <typename Each> void walkLine(Each each)
    {
        for (;;) {
            if (const char* cr = static_cast<const char*>(std::memchr(buffer_.get() + begin_, '\r', end_ - begin_))) {
                const std::size_t stop = static_cast<std::size_t>(cr - buffer_.get());
                each(held(stop));
                endLine(stop);
                return;
            }
            each(held(end_));
            begin_ = end_;
            if (!more()) {
                ++count_;
                return;
            }
        }
    }

    // A line longer than the buffer, measured in a first pass and decoded in a second into a text of its exact
    // size. A character may begin in one piece and end in the next: the bytes of an unfinished one are carried
    // over and decoded with the piece after them, or on their own at the line's end.
    void longText(std::string& out)
    {
        const Mark start{base_ + begin_, count_, false};
        std::string piece;
        std::string carried;
        std::string decoded;
        const auto decodeEach = [&](auto&& take) {
            carried.clear();
            walkLine([&](std::string_view bytes) {
                piece.assign(carried);
                piece.append(bytes);
                const std::size_t whole = completeCharacters(codePage_, piece);
                carried.assign(piece, whole);
                piece.resize(whole);
                codePage_.decode(piece, decoded);
                take(decoded, bytes.size());
            });
            codePage_.decode(carried, decoded);
            take(decoded, 0);
        };
        std::size_t size = 0;
        std::uint64_t length = 0;
        decodeEach([&](const std::string& text, std::size_t bytes) {
            size += text.size();
            length += bytes;
        });
        const Mark after = mark();
        reset(start);
        fill();
        out.clear();
        out.reserve(size);
        std::uint64_t read = 0;
        bool same = true;
        decodeEach([&](const std::string& text, std::size_t bytes) {
            read += bytes;
            same = same && out.size() + text.size() <= size && read <= length;
            if (same)
                out.append(text);
        });
        if (!same || out.size() != size || read != length)
            failed_ = true;
        reset(after);
    }

    ByteSource& source_;
    const CodePage& codePage_;
    const std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::uint64_t base_ = 0;          // where in the file the buffer's first byte lies
    std::size_t begin_ = 0, end_ = 0; // the bytes held, not yet handed out
    bool eof_ = false;
    bool failed_ = false;
    bool owesLineFeed_ = false; // the last line ended with the bytes held: a line feed next is still its end
    std::size_t count_ = 0;
};

// Carriage returns eight bytes at a time: a menu of millions of buttons is counted before it is read, so
// the list of buttons is allocated once.
std::size_t countCarriageReturns(std::string_view bytes)
{
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    std::size_t count = 0;
    std::size_t pos = 0;
    for (; pos + 8 <= size; pos += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + pos, 8);
        const std::uint64_t x = word ^ 0x0D0D0D0D0D0D0D0DULL; // a zero byte where a carriage return was
        const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
        count += static_cast<std::size_t>(((zero >> 7) * 0x0101010101010101ULL) >> 56);
    }
    for (; pos < size; ++pos)
        count += data[pos] == '\r';
    return count;
}

void appendLine(std::string& out, std::string_view utf8, const CodePage& codePage)
{
    out += codePage.encodeReplacing(utf8);
    out += kLineEnd;
}

} // namespace

std::string headerLine(std::string_view programTitle, Version version)
{
    std::string line(programTitle);
    line += " Menu Definition File. Version: ";
    line +=
        std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.revision);
    return line;
}

bool holdsMessageLineBreaks(const CodePage& codePage)
{
    return codePage.canHold(U'\u00B6');
}

std::string encodeMessage(std::string_view message, const CodePage& codePage)
{
    const std::string_view lineBreak = holdsMessageLineBreaks(codePage) ? kPilcrow : " ";
    std::string out;
    out.reserve(message.size());
    for (char c : message) {
        if (c == '\r')
            out += lineBreak;
        else if (c != '\n')
            out += c;
    }
    return out;
}

std::string decodeMessage(std::string_view stored)
{
    std::string out;
    out.reserve(stored.size());
    std::size_t pos = 0;
    while (pos < stored.size()) {
        const std::size_t mark = stored.find(kPilcrow, pos);
        if (mark == std::string_view::npos) {
            out += stored.substr(pos);
            break;
        }
        out += stored.substr(pos, mark - pos);
        out += kLineEnd;
        pos = mark + kPilcrow.size();
    }
    return out;
}

namespace {

// The first one-line value that holds a carriage return, named for the author; empty when none does.
// A lone line feed is part of its line, for this reader and the menu program alike.
std::string valueWithLineBreak(const MenuLines& menu)
{
    const auto breaks = [](const std::string& value) { return value.find('\r') != std::string::npos; };
    const std::pair<const std::string*, const char*> settings[] = {
        {&menu.caption, "The window caption"},
        {&menu.bitmap, "The title bitmap name"},
        {&menu.gap, "The button gap"},
        {&menu.frameDelay, "The frame delay"},
        {&menu.animationStyle, "The animation style"},
        {&menu.expiryYear, "The expiry year"},
        {&menu.expiryMonth, "The expiry month"},
        {&menu.expiryDay, "The expiry day"},
    };
    for (const auto& [value, name] : settings)
        if (breaks(*value))
            return name;
    for (std::size_t k = 0; k < menu.buttons.size(); ++k) {
        const ButtonLines& b = menu.buttons[k];
        const std::pair<const std::string*, const char*> lines[] = {
            {&b.caption, "The caption"},   {&b.height, "The height"},      {&b.command, "The command"},
            {&b.argument, "The argument"}, {&b.exitFlag, "The exit flag"},
        };
        for (const auto& [value, name] : lines)
            if (breaks(*value))
                return std::string(name) + " of button " + std::to_string(k + 1);
    }
    return {};
}

} // namespace

Result<std::string> writeMenu(const MenuLines& menu, std::string_view programTitle, Version version,
                              const CodePage& codePage)
{
    if (const std::string value = valueWithLineBreak(menu); !value.empty())
        return failure(value + " holds a line break, which would move every later line of the menu file.\r"
                               "Nothing was saved.");
    std::string out;
    appendLine(out, headerLine(programTitle, version), codePage);
    appendLine(out, menu.caption, codePage);
    appendLine(out, menu.bitmap, codePage);
    appendLine(out, menu.gap, codePage);
    appendLine(out, menu.frameDelay, codePage);
    appendLine(out, menu.animationStyle, codePage);
    appendLine(out, menu.expiryYear, codePage);
    appendLine(out, menu.expiryMonth, codePage);
    appendLine(out, menu.expiryDay, codePage);
    appendLine(out, encodeMessage(menu.message, codePage), codePage);
    for (const ButtonLines& button : menu.buttons) {
        appendLine(out, button.caption, codePage);
        appendLine(out, button.height, codePage);
        appendLine(out, button.command, codePage);
        appendLine(out, button.argument, codePage);
        appendLine(out, button.exitFlag, codePage);
    }
    appendLine(out, "", codePage);
    appendLine(out, "", codePage);
    // The single line write of the whole text ends it with one more line end.
    out += kLineEnd;
    return out;
}

namespace {

// The reading rules over either cursor. The last group read is what the menu program takes for the empty
// lines writers put after the last button, whatever it holds: each group is read as a button, kept or only
// counted, and the last one is taken back at the end. A counted group is never decoded; when it was the last
// and not empty, it is read again from its mark.
template <typename Cursor>
ReadResult readWith(Cursor& lines, std::size_t keepButtons, std::size_t buttonsAhead, detail::KeptButtons* kept)
{
    ReadResult result;
    MenuLines& menu = result.menu;
    lines.skip(); // the header names whoever wrote the file; nothing depends on it
    lines.text(menu.caption);
    lines.text(menu.bitmap);
    lines.text(menu.gap);
    lines.text(menu.frameDelay);
    lines.text(menu.animationStyle);
    lines.text(menu.expiryYear);
    lines.text(menu.expiryMonth);
    lines.text(menu.expiryDay);
    std::string message;
    lines.text(message);
    menu.message = decodeMessage(message);
    message = std::string();

    // The last group is read into the list as well before it is taken back.
    if (buttonsAhead > 0)
        menu.buttons.reserve(std::min(buttonsAhead, keepButtons) + 1);
    bool any = false;
    bool lastKept = false;
    bool lastEmpty = false;
    typename Cursor::Mark lastMark{};
    while (!lines.atEnd()) {
        if (lastKept && kept)
            kept->kept(menu.buttons.back(), menu.buttons.size() - 1);
        any = true;
        if (menu.buttons.size() < keepButtons) {
            ButtonLines& button = menu.buttons.emplace_back();
            for (std::string* line :
                 {&button.caption, &button.height, &button.command, &button.argument, &button.exitFlag})
                lines.text(*line);
            lastKept = true;
            lastEmpty = button.caption.empty() && button.height.empty() && button.command.empty() &&
                        button.argument.empty() && button.exitFlag.empty();
        } else {
            lastMark = lines.mark();
            lastEmpty = true;
            for (int k = 0; k < kLinesPerButton; ++k)
                lastEmpty = lines.skip() && lastEmpty;
            ++result.buttonsNotKept;
            lastKept = false;
        }
    }
    result.lineCount = lines.count();
    if (any) {
        result.endMarkerFound = lastEmpty;
        if (lastKept) {
            if (!lastEmpty)
                result.lostButton = std::move(menu.buttons.back());
            menu.buttons.pop_back();
        } else {
            --result.buttonsNotKept;
            if (!lastEmpty) {
                lines.reset(lastMark);
                ButtonLines& button = result.lostButton.emplace();
                for (std::string* line :
                     {&button.caption, &button.height, &button.command, &button.argument, &button.exitFlag})
                    lines.text(*line);
            }
        }
    }
    return result;
}

} // namespace

namespace detail {

ReadResult readMenu(std::string_view bytes, std::size_t keepButtons, KeptButtons* kept, const CodePage& codePage)
{
    // Millions of buttons kept: their number first, so the list is allocated once and never moved.
    std::size_t buttonsAhead = 0;
    if (keepButtons > kManyButtons) {
        const std::size_t lineCount = countLines(bytes);
        const std::size_t settingsLines = kFirstButtonLine - 1;
        if (lineCount > settingsLines)
            buttonsAhead = (lineCount - settingsLines + kLinesPerButton - 1) / kLinesPerButton - 1;
    }
    LineCursor lines(bytes, codePage);
    return readWith(lines, keepButtons, buttonsAhead, kept);
}

std::optional<ReadResult> readMenu(ByteSource& source, std::size_t keepButtons, std::size_t pieceSize,
                                   KeptButtons* kept, const CodePage& codePage)
{
    PieceCursor lines(source, pieceSize, codePage);
    ReadResult result = readWith(lines, keepButtons, 0, kept);
    if (lines.failed())
        return std::nullopt;
    return result;
}

} // namespace detail

ReadResult readMenu(std::string_view bytes, std::size_t keepButtons, const CodePage& codePage)
{
    return detail::readMenu(bytes, keepButtons, nullptr, codePage);
}

std::optional<ReadResult> readMenu(ByteSource& source, std::size_t keepButtons, std::size_t pieceSize,
                                   const CodePage& codePage)
{
    return detail::readMenu(source, keepButtons, pieceSize, nullptr, codePage);
}

std::vector<std::string_view> splitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    LineCursor cursor(bytes, CodePage::windows1252());
    while (auto line = cursor.next())
        lines.push_back(*line);
    return lines;
}

std::size_t countLines(std::string_view bytes)
{
    // Every carriage return ends a line; what follows the last one (past its line feed) is one more.
    const std::size_t lastCr = bytes.rfind('\r');
    if (lastCr == std::string_view::npos)
        return bytes.empty() ? 0 : 1;
    std::size_t tail = lastCr + 1;
    if (tail < bytes.size() && bytes[tail] == '\n')
        ++tail;
    return countCarriageReturns(bytes) + (tail < bytes.size() ? 1 : 0);
}

bool matchesSubMenuMask(std::string_view name)
{
    auto equalsIgnoringCase = [](std::string_view text, std::string_view lower) {
        for (std::size_t i = 0; i < lower.size(); ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != lower[i])
                return false;
        }
        return true;
    };
    return name.size() >= 8 && equalsIgnoringCase(name.substr(0, 4), "quil") &&
           equalsIgnoringCase(name.substr(name.size() - 4), ".ini");
}

std::string tooLargeForAMenu(std::uint64_t size)
{
    return "the menu file is " + std::to_string(size) + " bytes, more than a menu file may hold (" +
           std::to_string(kMenuFileLimit / (std::uint64_t{1024} * 1024)) + " MB)";
}

} // namespace quillora::menudef
