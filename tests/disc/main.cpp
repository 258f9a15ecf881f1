// Test entry for quildisc: a core application object, no windows.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The menus' code page of a Western Windows, whatever locale the tests run under (and the programs they
    // start inherit): a case that needs another sets its own.
    if (qEnvironmentVariableIsEmpty("QUILLORA_CODEPAGE"))
        qputenv("QUILLORA_CODEPAGE", "1252");
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
