#pragma once
// Writes that really fail below the programs, as on a full disk.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <utility>
#include <vector>

namespace quillora::testing {

// Runs the current test again in a child process. In the child it returns true and the test goes on
// (arranging its files, then calling limitFileSize); in the parent it checks that the child's run
// passed and returns false. Use: if (!testing::inFaultChild()) return;
bool inFaultChild();

// The same, with the fault shim (tests/support/unix/FaultShim.c) loaded into the child and these variables
// set for it: syncs or closes that fail, a link swapped in after a name is resolved. Skips where there is none.
bool inShimChild(const std::vector<std::pair<QString, QString>>& variables);

// The variables that load the fault shim into a child process (empty where the build has no shim). Under
// AddressSanitizer the shim then comes before the sanitizer's runtime, which it allows only when told.
std::vector<std::pair<QString, QString>> faultShimVariables();

// In a shim child: the file `hostPath` swapped by the shim for an entry of `kind` ("fifo", "link", "folder") just
// before the first of its opens or resolutions, then before the second, and so on, until a run in which none came.
// Each run: `make` puts the file back as it was, `act` does what is tested, `check(moment, swapped)` holds it to
// what it must be. Returns the last moment tried (1 when the file was never swapped).
int swapAtEachMoment(const QString& hostPath, const char* kind, const std::function<void()>& make,
                     const std::function<void()>& act, const std::function<void(int moment, bool swapped)>& check);

// In the child only: from now on no file may grow past this many bytes. SIGXFSZ is ignored, so a write
// past the limit fails (EFBIG) as on a full disk.
void limitFileSize(qint64 bytes);

// A small tmpfs mounted over a folder (root only; otherwise mounted() is false). fill() takes all the
// space that is left, so the next write there fails with "no space left".
class FullTmpfs {
public:
    explicit FullTmpfs(const QString& hostFolder);
    ~FullTmpfs();
    FullTmpfs(const FullTmpfs&) = delete;
    FullTmpfs& operator=(const FullTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    void fill();
    // The file fill() made, which a listing of the folder skips.
    static QString fillerName() { return QStringLiteral(".filler"); }

private:
    QString folder_;
    bool mounted_ = false;
};

} // namespace quillora::testing
