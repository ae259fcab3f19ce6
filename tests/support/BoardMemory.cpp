// The board's memory in a test program: the C heap.
#include <stdlib.h>
#include "board/Device.h"

namespace board {

void* Allocate(size_t bytes) { return calloc(1, bytes); }
void Release(void* block) { free(block); }

}  // namespace board
