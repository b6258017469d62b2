#include "app/screen_registry.h"

#include "app/screen_stack.h"

void registerScreens(ScreenStack& stack)
{
    // Each screen adds its factory here as it is built.
    (void)stack;
}
