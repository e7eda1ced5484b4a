#pragma once

#include <thread>

namespace tonvera {

// Reads the system's font configuration (some fifty files and the font
// caches) on a thread of its own while the application connects to the
// display, which takes about as long; the window's fonts are asked for once
// Wait() has returned. Qt reads the same configuration when it finds none
// read.
class FontConfigurationReading {
public:
    FontConfigurationReading();
    ~FontConfigurationReading();
    FontConfigurationReading(const FontConfigurationReading &) = delete;
    FontConfigurationReading &operator=(const FontConfigurationReading &) = delete;

    void Wait();

private:
    std::thread reading_;
};

} // namespace tonvera
