#pragma once
// quildisc's findings are the checker's kind (menudef/Finding.h): one model, one text form, one JSON form.
// Its own name the file from the CD's root ("/" between names), a host path beside the image, or nothing
// for the disc as a whole.

#include "menudef/Finding.h"

#include <QString>

namespace quillora::disc {

using menudef::Finding;
using menudef::Severity;

// A finding of quildisc's own, from the Qt texts it is made of.
inline Finding finding(const QString& file, Severity severity, const QString& code, const QString& message,
                       int line = 0)
{
    return Finding{code.toStdString(), severity, file.toStdString(), line, message.toStdString()};
}

} // namespace quillora::disc
