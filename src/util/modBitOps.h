#pragma once
// Single bits of 16-bit and 32-bit signed values, and the shift and width conversions that make
// their masks. Bits are numbered from 0, the least significant. Bit 15 of a 16-bit value and bit 31
// of a 32-bit value are the sign bits, so their masks are negative; a bit number at or beyond the
// value's width has the mask 0: it tests false and sets or clears nothing.
//
// The bit number n is 0..255. A caller that holds it in a wider integer checks that range when it
// narrows it; these routines never see a number outside it.
#include <cstdint>

bool BitTestInteger(int16_t value, uint8_t n);
bool BitTestLong(int32_t value, uint8_t n);
void BitSetInteger(int16_t& value, uint8_t n);
void BitSetLong(int32_t& value, uint8_t n);
void BitClearInteger(int16_t& value, uint8_t n);

// value x 2^n in 16 bits (the low 16 bits of the product as a signed number); 0 from n = 16 on.
int16_t Shli(int16_t value, uint8_t n);
// value x 2^n in 32 bits (the product modulo 2^32 as a signed number); 0 from n = 32 on.
int32_t Shll(int32_t value, uint8_t n);
// The low 16 bits of value as a signed number.
int16_t LongToInt(int32_t value);
// d modulo 2^32 as a signed 32-bit number, a fraction rounded half to even. A value that is not
// finite, or whose rounded result leaves the 32-bit range (a reduced value between 2147483647
// and 2147483647.5), shows the standard error box titled "dblToLong" and gives 0.
int32_t dblToLong(double d);
