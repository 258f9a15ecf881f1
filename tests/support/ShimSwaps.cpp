// The swap at each moment in turn, the same on every system (where no shim runs, no test calls it).
#include "support/DiskFaults.h"

#include "support/ScopedEnv.h"

#include <QFile>

namespace quillora::testing {

int swapAtEachMoment(const QString& hostPath, const char* kind, const std::function<void()>& make,
                     const std::function<void()>& act, const std::function<void(int moment, bool swapped)>& check)
{
    const ScopedEnv entry("QUILLORA_SHIM_SWAP_ENTRY", QFile::encodeName(hostPath));
    const ScopedEnv to("QUILLORA_SHIM_SWAP_ENTRY_TO", QByteArray(""));
    const ScopedEnv entryKind("QUILLORA_SHIM_SWAP_ENTRY_KIND", QByteArray(kind));
    ScopedEnv at("QUILLORA_SHIM_SWAP_ENTRY_AT");
    ScopedEnv swapped("QUILLORA_SHIM_SWAPPED");
    for (int moment = 1;; ++moment) {
        QFile::remove(hostPath);
        QFile::remove(hostPath + QStringLiteral(".moved"));
        make();
        swapped.set(std::nullopt);
        at.set(QByteArray::number(moment));
        act();
        at.set(std::nullopt);
        const bool wasSwapped = !qgetenv("QUILLORA_SHIM_SWAPPED").isEmpty();
        check(moment, wasSwapped);
        if (!wasSwapped)
            return moment;
    }
}

} // namespace quillora::testing
