/*
 * Decodes driver buffers against a Machine. HandleRequest sizes each of the six request codes
 * through ExpectedSize and rejects any mismatch, logging and counting it, then lets the fault list
 * refuse the code. Otherwise Perform reads the little-endian fields, drives the machine's ports,
 * physical memory or configuration space, and writes the answer back into the same buffer.
 * HandleControl serves boardctl: it writes key=value text through Report, and passes preset names,
 * faults and sensor values on once their names are known to be terminated.
 */
#include "board/Requests.h"
#include "board/Machine.h"
#include "board/Text.h"
#include "board/monitor/MonitorChips.h"

namespace board {

namespace {

// Request layouts: byte offsets of the 32-bit little-endian fields.
const uint32_t kIndexedSize = 20;
// Every field is a 32-bit word, but only the low 16 bits of a port and the low 8 bits of an index
// or value are used.
const uint32_t kIndexedIndexPort = 0, kIndexedDataPort = 4, kIndexedIndex = 8;
const uint32_t kIndexedAnswer = 12, kIndexedValue = 16;

// A memory request is a 4-byte address and a 16-bit length, then room for the bytes read; a length
// of 16 makes a 22-byte request.
const uint32_t kMemoryHeader = 6;
const uint32_t kMemoryAddress = 0, kMemoryLength = 4;

const uint32_t kPciSize = 20;
const uint32_t kPciBus = 0, kPciDevice = 4, kPciFunction = 8, kPciRegister = 12, kPciAnswer = 16;

const uint32_t kPortSize = 12;
const uint32_t kPortPort = 0, kPortAnswer = 4, kPortValue = 8;

// The top byte is widened to uint32_t before the shift by 24, so a byte of 0x80 or more does not
// shift into the sign bit of int.
uint32_t Field32(const uint8_t* b, uint32_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t Field16(const uint8_t* b, uint32_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

void Put32(uint8_t* b, uint32_t at, uint32_t value) {
    for (unsigned i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void Put16(uint8_t* b, uint32_t at, uint16_t value) {
    b[at] = static_cast<uint8_t>(value);
    b[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Port and Low truncate a field: a port field of 0x00010295 addresses port 0x0295.
uint16_t Port(const uint8_t* b, uint32_t at) { return static_cast<uint16_t>(Field32(b, at)); }
uint8_t Low(const uint8_t* b, uint32_t at) { return static_cast<uint8_t>(Field32(b, at)); }

// The size a request of this code must have in both directions; 0 for an unknown code or a
// buffer too short to hold the length field.
uint32_t ExpectedSize(uint32_t code, const uint8_t* buffer, uint32_t inSize) {
    switch (code) {
    case kReadIndexedByte:
    case kWriteIndexedByte: return kIndexedSize;
    case kReadPciConfigWord: return kPciSize;
    case kReadPortByte:
    case kWritePortByte: return kPortSize;
    case kReadPhysicalMemory:
        // The length sits at bytes 4 and 5, so a buffer under 6 bytes is refused before it is
        // read; the size is then at most 6 + 65535.
        if (inSize < kMemoryHeader) return 0;
        return kMemoryHeader + Field16(buffer, kMemoryLength);
    }
    return 0;
}

// The word that begins at the register, as a bus driver reads an arbitrary offset: a word at an
// odd register is the two bytes there. Past the last register nothing answers.
uint16_t ConfigWord(Machine& machine, uint8_t bus, uint8_t device, uint8_t function, uint8_t reg) {
    uint8_t low = machine.ReadConfigByte(bus, device, function, reg);
    // Register 0xFF has no successor, so its high byte reads 0xFF instead of reg + 1 wrapping to
    // register 0.
    uint8_t high = reg == 0xFF ? 0xFF : machine.ReadConfigByte(bus, device, function, reg + 1);
    return static_cast<uint16_t>(low | high << 8);
}

void Perform(Machine& machine, uint32_t code, uint8_t* b, uint32_t size) {
    switch (code) {
    case kReadIndexedByte:
        // The index goes out to the index port before the data port is read; the byte is widened
        // into the 32-bit answer at byte 12.
        machine.OutByte(Port(b, kIndexedIndexPort), Low(b, kIndexedIndex));
        Put32(b, kIndexedAnswer, machine.InByte(Port(b, kIndexedDataPort)));
        break;
    case kWriteIndexedByte:
        machine.OutByte(Port(b, kIndexedIndexPort), Low(b, kIndexedIndex));
        machine.OutByte(Port(b, kIndexedDataPort), Low(b, kIndexedValue));
        break;
    case kReadPhysicalMemory:
        // The bytes land just after the 6-byte header; size - 6 equals the length field, as
        // ExpectedSize computed it.
        machine.ReadPhysical(Field32(b, kMemoryAddress), b + kMemoryHeader, size - kMemoryHeader);
        break;
    case kReadPciConfigWord: {
        uint8_t bus = Low(b, kPciBus);
        // Device and function are masked to their 5-bit and 3-bit widths, as in a configuration
        // address.
        uint8_t device = Low(b, kPciDevice) & 0x1F;
        uint8_t function = Low(b, kPciFunction) & 7;
        uint8_t reg = Low(b, kPciRegister);
        uint16_t word = ConfigWord(machine, bus, device, function, reg);
        // The log address packs the fields like a configuration address: bus 0, device 31,
        // function 3, register 0x20 gives 0xFB20.
        uint32_t where = uint32_t(bus << 16 | device << 11 | function << 8 | reg);
        machine.Log().Record(AccessConfigRead, 2, where, word, machine.Millis());
        Put16(b, kPciAnswer, word);
        break;
    }
    case kReadPortByte: Put32(b, kPortAnswer, machine.InByte(Port(b, kPortPort))); break;
    case kWritePortByte: machine.OutByte(Port(b, kPortPort), Low(b, kPortValue)); break;
    }
}

// Logs the refused code and input size and counts a failed request; it returns false so callers
// can return it directly.
bool Reject(Machine& machine, uint32_t code, uint32_t inSize) {
    machine.Log().Record(AccessRejected, 0, code, inSize, machine.Millis());
    machine.CountRequest(false);
    return false;
}

// A report into the caller's buffer; refused when it does not fit, so the caller can retry with
// a larger one.
template <class Writer>
bool Report(uint8_t* buffer, uint32_t inSize, uint32_t outSize, uint32_t& answered, Writer write) {
    // A report takes no input and needs some output room; the answer length counts the terminator
    // that Text keeps after the last character.
    if (inSize != 0 || outSize == 0) return false;
    Text out(reinterpret_cast<char*>(buffer), outSize);
    write(out);
    // Truncated text is never delivered: answered stays 0.
    if (out.Overflowed()) return false;
    answered = out.Length() + 1;
    return true;
}

// A zero-terminated name that fills at most `capacity` bytes of the request.
bool TerminatedWithin(const uint8_t* buffer, uint32_t size, uint32_t capacity) {
    // The size must be nonzero and within capacity, and a zero byte must lie inside it; a full
    // 64-byte name with no zero is refused.
    if (size == 0 || size > capacity) return false;
    for (uint32_t i = 0; i < size; ++i)
        if (buffer[i] == 0) return true;
    return false;
}

}  // namespace

bool HandleRequest(Machine& machine, uint32_t code, uint8_t* buffer, uint32_t inSize,
                   uint32_t outSize, uint32_t& answered) {
    // Cleared first, so every rejection path reports 0 answer bytes.
    answered = 0;
    uint32_t size = ExpectedSize(code, buffer, inSize);
    // Both directions must equal the expected size exactly, since these codes answer in place.
    if (size == 0 || inSize != size || outSize != size) return Reject(machine, code, inSize);
    // A matching reject-code fault refuses the request like a size error; it is checked only after
    // the size checks pass.
    if (machine.Faults().Take(FaultRejectCode, code)) return Reject(machine, code, inSize);
    // The request is logged and counted as accepted before it runs.
    machine.Log().Record(AccessRequest, 0, code, inSize, machine.Millis());
    machine.CountRequest(true);
    Perform(machine, code, buffer, size);
    answered = size;
    return true;
}

bool HandleControl(Machine& machine, uint32_t code, uint8_t* buffer, uint32_t inSize,
                   uint32_t outSize, uint32_t& answered) {
    answered = 0;
    switch (code) {
    case kControlSelectPreset:
        // No output is allowed, and the name must end within 64 bytes before LoadPreset reads it
        // as a string.
        if (outSize != 0 || !TerminatedWithin(buffer, inSize, kPresetNameSize)) return false;
        return machine.LoadPreset(reinterpret_cast<const char*>(buffer));
    case kControlShow:
        return Report(buffer, inSize, outSize, answered, [&](Text& out) { machine.Show(out); });
    case kControlLog:
        return Report(buffer, inSize, outSize, answered,
                      [&](Text& out) { machine.Log().Write(out); });
    case kControlClearLog:
        if (inSize != 0 || outSize != 0) return false;
        machine.Log().Clear();
        return true;
    case kControlFault: {
        if (inSize != sizeof(FaultRequest) || outSize != 0) return false;
        FaultRequest request;
        // The buffer is copied into a local struct, and its name must end within its own 32 bytes
        // before any string compare.
        CopyBytes(&request, buffer, sizeof(request));
        if (!TerminatedWithin(reinterpret_cast<const uint8_t*>(request.name), sizeof(request.name),
                              sizeof(request.name)))
            return false;
        // "clear" is handled here and never reaches Inject.
        if (TextEqual(request.name, "clear")) {
            machine.Faults().Clear();
            return true;
        }
        return machine.Faults().Inject(request.name, request.argument, request.count);
    }
    case kControlPowerOn:
        if (inSize != 0 || outSize != 0) return false;
        machine.PowerOn();
        return true;
    case kControlSensor: {
        if (inSize != sizeof(SensorRequest) || outSize != 0) return false;
        SensorRequest request;
        CopyBytes(&request, buffer, sizeof(request));
        if (!TerminatedWithin(reinterpret_cast<const uint8_t*>(request.name), sizeof(request.name),
                              sizeof(request.name)))
            return false;
        // The name and value go to SetMonitorInput, whose result is the answer.
        return SetMonitorInput(machine, request.name, request.value);
    }
    }
    // Any other control code returns false with nothing written.
    return false;
}

}  // namespace board
