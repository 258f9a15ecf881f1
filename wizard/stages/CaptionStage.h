#pragma once
// Stage 2: the caption of the menu's window.

#include <QString>

class QGroupBox;

namespace quillora::platform {
class AnsiLineEdit;
}

namespace quillora::wizard {

class StageForm;

class CaptionStage {
public:
    CaptionStage(StageForm& form, QGroupBox* frame);

    QString caption() const;
    void focus();

private:
    platform::AnsiLineEdit* captionBox_ = nullptr;
};

} // namespace quillora::wizard
