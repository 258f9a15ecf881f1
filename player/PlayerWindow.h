#pragma once
// Quilplay's window: one menu at a time as its users will meet it, the menus before it kept for Back.

#include "menudef/Checker.h"
#include "menudef/Menu.h"
#include "player/CommandLine.h"
#include "menudef/FrameSequence.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace quillora::platform {
class PictureBox;
class Timer;
} // namespace quillora::platform

namespace quillora::player {

class PlayerWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtons = 20;

    explicit PlayerWindow(const PlayOptions& options);

    // Reads the main menu from the program folder and shows it, its expiry message first when it is due.
    // False, with the reason, when the file is not there or cannot be read; nothing is shown then.
    bool start(QString* problem = nullptr);

    // The menus from the main one to the one shown, as file names.
    QStringList menuTrail() const;
    // The whole status line (the label shows it shortened to its width).
    QString statusText() const { return statusText_; }
    // The animation frame shown: 0 for the title bitmap itself.
    int shownFrame() const { return frame_; }

    // The menu's own area, laid out exactly as the editor's preview lays out its inner area.
    QWidget* MenuArea = nullptr;
    platform::PictureBox* Picture1 = nullptr;
    std::array<QPushButton*, kButtons> LButton{};
    // Outside the menu's area, under it: the way back and the status line.
    QWidget* BackBar = nullptr;
    QPushButton* BackButton = nullptr;
    QLabel* TrailLabel = nullptr;
    QLabel* StatusLine = nullptr;
    platform::Timer* Timer1 = nullptr;

signals:
    // The main menu was closed: by an exit button, a button with the exit flag, or Back at the main menu.
    void ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct ShownMenu {
        QString fileName;
        menudef::Menu menu;
        menudef::CheckResult check; // its buttons resolved, and what the checker finds in it
    };

    std::optional<menudef::Menu> readMenuFile(const QString& fileName, QString* problem) const;
    // Shows the menu of that file: on top of the ones before, or in place of the one shown.
    void enter(const QString& fileName, menudef::Menu menu, bool replace);
    // Closes the menu shown: back to the one before, or the end at the main menu.
    void closeMenu();
    void layOut();
    void startAnimation();
    // The buttons of the menu shown that the window holds.
    int buttonCount() const;
    // How the checker resolved a button of the menu shown; nullptr when it holds no such button.
    const menudef::ButtonAction* actionOf(int index) const;
    void setStatus(const QString& text);
    void pointAt(int index);

    void LButton_Click(int index);
    void BackButton_Click();
    void Timer1_Timer();

    PlayOptions options_;
    std::vector<ShownMenu> shown_;
    QString statusText_;
    std::optional<menudef::FrameSequence> frames_;
    QString frameStem_;
    int frame_ = 0;
};

} // namespace quillora::player
