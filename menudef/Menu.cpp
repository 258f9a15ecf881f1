/*
 * Turns the text lines of a menu file into typed settings and buttons, and back. While
 * detail::readMenu splits the bytes, it hands kept buttons to ExitFlags, which rewrites their exit
 * flags in place; fromRead then takes over the finished result, converts the settings and fills
 * the report. So the ExitFlags object given to the reader must be the one given to fromRead. A
 * number that does not convert is no error: it is noted when there is a report, and a fallback
 * value stands in.
 */
#include "menudef/Menu.h"

#include "menudef/MenuReading.h"
#include "menudef/Numeric.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace quillora::menudef {

namespace {

// Converts number lines and notes the ones it skips.
class NumberReader {
public:
    explicit NumberReader(ReadReport* report) : report_(report) {}

    // The number rounded to the nearest; nothing when the line is skipped.
    std::optional<std::int16_t> rounded(const std::string& text, int line, NumberField field, int button = -1)
    {
        const auto value = roundToInt16(text);
        // The text is parsed a second time only on failure, to tell a number that is too large
        // from a text that is no number.
        if (!value)
            skip(line, button, field, text, parseNumber(text) ? SkipReason::OutOfInt16 : SkipReason::NotANumber);
        return value;
    }

    // The gap takes the whole-number part, and only within the range the editor offers.
    std::optional<std::int16_t> gap(const std::string& text)
    {
        const auto value = wholePartToInt16(text);
        if (!value) {
            skip(kGapLine, -1, NumberField::Gap, text,
                 parseNumber(text) ? SkipReason::OutOfInt16 : SkipReason::NotANumber);
            return std::nullopt;
        }
        // An out-of-range gap is skipped, not moved to the nearest limit, so the caller keeps its
        // earlier gap.
        if (*value < kMinGap || *value > kMaxGap) {
            skip(kGapLine, -1, NumberField::Gap, text, SkipReason::OutOfGapRange);
            return std::nullopt;
        }
        return value;
    }

private:
    void skip(int line, int button, NumberField field, const std::string& text, SkipReason reason)
    {
        if (report_)
            report_->skipped.push_back({line, button, field, text, reason});
    }

    ReadReport* report_;
};

// A template because the settings it fills are of two types, std::int16_t and NumberLine.
template <typename Target> void keepUnlessSkipped(Target& target, std::optional<std::int16_t> value)
{
    if (value)
        target = *value;
}

} // namespace

namespace {

// Exit flags are converted as the reader keeps each button. Most are a plain "0" or "1", read here without the
// general number rules, which give the same for a text of up to five digits.
class ExitFlags final : public detail::KeptButtons {
public:
    // Skips are gathered in this object's own report because fromRead clears the caller's after
    // the buttons were read. numbers_ points into this object, so a copy of it would still write
    // to the original's list.
    explicit ExitFlags(ReadReport* report) : numbers_(report ? &skips_ : nullptr) {}

    // The reader calls this for a button once it knows another group follows, so the last group,
    // which it takes back, never comes here.
    void kept(ButtonLines& button, std::size_t k) override
    {
        std::string& flag = button.exitFlag;
        const bool negative = !flag.empty() && flag[0] == '-';
        const std::size_t digits = flag.size() - (negative ? 1 : 0);
        // Five digits at most keep the value within 99999, which fits an int. An empty flag or a
        // lone "-" has no digits and goes the general way.
        if (digits >= 1 && digits <= 5 &&
            std::all_of(flag.begin() + (negative ? 1 : 0), flag.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            int value = 0;
            for (std::size_t i = negative ? 1 : 0; i < flag.size(); ++i)
                value = value * 10 + (flag[i] - '0');
            if (negative)
                value = -value;
            // A flag such as "40000" has five digits but does not fit, so it falls through to the
            // general rules, which note why it was skipped.
            if (value >= std::numeric_limits<std::int16_t>::min() &&
                value <= std::numeric_limits<std::int16_t>::max()) {
                // Already the decimal of its number unless it has leading zeros or is "-0".
                if (flag[negative ? 1 : 0] == '0' && flag.size() > 1)
                    flag = std::to_string(value);
                // By here "007" has become "7" and "-0" has become "0", while "1" was left
                // untouched.
                return;
            }
        }
        const int index = static_cast<int>(k);
        const auto value = numbers_.rounded(flag, kFirstButtonLine + kLinesPerButton * index + kExitFlagOffset,
                                            NumberField::ExitFlag, index);
        // The flag is overwritten only after rounded has noted the original text. Unlike a
        // setting, a skipped flag does not fall back on the previous menu.
        flag = std::to_string(value.value_or(0));
    }

    // The exit flags skipped, after the settings in the order of the file.
    void appendSkipped(ReadReport* report)
    {
        // Moves the entries out, so it is meant to be called once, when reading is over.
        if (report)
            report->skipped.insert(report->skipped.end(), std::make_move_iterator(skips_.skipped.begin()),
                                   std::make_move_iterator(skips_.skipped.end()));
    }

private:
    ReadReport skips_;
    NumberReader numbers_;
};

Menu fromRead(ReadResult&& read, ExitFlags& flags, const MenuSettings& previous, ReadReport* report)
{
    MenuLines& lines = read.menu;
    if (report) {
        constexpr std::size_t kMostCounted = std::numeric_limits<int>::max();
        *report = ReadReport{};
        report->lineCount = static_cast<int>(std::min(read.lineCount, kMostCounted));
        // The reader has already taken the last group off its buttons, as end marker or as lost
        // button, so it is added back here. Two buttons kept, three only counted and an end marker
        // make 6 groups; a file that stops after its settings has 0.
        const bool lastGroup = read.endMarkerFound || read.lostButton.has_value();
        const std::size_t groups = lines.buttons.size() + read.buttonsNotKept + (lastGroup ? 1 : 0);
        report->groups = static_cast<int>(std::min(groups, kMostCounted));
        report->endMarkerFound = read.endMarkerFound;
        report->buttonsNotKept = read.buttonsNotKept;
        report->lostButton = std::move(read.lostButton);
    }

    Menu menu;
    MenuSettings& settings = menu.settings;
    // Starting from the previous settings is what lets a skipped number keep its old value.
    // Caption, bitmap and message are replaced below even when the file has them empty.
    settings = previous;
    settings.caption = std::move(lines.caption);
    settings.bitmap = std::move(lines.bitmap);
    NumberReader numbers(report);
    // These calls run in file order, which puts the skipped entries in that order too. Each
    // setting falls back on its own: a bad year beside a good month keeps the previous year and
    // takes the new month.
    keepUnlessSkipped(settings.gap, numbers.gap(lines.gap));
    keepUnlessSkipped(settings.frameDelay, numbers.rounded(lines.frameDelay, 5, NumberField::FrameDelay));
    keepUnlessSkipped(settings.animationStyle, numbers.rounded(lines.animationStyle, 6, NumberField::AnimationStyle));
    keepUnlessSkipped(settings.expiryYear, numbers.rounded(lines.expiryYear, 7, NumberField::ExpiryYear));
    keepUnlessSkipped(settings.expiryMonth, numbers.rounded(lines.expiryMonth, 8, NumberField::ExpiryMonth));
    keepUnlessSkipped(settings.expiryDay, numbers.rounded(lines.expiryDay, 9, NumberField::ExpiryDay));
    settings.message = std::move(lines.message);
    flags.appendSkipped(report);
    menu.buttons = std::move(lines.buttons);
    return menu;
}

} // namespace

Menu Menu::fromLines(std::string_view bytes, const MenuSettings& previous, std::size_t keepButtons,
                     const CodePage& codePage)
{
    // Even without a report the flags object is needed, since it brings the exit flags to the form
    // closesAfterCommand compares.
    ExitFlags flags(nullptr);
    return fromRead(detail::readMenu(bytes, keepButtons, &flags, codePage), flags, previous, nullptr);
}

Menu Menu::fromLines(std::string_view bytes, const MenuSettings& previous, ReadReport& report, std::size_t keepButtons,
                     const CodePage& codePage)
{
    ExitFlags flags(&report);
    return fromRead(detail::readMenu(bytes, keepButtons, &flags, codePage), flags, previous, &report);
}

std::optional<Menu> Menu::fromSource(ByteSource& source, const MenuSettings& previous, ReadReport& report,
                                     std::size_t keepButtons, std::size_t pieceSize, const CodePage& codePage)
{
    ExitFlags flags(&report);
    auto read = detail::readMenu(source, keepButtons, pieceSize, &flags, codePage);
    // On a failed source this returns before fromRead runs, so the caller's report still holds
    // what it held before.
    if (!read)
        return std::nullopt;
    return fromRead(std::move(*read), flags, previous, &report);
}

Result<std::string> Menu::toLines(std::string_view programTitle, Version version, const CodePage& codePage) const
{
    MenuLines lines;
    lines.caption = settings.caption;
    lines.bitmap = settings.bitmap;
    lines.gap = std::to_string(settings.gap);
    lines.frameDelay = settings.frameDelay.text();
    lines.animationStyle = std::to_string(settings.animationStyle);
    lines.expiryYear = settings.expiryYear.text();
    lines.expiryMonth = settings.expiryMonth.text();
    lines.expiryDay = settings.expiryDay.text();
    lines.message = settings.message;
    // Heights and exit flags are written as the texts they are, with no conversion on the way out.
    lines.buttons = buttons;
    return writeMenu(lines, programTitle, version, codePage);
}

bool closesAfterCommand(const ButtonLines& button)
{
    // An exact text comparison, which relies on ExitFlags: "01" in a file was stored as "1" and
    // closes the menu. A button built elsewhere must hold exactly "1".
    return button.exitFlag == "1";
}

ButtonLines blankButton()
{
    return {"Blank Button", std::to_string(kDefaultButtonHeight), "", "", "0"};
}

} // namespace quillora::menudef
