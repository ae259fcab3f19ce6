#pragma once
// Static construction order of the program's globals, used as
// __attribute__((init_priority(N))). Lower numbers are constructed first and destroyed last, so the
// class library (application object, decimal separator) outlives the hardware manager `Support`,
// whose destructor still needs the main-thread synchronisation and the forms.
#define QV_INIT_CLASSLIB_CORE 190  // the main thread's link and the locale, under everything else
#define QV_INIT_CLASSLIB 200
#define QV_INIT_SUPPORT 300
