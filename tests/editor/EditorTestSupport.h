#pragma once
// What the editor window, preview and load/save tests share: a started editor in a fresh program folder,
// menu files written line by line, and the boxes the editor shows.

#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "editor/OpenIniDialog.h"
#include "editor/PreviewWindow.h"
#include "platform/ListBoxes.h"
#include "platform/Program.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace quillora::editor::test {

inline const QString kTitle = QStringLiteral("Quillora Menu Editor");

// Lines of a file, each followed by CR LF; bytes are Windows-1252 ("\xB6" is the pilcrow).
inline QByteArray crlfLines(std::initializer_list<const char*> lines)
{
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// A menu as a writer leaves it: header, caption "Test", bitmap logo.bmp, gap, settings, buttons, end marker.
// Each button is caption, height, command, argument, exit flag.
struct TestButton {
    const char* caption;
    const char* height;
    const char* command;
    const char* argument;
    const char* exitFlag;
};
inline QByteArray menuBytes(const std::vector<TestButton>& buttons, const char* gap = "0",
                            const char* header = "Quillora Setup Wizard Menu Definition File. Version: 2.0.0")
{
    QByteArray bytes = crlfLines({header, "Test", "logo.bmp", gap, "20", "0", "-1", "-1", "-1", ""});
    for (const TestButton& b : buttons)
        bytes += crlfLines({b.caption, b.height, b.command, b.argument, b.exitFlag});
    return bytes + crlfLines({"", "", ""});
}

// n buttons "B0".."Bn-1", heights 25, commands "c0"..
inline std::vector<TestButton> numberedButtons(int n)
{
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

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setProgramTitle(kTitle); }

    // Starts the editor as the program would; the flag file is written first unless firstUse.
    void start(const QString& commandLine = {}, bool firstUse = false)
    {
        if (!firstUse && !folder.exists(QStringLiteral("INIProg.ini")))
            folder.write(QStringLiteral("INIProg.ini"), "flag\r\n");
        editor = std::make_unique<EditorWindow>(state, commandLine);
        testing::settle();
    }

    PreviewWindow& preview() { return editor->preview(); }
    QPushButton* button(int i) { return editor->preview().LButton[static_cast<std::size_t>(i)]; }

    // Captions of the buttons shown, top to bottom.
    QStringList shownCaptions()
    {
        QStringList out;
        for (QPushButton* b : editor->preview().LButton)
            if (b->isVisibleTo(&editor->preview()))
                out << b->text();
        return out;
    }

    // Runs "&Open"; the dialog picks name from its list (empty: Cancel).
    void openThroughDialog(const QString& name)
    {
        modal.expect([name](QDialog& shown) {
            auto* dialog = qobject_cast<OpenIniDialog*>(&shown);
            ASSERT_NE(dialog, nullptr);
            if (name.isEmpty()) {
                dialog->Command2->click();
                return;
            }
            int found = -1;
            for (int i = 0; i < dialog->File1->listCount(); ++i)
                if (dialog->File1->entry(i) == name)
                    found = i;
            ASSERT_GE(found, 0) << name.toStdString();
            dialog->File1->setListIndex(found);
            dialog->Command1->click();
        });
        editor->Command7->click();
    }

    testing::ProgramFolder folder{QStringLiteral("D=%1/d")};
    testing::ScriptedBoxes boxes;
    testing::ScriptedModal modal;
    EditorState state;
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
        addFiles();
        editor = std::make_unique<EditorWindow>(state, QString());
        editor->show();
        testing::settle();
        boxes.take();
        editor->setModified(false);
    }

    QPushButton* button(int i) { return editor->preview().LButton[static_cast<std::size_t>(i)]; }

    testing::ProgramFolder folder;
    testing::ScriptedBoxes boxes;
    testing::ScriptedModal modal;
    EditorState state;
    std::unique_ptr<EditorWindow> editor;
};

// The store's fields of button i as the editor holds them.
inline QString heightText(const EditorState& state, int i)
{
    return QString::fromStdString(state.menu.buttons.at(static_cast<std::size_t>(i)).height);
}
inline void setHeightText(EditorState& state, int i, const QString& text)
{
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
    return std::stoi(state.menu.buttons.at(static_cast<std::size_t>(i)).exitFlag);
}
inline QString expiryMessage(const EditorState& state)
{
    return QString::fromStdString(state.menu.settings.message);
}

inline void expectBox(const testing::ShownBox& box, const QString& text, const QString& caption,
                      platform::Icon icon = platform::Icon::None, platform::Buttons buttons = platform::Buttons::Ok)
{
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, caption);
    EXPECT_EQ(box.icon, icon);
    EXPECT_EQ(box.buttons, buttons);
}

} // namespace quillora::editor::test
