/*
 * Runs the folder check on a worker thread, lists its findings and watches the paths they depend
 * on. A change restarts the settle timer, whose end calls startCheck; the result comes back
 * through the thread's finished signal to showFindings, which fills the list and renews the watch.
 * checkThread_ is both the worker and the sign that a check is running: a request made meanwhile
 * sets again_, and showFindings starts the follow-up. The worker fills a shared result object and
 * leaves the widgets to the window's thread.
 */
#include "player/FindingsWindow.h"

#include "checker/FolderCheck.h"
#include "menudef/MenuFile.h"
#include "menudef/MenuSession.h"
#include "platform/CodePages.h"
#include "platform/Controls.h"
#include "platform/MenuFileLookup.h"
#include "platform/Paths.h"
#include "player/DiscMaking.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace quillora::player {

namespace {

constexpr int kSettleMs = 300;
constexpr int kMenuRole = Qt::UserRole;        // the menu a finding is about, or empty for none
constexpr int kButtonRole = Qt::UserRole + 1;  // its button from 0, or -1
constexpr qsizetype kWatchedFilesLimit = 2000; // a folder of more files is still watched as a folder

enum Column { Kind, Menu, Button, Message };

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The nearest folder that is there: a missing target appears as an entry of it.
QString existingFolderOf(const QString& hostPath)
{
    QFileInfo info(QFileInfo(hostPath).absolutePath());
    // Climbs one folder at a time: for /srv/cd/docs/new/guide.txt with just /srv/cd present it
    // tries docs/new, then docs, then stops at /srv/cd. The last two tests end the climb at a
    // root, even one that is not there, which gives an empty result.
    while (!info.isDir() && !info.isRoot() && info.absoluteFilePath() != info.absolutePath())
        info = QFileInfo(info.absolutePath());
    return info.isDir() ? info.absoluteFilePath() : QString();
}

// Needs the finished check, since the button targets to watch come from result.actions. The
// program folder and the root of its drive are listed whatever the check found.
QStringList watchedPaths(const QString& folder, const menudef::CheckResult& result)
{
    QStringList paths;
    const QString host = platform::toHostPath(folder);
    paths << host << platform::toHostPath(folder.left(1) + QStringLiteral(":\\"));
    // Menus, title bitmaps, frames and the code page record all lie in the program folder.
    const QFileInfoList entries = QDir(host).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (qsizetype i = 0; i < std::min(entries.size(), kWatchedFilesLimit); ++i)
        paths << entries.at(i).absoluteFilePath();
    for (const menudef::ButtonAction& action : result.actions) {
        if (action.hostPath.empty())
            continue;
        const QString target = text(action.hostPath);
        // The target itself is watched for changes to it, its nearest existing folder for its
        // coming, going or renaming. A missing target gets the folder alone.
        if (QFileInfo::exists(target))
            paths << target;
        if (const QString parent = existingFolderOf(target); !parent.isEmpty())
            paths << parent;
    }
    // Buttons often share a folder, and a target may lie in the program folder already listed, so
    // empty and repeated paths are dropped before the watcher sees them.
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths;
}

struct Shown {
    QString name;
    QStyle::StandardPixmap icon;
};

// Told apart by the word as well as by the icon, so that neither colour nor a picture alone says it.
Shown shownSeverity(menudef::Severity severity)
{
    switch (severity) {
    case menudef::Severity::Info:
        return {QStringLiteral("Info"), QStyle::SP_MessageBoxInformation};
    case menudef::Severity::Warning:
        return {QStringLiteral("Warning"), QStyle::SP_MessageBoxWarning};
    // Leaves the switch instead of returning, so a value outside the enum is also shown as an
    // error and the function has a result on every path.
    case menudef::Severity::Error:
        break;
    }
    return {QStringLiteral("Error"), QStyle::SP_MessageBoxCritical};
}

// Windows file names ignore letter case: QUIL2.INI in a finding and quil2.ini in the menu list are
// the same menu.
bool sameName(const std::string& a, const std::string& b)
{
    return text(a).compare(text(b), Qt::CaseInsensitive) == 0;
}

} // namespace

// Runs on the worker thread, so it must not touch a widget; what it needs from the window comes in
// as today.
FolderFindings checkProgramFolder(const QDate& today)
{
    const QString folder = platform::programFolder();
    const platform::MenuFileLookup files;
    menudef::CheckOptions options;
    options.programFolder = folder.toStdString();
    // Starting with a chrono year lets the slashes take plain numbers as month and day: 2031-04-09
    // becomes year 2031 / 4 / 9. An invalid date leaves the default of CheckOptions in place.
    if (today.isValid())
        options.today = std::chrono::year(today.year()) / today.month() / today.day();
    const platform::FolderCodePage page = platform::folderCodePage(folder);
    // Tells the checker where the code page came from. The folder's own record wins, then a
    // non-empty QUILLORA_CODEPAGE, then the system.
    const menudef::CodePageSource source = page.recorded ? menudef::CodePageSource::Record
                                           : qEnvironmentVariableIsEmpty("QUILLORA_CODEPAGE")
                                               ? menudef::CodePageSource::System
                                               : menudef::CodePageSource::Setting;
    FolderFindings out;
    out.result = checker::checkFolder(files, options, page, source, true);
    out.watched = watchedPaths(folder, out.result);
    return out;
}

// Qt::Window makes it a window of its own even with a parent, which still deletes it.
FindingsWindow::FindingsWindow(const QDate& today, QWidget* parent) : QWidget(parent, Qt::Window), today_(today)
{
    setObjectName(QStringLiteral("FindingsWindow"));
    setWindowTitle(QStringLiteral("Findings \u2014 %1").arg(platform::programFolder()));

    listLabel_ = new QLabel(QStringLiteral("&Findings:"), this);
    findingsList_ = new QTreeWidget(this);
    findingsList_->setObjectName(QStringLiteral("FindingsList"));
    findingsList_->setAccessibleName(QStringLiteral("Findings"));
    findingsList_->setHeaderLabels(
        {QStringLiteral("Kind"), QStringLiteral("Menu"), QStringLiteral("Button"), QStringLiteral("Finding")});
    findingsList_->setRootIsDecorated(false);
    findingsList_->setUniformRowHeights(true);
    findingsList_->setAllColumnsShowFocus(true);
    findingsList_->header()->setStretchLastSection(true);
    // A list has no mnemonic, so Alt+F on the label moves the focus to its buddy.
    listLabel_->setBuddy(findingsList_);

    summaryLine_ = new QLabel(this);
    summaryLine_->setObjectName(QStringLiteral("SummaryLine"));

    showButton_ = new QPushButton(QStringLiteral("&Show in Menu"), this);
    showButton_->setObjectName(QStringLiteral("ShowInMenuButton"));
    showButton_->setAccessibleName(QStringLiteral("Show in Menu"));
    showButton_->setEnabled(false);
    refreshButton_ = new QPushButton(QStringLiteral("&Refresh"), this);
    refreshButton_->setObjectName(QStringLiteral("RefreshButton"));
    refreshButton_->setAccessibleName(QStringLiteral("Refresh"));
    closeButton_ = new QPushButton(QStringLiteral("&Close"), this);
    closeButton_->setObjectName(QStringLiteral("CloseButton"));
    closeButton_->setAccessibleName(QStringLiteral("Close"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showButton_);
    // Where disc making is not built, makeDiscButton_ stays null; the loop below has to test for
    // that.
    if (discMakingBuilt()) {
        makeDiscButton_ = new QPushButton(QStringLiteral("&Make Disc Image\u2026"), this);
        makeDiscButton_->setObjectName(QStringLiteral("MakeDiscButton"));
        makeDiscButton_->setAccessibleName(QStringLiteral("Make Disc Image"));
        connect(makeDiscButton_, &QPushButton::clicked, this, [this] { openMakeDisc(this); });
        buttons->addWidget(makeDiscButton_);
    }
    // Not a dialog, so Qt would leave Enter on a focused button unanswered; here it presses it, as Space does.
    for (QPushButton* button : {showButton_, refreshButton_, closeButton_, makeDiscButton_})
        if (button)
            button->setAutoDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(refreshButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel_);
    layout->addWidget(findingsList_, 1);
    layout->addWidget(summaryLine_);
    layout->addLayout(buttons);

    connect(findingsList_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { activateFinding(item); });
    // item is null when no row is current, as after the list is cleared; the button then goes off,
    // as it does for a finding that belongs to no menu.
    connect(findingsList_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        showButton_->setEnabled(item && !item->data(Kind, kMenuRole).toString().isEmpty());
    });
    connect(showButton_, &QPushButton::clicked, this, [this] { activateFinding(findingsList_->currentItem()); });
    connect(refreshButton_, &QPushButton::clicked, this, [this] { refresh(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { close(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] { close(); });

    watcher_ = new QFileSystemWatcher(this);
    settleTimer_ = new QTimer(this);
    settleTimer_->setSingleShot(true);
    settleTimer_->setInterval(kSettleMs);
    connect(settleTimer_, &QTimer::timeout, this, [this] { startCheck(); });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { checkSoon(); });
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { checkSoon(); });

    resize(720, 320);
    // The result arrives through the event loop, after the constructor has returned, so the
    // creator still has time to connect to checked().
    startCheck();
}

FindingsWindow::~FindingsWindow()
{
    // The check reads the program folder through platform's tables: it ends before they may change.
    if (checkThread_) {
        // A QThread must not be destroyed while it runs, so this blocks until the check ends. The
        // finished handler goes with the window, which is why the thread is deleted here.
        checkThread_->wait();
        delete checkThread_;
    }
}

void FindingsWindow::refresh()
{
    // The check about to start covers the change the timer was waiting on; left running, it would
    // cause a second one.
    settleTimer_->stop();
    startCheck();
}

void FindingsWindow::checkSoon()
{
    // Starting a running timer begins its wait again: touches at 0, 100 and 250 ms give one check
    // at 550 ms.
    settleTimer_->start();
}

void FindingsWindow::startCheck()
{
    // One check at a time. Requests are not counted: ten changes during a check lead to one more,
    // started by showFindings.
    if (checkThread_) {
        again_ = true;
        return;
    }
    again_ = false;
    platform::showStatus(summaryLine_, QStringLiteral("Checking\u2026"));
    // Both lambdas hold the result, so it lives until the later of them is done. The worker writes
    // it and the window reads it after finished, so the two never use it at once.
    auto found = std::make_shared<FolderFindings>();
    checkThread_ = QThread::create([found, today = today_] { *found = checkProgramFolder(today); });
    // With this as context the handler runs in the window's thread, where widgets may be touched.
    // checkThread_ is cleared before showFindings, because a follow-up started there would
    // otherwise find a check still running and just set again_ once more.
    connect(checkThread_, &QThread::finished, this, [this, found] {
        checkThread_->deleteLater();
        checkThread_ = nullptr;
        showFindings(*found);
    });
    checkThread_->start();
}

void FindingsWindow::showFindings(const FolderFindings& found)
{
    // A file replaced by a save is a new file: every path is watched afresh.
    if (const QStringList old = watcher_->files() + watcher_->directories(); !old.isEmpty())
        watcher_->removePaths(old);
    // Qt warns when it is given an empty list, hence the tests around both calls.
    if (!found.watched.isEmpty())
        watcher_->addPaths(found.watched);

    const menudef::CheckResult& result = found.result;
    // Read before the list is cleared, which would lose it; -1 when no row was current.
    const int row = findingsList_->currentIndex().row();
    findingsList_->clear();
    for (const menudef::Finding& finding : result.findings) {
        auto* item = new QTreeWidgetItem(findingsList_);
        const Shown severity = shownSeverity(finding.severity);
        item->setIcon(Kind, style()->standardIcon(severity.icon));
        item->setText(Kind, severity.name);
        item->setText(Menu, text(finding.file));
        const bool isMenu = std::any_of(result.menus.begin(), result.menus.end(),
                                        [&](const std::string& menu) { return sameName(menu, finding.file); });
        int button = -1;
        // Lines before the first button belong to the menu as a whole and keep -1. From there each
        // button owns kLinesPerButton lines, so the line kFirstButtonLine + kLinesPerButton gives
        // button 1, shown as 2. ButtonAction counts from 1, hence button + 1 in the search for its
        // caption.
        if (isMenu && finding.line >= menudef::kFirstButtonLine) {
            button = (finding.line - menudef::kFirstButtonLine) / menudef::kLinesPerButton;
            QString caption;
            for (const menudef::ButtonAction& action : result.actions)
                if (action.button == button + 1 && sameName(action.file, finding.file))
                    caption = QStringLiteral(" \"%1\"").arg(text(menudef::shownCaption(action.caption)));
            item->setText(Button, QString::number(button + 1) + caption);
        }
        item->setText(Message, QStringLiteral("%1 [%2]").arg(text(finding.message), text(finding.code)));
        item->setToolTip(Message, text(menudef::formatFinding(finding)));
        // An empty menu is what turns Show in Menu off and makes activateFinding ignore the row.
        item->setData(Kind, kMenuRole, isMenu ? text(finding.file) : QString());
        item->setData(Kind, kButtonRole, button);
    }
    // The last column is left out, as the header stretches it over the remaining width.
    for (int column = Kind; column < Message; ++column)
        findingsList_->resizeColumnToContents(column);
    // Keeps the author's place after a new check: row 7 with five findings left becomes row 4, and
    // -1 becomes row 0. With an empty list the upper bound would be -1, below the lower, which
    // std::clamp does not allow.
    if (findingsList_->topLevelItemCount() > 0)
        findingsList_->setCurrentItem(
            findingsList_->topLevelItem(std::clamp(row, 0, findingsList_->topLevelItemCount() - 1)));
    platform::showStatus(summaryLine_, text(menudef::summaryLine(result)));

    // Comes before the signal, so a listener to checked() can find checking() true again: findings
    // are shown while a newer check is under way.
    if (again_)
        startCheck();
    emit checked();
}

void FindingsWindow::activateFinding(QTreeWidgetItem* item)
{
    // Show in Menu passes the current item, which is null when there is none.
    if (!item)
        return;
    const QString menu = item->data(Kind, kMenuRole).toString();
    if (!menu.isEmpty())
        emit findingActivated(menu, item->data(Kind, kButtonRole).toInt());
}

} // namespace quillora::player
