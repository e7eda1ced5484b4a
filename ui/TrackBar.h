#pragma once

// A horizontal slider that pages as a track bar does: a click anywhere in
// the channel beside the thumb moves it one page towards the click (Qt's
// slider ignores clicks that land less than a value's width from the thumb).

#include <QSlider>

namespace tonvera {

class TrackBar : public QSlider {
public:
    explicit TrackBar(QWidget *parent = nullptr) : QSlider(Qt::Horizontal, parent) {}

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace tonvera
