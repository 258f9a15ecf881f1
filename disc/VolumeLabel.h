#pragma once
// The disc's volume label: what ISO 9660 and Joliet both hold, so every system shows the same name.

#include <QString>

namespace quillora::disc {

inline constexpr int kMaxVolumeLabel = 16; // Joliet's limit; ISO 9660 holds 32, of the same characters

// A window caption reduced to a label: letters without their accents and in upper case, digits, and "_"
// for every run of anything else, at most 16 characters ("Quillora Demo CD" -> "QUILLORA_DEMO_CD").
// "QUILLORA" when nothing is left.
QString volumeLabelFrom(const QString& caption);

// True when the text is already a label: 1 to 16 of A-Z, 0-9 and "_".
bool isVolumeLabel(const QString& label);

} // namespace quillora::disc
