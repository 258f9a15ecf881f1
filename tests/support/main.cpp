// Test entry for the window tests: a headless platform where there is one (offscreen on Linux; on Windows the
// real windows, drawn on a private display), one application object for all tests.
#include "platform/Program.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QUILLORA_TEST_PLATFORM);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
