#pragma once

// The About window: one line on what the program does and the credits.
// Shown modally by the main window's "Справка"; centred on the desktop the
// first time, where it was last closed afterwards. Only its frame closes it.

#include <QDialog>
#include <QLabel>

namespace tonvera {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    QLabel *Label5;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CentreRow(std::initializer_list<QLabel *> row, int top, int gap = 0);

    bool shownBefore_ = false;
};

} // namespace tonvera
