/*
 * Redraws one terminal line in place by returning to its start and blanking what a longer earlier
 * text left over; width_ carries the last length from call to call, 0 meaning no line stands.
 */
#include "disc/ProgressLine.h"

namespace quillora::disc {

void ProgressLine::show(const QString& step, double percent, double bytesPerSecond)
{
    QString text = QStringLiteral("quildisc: %1").arg(step);
    if (percent >= 0)
        text += QStringLiteral(" %1%  %2 MB/s").arg(percent, 5, 'f', 1).arg(bytesPerSecond / 1e6, 0, 'f', 1);
    const QByteArray bytes = text.toUtf8();
    // After 40 bytes, a text of 30 is followed by 10 blanks.
    const int width = static_cast<int>(bytes.size());
    // Blanks over what is left of a longer line before.
    std::fprintf(out_, "\r%s%*s", bytes.constData(), width_ > width ? width_ - width : 0, "");
    std::fflush(out_);
    width_ = width;
}

void ProgressLine::clear()
{
    if (width_ == 0)
        return;
    // The second "\r" puts the cursor back at the start.
    std::fprintf(out_, "\r%*s\r", width_, "");
    std::fflush(out_);
    width_ = 0;
}

} // namespace quillora::disc
