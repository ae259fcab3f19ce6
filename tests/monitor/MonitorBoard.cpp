/*
 * Wraps the in-process board for the monitor tests. The constructor loads a preset into the
 * machine and fills the global Support fields (NT flag, driver handle, board model), and the
 * destructor clears them again, so a chip object's Detect and readings must run while a
 * MonitorBoard is alive. Set feeds physical values to the board's monitor chip. Poke writes
 * registers through the same ports the utility uses and then clears the log. Traffic decodes the
 * machine's access log into short register strings, so a test sees only the traffic the utility
 * made after the last clear.
 */
#include "MonitorBoard.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <stdio.h>

#include "board/monitor/MonitorChips.h"
#include "hardware/manager/MSupport.h"
#include "hardware/monitor/ISAHwMonitorIo.h"

namespace {

// Traffic treats the first two ports as an address/data pair; Poke uses kBankSelect to change the
// bank.
const uint16_t kAddressPort = 0x295;
const uint16_t kDataPort = 0x296;
const uint8_t kBankSelect = 0x4E;

}  // namespace

MonitorBoard::MonitorBoard(const char* preset, const char* boardModel, const char* superIo) {
    const board::Preset* found = board::FindPreset(preset);
    // A missing preset ends the constructor here, leaving the machine unloaded and Support
    // unchanged.
    if (!found) {
        ADD_FAILURE() << "no preset " << preset;
        return;
    }
    preset_ = *found;
    // A null superIo keeps the preset's chip; an empty string becomes nullptr, which loads the
    // board without one.
    if (superIo) preset_.superIo = *superIo ? superIo : nullptr;
    Machine().Load(preset_);
    Support.IsWinNT = true;
    Support.DriverHandle = InProcessBoard::Handle();
    // The BIOS string can only be read once DriverHandle is set, so that assignment has to come
    // first.
    if (boardModel) {
        Support.BoardModel = boardModel;
    } else {
        Support.ReadBiosIdString();
        Support.DeriveBoardModel();
    }
    // The section is copied from the model now, so Setting keeps writing to this section even if
    // Support.BoardModel changes later.
    section_ = Support.BoardModel.c_str();
    ClearTraffic();
}

MonitorBoard::~MonitorBoard() {
    delete Support.HwMonitor;
    Support.HwMonitor = nullptr;
    Support.BiosIdString = Support.BoardModel = "";
    Support.DriverHandle = 0;
    Support.IsWinNT = false;
}

board::HwMonitorChip& MonitorBoard::Chip() {
    board::HwMonitorChip* chip = board::MonitorChipOf(Machine());
    if (!chip) ADD_FAILURE() << "the board carries no hardware monitor";
    return *chip;
}

void MonitorBoard::Set(board::MonitorInput input, int32_t value) { Chip().SetInput(input, value); }

void MonitorBoard::Setting(const char* key, const char* value) {
    WritePrivateProfileStringA(section_.c_str(), key, value, ".\\qvpanel.ini");
}

void MonitorBoard::EnableAll() {
    for (const char* key : {"TempSensor1", "TempSensor2", "TempSensor3", "Fan1", "Fan2", "Fan3"})
        Setting(key, "1");
}

void MonitorBoard::KeepUsersSection() {
    if (!preset_.settings || !ScratchFolder::Write(preset_.settings))
        ADD_FAILURE() << "no section of the board's users written";
}

// index survives across entries, so a data-port access is reported under the last register written
// to the address port. For example, out 295:28 then in 296 gives "r28", and out 295:00 then out
// 296:41 gives "w00:41". Address-port writes produce no entry, and non-port accesses are skipped.
std::vector<std::string> MonitorBoard::Traffic() {
    std::vector<std::string> out;
    board::AccessLog& log = Machine().Log();
    uint32_t index = 0;
    char text[32];
    for (uint32_t i = 0; i < log.Count(); ++i) {
        const board::Access& a = log.At(i);
        bool in = a.kind == board::AccessPortIn, outward = a.kind == board::AccessPortOut;
        if (!in && !outward) continue;
        if (a.address == kAddressPort && outward) {
            index = a.value;
            continue;
        }
        if (a.address == kDataPort) {
            if (in) snprintf(text, sizeof text, "r%02X", unsigned(index));
            else snprintf(text, sizeof text, "w%02X:%02X", unsigned(index), unsigned(a.value));
        } else {
            snprintf(text, sizeof text, "%s %X:%02X", in ? "in" : "out", unsigned(a.address),
                     unsigned(a.value));
        }
        out.push_back(text);
    }
    return out;
}

// With a bank, the bank-select register is read and only its low three bits are replaced: 0x83
// with bank 0 becomes 0x80. The bank stays selected afterwards.
void MonitorBoard::Poke(uint8_t reg, uint8_t value, int bank) {
    board::Machine& machine = Machine();
    if (bank >= 0) {
        machine.OutByte(kAddressPort, kBankSelect);
        uint8_t select = machine.InByte(kDataPort);
        machine.OutByte(kDataPort, uint8_t((select & 0xF8) | bank));
    }
    machine.OutByte(kAddressPort, reg);
    machine.OutByte(kDataPort, value);
    // Clearing last means the setup writes never show up in a test's expected traffic.
    ClearTraffic();
}
