#pragma once

#include <memory>

class ResultsWriter;
class ScreenStack;

// Tells the window how to create each of the trainer's screens; the results screen appends
// its entries with `resultsWriter`.
void registerScreens(ScreenStack& stack, std::shared_ptr<const ResultsWriter> resultsWriter);
