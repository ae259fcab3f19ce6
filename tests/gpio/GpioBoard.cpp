/*
 * Test fixture around a simulated in-process board. The constructor writes GPIO override settings
 * into the ini section named by the board model, points the global Support object at the simulated
 * driver handle, and runs monitor detection. Traffic renders the machine's access log as short
 * strings, and Writes narrows those strings to writes only. The destructor resets the Support
 * fields it set.
 */
#include "GpioBoard.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <stdio.h>

#include "board/monitor/HwMonitorChip.h"
#include "board/monitor/MonitorChips.h"
#include "board/voltage/GpioBlocks.h"
#include "hardware/manager/MSupport.h"
#include "hardware/monitor/ISAHwMonitorIo.h"

namespace {
// These two ports are left out of Traffic, so monitor-chip accesses never appear among the GPIO
// traces.
const uint16_t kMonitorAddressPort = 0x295;
const uint16_t kMonitorDataPort = 0x296;
}  // namespace

GpioBoard::GpioBoard(const char* preset, const char* boardModel, GpioSection section)
    : board_(preset), section_(boardModel) {
    if (!scratch_.Entered()) ADD_FAILURE() << "no scratch folder";
    Setting("GPIOOverVolt", "1");
    Setting("GPIOOverVcore", section.vcore);
    Setting("GPIOOverVdimm", section.vdimm);
    Setting("GPIOOverVcoreList", section.vcoreList);
    Setting("GPIOOverVdimmList", section.vdimmList);
    // These are set before DetectHwMonitor, so detection runs against the simulated board's handle
    // and model.
    Support.IsWinNT = true;
    Support.DriverHandle = InProcessBoard::Handle();
    Support.BoardModel = boardModel;
    Support.DetectHwMonitor();
    // Clearing here discards accesses and requests made during detection, so tests see only their
    // own traffic.
    ClearTraffic();
}

// Resets the global Support state so a later test in the same process does not inherit this
// board's chips, handle or model.
GpioBoard::~GpioBoard() {
    Support.ReleaseChips();
    Support.BoardModel = "";
    Support.DriverHandle = 0;
    Support.IsWinNT = false;
}

board::SouthBridgeGpio& GpioBoard::Block() {
    board::SouthBridgeGpio* block = board::GpioBlockOf(Machine());
    if (!block) ADD_FAILURE() << "the board has no GPIO block";
    return *block;
}

void GpioBoard::Setting(const char* key, const char* value) {
    WritePrivateProfileStringA(section_.c_str(), key, value, ".\\qvpanel.ini");
}

std::vector<std::string> GpioBoard::Traffic() {
    std::vector<std::string> out;
    board::AccessLog& log = Machine().Log();
    board::SouthBridgeGpio* block = board::GpioBlockOf(Machine());
    char text[40];
    for (uint32_t i = 0; i < log.Count(); ++i) {
        const board::Access& a = log.At(i);
        if (a.kind == board::AccessConfigRead) {
            // Bits 11-15 give the device, bits 8-10 the function, and the low byte the register;
            // address 0x0F88 becomes "cfg 1.7:88".
            snprintf(text, sizeof text, "cfg %u.%u:%02X", unsigned(a.address >> 11 & 0x1F),
                     unsigned(a.address >> 8 & 7), unsigned(a.address & 0xFF));
            out.push_back(text);
            continue;
        }
        bool in = a.kind == board::AccessPortIn;
        if (!in && a.kind != board::AccessPortOut) continue;
        if (a.address == kMonitorAddressPort || a.address == kMonitorDataPort) continue;
        // Ports inside the GPIO block are shown relative to its base; with base 0x800, writing 5
        // to 0x80C gives "w0C:05".
        if (block && block->Decodes(uint16_t(a.address))) {
            unsigned offset = a.address - block->Base();
            if (in) snprintf(text, sizeof text, "r%02X", offset);
            else snprintf(text, sizeof text, "w%02X:%02X", offset, unsigned(a.value));
        } else if (in) {
            snprintf(text, sizeof text, "in %04X", unsigned(a.address));
        } else {
            snprintf(text, sizeof text, "out %04X:%02X", unsigned(a.address), unsigned(a.value));
        }
        out.push_back(text);
    }
    return out;
}

std::vector<std::string> GpioBoard::Writes() {
    std::vector<std::string> writes;
    for (const std::string& t : Traffic())
        if (t[0] == 'w' || t.rfind("out", 0) == 0) writes.push_back(t);
    return writes;
}

void GpioBoard::ClearTraffic() {
    Machine().Log().Clear();
    board_.ClearRequests();
}

// Counts only the requests recorded since the last ClearTraffic.
size_t GpioBoard::Requests(uint32_t code) {
    size_t count = 0;
    for (const SeamRequest& r : board_.Requests())
        if (r.code == code) ++count;
    return count;
}

void GpioBoard::Poke(uint8_t offset, uint8_t value) {
    Machine().OutByte(uint16_t(Block().Base() + offset), value);
    // Setup pokes are cleared so they are not counted as traffic produced by the code under test.
    ClearTraffic();
}

void GpioBoard::MoveBase(uint8_t device, uint8_t function, uint8_t reg, uint16_t base) {
    board::PciFunction* f = Machine().Pci(0, device, function);
    // On null, ASSERT_NE returns from this void function, so no config write happens.
    ASSERT_NE(f, nullptr);
    f->WriteConfig(reg, uint8_t(base));
    // The 16-bit base is stored low byte first; 0x0800 puts 0x00 at reg and 0x08 at reg+1.
    f->WriteConfig(uint8_t(reg + 1), uint8_t(base >> 8));
}

int32_t GpioBoard::MonitorCoreMv() {
    board::HwMonitorChip* chip = board::MonitorChipOf(Machine());
    // Returns -1 when the board has no monitor chip.
    return chip ? chip->Input(board::InputVCoreA) : -1;
}
