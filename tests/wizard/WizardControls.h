/*
 * Looks up a window's controls for the tests by name, with one short function per control type.
 * Two named() templates do the work: the one for array elements builds the "Name[index]" text and
 * hands it to the one for plain names. A macro wraps both in a pair of overloads per type, and
 * timers go through findChild() instead. Nothing is cached, so each call searches the window
 * afresh.
 */
#pragma once
// The wizard's and its dialog's controls as a user or a screen reader finds them: by objectName, accessible
// name or caption. An array control's element is named "Name[index]".

#include "support/TestSupport.h"

#include "platform/Controls.h"
#include "platform/ListBoxes.h"
#include "platform/PictureBox.h"
#include "platform/Timer.h"

#include <QCheckBox>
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
    // Searches by objectName alone. A miss is recorded as a failure that does not stop the test,
    // and the caller then gets null.
    auto* found = window.findChild<platform::Timer*>(name);
    if (found == nullptr)
        ADD_FAILURE() << "no timer named \"" << name.toStdString() << "\"";
    return found;
}

} // namespace quillora::wizard::find
