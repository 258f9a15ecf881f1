#pragma once
// Quilplay's window: one menu at a time as its users will meet it, the menus before it kept for Back. What
// each click, key and exit does is the menu session's; this window only shows it.

#include "menudef/MenuSession.h"
#include "platform/MenuFileLookup.h"
#include "player/CommandLine.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;

namespace quillora::platform {
class PictureBox;
class Timer;
} // namespace quillora::platform

namespace quillora::player {

class FindingsWindow;

class PlayerWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtons = menudef::kMaxButtons;

    explicit PlayerWindow(const PlayOptions& options);

    // Reads the main menu from the program folder and shows it, its expiry message first when it is due.
    // False, with the reason, when the file is not there or cannot be read; nothing is shown then.
    bool start(QString* problem = nullptr);

    // The menus from the main one to the one shown, as file names.
    QStringList menuTrail() const;
    // The whole status line (the label shows it shortened to its width).
    QString statusText() const { return statusText_; }
    // The animation frame shown: 0 for the title bitmap itself.
    int shownFrame() const;

    // Shows a menu of the program folder with one of its buttons (from 0; -1: none in particular) focused:
    // a menu on the way from the first one is gone back to, any other becomes the first. False, with the reason
    // told in a box, when it cannot be read; the menu shown stays then.
    bool showMenu(const QString& fileName, int button);
    // The checker's findings for the folder played, in a window of their own (Ctrl+Shift+F).
    FindingsWindow* showFindings();

signals:
    // The main menu was closed: by an exit button, a button with the exit flag, or Back at the main menu.
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A status line in three parts, so that a long path can lose its middle and keep its ending and what follows.
    struct Status {
        QString head;
        QString path;
        QString tail;
    };

    // Does what the session decided, in order.
    menudef::MenuSession::Options sessionOptions() const;
    void run(const menudef::SessionSteps& steps);
    void runAction(const menudef::ButtonAction& action);
    void layOut();
    int focusedButton() const;
    void setStatus(const Status& status);
    void fitStatus();
    void pointAt(int index);
    void typeKey(const QString& character);

    void pressButton(int index);
    void goBack();
    void showNextFrame();

    QScrollArea* menuScroll_ = nullptr; // shows the menu whole, or, taller than the work area, scrolled
    QWidget* menuArea_ = nullptr;       // laid out exactly as the editor's preview lays out its inner area
    platform::PictureBox* titlePicture_ = nullptr;
    std::array<QPushButton*, kButtons> menuButtons_{};
    // Outside the menu's area, under it: the way back and the status line.
    QWidget* backBar_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* findingsButton_ = nullptr;
    QLabel* trailLabel_ = nullptr;
    QLabel* statusLine_ = nullptr;
    platform::Timer* animationTimer_ = nullptr;

    PlayOptions options_;
    platform::MenuFileLookup files_;
    std::unique_ptr<menudef::MenuSession> session_; // replaced whole when a finding shows a menu not on the trail
    QPointer<FindingsWindow> findingsWindow_;
    QString statusText_;
    Status status_;
};

} // namespace quillora::player
