/* The seam between the driver's C dispatch code (mingw's kernel headers are C only) and the
   virtual mainboard in C++. Everything here runs under the driver's one lock. */
#ifndef QV_DRIVER_BOARD_GLUE_H
#define QV_DRIVER_BOARD_GLUE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QvBoard QvBoard;

/* Supplied by the C side: zero-filled non-paged memory. */
void* QvAllocate(size_t bytes);
void QvRelease(void* block);

/* A machine on the default board, running on the given millisecond clock; 0 when out of memory. */
QvBoard* QvBoardCreate(uint32_t (*clock)(void* context), void* context);
void QvBoardDestroy(QvBoard* board);

/* The values that survive a reboot: restored before the board is chosen; every change is told
   to the hook. */
void QvBoardRestore(QvBoard* board, const char* name, uint32_t value);
void QvBoardSetPersistHook(QvBoard* board,
                           void (*hook)(void* context, const char* name, uint32_t value),
                           void* context);
uint32_t QvBoardRecall(QvBoard* board, const char* name);
void QvBoardRemember(QvBoard* board, const char* name, uint32_t value);

/* Builds the named board; 0 (and the board unchanged) for an unknown name. */
int QvBoardLoad(QvBoard* board, const char* preset);

/* A buffered request on the utility's device or on the control device: the buffer holds the
   input and receives the answer; nonzero when accepted, with the answer's size. */
int QvBoardRequest(QvBoard* board, uint32_t code, uint8_t* buffer, uint32_t inSize,
                   uint32_t outSize, uint32_t* answered);
int QvBoardControl(QvBoard* board, uint32_t code, uint8_t* buffer, uint32_t inSize,
                   uint32_t outSize, uint32_t* answered);

/* The board's own time: a watchdog that ran out on the machine clock resets the board. Every
   request and every control request ticks it first, so a machine whose programs are all frozen
   is found reset by the next look at it (boardctl show). */
void QvBoardTick(QvBoard* board);

#ifdef __cplusplus
}
#endif

#endif
