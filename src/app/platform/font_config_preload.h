#pragma once

#include <thread>

// Reading the desktop's font configuration means parsing dozens of files, several milliseconds
// before the first text can be measured. Started first thing in main(), it runs on another
// thread while Qt connects to the display, and is ready by the time the title lays out its
// labels. wait() (or the destructor) joins the thread.
class FontConfigPreload {
public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;

    void wait();

private:
    std::thread m_thread;
};
