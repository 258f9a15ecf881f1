#include "platform/CodePages.h"

#include "menudef/CodePageRecord.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <QFile>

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
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(static_cast<qint64>(menudef::kCodePageRecordLimit) + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes.toStdString();
}

} // namespace

const menudef::CodePage* codePageNamed(const QString& text, QString* problem)
{
    bool number = false;
    const uint value = text.trimmed().toUInt(&number, 10);
    if (!number) {
        *problem = QStringLiteral("\"%1\" is not a code page's number").arg(text);
        return nullptr;
    }
    if (const menudef::CodePage* page = menudef::CodePage::byNumber(value))
        return page;
    QStringList known;
    for (const unsigned n : menudef::CodePage::numbers())
        known << QString::number(n);
    *problem =
        QStringLiteral("code page %1 is not one this kit knows (%2)").arg(value).arg(known.join(QLatin1String(", ")));
    return nullptr;
}

QString codePageSettingProblem()
{
    const QString setting = qEnvironmentVariable("QUILLORA_CODEPAGE");
    if (setting.isEmpty())
        return {};
    QString problem;
    if (codePageNamed(setting, &problem))
        return {};
    return QStringLiteral("QUILLORA_CODEPAGE=%1: %2").arg(setting, problem);
}

const menudef::CodePage& platformCodePage()
{
    const QString setting = qEnvironmentVariable("QUILLORA_CODEPAGE");
    QString problem;
    if (!setting.isEmpty())
        if (const menudef::CodePage* page = codePageNamed(setting, &problem))
            return *page;
    return systemCodePage();
}

std::optional<ChosenCodePage> toolCodePage(const std::optional<QString>& option, QString* problem)
{
    if (option) {
        const menudef::CodePage* page = codePageNamed(*option, problem);
        return page ? std::optional(ChosenCodePage{page, menudef::CodePageSource::Option}) : std::nullopt;
    }
    return ChosenCodePage{&platformCodePage(), qEnvironmentVariableIsEmpty("QUILLORA_CODEPAGE")
                                                   ? menudef::CodePageSource::System
                                                   : menudef::CodePageSource::Setting};
}

FolderCodePage folderCodePage(const QString& windowsFolder, const menudef::CodePage& fallback)
{
    FolderCodePage folder;
    folder.page = &fallback;
    QString found;
    const QString host = findHostFile(recordPath(windowsFolder), &found);
    if (host.isEmpty())
        return folder;
    folder.recordName = fileNamePart(found);
    const std::optional<std::string> bytes = readRecordBytes(host);
    if (!bytes) {
        folder.problem = QStringLiteral("cannot be read");
        return folder;
    }
    const menudef::CodePageRecordReading reading = menudef::readCodePageRecord(*bytes);
    if (!reading.page) {
        folder.problem = QString::fromStdString(reading.problem);
        return folder;
    }
    folder.page = reading.page;
    folder.recorded = true;
    return folder;
}

FolderCodePage folderCodePage(const QString& windowsFolder)
{
    return folderCodePage(windowsFolder, platformCodePage());
}

bool needsCodePageRecord(const FolderCodePage& folder, const menudef::CodePage& page)
{
    if (!folder.recordName.isEmpty())
        return !folder.recorded || folder.page != &page;
    return page.number() != menudef::kWindows1252;
}

bool writeCodePageRecord(const QString& windowsFolder, const menudef::CodePage& page, QString* error)
{
    const FolderCodePage folder = folderCodePage(windowsFolder, menudef::CodePage::windows1252());
    if (folder.recorded && folder.page == &page)
        return true;
    // An existing file is replaced under its own spelling, as a menu is.
    return writeFileAtomically(recordPath(windowsFolder), menudef::codePageRecord(page), error);
}

} // namespace quillora::platform
