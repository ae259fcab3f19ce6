/*
 * Builds the board that the voltage-controller tests run on: a preset loaded into the in-process
 * machine, either with a watched ATXP3 or ATXP1 at 0x9C in place of the preset's own chip or with
 * the preset's chip as built, and the manager's Support fields set as its start-up leaves them.
 * The watched chip counts transfers made while the SMBus semaphore was free and can stop
 * acknowledging reads of one register. The destructor undoes Prepare and deletes whatever
 * detection created. VoltageTraffic turns the bus log into short strings for comparison.
 */
#include "VoltageBoard.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include "board/monitor/MonitorChips.h"
#include "board/voltage/ATXP1.h"
#include "board/voltage/ATXP3.h"
#include "board/voltage/VoltageChips.h"
#include "hardware/access/IOInterface.h"
#include "hardware/hub/PciMchIo.h"
#include "hardware/manager/MSupport.h"
#include "hardware/monitor/ISAHwMonitorIo.h"
#include "hardware/voltage/I2cOverclkIo.h"

namespace {

// A hub whose detection always succeeds and whose memory clock reads 0.0, so tests can pick the
// platform without a matching chipset.
class StandInHub : public PciMchIo {
public:
    explicit StandInHub(bool athlon) : PciMchIo("stand-in", "", athlon) {}
    bool Detect() override { return true; }
    double GetMemClock(double) override { return 0.0; }
};

// The board's chip, watched: whether the semaphore was held at each transfer, and reads that
// stop being acknowledged.
template <class Chip>
class Watched : public Chip {
public:
    template <class... Args>
    Watched(ChipWatch& watch, Args... args) : Chip(args...), watch_(watch) {}

    bool WriteByteData(uint8_t command, uint8_t value) override {
        Check();
        return Chip::WriteByteData(command, value);
    }
    bool ReadByteData(uint8_t command, uint8_t& value) override {
        Check();
        // The count is decremented after the test: with readsLeft 2, the first two reads of the
        // register pass and the third fails. The default of -1 never equals a uint8_t command.
        if (command == watch_.failingRegister && watch_.readsLeft-- <= 0) return false;
        return Chip::ReadByteData(command, value);
    }
    bool WriteBlock(uint8_t command, const uint8_t* data, uint8_t count) override {
        Check();
        return Chip::WriteBlock(command, data, count);
    }
    bool ReadBlock(uint8_t command, uint8_t* data, uint8_t& count) override {
        Check();
        return Chip::ReadBlock(command, data, count);
    }

private:
    void Check() {
        // A zero-wait take succeeds only when no one holds the semaphore, which counts as an
        // unguarded transfer. The count is returned at once so the semaphore's state is unchanged;
        // when the manager or Poke holds it, the wait times out and nothing is counted.
        if (WaitForSingleObject(Support.SMBusSemaphore, 0) != WAIT_OBJECT_0) return;
        ++watch_.unguarded;
        ReleaseSemaphore(Support.SMBusSemaphore, 1, nullptr);
    }
    ChipWatch& watch_;
};

}  // namespace

VoltageBoard::VoltageBoard(const char* preset, ChipChoice chip, const char* boardModel,
                           HubChoice hub) {
    const board::Preset* found = board::FindPreset(preset);
    if (!found) {
        ADD_FAILURE() << "no preset " << preset;
        return;
    }
    preset_ = *found;
    // The machine's Load then puts no chip at 0x9C, so only the watched chip answers there.
    preset_.voltageChip = nullptr;  // the watched one below stands in its place
    Machine().Load(preset_);
    if (chip.model) {
        board::AttansicVoltageChip* made = nullptr;
        board::HwMonitorChip* monitor = board::MonitorChipOf(Machine());
        if (std::string(chip.model) == "ATXP1")
            made = new Watched<board::ATXP1>(watch_, chip.processorMv, chip.vidRegister, monitor);
        else made = new Watched<board::ATXP3>(watch_, chip.processorMv, monitor);
        chip_ = Machine().Adopt(made);
        // It is powered on before it joins the bus, so its first transfer sees its power-on
        // registers.
        chip_->PowerOn();
        Bus().Attach(board::kVoltageChipAddress, chip_);
    }
    Prepare(boardModel, hub);
}

VoltageBoard::VoltageBoard(const char* preset, const char* boardModel) : board_(preset) {
    chip_ = board::VoltageChipOf(Machine());
    if (!chip_) ADD_FAILURE() << preset << " carries no voltage controller";
    Prepare(boardModel, HubChoice::Found);
}

void VoltageBoard::Prepare(const char* boardModel, HubChoice hub) {
    // With both zeroed, the manager's SMBus host search runs again on this board.
    SMBusHostKind = 0;
    SMBusBasePort = 0;
    Support.IsWinNT = true;
    Support.DriverHandle = InProcessBoard::Handle();
    // Initial and maximum count are both 1: the semaphore starts free.
    Support.SMBusSemaphore = CreateSemaphoreA(nullptr, 1, 1, nullptr);
    Support.BoardModel = boardModel;
    if (hub == HubChoice::Found) Support.DetectMch();
    if (hub == HubChoice::Intel || hub == HubChoice::Athlon)
        Support.Mch = standIn_ = new StandInHub(hub == HubChoice::Athlon);
    Bus().ClearLog();
}

VoltageBoard::~VoltageBoard() {
    delete Support.OverclkIo;
    Support.OverclkIo = nullptr;
    delete Support.HwMonitor;
    Support.HwMonitor = nullptr;
    if (Support.Mch != standIn_) delete Support.Mch;
    delete standIn_;
    Support.Mch = nullptr;
    CloseHandle(Support.SMBusSemaphore);
    Support.SMBusSemaphore = 0;
    Support.DriverHandle = 0;
    Support.IsWinNT = false;
    Support.BoardModel = "";
    SMBusHostKind = 0;
    SMBusBasePort = 0;
}

I2cOverclkIo* VoltageBoard::Detect() {
    Support.DetectVoltageControl();
    return Support.OverclkIo;
}

std::vector<std::string> VoltageTraffic(board::SmbusBus& bus) {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < bus.LogCount(); ++i) {
        const board::SmbusTransaction& t = bus.LogEntry(i);
        if (t.address != board::kVoltageChipAddress) continue;
        char text[32];
        // For example, a byte-data write of 0x02 to register 6 gives "w06:02", a block read of
        // register 0 gives "r00/block", and an unacknowledged transfer ends in "!".
        int at = snprintf(text, sizeof text, "%c%02X", t.read ? 'r' : 'w', t.command);
        if (t.protocol == board::SmbusBlock) at += snprintf(text + at, sizeof text - at, "/block");
        if (!t.read && t.protocol == board::SmbusByteData)
            at += snprintf(text + at, sizeof text - at, ":%02X", t.bytes[0]);
        if (!t.acknowledged) snprintf(text + at, sizeof text - at, "!");
        out.push_back(text);
    }
    return out;
}

// Under the semaphore, so that the chip does not count it among the utility's transfers.
void VoltageBoard::Poke(uint8_t reg, uint8_t value) {
    WaitForSingleObject(Support.SMBusSemaphore, INFINITE);
    bool written = Bus().WriteByteData(board::kVoltageChipAddress, reg, value);
    ReleaseSemaphore(Support.SMBusSemaphore, 1, nullptr);
    // The assertion comes after the release, because a failing ASSERT returns at once and would
    // otherwise leave the semaphore held.
    ASSERT_TRUE(written);
}
