#pragma once
// What this process holds of the system, for tests that an operation repeated many times leaves
// no kernel handle or GDI object behind. Wine answers neither GetProcessHandleCount nor
// GetGuiResources; there the kernel handles come from the system's handle table and the GDI
// objects from a look at every GDI handle index. -1 when a count cannot be had.
long OwnKernelHandles();
long KernelHandlesOf(unsigned long Pid);  // any process's, from the system's handle table
long OwnGdiObjects();
