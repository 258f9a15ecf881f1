/*
 * Lets the user pick one of the program folder's files matching quil*.ini and hands the choice
 * back through a string the caller owns, which must outlive the dialog. The constructor builds the
 * controls, fills the list and preselects the name already in that string. The Open button and a
 * double click both end in openSelected, which stores the name and accepts; cancelling goes
 * through reject, which empties it.
 */
#include "editor/OpenIniDialog.h"

#include "editor/Icons.h"
#include "platform/Fonts.h"
#include "platform/ListBoxes.h"
#include "platform/Paths.h"
#include "platform/Twips.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace quillora::editor {

OpenIniDialog::OpenIniDialog(QWidget* parent, QString& fileName) : QDialog(parent), fileName_(fileName)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Open INI File"));
    setFont(platform::designFont(font()));
    const QSize inner = platform::twipsRect(0, 0, 2790, 4350).size();
    setFixedSize(inner);

    listLabel_ = new QLabel(QStringLiteral("Existing INI Files"), this);
    listLabel_->setObjectName(QStringLiteral("Label1"));
    platform::placeTwips(listLabel_, 120, 120, 2175, 255);

    fileList_ = new platform::FileListBox(this);
    fileList_->setObjectName(QStringLiteral("File1"));
    fileList_->setAccessibleName(listLabel_->text());
    platform::placeTwips(fileList_, 120, 360, 2535, 3375);
    listLabel_->setBuddy(fileList_);

    openButton_ = new QPushButton(QStringLiteral("&Open"), this);
    openButton_->setObjectName(QStringLiteral("Command1"));
    openButton_->setDefault(true);
    platform::placeTwips(openButton_, 120, 3840, 1215, 375);
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("Command2"));
    platform::placeTwips(cancelButton_, 1440, 3840, 1215, 375);

    setTabOrder(fileList_, openButton_);
    setTabOrder(openButton_, cancelButton_);

    connect(openButton_, &QPushButton::clicked, this, [this] { openSelected(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
    connect(fileList_, &platform::FileListBox::fileDoubleClicked, this, [this] { openSelected(); });

    // Load
    setWindowIcon(previewIcon());
    fileList_->setPattern(QStringLiteral("quil*.ini"));
    fileList_->setPath(platform::programFolder());
    platform::centreOnScreen(this);
    // The comparison is exact, upper and lower case included; a name that matches no entry selects
    // nothing here.
    for (int i = 0; i < fileList_->listCount(); ++i)
        if (fileList_->entry(i) == fileName_)
            fileList_->setListIndex(i);
    fileList_->setFocus();
}

void OpenIniDialog::openSelected()
{
    const int index = fileList_->listIndex();
    // With no entry selected the dialog still accepts, but with an empty name, so a caller must
    // test the name and not only the dialog's result.
    fileName_ = index >= 0 ? fileList_->entry(index) : QString();
    accept();
}

void OpenIniDialog::reject()
{
    // Cleared before the base class closes the dialog, so whatever reacts to the closing already
    // finds the name empty.
    fileName_.clear();
    QDialog::reject();
}

} // namespace quillora::editor
