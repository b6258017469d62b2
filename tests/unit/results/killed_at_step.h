#pragma once

#include <functional>

// A process killed at any instruction that changes files: tests run the work in a child traced
// with ptrace and kill it (SIGKILL, which nothing catches) as it enters its `step`-th call that
// changes a file or a folder, before the call is carried out. Counting steps up from 1 until the
// work finishes reaches every place a kill can leave the files in.
enum class RunEnd { Killed, Finished };

RunEnd runKilledAt(int step, const std::function<bool()>& work);
