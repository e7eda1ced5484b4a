#pragma once

// A horizontal slider that behaves as a track bar: a click anywhere in the
// channel beside the thumb moves it one page towards the click (Qt's slider
// ignores clicks that land less than a value's width from the thumb), and
// the keys move it as a track bar's do, Up and Page Up towards the left end
// (Qt's slider takes them the other way), Down and Page Down towards the
// right end.

#include <QSlider>

namespace tonvera {

class TrackBar : public QSlider {
public:
    explicit TrackBar(QWidget *parent = nullptr) : QSlider(Qt::Horizontal, parent) {}

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace tonvera
