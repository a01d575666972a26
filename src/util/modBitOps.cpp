#include "util/modBitOps.h"

#include "util/StdErrorBox.h"
#include "util/modValue.h"

#include <cmath>

namespace {
constexpr double kTwoPow32 = 4294967296.0;
constexpr double kLongMax = 2147483647.0;

int16_t MaskInteger(uint8_t n) { return Shli(1, n); }
int32_t MaskLong(uint8_t n) { return Shll(1, n); }

// The value reduced into 0..2^32 and read as a signed number; raises Overflow when the rounded
// result does not fit 32 bits (a value that is not finite included).
int32_t ReduceToLong(double d) {
    // d = 2^32 itself is kept and read as 0 below.
    const double m = (d < 0 || d > kTwoPow32) ? d - std::floor(d / kTwoPow32) * kTwoPow32 : d;
    double r = m;
    if (m > kLongMax) r = m - kTwoPow32;
    else if (m < 0) r = m + kTwoPow32;
    return val::CLng(r);  // half to even; Overflow outside 32 bits
}
}  // namespace

bool BitTestInteger(int16_t value, uint8_t n) { return (value & MaskInteger(n)) != 0; }

bool BitTestLong(int32_t value, uint8_t n) { return (value & MaskLong(n)) != 0; }

void BitSetInteger(int16_t& value, uint8_t n) { value = static_cast<int16_t>(value | MaskInteger(n)); }

void BitSetLong(int32_t& value, uint8_t n) { value |= MaskLong(n); }

void BitClearInteger(int16_t& value, uint8_t n) { value = static_cast<int16_t>(value & ~MaskInteger(n)); }

int16_t Shli(int16_t value, uint8_t n) {
    if (n >= 16) return 0;
    // |value| x 2^15 is at most 2^30: the product fits 32 bits.
    return LongToInt(static_cast<int32_t>(value) * (int32_t{1} << n));
}

int32_t Shll(int32_t value, uint8_t n) {
    if (n >= 32) return 0;
    // Shifted unsigned, the bits above 32 fall away without an overflow: the product modulo 2^32.
    return static_cast<int32_t>(static_cast<uint32_t>(value) << n);
}

int16_t LongToInt(int32_t value) {
    const int32_t low = value & 0xFFFF;
    return static_cast<int16_t>(low > 32767 ? low - 65536 : low);
}

int32_t dblToLong(double d) {
    try {
        return ReduceToLong(d);
    } catch (const std::exception& e) {
        ReportStdError(e, "dblToLong");
        return 0;
    }
}
