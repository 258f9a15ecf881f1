#pragma once
// One line on the terminal that rewrites itself while the image is written and read back.

#include <QString>
#include <cstdio>

namespace quillora::disc {

class ProgressLine {
public:
    explicit ProgressLine(std::FILE* out) : out_(out) {}
    ~ProgressLine() { clear(); }

    // "writing  43%  152.3 MB/s"; a negative percent shows the step alone.
    void show(const QString& step, double percent, double bytesPerSecond);
    // Removes the line, so what follows starts on a clean line.
    void clear();

private:
    std::FILE* out_;
    int width_ = 0;
};

} // namespace quillora::disc
