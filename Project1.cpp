// Tonvera: --help and --version answered before anything needs a display,
// then the application (or one line saying that a display is needed) while
// the font configuration is read beside it, the main window, the About
// window once the main window is drawn, the practice text file named on the
// command line, and the event loop until the main window closes.

#include "AfterFirstPaint.h"
#include "ApplicationSetup.h"
#include "CommandLineFile.h"
#include "DisplayNeeded.h"
#include "FontConfigurationReading.h"
#include "ProgramOptions.h"
#include "Unit1.h"
#include "Unit2.h"

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (const auto status = tonvera::AnswerProgramOptions(argc, argv))
        return *status;
    // A file-size limit then fails the write with an error box, as a full
    // disk does, instead of killing the program with the learner's text.
    std::signal(SIGXFSZ, SIG_IGN);
    tonvera::FontConfigurationReading fontConfiguration;
    const auto application = tonvera::CreateApplicationOrExit(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(TONVERA_VERSION));
    tonvera::SetUpApplication(*application);
    fontConfiguration.Wait();

    // The windows last until the process ends and are not taken apart one by
    // one: they hold nothing left to save once the loop is over (a write in
    // progress has finished before it ends), and a file dialog's folder model
    // would wait up to a second for its thread that lists the folder. The
    // application itself still closes down, handing the clipboard over.
    auto *Form1 = new tonvera::TForm1;
    Form1->show();
    // Its labels would load a font the first drawing does not use.
    tonvera::AfterFirstPaint(application.get(),
                             [Form1] { Form1->SetAboutWindow(new tonvera::TForm2(Form1)); });

    // Qt has taken its own options (-platform, -style...) out of the list.
    const auto start = tonvera::ReadCommandLineFile(QApplication::arguments().mid(1));
    if (!start.complaint.isEmpty())
        std::fprintf(stderr, "tonvera: %s\n", qUtf8Printable(start.complaint));
    if (!start.fileName.isEmpty())
        tonvera::OpenOnceShown(*Form1, start.fileName);
    return QApplication::exec();
}
