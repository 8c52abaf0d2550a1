#pragma once
// Rounding of an amount at a decimal digit position: half away from zero
// (RoundOff), away from zero (RoundUp) and toward zero (RoundDown).
//
// The position names the digit that decides; it and the digits to its right
// are dropped:
//   -3  third decimal   -> 2 decimals      (RoundOff(-3, 1234.5678) = 1234.57)
//   -1  first decimal   -> whole units     (RoundOff(-1, 1234.5678) = 1235)
//    0  taken as -1
//    1  units           -> tens            (RoundOff(1, 1234.5678) = 1230)
//    n  10^(n-1) digit  -> multiples of 10^n
//
// The result is always an exact decimal cut of the amount as it is written
// (to 15 significant digits, all a double holds), never of its binary noise:
// RoundUp(-2, 1.1) is 1.1, RoundOff(-3, 1.005) is 1.01. A result is never
// negative zero.
double RoundOff(int Position, double Value);
double RoundUp(int Position, double Value);
double RoundDown(int Position, double Value);

// Puts the floating-point unit back into the run-time's default state: round
// to nearest, full precision, all exceptions masked. Printer drivers and
// outside libraries may leave another mode behind; routines that compute
// after them call this first.
void ResetFPUControlWord();
