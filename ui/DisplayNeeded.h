#pragma once

// Qt ends a program that finds no display with an abort and the advice to
// reinstall it, which helps nobody: what is missing is a display.

#include <QApplication>

#include <memory>

namespace tonvera {

// Creates the application. Where no display can be opened, says so in one
// line on standard error, with the way to run the window without one, and
// ends the program with status 1.
std::unique_ptr<QApplication> CreateApplicationOrExit(int &argc, char *argv[]);

} // namespace tonvera
