#pragma once
// The hardware monitor of a Super I/O chip, as the Winbond and ITE datasheets describe it:
//
//   analogue inputs  an 8-bit converter of 16 mV per count (4.080 V at 255); each rail reaches
//                    its pin through the board's resistors (the chip's application circuit)
//   fan inputs       a tachometer count of a 22.5 kHz clock over two pulses:
//                    count = 1350000 / (rpm x divisor), 255 when the fan is too slow or stopped
//   thermal inputs   degrees Celsius, two's complement
//
// The board feeds it physical values (MonitorInputs); every value register shows what the
// converter makes of them at the moment it is read. The inputs belong to the world around the
// chip, not to its registers: a reset leaves them as they are. The models add the register file
// and the ports.
#include <stdint.h>
#include "board/Device.h"
#include "board/Preset.h"

namespace board {

class Machine;
class Text;

// Everything the board feeds the monitor, in the order of `boardctl show`.
enum MonitorInput : uint8_t {
    InputTemp1,
    InputTemp2,
    InputTemp3,
    InputFan1,
    InputFan2,
    InputFan3,
    InputVCoreA,  // the rails follow in MonitorRail order
    InputVCoreB,
    InputV33,
    InputV5,
    InputV12,
    InputVN12,
    InputVN5,
    InputVBat,
    Input5VSB,
    kMonitorInputs,
};

// The resistors that bring a rail to its pin, in hundreds of ohms. A positive rail divides over
// toRail (rail to pin) and toGround (pin to ground); a negative rail is lifted instead by toGround
// running to the chip's reference voltage. (0, 0): the rail is on the pin itself.
struct MonitorNetwork {
    uint16_t toRail;
    uint16_t toGround;
    bool lifted;
};

class HwMonitorChip : public PortDevice {
public:
    const char* Model() const { return model_; }
    int32_t Input(MonitorInput which) const { return inputs_[which]; }
    // Out-of-range values are held at the nearest one the world can make.
    void SetInput(MonitorInput which, int32_t value);
    // "temp1_mc", "fan2_rpm", "vn12_mv", ...: the names `boardctl sensor` and the state report use.
    static bool InputNamed(const char* name, MonitorInput& which);

    // Puts the chip on its ports; false when they are taken.
    virtual bool Map(Machine& machine) = 0;
    void Show(Text& out) const override;

protected:
    HwMonitorChip(const char* model, const MonitorInputs& inputs);

    // The converter's count for a rail, to the nearest count. circuit: the chip's application
    // circuit, one network per rail; the 3.3 V rail is wired as the board says instead.
    uint8_t RailCount(MonitorRail rail, const MonitorNetwork* circuit,
                      int32_t referenceMilliV) const;
    uint8_t FanCount(unsigned fan, uint32_t divisor) const;  // fan 0..2
    uint8_t Temperature8(unsigned sensor) const;             // whole degrees
    uint16_t Temperature9(unsigned sensor) const;            // half degrees, 9 bits
    // The divisor code the BIOS programmed for the fan (0..7).
    uint8_t BiosDivisor(unsigned fan) const { return biosDivisor_[fan]; }

private:
    const char* model_;
    int32_t inputs_[kMonitorInputs];
    uint8_t biosDivisor_[3];
    bool v33Halved_;
};

}  // namespace board
