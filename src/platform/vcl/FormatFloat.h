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

// The count of ten-thousandths that Value is exactly (every amount and
// quantity of the slip model, every whole number below 10^11): true when
// the count is below 10^15 in magnitude and reads back as Value, the
// values whose decimal digits FloatToDecimal takes from that count.
bool FloatTenThousandths(double Value, std::int64_t& Count);

// The fixed-point number Scaled / 10^Scale rounded half away from zero to
// Decimals (0..Scale) decimals, written as FormatFloat writes it with the
// pattern "#,##0" and as many decimal zeros, straight from its integer;
// a null text for the few values where FormatFloat's own form is asked for
// (a negative value that rounds to zero, 15 digits and more).
QString FormatGroupedFixed(std::int64_t Scaled, int Scale, int Decimals);

// FormatFloat of Value with the pattern "#,##0" ("0" without Grouping)
// followed, when MaxDecimals is above 0, by a point, MinDecimals "0" and
// MaxDecimals - MinDecimals "#" (0 <= MinDecimals <= MaxDecimals <= 4),
// appended to Text with blanks in front up to Width characters (a longer
// text stays whole). A value that is an exact count of ten-thousandths is
// written from that count without FormatFloat.
void AppendFixedFloat(QString& Text, double Value, int MinDecimals, int MaxDecimals, bool Grouping = true,
                      int Width = 0);
QString FormatFixedFloat(double Value, int MinDecimals, int MaxDecimals, bool Grouping = true, int Width = 0);
