#pragma once
// Holds the manager's SMBus semaphore for the lifetime of the object: every use of an SMBus host
// by its owner lies inside one. The semaphore counts one and is not recursive, so an operation
// that needs other operations' results calls them outside its hold.
class SMBusHold {
public:
    SMBusHold();   // waits for the semaphore, without time-out
    ~SMBusHold();  // releases it once
    SMBusHold(const SMBusHold&) = delete;
    SMBusHold& operator=(const SMBusHold&) = delete;
};
