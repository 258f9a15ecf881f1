// The editor reads and writes a folder's menus in its code page, holds the text boxes to it, and offers UTF-8
// for what it cannot hold.
#include "EditorTestSupport.h"
#include "support/ScopedEnv.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <memory>

namespace quillora::editor::test {
namespace {

using platform::Answer;
using platform::Icon;

const QString kSaved = QStringLiteral("Menu successfully created and saved.");

QByteArray menuCaptioned(const char* caption)
{
    return crlfLines({"header", caption, "logo.bmp", "0", "20", "0", "-1", "-1", "-1", "", "&Go", "25", "go.exe", "",
                      "0", "", "", ""});
}

class EditorCodePage : public EditorTest {
protected:
    void typeInto(QWidget* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(box, &key);
    }

    void save()
    {
        boxes.expect(Answer::Ok);
        saveButton(*editor)->click();
        const auto shown = boxes.take();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, kSaved);
    }
};

// A Russian author's folder: no record yet, the platform's code page is 1251. The menu reads and saves in it,
// Cyrillic is typed without a question, and the first save records the code page for the disc.
TEST_F(EditorCodePage, WithoutARecordThePlatformsCodePageReadsAndTheFirstSaveRecordsIt)
{
    const testing::ScopedEnv codePage("QUILLORA_CODEPAGE", "1251");
    folder.write(QStringLiteral("Quillora.ini"), menuCaptioned("\xd1\xef\xf0\xe0\xe2\xea\xe0"));
    start();
    EXPECT_EQ(captionBox(*editor)->text(), QStringLiteral("\u0421\u043f\u0440\u0430\u0432\u043a\u0430"));
    typeInto(captionBox(*editor), QStringLiteral("\u0416"));
    EXPECT_EQ(captionBox(*editor)->text(), QStringLiteral("\u0421\u043f\u0440\u0430\u0432\u043a\u0430\u0416"));
    save();
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")).split('\r').value(1),
              QByteArray("\n\xd1\xef\xf0\xe0\xe2\xea\xe0\xc6"));
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.cpg")), QByteArray("1251\r\n"));
}

// What an input method commits is typed as much as a key is: UTF-8 is offered for it.
TEST_F(EditorCodePage, AnInputMethodsTextIsOfferedUtf8)
{
    folder.write(QStringLiteral("Quillora.ini"), menuCaptioned("Menu"));
    start();
    QLineEdit* caption = captionBox(*editor);
    caption->setFocus();
    QTest::keyClick(caption, Qt::Key_End);
    boxes.expect(Answer::No);
    QInputMethodEvent declined;
    declined.setCommitString(QStringLiteral("\u65e5\u672c"));
    QApplication::sendEvent(caption, &declined);
    EXPECT_EQ(caption->text(), QStringLiteral("Menu"));
    boxes.expect(Answer::Yes);
    QInputMethodEvent taken;
    taken.setCommitString(QStringLiteral("\u65e5\u672c"));
    QApplication::sendEvent(caption, &taken);
    EXPECT_EQ(caption->text(), QStringLiteral("Menu\u65e5\u672c"));
    EXPECT_EQ(boxes.take().size(), 2u);
    platform::setTextCodePage(menudef::CodePage::windows1252());
}

// A record written by hand that is none is told at the load, and the save puts a true one in its place.
TEST_F(EditorCodePage, ARecordThatIsNoneIsToldAndPutRightBySaving)
{
    folder.write(QStringLiteral("Quillora.cpg"), "1251");
    folder.write(QStringLiteral("Quillora.ini"), menuCaptioned("Caf\xe9"));
    boxes.expect(Answer::Ok);
    start();
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Quillora.cpg is no record of the menus' code page: it holds something "
                                            "other than a code page's number and CR LF, so the menu is read in "
                                            "Windows-1252 (Western European). Saving replaces it with a record of the "
                                            "code page the menu is saved in."));
    EXPECT_EQ(captionBox(*editor)->text(), QStringLiteral("Caf\u00e9"));
    save();
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.cpg")), QByteArray("1252\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")).split('\r').value(1), QByteArray("\nCaf\xe9"));
}

// Vietnamese typed as keyboards type it (precomposed) in a Windows-1258 folder: no question, the menu saved in
// 1258 as base letters and combining marks, and read back as the same text, which is no change.
TEST_F(EditorCodePage, PrecomposedVietnameseIsSavedInWindows1258AndReadBackUnchanged)
{
    folder.write(QStringLiteral("Quillora.cpg"), "1258\r\n");
    folder.write(QStringLiteral("Quillora.ini"), menuCaptioned("Menu"));
    start();
    captionBox(*editor)->setText(QString());
    typeInto(captionBox(*editor), QStringLiteral("Tiếng"));
    captionBox(*editor)->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral(" Việt"));
    QTest::keyClick(captionBox(*editor), Qt::Key_V, Qt::ControlModifier);
    quillora::testing::settle();
    EXPECT_EQ(boxes.take().size(), 0u) << "no UTF-8 offer";
    const QString typed = captionBox(*editor)->text();
    EXPECT_EQ(typed, QStringLiteral("Tiê\u0301ng Viê\u0323t"));
    save();
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")).split('\r').value(1),
              QByteArray("\nTi\xea\xecng Vi\xea\xf2t"));
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.cpg")), QByteArray("1258\r\n"));

    editor.reset();
    start();
    EXPECT_EQ(boxes.take().size(), 0u);
    EXPECT_EQ(captionBox(*editor)->text(), typed);
    EXPECT_FALSE(editor->modified());
    platform::setTextCodePage(menudef::CodePage::windows1252());
}

// Text dropped on a box is offered UTF-8 as typed text is, once the drop is over, and goes where it was dropped;
// declined, the box keeps what it had.
TEST_F(EditorCodePage, DroppedTextTheCodePageCannotHoldIsOfferedUtf8AfterTheDrop)
{
    folder.write(QStringLiteral("Quillora.ini"), menuCaptioned("Menu"));
    start();
    QLineEdit* caption = captionBox(*editor);
    const auto drop = [caption](const QString& text) {
        QMimeData mime;
        mime.setText(text);
        const QPoint at(1, caption->height() / 2);
        // The drag comes in first: the box it enters becomes the drop's target.
        QDragEnterEvent entered(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caption, &entered);
        ASSERT_TRUE(entered.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caption, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        EXPECT_EQ(dropped.dropAction(), Qt::CopyAction) << "the source keeps its text";
        quillora::testing::settle();
    };
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        boxes.expect(answer);
        drop(QStringLiteral("\u0416 "));
        const auto shown = boxes.take();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].buttons, platform::Buttons::YesNo);
        EXPECT_TRUE(shown[0].text.startsWith(
            QLatin1String("The menu's code page, Windows-1252 (Western European), cannot hold what you dropped.")))
            << shown[0].text.toStdString();
    }
    EXPECT_EQ(caption->text(), QStringLiteral("\u0416 Menu"));
    save();
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")).split('\r').value(1), QByteArray("\n\xd0\x96 Menu"));
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.cpg")), QByteArray("65001\r\n"));
    platform::setTextCodePage(menudef::CodePage::windows1252());
}

TEST_F(EditorCodePage, AUtf8FolderIsReadAndWrittenInUtf8AndItsRecordKept)
{
    folder.write(QStringLiteral("Quillora.cpg"), "65001\r\n");
    folder.write(QStringLiteral("Quillora.ini"),
                 menuCaptioned("\xd0\xa1\xd0\xbf\xd1\x80\xd0\xb0\xd0\xb2\xd0\xba\xd0\xb0"));
    start();
    EXPECT_EQ(captionBox(*editor)->text(), QStringLiteral("\u0421\u043f\u0440\u0430\u0432\u043a\u0430"));
    // Every character UTF-8 holds comes in as typed, without a question.
    typeInto(captionBox(*editor), QStringLiteral("\u0905"));
    EXPECT_EQ(captionBox(*editor)->text(), QStringLiteral("\u0421\u043f\u0440\u0430\u0432\u043a\u0430\u0905"));
    save();
    const QByteArray saved = folder.read(QStringLiteral("Quillora.ini"));
    EXPECT_EQ(saved.split('\r').value(1),
              QByteArray("\n\xd0\xa1\xd0\xbf\xd1\x80\xd0\xb0\xd0\xb2\xd0\xba\xd0\xb0\xe0\xa4\x85"));
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.cpg")), QByteArray("65001\r\n"));
}

TEST_F(EditorCodePage, UnwantedUtf8LeavesTheFolderAsItWasAndWantedUtf8MovesEveryMenu)
{
    folder.write(QStringLiteral("Quillora.ini"), menuCaptioned("Caf\xe9"));
    const QByteArray sub = menuCaptioned("Men\xfc");
    folder.write(QStringLiteral("quilsub.ini"), sub);
    folder.write(QStringLiteral("notes.ini"), "caf\xe9\r\n"); // no menu of the menu program's
    start();
    ASSERT_EQ(captionBox(*editor)->text(), QStringLiteral("Caf\u00e9"));

    boxes.expect(Answer::No);
    typeInto(captionBox(*editor), QStringLiteral("\u0416"));
    auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, Icon::Question);
    EXPECT_EQ(shown[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(shown[0].caption, kTitle);
    EXPECT_TRUE(shown[0].text.contains(QLatin1String("Windows-1252"))) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(QLatin1String("an earlier menu program shows its text garbled")))
        << shown[0].text.toStdString();
    EXPECT_EQ(captionBox(*editor)->text(), QStringLiteral("Caf\u00e9"));
    // A screen reader's text goes through the same filter, and is refused without a question.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(captionBox(*editor));
    ASSERT_NE(access, nullptr);
    access->setText(QAccessible::Value, QStringLiteral("\u0416"));
    EXPECT_EQ(captionBox(*editor)->text(), QStringLiteral("Caf\u00e9"));
    save();
    EXPECT_FALSE(folder.exists(QStringLiteral("Quillora.cpg"))) << "a Western folder needs no record";
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")).split('\r').value(1), QByteArray("\nCaf\xe9"));

    // Pasted, and taken: the menu is saved in UTF-8, and so is every other menu of the folder.
    boxes.expect(Answer::Yes);
    captionBox(*editor)->setFocus();
    QTest::keyClick(captionBox(*editor), Qt::Key_End);
    QGuiApplication::clipboard()->setText(QStringLiteral(" \u0416"));
    QTest::keyClick(captionBox(*editor), Qt::Key_V, Qt::ControlModifier);
    quillora::testing::settle();
    ASSERT_EQ(boxes.take().size(), 1u);
    EXPECT_EQ(captionBox(*editor)->text(), QStringLiteral("Caf\u00e9 \u0416"));
    typeInto(captionBox(*editor), QStringLiteral("\u0905")); // no second question
    EXPECT_EQ(boxes.take().size(), 0u);
    save();
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.cpg")), QByteArray("65001\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")).split('\r').value(1),
              QByteArray("\nCaf\xc3\xa9 \xd0\x96\xe0\xa4\x85"));
    QByteArray movedSub = sub;
    movedSub.replace("Men\xfc", "Men\xc3\xbc");
    EXPECT_EQ(folder.read(QStringLiteral("quilsub.ini")), movedSub);
    EXPECT_EQ(folder.read(QStringLiteral("notes.ini")), QByteArray("caf\xe9\r\n"));
    platform::setTextCodePage(menudef::CodePage::windows1252());
}

} // namespace
} // namespace quillora::editor::test
