// The unpacker against streams of the host's zlib (every kind of block), and against damaged
// streams: each refused with its reason, none read or written outside its buffers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Inflate.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct Case {
    std::string name;
    Bytes plain, packed;
};

uint32_t U32(const Bytes& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

std::vector<Case> ReadCases() {
    std::ifstream file(QV_PACKED_CASES, std::ios::binary);
    Bytes all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<Case> cases;
    for (size_t at = 0; at + 12 <= all.size();) {
        uint32_t name = U32(all, at), plain = U32(all, at + 4), packed = U32(all, at + 8);
        at += 12;
        if (at + name + plain + packed > all.size()) break;
        Case c;
        c.name.assign(all.begin() + at, all.begin() + at + name);
        at += name;
        c.plain.assign(all.begin() + at, all.begin() + at + plain);
        at += plain;
        c.packed.assign(all.begin() + at, all.begin() + at + packed);
        at += packed;
        cases.push_back(c);
    }
    return cases;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = ReadCases();
    return cases;
}

// The output buffer with a guard on each side, so that a write outside it shows.
struct Output {
    static const size_t kGuard = 64;
    Bytes space;
    explicit Output(size_t Size) : space(Size + 2 * kGuard, 0xA5) {}
    unsigned char* data() { return space.data() + kGuard; }
    size_t size() const { return space.size() - 2 * kGuard; }
    bool GuardsIntact() const {
        for (size_t i = 0; i < kGuard; ++i)
            if (space[i] != 0xA5 || space[space.size() - 1 - i] != 0xA5) return false;
        return true;
    }
    Bytes Contents() const { return Bytes(space.begin() + kGuard, space.end() - kGuard); }
};

// The input on the heap at its exact size, so that a read past its end is a read past a block.
TInflateResult Unpack(const Bytes& In, Output& Out) {
    std::unique_ptr<unsigned char[]> exact(new unsigned char[In.size() + 1]);
    if (!In.empty()) std::memcpy(exact.get(), In.data(), In.size());
    return Inflate(exact.get(), In.size(), Out.data(), Out.size());
}

TEST(Inflate, EveryKindOfBlockGivesBackWhatWasPacked) {
    // stored, fixed and dynamic blocks; empty, far copies, runs, literals only, many blocks
    ASSERT_EQ(Cases().size(), 10u) << "test data missing: " << QV_PACKED_CASES;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Output out(c.plain.size());
        EXPECT_EQ(Unpack(c.packed, out), TInflateResult::Ok);
        EXPECT_TRUE(out.Contents() == c.plain);
        EXPECT_TRUE(out.GuardsIntact());
    }
}

TEST(Inflate, WrongRoomForTheOutputIsRefused) {
    for (const Case& c : Cases()) {
        if (c.plain.empty()) continue;
        SCOPED_TRACE(c.name);
        Output less(c.plain.size() - 1), more(c.plain.size() + 1);
        EXPECT_EQ(Unpack(c.packed, less), TInflateResult::TooLong);
        EXPECT_TRUE(less.GuardsIntact());
        EXPECT_EQ(Unpack(c.packed, more), TInflateResult::TooShort);
        EXPECT_TRUE(more.GuardsIntact());
    }
}

TEST(Inflate, EveryCutOfAStreamIsRefusedAsTruncated) {
    for (const Case& c : Cases()) {
        if (c.packed.size() > 4000) continue;
        SCOPED_TRACE(c.name);
        for (size_t cut = 0; cut < c.packed.size(); ++cut) {
            Output out(c.plain.size());
            Bytes part(c.packed.begin(), c.packed.begin() + cut);
            ASSERT_EQ(Unpack(part, out), TInflateResult::Truncated) << "cut at " << cut;
            ASSERT_TRUE(out.GuardsIntact());
        }
    }
}

TEST(Inflate, FlippedBitsNeverReachOutsideTheBuffers) {
    // Most flips are refused; a flip in a block's unused bits may pass, but the checksum
    // refuses any that changed the output.
    for (const Case& c : Cases()) {
        if (c.packed.size() > 4000) continue;
        SCOPED_TRACE(c.name);
        int refused = 0, flips = 0;
        for (size_t bit = 0; bit < c.packed.size() * 8; bit += 3, ++flips) {
            Bytes damaged = c.packed;
            damaged[bit / 8] ^= static_cast<unsigned char>(1 << bit % 8);
            Output out(c.plain.size());
            TInflateResult r = Unpack(damaged, out);
            ASSERT_TRUE(out.GuardsIntact()) << "bit " << bit;
            if (r != TInflateResult::Ok) ++refused;
            else EXPECT_TRUE(out.Contents() == c.plain) << "bit " << bit;
        }
        EXPECT_GT(refused, flips * 3 / 4);
    }
}

// Builds a stream bit by bit as DEFLATE orders them: fields lowest bit first, codes first bit
// first; the zlib header 78 01 in front.
class Stream {
public:
    Stream() : bytes{0x78, 0x01} {}
    Stream& Field(unsigned Value, int Bits) {
        for (int i = 0; i < Bits; ++i) Put((Value >> i) & 1);
        return *this;
    }
    Stream& Code(unsigned Value, int Bits) {
        for (int i = Bits - 1; i >= 0; --i) Put((Value >> i) & 1);
        return *this;
    }
    Stream& Align() {
        used = 0;
        return *this;
    }
    Stream& Raw(std::initializer_list<unsigned char> Bytes) {
        Align();
        bytes.insert(bytes.end(), Bytes);
        return *this;
    }
    const Bytes& Data() const { return bytes; }

private:
    void Put(unsigned Bit) {
        if (used == 0) bytes.push_back(0);
        bytes.back() |= static_cast<unsigned char>(Bit << used);
        used = (used + 1) % 8;
    }
    Bytes bytes;
    int used = 0;
};

// Fixed codes: literal 0 is 00110000 (8 bits), end of block 0000000 (7), the length 3 (symbol
// 257) 0000001 (7), symbol 286 11000110 (8); distance symbols are their 5-bit numbers.
Stream Fixed() { return Stream().Field(1, 1).Field(1, 2); }

// A final dynamic block's header up to the code-length code, whose lengths are given in the
// stream's order (16, 17, 18, 0, 8, 7, ...).
Stream Dynamic(unsigned Literals, unsigned Distances, std::vector<unsigned> LengthCode) {
    Stream s;
    s.Field(1, 1).Field(2, 2).Field(Literals - 257, 5).Field(Distances - 1, 5);
    s.Field(static_cast<unsigned>(LengthCode.size()) - 4, 4);
    for (unsigned len : LengthCode) s.Field(len, 3);
    return s;
}

struct Damage {
    const char* name;
    Bytes stream;
    size_t room;
    TInflateResult expected;
};

TEST(Inflate, DamagedStreamsAreRefusedWithTheirReason) {
    // Code-length code of the dynamic cases: 0, 16, 17 and 18 two bits each (codes 00, 01, 10,
    // 11 in that order), every other symbol absent.
    const std::vector<unsigned> repeatsAndZero = {2, 2, 2, 2};
    const std::vector<Damage> damages = {
        {"empty", {}, 0, TInflateResult::Truncated},
        {"method 7", {0x77, 0x09}, 0, TInflateResult::BadHeader},
        {"header check", {0x78, 0x02}, 0, TInflateResult::BadHeader},
        {"preset dictionary", {0x78, 0xBB}, 0, TInflateResult::BadHeader},
        {"block type 3", Stream().Field(1, 1).Field(3, 2).Data(), 0, TInflateResult::BadBlockType},
        {"stored length and complement disagree",
         Stream().Field(1, 1).Field(0, 2).Raw({0x02, 0x00, 0xFD, 0xFE, 'h', 'i'}).Data(), 2,
         TInflateResult::BadStoredLength},
        {"stored block longer than the room",
         Stream().Field(1, 1).Field(0, 2).Raw({0x02, 0x00, 0xFD, 0xFF, 'h', 'i'}).Data(), 1,
         TInflateResult::TooLong},
        {"stored block longer than the input",
         Stream().Field(1, 1).Field(0, 2).Raw({0x05, 0x00, 0xFA, 0xFF, 'h', 'i'}).Data(), 5,
         TInflateResult::Truncated},
        {"copy before the first byte", Fixed().Code(1, 7).Code(0, 5).Data(), 3,
         TInflateResult::BadDistance},
        {"copy one byte too far back",
         Fixed().Code(0x30, 8).Code(1, 7).Code(1, 5).Data(),  // distance 2 after one byte
         4, TInflateResult::BadDistance},
        {"length symbol 286", Fixed().Code(0xC6, 8).Data(), 1, TInflateResult::BadCode},
        {"distance symbol 30", Fixed().Code(0x30, 8).Code(1, 7).Code(30, 5).Data(), 4,
         TInflateResult::BadCode},
        {"more literal codes than there are", Dynamic(287, 1, repeatsAndZero).Data(), 0,
         TInflateResult::BadCodeLengths},
        {"more distance codes than there are", Dynamic(257, 31, repeatsAndZero).Data(), 0,
         TInflateResult::BadCodeLengths},
        {"code-length code over-subscribed", Dynamic(257, 1, {1, 1, 1, 0}).Data(), 0,
         TInflateResult::BadCodeLengths},
        {"code-length code incomplete", Dynamic(257, 1, {1, 0, 0, 0}).Data(), 0,
         TInflateResult::BadCodeLengths},
        {"repeat of the length before the first",
         Dynamic(257, 1, repeatsAndZero).Code(1, 2).Field(0, 2).Data(), 0,
         TInflateResult::BadCodeLengths},
        {"zeros past the last length",  // 138, then 138 where 120 are left
         Dynamic(257, 1, repeatsAndZero).Code(3, 2).Field(127, 7).Code(3, 2).Field(127, 7).Data(),
         0, TInflateResult::BadCodeLengths},
        {"no code for the end of the block",  // 138 and 120: all 258 lengths zero
         Dynamic(257, 1, repeatsAndZero).Code(3, 2).Field(127, 7).Code(3, 2).Field(109, 7).Data(),
         0, TInflateResult::BadCodeLengths},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        Output out(d.room);
        EXPECT_EQ(Unpack(d.stream, out), d.expected) << InflateResultText(Unpack(d.stream, out));
        EXPECT_TRUE(out.GuardsIntact());
    }
}

TEST(Inflate, ChecksumRefusesAChangedOutput) {
    // A stored "hi" whose checksum is one off: the bytes come out, the stream is still refused.
    Stream s;
    s.Field(1, 1).Field(0, 2).Raw({0x02, 0x00, 0xFD, 0xFF, 'h', 'i'});
    const unsigned afterH = 1 + 'h', afterI = afterH + 'i';
    const unsigned adler = (afterH + afterI) << 16 | afterI;
    Bytes good = s.Data();
    for (int shift = 24; shift >= 0; shift -= 8) good.push_back((adler >> shift) & 0xFF);
    Output out(2);
    EXPECT_EQ(Unpack(good, out), TInflateResult::Ok);
    EXPECT_EQ(out.Contents(), (Bytes{'h', 'i'}));
    Bytes bad = good;
    bad.back() ^= 1;
    EXPECT_EQ(Unpack(bad, out), TInflateResult::BadChecksum);
}

}  // namespace
