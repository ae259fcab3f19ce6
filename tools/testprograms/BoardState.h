#pragma once
// The virtual board's state as the test programs read it: the report of the control device
// (key=value lines, as `boardctl show` prints them) and what it says about the processor.
#include <string>

// The value of `key` in a report; false when the report has no such line.
bool ReportValue(const std::string& report, const char* key, std::string& value);

// Whether the report says the processor runs above its stable clock (cpu.unstable=1).
bool ReportSaysUnstable(const std::string& report);

// The board's report through its control device; false when there is no board device (none
// installed) or it refuses.
bool ReadBoardReport(std::string& report);
