#include "ApplicationSetup.h"

#include "AccessibleValues.h"
#include "AfterFirstPaint.h"
#include "AnnouncedLabel.h"
#include "ErrorBox.h"
#include "LazyIconStyle.h"
#include "NoSettings.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QThreadPool>
#include <QTranslator>

#include <cstring>

namespace tonvera {

namespace {

// Qt's own Russian texts. Qt 6 asks for a file's kind ("Folder", "Drive")
// under a name that Qt's Russian catalogue does not know yet; it has them
// under the file dialog's, where Qt 5 asked.
class QtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (text.isEmpty() && std::strcmp(context, "QAbstractFileIconProvider") == 0)
            text = QTranslator::translate("QFileDialog", sourceText, disambiguation, n);
        return text;
    }
};

// Qt's raster engine hands each large fill of a drawing to the global
// thread pool in pieces and waits for them; the window's first drawing
// would start six threads one after another for its frames and bevels. One
// thread takes them until that drawing is done, then the pool has its size
// back.
void DrawFirstWindowWithOneThread(QApplication &application)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    AfterFirstPaint(&application, [pool, threads] { pool->setMaxThreadCount(threads); });
}

} // namespace

bool SetUpApplication(QApplication &application)
{
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setDesktopFileName(QStringLiteral(TONVERA_APP_ID));
    // The SVG icon engine and the image plugins take longer to load than the
    // whole window takes to build.
    AfterFirstPaint(&application, [] {
        QApplication::setWindowIcon(QIcon(QString::fromLatin1(kApplicationIconPath)));
    });
    DrawFirstWindowWithOneThread(application);
    KeepNoSettings();
    InstallAccessibleValues();
    InstallAnnouncedLabels();
    UseLazyIconStyle();

    auto *qtTexts = new QtTexts(&application);
    if (!qtTexts->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtTexts;
        return false;
    }
    QApplication::installTranslator(qtTexts);
    return true;
}

} // namespace tonvera
