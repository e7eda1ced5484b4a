/*
 * Builds a fixed-size modal dialog from five text labels and places its frame on the first
 * showing. The dialog's font is set before the labels exist, because each label inherits it and is
 * sized to its text. The rows are placed last, since centring reads those finished widths.
 */
#include "Unit2.h"

#include "FrameCentring.h"
#include "WindowFonts.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace tonvera {

namespace {

constexpr QSize kClientSize(343, 125);

QLabel *CreateLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->adjustSize();
    return label;
}

} // namespace

TForm2::TForm2(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Автор"));
    setFont(WindowFont(11));
    setFixedSize(kClientSize);
    setModal(true);

    Label5 = CreateLabel(this, "Label5",
                         QStringLiteral("Перегоняем текст радиограмм в файл типа *.wav"));
    Label5->setFont(WindowFont(13));
    // The label was first sized in the 11-pixel font, so it is measured again before CentreRow
    // reads its width.
    Label5->adjustSize();
    Label1 = CreateLabel(this, "Label1", QStringLiteral("Tonvera 1.0"));
    Label2 = CreateLabel(this, "Label2", QStringLiteral("тренажёр приёма на слух"));
    Label3 = CreateLabel(this, "Label3", QStringLiteral("для курсантов радиоклубов"));
    Label4 = CreateLabel(this, "Label4", QStringLiteral("лицензия MIT"));

    CentreRow({Label5}, 8);
    CentreRow({Label1, Label2}, 40, 36);
    CentreRow({Label3}, 72);
    CentreRow({Label4}, 104);
}

// Centres the labels as one block, with the gap only between neighbours. Widths 80 and 150 with
// gap 36 make 266, so the first label starts at (343 - 266) / 2 = 38 and the second at 38 + 80 +
// 36 = 154.
void TForm2::CentreRow(std::initializer_list<QLabel *> row, int top, int gap)
{
    int width = gap * int(row.size() - 1);
    for (const QLabel *label : row)
        width += label->width();
    int left = (kClientSize.width() - width) / 2;
    for (QLabel *label : row) {
        label->move(left, top);
        left += label->width() + gap;
    }
}

void TForm2::showEvent(QShowEvent *event)
{
    // The exchange reads and sets the flag in one step, so later showings skip the centring.
    if (!std::exchange(shownBefore_, true)) {
        // The middle of the whole desktop, all monitors together.
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        CentreFrame(this, desktop, desktop.topLeft());
    }
    QDialog::showEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    // Without buttons, Escape and Enter do nothing here.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Consumed here, because QDialog's own handler would close the dialog on Escape.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace tonvera
