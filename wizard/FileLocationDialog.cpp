#include "wizard/FileLocationDialog.h"

#include "platform/Controls.h"
#include "platform/ListBoxes.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace quillora::wizard {

using platform::placeTwips;

namespace {
constexpr double DialogWidth = 5895;
constexpr double DialogHeight = 5535;

// The controls' places as designed; the modes and the start-up move them from here.
constexpr double FileLeft = 120, FileTop = 1320, FileWidth = 2775, FileHeight = 3570;
constexpr double DriveLeft = 3000, DriveTop = 960, DriveWidth = 2775, DriveHeight = 315;
constexpr double DirLeft = 3000, DirTop = 1320, DirWidth = 2775, DirHeight = 3630;
constexpr double TextLeft = 120, TextTop = 960, TextWidth = 2775, TextHeight = 315;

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
    setWindowTitle(QStringLiteral("File Location..."));
    // The design's sizes are the inner area: every control fits inside with the same 120-twip margins.
    setFixedSize(platform::twipsToPixelsX(DialogWidth), platform::twipsToPixelsY(DialogHeight));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(Label1, 120, 120, 5535, 615);

    Text1 = new platform::AnsiLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Text1"));
    placeTwips(Text1, TextLeft, TextTop, TextWidth, TextHeight);

    File1 = new platform::FileListBox(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(QStringLiteral("File1"));
    placeTwips(File1, FileLeft, FileTop, FileWidth, FileHeight);

    Drive1 = new platform::DriveListBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setAccessibleName(QStringLiteral("Drive1"));
    placeTwips(Drive1, DriveLeft, DriveTop, DriveWidth, DriveHeight);

    Dir1 = new platform::DirListBox(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setAccessibleName(QStringLiteral("Dir1"));
    placeTwips(Dir1, DirLeft, DirTop, DirWidth, DirHeight);

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("OK"));
    Command1->setDefault(true);
    placeTwips(Command1, 2760, 5040, 1455, 375);

    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAccessibleName(QStringLiteral("Cancel"));
    Command2->setAutoDefault(false);
    placeTwips(Command2, 4320, 5040, 1455, 375);

    setTabOrder(Text1, File1);
    setTabOrder(File1, Drive1);
    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, Command1);
    setTabOrder(Command1, Command2);

    // Start on the current drive as the toolkit's drive list did, before its handler is connected.
    Drive1->setDrive(QString(platform::currentDrive()));

    connect(Drive1, &platform::DriveListBox::driveChanged, this, &FileLocationDialog::Drive1_Change);
    connect(Dir1, &platform::DirListBox::pathChanged, this, &FileLocationDialog::Dir1_Change);
    connect(File1, &platform::FileListBox::fileClicked, this, &FileLocationDialog::File1_Click);
    connect(File1, &platform::FileListBox::fileDoubleClicked, this, &FileLocationDialog::File1_DblClick);
    connect(Command1, &QPushButton::clicked, this, &FileLocationDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FileLocationDialog::Command2_Click);

    setWindowIcon(wizard->windowIcon());

    Dir1->setPath(platform::programFolder());
    Dir1->setDrive(Drive1->driveLetter());
    File1->setPath(Dir1->path());

    placeTwips(File1, FileLeft, topTwips(Dir1) + heightTwips(Dir1) - heightTwips(File1), widthTwips(File1),
               heightTwips(File1));

    platform::centreOnScreen(this);
}

void FileLocationDialog::setMode(Mode mode)
{
    switch (mode) {
    case Mode::DocumentOrProgram:
        setWindowTitle(QStringLiteral("Open Document or Program..."));
        Label1->setText(QStringLiteral("Locate below the program or file you wish to open. Once you have located the "
                                       "file, then click \"OK\"."));
        break;
    case Mode::Directory: {
        setWindowTitle(QStringLiteral("Open Directory..."));
        Label1->setText(QStringLiteral("Locate below the directory you wish to open. Once you have located the "
                                       "directory, then click \"OK\"."));
        Text1->hide();
        File1->hide();
        const double fileLeft = leftTwips(File1);
        for (QWidget* list : {static_cast<QWidget*>(Drive1), static_cast<QWidget*>(Dir1)})
            placeTwips(list, fileLeft, topTwips(list), leftTwips(list) + widthTwips(list) - fileLeft,
                       heightTwips(list));
        break;
    }
    case Mode::SubMenu: {
        setWindowTitle(QStringLiteral("Open New Quillora Menu..."));
        Label1->setText(QStringLiteral(
            "Locate below the sub-menu you wish to open. Once you have located the sub-menu, then click \"OK\". If "
            "the submenu does not yet exist then type the name of the submenu and click \"OK\""));
        Drive1->hide();
        Dir1->hide();
        const QString folder = platform::programFolder();
        Drive1->setDrive(folder.left(1));
        Dir1->setPath(folder);
        const double fileLeft = leftTwips(File1);
        placeTwips(File1, fileLeft, topTwips(File1), leftTwips(Drive1) + widthTwips(Drive1) - fileLeft,
                   heightTwips(File1));
        placeTwips(Text1, leftTwips(Text1), topTwips(Text1), leftTwips(Dir1) + widthTwips(Dir1) - fileLeft,
                   heightTwips(Text1));
        File1->setPattern(QStringLiteral("Quil*.INI"));
        platform::doEvents();
        if (File1->listCount() == 0)
            platform::plainMessage(this, QStringLiteral("No INI Files found in Current Directory\r"
                                                        "Please type the INI name and remember to\r"
                                                        "Include it with the program."));
        break;
    }
    }
}

void FileLocationDialog::Drive1_Change()
{
    platform::openChosenDrive(this, *Drive1, *Dir1);
}

void FileLocationDialog::Dir1_Change()
{
    File1->setPath(Dir1->path());
}

void FileLocationDialog::File1_Click()
{
    Text1->setText(File1->fileName());
}

void FileLocationDialog::File1_DblClick()
{
    Command1_Click();
}

void FileLocationDialog::Command1_Click()
{
    result_.cancelled = false;
    result_.folder = File1->path();
    result_.name = Text1->text();
    accept();
}

void FileLocationDialog::Command2_Click()
{
    result_.cancelled = true;
    QDialog::reject();
}

void FileLocationDialog::reject()
{
    Command2_Click();
}

} // namespace quillora::wizard
