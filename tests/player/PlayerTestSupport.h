#pragma once
// What the player tests share: a CD folder with the program folder inside it, menu files built line by line,
// the player started on them with its timers held, and the boxes it shows.

#include "platform/Paths.h"
#include "platform/PictureBox.h"
#include "platform/Program.h"
#include "platform/Timer.h"
#include "player/PlayerWindow.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

namespace quillora::player::test {

inline const QString kTitle = QStringLiteral("Quillora Menu Player");

struct TestButton {
    const char* caption;
    const char* height;
    const char* command;
    const char* argument = "";
    const char* exitFlag = "0";
};

struct TestMenu {
    const char* caption = "Test";
    const char* bitmap = "logo.bmp";
    const char* gap = "0";
    const char* frameDelay = "20";
    const char* style = "0";
    const char* year = "-1";
    const char* month = "-1";
    const char* day = "-1";
    const char* message = ""; // Windows-1252 bytes; "\xB6" is a stored line break
    std::vector<TestButton> buttons;
};

// The menu as a writer leaves it, CR LF after every line, the end marker after the last button.
inline QByteArray menuBytes(const TestMenu& m)
{
    QByteArray bytes;
    const auto line = [&](const char* text) { bytes += QByteArray(text) + "\r\n"; };
    for (const char* text : {"Quillora Menu Editor Menu Definition File. Version: 2.0.0", m.caption, m.bitmap, m.gap,
                             m.frameDelay, m.style, m.year, m.month, m.day, m.message})
        line(text);
    for (const TestButton& b : m.buttons)
        for (const char* text : {b.caption, b.height, b.command, b.argument, b.exitFlag})
            line(text);
    for (int i = 0; i < 3; ++i)
        line("");
    return bytes;
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setProgramTitle(kTitle);
        platform::testing::holdTimers(true);
        ASSERT_TRUE(QDir().mkpath(cd.hostFile(QStringLiteral("Quillora"))));
        usesFolder(QStringLiteral("Quillora"));
    }
    void TearDown() override
    {
        // The pointer goes far off, so the next test's window does not open under where this one left it.
        if (player && player->isVisible())
            QTest::mouseMove(player.get(), QPoint(-10000, -10000));
        player.reset();
        platform::testing::holdTimers(false);
    }

    // The program folder: a folder of the CD (D:), or the CD's root for "".
    void usesFolder(const QString& relative)
    {
        const QString host = relative.isEmpty() ? cd.hostPath() : cd.hostFile(relative);
        qputenv("QUILLORA_FOLDER", host.toLocal8Bit());
        platform::reloadEnvironment();
        programHost = host;
    }
    // A copy of the demo CD as drive D:, its program folder in the subfolder Quillora (or, for a demo that
    // holds its menus at the top, the CD's root).
    void copyDemo()
    {
        QDirIterator it(QStringLiteral(QUILLORA_DEMO), QDir::Files, QDirIterator::Subdirectories);
        const QDir demo(QStringLiteral(QUILLORA_DEMO));
        while (it.hasNext()) {
            const QString from = it.next();
            QFile source(from);
            ASSERT_TRUE(source.open(QIODevice::ReadOnly));
            cd.write(demo.relativeFilePath(from), source.readAll());
        }
        usesFolder(demo.exists(QStringLiteral("Quillora/Quillora.ini")) ? QStringLiteral("Quillora") : QString());
    }

    QString programFile(const QString& name) const { return programHost + QLatin1Char('/') + name; }
    void write(const QString& name, const QByteArray& bytes) const
    {
        cd.write(QDir(cd.hostPath()).relativeFilePath(programFile(name)), bytes);
    }
    void writeBitmap(const QString& name, int width, int height) const
    {
        cd.writeBitmap(QDir(cd.hostPath()).relativeFilePath(programFile(name)), width, height);
    }
    // A menu file and its title bitmap in the program folder.
    void writeMenu(const TestMenu& menu, const QString& name = QStringLiteral("Quillora.ini"))
    {
        write(name, menuBytes(menu));
        if (!QFile::exists(programFile(QString::fromLatin1(menu.bitmap))))
            writeBitmap(QString::fromLatin1(menu.bitmap), 120, 40);
    }

    // Starts the player as its command line would.
    PlayerWindow& play(const QString& file = QStringLiteral("Quillora.ini"), QDate today = QDate(2026, 12, 20),
                       bool openForReal = false)
    {
        PlayOptions options;
        options.fileName = file;
        options.today = today;
        options.openForReal = openForReal;
        player = std::make_unique<PlayerWindow>(options);
        QString problem;
        EXPECT_TRUE(player->start(&problem)) << problem.toStdString();
        testing::settle();
        // The pointer starts far off whatever an earlier test left, so the first move onto a button is a move.
        if (player->isVisible()) {
            QTest::mouseMove(player.get(), QPoint(-10000, -10000));
            testing::settle();
        }
        return *player;
    }

    // The window's parts, found as a user or a screen reader finds them.
    QPushButton* button(int i) const
    {
        return testing::control<QPushButton>(player.get(), QStringLiteral("LButton[%1]").arg(i));
    }
    template <typename T = QWidget> T* part(const char* name) const
    {
        return testing::control<T>(player.get(), QString::fromLatin1(name));
    }
    platform::PictureBox* picture() const { return part<platform::PictureBox>("Picture1"); }
    // The animation's timer, stepped as a fake clock.
    platform::Timer* timer() const
    {
        auto* found = player->findChild<platform::Timer*>(QStringLiteral("Timer1"));
        EXPECT_NE(found, nullptr);
        return found;
    }
    QStringList shownCaptions() const
    {
        QStringList out;
        for (int i = 0; i < PlayerWindow::kButtons; ++i)
            if (QPushButton* b = button(i); b->isVisibleTo(player.get()))
                out << b->text();
        return out;
    }

    testing::ProgramFolder cd{QStringLiteral("D=%1")};
    QString programHost;
    testing::ScriptedBoxes boxes;
    std::unique_ptr<PlayerWindow> player;
};

} // namespace quillora::player::test
