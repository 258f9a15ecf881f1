/*
 * Turns a menu file's bytes into settings and buttons ready to show. readPlayedMenu lets menudef
 * split the bytes into lines of text, then converts each line by its kind: text is copied, and a
 * number that is refused leaves a default in place.
 */
#include "player/PlayedMenu.h"

#include "menudef/MenuFile.h"
#include "menudef/MenuModel.h"
#include "menudef/Numeric.h"

#include <cmath>

namespace quillora::player {

namespace {

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// Leaves target untouched when the line does not convert, so the caller must have put the default
// there first.
void roundInto(int& target, const std::string& line)
{
    if (const auto value = menudef::roundToInt16(line))
        target = *value;
}

// A height the window can show, as the editor's preview takes it; anything else keeps the default.
int heightPixels(const std::string& line)
{
    const auto value = menudef::parseNumber(line);
    if (!value || !std::isfinite(*value))
        return menudef::kDefaultButtonHeight;
    // In the default rounding mode halves go to the even neighbour: 24.5 gives 24 and 25.5 gives
    // 26.
    const double pixels = std::nearbyint(*value);
    if (pixels < 0 || pixels > 32767)
        return menudef::kDefaultButtonHeight;
    return static_cast<int>(pixels);
}

} // namespace

PlayedMenu readPlayedMenu(std::string_view bytes)
{
    const menudef::MenuLines lines = menudef::readMenu(bytes).menu;
    PlayedMenu menu;
    menu.caption = text(lines.caption);
    menu.bitmap = text(lines.bitmap);
    if (const auto gap = menudef::wholePartToInt16(lines.gap);
        gap && *gap >= menudef::kMinGap && *gap <= menudef::kMaxGap)
        menu.gap = *gap;
    roundInto(menu.frameDelay, lines.frameDelay);
    roundInto(menu.animationStyle, lines.animationStyle);
    roundInto(menu.expiryYear, lines.expiryYear);
    roundInto(menu.expiryMonth, lines.expiryMonth);
    roundInto(menu.expiryDay, lines.expiryDay);
    menu.expiryMessage = text(lines.message);
    // Taken from the whole list, before the loop below stops at kMaxButtons, so it can exceed
    // buttons.size().
    menu.buttonsInFile = static_cast<int>(lines.buttons.size());
    for (const menudef::ButtonLines& line : lines.buttons) {
        if (static_cast<int>(menu.buttons.size()) == menudef::kMaxButtons)
            break;
        PlayedButton button;
        button.caption = text(line.caption);
        button.height = heightPixels(line.height);
        button.command = text(line.command);
        button.argument = text(line.argument);
        roundInto(button.exitFlag, line.exitFlag);
        menu.buttons.push_back(button);
    }
    return menu;
}

} // namespace quillora::player
