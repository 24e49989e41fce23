#pragma once

#include <QApplication>

#include <memory>

// Makes the toolkit's application object, which opens the display. Where no display can be
// opened, prints one line on standard error that says so and what to do, and ends the program
// with status 1; the toolkit alone would abort with advice to reinstall the program.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv);
