// quildisc: from the CD folder to a checked, verified ISO image.
#include "disc/DiscCommand.h"

#include "platform/Program.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    quillora::platform::keepFileSizeLimitsAsErrors();
    QCoreApplication app(argc, argv);
    return quillora::disc::DiscCommand::run(QCoreApplication::arguments(), stdout, stderr);
}
