// Test entry for the window tests: the offscreen platform, one application object for all tests.
#include "platform/Program.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    quillora::platform::quietOffscreenNotes();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
