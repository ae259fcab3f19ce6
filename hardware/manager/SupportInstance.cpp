// The program's manager. Constructed after the class library's globals and destroyed before
// them; a test program defines its own `Support` instead, so this file is never linked there.
#include "classlib/InitOrder.h"
#include "hardware/manager/MSupport.h"

MSupport Support __attribute__((init_priority(QV_INIT_SUPPORT)));
