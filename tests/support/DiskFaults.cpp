/*
 * Reruns the current gtest case in a child process of the same executable, so that a fault set up
 * there can't reach the other tests, and offers a small file system to fill. A variable set on the
 * child marks it: the rerun looks for it to tell child from parent, and the file size limit
 * refuses to work without it. The shim variant takes the same path with more variables in the
 * child's environment.
 */
#include "support/DiskFaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace quillora::testing {

namespace {
constexpr const char* kChildMark = "QUILLORA_TEST_FILE_SIZE_LIMIT";
}

namespace {

bool runChild(const std::vector<std::pair<QString, QString>>& variables)
{
    // Checked first, or the child would start a child of its own, and so on without end.
    if (qEnvironmentVariableIsSet(kChildMark))
        return true;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name =
        QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));
    for (const auto& [name, value] : variables)
        env.insert(name, value);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + name});
    const bool finished = child.waitForFinished(120000);
    const std::string output = QString::fromLocal8Bit(child.readAll()).toStdString();
    EXPECT_TRUE(finished) << "the child did not finish";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    // Exit code 0 is not proof enough: gtest also ends with 0 when the test skipped itself.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    return false;
}

} // namespace

bool inFaultChild()
{
    return runChild({});
}

bool inShimChild(const std::vector<std::pair<QString, QString>>& variables)
{
#ifdef QUILLORA_FAULT_SHIM
    // The shim's own variables go last, so they win over a caller's value of the same name.
    auto all = variables;
    for (auto& variable : faultShimVariables())
        all.push_back(std::move(variable));
    return runChild(all);
#else
    (void)variables;
    // GTEST_SKIP returns from a void function, so a lambda takes that return.
    [] { GTEST_SKIP() << "no fault shim in this build"; }();
    return false;
#endif
}

std::vector<std::pair<QString, QString>> faultShimVariables()
{
#ifdef QUILLORA_FAULT_SHIM
    QString sanitizer = qEnvironmentVariable("ASAN_OPTIONS");
    if (!sanitizer.isEmpty())
        sanitizer += QLatin1Char(':');
    // Options already set are kept: "a=1" becomes "a=1:verify_asan_link_order=0".
    sanitizer += QStringLiteral("verify_asan_link_order=0");
    return {{QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLORA_FAULT_SHIM)},
            {QStringLiteral("ASAN_OPTIONS"), sanitizer}};
#else
    return {};
#endif
}

void limitFileSize(qint64 bytes)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet(kChildMark)) << "only a child may limit its files";
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit changes; the hard one goes back as it was read.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FullTmpfs::FullTmpfs(const QString& hostFolder) : folder_(hostFolder)
{
    if (geteuid() != 0)
        return;
    mounted_ = ::mount("quillora-test", QFile::encodeName(folder_).constData(), "tmpfs", 0, "size=256k") == 0;
}

FullTmpfs::~FullTmpfs()
{
    // MNT_DETACH lets the unmount succeed while files there are still open.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

void FullTmpfs::fill()
{
    QFile filler(folder_ + QLatin1Char('/') + fillerName());
    // Unbuffered, so a full disk shows in the result of the very write that meets it.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    // The last partial block too, so not a byte is left.
    while (filler.write("f", 1) == 1) {
    }
}

} // namespace quillora::testing
