#pragma once
// The manager's start against the in-process board: "NUL" opens as the driver's device would,
// and its requests reach the board on the board's own handle.
#include "hardware/manager/MSupport.h"

namespace StandInDriver {

extern const MSupport::DriverNames kDevice;

// Hands the stand-in's requests to the InProcessBoard in place. Once per board: a second hook
// would take the stand-in for the board and hand each request to itself.
void Hook();

// Hook(), then the manager's start with the stand-in device.
void Start(MSupport& support);

}  // namespace StandInDriver
