#pragma once
// Every message box and input box of both programs goes through this one seam, so tests can answer them.

#include <QString>
#include <optional>

class QWidget;

namespace quillora::platform {

enum class Icon { None, Question, Information, Exclamation, Critical };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box. Line breaks in text may be CR, LF or CR LF.
    virtual Answer message(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                           Buttons buttons) = 0;
    // An input box; nothing when cancelled.
    virtual std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                         const QString& preset) = 0;
};

// The boxes in use: Qt's own unless a test installed others.
MessageBoxes& boxes();
// Installs boxes (nullptr restores Qt's). The caller keeps ownership.
void setBoxes(MessageBoxes* boxes);

// A plain box: OK, no icon, the program title as caption.
void plainMessage(QWidget* parent, const QString& text);
// A Yes/No question; true on Yes.
bool askYesNo(QWidget* parent, const QString& text, const QString& caption, Icon icon = Icon::Question);

} // namespace quillora::platform
