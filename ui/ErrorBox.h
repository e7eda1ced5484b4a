#pragma once

// The program's message boxes, all titled with the application's name: the
// plain notice with an OK button, and the error box that stands in for an
// unhandled error. Every window handler runs through Guarded, so no
// exception ever crosses Qt's event loop.

#include <QString>
#include <QWidget>

#include <exception>
#include <utility>

namespace tonvera {

inline const QString kApplicationTitle = QStringLiteral("Tonvera");

void ShowNotice(QWidget *parent, const QString &text);

// An error icon, an OK button and the message, with a full stop added when
// its last character sorts above ".".
void ShowErrorBox(QWidget *parent, const QString &message);
QString ErrorBoxText(const QString &message);

// The confirmation box "Confirm" with "&Yes" (Enter) and "&No" (Escape).
// False only for the answer No: closing the box through its frame answers
// neither.
bool AskConfirmation(QWidget *parent, const QString &question);

// Wraps a member handler so that an error it raises is shown in the error
// box, after which the program goes on.
template <typename Form, typename... Args> auto Guarded(Form *form, void (Form::*handler)(Args...))
{
    return [form, handler](Args... args) {
        try {
            (form->*handler)(std::forward<Args>(args)...);
        } catch (const std::exception &error) {
            ShowErrorBox(form, QString::fromUtf8(error.what()));
        }
    };
}

} // namespace tonvera
