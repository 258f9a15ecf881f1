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

    Label1 = new QLabel(QStringLiteral("Existing INI Files"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    platform::placeTwips(Label1, 120, 120, 2175, 255);

    File1 = new platform::FileListBox(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(Label1->text());
    platform::placeTwips(File1, 120, 360, 2535, 3375);
    Label1->setBuddy(File1);

    Command1 = new QPushButton(QStringLiteral("&Open"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    platform::placeTwips(Command1, 120, 3840, 1215, 375);
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    platform::placeTwips(Command2, 1440, 3840, 1215, 375);

    setTabOrder(File1, Command1);
    setTabOrder(Command1, Command2);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(File1, &platform::FileListBox::fileDoubleClicked, this, [this] { File1_DblClick(); });

    // Load
    setWindowIcon(previewIcon());
    File1->setPattern(QStringLiteral("quil*.ini"));
    File1->setPath(platform::programFolder());
    platform::centreOnScreen(this);
    for (int i = 0; i < File1->listCount(); ++i)
        if (File1->entry(i) == fileName_)
            File1->setListIndex(i);
    File1->setFocus();
}

void OpenIniDialog::Command1_Click()
{
    const int index = File1->listIndex();
    fileName_ = index >= 0 ? File1->entry(index) : QString();
    accept();
}

void OpenIniDialog::File1_DblClick()
{
    Command1_Click();
}

void OpenIniDialog::Command2_Click()
{
    fileName_.clear();
    QDialog::reject();
}

void OpenIniDialog::reject()
{
    Command2_Click();
}

} // namespace quillora::editor
