/*
 * Decides which entries of the CD folder stay off the image and words the reason for each. The
 * constructor turns the exclude patterns into expressions once; note() judges a single entry by
 * them and then by the built-in rules, and entries() applies note() to the whole tree, passing
 * over what lies below a folder already left off.
 */
#include "disc/LeftOffRules.h"

#include "platform/SaveTemporaries.h"

#include <QSet>

namespace quillora::disc {

QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool isBelowAny(const QString& path, const QSet<QString>& folders)
{
    // Tries each parent from the deepest up, never the path itself: "a/b/c" looks up "a/b", then
    // "a".
    for (qsizetype slash = path.lastIndexOf(QLatin1Char('/')); slash > 0;
         slash = path.lastIndexOf(QLatin1Char('/'), slash - 1))
        if (folders.contains(path.left(slash)))
            return true;
    return false;
}

LeftOffRules::LeftOffRules(const QStringList& exclude, QStringList keep) : keep_(std::move(keep))
{
    // Letter case ignored, as Windows looks names up; "*" and "?" stay within one name.
    for (const QString& pattern : exclude) {
        // The leading slash goes for matching only; the stored pattern keeps it, so "/Thumbs.db"
        // is held against whole paths and matches at the root alone.
        const QString cleaned = pattern.startsWith(QLatin1Char('/')) ? pattern.mid(1) : pattern;
        excluded_.emplace_back(pattern, QRegularExpression(QRegularExpression::wildcardToRegularExpression(cleaned),
                                                           QRegularExpression::CaseInsensitiveOption));
    }
}

QString LeftOffRules::note(const DiskEntry& entry) const
{
    const QString name = nameOf(entry.path);
    // Patterns come first, so keep_ cannot save an entry that one of them matches.
    for (const auto& [pattern, expression] : excluded_)
        if (expression.match(pattern.contains(QLatin1Char('/')) ? entry.path : name).hasMatch())
            return QStringLiteral("left off the image (--exclude %1)").arg(pattern);
    if (entry.kind != DiskEntry::Kind::File)
        return {};
    const QString flagFile = QStringLiteral("INIProg.ini");
    if (name.compare(flagFile, Qt::CaseInsensitive) == 0 && !keep_.contains(flagFile, Qt::CaseInsensitive))
        return QStringLiteral("the editor's note that it was used is left off the image (--keep %1 keeps it)")
            .arg(name);
    if (platform::isSaveTemporary(name.toStdString()))
        return QStringLiteral("a temporary file that a save left behind when it was stopped is left off the image");
    return {};
}

std::vector<std::pair<QString, QString>> LeftOffRules::entries(const DiskTree& cd) const
{
    std::vector<std::pair<QString, QString>> found;
    QSet<QString> folders;
    for (const DiskEntry& entry : cd.entries()) {
        // Relies on a folder being listed ahead of what it holds.
        if (isBelowAny(entry.path, folders))
            continue;
        QString note = this->note(entry);
        if (note.isEmpty())
            continue;
        if (entry.kind == DiskEntry::Kind::Folder)
            folders.insert(entry.path);
        found.emplace_back(entry.path, std::move(note));
    }
    return found;
}

} // namespace quillora::disc
