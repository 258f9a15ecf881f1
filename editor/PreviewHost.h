#pragma once
// What the preview needs of the window that holds the editor's working state.

namespace quillora::editor {

class PreviewHost {
public:
    virtual ~PreviewHost() = default;

    // False until a menu file has been loaded; the preview rebuild does nothing meanwhile.
    virtual bool ready() const = 0;
    // The next preview rebuild loads the title bitmap again.
    virtual bool bitmapReload() const = 0;
    virtual void setBitmapReload(bool on) = 0;
    virtual void setModified(bool on) = 0;

    // The number of buttons, 1 to 20.
    virtual int buttonCount() const = 0;
    // Asks for another number of buttons, as the author would set it; false when it is refused.
    virtual bool requestButtonCount(int count) = 0;
};

} // namespace quillora::editor
