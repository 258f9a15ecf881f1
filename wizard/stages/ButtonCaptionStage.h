#pragma once
// Stage 5: the caption of the button being made.

#include <QString>

class QGroupBox;

namespace quillora::platform {
class AnsiLineEdit;
}

namespace quillora::wizard {

class StageForm;

class ButtonCaptionStage {
public:
    ButtonCaptionStage(StageForm& form, QGroupBox* frame);

    QString caption() const;
    void setCaption(const QString& caption);
    void focus();

private:
    platform::AnsiLineEdit* captionBox_ = nullptr;
};

} // namespace quillora::wizard
