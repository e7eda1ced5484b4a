/*
 * Builds each message box on the stack and runs it with exec(), so a caller waits in a nested
 * event loop until the box is answered. The confirmation uses a subclass that notes a close event,
 * because the clicked button alone cannot tell such a close from the answer No.
 */
#include "ErrorBox.h"

#include "FrameCentring.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace tonvera {

void ShowNotice(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

QString ErrorBoxText(const QString &message)
{
    // Compares character codes: "failed" and "failed:" gain a full stop, while "failed!" (33,
    // below 46) and "failed." stay as they are.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ShowErrorBox(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, ErrorBoxText(message),
                    QMessageBox::Ok, parent);
    box.exec();
}

namespace {

class ConfirmationBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool closedThroughFrame = false;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        // Centred on the screen, not on the window that asks.
        CentreFrame(this, screen()->geometry(), screen()->availableGeometry().topLeft());
    }

    void closeEvent(QCloseEvent *event) override
    {
        // Noted apart, since the base handler then reports the escape button, No, as the clicked
        // one.
        closedThroughFrame = true;
        QMessageBox::closeEvent(event);
    }
};

} // namespace

bool AskConfirmation(QWidget *parent, const QString &question)
{
    ConfirmationBox box(QMessageBox::Question, QStringLiteral("Confirm"), question,
                        QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    // The flag is tested first, so a close through the frame gives true even though the clicked
    // button is No.
    return box.closedThroughFrame || box.clickedButton() != no;
}

} // namespace tonvera
