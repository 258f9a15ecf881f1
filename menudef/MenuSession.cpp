/*
 * Runs a walk through menus as a stack, shown_, whose last entry is the menu on show and whose
 * emptiness means the session has ended. start() and click() get a menu from read(), which parses
 * the file, has the checker read it and looks up its pictures, and hand it to enter(), which
 * pushes it or puts it in place of the top one. close() pops the top menu and brings back the one
 * below, or ends the session. Callers get the outcome as a list of steps to carry out in order.
 * The animation state belongs to the top menu, so enter() and close() set it anew.
 */
#include "menudef/MenuSession.h"

#include "menudef/MenuFindings.h"
#include "menudef/MenuModel.h"

#include <algorithm>
#include <tuple>

namespace quillora::menudef {

namespace {

constexpr int kTitleBitmapLine = 3;

// The checker's files without the folder's listing: it serves only the frames' finding, and the session looks
// its frames up by name, so a switch costs the same in a folder of a hundred thousand files.
class UnlistedFiles : public FileLookup {
public:
    // Keeps only a reference, so the wrapped lookup must outlive this object; read() makes it as a
    // temporary that lives just for the checkMenus call.
    explicit UnlistedFiles(const FileLookup& files) : files_(files) {}
    std::optional<Entry> find(std::string_view path) const override { return files_.find(path); }
    std::optional<std::string> read(std::string_view path) const override { return files_.read(path); }
    std::optional<std::string> readFound(const Entry& entry) const override { return files_.readFound(entry); }
    std::optional<std::uint64_t> fileSize(std::string_view path) const override { return files_.fileSize(path); }
    std::vector<std::string> fileNames(std::string_view) const override { return {}; }
    std::string hostPath(std::string_view path) const override { return files_.hostPath(path); }

private:
    const FileLookup& files_;
};

// The bytes of a UTF-8 sequence that begins with this byte.
std::size_t sequenceLength(unsigned char lead)
{
    // Tested from the highest range down, so each test needs only a lower bound. 0xC3, the first
    // byte of "é", falls through to 2; a stray continuation byte such as 0xA9 falls through to 1.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

SessionStep message(SessionStep::Tone tone, std::string text, std::string finding)
{
    SessionStep step;
    step.kind = SessionStep::Kind::Message;
    step.tone = tone;
    step.text = std::move(text);
    step.finding = std::move(finding);
    return step;
}

std::string cannotRead(std::string_view path, std::string_view why)
{
    return "This menu could not be read: '" + shownText(path) + "' " + std::string(why) + ".";
}

SessionStep simple(SessionStep::Kind kind, int button = -1)
{
    SessionStep step;
    step.kind = kind;
    step.button = button;
    return step;
}

} // namespace

bool expiryDue(const MenuSettings& settings, std::chrono::year_month_day today)
{
    const auto year = settings.expiryYear.number();
    const auto month = settings.expiryMonth.number();
    const auto day = settings.expiryDay.number();
    // A date with a part that is no number, or a negative one, never comes due, and neither does
    // anything when today is not a valid date.
    if (!today.ok() || !year || !month || !day || *year < 0 || *month < 0 || *day < 0)
        return false;
    // Tuples compare year first, then month, then day. An expiry of 30 February 2023 is not due on
    // 28 February, since (2023, 2, 28) is less than (2023, 2, 30), but is due on 1 March, where
    // the month decides.
    return std::make_tuple(static_cast<int>(today.year()), static_cast<int>(static_cast<unsigned>(today.month())),
                           static_cast<int>(static_cast<unsigned>(today.day()))) >=
           std::make_tuple(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day));
}

std::string shownText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const bool lineBreak = c == '\r' || c == '\n' || c == '\t';
        // The cast matters where char is signed: without it the bytes of a UTF-8 sequence, 0x80
        // and up, would be negative, pass the test for less than 0x20 and be replaced one by one.
        if ((static_cast<unsigned char>(c) < 0x20 && !lineBreak) || c == 0x7F)
            out += "\xEF\xBF\xBD";
        else
            out += c;
    }
    return out;
}

std::string shownCaption(std::string_view caption)
{
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // An "&" that ends the caption has nothing to mark and is kept: "Save&" stays "Save&",
        // while "A&&B" becomes "A&B".
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i; // "&&" shows one "&"; "&x" shows the x, underlined
            out += caption[i];
            continue;
        }
        out += caption[i];
    }
    return out;
}

MenuSession::MenuSession(const FileLookup& files, Options options) : files_(files), options_(std::move(options))
{
    folder_ = options_.programFolder;
    // Stops at three characters so that a drive root such as "D:\" keeps its backslash;
    // "D:\Quillora\" loses it.
    while (folder_.size() > 3 && folder_.back() == '\\')
        folder_.pop_back();
}

// Gives either a complete menu or a refusal, and changes nothing in the session, so a caller can
// refuse a menu and leave the one on show as it was.
Result<SessionMenu, MenuSession::Refusal> MenuSession::read(const std::string& fileName, const std::string& path) const
{
    const auto tooLarge = [&]() -> std::optional<Refusal> {
        const auto size = files_.fileSize(path);
        // A size that cannot be told is no ground for refusal here; the read that follows settles
        // whether the file can be used.
        if (!size || *size <= kMenuFileLimit)
            return std::nullopt;
        return Refusal{cannotRead(path, "is larger than a menu file can be (" +
                                            std::to_string(kMenuFileLimit / (std::uint64_t{1024} * 1024)) + " MB)"),
                       path + ": " + tooLargeForAMenu(*size)};
    };
    if (auto refused = tooLarge())
        return failure(std::move(*refused));
    auto bytes = files_.read(path);
    // The read is bounded too: a file that grew past the bound since its size was asked is refused for its size.
    if (!bytes)
        if (auto refused = tooLarge())
            return failure(std::move(*refused));
    if (!bytes)
        return failure(Refusal{cannotRead(path, "cannot be read from the CD"), path + " could not be read"});
    // Noted now because the bytes are given up before the refusal below has to choose between "is
    // empty" and "ends before its first button".
    const bool empty = bytes->empty();
    SessionMenu shown;
    shown.fileName = fileName;
    ReadReport report;
    // At most kMaxButtons buttons are kept; the report counts the rest, so buttonsInFile still
    // tells how many the file holds.
    shown.menu = Menu::fromLines(*bytes, {}, report, kMaxButtons, *options_.codePage);
    bytes.reset(); // the check below reads the file again: one copy of it at a time
    shown.buttonsInFile = shown.menu.buttons.size() + report.buttonsNotKept;

    CheckOptions check;
    check.programFolder = folder_;
    check.cdDrive = options_.cdDrive;
    check.menus = {fileName};
    check.today = options_.today;
    check.followSubMenus = false;
    check.codePage = options_.codePage;
    shown.check = checkMenus(UnlistedFiles(files_), check);
    // A file that ends before its buttons would be a window with nothing to press: it is refused, as broken.
    for (const Finding& finding : shown.check.findings)
        if (finding.code == "short-file")
            return failure(
                Refusal{cannotRead(path, empty ? "is empty" : "ends before its first button"), formatFinding(finding)});

    const std::string& bitmap = shown.menu.settings.bitmap;
    // Findings and actions carry the checker's own name for the menu, which may differ from the
    // name asked for, so they are matched against that one.
    const std::string diskName = shown.check.menus.empty() ? fileName : shown.check.menus.front();
    for (const Finding& finding : shown.check.findings)
        if (finding.file == diskName && finding.line == kTitleBitmapLine && finding.code.starts_with("bitmap-")) {
            shown.bitmapProblem = finding.message + " [" + finding.code + "]";
            break;
        }
    std::optional<FileLookup::Entry> entry;
    // A name that holds a folder is not looked up at all, so it ends in the same branch as a
    // missing file, as does an empty name.
    if (!bitmap.empty() && !hasFolder(bitmap))
        entry = files_.find(joinPath(folder_, bitmap));
    if (!entry || entry->kind != FileLookup::Kind::File) {
        if (shown.bitmapProblem.empty())
            shown.bitmapProblem =
                "the title bitmap " + quoted(bitmap) + " is not in the program folder [bitmap-missing]";
        return shown;
    }
    if (shown.bitmapProblem.empty())
        shown.bitmapPath = entry->path;
    // Frames logo1.bmp, logo2.bmp, ... of logo.bmp, the name cut at its last dot (my.logo.bmp: my.logo1.bmp).
    const std::size_t dot = bitmap.rfind('.');
    // Without a dot, rfind gives npos and substr keeps the whole name: "logo" leads to
    // "logo1.bmp".
    const std::string stem = bitmap.substr(0, dot);
    for (int n = 1; n <= kMaxFrames; ++n) {
        const auto frame = files_.find(joinPath(folder_, stem + std::to_string(n) + ".bmp"));
        // The first missing number ends the list, so with frames 1, 2 and 4 on the disk only 1 and
        // 2 are taken. This keeps framePaths without gaps, and framePath() relies on frame n being
        // at index n - 1.
        if (!frame || frame->kind != FileLookup::Kind::File)
            break;
        shown.framePaths.push_back(frame->path);
    }
    return shown;
}

SessionSteps MenuSession::start(std::string_view fileName)
{
    // Cleared before anything can fail, so a refused first menu leaves the session ended, in
    // keeping with the End step returned.
    shown_.clear();
    const std::string name(fileName);
    const std::string path = joinPath(folder_, name);
    const auto entry = name.empty() || hasFolder(name) ? std::nullopt : files_.find(path);
    auto menu = !entry || entry->kind != FileLookup::Kind::File
                    ? failure(Refusal{cannotRead(path, "is not on the CD"),
                                      name + " is not in the program folder (" + folder_ + ")"})
                    : read(name, entry->path);
    if (!menu)
        return {message(SessionStep::Tone::Problem, menu.reason().text, menu.reason().finding),
                simple(SessionStep::Kind::End)};
    return enter(std::move(*menu), false);
}

SessionSteps MenuSession::enter(SessionMenu menu, bool replace)
{
    SessionSteps steps;
    // The menu program shows the expiry message before the menu itself.
    if (expiryDue(menu.menu.settings, options_.today))
        steps.push_back(
            message(SessionStep::Tone::Plain, shownText(menu.menu.settings.message), menu.menu.settings.message));
    if (replace && !shown_.empty())
        shown_.back() = std::move(menu);
    else
        shown_.push_back(std::move(menu));
    restartAnimation();
    steps.push_back(simple(SessionStep::Kind::ShowMenu));
    return steps;
}

SessionSteps MenuSession::close()
{
    if (shown_.empty())
        return {};
    // The menu underneath was kept whole, so it comes back without reading its file again; only
    // its animation begins afresh.
    if (shown_.size() > 1) {
        shown_.pop_back();
        restartAnimation();
        return {simple(SessionStep::Kind::ShowMenu)};
    }
    shown_.clear();
    frames_.reset();
    frame_ = 0;
    return {simple(SessionStep::Kind::End)};
}

SessionSteps MenuSession::back()
{
    // The guard is what sets this apart from close(), which would end the session at the first
    // menu.
    if (shown_.size() < 2)
        return {};
    return close();
}

SessionSteps MenuSession::key(Key key)
{
    switch (key) {
    case Key::Backspace:
        return back();
    case Key::Escape:
        return {};
    case Key::AltF4:
        break;
    }
    if (shown_.empty())
        return {};
    // Drops the whole stack at once, where close() would only step back to the menu before.
    shown_.clear();
    frames_.reset();
    frame_ = 0;
    return {simple(SessionStep::Kind::End)};
}

std::vector<std::string> MenuSession::trail() const
{
    std::vector<std::string> out;
    for (const SessionMenu& shown : shown_)
        out.push_back(shown.fileName);
    return out;
}

int MenuSession::buttonCount() const
{
    return shown_.empty() ? 0 : static_cast<int>(shown_.back().menu.buttons.size());
}

// The pointer leads into the check result of the menu on show, so it is good only until the stack
// changes.
const ButtonAction* MenuSession::action(int button) const
{
    if (button < 0 || button >= buttonCount())
        return nullptr;
    const CheckResult& check = shown_.back().check;
    if (check.menus.empty())
        return nullptr;
    // The checker numbers buttons from 1, so button 0 here is its button 1.
    for (const ButtonAction& action : check.actions)
        if (action.file == check.menus.front() && action.button == button + 1)
            return &action;
    return nullptr;
}

int MenuSession::buttonHeight(int button) const
{
    if (button < 0 || button >= buttonCount())
        return kDefaultButtonHeight;
    return heightPixels(shown_.back().menu.buttons[static_cast<std::size_t>(button)].height)
        .value_or(kDefaultButtonHeight);
}

LayoutInput MenuSession::layoutInput(int pictureWidth, int pictureHeight) const
{
    LayoutInput input;
    input.pictureWidth = pictureWidth;
    input.pictureHeight = pictureHeight;
    for (int i = 0; i < buttonCount(); ++i)
        input.heights.push_back(buttonHeight(i));
    if (!shown_.empty())
        input.gap = shown_.back().menu.settings.gap;
    return input;
}

SessionSteps MenuSession::click(int button)
{
    const ButtonAction* found = action(button);
    if (!found)
        return {};
    // A copy, because close() and enter() can destroy the menu that holds the original.
    const ButtonAction action = *found;
    const SessionMenu& current = shown_.back();
    if (action.kind == ActionKind::Exit)
        return close();
    if (!action.found) {
        // What the checker says of this button; it names every target it cannot find.
        std::string text;
        bool error = false;
        for (const Finding& finding : current.check.findings)
            if (finding.file == current.check.menus.front() && finding.line == action.line) {
                text += (text.empty() ? "" : "\r\n") + formatFinding(finding);
                error = error || finding.severity == Severity::Error;
            }
        // Warnings and notes may not say that the target is missing: the action's own line does.
        if (!error)
            text += (text.empty() ? "" : "\r\n") + current.fileName + ": button " + std::to_string(button + 1) + " " +
                    quoted(action.caption) + " " + describeAction(action);
        // The person at the menu is told what Windows would say of it, not the checker's line.
        const std::string& named = action.target.empty() ? action.command : action.target;
        const std::string plain = action.kind == ActionKind::SubMenu
                                      ? cannotRead(named, "is not on the CD")
                                      : "Windows cannot find '" + shownText(named) +
                                            "'. Make sure the CD is in its drive, and then try again.";
        return {message(SessionStep::Tone::Problem, plain, text)};
    }
    if (action.kind == ActionKind::SubMenu) {
        // Read before the stack is touched, so a sub-menu that cannot be read leaves the current
        // menu open behind the message.
        auto menu = read(action.command, action.target);
        if (!menu)
            return {message(SessionStep::Tone::Problem, menu.reason().text, menu.reason().finding)};
        // With the exit flag the menu shown closes as the sub-menu opens: the sub-menu takes its place.
        return enter(std::move(*menu), action.exits);
    }
    SessionStep run = simple(SessionStep::Kind::Run, button);
    run.action = action;
    SessionSteps steps{run};
    // The closing steps follow Run, so the program is started before the menu changes or the
    // session ends.
    if (action.exits)
        for (SessionStep& step : close())
            steps.push_back(std::move(step));
    return steps;
}

SessionSteps MenuSession::key(std::string_view character, int focused)
{
    // Takes exactly one character: the length its first byte announces must be the length of the
    // whole text, so "ab" and a cut-off sequence are both ignored.
    if (character.empty() || sequenceLength(static_cast<unsigned char>(character.front())) != character.size())
        return {};
    // The checker's reading of the access key, so the keys it calls duplicates are the ones shared here.
    // Built by append: GCC 12 warns falsely (-Wrestrict) about "&" + std::string once inlined.
    std::string marked(1, '&');
    // Puts the character in the form of a marked caption, so "R" is read from "&R" as "r". A typed
    // "&" makes "&&", a plain "&" with no access key, and so does nothing.
    marked.append(character);
    const std::string typed = accessKey(marked);
    // Space, Tab and Enter are never taken as access keys, even if a caption has an "&" before a
    // blank.
    if (typed.empty() || typed.find_first_not_of(" \t\r\n") == std::string::npos)
        return {};
    std::vector<int> matches;
    for (int i = 0; i < buttonCount(); ++i)
        if (accessKey(shown_.back().menu.buttons[static_cast<std::size_t>(i)].caption) == typed)
            matches.push_back(i);
    if (matches.empty())
        return {};
    if (matches.size() == 1) {
        SessionSteps steps{simple(SessionStep::Kind::Focus, matches.front())};
        for (SessionStep& step : click(matches.front()))
            steps.push_back(std::move(step));
        return steps;
    }
    // matches is in ascending order, as upper_bound needs. With buttons 1, 4 and 6 sharing the
    // key, focus on 4 moves to 6, focus on 6 wraps to 1, and a focus of -1 goes to 1.
    const auto next = std::upper_bound(matches.begin(), matches.end(), focused);
    return {simple(SessionStep::Kind::Focus, next == matches.end() ? matches.front() : *next)};
}

int MenuSession::frameDelay() const
{
    if (shown_.empty())
        return 20;
    // A delay that is no number counts as 20, and zero or a negative one is raised to 1, so the
    // timer always gets a positive interval.
    return std::max<int>(1, shown_.back().menu.settings.frameDelay.number().value_or(20));
}

void MenuSession::restartAnimation()
{
    // Frame 0 stands for the title bitmap, and a menu without frames stays there with no sequence,
    // which makes animating() false.
    frames_.reset();
    frame_ = 0;
    if (shown_.empty() || shown_.back().framePaths.empty())
        return;
    frames_.emplace(static_cast<int>(shown_.back().framePaths.size()), shown_.back().menu.settings.animationStyle);
}

int MenuSession::tick()
{
    if (!frames_)
        return 0;
    const int next = frames_->next();
    // The closing 0 is not stored, so frame() goes on naming the last frame shown.
    if (next != 0)
        frame_ = next;
    return next;
}

const std::string& MenuSession::framePath(int frame) const
{
    // The result is a reference, so the empty answer needs a string that outlives the call. Frame
    // 0 gets it too, since the title bitmap's path is not among the frames.
    static const std::string none;
    if (shown_.empty() || frame < 1 || frame > static_cast<int>(shown_.back().framePaths.size()))
        return none;
    return shown_.back().framePaths[static_cast<std::size_t>(frame - 1)];
}

} // namespace quillora::menudef
