/*
 * Parsing yields a file name or a complaint, never both, and touches no window; opening is a
 * separate step, queued on the form and run through Guarded.
 */
#include "CommandLineFile.h"

#include "ErrorBox.h"
#include "Unit1.h"

#include <QMetaObject>

namespace tonvera {

CommandLineFile ReadCommandLineFile(const QStringList &arguments)
{
    QStringList files;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            return {{},
                    QStringLiteral("unknown option '%1'; opening the window without a file "
                                   "(see tonvera --help)")
                        .arg(argument)};
        } else {
            // A lone "-" has size 1, so it counts as a file name.
            files.append(argument);
        }
    }
    if (files.size() > 1)
        return {{},
                QStringLiteral("%1 files given, the window opens one; opening it without a file")
                    .arg(files.size())};
    // With no files, value(0) gives an empty name: nothing to open.
    return {files.value(0), {}};
}

void OpenOnceShown(TForm1 &form, const QString &fileName)
{
    // The form is also the call's context object, so destroying it first drops the call and its
    // captured reference.
    QMetaObject::invokeMethod(
        &form, [&form, fileName] { Guarded(&form, &TForm1::OpenFile)(fileName); },
        Qt::QueuedConnection);
}

} // namespace tonvera
