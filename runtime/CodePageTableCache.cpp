#include "runtime/WinCodePageTables.h"

#include <windows.h>

#include <array>

namespace quillora::menudef {

namespace {

// Each code page's table once it is made; one lock for all, taken only while a table is looked up or made.
struct MadeTables {
    struct Made {
        unsigned number = 0;
        std::unique_ptr<CodePageTable> table;
    };
    CRITICAL_SECTION lock;
    std::array<Made, 16> made; // more than the ANSI code pages there are
    std::size_t count = 0;

    MadeTables() { InitializeCriticalSection(&lock); }
    ~MadeTables() { DeleteCriticalSection(&lock); }
};

} // namespace

// The menu program's side of the tables: made from this Windows' conversions on first use, one code page at a
// time, so a menu in Windows-1252 or UTF-8 (which need none) starts as fast as ever.
const CodePageTable* findCodePageTable(unsigned number)
{
    static MadeTables tables;
    EnterCriticalSection(&tables.lock);
    const CodePageTable* found = nullptr;
    std::size_t i = 0;
    while (i < tables.count && tables.made[i].number != number)
        ++i;
    if (i < tables.count) {
        found = tables.made[i].table.get();
    } else if (tables.count < tables.made.size()) {
        tables.made[tables.count] = {number, runtime::systemCodePageTable(number)};
        found = tables.made[tables.count++].table.get();
    }
    LeaveCriticalSection(&tables.lock);
    return found;
}

} // namespace quillora::menudef
