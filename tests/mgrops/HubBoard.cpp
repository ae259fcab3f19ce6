/*
 * Loads the in-process board with hub-only PCI presets, or with one of the board's own presets. It
 * also lists the configuration reads taken from the machine's access log. The constructor and
 * destructor set and clear the manager's driver fields around each fixture. Each load clears the
 * log, so ConfigReads reports only what came after it.
 */
#include "HubBoard.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include "hardware/manager/MSupport.h"

HubBoard::HubBoard() {
    Support.IsWinNT = true;
    Support.DriverHandle = InProcessBoard::Handle();
}

HubBoard::~HubBoard() {
    Support.IsWinNT = false;
    Support.DriverHandle = 0;
}

// Function 0 with the 0xE7 and 0xE8 bytes and the 2-byte ratio word at 0xC6.
void HubBoard::Load(const HubIdentity& id, uint16_t ratioWord) {
    Load({{0,
           id.vendorId,
           id.deviceId,
           id.revision,
           {{0xE7, 1, id.e7}, {0xE8, 1, id.e8}, {0xC6, 2, ratioWord}}}});
}

void HubBoard::Load(const std::vector<HubFunction>& functions) {
    // The descriptions point into functions_' register vectors, so the copy is made first and the
    // descriptions are rebuilt on every load.
    functions_ = functions;
    descriptions_.clear();
    for (const HubFunction& f : functions_)
        descriptions_.push_back({0, 0, f.function, f.vendorId, f.deviceId, f.revision, 0x060000,
                                 f.registers.data(), uint32_t(f.registers.size())});
    LoadPreset("hub");
}

void HubBoard::LoadWithoutHub() {
    functions_.clear();
    descriptions_.clear();
    LoadPreset("no-hub");
}

void HubBoard::LoadBoard(const char* preset) {
    EXPECT_TRUE(board_.Machine().LoadPreset(preset)) << preset;
    ClearReads();
}

void HubBoard::LoadPreset(const char* name) {
    preset_ = {};
    preset_.name = name;
    preset_.description = "hub test board";
    preset_.biosId = "";
    preset_.pci = descriptions_.data();
    preset_.pciCount = uint32_t(descriptions_.size());
    board_.Machine().Load(preset_);
    ClearReads();
}

// Address bits 10:8 are the function and bits 7:0 the register, so 0x370 gives "3:70".
std::vector<std::string> HubBoard::ConfigReads() {
    std::vector<std::string> reads;
    board::AccessLog& log = board_.Machine().Log();
    for (uint32_t i = 0; i < log.Count(); ++i) {
        const board::Access& a = log.At(i);
        if (a.kind != board::AccessConfigRead) continue;
        char text[16];
        snprintf(text, sizeof text, "%X:%02X", unsigned(a.address >> 8 & 7),
                 unsigned(a.address & 0xFF));
        reads.push_back(text);
    }
    return reads;
}
