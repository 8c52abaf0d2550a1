#pragma once
// The runtime's number patterns (FormatFloat): "0" a digit always shown,
// "#" a digit shown when significant, "," anywhere in front of the decimal
// point groups the integer digits by thousands, "." the decimal point (shown
// only when decimals follow), "E+00"/"E-00" scientific notation, text in
// quotes and any other character as it stands, and up to three sections
// separated by ";" for positive, negative and zero values (an empty section
// falls back to the first; a negative value in the first section gets a "-"
// in front). Rounding at the pattern's last decimal goes half away from zero
// on the decimal digits of the value, never on its binary noise:
// FormatFloat("0.00", 1.005) is "1.01". Values of 1E18 and more are written
// in the general form, as the runtime does.
#include <QString>
#include <cstdint>

// A decimal number: value = 0.Digits x 10^Exponent; Digits holds no
// trailing zeros and is empty for zero. Special is "NAN", "INF" or "-INF"
// for values that are not numbers.
struct TFloatRec {
    bool Negative = false;
    QString Digits;
    int Exponent = 0;
    QString Special;
};

// The value to Precision significant digits (15 for a double, 18 for an
// extended value).
TFloatRec FloatToDecimal(long double Value, int Precision);
// Integers exactly, whatever their size.
TFloatRec Int64ToDecimal(std::int64_t Value);
TFloatRec UInt64ToDecimal(std::uint64_t Value);

QString FormatDecimal(const QString& Format, const TFloatRec& Value);
QString FormatFloat(const QString& Format, double Value);
