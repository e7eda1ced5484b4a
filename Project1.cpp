// Tonvera: --help and --version answered before anything needs a display,
// then the application, the main window, the About window hidden until
// asked for, and the event loop until the main window closes.

#include "ApplicationSetup.h"
#include "ProgramOptions.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const auto status = tonvera::AnswerProgramOptions(argc, argv))
        return *status;
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(TONVERA_VERSION));
    tonvera::SetUpApplication(application);

    tonvera::TForm1 Form1;
    tonvera::TForm2 Form2(&Form1);
    Form1.SetAboutWindow(&Form2);
    Form1.show();
    return QApplication::exec();
}
