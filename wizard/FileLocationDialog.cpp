/*
 * Lets the author browse to a target and hands the folder and name back through a result the
 * caller owns. Control runs down a chain: a new drive moves the folder list, a new folder refills
 * the file list, and a picked file fills the name box. The constructor lays out and fills
 * everything for the plain case; setMode then adapts it and is meant to run once, before the
 * dialog is shown. The result is written only as the dialog closes.
 */
#include "wizard/FileLocationDialog.h"

#include "platform/Controls.h"
#include "platform/ListBoxes.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Twips.h"
#include "wizard/stages/StageForm.h"

#include <QLabel>
#include <QPushButton>

namespace quillora::wizard {

using platform::placeTwips;

namespace {
// Sizes are in twips, 1440 to the inch; at 15 twips per pixel the inner area is 393 by 369 pixels.
constexpr double kDialogWidth = 5895;
constexpr double kDialogHeight = 5535;

// The controls' places as designed; the modes and the start-up move them from here.
constexpr double FileLeft = 120, FileTop = 1320, FileWidth = 2775, FileHeight = 3570;
// The right edge is 3000 + 2775 = 5775, which leaves the 120-twip margin inside 5895.
constexpr double DriveLeft = 3000, DriveTop = 960, DriveWidth = 2775, DriveHeight = 315;
// The bottom edge is 1320 + 3630 = 4950, just above the buttons at 5040.
constexpr double DirLeft = 3000, DirTop = 1320, DirWidth = 2775, DirHeight = 3630;
constexpr double TextLeft = 120, TextTop = 960, TextWidth = 2775, TextHeight = 315;

// These four read a control's present place back in twips, so a later move starts from where the
// control really is, not from the design constants.
double leftTwips(const QWidget* w)
{
    return platform::pixelsToTwipsX(w->x());
}
double topTwips(const QWidget* w)
{
    return platform::pixelsToTwipsY(w->y());
}
double widthTwips(const QWidget* w)
{
    return platform::pixelsToTwipsX(w->width());
}
double heightTwips(const QWidget* w)
{
    return platform::pixelsToTwipsY(w->height());
}
} // namespace

FileLocationDialog::FileLocationDialog(QWidget* wizard, FileLocationResult& result)
    : QDialog(wizard, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      result_(result)
{
    setObjectName(QStringLiteral("GetFile"));
    // A window does not take its parent's font by itself; the dialog wears the wizard's.
    setFont(wizard->font());
    // A placeholder title; each mode sets its own.
    setWindowTitle(QStringLiteral("File Location..."));
    // The design's sizes are the inner area: every control fits inside with the same 120-twip margins.
    setFixedSize(platform::twipsToPixelsX(kDialogWidth), platform::twipsToPixelsY(kDialogHeight));

    instructions_ = new QLabel(this);
    instructions_->setObjectName(QStringLiteral("Label1"));
    instructions_->setWordWrap(true);
    instructions_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(instructions_, 120, 120, 5535, 615);

    nameBox_ = new platform::AnsiLineEdit(this);
    nameBox_->setObjectName(QStringLiteral("Text1"));
    nameBox_->setAccessibleName(QStringLiteral("Text1"));
    placeTwips(nameBox_, TextLeft, TextTop, TextWidth, TextHeight);

    fileList_ = new platform::FileListBox(this);
    fileList_->setObjectName(QStringLiteral("File1"));
    fileList_->setAccessibleName(QStringLiteral("File1"));
    placeTwips(fileList_, FileLeft, FileTop, FileWidth, FileHeight);

    driveList_ = new platform::DriveListBox(this);
    driveList_->setObjectName(QStringLiteral("Drive1"));
    driveList_->setAccessibleName(QStringLiteral("Drive1"));
    placeTwips(driveList_, DriveLeft, DriveTop, DriveWidth, DriveHeight);

    folderList_ = new platform::DirListBox(this);
    folderList_->setObjectName(QStringLiteral("Dir1"));
    folderList_->setAccessibleName(QStringLiteral("Dir1"));
    placeTwips(folderList_, DirLeft, DirTop, DirWidth, DirHeight);

    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("Command1"));
    okButton_->setAccessibleName(QStringLiteral("OK"));
    okButton_->setDefault(true);
    placeTwips(okButton_, 2760, 5040, 1455, 375);

    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("Command2"));
    cancelButton_->setAccessibleName(QStringLiteral("Cancel"));
    // Without this, Cancel would become the default button when focused; now Enter goes to OK even
    // then.
    cancelButton_->setAutoDefault(false);
    placeTwips(cancelButton_, 4320, 5040, 1455, 375);

    setTabOrder(nameBox_, fileList_);
    setTabOrder(fileList_, driveList_);
    setTabOrder(driveList_, folderList_);
    setTabOrder(folderList_, okButton_);
    setTabOrder(okButton_, cancelButton_);

    // Start on the current drive as the toolkit's drive list did, before its handler is connected.
    driveList_->setDrive(QString(platform::currentDrive()));

    // Connected before the folder and file lists get their first paths, so those handlers can
    // already run during the rest of the start-up.
    connect(driveList_, &platform::DriveListBox::driveChanged, this, &FileLocationDialog::openChosenDrive);
    connect(folderList_, &platform::DirListBox::pathChanged, this, &FileLocationDialog::listChosenFolder);
    connect(fileList_, &platform::FileListBox::fileClicked, this, &FileLocationDialog::takePickedFile);
    connect(fileList_, &platform::FileListBox::fileDoubleClicked, this, &FileLocationDialog::confirmPickedFile);
    connect(okButton_, &QPushButton::clicked, this, &FileLocationDialog::confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &FileLocationDialog::cancel);

    setWindowIcon(wizard->windowIcon());

    folderList_->setPath(platform::programFolder());
    folderList_->setDrive(driveList_->driveLetter());
    // Set directly, so the file list agrees with the folder list whether or not a change was
    // reported above.
    fileList_->setPath(folderList_->path());

    // Lines up the bottoms of the two lists. With the designed sizes the file list's top moves
    // from 1320 to 1320 + 3630 - 3570 = 1380.
    placeTwips(fileList_, FileLeft, topTwips(folderList_) + heightTwips(folderList_) - heightTwips(fileList_),
               widthTwips(fileList_), heightTwips(fileList_));

    platform::centreOnScreen(this);
}

// Each mode changes the layout the constructor made and does not undo another mode's changes, so a
// second call with a different mode would leave controls hidden or stretched.
void FileLocationDialog::setMode(Mode mode)
{
    switch (mode) {
    case Mode::DocumentOrProgram:
        setWindowTitle(QStringLiteral("Open Document or Program..."));
        instructions_->setText(
            QStringLiteral("Locate below the program or file you wish to open. Once you have located the "
                           "file, then click \"OK\"."));
        break;
    case Mode::Directory: {
        setWindowTitle(QStringLiteral("Open Directory..."));
        instructions_->setText(QStringLiteral("Locate below the directory you wish to open. Once you have located the "
                                              "directory, then click \"OK\"."));
        nameBox_->hide();
        // Hidden but still in use: confirm takes the folder from this list's path.
        fileList_->hide();
        const double fileLeft = leftTwips(fileList_);
        // Stretches both lists to the left over the freed column while their right edge stays:
        // from 3000 to 120, the width grows from 2775 to 3000 + 2775 - 120 = 5655.
        for (QWidget* list : {static_cast<QWidget*>(driveList_), static_cast<QWidget*>(folderList_)})
            placeTwips(list, fileLeft, topTwips(list), leftTwips(list) + widthTwips(list) - fileLeft,
                       heightTwips(list));
        break;
    }
    case Mode::SubMenu: {
        setWindowTitle(QStringLiteral("Open New Quillora Menu..."));
        instructions_->setText(QStringLiteral(
            "Locate below the sub-menu you wish to open. Once you have located the sub-menu, then click \"OK\". If "
            "the submenu does not yet exist then type the name of the submenu and click \"OK\""));
        driveList_->hide();
        folderList_->hide();
        const QString folder = platform::programFolder();
        driveList_->setDrive(folder.left(1));
        // The folder is set after the drive, because a drive change can move the folder list
        // through openChosenDrive; the program folder must have the last word.
        folderList_->setPath(folder);
        const double fileLeft = leftTwips(fileList_);
        // The hidden lists still have their places, and their right edges give the new widths:
        // 5775 - 120 = 5655 twips for the file list and the name box alike.
        placeTwips(fileList_, fileLeft, topTwips(fileList_), leftTwips(driveList_) + widthTwips(driveList_) - fileLeft,
                   heightTwips(fileList_));
        placeTwips(nameBox_, leftTwips(nameBox_), topTwips(nameBox_),
                   leftTwips(folderList_) + widthTwips(folderList_) - fileLeft, heightTwips(nameBox_));
        fileList_->setPattern(QStringLiteral("Quil*.INI"));
        platform::doEvents();
        // An empty list is only a warning, as the name can still be typed. CommandBuilder sets the
        // mode before showing the dialog, so this message comes first.
        if (fileList_->listCount() == 0)
            platform::plainMessage(this, QStringLiteral("No INI Files found in Current Directory\r"
                                                        "Please type the INI name and remember to\r"
                                                        "Include it with the program."));
        break;
    }
    }
}

void FileLocationDialog::openChosenDrive()
{
    // The qualifier is needed: the bare name would find this method instead of the platform's
    // function.
    platform::openChosenDrive(this, *driveList_, *folderList_);
}

void FileLocationDialog::listChosenFolder()
{
    // This must keep working in Directory mode, where the file list is out of sight but still
    // supplies the folder handed back.
    fileList_->setPath(folderList_->path());
}

// On a refusal the name box keeps its earlier text. The click signal ignores the returned value.
bool FileLocationDialog::takePickedFile()
{
    const QString name = fileList_->fileName();
    if (holdsLineBreak(name)) {
        platform::plainMessage(this, QStringLiteral("This file's name holds a line break, which a menu file cannot "
                                                    "store.\rPlease rename the file and choose it again."));
        return false;
    }
    nameBox_->setText(name);
    return true;
}

// The name is tested again because confirming after a refusal would hand back whatever older text
// the name box holds.
void FileLocationDialog::confirmPickedFile()
{
    // The double click's first click has taken the name already, or refused it.
    if (!holdsLineBreak(fileList_->fileName()))
        confirm();
}

// The result is filled before accept ends the dialog, since the caller reads it next. An empty
// name is passed on unchecked; CommandBuilder treats it as nothing built in the modes that need a
// name.
void FileLocationDialog::confirm()
{
    result_.cancelled = false;
    result_.folder = fileList_->path();
    result_.name = nameBox_->text();
    accept();
}

void FileLocationDialog::cancel()
{
    result_.cancelled = true;
    // Calls the base class by name: a plain reject would come back here through the override and
    // never end.
    QDialog::reject();
}

// Without this override, Escape would leave the cancelled flag as it was, perhaps false from an
// earlier OK, and the caller would build a command from the old folder and name.
void FileLocationDialog::reject()
{
    cancel();
}

} // namespace quillora::wizard
