/*
 * Passes bytes to a C stream and keeps the errno of the first failure, which stops later writes
 * and which finish() returns as text.
 */
#include "platform/ReportOutput.h"

#include "platform/Program.h"

#include <cerrno>
#include <cstring>

namespace quillora::platform {

ReportOutput::ReportOutput(std::FILE* stream) : stream_(stream)
{
    keepClosedPipesAsErrors();
}

void ReportOutput::write(std::string_view bytes)
{
    if (error_ != 0 || bytes.empty())
        return;
    // Cleared so that an older errno is not reported as this failure's reason; EIO stands in when
    // none is set.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size() || std::ferror(stream_))
        error_ = errno != 0 ? errno : EIO;
}

QString ReportOutput::finish()
{
    if (error_ == 0) {
        errno = 0;
        if (std::fflush(stream_) != 0 || std::ferror(stream_))
            error_ = errno != 0 ? errno : EIO;
    }
    return error_ == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error_));
}

} // namespace quillora::platform
