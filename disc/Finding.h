#pragma once
// One thing quildisc has to say about the CD folder or the image, in the form a compiler uses.

#include <QString>

namespace quillora::disc {

enum class Severity { Info, Warning, Error };

inline QString severityName(Severity severity)
{
    switch (severity) {
    case Severity::Info:
        return QStringLiteral("info");
    case Severity::Warning:
        return QStringLiteral("warning");
    case Severity::Error:
        break;
    }
    return QStringLiteral("error");
}

struct Finding {
    QString file; // from the CD's root, "/" between names; empty for the disc as a whole
    int line = 0; // 0 when the finding is about the whole file
    Severity severity = Severity::Error;
    QString code;
    QString message;
};

} // namespace quillora::disc
