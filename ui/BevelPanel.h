#pragma once

// A panel with a raised outer bevel and a lowered inner one, each one pixel
// wide, the inner just inside the outer.

#include <QFrame>

namespace tonvera {

class BevelPanel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tonvera
