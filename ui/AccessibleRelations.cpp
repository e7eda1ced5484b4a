#include "AccessibleRelations.h"

#include <QLineEdit>

namespace tonvera {

void ControlTheBoxOnce(QComboBox *box)
{
    QLineEdit *field = box->lineEdit();
    // Enter in the field still reaches the box, its one named relation.
    if (!QObject::disconnect(field, &QLineEdit::textChanged, box, nullptr))
        return;
    QObject::connect(field, &QLineEdit::textChanged, field, [box](const QString &text) {
        Q_EMIT box->editTextChanged(text);
        Q_EMIT box->currentTextChanged(text);
    });
}

} // namespace tonvera
