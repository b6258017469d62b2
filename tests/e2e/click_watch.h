#pragma once

#include <X11/Xlib.h>

#include <chrono>

// Watches every pointer button press the X server handles, whoever makes it (XInput 2 raw
// events on the root window): a program's burst of clicks is over once none has come for a
// while longer than the gap between its clicks.
// Returns whether `quiet` passed without a press before `limit` ran out.
bool waitForClicksToStop(Display* display, std::chrono::milliseconds quiet,
                         std::chrono::milliseconds limit);
