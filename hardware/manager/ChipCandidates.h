#pragma once
// The chip detection's candidates: for each family a fixed list of leaf classes, tried one at a
// time in order; the first whose Detect answers true stays, a candidate that answers false is
// deleted at once, and the rest are never built. A candidate may depend on the board model.
#include "classlib/AnsiString.h"

template <class Family>
struct ChipCandidate {
    Family* (*make)();
    bool (*applies)(const AnsiString& boardModel);  // null: tried on every board
};

// The board-model conditions, exact and case-sensitive. The ICS952005 is tried only when the
// model begins with JPX; the ninth clock-generator place holds the CY28349 on exactly the
// models MVK4RZ, MVK4rz and HQL5J7 and the CY28323 on every other.
bool BoardModelBeginsWithJPX(const AnsiString& boardModel);
bool BoardModelTakesCY28349(const AnsiString& boardModel);
bool BoardModelTakesCY28323(const AnsiString& boardModel);
