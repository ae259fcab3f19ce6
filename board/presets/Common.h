#pragma once
// Configuration values that most boards share.
#include <stddef.h>
#include "board/Preset.h"

namespace board {

// A host bridge as the BIOS leaves it: memory space and bus mastering on.
inline constexpr PciRegister kHostBridgeRegisters[] = {
    {0x04, 2, 0x0006},
};

// The south bridge's first function, heading a multi-function device: decoding on, bit 7 of the
// header type set.
inline constexpr PciRegister kBridgeHeadRegisters[] = {
    {0x04, 2, 0x000F},
    {0x0E, 1, 0x80},
};

// Texts joined at compile time into one, ended once: a board's section of qvpanel.ini from its
// own lines and those it shares with other boards.
template <size_t N>
struct JoinedText {
    char text[N];
};

template <size_t... N>
constexpr JoinedText<(N + ...) - sizeof...(N) + 1> Join(const char (&... parts)[N]) {
    JoinedText<(N + ...) - sizeof...(N) + 1> joined{};
    size_t at = 0;
    auto append = [&](const char* part, size_t size) {
        for (size_t i = 0; i + 1 < size; ++i) joined.text[at++] = part[i];
    };
    (append(parts, N), ...);
    return joined;
}

// The monitor's part of a board's section, as the maker's users keep it: every temperature and
// fan that the utility reads of the board's chip shown (the boards wire them all), each under its
// name, and the core voltages named. The sensors are those of kTypicalMonitorInputs: temperature
// 1 the board, 2 the processor, 3 the power circuit; fan 1 the processor's, 2 the case's, 3 the
// power supply's. Each name fits the Hardware Monitor panel's name column.
inline constexpr char kTwoTemperaturesAndFans[] =
    "TempSensor1=1\n"
    "TempSensor2=1\n"
    "Fan1=1\n"
    "Fan2=1\n"
    "TempSensor1Label=Board Temp\n"
    "TempSensor2Label=CPU Temp\n"
    "Fan1Label=CPU Fan\n"
    "Fan2Label=Chassis Fan\n";

// The Winbond chips read two temperatures and two fans; the W83697HF one core voltage.
inline constexpr auto kW83627hfMonitorLines =
    Join(kTwoTemperaturesAndFans, "VCoreALabel=Vcore A\n", "VCoreBLabel=Vcore B\n");
inline constexpr auto kW83697hfMonitorLines = Join(kTwoTemperaturesAndFans, "VCoreALabel=Vcore\n");

// The ITE chips read three of each and two core voltages.
inline constexpr auto kIteMonitorLines = Join(kTwoTemperaturesAndFans,
                                              "TempSensor3=1\n"
                                              "Fan3=1\n"
                                              "TempSensor3Label=Power Temp\n"
                                              "Fan3Label=Power Fan\n",
                                              "VCoreALabel=Vcore A\n", "VCoreBLabel=Vcore B\n");

}  // namespace board
