#pragma once
// The wizard's and its dialog's controls as a user or a screen reader finds them: by objectName, accessible
// name or caption. An array control's element is named "Name[index]".

#include "support/TestSupport.h"

#include "platform/Controls.h"
#include "platform/ListBoxes.h"
#include "platform/PictureBox.h"
#include "platform/Timer.h"
#include "wizard/WizardWindow.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace quillora::wizard::find {

template <typename T> T* named(const QWidget& window, const QString& name)
{
    return quillora::testing::control<T>(&window, name);
}
// Builds the element's name first: "Text5" and 2 become "Text5[2]". The index decides the
// overload, so a full name such as "Option1[2]" works through the other one.
template <typename T> T* named(const QWidget& window, const char* array, int index)
{
    return named<T>(window, QStringLiteral("%1[%2]").arg(QLatin1String(array)).arg(index));
}

#define QUILLORA_FIND(function, Type)                                                                                  \
    inline Type* function(const QWidget& window, const QString& name)                                                  \
    {                                                                                                                  \
        return named<Type>(window, name);                                                                              \
    }                                                                                                                  \
    inline Type* function(const QWidget& window, const char* array, int index)                                         \
    {                                                                                                                  \
        return named<Type>(window, array, index);                                                                      \
    }
QUILLORA_FIND(button, QPushButton)
QUILLORA_FIND(checkBox, QCheckBox)
QUILLORA_FIND(option, QRadioButton)
QUILLORA_FIND(lineBox, platform::AnsiLineEdit)
QUILLORA_FIND(textBox, platform::AnsiTextEdit)
QUILLORA_FIND(frame, QGroupBox)
QUILLORA_FIND(label, QLabel)
QUILLORA_FIND(scrollBar, QScrollBar)
QUILLORA_FIND(fileList, platform::FileListBox)
QUILLORA_FIND(folderList, platform::DirListBox)
QUILLORA_FIND(driveList, platform::DriveListBox)
QUILLORA_FIND(pictureBox, platform::PictureBox)
#undef QUILLORA_FIND

// A window's timer by its objectName.
inline platform::Timer* timer(const QWidget& window, const QString& name)
{
    auto* found = window.findChild<platform::Timer*>(name);
    if (found == nullptr)
        ADD_FAILURE() << "no timer named \"" << name.toStdString() << "\"";
    return found;
}

// The controls by what they are. The wizard's and the File Location dialog's share a few names (Text1, File1,
// Drive1, Dir1, Command1, Command2); the kind of window says which is meant.
#define QUILLORA_CONTROL(function, Type, Window, name)                                                                 \
    inline Type* function(const Window& window)                                                                        \
    {                                                                                                                  \
        return named<Type>(window, QStringLiteral(name));                                                              \
    }
#define QUILLORA_CONTROLS(function, Type, Window, array)                                                               \
    inline Type* function(const Window& window, int index)                                                             \
    {                                                                                                                  \
        return named<Type>(window, array, index);                                                                      \
    }

// The wizard: its frame of each stage, their banners and numbered fixed texts, Back, Next and Cancel.
QUILLORA_CONTROLS(stageFrame, QGroupBox, WizardWindow, "StageF")
QUILLORA_CONTROLS(banner, platform::PictureBox, WizardWindow, "HLBack")
QUILLORA_CONTROLS(fixedText, QLabel, WizardWindow, "Label1")
QUILLORA_CONTROL(backButton, QPushButton, WizardWindow, "Command1[0]")
QUILLORA_CONTROL(nextButton, QPushButton, WizardWindow, "Command1[1]")
QUILLORA_CONTROL(cancelButton, QPushButton, WizardWindow, "Command2")
// Welcome.
QUILLORA_CONTROL(necessaryOnlyBox, QCheckBox, WizardWindow, "Check2")
// Menu - Title Graphic.
QUILLORA_CONTROL(bitmapBox, platform::AnsiLineEdit, WizardWindow, "Text1")
QUILLORA_CONTROL(bitmapDriveList, platform::DriveListBox, WizardWindow, "Drive1")
QUILLORA_CONTROL(bitmapFolderList, platform::DirListBox, WizardWindow, "Dir1")
QUILLORA_CONTROL(bitmapList, platform::FileListBox, WizardWindow, "File1")
// Menu - Caption.
QUILLORA_CONTROL(captionBox, platform::AnsiLineEdit, WizardWindow, "Text2")
// Menu - Animation: the delay and the styles.
QUILLORA_CONTROL(delayBox, platform::AnsiLineEdit, WizardWindow, "Text6")
QUILLORA_CONTROLS(styleOption, QRadioButton, WizardWindow, "Option1")
// Button n - Command: the kinds of command, the box that holds it, and its drive (the CD, 0, or C:, 1).
QUILLORA_CONTROLS(kindOption, QRadioButton, WizardWindow, "Option5")
QUILLORA_CONTROL(commandBox, platform::AnsiLineEdit, WizardWindow, "Text4")
QUILLORA_CONTROLS(driveOption, QRadioButton, WizardWindow, "Option6")
// Button n - Caption.
QUILLORA_CONTROL(buttonCaptionBox, platform::AnsiLineEdit, WizardWindow, "Text3")
// Button n - Height.
QUILLORA_CONTROL(sampleButton, QPushButton, WizardWindow, "Command3")
QUILLORA_CONTROL(heightBar, QScrollBar, WizardWindow, "VScroll1")
QUILLORA_CONTROL(defaultSizeButton, QPushButton, WizardWindow, "Command8")
// Button n - Termination.
QUILLORA_CONTROL(remainOption, QRadioButton, WizardWindow, "Option3[0]")
QUILLORA_CONTROL(exitOption, QRadioButton, WizardWindow, "Option3[1]")
// Buttons - Add New.
QUILLORA_CONTROL(buttonCountText, QLabel, WizardWindow, "Label1[31]")
QUILLORA_CONTROL(anotherButtonBox, QCheckBox, WizardWindow, "Check1")
// Menu - Expiry Date: year, month and day (0, 1, 2), and the message.
QUILLORA_CONTROLS(dateBox, platform::AnsiLineEdit, WizardWindow, "Text5")
QUILLORA_CONTROL(expiryMessageBox, platform::AnsiTextEdit, WizardWindow, "Text7")
// Finishing and Saving.
QUILLORA_CONTROL(fileNameBox, platform::AnsiLineEdit, WizardWindow, "Text9")
QUILLORA_CONTROL(finishButton, QPushButton, WizardWindow, "Command7")

// File Location...
QUILLORA_CONTROL(instructions, QLabel, QDialog, "Label1")
QUILLORA_CONTROL(nameBox, platform::AnsiLineEdit, QDialog, "Text1")
QUILLORA_CONTROL(fileList, platform::FileListBox, QDialog, "File1")
QUILLORA_CONTROL(driveList, platform::DriveListBox, QDialog, "Drive1")
QUILLORA_CONTROL(folderList, platform::DirListBox, QDialog, "Dir1")
QUILLORA_CONTROL(okButton, QPushButton, QDialog, "Command1")
QUILLORA_CONTROL(cancelButton, QPushButton, QDialog, "Command2")
#undef QUILLORA_CONTROL
#undef QUILLORA_CONTROLS

// The wizard's timers: the banners' sweep, and the blink of the command box.
inline platform::Timer* bannerTimer(const WizardWindow& window)
{
    return timer(window, QStringLiteral("Timer1"));
}
inline platform::Timer* blinkTimer(const WizardWindow& window)
{
    return timer(window, QStringLiteral("Timer2"));
}

} // namespace quillora::wizard::find
