#pragma once
// A command-line tool's report on standard output, checked as a file's writing is: every write and the last
// flush. A full disk or a reader that has gone (a closed pipe) is then a failure the tool says, not a cut-off
// report that a script takes for success.

#include <QString>
#include <cstdio>
#include <string_view>

namespace quillora::platform {

class ReportOutput {
public:
    // From here on a write to a closed pipe fails (EPIPE) instead of ending the program unannounced.
    explicit ReportOutput(std::FILE* stream);

    void write(std::string_view bytes);
    void write(const QString& text)
    {
        const QByteArray bytes = text.toUtf8();
        write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }

    // Flushes the stream. Empty when every byte was written, else why the first failure happened ("No space
    // left on device"); what comes after a failure is not written.
    QString finish();

private:
    std::FILE* stream_;
    int error_ = 0;
};

} // namespace quillora::platform
