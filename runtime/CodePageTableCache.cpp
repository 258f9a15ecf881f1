#include "runtime/WinCodePageTables.h"

#include <mutex>
#include <utility>
#include <vector>

namespace quillora::menudef {

// The menu program's side of the tables: made from this Windows' conversions on first use, one code page at a
// time, so a menu in Windows-1252 or UTF-8 (which need none) starts as fast as ever.
const CodePageTable* findCodePageTable(unsigned number)
{
    static std::mutex lock;
    static std::vector<std::pair<unsigned, std::unique_ptr<CodePageTable>>> made;
    const std::lock_guard guard(lock);
    for (const auto& [madeNumber, table] : made)
        if (madeNumber == number)
            return table.get();
    made.emplace_back(number, runtime::systemCodePageTable(number));
    return made.back().second.get();
}

} // namespace quillora::menudef
