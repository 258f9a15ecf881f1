#include "checker/JsonReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillora::checker {

namespace {

using menudef::ActionKind;
using menudef::Place;

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

QString actionName(ActionKind kind)
{
    switch (kind) {
    case ActionKind::Exit:
        return QStringLiteral("exit");
    case ActionKind::SubMenu:
        return QStringLiteral("sub-menu");
    case ActionKind::Program:
        return QStringLiteral("program");
    case ActionKind::Document:
        return QStringLiteral("document");
    case ActionKind::Folder:
        return QStringLiteral("folder");
    case ActionKind::WebPage:
        break;
    }
    return QStringLiteral("web-page");
}

QString placeName(Place place)
{
    switch (place) {
    case Place::None:
        return QStringLiteral("none");
    case Place::Cd:
        return QStringLiteral("cd");
    case Place::LocalDisk:
        return QStringLiteral("local-disk");
    case Place::OtherDrive:
        return QStringLiteral("other-drive");
    case Place::ProgramFolder:
        return QStringLiteral("program-folder");
    case Place::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

} // namespace

QByteArray jsonReport(const menudef::CheckResult& result, const QString& version)
{
    QJsonArray menus;
    for (const std::string& menu : result.menus)
        menus.append(text(menu));

    QJsonArray findings;
    for (const menudef::Finding& finding : result.findings)
        findings.append(QJsonObject{
            {QStringLiteral("file"), text(finding.file)},
            {QStringLiteral("line"), finding.line > 0 ? QJsonValue(finding.line) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("severity"), text(std::string(menudef::severityName(finding.severity)))},
            {QStringLiteral("code"), text(finding.code)},
            {QStringLiteral("message"), text(finding.message)},
        });

    QJsonArray buttons;
    for (const menudef::ButtonAction& action : result.actions)
        buttons.append(QJsonObject{
            {QStringLiteral("file"), text(action.file)},
            {QStringLiteral("line"), action.line},
            {QStringLiteral("button"), action.button},
            {QStringLiteral("caption"), text(action.caption)},
            {QStringLiteral("command"), text(action.command)},
            {QStringLiteral("argument"), text(action.argument)},
            {QStringLiteral("exits"), action.exits},
            {QStringLiteral("action"), actionName(action.kind)},
            {QStringLiteral("place"), placeName(action.place)},
            {QStringLiteral("target"), text(action.target)},
            {QStringLiteral("hostPath"), text(action.hostPath)},
            {QStringLiteral("found"), action.found},
            {QStringLiteral("description"), text(menudef::describeAction(action))},
        });

    const QJsonObject summary{
        {QStringLiteral("errors"), result.count(menudef::Severity::Error)},
        {QStringLiteral("warnings"), result.count(menudef::Severity::Warning)},
        {QStringLiteral("info"), result.count(menudef::Severity::Info)},
        {QStringLiteral("menus"), static_cast<int>(result.menus.size())},
    };
    const QJsonObject document{
        {QStringLiteral("program"), QStringLiteral("quilcheck")},
        {QStringLiteral("version"), version},
        {QStringLiteral("menus"), menus},
        {QStringLiteral("findings"), findings},
        {QStringLiteral("buttons"), buttons},
        {QStringLiteral("summary"), summary},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace quillora::checker
