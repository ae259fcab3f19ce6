#pragma once
// The x87's precision, one setting per thread. The arithmetic of the utility runs on the x87 with
// a 64-bit mantissa, as its extended values (long double) need: the C runtime sets that up for
// the main thread only, while a thread that Windows creates starts at a 53-bit mantissa, where a
// long double is no more than a double. The class library sets it at its start and at the start
// of every TThread, so that a clock computed on a worker is the clock the main thread computes.

// Round to nearest, 64-bit mantissa, every exception masked.
const unsigned short ExtendedControlWord = 0x037F;

void UseExtendedPrecision();
unsigned short CurrentControlWord();
