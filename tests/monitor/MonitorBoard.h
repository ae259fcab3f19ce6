#pragma once
// The utility's hardware monitors on the in-process board: a preset with its Super I/O chip, the
// manager's fields as the start-up leaves them before the detection (driver path, board model),
// the board's section of a settings file of the fixture's own, and the chip's port traffic read
// off the board's access log.
#include <string>
#include <vector>

#include "board/Machine.h"
#include "board/monitor/HwMonitorChip.h"
#include "mgrops/ScratchFolder.h"
#include "support/InProcessBoard.h"

class MonitorBoard {
public:
    // superIo null: the preset's own chip; "" takes it off the board. boardModel: the manager's
    // BoardModel, which names the settings section; null: the model the start-up derives from
    // the board's BIOS identification.
    MonitorBoard(const char* preset, const char* boardModel, const char* superIo = nullptr);
    ~MonitorBoard();
    MonitorBoard(const MonitorBoard&) = delete;
    MonitorBoard& operator=(const MonitorBoard&) = delete;

    InProcessBoard& Board() { return board_; }
    board::Machine& Machine() { return board_.Machine(); }
    board::HwMonitorChip& Chip();
    void Set(board::MonitorInput input, int32_t value);

    // A key of the board's section ("Fan1" = "1"); a null value deletes it.
    void Setting(const char* key, const char* value);
    // Every temperature and fan enabled, the voltages at their default (on).
    void EnableAll();
    // The section the board's users keep (boardctl settings), as the run command adds it to a
    // folder without a settings file.
    void KeepUsersSection();

    // The Super I/O's traffic since the last clear, in order. Monitor registers through the
    // address and data ports: "r28" (read), "w4E:01" (write); the configuration ports byte by
    // byte: "out 2E:87", "in 2F:87" (with the byte read).
    std::vector<std::string> Traffic();
    void ClearTraffic() { Machine().Log().Clear(); }

    // Writes a register as the BIOS would, through the ports, and leaves the log clear; on the
    // Winbond chips in the given bank, which stays selected.
    void Poke(uint8_t reg, uint8_t value, int bank = -1);

private:
    ScratchFolder scratch_;
    InProcessBoard board_;
    board::Preset preset_;
    std::string section_;
};
