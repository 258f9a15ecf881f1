/*
 * Builds the setting an editor test runs in: menu files are put together as raw bytes, written to
 * the test's own program folder, and an editor window is constructed on that folder. A test then
 * finds controls by object name, operates them, and compares state, files and boxes with what it
 * expects. Order matters: files go in before the editor is constructed, and the answer to a box or
 * the script for a dialog is queued before the action that brings it up. The index-based functions
 * at the end read and change the same state object the fixture passes to the editor.
 */
#pragma once
// What the editor window, preview and load/save tests share: a started editor in a fresh program folder,
// menu files written line by line, and the boxes the editor shows.

#include "editor/AnimationSettingsDialog.h"
#include "editor/ButtonPropertiesDialog.h"
#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "editor/ExpirySettingsDialog.h"
#include "editor/OpenIniDialog.h"
#include "editor/PreviewWindow.h"
#include "platform/Controls.h"
#include "platform/ListBoxes.h"
#include "platform/PictureBox.h"
#include "platform/Program.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace quillora::editor::test {

// Serves twice: the fixtures set it as the program title, and tests expect it as the caption of
// boxes that have no caption of their own, such as the one for a missing menu file.
inline const QString kTitle = QStringLiteral("Quillora Menu Editor");

// Lines of a file, each followed by CR LF; bytes are Windows-1252 ("\xB6" is the pilcrow).
inline QByteArray crlfLines(std::initializer_list<const char*> lines)
{
    // The bytes go in as they are, with no text conversion, so a test controls the exact encoding.
    // An empty string still adds its CR LF and so makes an empty line, which menuBytes relies on.
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// A menu as a writer leaves it: header, caption "Test", bitmap logo.bmp, gap, settings, buttons, end marker.
// Each button is caption, height, command, argument, exit flag.
struct TestButton {
    // The fields are plain pointers and nothing is copied, so the text must outlive the struct.
    // String literals do. Numbers are kept as text because they are written to the file unchanged,
    // which also lets a test write a malformed one.
    const char* caption;
    const char* height;
    const char* command;
    const char* argument;
    const char* exitFlag;
};
inline QByteArray menuBytes(const std::vector<TestButton>& buttons, const char* gap = "0",
                            const char* header = "Quillora Setup Wizard Menu Definition File. Version: 2.0.0")
{
    // Ten lines come before the first button, the tenth of them empty. With five lines for each
    // button and three closing ones, a menu of two buttons has 10 + 10 + 3 = 23 lines. Adding or
    // dropping a line here shifts the position of every button after it.
    QByteArray bytes = crlfLines({header, "Test", "logo.bmp", gap, "20", "0", "-1", "-1", "-1", ""});
    for (const TestButton& b : buttons)
        bytes += crlfLines({b.caption, b.height, b.command, b.argument, b.exitFlag});
    // Three empty lines stand where the next button's caption, height and command would be.
    return bytes + crlfLines({"", "", ""});
}

// n buttons "B0".."Bn-1", heights 25, commands "c0"..
inline std::vector<TestButton> numberedButtons(int n)
{
    // Both tables hold 25 names, so n may be at most 25; it is not checked here. That is more than
    // the 20 the button count bar allows, which leaves room for a menu longer than the editor can
    // show. Zero gives an empty list.
    static const char* captions[] = {"B0",  "B1",  "B2",  "B3",  "B4",  "B5",  "B6",  "B7",  "B8",
                                     "B9",  "B10", "B11", "B12", "B13", "B14", "B15", "B16", "B17",
                                     "B18", "B19", "B20", "B21", "B22", "B23", "B24"};
    static const char* commands[] = {"c0",  "c1",  "c2",  "c3",  "c4",  "c5",  "c6",  "c7",  "c8",
                                     "c9",  "c10", "c11", "c12", "c13", "c14", "c15", "c16", "c17",
                                     "c18", "c19", "c20", "c21", "c22", "c23", "c24"};
    std::vector<TestButton> out;
    for (int i = 0; i < n; ++i)
        out.push_back({captions[i], "25", commands[i], "", "0"});
    return out;
}

// The windows' controls, found by their object names as automation finds them.
namespace controls {

// T has to be given by the caller, since it appears only in the return type. The window is passed
// as its QWidget base, so one template serves the editor, the preview and the dialogs.
template <typename T> T* named(const QWidget& window, const QString& name)
{
    return testing::control<T>(&window, name);
}
// For controls that share a name and differ by index: the name LButton with index 3 becomes
// LButton[3].
template <typename T> T* named(const QWidget& window, const char* name, int index)
{
    return testing::control<T>(&window, QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(index));
}

// The editor window.
inline QScrollBar* buttonCountBar(const EditorWindow& w)
{
    return named<QScrollBar>(w, QStringLiteral("HScroll1"));
}
// Object names are unique within one window, not across them. Label2 is the button count here, the
// height in Button Properties and the note title in Expiry Settings, so the type of the window
// passed in decides which control is meant.
inline QLabel* buttonCountValue(const EditorWindow& w)
{
    return named<QLabel>(w, QStringLiteral("Label2"));
}
inline QScrollBar* gapBar(const EditorWindow& w)
{
    return named<QScrollBar>(w, QStringLiteral("HScroll2"));
}
inline QLabel* gapValue(const EditorWindow& w)
{
    return named<QLabel>(w, QStringLiteral("Label4"));
}
inline platform::AnsiLineEdit* bitmapBox(const EditorWindow& w)
{
    return named<platform::AnsiLineEdit>(w, QStringLiteral("Text1"));
}
inline QLabel* moreInfoLink(const EditorWindow& w)
{
    return named<QLabel>(w, QStringLiteral("Label8"));
}
inline platform::AnsiLineEdit* captionBox(const EditorWindow& w)
{
    return named<platform::AnsiLineEdit>(w, QStringLiteral("Text6"));
}
inline QCheckBox* defaultNameCheck(const EditorWindow& w)
{
    return named<QCheckBox>(w, QStringLiteral("Check2"));
}
inline platform::AnsiLineEdit* fileNameBox(const EditorWindow& w)
{
    return named<platform::AnsiLineEdit>(w, QStringLiteral("Text5"));
}
inline QPushButton* openButton(const EditorWindow& w)
{
    return named<QPushButton>(w, QStringLiteral("Command7"));
}
inline QPushButton* animationButton(const EditorWindow& w)
{
    return named<QPushButton>(w, QStringLiteral("Command8"));
}
inline QPushButton* expiryButton(const EditorWindow& w)
{
    return named<QPushButton>(w, QStringLiteral("Command9"));
}
inline QPushButton* saveButton(const EditorWindow& w)
{
    return named<QPushButton>(w, QStringLiteral("Command2"));
}
inline QPushButton* exitButton(const EditorWindow& w)
{
    return named<QPushButton>(w, QStringLiteral("Command1"));
}
inline QGroupBox* informationFrame(const EditorWindow& w)
{
    return named<QGroupBox>(w, QStringLiteral("Frame4"));
}
inline QPlainTextEdit* informationBox(const EditorWindow& w)
{
    return named<QPlainTextEdit>(w, QStringLiteral("Text4"));
}
inline QPushButton* doneReadingButton(const EditorWindow& w)
{
    return named<QPushButton>(w, QStringLiteral("Command4"));
}
inline QPushButton* viewHelpButton(const EditorWindow& w)
{
    return named<QPushButton>(w, QStringLiteral("Command6"));
}

// The preview.
inline platform::PictureBox* picture(const PreviewWindow& w)
{
    return named<platform::PictureBox>(w, QStringLiteral("Picture1"));
}
inline QPushButton* previewButton(const PreviewWindow& w, int i)
{
    return named<QPushButton>(w, "LButton", i);
}
// The insertion marker: left end bar (0), right end bar (1), the bar across (2).
inline QWidget* markerBar(const PreviewWindow& w, int i)
{
    return named<QWidget>(w, "Line1", i);
}
// In index order, so a test can loop over the marker's parts and still know which one failed.
inline std::vector<QWidget*> markerBars(const PreviewWindow& w)
{
    return {markerBar(w, 0), markerBar(w, 1), markerBar(w, 2)};
}

// OK and Cancel of the Button Properties, Animation and Expiry dialogs.
inline QPushButton* okButton(const QDialog& d)
{
    // Takes any QDialog, but the names fit the three dialogs listed above. Open INI File names its
    // buttons differently and has its own overloads further down.
    return named<QPushButton>(d, QStringLiteral("Command1[0]"));
}
inline QPushButton* cancelButton(const QDialog& d)
{
    return named<QPushButton>(d, QStringLiteral("Command1[1]"));
}

// Button Properties: the caption, command and argument boxes are 0, 1 and 2.
inline platform::AnsiLineEdit* buttonBox(const ButtonPropertiesDialog& d, int i)
{
    return named<platform::AnsiLineEdit>(d, "Text1", i);
}
inline platform::AnsiLineEdit* captionBox(const ButtonPropertiesDialog& d)
{
    return buttonBox(d, 0);
}
inline platform::AnsiLineEdit* commandBox(const ButtonPropertiesDialog& d)
{
    return buttonBox(d, 1);
}
inline platform::AnsiLineEdit* argumentBox(const ButtonPropertiesDialog& d)
{
    return buttonBox(d, 2);
}
inline QLabel* captionLabel(const ButtonPropertiesDialog& d)
{
    return named<QLabel>(d, "Label1", 0);
}
inline QCheckBox* exitCheck(const ButtonPropertiesDialog& d)
{
    return named<QCheckBox>(d, QStringLiteral("Check1"));
}
inline QScrollBar* heightBar(const ButtonPropertiesDialog& d)
{
    return named<QScrollBar>(d, QStringLiteral("HScroll1"));
}
inline QLabel* heightValue(const ButtonPropertiesDialog& d)
{
    return named<QLabel>(d, QStringLiteral("Label2"));
}
inline QPushButton* defaultHeightButton(const ButtonPropertiesDialog& d)
{
    return named<QPushButton>(d, QStringLiteral("Command3"));
}
inline QPushButton* setAllHeightsButton(const ButtonPropertiesDialog& d)
{
    return named<QPushButton>(d, QStringLiteral("Command2"));
}

// Animation Settings.
inline platform::AnsiLineEdit* delayBox(const AnimationSettingsDialog& d)
{
    return named<platform::AnsiLineEdit>(d, QStringLiteral("Text6"));
}
inline QRadioButton* styleOption(const AnimationSettingsDialog& d, int i)
{
    return named<QRadioButton>(d, "Option1", i);
}

// Expiry Settings: the date boxes are year, month and day.
inline platform::AnsiLineEdit* datePartBox(const ExpirySettingsDialog& d, int i)
{
    return named<platform::AnsiLineEdit>(d, "Text5", i);
}
inline platform::AnsiTextEdit* messageBox(const ExpirySettingsDialog& d)
{
    return named<platform::AnsiTextEdit>(d, QStringLiteral("Text7"));
}
inline QLabel* noteTitle(const ExpirySettingsDialog& d)
{
    return named<QLabel>(d, QStringLiteral("Label2"));
}

// Open INI File.
inline platform::FileListBox* fileList(const OpenIniDialog& d)
{
    return named<platform::FileListBox>(d, QStringLiteral("File1"));
}
inline QPushButton* openButton(const OpenIniDialog& d)
{
    return named<QPushButton>(d, QStringLiteral("Command1"));
}
// Chosen over the QDialog overload when the argument's declared type is OpenIniDialog. Through a
// plain QDialog reference the general one would be picked and look for Command1[1], so callers
// cast first, as openThroughDialog does.
inline QPushButton* cancelButton(const OpenIniDialog& d)
{
    return named<QPushButton>(d, QStringLiteral("Command2"));
}

} // namespace controls
using namespace controls;

// SetUp stops short of creating the editor, so each test can first write its files and queue its
// answers and then call start. Until then editor is null, and preview and button must not be used.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setProgramTitle(kTitle); }

    // Starts the editor as the program would; the flag file is written first unless firstUse.
    void start(const QString& commandLine = {}, bool firstUse = false)
    {
        // A flag file already in the folder is left as it is, so a second start runs on the one
        // the editor wrote itself. Passing firstUse skips the writing but does not delete an
        // existing file.
        if (!firstUse && !folder.exists(QStringLiteral("INIProg.ini")))
            folder.write(QStringLiteral("INIProg.ini"), "flag\r\n");
        // The new window is built before the assignment destroys an old one. A test that starts
        // twice resets editor first, so that two editors are not alive together.
        editor = std::make_unique<EditorWindow>(state, commandLine);
        testing::settle();
    }

    PreviewWindow& preview() { return editor->preview(); }
    QPushButton* button(int i) { return previewButton(editor->preview(), i); }

    // Captions of the buttons shown, top to bottom.
    QStringList shownCaptions()
    {
        QStringList out;
        // Visibility is asked relative to the preview, so a button counts as shown even while the
        // preview itself is hidden. Hidden buttons are skipped, and the list is as long as the
        // number shown.
        for (int i = 0; i < kPreviewButtons; ++i)
            if (QPushButton* b = button(i); b->isVisibleTo(&editor->preview()))
                out << b->text();
        return out;
    }

    // Runs "&Open"; the dialog picks name from its list (empty: Cancel).
    void openThroughDialog(const QString& name)
    {
        // Queued before the click at the end, because the dialog comes up during that click and
        // the script has to be waiting for it. A failed ASSERT in here leaves just the script, not
        // the test that called this function.
        modal.expect([name](QDialog& shown) {
            auto* dialog = qobject_cast<OpenIniDialog*>(&shown);
            ASSERT_NE(dialog, nullptr);
            if (name.isEmpty()) {
                cancelButton(*dialog)->click();
                return;
            }
            platform::FileListBox* list = fileList(*dialog);
            // Stays -1 when no entry matches. The comparison is exact, case included, so name has
            // to be spelled as the list shows it.
            int found = -1;
            for (int i = 0; i < list->listCount(); ++i)
                if (list->entry(i) == name)
                    found = i;
            ASSERT_GE(found, 0) << name.toStdString();
            list->setListIndex(found);
            openButton(*dialog)->click();
        });
        openButton(*editor)->click();
    }

    // Drive D is the subfolder d of the program folder, which lets the command line tests put a
    // second file of the same name on another drive.
    testing::ProgramFolder folder{QStringLiteral("D=%1/d")};
    testing::ScriptedBoxes boxes;
    testing::ScriptedModal modal;
    EditorState state;
    // Declared last and therefore destroyed first, while the state, the scripts and the folder it
    // was started with still exist. Keep this order when adding members.
    std::unique_ptr<EditorWindow> editor;
};

// Where the dialog tests start: an editor shown on a folder holding dialogs_menu.ini as Quillora.ini and a
// logo, the start-up's boxes taken and the modified flag clear.
class DialogTest : public ::testing::Test {
protected:
    // More files for the folder, written before the editor starts.
    virtual void addFiles() {}

    void SetUp() override
    {
        platform::setProgramTitle(kTitle);
        folder.write(QStringLiteral("INIProg.ini"), "flag\r\n");
        folder.write(QStringLiteral("Quillora.ini"), testing::fixture(QStringLiteral("dialogs_menu.ini")));
        folder.writeBitmap(QStringLiteral("logo.bmp"), 120, 40);
        // Called from SetUp and not from a constructor, so the override of a derived fixture is
        // reached. It comes after the standard files and before the editor, which finds everything
        // in place when it starts.
        addFiles();
        editor = std::make_unique<EditorWindow>(state, QString());
        editor->show();
        testing::settle();
        // Empties the list of shown boxes, so the first take in a test returns what that test
        // caused.
        boxes.take();
        editor->setModified(false);
    }

    QPushButton* button(int i) { return previewButton(editor->preview(), i); }

    testing::ProgramFolder folder;
    testing::ScriptedBoxes boxes;
    testing::ScriptedModal modal;
    EditorState state;
    std::unique_ptr<EditorWindow> editor;
};

// The store's fields of button i as the editor holds them.
inline QString heightText(const EditorState& state, int i)
{
    // An index outside the menu, a negative one included, makes at() throw, and the test fails
    // there without reading past the end. The functions below look buttons up in the same way.
    return QString::fromStdString(state.menu.buttons.at(static_cast<std::size_t>(i)).height);
}
inline void setHeightText(EditorState& state, int i, const QString& text)
{
    // Changes the stored text directly, without going through a control, so any text can be set,
    // even one the height bar could not produce.
    state.menu.buttons.at(static_cast<std::size_t>(i)).height = text.toStdString();
}
inline QString command(const EditorState& state, int i)
{
    return QString::fromStdString(state.menu.buttons.at(static_cast<std::size_t>(i)).command);
}
inline QString argument(const EditorState& state, int i)
{
    return QString::fromStdString(state.menu.buttons.at(static_cast<std::size_t>(i)).argument);
}
inline int exitFlag(const EditorState& state, int i)
{
    // Converted to a number, so texts such as 1 and 01 compare equal. Text that does not begin
    // with a number, the empty one included, makes stoi throw.
    return std::stoi(state.menu.buttons.at(static_cast<std::size_t>(i)).exitFlag);
}
inline QString expiryMessage(const EditorState& state)
{
    return QString::fromStdString(state.menu.settings.message);
}

// Uses EXPECT throughout, so one run reports every field that differs. Callers check the number of
// boxes with ASSERT before they index into the list.
inline void expectBox(const testing::ShownBox& box, const QString& text, const QString& caption,
                      platform::Icon icon = platform::Icon::None, platform::Buttons buttons = platform::Buttons::Ok)
{
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, caption);
    EXPECT_EQ(box.icon, icon);
    EXPECT_EQ(box.buttons, buttons);
}

} // namespace quillora::editor::test
