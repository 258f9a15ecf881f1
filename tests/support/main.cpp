// Test entry for the window tests: a headless platform where there is one (offscreen on Linux; on Windows the
// real windows, drawn on a private display), one application object for all tests.
#include "platform/Program.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The child of the one-running-copy test: takes the lock and ends as a crash would, without releasing it.
    if (argc == 3 && std::strcmp(argv[1], "--hold-lock-and-crash") == 0) {
        QCoreApplication app(argc, argv);
        quillora::platform::SingleInstance crashed(QString::fromLocal8Bit(argv[2]));
        std::_Exit(crashed.acquire() ? 0 : 1);
    }
    qputenv("QT_QPA_PLATFORM", QUILLORA_TEST_PLATFORM);
    // The menus' code page of a Western Windows, whatever locale the tests run under (and the programs they
    // start inherit): a case that needs another sets its own.
    if (qEnvironmentVariableIsEmpty("QUILLORA_CODEPAGE"))
        qputenv("QUILLORA_CODEPAGE", "1252");
    ::testing::InitGoogleTest(&argc, argv);
    quillora::platform::quietOffscreenNotes();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
