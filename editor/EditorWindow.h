#pragma once
// Form2: the editor's main window, "Menu Editor - Quillora".

#include "editor/EditorState.h"
#include "editor/PreviewHost.h"

#include <QFont>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace quillora::platform {
class AnsiLineEdit;
class SingleInstance;
} // namespace quillora::platform

namespace quillora::editor {

class PreviewWindow;

class EditorWindow : public QWidget, public PreviewHost {
    Q_OBJECT
public:
    // Builds the window and runs the start-up with the program's own command line.
    explicit EditorWindow(EditorState& state);
    // The same with a given command line (the text after the program's name).
    EditorWindow(EditorState& state, const QString& commandLine);
    ~EditorWindow() override;

    // Starts the editor unless another copy is running; then it returns nothing and has touched nothing.
    static std::unique_ptr<EditorWindow> start(EditorState& state, platform::SingleInstance& instance,
                                               const QString& commandLine);

    bool modified() const { return modified_; }
    void setModified(bool on) override { modified_ = on; }
    // False until a menu file has been loaded; the preview rebuild does nothing meanwhile.
    bool ready() const override { return ready_; }
    // The next preview rebuild loads the title bitmap again.
    bool bitmapReload() const override { return bitmapReload_; }
    void setBitmapReload(bool on) override { bitmapReload_ = on; }
    // The number of buttons: the value of HScroll1.
    int buttonCount() const override;
    bool requestButtonCount(int count) override;

    // The menu definition file loaded (a name without folder); the Open INI File dialog writes it.
    QString currentFileName;

    PreviewWindow& preview() { return *preview_; }

    // Reads the file named by the current file name from the program folder into the editor.
    void loadMenu();
    // Writes the menu under the name in Text5; true when the file was written.
    bool saveMenu();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QScrollBar* HScroll2 = nullptr;
    std::array<QLabel*, 2> Label7{};
    QLabel* Label8 = nullptr;
    platform::AnsiLineEdit* Text1 = nullptr;
    platform::AnsiLineEdit* Text6 = nullptr;
    QLabel* Label13 = nullptr;
    QCheckBox* Check2 = nullptr;
    platform::AnsiLineEdit* Text5 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QPlainTextEdit* Text4 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command6 = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startUp(const QString& commandLine);
    void showInformation();

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Check2_Click();
    void Label8_Click();
    void HScroll1_Change();
    void HScroll2_Change();
    void Text1_Change();
    void Text6_Change();

    EditorState& state_;
    std::unique_ptr<PreviewWindow> preview_;
    bool modified_ = false;
    bool ready_ = false;
    bool bitmapReload_ = true;
};

} // namespace quillora::editor
