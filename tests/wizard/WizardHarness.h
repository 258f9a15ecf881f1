#pragma once
// A wizard window over a fresh program folder, shown and active, with its boxes scripted.

#include "support/TestSupport.h"
#include "wizard/WizardControls.h"

#include "platform/Controls.h"
#include "platform/ListBoxes.h"
#include "platform/Program.h"
#include "wizard/WizardWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace quillora::wizard::testing {

using quillora::testing::ProgramFolder;
using quillora::testing::ScriptedBoxes;

class WizardRun {
public:
    // drives: a drive table as ProgramFolder takes it. Put files into folder before start().
    explicit WizardRun(const QString& drives = {}) : folder(drives)
    {
        platform::setProgramTitle(QStringLiteral("Quillora Setup Wizard"));
    }

    WizardWindow& start()
    {
        window = std::make_unique<WizardWindow>();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The title stage lists its folders just after the first frame, as the author first sees the window.
        EXPECT_TRUE(QTest::qWaitFor([this] { return find::bitmapFolderList(*window)->count() > 0; }));
        return *window;
    }

    void next() { QTest::mouseClick(find::nextButton(*window), Qt::LeftButton); }
    void back() { QTest::mouseClick(find::backButton(*window), Qt::LeftButton); }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The one stage frame shown, or -1 when none or several are.
    int visibleStage() const
    {
        int shown = -1;
        for (int i = 0; i <= window->lastStage(); ++i) {
            if (find::stageFrame(*window, i)->isVisible()) {
                if (shown != -1)
                    return -1;
                shown = i;
            }
        }
        return shown;
    }

    // Types into a box after selecting what it held.
    static void type(QWidget* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    ProgramFolder folder;
    ScriptedBoxes boxes;
    std::unique_ptr<WizardWindow> window;
};

} // namespace quillora::wizard::testing
