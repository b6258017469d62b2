#pragma once

// Style and fonts shared by the program and its widget tests.
void configureApplication();
