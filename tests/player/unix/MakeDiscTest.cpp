// "Make Disc Image": the CD folder played built into a verified image through the disc library, its phases shown,
// and a Cancel that leaves nothing behind.
#include "../PlayerTestSupport.h"

#include "player/MakeDiscDialog.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace quillora::player::test {
namespace {

class MakeDiscTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("xorriso")).isEmpty())
            GTEST_SKIP() << "no xorriso";
        writeMenu({.caption = "Disc", .buttons = {{"&Guide", "25", "\\guide.txt"}, {"E&xit", "25", ""}}});
        cd.write(QStringLiteral("guide.txt"), "the guide");
        cd.write(QStringLiteral("Autorun.inf"), "[autorun]\r\nopen=Quillora\\Quillora.exe\r\n");
        write(QStringLiteral("Quillora.exe"), "MZ the author's menu program");
        play();
        dialog = std::make_unique<MakeDiscDialog>(player.get());
        dialog->show();
        image = out.filePath(QStringLiteral("disc.iso"));
        testing::control<QLineEdit>(dialog.get(), QStringLiteral("Image"))->setText(image);
        bar = testing::control<QProgressBar>(dialog.get(), QStringLiteral("Progress"));
        // Every phase and percent the bar shows, in order.
        QObject::connect(dialog.get(), &MakeDiscDialog::progressed, bar, [this](const QString& phase, int percent) {
            shown << QStringLiteral("%1 %2").arg(phase).arg(percent);
        });
    }
    void TearDown() override
    {
        dialog.reset();
        PlayerTest::TearDown();
    }

    void make() { testing::control<QPushButton>(dialog.get(), QStringLiteral("Make"))->click(); }
    bool waitForEnd()
    {
        return QTest::qWaitFor([&] { return !dialog->building(); }, 120000);
    }
    QString report() const
    {
        return testing::control<QPlainTextEdit>(dialog.get(), QStringLiteral("Report"))->toPlainText();
    }
    QString phase() const { return testing::control<QLabel>(dialog.get(), QStringLiteral("PhaseLabel"))->text(); }

    QTemporaryDir out;
    QString image;
    std::unique_ptr<MakeDiscDialog> dialog;
    QProgressBar* bar = nullptr;
    QStringList shown;
};

TEST_F(MakeDiscTest, TheFolderPlayedBecomesAVerifiedImage)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    testing::control<QCheckBox>(dialog.get(), QStringLiteral("Add SHA256SUMS at the disc's root"))->setChecked(true);
    make();
    EXPECT_TRUE(dialog->building()); // the window answers while the build runs
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(phase().startsWith(QStringLiteral("Done"))) << phase().toStdString() << report().toStdString();
    EXPECT_TRUE(QFileInfo(image).size() > 0);
    const QStringList lines = report().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.last().startsWith(image + QStringLiteral(": "))) << lines.last().toStdString();
    EXPECT_TRUE(lines.last().contains(QStringLiteral("verified: "))) << lines.last().toStdString();
    EXPECT_EQ(bar->value(), 100);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Checking the folder"))) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.filter(QStringLiteral("Verifying the image")).size() > 0) << shown.join('|').toStdString();
    EXPECT_TRUE(testing::control<QPushButton>(dialog.get(), QStringLiteral("Show in Folder"))->isEnabled());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("disc.iso")});
}

// After a build Enter closes rather than building the same image again; a changed option makes Make the default.
// The phase line is said by its text, and the Cancel button by the Close it has become.
TEST_F(MakeDiscTest, AfterABuildCloseIsTheDefaultUntilAnOptionChanges)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    auto* makeButton = testing::control<QPushButton>(dialog.get(), QStringLiteral("MakeButton"));
    auto* closeButton = testing::control<QPushButton>(dialog.get(), QStringLiteral("CancelButton"));
    auto* labelBox = testing::control<QLineEdit>(dialog.get(), QStringLiteral("Label"));
    EXPECT_TRUE(makeButton->isDefault());
    make();
    EXPECT_EQ(dialog->focusWidget(), closeButton); // Make, disabled now, had it
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(phase().startsWith(QStringLiteral("Done"))) << report().toStdString();
    auto* phaseLine = testing::control<QLabel>(dialog.get(), QStringLiteral("PhaseLabel"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(phaseLine)->text(QAccessible::Name), phase());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(closeButton)->text(QAccessible::Name), QStringLiteral("Close"));
    EXPECT_TRUE(closeButton->isDefault());
    EXPECT_FALSE(makeButton->isDefault());
    QTest::keyClicks(labelBox, QStringLiteral("X"));
    EXPECT_TRUE(makeButton->isDefault());
}

TEST_F(MakeDiscTest, ABigFolderGoesThroughEachPhaseInTurnUpToAVerifiedImage)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    // 200 MB in files of 2 MB: enough for xorriso and the read-back each to tell how far they are.
    const QByteArray piece(2 * 1024 * 1024, 'q');
    for (int i = 0; i < 100; ++i)
        cd.write(QStringLiteral("data/part%1.bin").arg(i), piece);
    make();
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(phase().startsWith(QStringLiteral("Done"))) << phase().toStdString() << report().toStdString();
    EXPECT_TRUE(report().contains(QStringLiteral("verified: 105 files"))) << report().toStdString();

    // The phases come once each, in order, and within each the percent never goes back; writing and verifying
    // each run from their start to 100 (how many steps come between depends on the machine's speed).
    const QStringList phases{QStringLiteral("Checking the folder"), QStringLiteral("Writing the image"),
                             QStringLiteral("Verifying the image")};
    int at = 0;
    int last = -1;
    QMap<QString, QList<int>> percents;
    for (const QString& step : std::as_const(shown)) {
        const qsizetype space = step.lastIndexOf(QLatin1Char(' '));
        const QString name = step.left(space);
        const int percent = step.mid(space + 1).toInt();
        const qsizetype index = phases.indexOf(name);
        ASSERT_GE(index, at) << "a phase came back: " << shown.join('|').toStdString();
        if (index > at) {
            at = static_cast<int>(index);
            last = -1;
        }
        EXPECT_GE(percent, last) << name.toStdString() << " went back: " << shown.join('|').toStdString();
        last = percent;
        if (percent >= 0)
            percents[name] << percent;
    }
    EXPECT_EQ(at, 2) << shown.join('|').toStdString();
    for (const QString& name : {phases.at(1), phases.at(2)}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_FALSE(percents.value(name).isEmpty()) << shown.join('|').toStdString();
        EXPECT_LT(percents.value(name).first(), 50) << shown.join('|').toStdString();
        EXPECT_EQ(percents.value(name).last(), 100) << shown.join('|').toStdString();
    }
    EXPECT_EQ(bar->value(), 100);
}

TEST_F(MakeDiscTest, CancelLeavesNoImage)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    // Large enough that xorriso tells how far it has written before it ends, and that the image is still being
    // read back when Cancel comes.
    QFile big(cd.hostFile(QStringLiteral("big.bin")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    const QByteArray piece(1024 * 1024, 'q');
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(big.write(piece), piece.size());
    big.close();
    struct Case {
        const char* phase; // cancelled once the bar shows it
    };
    for (const Case& c : {Case{"Checking the folder"}, Case{"Writing the image"}, Case{"Verifying the image"}}) {
        SCOPED_TRACE(c.phase);
        shown.clear();
        make();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !dialog->building() || bar->format().startsWith(QLatin1String(c.phase)); }, 120000));
        testing::control<QPushButton>(dialog.get(), QStringLiteral("Cancel"))->click();
        ASSERT_TRUE(waitForEnd());
        EXPECT_TRUE(phase().startsWith(QStringLiteral("Cancelled"))) << phase().toStdString();
        EXPECT_TRUE(report().contains(QStringLiteral("no image written"))) << report().toStdString();
        EXPECT_TRUE(QDir(out.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << QDir(out.path())
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                   .join(' ')
                   .toStdString();
        EXPECT_FALSE(testing::control<QPushButton>(dialog.get(), QStringLiteral("Show in Folder"))->isEnabled());
        EXPECT_TRUE(dialog->isVisible()); // Cancel stops the build, not the dialog
    }
}

} // namespace
} // namespace quillora::player::test
