/*
 * A test fixture that loads a board preset into an in-process board, sets the manager's global
 * Support fields as its start-up would, and reads the clock chip's SMBus transactions back from
 * the bus log. The constructor picks the preset's chip and clears the SMBus host globals. The
 * first FindHub or FindClockGen call runs PrepareManager. The destructor tears Support down only
 * when that preparation happened. Traffic and Reads both walk the same bus log, keeping only
 * transactions at the clock chip's address.
 */
#include "IcsBoard.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <mutex>

#include "board/clockgen/ClockChips.h"
#include "hardware/clockgen/I2cClockGenIo.h"
#include "hardware/access/IOInterface.h"
#include "hardware/manager/MSupport.h"
#include "tests/mgrops/ScratchFolder.h"

namespace {
// A relative path, so the settings file lands in whatever working directory UsePrivateSettings has
// set.
const char kIni[] = ".\\qvpanel.ini";
const char kSection[] = "Overclock";
}  // namespace

IcsBoard::IcsBoard(const char* preset, int strap, const char* biosId)
    : chip_(nullptr), standIn_(nullptr), prepared_(false) {
    const board::Preset* found = board::FindPreset(preset);
    if (!found) {
        // On an unknown preset, chip_ stays null and nothing is loaded.
        ADD_FAILURE() << "no preset " << preset;
        return;
    }
    preset_ = *found;
    // The strap override goes into the preset before Load, so the chip latches it at power-on.
    if (strap >= 0) preset_.clockStrap = static_cast<uint8_t>(strap);
    if (biosId) preset_.biosId = biosId;
    Machine().Load(preset_);
    chip_ = board::ClockChipOf(Machine());
    // Both globals are cleared here and again in the destructor, so every board starts and ends
    // with no SMBus host set.
    SMBusHostKind = 0;
    SMBusBasePort = 0;
}

void IcsBoard::PrepareManager() {
    // The flag lets both Find calls share one preparation and tells the destructor whether there
    // is anything to undo.
    if (prepared_) return;
    prepared_ = true;
    Support.IsWinNT = true;
    Support.DriverHandle = InProcessBoard::Handle();
    Support.SMBusSemaphore = CreateSemaphoreA(nullptr, 1, 1, nullptr);
}

IcsBoard::~IcsBoard() {
    SMBusHostKind = 0;
    SMBusBasePort = 0;
    if (!prepared_) return;
    Support.EndWatchdogThread();
    delete Support.ClockGen;
    Support.ClockGen = nullptr;
    if (Support.Mch != standIn_) delete Support.Mch;
    delete standIn_;
    Support.Mch = nullptr;
    CloseHandle(Support.SMBusSemaphore);
    Support.SMBusSemaphore = 0;
    Support.DriverHandle = 0;
    Support.IsWinNT = false;
}

void IcsBoard::FindHub() {
    PrepareManager();
    Support.DetectMch();
    if (!Support.Mch) Support.Mch = standIn_ = new StandInHub;
}

void IcsBoard::FindClockGen() {
    PrepareManager();
    Support.DetectClockGen();
}

void IcsBoard::PutChip(const char* model, int strap) {
    // The address is emptied before the new chip is attached, so only one device answers there.
    Bus().Detach(board::kClockChipAddress);
    board::ClockChip* chip = board::MakeClockChip(Machine(), model, static_cast<uint8_t>(strap));
    ASSERT_NE(chip, nullptr) << model;
    chip_ = chip;
    Bus().Attach(board::kClockChipAddress, chip_);
}

uint32_t IcsBoard::ChipKHz() {
    std::lock_guard<std::mutex> hold(board_.Lock());
    return chip_->CpuKHz();
}

bool IcsBoard::ChipArmed() {
    std::lock_guard<std::mutex> hold(board_.Lock());
    return chip_->WatchdogArmed();
}

std::vector<std::string> IcsBoard::Traffic() {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < Bus().LogCount(); ++i) {
        const board::SmbusTransaction& t = Bus().LogEntry(i);
        if (t.address != board::kClockChipAddress) continue;
        char text[160];
        // A block read at 7 gives "r07"; a write of 0x99 and 0x71 at 11 gives "w0B:99,71". Write
        // bytes stop at count or kMaxBytes, whichever comes first.
        int at = snprintf(text, sizeof text, "%c%02X", t.read ? 'r' : 'w', t.command);
        for (uint32_t b = 0; !t.read && b < t.count && b < t.kMaxBytes; ++b)
            at += snprintf(text + at, sizeof text - at, "%c%02X", b ? ',' : ':', t.bytes[b]);
        out.push_back(text);
    }
    return out;
}

std::vector<IcsBoard::ChipRead> IcsBoard::Reads(bool beforeLastWrite) {
    std::vector<ChipRead> reads;
    size_t lastWrite = 0;
    for (uint32_t i = 0; i < Bus().LogCount(); ++i) {
        const board::SmbusTransaction& t = Bus().LogEntry(i);
        if (t.address != board::kClockChipAddress) continue;
        if (!t.read) {
            // This records how many reads came before the latest write. With reads r, r, w, r,
            // resize(2) keeps the first two.
            lastWrite = reads.size();
            continue;
        }
        uint32_t nth = 1;
        // nth is one plus the earlier reads at the same command, so reads at 7, 7, 0 get 1, 2, 1.
        for (const ChipRead& before : reads) nth += before.command == t.command;
        reads.push_back({t.command, nth});
    }
    if (beforeLastWrite) reads.resize(lastWrite);
    return reads;
}

void IcsBoard::Poke(uint8_t reg, uint8_t value) {
    ASSERT_TRUE(Bus().WriteBlock(board::kClockChipAddress, reg, &value, 1));
}

void UsePrivateSettings() {
    // Being static, the folder is made once per program and shared by every test.
    static ScratchFolder folder;  // gone, with the settings file, when the program ends
    ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));
    // Each call starts the test with no settings file left by an earlier one.
    DeleteFileA(kIni);
}

// The reads take the utility's own turn with its settings: a write of the utility replaces the
// file by a changed copy, and a replace that meets the file held open by a read fails. The probe
// reads at every chip access, on whichever thread makes it, and would fail the writes it watches.
int InWatchOnDisk() { return Support.ReadIniInt(kSection, "InWatch", -1); }

void WriteSetting(const char* key, const char* value) {
    WritePrivateProfileStringA(kSection, key, value, kIni);
}

std::string ReadSetting(const char* key) { return Support.ReadIniString(kSection, key).c_str(); }
