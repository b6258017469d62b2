#pragma once

class ScreenStack;

// Tells the window how to create each of the trainer's screens.
void registerScreens(ScreenStack& stack);
