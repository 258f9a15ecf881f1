#pragma once
// quildisc's report as it is given, in text and as JSON: by quildisc on its standard output and by Quilplay's
// "Make Disc Image" in its report box, so the two never say a build differently.

#include "disc/DiscBuilder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillora::disc {

// The finding as the report names it: its file under the CD folder, with its line ("/srv/cd/Quillora/x.ini:3"),
// a file beside the image as it is, "quildisc" for the disc as a whole.
Finding locatedFinding(const Finding& finding, const QString& cdFolder);

// The report's lines: each finding, then the menus' code page when it is worth saying, what was built and the
// counts. errorsOnly: the errors alone, nothing after them. A usage error has no report: its caller says it.
QStringList reportLines(const DiscReport& report, const QString& cdFolder, const QString& image, bool errorsOnly);

// The report as one JSON document.
QByteArray reportJson(const DiscReport& report, const QString& cdFolder, const QString& image);

} // namespace quillora::disc
