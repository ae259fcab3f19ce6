/*
 * Each function rounds by formatting with FormatFloat and parsing the text back; a failed parse
 * gives the unrounded value or 0.
 */
#include "hardware/access/Rounding.h"

#include "classlib/Format.h"

double RoundByPattern(long double value, const char* pattern) {
    double rounded;
    if (TryStrToFloat(FormatFloat(pattern, value), rounded)) return rounded;
    return static_cast<double>(value);
}

int RoundToWhole(double value) {
    int whole;
    if (TryStrToInt(FormatFloat("0", value), whole)) return whole;
    return 0;
}
