#pragma once
// Rounding through text, the one way the utility rounds a clock, a percentage or a voltage: the
// value is formatted with FormatFloat and a pattern ("0.0", "0", "00", "00.00"), which rounds
// halves away from zero at 18 significant digits, and the text is read back.
//
// Extended values keep their precision up to the formatting: a hub's fsb × M / D computed in
// long double rounds differently from the same quotient computed in double.

// The value as the pattern shows it. A text that does not read back (an infinity) gives the
// value itself.
double RoundByPattern(long double value, const char* pattern);

inline double RoundToTenth(long double value) { return RoundByPattern(value, "0.0"); }

// The nearest whole number, halves away from zero, read back as an int ("0" and StrToInt). A
// value beyond the int range gives 0: a number it cannot hold is not one a chip can take.
int RoundToWhole(double value);
