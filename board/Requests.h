#pragma once
// The one decoder of driver requests against a machine: the six control codes the utility sends
// to \\.\Qv_I2cIo, and the control interface that only boardctl uses (\\.\Qv_BoardCtl).
//
// Buffered requests: `buffer` holds the request's input and receives its answer in place; it
// must hold max(inSize, outSize) bytes. Every size is checked before a field is read; a request
// of a wrong size or an unknown code is rejected (false, nothing written). On success `answered`
// is the number of answer bytes (the whole buffer for the six codes, as they answer in place).
#include <stdint.h>

namespace board {

class Machine;

// CTL_CODE(0x22, function, METHOD_BUFFERED, FILE_READ_ACCESS)
enum RequestCode : uint32_t {
    kReadIndexedByte = 0x226024,     // 20 bytes: index port, data port, index; answer byte 12
    kWriteIndexedByte = 0x226040,    // 20 bytes: index port, data port, index, -, value
    kReadPhysicalMemory = 0x226044,  // length + 6: address, 16-bit length; answer from byte 6
    kReadPciConfigWord = 0x226048,   // 20 bytes: bus, device, function, register; answer 16-17
    kReadPortByte = 0x22604C,        // 12 bytes: port; answer byte 4
    kWritePortByte = 0x226050,       // 12 bytes: port, -, value
};

// CTL_CODE(0x22, 0x900 + n, METHOD_BUFFERED, FILE_ANY_ACCESS), on the control device only.
enum ControlCode : uint32_t {
    kControlSelectPreset = 0x222400,  // in: the preset name, zero-terminated; switches at once
    kControlShow = 0x222404,          // out: key=value lines, zero-terminated
    kControlLog = 0x222408,           // out: the access log, zero-terminated
    kControlClearLog = 0x22240C,
    kControlFault = 0x222410,    // in: FaultRequest
    kControlPowerOn = 0x222414,  // reset: every chip to its power-on state
    kControlSensor = 0x222418,   // in: SensorRequest; what the board feeds its hardware monitor
};

const uint32_t kPresetNameSize = 64;  // the largest name request, terminator included

struct FaultRequest {
    char name[32];  // "reject-code", ...; "clear" removes every fault
    uint32_t argument;
    uint32_t count;  // strikes; 0: until cleared
};

static_assert(sizeof(FaultRequest) == 40, "one layout for 32- and 64-bit callers");

struct SensorRequest {
    char name[32];  // "fan1_rpm", "temp2_mc", "v12_mv", ... as `boardctl show` lists them
    int32_t value;  // rpm, thousandths of a degree Celsius, millivolts
};

static_assert(sizeof(SensorRequest) == 36, "one layout for 32- and 64-bit callers");

bool HandleRequest(Machine& machine, uint32_t code, uint8_t* buffer, uint32_t inSize,
                   uint32_t outSize, uint32_t& answered);
bool HandleControl(Machine& machine, uint32_t code, uint8_t* buffer, uint32_t inSize,
                   uint32_t outSize, uint32_t& answered);

}  // namespace board
