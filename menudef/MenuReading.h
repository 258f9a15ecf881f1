#pragma once
// The reader behind readMenu and Menu::fromLines, with a hook for the typed menu.

#include "menudef/MenuFile.h"

namespace quillora::menudef::detail {

// Told of each kept button as soon as the next group shows it is a button, not the end marker, while its lines
// are still in the cache: the typed menu converts its exit flag there instead of in a second pass over the list.
class KeptButtons {
public:
    virtual void kept(ButtonLines& button, std::size_t index) = 0;

protected:
    ~KeptButtons() = default;
};

ReadResult readMenu(std::string_view bytes, std::size_t keepButtons, KeptButtons* kept, const CodePage& codePage);
std::optional<ReadResult> readMenu(ByteSource& source, std::size_t keepButtons, std::size_t pieceSize,
                                   KeptButtons* kept, const CodePage& codePage);

} // namespace quillora::menudef::detail
