/*
 * Shows a disc menu in a window and plays it by asking a MenuSession what each key, click or step
 * back means. The session answers with a list of steps, and run() carries them out in order:
 * messages, focus moves, actions, a fresh layout, or the end of the menu. One set of button
 * widgets is made at construction and filled again by layOut() for each menu shown. The input
 * handlers check that a session exists and has not ended, because layOut() and pointAt() use it
 * without asking. A program button is never run, only described; other targets are handed to the
 * desktop only when the options ask for it and refusal() has no objection.
 */
#include "player/PlayerWindow.h"

#include "player/FindingsWindow.h"

#include "menudef/Layout.h"
#include "menudef/MenuModel.h"
#include "platform/CodePages.h"
#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/PictureBox.h"
#include "platform/Program.h"
#include "platform/Timer.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeDatabase>
#include <QMimeType>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShortcutEvent>
#include <QUrl>
#include <QWindow>
#include <algorithm>

namespace quillora::player {

namespace {

constexpr int kBarHeight = 26;  // pixels: the Back button's row
constexpr int kStatusLines = 2; // a status line too long for one line goes on a second, then loses its middle

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

const QString kDash = QStringLiteral(" \u2014 ");

// What a click would start or open, and where it lies on this machine.
QString wouldText(const menudef::ButtonAction& action)
{
    const QString target = text(action.target);
    const QString host = kDash + text(action.hostPath);
    switch (action.kind) {
    case menudef::ActionKind::Exit:
        return QStringLiteral("would close the menu");
    case menudef::ActionKind::SubMenu:
        return QStringLiteral("would open the menu %1").arg(text(action.command)) + host;
    case menudef::ActionKind::Program:
        // With target "SETUP.EXE", argument "/s" and host path "/cd/SETUP.EXE" this gives "would
        // start SETUP.EXE /s — /cd/SETUP.EXE"; without an argument no space is left behind the
        // target.
        return QStringLiteral("would start %1")
                   .arg(action.argument.empty() ? target : target + QLatin1Char(' ') + text(action.argument)) +
               host;
    case menudef::ActionKind::Document:
        return QStringLiteral("would open %1").arg(target) + host;
    case menudef::ActionKind::Folder:
        return QStringLiteral("would open the folder %1").arg(target) + host;
    case menudef::ActionKind::WebPage:
        // A web page lies nowhere on this machine, so the host path is left off, as it is for
        // Exit.
        return QStringLiteral("would open the web page %1").arg(target);
    }
    // Reached only by a kind that has no case above. Without a default label, compilers can warn
    // when a new kind is added and forgotten here.
    return {};
}

// Why the desktop is not asked to open a target, or nothing: the desktop would start a program for some
// documents (a launcher, a script, an installer) and for addresses that are no web pages, and Quilplay never
// starts programs.
QString refusal(const menudef::ButtonAction& action, const QUrl& url)
{
    if (action.kind == menudef::ActionKind::WebPage) {
        static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                            QStringLiteral("mailto")};
        // An empty string means "no objection", and runAction() tests for just that, so every
        // refusal must carry some text.
        if (url.isValid() && schemes.contains(url.scheme(), Qt::CaseInsensitive))
            return {};
        return QStringLiteral("Not opened: only http, https, ftp and mailto addresses are opened.");
    }
    // Only documents go through the type test below. Folders pass here, and runAction() keeps
    // programs away before it asks.
    if (action.kind != menudef::ActionKind::Document)
        return {};
    const QFileInfo file(text(action.hostPath));
    static const QStringList launching = {
        QStringLiteral("application/x-executable"),
        QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msi"),
        QStringLiteral("application/x-ms-shortcut"),
        QStringLiteral("application/java-archive"),
        QStringLiteral("application/x-msdownload"),
        QStringLiteral("text/vbscript"),
        QStringLiteral("application/x-perl"),
        QStringLiteral("text/x-python"),
        QStringLiteral("text/x-python3"),
        QStringLiteral("application/x-ruby"),
    };
    // The type is judged from the file on this machine, by its name and, where that does not
    // settle it, its content. inherits() below matches a listed type as well as types derived from
    // it, so the list need not name each variant.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    const bool launches =
        std::any_of(launching.begin(), launching.end(), [&](const QString& name) { return type.inherits(name); });
    // The execute permission counts by itself, whatever the type: a text file that carries it is
    // refused too.
    if (launches || file.isExecutable())
        return QStringLiteral("Not opened: the desktop would start it as a program.");
    return {};
}

std::chrono::year_month_day dayOf(const QDate& date)
{
    // An invalid date becomes an all-zero year_month_day, whose ok() is false because there is no
    // month 0 or day 0.
    if (!date.isValid())
        return {};
    // The year must be a chrono type and stand first: it makes the slashes build a date, where
    // plain ints would be divided.
    return std::chrono::year(date.year()) / date.month() / date.day();
}

} // namespace

PlayerWindow::PlayerWindow(const PlayOptions& options) : options_(options)
{
    setObjectName(QStringLiteral("PlayerWindow"));
    // CustomizeWindowHint limits the title bar to the hints named, so there is no maximize button;
    // layOut() fixes the window's size to the menu.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFont(platform::designFont(font()));

    menuScroll_ = new QScrollArea(this);
    menuScroll_->setObjectName(QStringLiteral("MenuScroll"));
    menuScroll_->setFrameShape(QFrame::NoFrame);
    // Both bars start switched off. layOut() turns the vertical one on when the layout says that
    // the menu scrolls; the horizontal one stays off.
    menuScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    menuScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    menuScroll_->setFocusPolicy(Qt::NoFocus);
    menuArea_ = new QWidget;
    menuArea_->setObjectName(QStringLiteral("MenuArea"));
    // setWidget() takes ownership, which is why the area is made without a parent.
    menuScroll_->setWidget(menuArea_);
    titlePicture_ = new platform::PictureBox(menuArea_);
    titlePicture_->setObjectName(QStringLiteral("Picture1"));
    titlePicture_->setAccessibleName(QStringLiteral("Title bitmap"));
    for (int i = 0; i < kButtons; ++i) {
        auto* button = new QPushButton(menuArea_);
        button->setObjectName(QStringLiteral("LButton[%1]").arg(i));
        // Buttons stay hidden until layOut() has a caption and a place for them.
        button->hide();
        // The filter sees a button's events before the button does; eventFilter() needs this to
        // take over Alt with a letter, and also follows pointer and focus through it.
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { pressButton(i); });
        menuButtons_[static_cast<std::size_t>(i)] = button;
    }

    backBar_ = new QWidget(this);
    backBar_->setObjectName(QStringLiteral("BackBar"));
    auto* bar = new QHBoxLayout(backBar_);
    bar->setContentsMargins(2, 1, 2, 1);
    // No access key: every letter belongs to the menu's own buttons.
    backButton_ = new QPushButton(QStringLiteral("Back"), backBar_);
    backButton_->setObjectName(QStringLiteral("BackButton"));
    backButton_->setToolTip(QStringLiteral("Back to the menu before (Backspace)"));
    // Without a focus policy, a click on Back leaves the focus on the menu button that had it, and
    // focusedButton() keeps its answer.
    backButton_->setFocusPolicy(Qt::NoFocus);
    trailLabel_ = new QLabel(backBar_);
    trailLabel_->setObjectName(QStringLiteral("TrailLabel"));
    trailLabel_->setAccessibleName(QStringLiteral("Menus shown"));
    // Ctrl with Shift, as no menu button's access key can be.
    findingsButton_ = new QPushButton(QStringLiteral("Findings"), backBar_);
    findingsButton_->setObjectName(QStringLiteral("FindingsButton"));
    findingsButton_->setAccessibleName(QStringLiteral("Findings"));
    findingsButton_->setToolTip(QStringLiteral("What the checker finds in this folder (Ctrl+Shift+F)"));
    findingsButton_->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(backButton_);
    bar->addWidget(trailLabel_, 1);
    bar->addWidget(findingsButton_);
    connect(backButton_, &QPushButton::clicked, this, [this] { goBack(); });
    connect(findingsButton_, &QPushButton::clicked, this, [this] { showFindings(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), this), &QShortcut::activated, this,
            [this] { showFindings(); });

    statusLine_ = new QLabel(this);
    statusLine_->setObjectName(QStringLiteral("StatusLine"));
    statusLine_->setAccessibleName(QStringLiteral("Status"));
    statusLine_->setContentsMargins(3, 0, 3, 2);
    statusLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    animationTimer_ = new platform::Timer(this);
    animationTimer_->setObjectName(QStringLiteral("Timer1"));
    // The callback is set once for the window's life. layOut() gives the timer its interval, and
    // an interval of 0 is used throughout to stop it.
    animationTimer_->onTick([this] { showNextFrame(); });
}

// Used by start() and showMenu() alike, so that a session opened from a finding plays under the
// same folder, day and code page as the first.
menudef::MenuSession::Options PlayerWindow::sessionOptions() const
{
    return {platform::programFolder().toStdString(), 0, dayOf(options_.today),
            platform::folderCodePage(platform::programFolder()).page};
}

// Starts the session and shows its first menu. On failure it returns false with the window
// unshown, and problem, which may be null, receives the first step's finding if there is one.
bool PlayerWindow::start(QString* problem)
{
    session_ = std::make_unique<menudef::MenuSession>(files_, sessionOptions());
    const menudef::SessionSteps steps = session_->start(options_.fileName.toStdString());
    if (session_->ended()) {
        // Nothing to show: the reason goes to the caller, as Quilplay's command line says it.
        if (problem && !steps.empty())
            *problem = text(steps.front().finding);
        return false;
    }
    // Run before show(), so that layOut() has sized and placed the window when it appears. A
    // message among the first steps therefore comes up before the window does.
    run(steps);
    show();
    return true;
}

QStringList PlayerWindow::menuTrail() const
{
    QStringList out;
    if (session_)
        for (const std::string& name : session_->trail())
            out << text(name);
    return out;
}

int PlayerWindow::shownFrame() const
{
    return session_ ? session_->frame() : 0;
}

// Brings a named menu into view and, if asked, focuses one of its buttons. A menu already on the
// trail is reached by going back to it; any other gets a session of its own, whose trail begins
// there. False means that there is no running session or that the menu could not be started.
bool PlayerWindow::showMenu(const QString& fileName, int button)
{
    if (!session_ || session_->ended())
        return false;
    const std::vector<std::string> trail = session_->trail();
    // The trail's size stands for "not found". The loop does not stop at a match, so when a name
    // occurs twice the later one wins, which takes the fewest steps back.
    std::size_t at = trail.size();
    for (std::size_t i = 0; i < trail.size(); ++i)
        if (text(trail[i]).compare(fileName, Qt::CaseInsensitive) == 0)
            at = i;
    if (at < trail.size()) {
        // With the trail A, B, C and B wanted, at is 1, and one step back leaves two names. The
        // trail is read anew each turn because back() is expected to shorten it.
        while (session_->trail().size() > at + 1)
            run(session_->back());
    } else {
        // Started beside the current session: if the new menu fails, the reason is shown and the
        // old menu plays on untouched.
        auto fresh = std::make_unique<menudef::MenuSession>(files_, sessionOptions());
        const menudef::SessionSteps steps = fresh->start(fileName.toStdString());
        if (fresh->ended()) {
            if (!steps.empty())
                platform::boxes().message(this, text(steps.front().finding), platform::programTitle(),
                                          platform::Icon::Exclamation, platform::Buttons::Ok);
            return false;
        }
        // The exchange must come before run(), because layOut() reads the menu from session_.
        session_ = std::move(fresh);
        run(steps);
    }
    // A negative or too large number leaves the focus where it is; after a new layout that is the
    // first button.
    if (button >= 0 && button < session_->buttonCount())
        menuButtons_[static_cast<std::size_t>(button)]->setFocus(Qt::OtherFocusReason);
    raise();
    activateWindow();
    return true;
}

// The findings window is made at the first call and reused afterwards, so its signal is connected
// once and an activated finding calls showMenu() once.
FindingsWindow* PlayerWindow::showFindings()
{
    if (!findingsWindow_) {
        findingsWindow_ = new FindingsWindow(options_.today, this);
        connect(findingsWindow_, &FindingsWindow::findingActivated, this,
                [this](const QString& menu, int button) { showMenu(menu, button); });
    }
    findingsWindow_->show();
    findingsWindow_->raise();
    findingsWindow_->activateWindow();
    return findingsWindow_;
}

void PlayerWindow::closeEvent(QCloseEvent* event)
{
    if (findingsWindow_)
        findingsWindow_->close();
    QWidget::closeEvent(event);
}

// Carries out the session's steps in the order given. The order matters: layOut() focuses the
// first button, so a Focus step holds only if it comes after ShowMenu.
void PlayerWindow::run(const menudef::SessionSteps& steps)
{
    for (const menudef::SessionStep& step : steps) {
        switch (step.kind) {
        case menudef::SessionStep::Kind::Message:
            if (step.tone == menudef::SessionStep::Tone::Plain)
                platform::plainMessage(this, text(step.text));
            else
                // The author's finding: Quilplay is the author's view of what the disc's user would be told.
                platform::boxes().message(this, text(step.finding), platform::programTitle(),
                                          platform::Icon::Exclamation, platform::Buttons::Ok);
            break;
        case menudef::SessionStep::Kind::Focus:
            // The number comes from the session and indexes a fixed array, so it is checked before
            // use.
            if (step.button >= 0 && step.button < kButtons)
                menuButtons_[static_cast<std::size_t>(step.button)]->setFocus(Qt::ShortcutFocusReason);
            break;
        case menudef::SessionStep::Kind::Run:
            runAction(step.action);
            break;
        case menudef::SessionStep::Kind::ShowMenu:
            layOut();
            break;
        case menudef::SessionStep::Kind::End:
            // The timer is stopped first, then the window closes, and only then is ended()
            // emitted, so listeners find the menu already closed. The return drops whatever steps
            // may follow End.
            animationTimer_->setInterval(0);
            close();
            emit ended();
            return;
        }
    }
}

// Rebuilds the whole window from the session's current menu, and needs a session that is set. The
// picture is loaded first because its size goes into the layout; the computed geometry is applied
// next; focus, status line and animation come last.
void PlayerWindow::layOut()
{
    const menudef::SessionMenu& current = session_->menu();
    const menudef::MenuSettings& settings = current.menu.settings;
    platform::setWindowTitleBounded(this, text(settings.caption));

    // Stops the frames of the menu shown before. A menu without animation does not start the timer
    // again, so it would otherwise keep ticking.
    animationTimer_->setInterval(0);
    // An animated menu turns this off at the end of its layout, so it is turned on again here to
    // let the new bitmap set the picture's size.
    titlePicture_->setAutoSize(true);
    const bool loaded = !current.bitmapPath.empty() && titlePicture_->loadPicture(text(current.bitmapPath));
    // At 15 twips a pixel this is 273 by 225 pixels.
    if (!loaded) {
        // The size of the editor's placeholder, left blank: the buttons keep a width to be tried at.
        titlePicture_->resize(platform::twipsRect(0, 0, 4095, 3375).size());
        titlePicture_->clear();
    }

    const int count = session_->buttonCount();
    // The window inside the work area, its title bar reachable; a menu too tall for it scrolls, as in the menu
    // program, with the bars under it kept in view: the layout decides, as it does for the menu program.
    const int statusHeight = statusLine_->fontMetrics().lineSpacing() * kStatusLines + 2;
    const QRect work = screen() ? screen()->availableGeometry() : QRect(QPoint(0, 0), platform::screenSizePixels());
    // The frame is known once the window has its native counterpart: made now, so that the first layout counts it.
    if (!windowHandle())
        create();
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    // Takes the picture's size as it is now, loaded or placeholder, so this cannot move above the
    // loading.
    menudef::LayoutInput input = session_->layoutInput(titlePicture_->width(), titlePicture_->height());
    input.frameWidth = frame.width();
    // The two bars count as part of the frame, so the layout leaves room for them. With 30 pixels
    // of frame and a line spacing of 16, the status line takes 16 * 2 + 2 = 34, and the total is
    // 30 + 26 + 34 = 90.
    input.frameHeight = frame.height() + kBarHeight + statusHeight;
    input.screenLeft = work.x();
    input.screenTop = work.y();
    input.screenWidth = work.width();
    input.screenHeight = work.height();
    input.scrollBarWidth = menuScroll_->verticalScrollBar()->sizeHint().width();
    const menudef::MenuLayout layout = menudef::layoutMenu(input);
    const auto rect = [](const menudef::PixelRect& r) { return QRect(r.left, r.top, r.width, r.height); };
    titlePicture_->setGeometry(rect(layout.picture));
    for (int i = 0; i < kButtons; ++i) {
        QPushButton* button = menuButtons_[static_cast<std::size_t>(i)];
        // Buttons beyond this menu's count may still be showing from a longer menu before.
        if (i >= count) {
            button->hide();
            continue;
        }
        const menudef::ButtonLines& lines = current.menu.buttons[static_cast<std::size_t>(i)];
        // An ampersand in the caption makes Qt register Alt with that letter; the resulting
        // shortcut event is caught in eventFilter().
        button->setText(text(lines.caption));
        button->setAccessibleName(text(lines.caption));
        // Exit buttons are underlined, as in the editor's preview.
        platform::setUnderline(button, lines.command.empty());
        button->setGeometry(rect(layout.buttons[static_cast<std::size_t>(i)]));
        button->show();
    }
    // The area takes the menu's full size, while the scroll area around it takes only the part
    // shown; the difference is what can be scrolled.
    menuArea_->setGeometry(QRect(0, 0, layout.innerWidth, layout.innerHeight));
    const QSize shown(layout.shownWidth, layout.shownHeight);
    menuScroll_->setVerticalScrollBarPolicy(layout.scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    menuScroll_->setGeometry(QRect(QPoint(0, 0), shown));
    // The scroll area is shared by all menus, so it may still stand where the last one was
    // scrolled to.
    menuScroll_->verticalScrollBar()->setValue(0);
    backBar_->setGeometry(0, shown.height(), shown.width(), kBarHeight);
    statusLine_->setGeometry(0, shown.height() + kBarHeight, shown.width(), statusHeight);
    // Leaves the user nothing to resize. The status line already has its geometry here, so the
    // fitStatus() that a resize event brings measures the new width.
    setFixedSize(shown.width(), shown.height() + kBarHeight + statusHeight);
    move(layout.window.x, layout.window.y);

    // The trail includes the menu shown, so a single name means there is nothing to go back to.
    backButton_->setEnabled(session_->trail().size() > 1);
    trailLabel_->setText(menuTrail().join(QStringLiteral(" \u203a ")));
    if (count > 0)
        menuButtons_[0]->setFocus();
    // At most one remark follows the file name: the session's own bitmap problem first, then a
    // failed load, then buttons left out.
    QString status = text(current.fileName);
    if (!current.bitmapProblem.empty())
        status += QStringLiteral(": ") + text(current.bitmapProblem);
    else if (!loaded)
        status += QStringLiteral(": the title bitmap \"%1\" cannot be shown").arg(text(settings.bitmap));
    else if (current.buttonsInFile > static_cast<std::size_t>(kButtons))
        status +=
            QStringLiteral(": only the first %1 of its %2 buttons are shown").arg(kButtons).arg(current.buttonsInFile);
    setStatus({status, {}, {}});

    if (session_->animating()) {
        // Frames keep the title bitmap's place and size; a frame of another size is cut to it.
        titlePicture_->setAutoSize(false);
        animationTimer_->setInterval(session_->frameDelay());
    }
}

// One timer tick. The session counts the frames; 0 from tick() means that there is no further one,
// and the timer stops.
void PlayerWindow::showNextFrame()
{
    if (!session_ || session_->ended())
        return;
    const int next = session_->tick();
    if (next == 0) {
        animationTimer_->setInterval(0);
        return;
    }
    // A frame that will not load leaves the picture shown before.
    titlePicture_->loadPicture(text(session_->framePath(next)));
}

// Keeps the three parts as well as the joined text, because fitStatus() must shorten them
// differently each time the width changes. Tooltip and accessible description carry the full text
// however much the line loses.
void PlayerWindow::setStatus(const Status& status)
{
    status_ = status;
    statusText_ = status.head + status.path + status.tail;
    statusLine_->setToolTip(statusText_);
    statusLine_->setAccessibleDescription(statusText_);
    fitStatus();
}

void PlayerWindow::fitStatus()
{
    const QFontMetrics metrics = statusLine_->fontMetrics();
    const int width = statusLine_->contentsRect().width();
    if (metrics.horizontalAdvance(statusText_) <= width) {
        statusLine_->setText(statusText_);
        return;
    }
    // Two lines: what the button does, then where, a long path shortened in its middle so that its ending and
    // what follows it ("(not found)", ", then the menu closes") stay.
    const QString first = metrics.elidedText(status_.head.trimmed(), Qt::ElideRight, width);
    QString second;
    if (!status_.path.isEmpty()) {
        // The tail is kept whole if the path still gets more than four ellipses' width. With a
        // width of 300, a tail of 80 and an ellipsis of 10, the path has 220 and is cut in its
        // middle; a tail of 270 would leave 30, not above 40, so path and tail are cut together
        // from the left.
        const int room = width - metrics.horizontalAdvance(status_.tail);
        second = room > metrics.horizontalAdvance(QStringLiteral("\u2026")) * 4
                     ? metrics.elidedText(status_.path, Qt::ElideMiddle, room) + status_.tail
                     : metrics.elidedText(status_.path + status_.tail, Qt::ElideLeft, width);
    } else {
        second = metrics.elidedText(status_.tail.trimmed(), Qt::ElideLeft, width);
    }
    statusLine_->setText(second.isEmpty() ? first : first + QLatin1Char('\n') + second);
}

void PlayerWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitStatus();
}

// Describes the button under the pointer on the status line. An index without an action, such as
// the -1 sent when the pointer leaves, brings back the plain file name. The caller must have
// checked the session.
void PlayerWindow::pointAt(int index)
{
    const menudef::SessionMenu& current = session_->menu();
    const menudef::ButtonAction* action = session_->action(index);
    if (!action) {
        setStatus({text(current.fileName), {}, {}});
        return;
    }
    // The caption as the button shows it; the rest as the checker describes the button.
    const QString head = QStringLiteral("%1: button %2 \"%3\" ")
                             .arg(text(current.fileName))
                             .arg(index + 1)
                             .arg(text(menudef::shownCaption(action->caption)));
    const std::string described = menudef::describeAction(*action);
    // The name that the description is split at, so that fitStatus() can shorten the path and keep
    // the words around it.
    const std::string& named = action->kind == menudef::ActionKind::SubMenu ? action->command : action->target;
    const std::size_t at = named.empty() ? std::string::npos : described.find(named);
    // Without a name to split at, the whole description goes into the head, which is shortened at
    // its right end.
    if (at == std::string::npos) {
        setStatus({head + text(described), {}, {}});
        return;
    }
    std::size_t end = at + named.size();
    const std::string arrow = std::string(" \xE2\x86\x92 ") + action->hostPath;
    // The path part grows over the arrow and host path if they follow directly. For "opens A.TXT →
    // /cd/A.TXT (not found)" the name starts at 6 and ends at 11; the middle becomes "A.TXT →
    // /cd/A.TXT" and the tail " (not found)".
    if (!action->hostPath.empty() && described.compare(end, arrow.size(), arrow) == 0)
        end += arrow.size();
    setStatus(
        {head + text(described.substr(0, at)), text(described.substr(at, end - at)), text(described.substr(end))});
}

// The index of the menu button holding the focus, or -1 when it is elsewhere; the session gets it
// with each typed character.
int PlayerWindow::focusedButton() const
{
    const auto found = std::find(menuButtons_.begin(), menuButtons_.end(), focusWidget());
    return found == menuButtons_.end() ? -1 : static_cast<int>(found - menuButtons_.begin());
}

void PlayerWindow::typeKey(const QString& character)
{
    if (session_ && !session_->ended())
        run(session_->key(character.toStdString(), focusedButton()));
}

bool PlayerWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = std::find(menuButtons_.begin(), menuButtons_.end(), watched);
    if (found != menuButtons_.end() && session_ && !session_->ended()) {
        if (event->type() == QEvent::FocusIn) {
            menuScroll_->ensureWidgetVisible(*found, 0, 0); // a button reached by its key comes into view
        } else if (event->type() == QEvent::Enter) {
            pointAt(static_cast<int>(found - menuButtons_.begin()));
        } else if (event->type() == QEvent::Leave) {
            pointAt(-1);
        } else if (event->type() == QEvent::Shortcut) {
            // Alt with a letter: the session decides, so that a key two buttons share moves the focus between
            // them instead of pressing one.
            const QKeySequence keys = static_cast<QShortcutEvent*>(event)->key();
            if (!keys.isEmpty()) {
                const int key = keys[0].key();
                // Qt's codes for keys such as the arrows or F1 lie above this range; those below
                // are character codes that fit one QChar.
                if (key > 0 && key < 0x10000)
                    typeKey(QString(QChar(key)));
            }
            // Returned even when no character was passed on, because the button would otherwise
            // handle the shortcut itself and click.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Receives the keys that the focused button does not use itself; Space, for one, is taken by the
// button and arrives as a click.
void PlayerWindow::keyPressEvent(QKeyEvent* event)
{
    // Backspace and Escape mean what they mean in the menu program; the session says what that is.
    if ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Escape) && event->modifiers() == Qt::NoModifier) {
        if (session_ && !session_->ended())
            run(session_->key(event->key() == Qt::Key_Backspace ? menudef::MenuSession::Key::Backspace
                                                                : menudef::MenuSession::Key::Escape));
        return;
    }
    // The letter alone, with Shift or Caps Lock, or with Alt, is the button's access key.
    const Qt::KeyboardModifiers held = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    // Any other modifier, such as Ctrl, leaves the key to Qt.
    if ((held == Qt::NoModifier || held == Qt::AltModifier) && session_ && !session_->ended()) {
        QString typed = event->text();
        // With Alt held the text may be empty or a control character; the key code then serves.
        // Alt+F without text has code 0x46 and gives "F", while an arrow key gives nothing.
        if (typed.isEmpty() || !typed.front().isPrint())
            typed = event->key() > 0 && event->key() < 0x10000 && QChar(event->key()).isLetterOrNumber()
                        ? QString(QChar(event->key()))
                        : QString();
        if (!typed.isEmpty()) {
            // No steps means that the menu has no use for the character, so the event goes on to
            // Qt's own handling.
            if (const menudef::SessionSteps steps = session_->key(typed.toStdString(), focusedButton());
                !steps.empty()) {
                run(steps);
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void PlayerWindow::goBack()
{
    if (session_ && !session_->ended())
        run(session_->back());
}

void PlayerWindow::pressButton(int index)
{
    if (session_ && !session_->ended())
        run(session_->click(index));
}

// Carries out or describes what a button leads to. With openForReal set, a non-program target is
// first put to refusal() and then given to the desktop; a success shows only on the status line,
// while a refusal or failure gets a message box.
void PlayerWindow::runAction(const menudef::ButtonAction& action)
{
    const QString title = platform::programTitle();
    if (options_.openForReal && action.kind != menudef::ActionKind::Program) {
        const QString target = text(action.target);
        // fromUserInput() completes what a menu's author may have shortened: a bare host name gets
        // the http scheme, which refusal() then accepts.
        const QUrl url = action.kind == menudef::ActionKind::WebPage ? QUrl::fromUserInput(target)
                                                                     : QUrl::fromLocalFile(text(action.hostPath));
        if (const QString why = refusal(action, url); !why.isEmpty())
            platform::boxes().message(this, wouldText(action) + QStringLiteral("\r\n") + why, title,
                                      platform::Icon::Information, platform::Buttons::Ok);
        else if (platform::openWithDesktop(url))
            setStatus({QStringLiteral("%1: opened %2").arg(text(session_->menu().fileName), target), {}, {}});
        else
            platform::boxes().message(this, platform::desktopOpenFailure(target), title, platform::Icon::Exclamation,
                                      platform::Buttons::Ok);
        return;
    }
    // Reached by programs whatever the options say, and by every other kind when openForReal is
    // off.
    platform::boxes().message(this, wouldText(action), title, platform::Icon::Information, platform::Buttons::Ok);
}

} // namespace quillora::player
