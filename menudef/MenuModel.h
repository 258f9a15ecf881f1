#pragma once
// One menu in memory: its settings, its buttons, and the wizard's button slots.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillora::menudef {

inline constexpr int kMaxButtons = 20;
inline constexpr std::int16_t kDefaultButtonHeight = 25;
inline constexpr int kMinWizardHeight = 10;
inline constexpr int kMaxWizardHeight = 150;
inline constexpr int kMinGap = 0;
inline constexpr int kMaxGap = 20;

// Captions of the animation styles 0..3, as the option buttons show them.
inline constexpr std::array<std::string_view, 4> kAnimationStyleCaptions = {
    "Scroll through frames and then stop.",
    "Continuously scroll through frames.",
    "Scroll up, then down through frames.",
    "Continuously scroll up/ down through frames.",
};

// One button. An empty command makes an exit button.
struct ButtonRecord {
    std::string caption;                        // "&" before a letter makes it the shortcut
    std::int16_t height = kDefaultButtonHeight; // pixels
    std::string command;
    std::string argument;
    std::int16_t exitFlag = 0; // 1: the menu closes after running the command

    bool operator==(const ButtonRecord&) const = default;
};

// The wizard's 26 slots: 1..20 hold buttons 1..20, 0 is scratch and never written, 21..25 are never reached.
class ButtonSlots {
public:
    static constexpr int kCount = 26;

    ButtonSlots() { start(); }

    // Every slot blank; heights of slots 0..20 at 25.
    void start();

    ButtonRecord& operator[](int n) { return slots_.at(static_cast<std::size_t>(n)); }
    const ButtonRecord& operator[](int n) const { return slots_.at(static_cast<std::size_t>(n)); }

private:
    std::array<ButtonRecord, kCount> slots_;
};

} // namespace quillora::menudef
