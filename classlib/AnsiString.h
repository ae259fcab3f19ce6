#pragma once
// The class library's text type and its exception classes.
#include <exception>
#include <string>

class AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* Text);  // null gives the empty string
    AnsiString(const char* Text, int Count);
    AnsiString(const std::string& Text) : Data(Text) {}
    AnsiString(std::string&& Text) : Data(std::move(Text)) {}
    AnsiString(char C) : Data(1, C) {}
    AnsiString(int Value);
    AnsiString(unsigned Value);
    AnsiString(long Value);
    AnsiString(unsigned long Value);
    AnsiString(long long Value);
    AnsiString(unsigned long long Value);
    AnsiString(double Value);  // as FloatToStr writes it

    // Never null: an empty string gives "".
    const char* c_str() const { return Data.c_str(); }
    int Length() const { return static_cast<int>(Data.size()); }
    bool IsEmpty() const { return Data.empty(); }
    void SetLength(int NewLength);

    // Positions count from 1. Parts beyond the end are cut off; a start past the end gives "".
    AnsiString SubString(int Index, int Count) const;
    char& operator[](int Index) { return Data[static_cast<size_t>(Index - 1)]; }
    char operator[](int Index) const { return Data[static_cast<size_t>(Index - 1)]; }
    int Pos(const AnsiString& Sub) const;  // 1-based position, 0 when absent

    AnsiString Trim() const;
    AnsiString TrimLeft() const;
    AnsiString TrimRight() const;
    AnsiString UpperCase() const;
    AnsiString LowerCase() const;
    // Case-insensitive comparison: <0, 0, >0.
    int AnsiCompareIC(const AnsiString& Other) const;

    int ToInt() const;        // StrToInt
    double ToDouble() const;  // StrToFloat

    // No char overloads: s + 5 must give "x5" (through AnsiString(int)), not append a char 5.
    AnsiString& operator+=(const AnsiString& Other) {
        Data += Other.Data;
        return *this;
    }
    AnsiString& operator+=(const char* Other) {
        if (Other) Data += Other;
        return *this;
    }

    const std::string& str() const { return Data; }

    friend AnsiString operator+(const AnsiString& A, const AnsiString& B) {
        return AnsiString(A.Data + B.Data);
    }
    friend AnsiString operator+(const AnsiString& A, const char* B) {
        AnsiString r(A);
        r += B;
        return r;
    }
    friend AnsiString operator+(const char* A, const AnsiString& B) {
        AnsiString r(A);
        r += B;
        return r;
    }
    friend bool operator==(const AnsiString& A, const AnsiString& B) { return A.Data == B.Data; }
    friend bool operator!=(const AnsiString& A, const AnsiString& B) { return A.Data != B.Data; }
    friend bool operator<(const AnsiString& A, const AnsiString& B) { return A.Data < B.Data; }
    friend bool operator>(const AnsiString& A, const AnsiString& B) { return A.Data > B.Data; }
    friend bool operator<=(const AnsiString& A, const AnsiString& B) { return A.Data <= B.Data; }
    friend bool operator>=(const AnsiString& A, const AnsiString& B) { return A.Data >= B.Data; }
    friend bool operator==(const AnsiString& A, const char* B) { return A.Data == (B ? B : ""); }
    friend bool operator!=(const AnsiString& A, const char* B) { return !(A == B); }
    friend bool operator==(const char* A, const AnsiString& B) { return B == A; }
    friend bool operator!=(const char* A, const AnsiString& B) { return !(B == A); }

private:
    std::string Data;
};

// The class library's exception: what it throws itself, and what ShowException displays.
class Exception : public std::exception {
public:
    explicit Exception(const AnsiString& Msg) : Message(Msg) {}
    const char* what() const noexcept override { return Message.c_str(); }
    AnsiString Message;
};

// A text that is not a number.
class EConvertError : public Exception {
public:
    explicit EConvertError(const AnsiString& Msg) : Exception(Msg) {}
};
