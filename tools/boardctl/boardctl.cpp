// boardctl: reads and steers the virtual mainboard through the driver's control device.
//
//   boardctl board NAME [now]   choose the board (stored like a jumper; "now" also switches the
//                               running driver)
//   boardctl boards             the boards there are, the default first
//   boardctl settings NAME      the section of qvpanel.ini that the board's users keep (nothing
//                               for a board whose users need none)
//   boardctl show               the board's state as key=value lines
//   boardctl log [clear]        the access log (or empty it)
//   boardctl fault NAME ARGUMENT [COUNT] | boardctl fault clear
//   boardctl poweron            reset: every chip to its power-on state
//   boardctl sensor NAME VALUE  what the board feeds its hardware monitor: NAME as `show` lists
//                               it after "monitor." (fan1_rpm, temp2_mc, vn12_mv, ...), VALUE in
//                               that unit (rpm, thousandths of a degree Celsius, millivolts)
//
// Exit codes: 0 done, 1 the driver could not be reached or refused, 2 usage.
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>
#include "board/Preset.h"
#include "board/Requests.h"
#include "tools/boardctl/ControlDevice.h"

namespace {

const char kSettingsKey[] = "Software\\QvBoard";
const char kBoardValue[] = "Board";

int Usage() {
    fprintf(stderr,
            "usage: boardctl board NAME [now] | boards | settings NAME | show | log [clear] |\n"
            "       fault NAME ARGUMENT [COUNT] | fault clear | poweron |\n"
            "       sensor NAME VALUE\n");
    return 2;
}

int NoDriver() {
    fprintf(stderr, "boardctl: the board's control device cannot be opened (driver not running)\n");
    return 1;
}

int UnknownBoard(const char* name) {
    fprintf(stderr, "boardctl: no board named %s (boardctl boards lists them)\n", name);
    return 2;
}

int Refused(const char* what) {
    fprintf(stderr, "boardctl: the driver refused %s\n", what);
    return 1;
}

bool StoreBoard(const char* name) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    LONG result = RegSetValueExA(key, kBoardValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(name),
                                 DWORD(strlen(name) + 1));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

std::string StoredBoard() {
    char name[board::kPresetNameSize] = {};
    DWORD size = sizeof(name) - 1;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, kSettingsKey, kBoardValue,
                     RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, name, &size) != ERROR_SUCCESS)
        return "";
    return name;
}

int ListBoards() {
    for (uint32_t i = 0; i < board::PresetCount(); ++i) {
        const board::Preset& preset = board::PresetAt(i);
        printf("%s\t%s\t%s\n", preset.name, preset.description, i == 0 ? "(default)" : "");
    }
    return 0;
}

int Settings(const char* name) {
    const board::Preset* preset = board::FindPreset(name);
    if (!preset) return UnknownBoard(name);
    if (preset->settings) fputs(preset->settings, stdout);
    return 0;
}

int ChooseBoard(const char* name, bool now) {
    if (!board::FindPreset(name)) return UnknownBoard(name);
    if (!StoreBoard(name)) {
        fprintf(stderr, "boardctl: the board choice cannot be stored\n");
        return 1;
    }
    if (!now) {
        printf("board %s: effective at the next reboot\n", name);
        return 0;
    }
    ControlDevice device;
    if (!device.Open() ||
        !device.Send(board::kControlSelectPreset, name, DWORD(strlen(name) + 1))) {
        printf("board %s: effective at the next reboot (the running driver was not switched)\n",
               name);
        return 1;
    }
    printf("board %s: effective now\n", name);
    return 0;
}

int Show() {
    ControlDevice device;
    if (!device.Open()) return NoDriver();
    std::string text;
    if (!device.Report(board::kControlShow, text)) return Refused("the state report");
    fputs(text.c_str(), stdout);
    std::string stored = StoredBoard();
    if (!stored.empty()) printf("next_board=%s\n", stored.c_str());
    return 0;
}

int Log(bool clear) {
    ControlDevice device;
    if (!device.Open()) return NoDriver();
    if (clear) return device.Send(board::kControlClearLog, nullptr, 0) ? 0 : Refused("the clear");
    std::string text;
    if (!device.Report(board::kControlLog, text)) return Refused("the log");
    fputs(text.c_str(), stdout);
    return 0;
}

bool ParseNumber(const char* text, uint32_t& value) {
    char* end = nullptr;
    unsigned long parsed = strtoul(text, &end, 0);  // 0x... hexadecimal, else decimal
    if (!*text || *end) return false;
    value = uint32_t(parsed);
    return true;
}

int Fault(int argc, char** argv) {
    board::FaultRequest request = {};
    if (argc == 3 && strcmp(argv[2], "clear") == 0) {
        strcpy(request.name, "clear");
    } else {
        if (argc < 4 || argc > 5 || strlen(argv[2]) >= sizeof(request.name)) return Usage();
        strcpy(request.name, argv[2]);
        if (!ParseNumber(argv[3], request.argument)) return Usage();
        if (argc == 5 && !ParseNumber(argv[4], request.count)) return Usage();
    }
    ControlDevice device;
    if (!device.Open()) return NoDriver();
    return device.Send(board::kControlFault, &request, sizeof(request)) ? 0 : Refused("the fault");
}

int PowerOn() {
    ControlDevice device;
    if (!device.Open()) return NoDriver();
    return device.Send(board::kControlPowerOn, nullptr, 0) ? 0 : Refused("the reset");
}

int Sensor(const char* name, const char* value) {
    board::SensorRequest request = {};
    char* end = nullptr;
    long parsed = strtol(value, &end, 10);
    if (strlen(name) >= sizeof(request.name) || !*value || *end) return Usage();
    strcpy(request.name, name);
    request.value = int32_t(parsed);
    ControlDevice device;
    if (!device.Open()) return NoDriver();
    if (device.Send(board::kControlSensor, &request, sizeof(request))) return 0;
    fprintf(stderr, "boardctl: the board has no hardware monitor, or no sensor %s\n", name);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string command = argv[1];
    if (command == "board" && (argc == 3 || (argc == 4 && strcmp(argv[3], "now") == 0)))
        return ChooseBoard(argv[2], argc == 4);
    if (command == "boards" && argc == 2) return ListBoards();
    if (command == "settings" && argc == 3) return Settings(argv[2]);
    if (command == "show" && argc == 2) return Show();
    if (command == "log" && argc == 2) return Log(false);
    if (command == "log" && argc == 3 && strcmp(argv[2], "clear") == 0) return Log(true);
    if (command == "fault" && argc >= 3) return Fault(argc, argv);
    if (command == "poweron" && argc == 2) return PowerOn();
    if (command == "sensor" && argc == 4) return Sensor(argv[2], argv[3]);
    return Usage();
}
