// The tables for a program that carries none and fills none from its system: it knows Windows-1252 and UTF-8
// alone. A program's own findCodePageTable, linked as an object, takes the place of this one.
#include "menudef/CodePageTables.h"

namespace quillora::menudef {

const CodePageTable* findCodePageTable(unsigned)
{
    return nullptr;
}

} // namespace quillora::menudef
