/*
 * Turns a finished check result into one JSON document that scripts can read. jsonReport drives a
 * single JsonWriter from the outer brace to the last, and the helpers append to that same writer,
 * so the order of calls is the order of the output. Keys go out alphabetically at each level
 * written here, and a new field belongs at its sorted place. The two name functions turn enum
 * values into the fixed words that scripts compare against.
 */
#include "checker/JsonReport.h"

#include "platform/JsonWriter.h"

#include <string>

namespace quillora::checker {

namespace {

using menudef::ActionKind;
using menudef::Place;

const char* actionName(ActionKind kind)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new kind; until it gets a case here it would be reported as "web-page".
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
    // The key is written even when there are no actions, so a script then finds an empty array.
    json.key("buttons");
    json.open('[');
    for (const menudef::ButtonAction& action : actions) {
        json.item();
        json.open('{');
        json.textField("action", actionName(action.kind));
        json.textField("argument", action.argument);
        json.numberField("button", action.button);
        json.textField("caption", action.caption);
        json.textField("command", action.command);
        // The same sentence that the text report prints for a button under --list.
        json.textField("description", menudef::describeAction(action));
        json.booleanField("exits", action.exits);
        json.textField("file", action.file);
        json.booleanField("found", action.found);
        json.textField("hostPath", action.hostPath);
        json.numberField("line", action.line);
        json.textField("place", placeName(action.place));
        json.textField("target", action.target);
        json.close('}');
    }
    json.close(']');
}

} // namespace

QByteArray jsonReport(const menudef::CheckResult& result, const QString& version,
                      const std::vector<CodePageUsed>& codePages)
{
    // The reserve is an estimate, not a limit: 10 buttons, 5 findings and 2 menus give 512 + 8000
    // + 1600 + 80 = 10192 bytes.
    platform::JsonWriter json;
    // Room for the whole report at once (a button with its host path takes some 600 bytes): the pages not written
    // are never touched, while a report that outgrows its block is copied whole.
    json.out.reserve(512 + 800 * result.actions.size() + 320 * result.findings.size() + 40 * result.menus.size());
    json.open('{');

    writeButtons(json, result.actions);

    // Unlike the buttons, this key is left out altogether when the caller passes no code pages.
    if (!codePages.empty()) {
        json.key("codePages");
        json.open('[');
        for (const CodePageUsed& used : codePages) {
            json.item();
            json.open('{');
            json.numberField("codePage", used.codePage);
            json.textField("folder", used.folder);
            json.textField("name", used.name);
            json.textField("source", used.source);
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

    json.textField("program", "quilcheck");

    // The counts come from the same result as the arrays above, so "menus" here equals the length
    // of that array.
    json.key("summary");
    json.open('{');
    json.numberField("errors", result.count(menudef::Severity::Error));
    json.numberField("info", result.count(menudef::Severity::Info));
    json.numberField("menus", static_cast<long long>(result.menus.size()));
    json.numberField("warnings", result.count(menudef::Severity::Warning));
    json.close('}');

    json.textField("version", version.toStdString());

    // Closes the brace opened first; the document is complete only after this.
    json.close('}');
    return json.document();
}

} // namespace quillora::checker
