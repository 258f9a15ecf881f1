#pragma once
// A menu as the menu program reads it: the settings as numbers, the buttons as they will be shown.

#include <QString>
#include <optional>
#include <string_view>
#include <vector>

namespace quillora::player {

struct PlayedButton {
    QString caption;
    int height = 25; // pixels
    QString command;
    QString argument;
    int exitFlag = 0;
};

struct PlayedMenu {
    QString caption;
    QString bitmap;
    int gap = 0;
    int frameDelay = 20;
    int animationStyle = 0;
    int expiryYear = -1;
    int expiryMonth = -1;
    int expiryDay = -1;
    QString expiryMessage; // lines separated by CR LF
    std::vector<PlayedButton> buttons;
    int buttonsInFile = 0; // more than the window holds when the file has more than 20
};

// The menu in a file's bytes, read by the reading rules: a value that does not convert keeps the one it had.
PlayedMenu readPlayedMenu(std::string_view bytes);

} // namespace quillora::player
