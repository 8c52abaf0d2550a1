#pragma once
// The Windows paper codes (device-mode paper sizes) and bin codes, mapped
// to Qt's page sizes and paper sources. A code >= 256 is a custom paper
// whose size travels in the device mode's paper width and length.
#include <QPageSize>
#include <QSizeF>

constexpr int DMPAPER_LETTER = 1;
constexpr int DMPAPER_A3 = 8;
constexpr int DMPAPER_A4 = 9;
constexpr int DMPAPER_A5 = 11;
constexpr int DMPAPER_B4 = 12;
constexpr int DMPAPER_B5 = 13;
constexpr int DMPAPER_USER = 256;

// Bin codes (device-mode default source).
constexpr int DMBIN_UPPER = 1;
constexpr int DMBIN_LOWER = 2;
constexpr int DMBIN_MIDDLE = 3;
constexpr int DMBIN_MANUAL = 4;
constexpr int DMBIN_ENVELOPE = 5;
constexpr int DMBIN_ENVMANUAL = 6;
constexpr int DMBIN_AUTO = 7;
constexpr int DMBIN_TRACTOR = 8;
constexpr int DMBIN_SMALLFMT = 9;
constexpr int DMBIN_LARGEFMT = 10;
constexpr int DMBIN_LARGECAPACITY = 11;
constexpr int DMBIN_CASSETTE = 14;
constexpr int DMBIN_FORMSOURCE = 15;

// The page size of a paper code: the Qt size of the same paper (custom
// sizes for papers Qt does not name); invalid for 0, custom codes and
// codes without a paper here.
QPageSize PaperCodeToPageSize(int Code);
// The paper of a code in millimetres, width x length (portrait); empty
// when the code has no paper here.
QSizeF PaperCodeSizeMM(int Code);
// The paper code of a page size: by Qt's id first, then by the size
// (within half a millimetre, upright); DMPAPER_USER for any other valid
// size, 0 for an invalid one.
int PageSizeToPaperCode(const QPageSize& Size);
// Every paper code this table knows, in ascending order.
QList<int> KnownPaperCodes();

// Bin code <-> QPrinter::PaperSource (as an int); -1 for a code that has
// no Qt source.
int BinCodeToPaperSource(int Code);
int PaperSourceToBinCode(int Source);
