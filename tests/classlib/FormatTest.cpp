// Number formatting and parsing: the rounding through text that the clocks, PLL values, percentages
// and sensor readings rely on, and the integer rules that decide the board model's layout.
#include <gtest/gtest.h>

#include <cmath>

#include "classlib/Format.h"

namespace {

// Sets the global DecimalSeparator for one scope and puts back the previous one on exit, so no
// test leaks its separator into the next.
struct SeparatorPin {
    explicit SeparatorPin(char c) : saved(DecimalSeparator) { DecimalSeparator = c; }
    ~SeparatorPin() { DecimalSeparator = saved; }
    char saved;
};

struct FormatCase {
    const char* pattern;
    long double value;
    const char* text;
};

// Rounding works on the decimal digits of the stored double, not on the literal as written. The
// double nearest 0.15 lies below it and gives 0.1, and 1.005 gives 01.00 the same way. -0.4 rounds
// to zero with no sign, and 99.95 carries into a new leading digit.
TEST(FormatFloat, RoundsTheDigitStringHalfAwayFromZero) {
    SeparatorPin dot('.');
    const FormatCase cases[] = {
        {"0", 132.5, "133"},
        {"0", 2.5, "3"},
        {"0", 0.5, "1"},
        {"0", -2.5, "-3"},
        {"0", std::nextafter(132.5, 0.0), "132"},  // just below the half stays below
        {"0", 132.49999, "132"},
        {"0", 0.4, "0"},
        {"0", -0.4, "0"},  // no negative zero
        {"0.0", 0.25, "0.3"},
        {"0.0", 0.05, "0.1"},
        {"0.0", 0.15, "0.1"},  // the double lies below 0.15
        {"0.0", 66.666666666666671, "66.7"},
        {"0.0", 133.33333333333334, "133.3"},
        {"0.0", 99.95, "100.0"},  // the carry runs through every digit
        {"0.0", 2400.5, "2400.5"},
        {"0.0", 0, "0.0"},
        {"00", 7, "07"},
        {"00", 112.4, "112"},
        {"00", 99.5, "100"},
        {"00", 0, "00"},
        {"00.00", 3.3, "03.30"},
        {"00.00", 1.005, "01.00"},   // 1.00499999999999989...
        {"00.00", 12.345, "12.35"},  // 12.3450000000000006...
        {"00.00", -5.125, "-05.13"},
        {"0.0", 1e20, "100000000000000000000.0"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text)
            << c.pattern << " " << static_cast<double>(c.value);
}

// 2^-61 is about 4.3e-19, so 0.05 - 2^-61 reads 0.0499999999999999996 at 18 digits and rounds
// down. A double near 0.05 has a spacing of 2^-57, so the cast to double loses the difference and
// rounds up. 2^-66 is about 1.4e-20, too small to change 18 digits.
TEST(FormatFloat, KeepsExtendedPrecision) {
    SeparatorPin dot('.');
    // Below the half by 2^-61: visible at 18 digits, lost when squeezed into a double.
    long double below = 0.05L - std::ldexp(1.0L, -61);
    EXPECT_EQ(FormatFloat("0.0", below), "0.0");
    EXPECT_EQ(FormatFloat("0.0", static_cast<double>(below)), "0.1");
    // Below the half by 2^-66: the 18 significant digits already read as the half.
    EXPECT_EQ(FormatFloat("0.0", 0.05L - std::ldexp(1.0L, -66)), "0.1");
}

// With a comma separator, formatting writes the comma and parsing accepts only the comma. A dot
// then fails with EConvertError.
TEST(FormatFloat, UsesTheDecimalSeparator) {
    SeparatorPin comma(',');
    EXPECT_EQ(FormatFloat("0.0", 133.33), "133,3");
    EXPECT_EQ(FloatToStr(133.3), "133,3");
    EXPECT_DOUBLE_EQ(StrToFloat("133,3"), 133.3);
    EXPECT_THROW(StrToFloat("133.3"), EConvertError);
}

// 15 significant digits: 200/3 gives 66.6666666666667, and the error in 0.1 + 0.2 disappears.
// 123456789012345 has 15 digits and stays fixed, while 1e15 needs 16 and switches to exponent
// form, as does 1.5e-7.
TEST(FloatToStr, GivesTheShortestGeneralForm) {
    SeparatorPin dot('.');
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        {100, "100"},         {133.3, "133.3"},   {200.0 / 3, "66.6666666666667"},
        {66.7, "66.7"},       {0.1 + 0.2, "0.3"}, {1.65, "1.65"},
        {-12.5, "-12.5"},     {0, "0"},           {147, "147"},
        {0.00001, "0.00001"}, {1.5e-7, "1.5E-7"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << static_cast<double>(c.value);
}

// Spaces are allowed at either end, and a digit may be missing on one side of the separator. A
// failed TryStrToFloat leaves its output at 7.
TEST(StrToFloat, ReadsWhatTheUtilityWritesAndRejectsTheRest) {
    SeparatorPin dot('.');
    const struct {
        const char* text;
        double value;
    } good[] = {
        {"133.3", 133.3}, {"  147", 147}, {"147  ", 147}, {"-0.5", -0.5},   {"+2", 2},
        {".5", 0.5},      {"5.", 5},      {"1E3", 1000},  {"2.5e-1", 0.25},
    };
    for (const auto& c : good) EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;
    // Each parse of a formatted clock gives back the nearest double of its text.
    EXPECT_EQ(StrToFloat(FormatFloat("0.0", 400.0 / 3)), 133.3);
    for (const char* bad :
         {"", "   ", "-", ".", "1.2.3", "12a", "1e", "1e+", "$10", "1,5", "1e999", "- 1"}) {
        EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
        double v = 7;
        EXPECT_FALSE(TryStrToFloat(bad, v)) << bad;
        EXPECT_EQ(v, 7);
    }
}

// Leading spaces pass but trailing ones fail. $, x, X and 0x mark hex, and a sign may come before
// the prefix. "$FFFFFFFF" fills 32 bits and reads as -1, while "$100000000" overflows. A leading
// zero stays decimal, so "0803" is 803.
TEST(StrToInt, FollowsTheIntegerRules) {
    const struct {
        const char* text;
        int value;
    } good[] = {
        {"0", 0},
        {"1234", 1234},
        {" 123", 123},
        {"   -7", -7},
        {"+42", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$1F", 31},
        {"x1F2", 0x1F2},
        {"X1f2", 0x1F2},
        {"0x10", 16},
        {"0X10", 16},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"0803", 803},
    };
    for (const auto& c : good) {
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
        int v = 0;
        EXPECT_TRUE(TryStrToInt(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    const char* bad[] = {"",
                         "    ",
                         "12AB",
                         "2147483648",
                         "-2147483649",
                         "$100000000",
                         "$",
                         "0x",
                         "x",
                         "12 ",
                         "1 2",
                         "- 1",
                         "+-1",
                         "1.0",
                         "$G",
                         "99999999999999999999"};
    // On each bad text, StrToInt throws, TryStrToInt returns false and leaves its output at 5, and
    // StrToIntDef returns the default.
    for (const char* text : bad) {
        EXPECT_THROW(StrToInt(text), EConvertError) << text;
        int v = 5;
        EXPECT_FALSE(TryStrToInt(text, v)) << text;
        EXPECT_EQ(v, 5) << text;
        EXPECT_EQ(StrToIntDef(text, -9), -9) << text;
    }
}

TEST(StrToInt, NamesTheTextInItsError) {
    try {
        StrToInt("12AB");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, "'12AB' is not a valid integer value");
    }
}

// Indexes count from 1, so s[8] is the space after "CJW0803". A substring is clipped to the text,
// and one starting past the end is empty. Pos returns 0 when nothing is found. The + operator
// appends a char as one character and an int as its digits.
TEST(AnsiString, CountsFromOneAndNeverGivesNull) {
    AnsiString s = "CJW0803 abc9XE";
    EXPECT_EQ(s.SubString(1, 3), "CJW");
    EXPECT_EQ(s.SubString(12, 3), "9XE");
    EXPECT_EQ(s.SubString(13, 5), "XE");  // shortened to what it holds
    EXPECT_EQ(s.SubString(15, 1), "");
    EXPECT_EQ(s.SubString(40, 2), "");
    EXPECT_EQ(s.Length(), 14);
    EXPECT_EQ(s[8], ' ');
    EXPECT_EQ(s.Pos("abc"), 9);
    EXPECT_EQ(s.Pos("zz"), 0);
    AnsiString empty, fromNull(static_cast<const char*>(nullptr));
    ASSERT_NE(empty.c_str(), nullptr);
    EXPECT_STREQ(fromNull.c_str(), "");
    EXPECT_TRUE(fromNull.IsEmpty());
    EXPECT_EQ(AnsiString("a") + "b" + 'c' + 12 + " %", "abc12 %");
    EXPECT_LT(AnsiString("ABC"), AnsiString("ABD"));
    EXPECT_EQ(AnsiString("01.AVI").AnsiCompareIC("01.avi"), 0);
}

}  // namespace
