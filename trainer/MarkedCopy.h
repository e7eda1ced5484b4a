#pragma once

// A checked copy drawn for the course page: each sent group above what was
// copied for it, every sign marked by colour and by a mark that needs none,
// so a colour-blind learner and a screen reader get the same result: a
// wrong sign in brackets and underlined under the one sent, a missed one as
// [_], an extra one as [+X].

#include "CopyCheck.h"

#include <QString>

namespace tonvera::trainer {

// Rich text (Qt's HTML subset) of check's groups.
QString MarkedCopyHtml(const CopyCheck &check);

} // namespace tonvera::trainer
