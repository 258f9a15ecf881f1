// The Windows side of the platform layer, run on Windows (or wine): native drive letters and paths, the
// program folder, ShellExecuteA for help, SetWindowPos for the top-most editor.
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <windows.h>

using quillora::testing::ProgramFolder;
using namespace quillora::platform;
using quillora::platform::testing::setShellOpenHook;
using quillora::platform::testing::ShellCall;

namespace {

// Native paths compare without regard to case; the temporary folder may be spelt either way.
void expectSamePath(const QString& actual, const QString& expected)
{
    // compare() returns 0 for equal strings, so C:\Temp matches c:\TEMP. Slashes are not evened
    // out here: callers pass both sides with the same kind of separator.
    EXPECT_EQ(actual.compare(expected, Qt::CaseInsensitive), 0)
        << actual.toStdString() << " vs " << expected.toStdString();
}

// Collects the calls handed to the shell hook while it lives. The lambda captures this, so the
// object has to stay where it was built; a copy would leave the hook filling the original.
class ShellHook {
public:
    ShellHook()
    {
        setShellOpenHook([this](const ShellCall& call) { calls.push_back(call); });
    }
    // The hook is cleared before calls goes away, so a later shellOpen cannot reach a destroyed
    // object.
    ~ShellHook() { setShellOpenHook(nullptr); }
    std::vector<ShellCall> calls;
};

// winId() creates the native window if the widget has none yet, so the handle is usable even
// before the window is shown.
HWND nativeWindow(QWidget& window)
{
    return reinterpret_cast<HWND>(window.winId());
}

} // namespace

TEST(NativeDrives, TheSystemsOwnLettersAndPathsAreUsedAsTheyAre)
{
    QTemporaryDir dir;
    const QString native = QDir::toNativeSeparators(dir.path());
    // The rest of the test takes the first character as a drive letter. A temporary folder on a
    // network share (\\server\share) has a backslash in second place and stops the test here.
    ASSERT_EQ(native.at(1), QLatin1Char(':'));
    const QChar letter = native.at(0).toUpper();

    EXPECT_TRUE(driveLetters().contains(QString(letter)));
    EXPECT_TRUE(driveReady(letter));
    expectSamePath(toWindowsPath(dir.path()), native);
    expectSamePath(toHostPath(native), QDir::cleanPath(dir.path()));
    // A drive's root keeps its trailing backslash. On Windows "C:" alone means the current folder
    // of that drive, not its root.
    expectSamePath(toWindowsPath(QString(letter) + QStringLiteral(":/")), QString(letter) + QStringLiteral(":\\"));
    // QUILLORA_DRIVES means nothing here: the letter it names stays unknown.
    EXPECT_FALSE(quillora::testing::driveTableInUse());
}

TEST(NativeDrives, TheCurrentFolderIsTheWorkingDirectory)
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // The reload follows each change of the working directory, here and after the way back below,
    // so that the queries answer for the directory now in force.
    reloadEnvironment();
    const QString native = QDir::toNativeSeparators(dir.path());
    EXPECT_EQ(currentDrive(), native.at(0).toUpper());
    expectSamePath(currentFolder(native.at(0)), native);
    // Windows does not remove a folder that is a process's working directory, so the test has to
    // leave it before dir is destroyed and deletes it.
    QDir::setCurrent(old);
    reloadEnvironment();
}

TEST(NativeDrives, LookUpsOnNativePathsIgnoreCase)
{
    ProgramFolder folder;
    folder.write(QStringLiteral("Sub Dir/Quillora.INI"), "menu");
    const QString windows = folder.path(QStringLiteral("SUB DIR\\quillora.ini"));
    EXPECT_TRUE(fileExists(windows));
    expectSamePath(findHostFile(windows), folder.hostFile(QStringLiteral("Sub Dir/Quillora.INI")));
    EXPECT_EQ(readFile(windows), std::string("menu"));
    EXPECT_EQ(fileNames(folder.path(QStringLiteral("sub dir"))), QStringList{"Quillora.INI"});

    ASSERT_TRUE(writeFileAtomically(windows, "new\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("Sub Dir/Quillora.INI")), QByteArray("new\r\n"));
    EXPECT_EQ(QDir(folder.hostFile(QStringLiteral("Sub Dir"))).entryList(QDir::Files), QStringList{"Quillora.INI"});
}

// A folder's files as Qt's own listing gives them, in Qt's case-insensitive order, for a folder of more names than
// one block of the walk holds: hidden and system files, a folder, a shortcut; and every entry, hidden ones too,
// found by a name spelled in another case.
TEST(NativeDrives, FileNamesAreQtsFilesWhateverTheirAttributes)
{
    ProgramFolder folder;
    const QString host = folder.hostPath();
    for (int i = 0; i < 3000; ++i)
        folder.write(QStringLiteral("Plain/File%1 with a longer name.txt").arg(i, 4, 10, QLatin1Char('0')), "");
    for (const char* name : {"b.bmp", "B-.bmp", "hidden.ini", "system.ini", "\u00e9t\u00e9.txt"})
        folder.write(QStringLiteral("Plain/") + QString::fromUtf8(name), "x");
    QDir(host).mkpath(QStringLiteral("Plain/folder.bmp"));
    const auto attribute = [&](const char* name, DWORD value) {
        const std::wstring path =
            QDir::toNativeSeparators(host + QStringLiteral("/Plain/") + QLatin1String(name)).toStdWString();
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), value));
    };
    attribute("hidden.ini", FILE_ATTRIBUTE_HIDDEN);
    attribute("system.ini", FILE_ATTRIBUTE_SYSTEM);
    // A folder with a shortcut in it is listed as Qt lists it.
    folder.write(QStringLiteral("Shortcut/a.txt"), "x");
    folder.write(QStringLiteral("Shortcut/to-a.lnk"), "not a real shortcut");

    for (const QString& sub : {QStringLiteral("Plain"), QStringLiteral("Shortcut")}) {
        QStringList expected = QDir(host + QLatin1Char('/') + sub).entryList(QDir::Files | QDir::NoDotAndDotDot);
        std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        EXPECT_EQ(fileNames(folder.path(sub)), expected) << sub.toStdString();
    }
    EXPECT_FALSE(fileNames(folder.path(QStringLiteral("Plain"))).contains(QStringLiteral("hidden.ini")));
    expectSamePath(findHostFile(folder.path(QStringLiteral("PLAIN\\HIDDEN.INI"))),
                   folder.hostFile(QStringLiteral("Plain/hidden.ini")));
    expectSamePath(findHostFile(folder.path(QStringLiteral("plain\\file2999 WITH A LONGER NAME.TXT"))),
                   folder.hostFile(QStringLiteral("Plain/File2999 with a longer name.txt")));
    attribute("hidden.ini", FILE_ATTRIBUTE_NORMAL); // so the folder can be removed
    attribute("system.ini", FILE_ATTRIBUTE_NORMAL);
}

TEST(ProgramFolderOnWindows, IsTheProgramsOwnFolderUnlessNamed)
{
    ProgramFolder named;
    expectSamePath(programFolder(), QDir::toNativeSeparators(named.hostPath()));

    {
        const quillora::testing::ScopedEnv unnamed("QUILLORA_FOLDER", std::nullopt);
        reloadEnvironment();
        expectSamePath(programFolder(), QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    }
    reloadEnvironment();
}

TEST(ShellOpen, HandsTheShellTheOwnersWindowTheFileTheFolderAndTheShowCommand)
{
    ShellHook hook;
    QWidget window;
    // The button is a child of window, which deletes it. It is passed as owner so that the test
    // can tell the top-level handle from the widget's own.
    auto* owner = new QPushButton(QStringLiteral("Help"), &window);
    window.show();

    shellOpen(owner, QStringLiteral("D:\\Quillora.hlp"), QStringLiteral("D:"), 3);
    shellOpen(nullptr, QStringLiteral("C:\\Docs\\Guide.txt"), QString(), 1);

    // Stops the test if a call is missing, since the lines below index calls directly.
    ASSERT_EQ(hook.calls.size(), 2u);
    EXPECT_EQ(hook.calls[0].window, quintptr(nativeWindow(window))) << "the top-level window, not the button";
    EXPECT_EQ(hook.calls[0].file, QStringLiteral("D:\\Quillora.hlp"));
    EXPECT_EQ(hook.calls[0].workingFolder, QStringLiteral("D:"));
    EXPECT_EQ(hook.calls[0].showCommand, 3);
    EXPECT_EQ(hook.calls[1].window, 0u);
    EXPECT_EQ(hook.calls[1].file, QStringLiteral("C:\\Docs\\Guide.txt"));
    EXPECT_TRUE(hook.calls[1].workingFolder.isNull()) << "no folder given: none handed on";
    EXPECT_EQ(hook.calls[1].showCommand, 1);
}

TEST(ShellOpen, TheShellStartsTheFileInTheWorkingFolderGiven)
{
    // A batch file of our own stands for the help file: it writes down the folder it was started in.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("work"));
    QFile script(dir.filePath(QStringLiteral("where.cmd")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("@cd > \"%~dp0where.txt\"\r\n");
    script.close();

    const QString file = QDir::toNativeSeparators(script.fileName());
    const QString work = QDir::toNativeSeparators(dir.filePath(QStringLiteral("work")));
    shellOpen(nullptr, file, work, 0);

    QFile where(dir.filePath(QStringLiteral("where.txt")));
    // The whole line, its end included: the batch file has written all it writes.
    QByteArray written;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (!where.open(QIODevice::ReadOnly))
                return false;
            written = where.readAll();
            where.close();
            return written.endsWith('\n');
        },
        20000))
        << written.toStdString();
    expectSamePath(QString::fromLocal8Bit(written).trimmed(), work);
}

TEST(TopMostOnWindows, TheSystemKeepsItOnTopAtThePlaceWithoutActivatingIt)
{
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    QWidget window;
    window.setFixedSize(180, 400);
    window.move(0, 120);
    makeTopMost(&window, window.frameGeometry());
    // What the system reports back (shown, and where) has arrived.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.isVisible() && window.frameGeometry().topLeft() == QPoint(0, 120); }, 2000));

    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(GetWindowLongPtrW(nativeWindow(window), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongPtrW(nativeWindow(other), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(0, 120)) << "the left edge, with no border's gap";
    EXPECT_EQ(window.size(), QSize(180, 400));
    EXPECT_EQ(GetForegroundWindow(), nativeWindow(other));
    EXPECT_EQ(QApplication::activeWindow(), &other);
}
