// Saves standard input with SaveTextFile to the file named, as the window's
// Save as does, so that tests can run it under a fault-injection library,
// a file-size limit or another user. Prints the error's message on standard
// error and exits with 1 when the save fails.

#include "PracticeTextFile.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const std::string text{std::istreambuf_iterator<char>(std::cin),
                           std::istreambuf_iterator<char>()};
    try {
        tonvera::SaveTextFile(QString::fromLocal8Bit(argv[1]), QByteArray::fromStdString(text));
    } catch (const tonvera::TextFileError &error) {
        std::fputs(error.what(), stderr);
        return 1;
    }
    return 0;
}
