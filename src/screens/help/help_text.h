#pragma once

#include <QString>

// The description of the trainer shown on the help screen: five paragraphs joined by CR LF,
// each indented with spaces as it was typed.
QString helpText();
