#include "checker/JsonReport.h"

#include "platform/JsonWriter.h"

#include <string>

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

// "buttons": [{action, argument, button, caption, command, description, exits, file, found, hostPath, line, place,
// target}]
void writeButtons(platform::JsonWriter& json, const std::vector<menudef::ButtonAction>& actions)
{
    json.key("buttons");
    json.open('[');
    for (const menudef::ButtonAction& action : actions) {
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
}

} // namespace

QByteArray jsonReport(const menudef::CheckResult& result, const QString& version,
                      const std::vector<CodePageUsed>& codePages)
{
    platform::JsonWriter json;
    // Room for the whole report at once (a button with its host path takes some 600 bytes): the pages not written
    // are never touched, while a report that outgrows its block is copied whole.
    json.out.reserve(512 + 800 * result.actions.size() + 320 * result.findings.size() + 40 * result.menus.size());
    json.open('{');

    writeButtons(json, result.actions);

    if (!codePages.empty()) {
        json.key("codePages");
        json.open('[');
        for (const CodePageUsed& used : codePages) {
            json.item();
            json.open('{');
            json.key("codePage");
            json.number(used.codePage);
            json.key("folder");
            json.text(used.folder);
            json.key("name");
            json.text(used.name);
            json.key("source");
            json.text(used.source);
            json.close('}');
        }
        json.close(']');
    }

    platform::writeFindings(json, result.findings);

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
    return json.document();
}

} // namespace quillora::checker
