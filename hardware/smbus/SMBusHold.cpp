/*
 * Takes the manager's SMBus semaphore on construction, waiting without limit, and releases it once
 * on destruction.
 */
#include "hardware/smbus/SMBusHold.h"

#include <windows.h>

#include "hardware/manager/MSupport.h"

SMBusHold::SMBusHold() { WaitForSingleObject(Support.SMBusSemaphore, INFINITE); }

SMBusHold::~SMBusHold() { ReleaseSemaphore(Support.SMBusSemaphore, 1, nullptr); }
