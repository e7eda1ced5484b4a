#pragma once

// "tonvera FILE" opens FILE as "Файл → Открыть..." opens the file chosen in
// its dialog. Anything else on the command line is reported and ignored: the
// window then opens as usual, with an empty editor.

#include <QString>
#include <QStringList>

namespace tonvera {

class TForm1;

struct CommandLineFile {
    QString fileName;  // empty: nothing to open
    QString complaint; // empty: nothing to say; otherwise one line for standard error
};

// Reads the arguments that Qt leaves after taking its own options, without
// the program's name. "--" ends the options, so "-- -x" names the file "-x".
CommandLineFile ReadCommandLineFile(const QStringList &arguments);

// Opens the file once the event loop runs, so that the window is on screen
// first and an error box shows over it, as after the open dialog.
void OpenOnceShown(TForm1 &form, const QString &fileName);

} // namespace tonvera
