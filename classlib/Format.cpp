/*
 * Converts between floating-point values and text using the process-wide DecimalSeparator, which
 * is read once from the user's locale during static initialisation. Both formatters first turn the
 * value into a Decimal (sign, significant digits, and exponent of the first digit) through
 * std::to_chars in scientific form. FormatFloat rounds that digit string at the pattern's fraction
 * count and reads digits by power. FloatToStr trims trailing zeros and picks the plain or the
 * exponent form. TryStrToFloat checks its grammar itself, rewrites the separator to '.', and
 * leaves the digits to std::from_chars.
 */
#include "classlib/Format.h"

#include <windows.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "classlib/InitOrder.h"

static char UserDecimalSeparator() {
    char buf[8] = {};
    // The returned count includes the terminating null, so more than 1 means at least one
    // character. A failed call returns 0 and falls back to '.'. Only the first character of a
    // longer separator is used.
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, sizeof(buf)) > 1 &&
        buf[0] != '\0')
        return buf[0];
    return '.';
}

char DecimalSeparator = '.';

namespace {
struct LocaleSeparator {
    LocaleSeparator() { DecimalSeparator = UserDecimalSeparator(); }
};
// init_priority ranks this initialiser by QV_INIT_CLASSLIB_CORE, so static objects with a higher
// priority number already see the locale's separator.
LocaleSeparator TakeLocaleSeparator __attribute__((init_priority(QV_INIT_CLASSLIB_CORE)));
}  // namespace

namespace {

// A finite value as significant decimal digits: Value = 0.Digits × 10^(Exponent + 1).
struct Decimal {
    bool Negative = false;
    std::string Digits;  // no leading zero unless the value is zero
    int Exponent = 0;    // of the first digit
};

Decimal ToDecimal(long double Value, int Significant) {
    char buf[64];
    // A precision of Significant - 1 gives Significant digits in total. 132.5 at 18 gives
    // "1.32500000000000000e+02", which becomes Digits "132500000000000000" and Exponent 2.
    auto r = std::to_chars(buf, buf + sizeof(buf), Value, std::chars_format::scientific,
                           Significant - 1);
    std::string text(buf, r.ptr);
    Decimal d;
    size_t i = 0;
    if (text[i] == '-') {
        d.Negative = true;
        ++i;
    }
    size_t e = text.find('e');
    for (; i < e; ++i)
        if (text[i] != '.') d.Digits += text[i];
    d.Exponent = std::stoi(text.substr(e + 1));
    return d;
}

// Keeps the digits down to 10^-Decimals, rounding the rest of the digit string half away from zero.
void RoundAt(Decimal& d, int Decimals) {
    // keep counts the digits from the first one down to 10^-Decimals. For 132.5 with 0 decimals,
    // keep is 3 and Digits[3] is '5', so "132" becomes "133". For 9.96 with 1 decimal, "99"
    // carries to "00", and the loop's exit makes it "100" with Exponent 1, that is 10.0.
    int keep = d.Exponent + 1 + Decimals;
    if (keep >= static_cast<int>(d.Digits.size())) return;
    // A first digit more than one place below the last kept one cannot round up, so 0.004 with 0
    // decimals becomes 0. With keep 0, 0.6 still rounds through the carry to "1" with Exponent 0.
    if (keep < 0) {
        d.Digits = "0";
        return;
    }
    bool up = d.Digits[static_cast<size_t>(keep)] >= '5';
    d.Digits.resize(static_cast<size_t>(keep));
    if (!up) {
        if (d.Digits.empty()) d.Digits = "0";
        return;
    }
    int i = keep - 1;
    for (; i >= 0; --i) {
        char& c = d.Digits[static_cast<size_t>(i)];
        if (c != '9') {
            ++c;
            break;
        }
        c = '0';
    }
    if (i < 0) {
        d.Digits.insert(d.Digits.begin(), '1');
        ++d.Exponent;
    }
}

// This lets a negative value that rounds to zero, such as -0.004 with "0", print without a minus.
bool IsZero(const Decimal& d) { return d.Digits.find_first_not_of('0') == std::string::npos; }

char DigitAt(const Decimal& d, int Power) {
    // The digit of power p sits at index Exponent - p. For Digits "133" with Exponent 2, power 0
    // is '3' and power -1 is outside the string, giving '0'.
    int i = d.Exponent - Power;
    if (i < 0 || i >= static_cast<int>(d.Digits.size())) return '0';
    return d.Digits[static_cast<size_t>(i)];
}

AnsiString NonFinite(long double Value) {
    if (std::isnan(Value)) return "NAN";
    return Value < 0 ? "-INF" : "INF";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

AnsiString FormatFloat(const AnsiString& Format, long double Value) {
    if (!std::isfinite(Value)) return NonFinite(Value);
    const std::string& f = Format.str();
    // Text before the first and after the last pattern character is copied unchanged. Other
    // characters between them are ignored, and '#' before the point adds nothing.
    size_t first = f.find_first_of("0#.");
    size_t last = f.find_last_of("0#.");
    std::string prefix = first == std::string::npos ? f : f.substr(0, first);
    std::string suffix = last == std::string::npos ? std::string() : f.substr(last + 1);
    int intZeros = 0, fracMin = 0, fracMax = 0;
    bool afterPoint = false;
    if (first != std::string::npos) {
        for (size_t i = first; i <= last; ++i) {
            char c = f[i];
            if (c == '.') {
                afterPoint = true;
            } else if (afterPoint && (c == '0' || c == '#')) {
                ++fracMax;
                // fracMin ends at the last '0' after the point, so "0.0#" gives fracMin 1 and
                // fracMax 2.
                if (c == '0') fracMin = fracMax;
            } else if (c == '0') {
                ++intZeros;
            }
        }
    }

    Decimal d = ToDecimal(Value, 18);
    RoundAt(d, fracMax);
    std::string out;
    if (d.Negative && !IsZero(d)) out += '-';
    // At least intZeros integer digits are written, so "00" with 5 gives "05".
    int topPower = std::max(d.Exponent, intZeros - 1);
    for (int p = topPower; p >= 0; --p) {
        char c = DigitAt(d, p);
        // Zeros above the intZeros places are skipped until a nonzero digit has been written.
        if (p >= intZeros && c == '0' && out.find_first_of("123456789") == std::string::npos)
            continue;
        out += c;
    }
    std::string frac;
    for (int p = -1; p >= -fracMax; --p) frac += DigitAt(d, p);
    // Trailing fraction zeros are dropped down to fracMin. "0.0#" with 2.50 gives "2.5", and with
    // 2.00 gives "2.0".
    while (static_cast<int>(frac.size()) > fracMin && !frac.empty() && frac.back() == '0')
        frac.pop_back();
    if (!frac.empty()) {
        out += DecimalSeparator;
        out += frac;
    }
    return AnsiString(prefix + out + suffix);
}

AnsiString FloatToStr(long double Value) {
    if (!std::isfinite(Value)) return NonFinite(Value);
    if (Value == 0) return "0";
    Decimal d = ToDecimal(Value, 15);
    while (d.Digits.size() > 1 && d.Digits.back() == '0') d.Digits.pop_back();
    std::string out = d.Negative ? "-" : "";
    int n = static_cast<int>(d.Digits.size());
    // 1.5E-7 gives "1.5E-7", and 1E15 gives "1E15".
    if (d.Exponent < -5 || d.Exponent >= 15) {
        out += d.Digits[0];
        if (n > 1) out += DecimalSeparator + d.Digits.substr(1);
        out += "E" + std::to_string(d.Exponent);
        return AnsiString(out);
    }
    // For 0.001234, Exponent -3 gives "0." plus two zeros plus "1234".
    if (d.Exponent < 0) {
        out += "0";
        out += DecimalSeparator;
        out += std::string(static_cast<size_t>(-d.Exponent - 1), '0') + d.Digits;
        return AnsiString(out);
    }
    for (int p = d.Exponent; p >= 0; --p) out += DigitAt(d, p);
    // A fraction exists only when digits run past the units place. 133.3 (Digits "1333", Exponent
    // 2) gives "133" and then ".3".
    if (n > d.Exponent + 1) {
        out += DecimalSeparator;
        out += d.Digits.substr(static_cast<size_t>(d.Exponent + 1));
    }
    return AnsiString(out);
}

bool TryStrToFloat(const AnsiString& S, double& Value) {
    const std::string& s = S.str();
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    std::string text;
    if (i < n && (s[i] == '+' || s[i] == '-')) text += s[i++];
    bool digits = false, point = false;
    for (; i < n; ++i) {
        char c = s[i];
        if (IsDigit(c)) {
            digits = true;
            text += c;
        } else if (c == DecimalSeparator && !point) {
            point = true;
            text += '.';
        } else {
            break;
        }
    }
    // At least one mantissa digit is needed, so "5." and ".5" pass while "." and "-" fail.
    if (!digits) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        text += s[i++];
        if (i < n && (s[i] == '+' || s[i] == '-')) text += s[i++];
        bool expDigits = false;
        while (i < n && IsDigit(s[i])) {
            expDigits = true;
            text += s[i++];
        }
        if (!expDigits) return false;
    }
    // Anything left over, such as a second separator or trailing letters, fails.
    if (i != n) return false;
    const char* b = text.c_str();
    bool negative = *b == '-';
    // std::from_chars does not accept a leading '+', so the sign is removed here and applied
    // afterwards.
    if (*b == '+' || *b == '-') ++b;
    double v = 0;
    auto r = std::from_chars(b, text.c_str() + text.size(), v);
    // An out-of-range result, such as "1E999", sets ec and is refused, as is any non-finite value.
    if (r.ec != std::errc() || r.ptr != text.c_str() + text.size() || !std::isfinite(v))
        return false;
    Value = negative ? -v : v;
    return true;
}

// AnsiString's own conversions with fractions live here, beside the formatter, so that a program
// that turns no such number into text (the tray launcher) does not carry the formatter and the
// standard library's conversions with it.
AnsiString::AnsiString(double Value) : Data(FloatToStr(Value).str()) {}

// Invalid text therefore throws EConvertError here as well.
double AnsiString::ToDouble() const { return StrToFloat(*this); }

double StrToFloat(const AnsiString& S) {
    double v = 0;
    if (!TryStrToFloat(S, v))
        throw EConvertError("'" + S + "' is not a valid floating point value");
    return v;
}
