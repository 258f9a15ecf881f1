#include "support/DiskFaults.h"

#include <gtest/gtest.h>

// Windows has neither a file size limit a child can set nor a tmpfs: the tests that need one skip.
namespace quillora::testing {

bool inFaultChild()
{
    [] { GTEST_SKIP() << "no file size limit (RLIMIT_FSIZE) on Windows"; }();
    return false;
}

bool inShimChild(const std::vector<std::pair<QString, QString>>&)
{
    [] { GTEST_SKIP() << "no LD_PRELOAD fault shim on Windows"; }();
    return false;
}

std::vector<std::pair<QString, QString>> faultShimVariables()
{
    return {};
}

void limitFileSize(qint64)
{
    FAIL() << "no file size limit on Windows";
}

FullTmpfs::FullTmpfs(const QString& hostFolder) : folder_(hostFolder) {}

FullTmpfs::~FullTmpfs() = default;

void FullTmpfs::fill()
{
    FAIL() << "no tmpfs on Windows";
}

} // namespace quillora::testing
