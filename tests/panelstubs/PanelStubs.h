#pragma once
// Stand-ins for the panel's two worker threads, for test programs that link the hardware layer
// without the panel. Each body waits until it is terminated; its start and end are recorded in
// order ("CPUSpeedThread started", "CPUSpeedThread ended", the same for HwMonitorThread).
#include <string>
#include <vector>

std::vector<std::string> PanelStubEvents();
void ClearPanelStubEvents();
