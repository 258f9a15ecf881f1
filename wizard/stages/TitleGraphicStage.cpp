#include "wizard/stages/TitleGraphicStage.h"

#include "menudef/DiscName.h"
#include "platform/Controls.h"
#include "platform/Files.h"
#include "platform/ListBoxes.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Twips.h"
#include "wizard/stages/StageForm.h"

#include <QGroupBox>
#include <QSignalBlocker>
#include <optional>

namespace quillora::wizard {

using platform::placeTwips;

namespace {

// The bitmap goes onto the CD beside the menu: a name Windows would not open from there is refused as the
// menu's own name is, in the same words.
std::optional<QString> discNameProblem(const QString& name)
{
    const auto problem = menudef::discNameProblem(name.toStdString(), platform::textCodePage());
    if (!problem)
        return std::nullopt;
    return QStringLiteral("The title graphic's file name \"%1\" %2.").arg(name, QString::fromStdString(problem->text));
}

// Why a bitmap's name cannot be taken when the author picks it, or nothing. A name the code page cannot hold
// is told at Finish, which names what the menu file cannot store.
std::optional<QString> refusedWhenPicked(const QString& name)
{
    if (holdsLineBreak(name))
        return QStringLiteral("The title graphic's file name holds a line break, which a menu file cannot store.\r"
                              "Please rename the file and choose it again.");
    if (const auto problem = platform::isNameHeld(name) ? discNameProblem(name) : std::nullopt)
        return *problem + QStringLiteral("\rPlease rename the file and choose it again.");
    return std::nullopt;
}

} // namespace

TitleGraphicStage::TitleGraphicStage(StageForm& form, QGroupBox* frame) : window_(frame->window())
{
    form.fixedText(frame,
                   QStringLiteral("Please locate the bitmap you wish to use as the title graphic image below. This "
                                  "will be copied to the current Quillora Directory."),
                   kInnerLeft, 300, kInnerWidth, 615);
    nameBox_ = new platform::AnsiLineEdit(frame);
    nameBox_->setObjectName(QStringLiteral("Text1"));
    nameBox_->setAccessibleName(QStringLiteral("Text1"));
    placeTwips(nameBox_, kInnerLeft, 960, kInnerWidth, 315);

    driveList_ = new platform::DriveListBox(frame);
    driveList_->setObjectName(QStringLiteral("Drive1"));
    driveList_->setAccessibleName(QStringLiteral("Drive1"));
    placeTwips(driveList_, 2160, 1380, 1815, 315);
    // Both lists stay empty until list() opens the program folder, so no other folder is listed first.
    folderList_ = new platform::DirListBox(frame, platform::ListedLater{});
    folderList_->setObjectName(QStringLiteral("Dir1"));
    folderList_->setAccessibleName(QStringLiteral("Dir1"));
    placeTwips(folderList_, 2160, 1800, 1815, 2520);
    bitmapList_ = new platform::FileListBox(frame, platform::ListedLater{}, QStringLiteral("*.bmp"));
    bitmapList_->setObjectName(QStringLiteral("File1"));
    bitmapList_->setAccessibleName(QStringLiteral("File1"));
    placeTwips(bitmapList_, kInnerLeft, 1380, 1935, 2940);

    QObject::connect(driveList_, &platform::DriveListBox::driveChanged, this, [this] { openChosenDrive(); });
    QObject::connect(folderList_, &platform::DirListBox::pathChanged, this, [this] { listChosenFolder(); });
    QObject::connect(bitmapList_, &platform::FileListBox::fileClicked, this, [this] { takePickedBitmap(); });
}

void TitleGraphicStage::start()
{
    nameBox_->setText(QString());
}

void TitleGraphicStage::list()
{
    if (listed_)
        return;
    listed_ = true;
    const QString folder = platform::programFolder();
    if (!folder.isEmpty()) {
        // Keep the drive list in step with the folder the lists start in.
        const QSignalBlocker quiet(driveList_);
        driveList_->setDrive(folder.left(2));
    }
    // Opening the folder lists its bitmaps too (pathChanged), each folder read as it is now.
    folderList_->openFirst(folder);
    pickLikelyBitmap();
}

void TitleGraphicStage::pickLikelyBitmap()
{
    // Names the author could not pick either are passed over.
    bool first = true;
    for (int i = 0; i < bitmapList_->listCount(); ++i) {
        const QString name = bitmapList_->entry(i).toLower();
        if (refusedWhenPicked(bitmapList_->entry(i)))
            continue;
        if (first)
            bitmapList_->setListIndex(i);
        first = false;
        if (name.startsWith(QLatin1String("logo")) || name.startsWith(QLatin1String("back")) ||
            name.startsWith(QLatin1String("main"))) {
            bitmapList_->setListIndex(i);
            break;
        }
    }
}

void TitleGraphicStage::focus()
{
    list();
    folderList_->setFocus();
}

QString TitleGraphicStage::bitmapName() const
{
    return nameBox_->text();
}

bool TitleGraphicStage::bitmapFound() const
{
    // The tests short-circuit, so the disk is asked only about a plain name of four characters or
    // more.
    const QString bitmap = nameBox_->text();
    // A name that leads into another folder, or a pattern, never names the one bitmap the author chose.
    return bitmap.size() >= 4 && !platform::hasPathSeparator(bitmap) && !platform::hasWildcard(bitmap) &&
           platform::fileExists(platform::joinPath(bitmapList_->path(), bitmap));
}

bool TitleGraphicStage::bitmapNameStorable()
{
    const QString name = nameBox_->text();
    if (!platform::isNameHeld(name)) {
        // Line 3 could only name it with "?" in place of what Windows-1252 cannot hold: a file that is not there.
        platform::plainMessage(window_, QStringLiteral("The title graphic's file name holds characters a menu file "
                                                       "cannot store.\rPlease rename the file and choose it again.\r\r"
                                                       "The menu was not saved."));
        return false;
    }
    if (const auto problem = discNameProblem(name)) {
        platform::plainMessage(window_, *problem + QStringLiteral("\r\rThe menu was not saved."));
        return false;
    }
    return true;
}

bool TitleGraphicStage::copyIntoProgramFolder()
{
    const QString folder = platform::programFolder();
    const QString listFolder = bitmapList_->path();
    if (folder == listFolder)
        return true;
    const QString bitmap = nameBox_->text();
    const QString source = platform::joinPath(listFolder, bitmap);
    const QString target = platform::joinPath(folder, bitmap);
    if (platform::sameFile(source, target))
        return true;
    const auto copied = platform::copyFile(source, target);
    if (copied)
        return true;
    QString error = copied.reason();
    // The reason names the file where the system gave it one; where it gave none, the file is named before it.
    if (!error.contains(target, Qt::CaseInsensitive) && !error.contains(source, Qt::CaseInsensitive))
        error = QStringLiteral("%1: %2").arg(target, error);
    platform::plainMessage(window_, QStringLiteral("The title graphic could not be copied into the menu folder:\r"
                                                   "%1\r\rThe menu was not saved.")
                                        .arg(error));
    return false;
}

void TitleGraphicStage::openChosenDrive()
{
    platform::openChosenDrive(window_, *driveList_, *folderList_);
}

void TitleGraphicStage::listChosenFolder()
{
    // The name box keeps its text here, so a name already entered is from now on looked for in the
    // new folder.
    bitmapList_->setPath(folderList_->path());
}

void TitleGraphicStage::takePickedBitmap()
{
    if (bitmapList_->listIndex() < 0)
        return;
    const QString name = bitmapList_->fileName();
    // A name the menu's code page cannot hold is offered UTF-8 as the author picks it, as typed text is; declined,
    // it is told at Finish.
    if (!holdsLineBreak(name))
        platform::takesName(window_, name);
    if (const auto refusal = refusedWhenPicked(name)) {
        platform::plainMessage(window_, *refusal);
        return;
    }
    nameBox_->setText(name);
}

} // namespace quillora::wizard
