#include "player/PlayerWindow.h"

#include "menudef/Checker.h"
#include "menudef/Layout.h"
#include "menudef/MenuFindings.h"
#include "menudef/MenuModel.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/MenuFileLookup.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/PictureBox.h"
#include "platform/Program.h"
#include "platform/Timer.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeDatabase>
#include <QMimeType>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <tuple>

namespace quillora::player {

namespace {

constexpr int kBarHeight = 26;  // pixels: the Back button's row
constexpr int kStatusLines = 2; // the status line wraps onto a second line before it is cut
constexpr int kMaxFrames = 9999;

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

bool expired(const menudef::MenuSettings& settings, const QDate& today)
{
    const auto year = settings.expiryYear.number();
    const auto month = settings.expiryMonth.number();
    const auto day = settings.expiryDay.number();
    if (!year || !month || !day || *year < 0 || *month < 0 || *day < 0)
        return false;
    // Compared part by part, so a date that does not exist (30 February) still has its place in time.
    return std::make_tuple(today.year(), today.month(), today.day()) >= std::make_tuple(*year, *month, *day);
}

// A height the window cannot show keeps the default one, as a fresh preview button does.
int heightOf(const menudef::ButtonLines& button)
{
    return menudef::heightPixels(button.height).value_or(menudef::kDefaultButtonHeight);
}

bool closesAfter(const menudef::ButtonLines& button)
{
    return button.exitFlag == "1";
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
        return QStringLiteral("would start %1")
                   .arg(action.argument.empty() ? target : target + QLatin1Char(' ') + text(action.argument)) +
               host;
    case menudef::ActionKind::Document:
        return QStringLiteral("would open %1").arg(target) + host;
    case menudef::ActionKind::Folder:
        return QStringLiteral("would open the folder %1").arg(target) + host;
    case menudef::ActionKind::WebPage:
        return QStringLiteral("would open the web page %1").arg(target);
    }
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
        if (url.isValid() && schemes.contains(url.scheme(), Qt::CaseInsensitive))
            return {};
        return QStringLiteral("Not opened: only http, https, ftp and mailto addresses are opened.");
    }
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
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    const bool launches =
        std::any_of(launching.begin(), launching.end(), [&](const QString& name) { return type.inherits(name); });
    if (launches || file.isExecutable())
        return QStringLiteral("Not opened: the desktop would start it as a program.");
    return {};
}

} // namespace

PlayerWindow::PlayerWindow(const PlayOptions& options) : options_(options)
{
    setObjectName(QStringLiteral("PlayerWindow"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFont(platform::designFont(font()));

    MenuArea = new QWidget(this);
    MenuArea->setObjectName(QStringLiteral("MenuArea"));
    Picture1 = new platform::PictureBox(MenuArea);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Title bitmap"));
    for (int i = 0; i < kButtons; ++i) {
        auto* button = new QPushButton(MenuArea);
        button->setObjectName(QStringLiteral("LButton[%1]").arg(i));
        button->hide();
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { LButton_Click(i); });
        LButton[static_cast<std::size_t>(i)] = button;
    }

    BackBar = new QWidget(this);
    BackBar->setObjectName(QStringLiteral("BackBar"));
    auto* bar = new QHBoxLayout(BackBar);
    bar->setContentsMargins(2, 1, 2, 1);
    // No access key: every letter belongs to the menu's own buttons.
    BackButton = new QPushButton(QStringLiteral("Back"), BackBar);
    BackButton->setObjectName(QStringLiteral("BackButton"));
    BackButton->setToolTip(QStringLiteral("Back to the menu before (Backspace)"));
    BackButton->setFocusPolicy(Qt::NoFocus);
    TrailLabel = new QLabel(BackBar);
    TrailLabel->setObjectName(QStringLiteral("TrailLabel"));
    TrailLabel->setAccessibleName(QStringLiteral("Menus shown"));
    bar->addWidget(BackButton);
    bar->addWidget(TrailLabel, 1);
    connect(BackButton, &QPushButton::clicked, this, [this] { BackButton_Click(); });

    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setAccessibleName(QStringLiteral("Status"));
    StatusLine->setContentsMargins(3, 0, 3, 2);
    StatusLine->setWordWrap(true);
    StatusLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Timer1 = new platform::Timer(this);
    Timer1->onTick([this] { Timer1_Timer(); });
}

bool PlayerWindow::start(QString* problem)
{
    auto menu = readMenuFile(options_.fileName, problem);
    if (!menu)
        return false;
    enter(options_.fileName, std::move(*menu), false);
    show();
    return true;
}

QStringList PlayerWindow::menuTrail() const
{
    QStringList out;
    for (const ShownMenu& m : shown_)
        out << m.fileName;
    return out;
}

std::optional<menudef::Menu> PlayerWindow::readMenuFile(const QString& fileName, QString* problem) const
{
    const QString path = platform::joinPath(platform::programFolder(), fileName);
    const auto fail = [&](const QString& why) -> std::optional<menudef::Menu> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    if (fileName.isEmpty() || platform::hasPathSeparator(fileName) || !platform::fileExists(path))
        return fail(QStringLiteral("%1 is not in the program folder (%2)").arg(fileName, platform::programFolder()));
    const auto bytes = platform::readFile(path);
    if (!bytes)
        return fail(QStringLiteral("%1 could not be read").arg(path));
    return menudef::Menu::fromLines(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
}

void PlayerWindow::enter(const QString& fileName, menudef::Menu menu, bool replace)
{
    // The menu program shows the expiry message before the menu itself.
    if (expired(menu.settings, options_.today))
        platform::plainMessage(this, text(menu.settings.message));
    // The checker resolves every button once, as it would on the disc: the program folder's drive is the CD.
    menudef::CheckOptions check;
    check.programFolder = platform::programFolder().toStdString();
    check.menus = {fileName.toStdString()};
    ShownMenu shown{fileName, std::move(menu), menudef::checkMenus(platform::MenuFileLookup(), check)};
    if (replace && !shown_.empty())
        shown_.back() = std::move(shown);
    else
        shown_.push_back(std::move(shown));
    layOut();
}

void PlayerWindow::closeMenu()
{
    if (shown_.size() > 1) {
        shown_.pop_back();
        layOut();
        return;
    }
    Timer1->setInterval(0);
    close();
    emit ended();
}

const menudef::ButtonAction* PlayerWindow::actionOf(int index) const
{
    const menudef::CheckResult& check = shown_.back().check;
    if (index < 0 || index >= buttonCount() || check.menus.empty())
        return nullptr;
    for (const menudef::ButtonAction& action : check.actions)
        if (action.file == check.menus.front() && action.button == index + 1)
            return &action;
    return nullptr;
}

int PlayerWindow::buttonCount() const
{
    return std::min(static_cast<int>(shown_.back().menu.buttons.size()), kButtons);
}

void PlayerWindow::layOut()
{
    const ShownMenu& current = shown_.back();
    const menudef::MenuSettings& settings = current.menu.settings;
    const QString bitmapName = text(settings.bitmap);
    setWindowTitle(text(settings.caption));

    const QString bitmap = platform::joinPath(platform::programFolder(), bitmapName);
    Picture1->setAutoSize(true);
    const bool loaded = !bitmapName.isEmpty() && !platform::hasPathSeparator(bitmapName) &&
                        platform::fileExists(bitmap) && Picture1->loadPicture(bitmap);
    if (!loaded) {
        // The size of the editor's placeholder, left blank: the buttons keep a width to be tried at.
        Picture1->resize(platform::twipsRect(0, 0, 4095, 3375).size());
        Picture1->clear();
    }

    const int count = buttonCount();
    menudef::LayoutInput input;
    input.pictureWidth = Picture1->width();
    input.pictureHeight = Picture1->height();
    for (int i = 0; i < count; ++i)
        input.heights.push_back(heightOf(current.menu.buttons[static_cast<std::size_t>(i)]));
    input.gap = settings.gap;
    const menudef::MenuLayout layout = menudef::layoutMenu(input);

    const auto rect = [](const menudef::PixelRect& r) { return QRect(r.left, r.top, r.width, r.height); };
    Picture1->setGeometry(rect(layout.picture));
    for (int i = 0; i < kButtons; ++i) {
        QPushButton* button = LButton[static_cast<std::size_t>(i)];
        if (i >= count) {
            button->hide();
            continue;
        }
        const menudef::ButtonLines& lines = current.menu.buttons[static_cast<std::size_t>(i)];
        button->setText(text(lines.caption));
        button->setAccessibleName(text(lines.caption));
        // Exit buttons are underlined, as in the editor's preview.
        platform::setUnderline(button, lines.command.empty());
        button->setGeometry(rect(layout.buttons[static_cast<std::size_t>(i)]));
        button->show();
    }
    const QSize inner(layout.innerWidth, layout.innerHeight);
    MenuArea->setGeometry(QRect(QPoint(0, 0), inner));
    BackBar->setGeometry(0, inner.height(), inner.width(), kBarHeight);
    const int statusHeight = StatusLine->fontMetrics().lineSpacing() * kStatusLines + 2;
    StatusLine->setGeometry(0, inner.height() + kBarHeight, inner.width(), statusHeight);
    setFixedSize(inner.width(), inner.height() + kBarHeight + statusHeight);
    // Centred on the screen, as the menu program places its window.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize screen = platform::screenSizePixels();
    const menudef::PixelPoint at =
        menudef::centredOn(screen.width(), screen.height(), width() + frame.width(), height() + frame.height());
    move(at.x, at.y);

    BackButton->setEnabled(shown_.size() > 1);
    TrailLabel->setText(menuTrail().join(QStringLiteral(" \u203a ")));
    if (count > 0)
        LButton[0]->setFocus();
    QString status = current.fileName;
    if (!loaded)
        status += QStringLiteral(": the title bitmap %1 is not in the program folder").arg(bitmapName);
    else if (static_cast<int>(current.menu.buttons.size()) > kButtons)
        status += QStringLiteral(": only the first %1 of its %2 buttons are shown")
                      .arg(kButtons)
                      .arg(current.menu.buttons.size());
    setStatus(status);
    startAnimation();
}

void PlayerWindow::startAnimation()
{
    Timer1->setInterval(0);
    frames_.reset();
    frame_ = 0;
    const menudef::MenuSettings& settings = shown_.back().menu.settings;
    const QString bitmap = text(settings.bitmap);
    const QString folder = platform::programFolder();
    if (bitmap.isEmpty() || platform::hasPathSeparator(bitmap) ||
        !platform::fileExists(platform::joinPath(folder, bitmap)))
        return;
    const qsizetype dot = bitmap.lastIndexOf(QLatin1Char('.'));
    frameStem_ = dot > 0 ? bitmap.left(dot) : bitmap;
    int count = 0;
    while (count < kMaxFrames &&
           platform::fileExists(platform::joinPath(folder, QStringLiteral("%1%2.bmp").arg(frameStem_).arg(count + 1))))
        ++count;
    if (count == 0)
        return;
    frames_.emplace(count, settings.animationStyle);
    // Frames keep the title bitmap's place and size; a frame of another size is cut to it.
    Picture1->setAutoSize(false);
    Timer1->setInterval(std::max<int>(1, settings.frameDelay.number().value_or(20)));
}

void PlayerWindow::Timer1_Timer()
{
    if (!frames_)
        return;
    const int next = frames_->next();
    if (next == 0) {
        Timer1->setInterval(0);
        return;
    }
    // A frame that will not load leaves the picture shown before.
    Picture1->loadPicture(
        platform::joinPath(platform::programFolder(), QStringLiteral("%1%2.bmp").arg(frameStem_).arg(next)));
    frame_ = next;
}

void PlayerWindow::setStatus(const QString& text)
{
    statusText_ = text;
    StatusLine->setToolTip(text);
    StatusLine->setAccessibleDescription(text);
    StatusLine->setText(text);
}

void PlayerWindow::pointAt(int index)
{
    const ShownMenu& current = shown_.back();
    const menudef::ButtonAction* action = actionOf(index);
    if (!action) {
        setStatus(current.fileName);
        return;
    }
    setStatus(QStringLiteral("%1: button %2 \"%3\" %4")
                  .arg(current.fileName)
                  .arg(index + 1)
                  .arg(text(action->caption), text(menudef::describeAction(*action))));
}

bool PlayerWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = std::find(LButton.begin(), LButton.end(), watched);
    if (found != LButton.end() && !shown_.empty()) {
        if (event->type() == QEvent::Enter)
            pointAt(static_cast<int>(found - LButton.begin()));
        else if (event->type() == QEvent::Leave)
            pointAt(-1);
    }
    return QWidget::eventFilter(watched, event);
}

void PlayerWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        BackButton_Click();
        return;
    }
    // The letter alone presses its button, as on a plain column of buttons; Alt+letter is Qt's own.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (held == Qt::NoModifier && !event->text().isEmpty() && !shown_.empty()) {
        const auto& buttons = shown_.back().menu.buttons;
        for (int i = 0; i < buttonCount(); ++i) {
            // The checker's reading of the access key, so the keys it calls duplicates are the ones pressed here.
            const QString key = text(menudef::accessKey(buttons[static_cast<std::size_t>(i)].caption));
            if (!key.trimmed().isEmpty() && key.compare(event->text(), Qt::CaseInsensitive) == 0) {
                LButton[static_cast<std::size_t>(i)]->setFocus();
                LButton[static_cast<std::size_t>(i)]->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void PlayerWindow::BackButton_Click()
{
    if (shown_.size() > 1)
        closeMenu();
}

void PlayerWindow::LButton_Click(int index)
{
    const ShownMenu& current = shown_.back();
    if (index >= buttonCount())
        return;
    const menudef::ButtonLines button = current.menu.buttons[static_cast<std::size_t>(index)];
    const QString fileName = current.fileName;
    const QString caption = text(button.caption);
    const menudef::ButtonAction* found = actionOf(index);
    if (!found)
        return;
    const menudef::ButtonAction action = *found;
    const QString title = platform::programTitle();

    if (action.kind == menudef::ActionKind::Exit) {
        closeMenu();
        return;
    }
    if (!action.found) {
        // What the checker says of this button; it names every target it cannot find.
        QStringList findings;
        bool error = false;
        const menudef::CheckResult& check = current.check;
        for (const menudef::Finding& finding : check.findings)
            if (finding.file == check.menus.front() && finding.line == action.line) {
                findings << text(menudef::formatFinding(finding));
                error = error || finding.severity == menudef::Severity::Error;
            }
        // Warnings and notes may not say that the target is missing: the action's own line does.
        if (!error)
            findings << QStringLiteral("%1: button %2 \"%3\" %4")
                            .arg(fileName)
                            .arg(index + 1)
                            .arg(caption, text(menudef::describeAction(action)));
        platform::boxes().message(this, findings.join(QStringLiteral("\r\n")), title, platform::Icon::Exclamation,
                                  platform::Buttons::Ok);
    } else if (action.kind == menudef::ActionKind::SubMenu) {
        const QString name = text(action.command);
        QString problem;
        auto menu = readMenuFile(name, &problem);
        if (!menu) {
            platform::boxes().message(this, problem, title, platform::Icon::Exclamation, platform::Buttons::Ok);
            return;
        }
        // With the exit flag the menu shown closes as the sub-menu opens: the sub-menu takes its place.
        enter(name, std::move(*menu), closesAfter(button));
        return;
    } else if (options_.openForReal && action.kind != menudef::ActionKind::Program) {
        const QString target = text(action.target);
        const QUrl url = action.kind == menudef::ActionKind::WebPage ? QUrl::fromUserInput(target)
                                                                     : QUrl::fromLocalFile(text(action.hostPath));
        if (const QString why = refusal(action, url); !why.isEmpty())
            platform::boxes().message(this, wouldText(action) + QStringLiteral("\r\n") + why, title,
                                      platform::Icon::Information, platform::Buttons::Ok);
        else if (platform::openWithDesktop(url))
            setStatus(QStringLiteral("%1: opened %2").arg(fileName, target));
        else
            platform::boxes().message(this, QStringLiteral("The desktop could not open %1").arg(target), title,
                                      platform::Icon::Exclamation, platform::Buttons::Ok);
    } else {
        platform::boxes().message(this, wouldText(action), title, platform::Icon::Information, platform::Buttons::Ok);
    }
    if (closesAfter(button))
        closeMenu();
}

} // namespace quillora::player
