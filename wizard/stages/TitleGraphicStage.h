#pragma once
// Stage 1: the title graphic, picked from a bitmap list with drive and folder lists beside it.

#include <QObject>
#include <QString>

class QGroupBox;
class QWidget;

namespace quillora::platform {
class AnsiLineEdit;
class DirListBox;
class DriveListBox;
class FileListBox;
} // namespace quillora::platform

namespace quillora::wizard {

class StageForm;

// A QObject only to be the context of its controls' handlers: they go when the stage goes.
class TitleGraphicStage : public QObject {
public:
    TitleGraphicStage(StageForm& form, QGroupBox* frame);

    // The start of a run: no name is chosen.
    void start();
    // Lists the program folder and picks the first bitmap, or the first whose name suggests a title graphic
    // (logo, back, main): once, when the stage is first shown or just after the window's first frame,
    // whichever comes first, so the first frame reads no folder it does not show.
    void list();
    void focus();

    QString bitmapName() const;
    // Whether the name typed or picked is one bitmap in the folder listed.
    bool bitmapFound() const;
    // Whether a menu file can hold the bitmap's name; tells the author when not.
    bool bitmapNameStorable();
    // Copies the bitmap into the program folder unless it is there already; tells the author when it fails.
    bool copyIntoProgramFolder();

private:
    void pickLikelyBitmap();
    void openChosenDrive();
    void listChosenFolder();
    void takePickedBitmap();

    QWidget* window_;
    platform::AnsiLineEdit* nameBox_ = nullptr;
    platform::DriveListBox* driveList_ = nullptr;
    platform::DirListBox* folderList_ = nullptr;
    platform::FileListBox* bitmapList_ = nullptr;
    bool listed_ = false;
};

} // namespace quillora::wizard
