#pragma once
// Number formatting and parsing, in the user's decimal format.
#include "classlib/AnsiString.h"

// The decimal separator of FormatFloat, FloatToStr and StrToFloat: the user's locale at start-up.
// Tests pin it by assignment; set it only while no other thread formats numbers.
extern char DecimalSeparator;

// Pattern of '0' (digit always shown), '#' (digit shown when significant) and one '.'; "0",
// "00", "0.0" and "00.00" are the forms in use. The value is first taken at 18 significant
// digits, then that digit string is rounded half away from zero: 132.5 gives "133", 2.5 gives "3",
// while a double just below a half stays below. Doubles convert to long double exactly, so
// extended values keep their precision.
AnsiString FormatFloat(const AnsiString& Format, long double Value);

// General form: up to 15 significant digits, no trailing zeros (100, 133.3, 66.7); the exponent
// form (1E-7, 1E15) only for magnitudes below 1E-5 or from 1E15 on.
AnsiString FloatToStr(long double Value);

// Optional blanks, sign, digits with at most one DecimalSeparator, optional exponent (E or e,
// sign, digits), optional blanks. Throws EConvertError for anything else and for overflow.
double StrToFloat(const AnsiString& S);
bool TryStrToFloat(const AnsiString& S, double& Value);

// Leading blanks, an optional sign, then decimal digits or a hexadecimal number after $, x, X,
// 0x or 0X; nothing may follow. Decimal values must lie in the signed 32-bit range, hexadecimal
// ones in 32 bits (taken as the bit pattern). Throws EConvertError otherwise, also for empty text.
int StrToInt(const AnsiString& S);
bool TryStrToInt(const AnsiString& S, int& Value);
int StrToIntDef(const AnsiString& S, int Default);

AnsiString IntToStr(int Value);
AnsiString IntToHex(unsigned Value, int Digits);
