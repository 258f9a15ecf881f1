#pragma once
// Form5: the Open INI File dialog, which picks another menu file of the program folder.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace quillora::platform {
class FileListBox;
}

namespace quillora::editor {

class OpenIniDialog : public QDialog {
    Q_OBJECT
public:
    // Load: lists the menu files of the program folder and selects fileName. Open hands the name chosen back
    // in fileName, Cancel an empty name. Show it with platform::showModal.
    OpenIniDialog(QWidget* parent, QString& fileName);

    // The close box and Escape hand back nothing chosen, as Cancel does.
    void reject() override;

private:
    void openSelected();

    QLabel* listLabel_ = nullptr;
    platform::FileListBox* fileList_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    QString& fileName_;
};

} // namespace quillora::editor
