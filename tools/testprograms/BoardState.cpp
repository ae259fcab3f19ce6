/*
 * Reads the virtual board's key=value report from its control device and picks values out of it:
 * ReportSaysUnstable uses ReportValue, and ReadBoardReport opens a new device on each call.
 */
#include "tools/testprograms/BoardState.h"

#include "board/Requests.h"
#include "tools/boardctl/ControlDevice.h"

bool ReportValue(const std::string& report, const char* key, std::string& value) {
    const std::string line = std::string(key) + "=";
    for (size_t at = 0; at < report.size();) {
        size_t end = report.find('\n', at);
        if (end == std::string::npos) end = report.size();
        // A key only matches at the start of a line and must be followed by '=', so
        // "cpu.unstable2=1" is not "cpu.unstable"; the first matching line wins.
        if (report.compare(at, line.size(), line) == 0) {
            value = report.substr(at + line.size(), end - at - line.size());
            return true;
        }
        at = end + 1;
    }
    return false;
}

bool ReportSaysUnstable(const std::string& report) {
    std::string value;
    return ReportValue(report, "cpu.unstable", value) && value == "1";
}

bool ReadBoardReport(std::string& report) {
    ControlDevice device;
    return device.Open() && device.Report(board::kControlShow, report);
}
