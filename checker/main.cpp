// quilcheck, the Quillora menu checker.
#include "checker/Quilcheck.h"

#include "platform/Program.h"

#include <QCoreApplication>

// The application object is made first because runQuilcheck needs it; its result becomes the exit
// status.
int main(int argc, char** argv)
{
    quillora::platform::keepFileSizeLimitsAsErrors();
    QCoreApplication app(argc, argv);
    return quillora::checker::runQuilcheck(app.arguments());
}
