// Quilstart, the Quillora setup wizard.
#include "platform/Program.h"
#include "wizard/WizardWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quillora::platform::setProgramTitle(QStringLiteral("Quillora Setup Wizard"));
    quillora::wizard::WizardWindow window;
    window.show();
    return app.exec();
}
