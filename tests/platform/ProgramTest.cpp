// The program's own facts and services: one running copy, F1 help, the box seam, modal showing, timers, twips.
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

#include "platform/Help.h"
#include "platform/MessageBoxes.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Shell.h"
#include "platform/Timer.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace quillora::platform;
using quillora::testing::ProgramFolder;
using quillora::testing::ScriptedBoxes;
using quillora::testing::ScriptedModal;

namespace {

// Runs a step on the next modal window once it is open (the real boxes block in exec()).
void onNextModal(std::function<void(QWidget*)> step)
{
    // The zero timer fires only when an event loop turns, which is the one the box starts in
    // exec(), so this has to be called before the blocking call. The step is moved into the lambda
    // because the caller's function object may be gone by then; locals the step takes by reference
    // must live until the box has closed.
    QTimer::singleShot(0, [step = std::move(step)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        step(modal);
    });
}

} // namespace

TEST(SingleInstance, ASecondCopyIsRefusedWhileTheFirstHoldsTheLock)
{
    // A fresh key for each run keeps the test apart from a copy of the program, or of this test,
    // running on the same machine.
    const QString key = QUuid::createUuid().toString();
    {
        SingleInstance first(key);
        ASSERT_TRUE(first.acquire());
        EXPECT_TRUE(first.acquire()) << "holding it already";
        // Both objects live in one process, so the lock belongs to the object and not to the
        // process.
        SingleInstance second(key);
        EXPECT_FALSE(second.acquire());
        // One more letter makes a different key, and locks of different keys do not stop one
        // another.
        SingleInstance other(key + QStringLiteral("x"));
        EXPECT_TRUE(other.acquire());
    }
    // The end of the block above destroyed the first holder, and with it went the lock; still in
    // scope, it would refuse this one.
    SingleInstance afterwards(key);
    EXPECT_TRUE(afterwards.acquire());
}

TEST(SingleInstance, TheLockOfACopyThatDiedIsTakenOver)
{
    const QString key = QUuid::createUuid().toString();
    // This test program again, in its child mode (tests/support/main.cpp).
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-lock-and-crash"), key});
    // The wait comes before the new acquire() because the lock's owner must be gone by then, not
    // just going. The two checks after it tell a child that ended by its own exit with code 0 from
    // one that failed earlier and may have left no lock to take over.
    ASSERT_TRUE(child.waitForFinished(30000)) << child.errorString().toStdString();
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(child.exitCode(), 0);
    SingleInstance next(key);
    EXPECT_TRUE(next.acquire());
}

namespace {
// The process id of a copy that has ended, as a crashed editor leaves it in its lock.
qint64 endedProcessId()
{
    // Listing the tests makes the program end without running one, so this does not start itself
    // over and over.
    QProcess ended;
    ended.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_list_tests")});
    EXPECT_TRUE(ended.waitForStarted());
    // QProcess gives 0 as the id once the process has finished, so it is read between the two
    // waits. The checks are EXPECT and not ASSERT because ASSERT can only be used in a function
    // that returns nothing.
    const qint64 id = ended.processId();
    EXPECT_TRUE(ended.waitForFinished());
    return id;
}
} // namespace

// A lock left behind that no running copy holds: nothing in it, garbage, another machine's, an owner that is gone.
// Each is taken over; only a copy that really runs stops the next (above).
TEST(SingleInstance, ALockNoRunningCopyHoldsIsTakenOver)
{
    QTemporaryDir runtime;
    // Qt expects the runtime folder to be open to its owner alone (mode 0700), so that is set
    // before the variable names it.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const quillora::testing::ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString key = QUuid::createUuid().toString();
    // The runtime folder named above on Linux; Windows keeps its locks in a folder of its own.
    QString lockFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Qt gives an empty string where it has no runtime folder; the temporary folder is looked in
    // then.
    if (lockFolder.isEmpty())
        lockFolder = QDir::tempPath();
    // The name of the lock file is not worked out from the key here. It is found by listing the
    // folder before and after a lock is made and taking the difference, so locks that were there
    // already do no harm.
    const auto locks = [&] {
        return QDir(lockFolder).entryList({QStringLiteral("quillora-*.lock")}, QDir::Files | QDir::Hidden);
    };
    const QStringList before = locks();
    QString lockName;
    {
        // This copy exists only to learn the name of the lock file; it gives the lock up at the
        // end of the block, before files are forged under that name.
        SingleInstance first(key);
        ASSERT_TRUE(first.acquire());
        QStringList made = locks();
        for (const QString& old : before)
            made.removeAll(old);
        // Exactly one new file must be left, or the forged contents below might go to a file that
        // has nothing to do with this key.
        ASSERT_EQ(made.size(), 1);
        lockName = QDir(lockFolder).filePath(made.first());
    }
    // The first two lines of a lock: process id and program name; a third names the machine. Both
    // are those of this running test, so in the "another machine" case the machine's name alone
    // shows that no copy here holds the lock.
    const QByteArray thisCopy = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                QCoreApplication::applicationName().toUtf8() + '\n';
    struct LeftBehind {
        const char* name;
        QByteArray contents;
    };
    // The garbage has its length given because its third byte is zero: read as a plain C string it
    // would end after two bytes. The 16 counts the literal's own closing zero too.
    std::vector<LeftBehind> leftBehind = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("\xff\xfe\x00 not a lock\n", 16)},
        {"another machine", thisCopy + "another-machine.example\n"},
    };
    // Qt's own test of the owner's life decides this case; under wine it still takes an ended copy for a running
    // one, so the case is held where the suite runs natively.
    if (!quillora::testing::kWindowsDesktop)
        leftBehind.push_back({"owner gone", QByteArray::number(endedProcessId()) + '\n' +
                                                QCoreApplication::applicationName().toUtf8() + '\n' +
                                                QSysInfo::machineHostName().toUtf8() + '\n'});
    // Each round writes over whatever the round before left under the name, so the cases do not
    // depend on their order.
    for (const auto& lock : leftBehind) {
        QFile file(lockName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lock.contents);
        // Closing puts the contents on the disk before acquire() reads them, and on Windows frees
        // the file for others to replace.
        file.close();
        SingleInstance next(key);
        EXPECT_TRUE(next.acquire()) << lock.name;
        // A second refusal shows that the takeover made a real lock; had the stale file just been
        // ignored, this copy would get in as well.
        SingleInstance second(key);
        EXPECT_FALSE(second.acquire()) << lock.name << ": the copy that took it over holds it";
    }
}

// Read-only folders and mounts as POSIX has them; on Windows the lock lives in its own temporary folder.
#ifndef _WIN32
// With no folder where a lock can be made, nothing can tell of another copy: this one runs.
TEST(SingleInstance, ALockThatCannotBeMadeDoesNotStopTheProgram)
{
    QTemporaryDir scratch;
    const QString readOnly = scratch.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    const QByteArray hostReadOnly = QFile::encodeName(readOnly);
    bool mounted = false;
    // Permission bits do not hold root back, so the folder is made unwritable in one of two ways,
    // depending on who runs the test. Where root may not mount, as in many containers, the test is
    // skipped.
    if (geteuid() == 0) {
        // Root writes into any folder; a read-only file system it cannot.
        mounted = ::mount("quillora-test", hostReadOnly.constData(), "tmpfs", MS_RDONLY, "mode=0700") == 0;
        if (!mounted)
            GTEST_SKIP() << "no read-only tmpfs could be mounted";
    } else {
        // Mode 0500 lets the owner list and enter the folder but make nothing in it.
        ASSERT_EQ(::chmod(hostReadOnly.constData(), 0500), 0);
    }
    {
        // A plain file where the runtime folder's parent should be: nothing can be created below
        // it, not even by root.
        QFile plainFile(scratch.filePath(QStringLiteral("file")));
        ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    }
    {
        // Both places are spoiled together, the runtime folder and the temporary one; with either
        // left usable a lock could still be made there, and the test would show nothing.
        const quillora::testing::ScopedEnv runtimeFolder(
            "XDG_RUNTIME_DIR", QFile::encodeName(scratch.filePath(QStringLiteral("file/runtime"))));
        const quillora::testing::ScopedEnv temporaryFolder("TMPDIR", hostReadOnly);
        SingleInstance first(QUuid::createUuid().toString());
        EXPECT_TRUE(first.acquire());
    }
    // Put back before the scratch folder is removed, which could not delete a mount point.
    // MNT_DETACH takes the mount away at once even if something still has it open.
    if (mounted)
        ::umount2(hostReadOnly.constData(), MNT_DETACH);
    else
        ::chmod(hostReadOnly.constData(), 0700);
}
#endif

TEST(Help, F1AnywhereOpensTheRegisteredHelpFile)
{
    QStringList opened;
    std::vector<quillora::platform::testing::ShellCall> calls;
    // The hook holds references to the two locals above, so it must be taken out again before the
    // test ends.
    quillora::platform::testing::setShellOpenHook([&](const quillora::platform::testing::ShellCall& call) {
        opened.append(call.file);
        calls.push_back(call);
    });
    registerHelpFile(QStringLiteral("D:\\Quillora.hlp"));
    EXPECT_EQ(helpFile(), QStringLiteral("D:\\Quillora.hlp"));

    QWidget window;
    auto* box = new QLineEdit(&window);
    window.show();
    QTest::keyClick(box, Qt::Key_F1);
    QTest::keyClick(&window, Qt::Key_F1);
    // Shift+F1 is not the help key: three presses in all, but two files opened.
    QTest::keyClick(box, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(opened, (QStringList{"D:\\Quillora.hlp", "D:\\Quillora.hlp"}));
    // Opened in a normal window, in the program folder's drive.
    ASSERT_EQ(calls.size(), 2u);
    // The first two characters of the program folder are its drive, such as "D:".
    EXPECT_EQ(calls[0].workingFolder, programFolder().left(2));
    EXPECT_EQ(calls[0].showCommand, 1);
    EXPECT_TRUE(box->text().isEmpty());

    // An empty name takes the registration back: F1 then opens nothing and the count stays at 2.
    // It also leaves no help file behind for later tests.
    registerHelpFile(QString());
    QTest::keyClick(box, Qt::Key_F1);
    EXPECT_EQ(opened.size(), 2);
    quillora::platform::testing::setShellOpenHook(nullptr);
}

TEST(Help, F1OpensTheInstalledManualWhereTheHelpFileIsMissing)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    QTemporaryDir docs;
    // An empty file will do, as only its being there counts.
    QFile manual(docs.filePath(QStringLiteral("manual.html")));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    QStringList opened;
    quillora::platform::testing::setShellOpenHook(
        [&](const quillora::platform::testing::ShellCall& call) { opened.append(call.file); });
    registerHelpFile(QStringLiteral("D:\\Quillora.hlp"));
    QWidget window;
    window.show();

    EXPECT_EQ(installedManual(), QString()) << "none beside the test program";
    quillora::platform::testing::setManualFolder(docs.path());
    ASSERT_FALSE(installedManual().isEmpty());
    // The same key is pressed twice with one registration, and the help file is written in
    // between. The manual opens first and the help file second, so the choice is made at each
    // press and not when the file is registered.
    QTest::keyClick(&window, Qt::Key_F1);
    folder.write(QStringLiteral("Quillora.hlp"), "help");
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_EQ(opened.size(), 2);
    // The path handed to the shell is turned back into a host path, so that it can be compared
    // with the one the folder gives.
    EXPECT_EQ(toHostPath(opened[0]), docs.filePath(QStringLiteral("manual.html")));
    EXPECT_EQ(opened[1], QStringLiteral("D:\\Quillora.hlp"));

    // The help file, the manual folder and the hook are all shared by the whole process, so each
    // is reset for the tests that follow.
    registerHelpFile(QString());
    quillora::platform::testing::setManualFolder(QString());
    quillora::platform::testing::setShellOpenHook(nullptr);
}

TEST(MessageBoxes, PlainBoxesAndQuestionsGoThroughTheInstalledBoxes)
{
    // A message given no caption takes this title, as the first box shows below.
    setProgramTitle(QStringLiteral("Quillora Menu Editor"));
    ScriptedBoxes scripted;
    // The answers are used in the order queued, one to a box, so they must stand ready before the
    // first box is asked for.
    scripted.expect(Answer::Ok);
    scripted.expect(Answer::Yes);
    scripted.expect(Answer::No);
    plainMessage(nullptr, QStringLiteral("Saved."));
    EXPECT_TRUE(askYesNo(nullptr, QStringLiteral("Save?"), QStringLiteral("Quit")));
    EXPECT_FALSE(askYesNo(nullptr, QStringLiteral("Really?"), QStringLiteral("Quit"), Icon::Exclamation));

    const auto shown = scripted.take();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Saved."));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Quillora Menu Editor"));
    EXPECT_EQ(shown[0].icon, Icon::None);
    EXPECT_EQ(shown[0].buttons, Buttons::Ok);
    // No icon was passed to this question: askYesNo() falls back on the question mark, and the
    // next one overrides it.
    EXPECT_EQ(shown[1].icon, Icon::Question);
    EXPECT_EQ(shown[1].buttons, Buttons::YesNo);
    EXPECT_EQ(shown[2].icon, Icon::Exclamation);
}

TEST(MessageBoxes, QtBoxesShowLineBreaksPlainTextAndTheButtonsAsked)
{
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // This runs inside the message() call below, and pressing No is what lets that call return.
    // What it reads from the box is copied out, to be checked afterwards.
    onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        ASSERT_NE(box->button(QMessageBox::No), nullptr);
        box->button(QMessageBox::No)->click();
    });
    // The text mixes two kinds of line break: "\r\n" must become one break and not two, and a lone
    // "\r" one as well, giving three lines. The tags must come through as typed, not as bold text.
    const Answer answer = boxes().message(nullptr, QStringLiteral("one\r\ntwo\rthree <b>x</b>"),
                                          QStringLiteral("Device didn't respond!"), Icon::Critical, Buttons::YesNo);
    EXPECT_EQ(answer, Answer::No);
    EXPECT_EQ(text, QStringLiteral("one\ntwo\nthree <b>x</b>"));
    EXPECT_EQ(title, QStringLiteral("Device didn't respond!"));
    EXPECT_EQ(icon, QMessageBox::Critical);

    onNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->textValue(), QStringLiteral("http://"));
        dialog->setTextValue(QStringLiteral("http://example.org"));
        dialog->accept();
    });
    EXPECT_EQ(boxes().input(nullptr, QStringLiteral("Address?"), QStringLiteral("Web"), QStringLiteral("http://")),
              std::optional<QString>(QStringLiteral("http://example.org")));

    // Dismissing the box gives no value at all, which a caller can tell from an empty text that
    // was accepted.
    onNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(boxes().input(nullptr, QStringLiteral("Address?"), QStringLiteral("Web"), QString()), std::nullopt);
}

TEST(Modal, ShowsThroughExecOrTheInstalledRunner)
{
    QDialog dialog;
    onNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
    EXPECT_EQ(showModal(dialog), QDialog::Accepted);

    // From here on showModal() hands the dialog to the scripted step. The result 7 differs from
    // Accepted, which is 1, so it cannot be left over from the first showing, and the count of 1
    // leaves that real showing out.
    ScriptedModal scripted;
    scripted.expect([](QDialog& d) { d.done(7); });
    EXPECT_EQ(showModal(dialog), 7);
    EXPECT_EQ(scripted.shownCount(), 1);
}

TEST(Timer, ZeroStopsAndTicksRunTheHandler)
{
    Timer timer;
    int ticks = 0;
    timer.onTick([&] { ++ticks; });
    EXPECT_FALSE(timer.running());
    // fire() runs the handler at once, even while the timer is stopped.
    timer.fire();
    EXPECT_EQ(ticks, 1);

    timer.setInterval(1);
    EXPECT_TRUE(timer.running());
    // One tick came from fire(), so reaching 3 takes at least two from the interval itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));
    // Zero stops this timer, unlike a QTimer, where an interval of zero means ticking as often as
    // the event loop allows.
    timer.setInterval(0);
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.interval(), 0);
    const int stoppedAt = ticks;
    // Another timer of the same interval ticks a few times: a stopped one that still ran would have too.
    Timer witness;
    int witnessTicks = 0;
    witness.onTick([&] { ++witnessTicks; });
    witness.setInterval(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return witnessTicks >= 5; }, 2000));
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(Twips, FollowTheScreensLogicalDpi)
{
    // An inch has 1440 twips, so at 96 dpi a pixel is 1440 / 96 = 15 of them. The first checks
    // hold at any dpi.
    const double perPixel = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    EXPECT_DOUBLE_EQ(twipsPerPixelX(), perPixel);
    EXPECT_DOUBLE_EQ(pixelsToTwipsX(10), 10 * perPixel);
    if (perPixel != 15.0)
        GTEST_SKIP() << "the design sizes below are for 96 dpi";
    // Divided by 15: 120 is 8, 960 is 64, 2775 is 185 and 315 is 21.
    EXPECT_EQ(twipsRect(120, 960, 2775, 315), QRect(8, 64, 185, 21));
    QWidget parent;
    auto* child = new QWidget(&parent);
    // The place is counted within the parent: 3000 / 15 = 200 across and 1320 / 15 = 88 down, with
    // a size of 185 by 3630 / 15 = 242.
    placeTwips(child, 3000, 1320, 2775, 3630);
    EXPECT_EQ(child->geometry(), QRect(200, 88, 185, 242));
    EXPECT_EQ(screenWidthTwips(), screenSizePixels().width() * 15.0);
}

TEST(TopMost, StaysOnTopAtThePlaceGivenWithoutTakingTheFocus)
{
    QWidget window;
    // The window is never shown by the test itself; makeTopMost() does that. The rectangle is the
    // outside of the window, frame included, which is why frameGeometry() is compared below and
    // not geometry().
    makeTopMost(&window, QRect(40, 30, 320, 240));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(40, 30));
    EXPECT_EQ(window.frameGeometry().size(), QSize(320, 240));
}
