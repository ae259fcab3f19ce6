/*
 * Gives C callers a board::Machine through an opaque QvBoard handle. Creation allocates through
 * QvAllocate, requires the machine to report Ready and then installs the clock callback. Every
 * other entry point forwards to the machine. Request and control calls tick the machine before
 * their handler runs.
 */
#include "driver/BoardGlue.h"

#include "board/Machine.h"
#include "board/Requests.h"

namespace board {

void* Allocate(size_t bytes) { return QvAllocate(bytes); }
void Release(void* block) { QvRelease(block); }

}  // namespace board

struct QvBoard {
    board::Machine machine;

    // Because this operator new is noexcept, a null from Allocate makes the new expression yield
    // null without constructing the machine. QvBoardCreate checks for that null.
    static void* operator new(size_t bytes) noexcept { return board::Allocate(bytes); }
    static void operator delete(void* block) { board::Release(block); }
};

// A pure virtual call cannot happen in a finished object; there is no library to report it.
extern "C" void __cxa_pure_virtual() {
    for (;;) {}
}

extern "C" {

QvBoard* QvBoardCreate(uint32_t (*clock)(void* context), void* context) {
    QvBoard* board = new QvBoard;
    if (!board) return 0;
    // A machine that is not ready is freed and the caller gets null. Its clock is never set.
    if (!board->machine.Ready()) {
        delete board;
        return 0;
    }
    board->machine.SetClock(clock, context);
    return board;
}

void QvBoardDestroy(QvBoard* board) { delete board; }

void QvBoardRestore(QvBoard* board, const char* name, uint32_t value) {
    board->machine.Restore(name, value);
}

void QvBoardSetPersistHook(QvBoard* board,
                           void (*hook)(void* context, const char* name, uint32_t value),
                           void* context) {
    board->machine.SetPersistHook(hook, context);
}

uint32_t QvBoardRecall(QvBoard* board, const char* name) { return board->machine.Recall(name); }

void QvBoardRemember(QvBoard* board, const char* name, uint32_t value) {
    board->machine.Remember(name, value);
}

int QvBoardLoad(QvBoard* board, const char* preset) { return board->machine.LoadPreset(preset); }

int QvBoardRequest(QvBoard* board, uint32_t code, uint8_t* buffer, uint32_t inSize,
                   uint32_t outSize, uint32_t* answered) {
    QvBoardTick(board);
    return board::HandleRequest(board->machine, code, buffer, inSize, outSize, *answered);
}

int QvBoardControl(QvBoard* board, uint32_t code, uint8_t* buffer, uint32_t inSize,
                   uint32_t outSize, uint32_t* answered) {
    QvBoardTick(board);
    return board::HandleControl(board->machine, code, buffer, inSize, outSize, *answered);
}

void QvBoardTick(QvBoard* board) { board->machine.Tick(); }

}  // extern "C"
