#include "checker/JsonReport.h"

#include <QString>
#include <algorithm>
#include <string>
#include <string_view>

namespace quillora::checker {

namespace {

using menudef::ActionKind;
using menudef::Place;

const char* actionName(ActionKind kind)
{
    switch (kind) {
    case ActionKind::Exit:
        return "exit";
    case ActionKind::SubMenu:
        return "sub-menu";
    case ActionKind::Program:
        return "program";
    case ActionKind::Document:
        return "document";
    case ActionKind::Folder:
        return "folder";
    case ActionKind::WebPage:
        break;
    }
    return "web-page";
}

const char* placeName(Place place)
{
    switch (place) {
    case Place::None:
        return "none";
    case Place::Cd:
        return "cd";
    case Place::LocalDisk:
        return "local-disk";
    case Place::OtherDrive:
        return "other-drive";
    case Place::ProgramFolder:
        return "program-folder";
    case Place::Unknown:
        break;
    }
    return "unknown";
}

// The document written directly, byte for byte as QJsonDocument::toJson(Indented) writes it (keys in sorted
// order, four spaces a level, an empty array as "[", a line end and the closing bracket indented), without a
// QJsonObject a finding and a button: tens of thousands of them cost more than the check.
class Writer {
public:
    std::string out;

    void open(char bracket)
    {
        out += bracket;
        out += '\n';
        ++depth_;
        first_ = true;
    }
    void close(char bracket)
    {
        --depth_;
        if (!first_)
            out += '\n';
        indent();
        out += bracket;
        first_ = false;
    }
    void key(std::string_view name)
    {
        item();
        out += '"';
        out += name;
        out += "\": ";
    }
    void item()
    {
        if (!first_)
            out += ",\n";
        first_ = false;
        indent();
    }
    // Text as Qt takes it from UTF-8 (a malformed sequence becomes U+FFFD) and writes it back: control
    // characters, quotes and backslashes escaped, everything else as UTF-8.
    void text(std::string_view utf8)
    {
        std::string decoded;
        if (!std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            const QByteArray again = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUtf8();
            decoded.assign(again.constData(), static_cast<std::size_t>(again.size()));
            utf8 = decoded;
        }
        out += '"';
        for (const char c : utf8) {
            const auto u = static_cast<unsigned char>(c);
            if (u >= 0x20 && c != '"' && c != '\\') {
                out += c;
                continue;
            }
            out += '\\';
            switch (u) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case 0x08:
                out += 'b';
                break;
            case 0x0C:
                out += 'f';
                break;
            case 0x0A:
                out += 'n';
                break;
            case 0x0D:
                out += 'r';
                break;
            case 0x09:
                out += 't';
                break;
            default: {
                static const char hex[] = "0123456789abcdef";
                out += "u00";
                out += hex[u >> 4];
                out += hex[u & 0xF];
            }
            }
        }
        out += '"';
    }
    void number(long long value) { out += std::to_string(value); }
    void boolean(bool value) { out += value ? "true" : "false"; }

private:
    void indent() { out.append(static_cast<std::size_t>(4 * depth_), ' '); }

    int depth_ = 0;
    bool first_ = true;
};

} // namespace

QByteArray jsonReport(const menudef::CheckResult& result, const QString& version)
{
    Writer json;
    json.out.reserve(512 + 400 * result.actions.size() + 250 * result.findings.size() + 40 * result.menus.size());
    json.open('{');

    json.key("buttons");
    json.open('[');
    for (const menudef::ButtonAction& action : result.actions) {
        json.item();
        json.open('{');
        json.key("action");
        json.text(actionName(action.kind));
        json.key("argument");
        json.text(action.argument);
        json.key("button");
        json.number(action.button);
        json.key("caption");
        json.text(action.caption);
        json.key("command");
        json.text(action.command);
        json.key("description");
        json.text(menudef::describeAction(action));
        json.key("exits");
        json.boolean(action.exits);
        json.key("file");
        json.text(action.file);
        json.key("found");
        json.boolean(action.found);
        json.key("hostPath");
        json.text(action.hostPath);
        json.key("line");
        json.number(action.line);
        json.key("place");
        json.text(placeName(action.place));
        json.key("target");
        json.text(action.target);
        json.close('}');
    }
    json.close(']');

    json.key("findings");
    json.open('[');
    for (const menudef::Finding& finding : result.findings) {
        json.item();
        json.open('{');
        json.key("code");
        json.text(finding.code);
        json.key("file");
        json.text(finding.file);
        json.key("line");
        if (finding.line > 0)
            json.number(finding.line);
        else
            json.out += "null";
        json.key("message");
        json.text(finding.message);
        json.key("severity");
        json.text(menudef::severityName(finding.severity));
        json.close('}');
    }
    json.close(']');

    json.key("menus");
    json.open('[');
    for (const std::string& menu : result.menus) {
        json.item();
        json.text(menu);
    }
    json.close(']');

    json.key("program");
    json.text("quilcheck");

    json.key("summary");
    json.open('{');
    json.key("errors");
    json.number(result.count(menudef::Severity::Error));
    json.key("info");
    json.number(result.count(menudef::Severity::Info));
    json.key("menus");
    json.number(static_cast<long long>(result.menus.size()));
    json.key("warnings");
    json.number(result.count(menudef::Severity::Warning));
    json.close('}');

    json.key("version");
    json.text(version.toStdString());

    json.close('}');
    json.out += '\n';
    return QByteArray(json.out.data(), static_cast<qsizetype>(json.out.size()));
}

} // namespace quillora::checker
