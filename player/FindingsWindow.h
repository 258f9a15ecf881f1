#pragma once
// The author's view of what the checker says about the folder played: every finding with its menu and button,
// checked again whenever a file the menus lean on changes. Activating a finding shows its menu in Quilplay
// with its button focused.

#include "menudef/Checker.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>

class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QThread;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillora::player {

// One check of the program folder, done away from the window: the findings, and what to watch for the next.
struct FolderFindings {
    menudef::CheckResult result;
    QStringList watched; // host paths of the folders and files whose change may change a finding
};

// The program folder checked as quilcheck checks it, in the folder's code page; today for the expiry dates.
FolderFindings checkProgramFolder(const QDate& today);

class FindingsWindow : public QWidget {
    Q_OBJECT
public:
    FindingsWindow(const QDate& today, QWidget* parent);
    ~FindingsWindow() override;

    // Checks the folder again now, without waiting for a change; the window answers while the check runs.
    void refresh();
    bool checking() const { return checkThread_ != nullptr; }

signals:
    // A finding was activated: its menu (a name in the program folder) and its button, from 0, or -1.
    void findingActivated(const QString& menu, int button);
    // A check ended and its findings are shown.
    void checked();

private:
    void checkSoon();
    void startCheck();
    void showFindings(const FolderFindings& found);
    void activateFinding(QTreeWidgetItem* item);

    QLabel* listLabel_ = nullptr;
    QTreeWidget* findingsList_ = nullptr;
    QLabel* summaryLine_ = nullptr;
    QPushButton* showButton_ = nullptr;
    QPushButton* refreshButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPushButton* makeDiscButton_ = nullptr; // where this build makes disc images

    QDate today_;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* settleTimer_ = nullptr;  // a save touches a file several times: one check after the last touch
    QThread* checkThread_ = nullptr; // the check running, if any
    bool again_ = false;             // a change came while a check ran: that check may have missed it
};

} // namespace quillora::player
