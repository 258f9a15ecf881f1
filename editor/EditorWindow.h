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
    // The number of buttons, as the No of Buttons bar shows it.
    int buttonCount() const override;
    bool requestButtonCount(int count) override;

    // The menu definition file loaded (a name without folder); the Open INI File dialog writes it.
    QString currentFileName;

    PreviewWindow& preview() { return *preview_; }

    // Reads the file named by the current file name from the program folder into the editor.
    void loadMenu();
    // Writes the menu under the name in the INI file name box; true when the file was written.
    bool saveMenu();

    // The information frame, which covers the fields until the author is done reading.
    void showInformation();
    void hideInformation();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startUp(const QString& commandLine);

    void exitEditor();
    void showHelp();
    void openMenuFile();
    void showAnimationSettings();
    void showExpirySettings();
    void defaultNameClicked();
    void buttonCountChanged();
    void gapChanged();
    void bitmapNameChanged();
    void captionChanged();

    QLabel* buttonCountLabel_ = nullptr;
    QLabel* buttonCountValue_ = nullptr;
    QScrollBar* buttonCountBar_ = nullptr;
    QLabel* gapLabel_ = nullptr;
    QLabel* gapValue_ = nullptr;
    QScrollBar* gapBar_ = nullptr;
    QLabel* bitmapLabel_ = nullptr;
    QLabel* moreInfoLink_ = nullptr;
    platform::AnsiLineEdit* bitmapBox_ = nullptr;
    QLabel* captionLabel_ = nullptr;
    platform::AnsiLineEdit* captionBox_ = nullptr;
    QLabel* fileNameLabel_ = nullptr;
    QCheckBox* defaultNameCheck_ = nullptr;
    platform::AnsiLineEdit* fileNameBox_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* animationButton_ = nullptr;
    QPushButton* expiryButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QGroupBox* informationFrame_ = nullptr;
    QPlainTextEdit* informationBox_ = nullptr;
    QPushButton* doneReadingButton_ = nullptr;
    QPushButton* viewHelpButton_ = nullptr;

    EditorState& state_;
    std::unique_ptr<PreviewWindow> preview_;
    bool modified_ = false;
    bool ready_ = false;
    bool bitmapReload_ = true;
};

} // namespace quillora::editor
