#pragma once
// Stand-in for Nuvelox.DLL, the number converter of the accounting
// product's journal records: a number into a fixed-width field of bytes and
// back. The program calls the conversions directly; the library is also
// installed among the stand-ins (Library.h) so that a caller that loads it
// by name finds it.
//
// Codes:
//  11  zoned digits: ASCII '0'..'9', right-aligned, zero-filled; no sign
//      (a negative value fails);
//  13  unsigned packed decimal: two digits a byte, the first digit in the
//      high half-byte; no sign (a negative value fails);
//  16  signed packed decimal: 2 x Width - 1 digits and the sign in the last
//      half-byte, 0x0C for zero and positive values, 0x0D for negative ones
//      (1234 in six bytes: 00 00 00 01 23 4C).
// A conversion that fails (unknown code, width outside 1..16, a value that
// does not fit or is not a number) answers a non-zero code and leaves the
// buffer as it was, so the field keeps its template bytes.
// Reading checks every half-byte: a digit above 9 or a sign half-byte that
// is no sign makes the field invalid (Ok false, result 0). Sign half-bytes
// A, C, E, F read as positive, B and D as negative.
#include "platform/maker/Library.h"

#include <QtGlobal>
#include <vector>

inline constexpr char NuveloxFileName[] = "Nuvelox.DLL";

// Results of ArrangeL/ArrangeD.
constexpr int kNuvOk = 0;
constexpr int kNuvBadCode = 1;   // unknown code or width
constexpr int kNuvOverflow = 2;  // the value does not fit, or is negative where no sign is kept
constexpr int kNuvNotNumber = 3; // NaN or infinite

// Writes Value into Width bytes of Buffer.
int ArrangeL(qint64 Value, int Code, int Width, unsigned char* Buffer);
// Writes Value, rounded half away from zero to Decimals places, as the
// integer of its digits (Value x 10^Decimals).
int ArrangeD(double Value, int Code, int Width, int Decimals, unsigned char* Buffer);
// Reads Width bytes of Buffer; 0 and Ok false for an invalid field.
qint64 ValL(const unsigned char* Buffer, int Code, int Width, bool* Ok = nullptr);
double ValD(const unsigned char* Buffer, int Code, int Width, int Decimals, bool* Ok = nullptr);

// The exports in their ordinal order: ArrangeL, ArrangeD, ValL, ValD
// (32-bit integers at the export boundary).
std::vector<TLibraryExport> NuveloxExports();
