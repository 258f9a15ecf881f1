/*
 * Drives the dialog that picks another menu file by pressing the editor's own button and scripting
 * what happens while the dialog is up. The fixture fills the folder, and each test hands
 * openThroughEditor a script that works on the dialog and must leave it closed. Checks inside the
 * script see the dialog, while checks after the call see what the editor made of the outcome. The
 * scripts share the fixture's editor, folder and scripted boxes, so an answer to a message box has
 * to be queued before the dialog is opened.
 */
#include "editor/OpenIniDialog.h"
#include "EditorTestSupport.h"
#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "editor/PreviewWindow.h"
#include "platform/ListBoxes.h"
#include "platform/Program.h"
#include "platform/Twips.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace quillora::editor {
namespace {

using namespace test::controls;

using platform::Answer;
using test::argument;
using test::command;
using test::exitFlag;
using test::heightText;
using test::setHeightText;
using testing::nextTabStop;
using testing::ProgramFolder;
using testing::ScriptedBoxes;
using testing::ScriptedModal;

using test::kTitle;

// Sorting without regard to case frees the result from the list's own order, so expected names
// must be written in that sorted order: "Quillora.ini", "quilmore.ini", "QUILSUB.INI" differ first
// at l, m and s.
QStringList entries(const platform::FileListBox& list)
{
    QStringList names;
    for (int i = 0; i < list.listCount(); ++i)
        names << list.entry(i);
    names.sort(Qt::CaseInsensitive);
    return names;
}

// The match is case-sensitive, so the name must be spelled as on disk. A name that is not listed
// records a failure and yields -1, which is no row.
int indexOf(const platform::FileListBox& list, const QString& name)
{
    for (int i = 0; i < list.listCount(); ++i)
        if (list.entry(i) == name)
            return i;
    ADD_FAILURE() << name.toStdString() << " is not listed";
    return -1;
}

// The point is in the coordinates of the list's viewport, so clicks at it have to be sent to
// viewport() and not to the list itself.
QPoint entryCentre(platform::FileListBox& list, int index)
{
    testing::settle(); // the list lays its entries out later
    return list.visualItemRect(list.item(index)).center();
}

// An editor started on "Quillora.ini" in a folder that also holds two sub-menus (one named in capitals)
// and files the mask leaves out.
class OpenIniTest : public test::DialogTest {
protected:
    void addFiles() override
    {
        // Both sub-menus get the same content, so tests that load them tell them apart by name
        // alone. "other.ini" has that content too, which leaves its name as the only reason for it
        // to be absent from the list.
        folder.write(QStringLiteral("quilmore.ini"), testing::fixture(QStringLiteral("dialogs_sub.ini")));
        folder.write(QStringLiteral("QUILSUB.INI"), testing::fixture(QStringLiteral("dialogs_sub.ini")));
        folder.write(QStringLiteral("other.ini"), testing::fixture(QStringLiteral("dialogs_sub.ini")));
        folder.write(QStringLiteral("quilnote.txt"), "not a menu\r\n");
        folder.write(QStringLiteral("quil.ini.bak"), "not a menu\r\n");
    }

    QString editorNameBox() const
    {
        auto* box = editor->findChild<QLineEdit*>(QStringLiteral("Text5"));
        return box ? box->text() : QStringLiteral("<no Text5>");
    }

    // Presses the editor's "&Open"; the script drives the dialog it shows.
    void openThroughEditor(std::function<void(OpenIniDialog&)> script)
    {
        auto* open = editor->findChild<QPushButton*>(QStringLiteral("Command7"));
        ASSERT_NE(open, nullptr);
        const int before = modal.shownCount();
        // The script is queued before the click because the dialog is shown, driven and closed
        // during that click.
        modal.expect([script](QDialog& shown) {
            auto* dialog = qobject_cast<OpenIniDialog*>(&shown);
            ASSERT_NE(dialog, nullptr) << shown.metaObject()->className();
            script(*dialog);
            EXPECT_FALSE(dialog->isVisible()) << "the dialog closes itself";
        });
        QTest::mouseClick(open, Qt::LeftButton);
        // Without this count a click that shows no dialog would pass unnoticed, since none of the
        // script's checks would run. It is relative to the count before, because tests that loop
        // open the dialog several times.
        ASSERT_EQ(modal.shownCount(), before + 1);
    }
};

TEST_F(OpenIniTest, WindowAndListing)
{
    openThroughEditor([this](OpenIniDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Open INI File"));
        EXPECT_EQ(dlg.size(), platform::twipsRect(0, 0, 2790, 4350).size());
        // Centred on its outer size, frame included, once the window system has framed it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        testing::settle();
        const QSize screen = platform::screenSizePixels();
        const QRect outer = dlg.frameGeometry();
        // With no frame, outer and inner size would be equal and the next check could not tell
        // which of them was centred.
        ASSERT_GT(outer.height(), dlg.height()) << "the window system gives no frame here";
        EXPECT_EQ(outer.topLeft(),
                  QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
        // Copies of one icon share a cache key, so equal keys show that the dialog uses the
        // preview window's icon.
        EXPECT_EQ(dlg.windowIcon().cacheKey(), editor->preview().windowIcon().cacheKey());
        EXPECT_TRUE(openButton(dlg)->isDefault());
        EXPECT_EQ(fileList(dlg)->accessibleName(), QStringLiteral("Existing INI Files"));
        EXPECT_EQ(nextTabStop(fileList(dlg)), openButton(dlg));
        EXPECT_EQ(nextTabStop(openButton(dlg)), cancelButton(dlg));

        EXPECT_EQ(entries(*fileList(dlg)), (QStringList{QStringLiteral("Quillora.ini"), QStringLiteral("quilmore.ini"),
                                                        QStringLiteral("QUILSUB.INI")}));
        QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
    });
}

struct PreselectCase {
    // Name the editor holds when the dialog opens.
    const char* current;
    const char* selected; // nullptr: nothing selected
};

class PreselectTest : public OpenIniTest, public ::testing::WithParamInterface<PreselectCase> {};

TEST_P(PreselectTest, OnlyTheExactNameIsSelected)
{
    const PreselectCase c = GetParam();
    // Only the name changes here; no file is loaded, so the selection can come from the name
    // alone.
    editor->currentFileName = QString::fromLatin1(c.current);
    openThroughEditor([&](OpenIniDialog& dlg) {
        EXPECT_EQ(fileList(dlg)->fileName(), c.selected ? QString::fromLatin1(c.selected) : QString());
        if (!c.selected) {
            EXPECT_EQ(fileList(dlg)->listIndex(), -1);
        }
        QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
    });
    EXPECT_EQ(editor->currentFileName, QString::fromLatin1(c.current)) << "Cancel keeps the name";
}

// Two of the names differ from listed files only in case and must select nothing, which rules out
// a case-blind match. "other.ini" exists in the folder but is not in the list.
INSTANTIATE_TEST_SUITE_P(Names, PreselectTest,
                         ::testing::Values(PreselectCase{"Quillora.ini", "Quillora.ini"},
                                           PreselectCase{"QUILSUB.INI", "QUILSUB.INI"},
                                           PreselectCase{"quillora.ini", nullptr},
                                           PreselectCase{"QuilSub.ini", nullptr}, PreselectCase{"other.ini", nullptr}));

TEST_F(OpenIniTest, OpenAndDoubleClickLoadTheChosenFile)
{
    const std::function<void(OpenIniDialog&, const QString&)> chooseBy[] = {
        [](OpenIniDialog& dlg, const QString& name) {
            QTest::mouseClick(fileList(dlg)->viewport(), Qt::LeftButton, {},
                              entryCentre(*fileList(dlg), indexOf(*fileList(dlg), name)));
            EXPECT_EQ(fileList(dlg)->fileName(), name);
            QTest::mouseClick(openButton(dlg), Qt::LeftButton);
        },
        [](OpenIniDialog& dlg, const QString& name) {
            // A real double click: press and release, then the second press arrives as the double click.
            const QPoint at = entryCentre(*fileList(dlg), indexOf(*fileList(dlg), name));
            QTest::mouseClick(fileList(dlg)->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(fileList(dlg)->viewport(), Qt::LeftButton, {}, at);
        },
    };
    for (const QString& name : {QStringLiteral("quilmore.ini"), QStringLiteral("QUILSUB.INI")}) {
        for (const auto& choose : chooseBy) {
            // Name and label are put back in every round; otherwise the second way of choosing the
            // same file would pass on what the first one left behind.
            editor->currentFileName = QStringLiteral("Quillora.ini");
            button(0)->setText(QStringLiteral("Unsaved"));
            openThroughEditor([&](OpenIniDialog& dlg) { choose(dlg, name); });
            EXPECT_EQ(editor->currentFileName, name);
            EXPECT_EQ(editorNameBox(), name);
            EXPECT_EQ(button(0)->text(), QStringLiteral("Sub &One")) << "the chosen file is loaded";
            EXPECT_EQ(command(state, 0), QStringLiteral("\\one.exe"));
            EXPECT_FALSE(editor->modified());
        }
    }
}

// Unsaved changes, the save question answered No: a way out of the dialog that chooses nothing loads nothing,
// so the changes stay in the editor.
TEST_F(OpenIniTest, NothingChosenLoadsNothing)
{
    const std::function<void(OpenIniDialog&)> leaveBy[] = {
        [](OpenIniDialog& dlg) {
            // Clearing the selection first makes Open run with nothing chosen, whichever entry was
            // preselected.
            fileList(dlg)->setListIndex(-1);
            QTest::mouseClick(openButton(dlg), Qt::LeftButton);
        },
        [](OpenIniDialog& dlg) { QTest::mouseClick(cancelButton(dlg), Qt::LeftButton); },
        [](OpenIniDialog& dlg) { dlg.close(); },
        [](OpenIniDialog& dlg) { QTest::keyClick(fileList(dlg), Qt::Key_Escape); },
    };
    int way = 0;
    for (const auto& leave : leaveBy) {
        button(0)->setText(QStringLiteral("Unsaved"));
        editor->setModified(true);
        // The answer is queued afresh in each round, and the size check below requires the
        // question to have come up exactly once.
        boxes.expect(Answer::No);
        openThroughEditor(leave);
        const auto shown = boxes.take();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QStringLiteral("Do you wish to save changes to current INI?"));
        EXPECT_EQ(editor->currentFileName, QStringLiteral("Quillora.ini")) << "way " << way;
        EXPECT_EQ(button(0)->text(), QStringLiteral("Unsaved")) << "way " << way;
        EXPECT_TRUE(editor->modified()) << "way " << way;
        ++way;
    }
    // The file on disk still equals the fixture, so answering No wrote nothing in any of the four
    // rounds.
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")), testing::fixture(QStringLiteral("dialogs_menu.ini")));
}

TEST_F(OpenIniTest, FolderWithoutMenuFiles)
{
    // The files go after the editor has started, so it keeps its loaded menu while the dialog
    // finds nothing to list. Open on the empty list must then act like Open with nothing selected.
    for (const char* name : {"Quillora.ini", "quilmore.ini", "QUILSUB.INI"})
        ASSERT_TRUE(QFile::remove(folder.hostFile(QString::fromLatin1(name))));
    button(0)->setText(QStringLiteral("Unsaved"));
    openThroughEditor([](OpenIniDialog& dlg) {
        EXPECT_EQ(fileList(dlg)->listCount(), 0);
        QTest::mouseClick(openButton(dlg), Qt::LeftButton);
    });
    EXPECT_EQ(editor->currentFileName, QStringLiteral("Quillora.ini"));
    EXPECT_EQ(button(0)->text(), QStringLiteral("Unsaved"));
}

} // namespace
} // namespace quillora::editor
