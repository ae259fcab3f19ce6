/*
 * Builds a board from a preset (BIOS image, PCI functions, then each row of kPartBuilders), owns
 * its parts, and routes each processor port access either to PCI configuration mechanism #1 or to
 * the range or decoding device that claims the port. Wide port accesses are logged once and then
 * split into byte accesses, low byte first. Physical reads see only the F-segment copy held in
 * bios_. Load tears the old board down before building the new one, and PowerOn resets the parts
 * without touching the log, the faults or the remembered values.
 */
#include "board/Machine.h"
#include "board/Builders.h"
#include "board/Text.h"

namespace board {

namespace {

// CONFIG_ADDRESS: enable bit, bus 23:16, device 15:11, function 10:8, dword register 7:2.
const uint32_t kConfigEnable = 0x80000000u;
// The mask keeps the enable bit and bits 23:2, e.g. writing 0x8000F803 stores 0x8000F800.
const uint32_t kConfigAddressBits = 0x80FFFFFCu;  // reserved bits and bits 1:0 read 0

}  // namespace

Machine::Machine()
    : preset_(&DefaultPreset()),
      powerOns_(0),
      bios_(static_cast<uint8_t*>(Allocate(Bios::kSegmentSize))),
      configAddress_(0),
      partCount_(0),
      partsLost_(false),
      rangeCount_(0),
      pciCount_(0),
      decoderCount_(0),
      clock_(0),
      clockContext_(0),
      persist_(0),
      persistContext_(0),
      rememberedCount_(0),
      accepted_(0),
      rejected_(0) {
    // The default board is built at once, so a new machine is already loaded and powered on; if
    // Allocate failed for bios_ or the log, Ready answers false.
    Load(DefaultPreset());
}

Machine::~Machine() {
    // Clear deletes every adopted part before the BIOS block is released.
    Clear();
    Release(bios_);
}

bool Machine::Ready() const { return bios_ && log_.Ready() && !partsLost_; }

// ---- boards -------------------------------------------------------------------------------

bool Machine::LoadPreset(const char* name) {
    // A null name selects the default; an unknown name returns before Load, so the current board
    // stays.
    const Preset* preset = name ? FindPreset(name) : &DefaultPreset();
    if (!preset) return false;
    Load(*preset);
    return true;
}

void Machine::Load(const Preset& preset) {
    // Clear first drops the SMBus attachments and the range, PCI and decoder tables that point
    // into the parts, then deletes the parts, so no table keeps a deleted pointer.
    Clear();
    preset_ = &preset;
    powerOns_ = 0;
    BuildBios(preset);
    BuildPci(preset);
    // Builders run in table order until the null entry; PowerOn afterwards brings every new part
    // to its power-on state.
    for (const PartBuilder* build = kPartBuilders; *build; ++build) (*build)(*this, preset);
    PowerOn();
}

void Machine::Clear() {
    smbus_.DetachAll();
    rangeCount_ = 0;
    pciCount_ = 0;
    decoderCount_ = 0;
    while (partCount_ > 0) delete parts_[--partCount_];
    partsLost_ = false;
    configAddress_ = 0;
}

void Machine::PowerOn() {
    // The configuration address register belongs to the machine, not to a part, so reset clears it
    // here.
    configAddress_ = 0;
    for (uint32_t i = 0; i < partCount_; ++i) parts_[i]->PowerOn();
    ++powerOns_;
}

void Machine::Tick() {
    uint32_t now = Millis();
    for (uint32_t i = 0; i < partCount_; ++i) parts_[i]->Tick(now);
}

void Machine::BuildBios(const Preset& preset) {
    if (!bios_) return;
    // Unprogrammed ROM reads 0xFF; only the id string, with its terminating zero, is written over
    // it.
    FillBytes(bios_, 0xFF, Bios::kSegmentSize);
    const char* id = preset.biosId ? preset.biosId : "";
    // Goes through WritePhysical, so the address is checked against the F-segment; a missing
    // biosId writes a single zero byte.
    WritePhysical(Bios::kIdAddress, id, TextLength(id) + 1);
}

void Machine::BuildPci(const Preset& preset) {
    for (uint32_t i = 0; i < preset.pciCount; ++i) {
        const PciFunctionDescription& d = preset.pci[i];
        PciFunction* function = new PciFunction(d.bus, d.device, d.function);
        // Part's operator new is noexcept and returns null when Allocate fails; the function is
        // skipped and Ready turns false.
        if (!function) {
            partsLost_ = true;
            continue;
        }
        // Identity registers go in first, and the preset's own registers follow and can overwrite
        // them, since SetPowerOnValue writes even read-only offsets.
        function->SetPowerOnValue(PciReg::kVendorId, d.vendorId, 2);
        function->SetPowerOnValue(PciReg::kDeviceId, d.deviceId, 2);
        function->SetPowerOnValue(PciReg::kRevision, d.revision, 1);
        function->SetPowerOnValue(PciReg::kClassCode, d.classCode, 3);
        for (uint32_t r = 0; r < d.registerCount; ++r)
            function->SetPowerOnValue(d.registers[r].offset, d.registers[r].value,
                                      d.registers[r].size);
        AddPciFunction(function);
    }
}

// ---- attach points ------------------------------------------------------------------------

bool Machine::AdoptPart(Part* part) {
    if (!part) {
        partsLost_ = true;
        return false;
    }
    // A full table deletes the part at once, so the caller must not use it after a false answer.
    if (partCount_ == kMaxParts) {
        partsLost_ = true;
        delete part;
        return false;
    }
    parts_[partCount_++] = part;
    return true;
}

bool Machine::MapPorts(uint16_t first, uint16_t count, PortDevice* device) {
    if (!device || count == 0 || rangeCount_ == kMaxPortRanges) return false;
    // Computed in 32 bits so first + count cannot wrap: first 0xFFF0 with count 0x20 gives last
    // 0x1000F and is refused.
    uint32_t last = static_cast<uint32_t>(first) + count - 1;
    if (last > 0xFFFF) return false;
    for (uint32_t i = 0; i < rangeCount_; ++i)
        if (first <= ranges_[i].last && last >= ranges_[i].first) return false;
    ranges_[rangeCount_++] = PortRange{first, static_cast<uint16_t>(last), device};
    return true;
}

bool Machine::AddDecoder(DecodingDevice* device) {
    if (!device || decoderCount_ == kMaxDecoders) return false;
    decoders_[decoderCount_++] = device;
    return true;
}

PortDevice* Machine::DeviceAt(uint16_t port) const {
    // Fixed ranges come first; decoders are asked in the order they were added, and only for ports
    // no range claims.
    for (uint32_t i = 0; i < rangeCount_; ++i)
        if (port >= ranges_[i].first && port <= ranges_[i].last) return ranges_[i].device;
    for (uint32_t i = 0; i < decoderCount_; ++i)
        if (decoders_[i]->Decodes(port)) return decoders_[i];
    return 0;
}

bool Machine::AddPciFunction(PciFunction* function) {
    if (!function) {
        partsLost_ = true;
        return false;
    }
    // A second function at the same bus:device.function is deleted here and never adopted.
    if (pciCount_ == kMaxPciFunctions ||
        Pci(function->Bus(), function->DeviceNumber(), function->FunctionNumber())) {
        delete function;
        return false;
    }
    // AdoptPart deletes the function itself on failure, so there is no delete here.
    if (!AdoptPart(function)) return false;
    pci_[pciCount_++] = function;
    return true;
}

PciFunction* Machine::Pci(uint8_t bus, uint8_t device, uint8_t function) const {
    for (uint32_t i = 0; i < pciCount_; ++i)
        if (pci_[i]->At(bus, device, function)) return pci_[i];
    return 0;
}

// ---- port space ---------------------------------------------------------------------------

uint8_t Machine::PortRead(uint16_t port) {
    uint8_t bus, device, function, reg;
    if (ConfigDataPort(port, bus, device, function, reg))
        return ReadConfigByte(bus, device, function, reg);
    PortDevice* target = DeviceAt(port);
    // A port nobody claims reads 0xFF.
    return target ? target->ReadPort(port) : 0xFF;
}

void Machine::PortWrite(uint16_t port, uint8_t value) {
    uint8_t bus, device, function, reg;
    if (ConfigDataPort(port, bus, device, function, reg)) {
        WriteConfigByte(bus, device, function, reg, value);
        return;
    }
    PortDevice* target = DeviceAt(port);
    if (target) target->WritePort(port, value);
}

// A data-port byte runs a configuration cycle only while CONFIG_ADDRESS has its enable bit.
bool Machine::ConfigDataPort(uint16_t port, uint8_t& bus, uint8_t& device, uint8_t& function,
                             uint8_t& reg) const {
    if (port < Ports::kConfigData || port > Ports::kConfigData + 3) return false;
    if (!(configAddress_ & kConfigEnable)) return false;
    bus = static_cast<uint8_t>(configAddress_ >> 16);
    device = static_cast<uint8_t>((configAddress_ >> 11) & 0x1F);
    function = static_cast<uint8_t>((configAddress_ >> 8) & 7);
    // Any data port selects one byte of the dword register: with CONFIG_ADDRESS 0x80001844, a read
    // of 0xCFE gives device 3, function 0, reg 0x46.
    reg = static_cast<uint8_t>((configAddress_ & 0xFC) + (port - Ports::kConfigData));
    return true;
}

uint8_t Machine::InByte(uint16_t port) {
    uint8_t value = PortRead(port);
    log_.Record(AccessPortIn, 1, port, value, Millis());
    return value;
}

uint16_t Machine::InWord(uint16_t port) {
    // Each byte goes through PortRead on its own, so the two halves can reach different targets;
    // the log gets one entry for the whole word.
    uint16_t value = static_cast<uint16_t>(PortRead(port) | PortRead(uint16_t(port + 1)) << 8);
    log_.Record(AccessPortIn, 2, port, value, Millis());
    return value;
}

uint32_t Machine::InDword(uint16_t port) {
    uint32_t value;
    // Only a dword read of 0xCF8 returns the register; narrower reads of 0xCF8 reach whatever
    // device claims the port.
    if (port == Ports::kConfigAddress) {
        value = configAddress_;
    } else {
        value = 0;
        for (unsigned i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(PortRead(uint16_t(port + i))) << (8 * i);
    }
    log_.Record(AccessPortIn, 4, port, value, Millis());
    return value;
}

void Machine::OutByte(uint16_t port, uint8_t value) {
    // Logged before the write, so the entry comes before anything the device does in response.
    log_.Record(AccessPortOut, 1, port, value, Millis());
    PortWrite(port, value);
}

void Machine::OutWord(uint16_t port, uint16_t value) {
    log_.Record(AccessPortOut, 2, port, value, Millis());
    PortWrite(port, static_cast<uint8_t>(value));
    PortWrite(uint16_t(port + 1), static_cast<uint8_t>(value >> 8));
}

void Machine::OutDword(uint16_t port, uint32_t value) {
    log_.Record(AccessPortOut, 4, port, value, Millis());
    if (port == Ports::kConfigAddress) {
        // No byte reaches a device here; the register takes the masked value.
        configAddress_ = value & kConfigAddressBits;
        return;
    }
    for (unsigned i = 0; i < 4; ++i)
        PortWrite(uint16_t(port + i), static_cast<uint8_t>(value >> (8 * i)));
}

// ---- configuration cycles -----------------------------------------------------------------

uint8_t Machine::ReadConfigByte(uint8_t bus, uint8_t device, uint8_t function, uint8_t reg) {
    PciFunction* target = Pci(bus, device, function);
    return target ? target->ReadConfig(reg) : 0xFF;
}

void Machine::WriteConfigByte(uint8_t bus, uint8_t device, uint8_t function, uint8_t reg,
                              uint8_t value) {
    PciFunction* target = Pci(bus, device, function);
    if (target) target->WriteConfig(reg, value);
}

// ---- physical memory ----------------------------------------------------------------------

uint8_t* Machine::RomByte(uint32_t address) const {
    // The offset is compared after subtracting the base, so an address near 0xFFFFFFFF cannot wrap
    // past the check.
    if (!bios_ || address < Bios::kSegmentBase ||
        address - Bios::kSegmentBase >= Bios::kSegmentSize)
        return 0;
    return bios_ + (address - Bios::kSegmentBase);
}

void Machine::ReadPhysical(uint32_t address, void* destination, uint32_t length) {
    // One log entry per call, with the length in the value field.
    log_.Record(AccessMemoryRead, 0, address, length, Millis());
    uint8_t* to = static_cast<uint8_t*>(destination);
    for (uint32_t i = 0; i < length; ++i) {
        const uint8_t* rom = RomByte(address + i);
        // Each byte is looked up on its own, so a read that runs past the segment end gets ROM
        // bytes and then 0xFF.
        to[i] = rom ? *rom : 0xFF;
    }
}

void Machine::WritePhysical(uint32_t address, const void* source, uint32_t length) {
    const uint8_t* from = static_cast<const uint8_t*>(source);
    for (uint32_t i = 0; i < length; ++i) {
        uint8_t* rom = RomByte(address + i);
        // Writes only reach bios_ and are not logged.
        if (rom) *rom = from[i];
    }
}

// ---- clock and remembered values ----------------------------------------------------------

void Machine::SetClock(MilliClock clock, void* context) {
    clock_ = clock;
    clockContext_ = context;
    // The SMBus is handed the same clock and context.
    smbus_.SetClock(clock, context);
}

// With no clock set, time stays 0 and every log entry shows 0 ms.
uint32_t Machine::Millis() const { return clock_ ? clock_(clockContext_) : 0; }

void Machine::SetPersistHook(PersistHook hook, void* context) {
    persist_ = hook;
    persistContext_ = context;
}

Machine::RememberedValue* Machine::FindRemembered(const char* name) const {
    for (uint32_t i = 0; i < rememberedCount_; ++i)
        if (TextEqual(remembered_[i].name, name))
            return const_cast<RememberedValue*>(&remembered_[i]);
    return 0;
}

void Machine::Restore(const char* name, uint32_t value) {
    RememberedValue* slot = FindRemembered(name);
    if (!slot) {
        // A full table, or a name too long to fit with its terminator (31 characters at most for
        // kNameSize 32), is dropped without notice.
        if (rememberedCount_ == kMaxRemembered || TextLength(name) >= kNameSize) return;
        slot = &remembered_[rememberedCount_++];
        CopyBytes(slot->name, name, TextLength(name) + 1);
    }
    slot->value = value;
}

void Machine::Remember(const char* name, uint32_t value) {
    Restore(name, value);
    // Restore stores the value locally; only Remember tells the host, so values the host restores
    // are not reported back to it.
    if (persist_) persist_(persistContext_, name, value);
}

uint32_t Machine::Recall(const char* name) const {
    RememberedValue* slot = FindRemembered(name);
    // A name never set reads 0.
    return slot ? slot->value : 0;
}

// ---- reports ------------------------------------------------------------------------------

void Machine::CountRequest(bool accepted) {
    if (accepted) ++accepted_;
    else ++rejected_;
}

void Machine::Show(Text& out) const {
    out.Line("board", preset_->name);
    out.Line("description", preset_->description);
    out.Add("bios_id=");  // as the ROM holds it now
    // Reads the id back from the ROM byte by byte until a zero or the segment end, so a
    // reprogrammed image shows here.
    for (uint32_t at = Bios::kIdAddress; RomByte(at) && *RomByte(at); ++at)
        out.Add(static_cast<char>(*RomByte(at)));
    out.Add('\n');
    out.LineDecimal("clock_ms", Millis());
    out.LineDecimal("power_ons", powerOns_);
    out.LineDecimal("requests_accepted", accepted_);
    out.LineDecimal("requests_rejected", rejected_);
    out.LineDecimal("log_entries", log_.Total());
    for (uint32_t i = 0; i < rememberedCount_; ++i)
        out.Add("persist.")
            .Add(remembered_[i].name)
            .Add('=')
            .Decimal(remembered_[i].value)
            .Add('\n');
    faults_.Show(out);
    // Parts add their own lines in the order they were adopted.
    for (uint32_t i = 0; i < partCount_; ++i) parts_[i]->Show(out);
}

}  // namespace board
