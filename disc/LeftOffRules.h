#pragma once
// What stays off the image: what --exclude names, the editor's note that it was used unless --keep keeps it, and
// what killed saves left behind.

#include "disc/DiskTree.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace quillora::disc {

class LeftOffRules {
public:
    // exclude: wildcard patterns, a name, or with "/" a path from the CD's root; keep: names kept all the same.
    LeftOffRules(const QStringList& exclude, QStringList keep);

    // What is said of an entry left off; empty for one that goes onto the disc.
    QString note(const DiskEntry& entry) const;
    // The entries left off, with what is said of each: a folder stands for all it holds.
    std::vector<std::pair<QString, QString>> entries(const DiskTree& cd) const;

private:
    std::vector<std::pair<QString, QRegularExpression>> excluded_; // as given and as matched
    QStringList keep_;
};

// Path helpers of the phases: the folder part and the last name of a path from the CD's root, and whether a path
// lies below one of the folders.
QString parentOf(const QString& path);
QString nameOf(const QString& path);
bool isBelowAny(const QString& path, const QSet<QString>& folders);

} // namespace quillora::disc
