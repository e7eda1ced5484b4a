// The floor the program's start is measured against: a Qt Widgets window
// with one label, the main window's title and size, and nothing else.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tonvera"));
    window.setCentralWidget(new QLabel(QStringLiteral("Tonvera"), &window));
    window.setFixedSize(792, 533); // the main window with its menu bar
    window.show();
    return QApplication::exec();
}
