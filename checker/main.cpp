// quilcheck, the Quillora menu checker.
#include "checker/Quilcheck.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return quillora::checker::runQuilcheck(app.arguments());
}
