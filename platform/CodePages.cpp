/*
 * Settles which code page a folder's menus are in and keeps that choice in a record file in the
 * folder. Texts from the environment or an option go through codePageNamed(), which turns them
 * into a known page or a reason. folderCodePage() looks for the record and reads it, and keeps the
 * fallback it was given when there is none or it cannot be used. Its findings feed
 * needsCodePageRecord() and writeCodePageRecord(). Pages are passed as pointers and compared by
 * address, so a page must be the same object wherever it is looked up.
 */
#include "platform/CodePages.h"

#include "menudef/CodePageRecord.h"
#include "platform/Files.h"
#include "platform/HostFolders.h"
#include "platform/Paths.h"

#include <QFile>

#include <limits>

namespace quillora::platform {

namespace {

QString recordPath(const QString& windowsFolder)
{
    return joinPath(windowsFolder, QString::fromUtf8(menudef::kCodePageRecordName.data(),
                                                     static_cast<qsizetype>(menudef::kCodePageRecordName.size())));
}

// At most one byte more than a record may hold: enough to tell that a larger file is none.
std::optional<std::string> readRecordBytes(const QString& host)
{
    // Opened as every file of the folder is: a FIFO or a device under the record's name is refused, not waited on.
    QFile file;
    // The limit given here is the largest possible, so it turns no file away for its size; the
    // bounded read below keeps memory small.
    if (!detail::openBoundedFile(file, host, std::numeric_limits<std::uint64_t>::max()))
        return std::nullopt;
    const QByteArray bytes = file.read(static_cast<qint64>(menudef::kCodePageRecordLimit) + 1);
    // read() gives an empty array for a failure as well as for an empty file; the error state
    // tells them apart.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes.toStdString();
}

} // namespace

Result<const menudef::CodePage*> codePageNamed(const QString& text)
{
    bool number = false;
    // Base 10 is fixed, so "01252" is read as 1252 and not as octal; "-1", "12x" and an empty text
    // leave number false.
    const uint value = text.trimmed().toUInt(&number, 10);
    if (!number)
        return failure(QStringLiteral("\"%1\" is not a code page's number").arg(text));
    if (const menudef::CodePage* page = menudef::CodePage::byNumber(value))
        return page;
    QStringList known;
    for (const unsigned n : menudef::CodePage::numbers())
        known << QString::number(n);
    return failure(
        QStringLiteral("code page %1 is not one this kit knows (%2)").arg(value).arg(known.join(QLatin1String(", "))));
}

Result<void> checkCodePageSetting()
{
    const QString setting = qEnvironmentVariable("QUILLORA_CODEPAGE");
    if (setting.isEmpty())
        return {};
    const auto page = codePageNamed(setting);
    if (page)
        return {};
    return failure(QStringLiteral("QUILLORA_CODEPAGE=%1: %2").arg(setting, page.reason()));
}

const menudef::CodePage& platformCodePage()
{
    const QString setting = qEnvironmentVariable("QUILLORA_CODEPAGE");
    // A setting that names no page is passed over here without a word; checkCodePageSetting() is
    // what reports it.
    if (!setting.isEmpty())
        if (const auto page = codePageNamed(setting))
            return **page;
    return systemCodePage();
}

Result<ChosenCodePage> toolCodePage(const std::optional<QString>& option)
{
    if (option) {
        const auto page = codePageNamed(*option);
        if (!page)
            return failure(page.reason());
        return ChosenCodePage{*page, menudef::CodePageSource::Option};
    }
    // A variable set to nothing counts as unset, just as in platformCodePage().
    return ChosenCodePage{&platformCodePage(), qEnvironmentVariableIsEmpty("QUILLORA_CODEPAGE")
                                                   ? menudef::CodePageSource::System
                                                   : menudef::CodePageSource::Setting};
}

FolderCodePage folderCodePage(const QString& windowsFolder, const menudef::CodePage& fallback)
{
    FolderCodePage folder;
    folder.page = &fallback;
    const auto found = findFile(recordPath(windowsFolder));
    if (!found)
        return folder;
    // Set before the file is read, so a record that cannot be read or understood still counts as a
    // file that is there.
    folder.recordName = fileNamePart(found->windows);
    const std::optional<std::string> bytes = readRecordBytes(found->host);
    if (!bytes) {
        folder.problem = QStringLiteral("cannot be read");
        return folder;
    }
    const auto recorded = menudef::readCodePageRecord(*bytes);
    if (!recorded) {
        folder.problem = QString::fromStdString(recorded.reason());
        return folder;
    }
    folder.page = *recorded;
    folder.recorded = true;
    return folder;
}

FolderCodePage folderCodePage(const QString& windowsFolder)
{
    return folderCodePage(windowsFolder, platformCodePage());
}

bool needsCodePageRecord(const FolderCodePage& folder, const menudef::CodePage& page)
{
    // A file that is no valid record must be replaced even when page is Windows-1252, since
    // recorded is false for it.
    if (!folder.recordName.isEmpty())
        return !folder.recorded || folder.page != &page;
    return page.number() != menudef::kWindows1252;
}

Result<void> writeCodePageRecord(const QString& windowsFolder, const menudef::CodePage& page)
{
    // The fallback has no effect here, because page is compared only when recorded is true.
    const FolderCodePage folder = folderCodePage(windowsFolder, menudef::CodePage::windows1252());
    if (folder.recorded && folder.page == &page)
        return {};
    // An existing file is replaced under its own spelling, as a menu is.
    if (const auto written = writeFileAtomically(recordPath(windowsFolder), menudef::codePageRecord(page)); !written)
        return failure(written.reason());
    return {};
}

} // namespace quillora::platform
