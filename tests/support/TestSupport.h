#pragma once
// What every window test needs: scripted message boxes, scripted modal dialogs, a fresh program folder.

#include "platform/MessageBoxes.h"
#include "platform/Modal.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

// Readable QString values in failure messages.
void PrintTo(const QString& text, std::ostream* out);

namespace quillora::testing {

// One box as it was shown.
struct ShownBox {
    QString text;
    QString caption;
    platform::Icon icon = platform::Icon::None;
    platform::Buttons buttons = platform::Buttons::Ok;
    bool isInput = false;
    QString preset; // input boxes only
};

// Records every box and answers from a queue. A box with nothing queued fails the test
// (and is answered OK / No / cancelled so the program under test goes on).
class ScriptedBoxes : public platform::MessageBoxes {
public:
    ScriptedBoxes();           // installs itself
    ~ScriptedBoxes() override; // restores Qt's boxes and fails the test if answers are left over

    void expect(platform::Answer answer) { answers_.push_back(answer); }
    void expectInput(std::optional<QString> answer) { inputs_.push_back(std::move(answer)); }

    const std::vector<ShownBox>& shown() const { return shown_; }
    // The texts of the boxes shown so far, then forgets them.
    std::vector<ShownBox> take();

    platform::Answer message(QWidget* parent, const QString& text, const QString& caption, platform::Icon icon,
                             platform::Buttons buttons) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& preset) override;

private:
    std::deque<platform::Answer> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::vector<ShownBox> shown_;
};

// Runs queued scripts in place of QDialog::exec(): the dialog is shown, the script drives it (clicks OK,
// selects a file, ...), and the run ends when the script returns. A dialog with no script queued fails the
// test and is rejected. The dialog's result code is returned.
class ScriptedModal : public platform::ModalRunner {
public:
    using Script = std::function<void(QDialog&)>;
    ScriptedModal(); // installs itself
    ~ScriptedModal() override;

    void expect(Script script) { scripts_.push_back(std::move(script)); }
    int shownCount() const { return shownCount_; }
    int run(QDialog& dialog) override;

private:
    std::deque<Script> scripts_;
    int shownCount_ = 0;
};

// A fresh temporary program folder, named by QUILLORA_FOLDER while the object lives.
// drives: an optional QUILLORA_DRIVES value; "%1" in it stands for the folder's host path.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString& drives = {});
    ~ProgramFolder();

    QString hostPath() const { return dir_.path(); }
    QString windowsPath() const;             // as the programs see it
    QString path(const QString& name) const; // a name in the folder as the programs see it
    QString hostFile(const QString& name) const { return dir_.filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const; // empty when missing
    bool exists(const QString& name) const;
    // Makes a small valid bitmap of the given size in pixels.
    void writeBitmap(const QString& name, int width, int height) const;

private:
    QTemporaryDir dir_;
    QByteArray oldFolder_;
    QByteArray oldDrives_;
};

// Whether drive letters come from QUILLORA_DRIVES here. On Windows the drives are the system's own, so a test
// of the drive table, or one that needs letters of its own, is skipped there.
bool driveTableInUse();

// Whether a folder without write permission refuses new files to this user (not to root, and not on Windows,
// where a folder's read-only attribute does not stop writes).
bool readOnlyFoldersRefuseWrites();

// A fixture file's bytes from tests/fixtures.
QByteArray fixture(const QString& name);

// Lets pending events run a few times (queued calls, deferred deletes).
void settle();

// A window's control as a user or a screen reader finds it: by objectName, else by accessible name, else by its
// text with the mnemonic's "&" removed. Fails the test and returns nullptr when there is none of that kind.
QWidget* findControl(const QWidget* window, const char* typeName, const QString& name,
                     const std::function<bool(QWidget*)>& isKind);
template <typename T> T* control(const QWidget* window, const QString& name)
{
    QWidget* found = findControl(window, T::staticMetaObject.className(), name,
                                 [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; });
    return qobject_cast<T*>(found);
}

// A Result as a test's condition, its reason told when it failed: ASSERT_TRUE(worked(copyFile(a, b))).
template <typename T>::testing::AssertionResult worked(const platform::Result<T>& result)
{
    if (result)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << result.reason().toStdString();
}

// The control Tab moves to from this one (visible in its window and enabled), or nullptr.
QWidget* nextTabStop(QWidget* from);

// What is wrong with a window's access keys, one line a fault, empty when none: two controls shown in the window
// (shown once the window is) answering the same Alt+letter, or a label whose "&" letter leads to no control. A
// label's key is its buddy's; a menu bar's titles and a tab bar's tabs count as the window's own.
QStringList accessKeyFaults(const QWidget* window);

// Where the programs behave as on Windows by design (the program folder, the file argument), the cases differ.
#ifdef Q_OS_WIN
inline constexpr bool kWindowsDesktop = true;
#else
inline constexpr bool kWindowsDesktop = false;
#endif

} // namespace quillora::testing

// For tests that give drive letters folders of their own through ProgramFolder.
#define QUILLORA_NEEDS_DRIVE_TABLE()                                                                                   \
    if (!::quillora::testing::driveTableInUse())                                                                       \
    GTEST_SKIP() << "drive letters are the system's own here: no drive table"
