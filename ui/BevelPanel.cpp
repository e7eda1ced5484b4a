/*
 * Replaces QFrame's own painting, so the frame shape set on the panel does not change these
 * bevels.
 */
#include "BevelPanel.h"

#include <QPainter>
#include <qdrawutil.h>

namespace tonvera {

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/false, 1);
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), /*sunken=*/true, 1);
}

} // namespace tonvera
