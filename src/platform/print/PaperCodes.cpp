/*
 * Two constant tables translate Windows device-mode numbers to Qt values and back, one for papers
 * and one for bins. Lookups scan from the top and the first matching row wins, which matters for
 * papers: several codes share a Qt page size, so a code may not survive the round trip. Unknown
 * input yields a marker value, not an error.
 */
#include "platform/print/PaperCodes.h"

#include <QPrinter>
#include <cmath>

namespace {

struct PrintPaperCodeEntry {
    int Code;
    QPageSize::PageSizeId Id;  // QPageSize::Custom: built from the size
    // The size builds Custom papers, answers PaperCodeSizeMM and identifies a page size whose id
    // finds no row.
    double WidthMM;
    double LengthMM;
    const char* Name;
};

// The Windows paper list: codes 1 to 26 as the engine knows them, then the
// few further papers a Japanese office meets. Where Qt's paper of the same
// name differs from the Windows one the size is given and a custom size
// built (Folio is 8.5 x 13 inches on Windows, 210 x 330 mm in Qt).
const PrintPaperCodeEntry kPrintPaperCodes[] = {
    {1, QPageSize::Letter, 215.9, 279.4, "Letter"},
    {2, QPageSize::Letter, 215.9, 279.4, "Letter Small"},
    {3, QPageSize::Tabloid, 279.4, 431.8, "Tabloid"},
    {4, QPageSize::Ledger, 431.8, 279.4, "Ledger"},
    {5, QPageSize::Legal, 215.9, 355.6, "Legal"},
    {6, QPageSize::Statement, 139.7, 215.9, "Statement"},
    {7, QPageSize::Executive, 190.5, 254.0, "Executive"},
    {8, QPageSize::A3, 297.0, 420.0, "A3"},
    {9, QPageSize::A4, 210.0, 297.0, "A4"},
    {10, QPageSize::A4, 210.0, 297.0, "A4 Small"},
    {11, QPageSize::A5, 148.0, 210.0, "A5"},
    {12, QPageSize::JisB4, 257.0, 364.0, "B4 (JIS)"},
    {13, QPageSize::JisB5, 182.0, 257.0, "B5 (JIS)"},
    {14, QPageSize::FanFoldGermanLegal, 215.9, 330.2, "Folio"},
    {15, QPageSize::Custom, 215.0, 275.0, "Quarto"},
    {16, QPageSize::Imperial10x14, 254.0, 355.6, "10x14"},
    {17, QPageSize::Tabloid, 279.4, 431.8, "11x17"},
    {18, QPageSize::Note, 215.9, 279.4, "Note"},
    {19, QPageSize::Envelope9, 98.4, 225.4, "Envelope #9"},
    {20, QPageSize::Envelope10, 104.8, 241.3, "Envelope #10"},
    {21, QPageSize::Envelope11, 114.3, 263.5, "Envelope #11"},
    {22, QPageSize::Envelope12, 120.7, 279.4, "Envelope #12"},
    {23, QPageSize::Envelope14, 127.0, 292.1, "Envelope #14"},
    {24, QPageSize::AnsiC, 431.8, 558.8, "C size sheet"},
    {25, QPageSize::AnsiD, 558.8, 863.6, "D size sheet"},
    {26, QPageSize::AnsiE, 863.6, 1117.6, "E size sheet"},
    {27, QPageSize::EnvelopeDL, 110.0, 220.0, "Envelope DL"},
    {28, QPageSize::EnvelopeC5, 162.0, 229.0, "Envelope C5"},
    {30, QPageSize::EnvelopeC4, 229.0, 324.0, "Envelope C4"},
    {31, QPageSize::EnvelopeC6, 114.0, 162.0, "Envelope C6"},
    {34, QPageSize::EnvelopeB5, 176.0, 250.0, "Envelope B5"},
    {43, QPageSize::Postcard, 100.0, 148.0, "Japanese Postcard"},
    {66, QPageSize::A2, 420.0, 594.0, "A2"},
    {69, QPageSize::DoublePostcard, 200.0, 148.0, "Double Japanese Postcard"},
    {70, QPageSize::A6, 105.0, 148.0, "A6"},
    {88, QPageSize::JisB6, 128.0, 182.0, "B6 (JIS)"},
};

const PrintPaperCodeEntry* PrintFindPaperCode(int Code)
{
    for (const auto& e : kPrintPaperCodes)
        if (e.Code == Code)
            return &e;
    return nullptr;
}

} // namespace

QPageSize PaperCodeToPageSize(int Code)
{
    const PrintPaperCodeEntry* e = PrintFindPaperCode(Code);
    // An unknown code, 0 and 256 included, gives an invalid QPageSize; PrintPageLayoutOf relies on
    // that to fall back to A4.
    if (!e)
        return QPageSize();
    if (e->Id != QPageSize::Custom)
        return QPageSize(e->Id);
    // Only Quarto (code 15) gets here. ExactMatch keeps its 215 x 275 mm from being snapped to a
    // standard paper of nearly that size.
    return QPageSize(QSizeF(e->WidthMM, e->LengthMM), QPageSize::Millimeter, QString::fromLatin1(e->Name),
                     QPageSize::ExactMatch);
}

QSizeF PaperCodeSizeMM(int Code)
{
    const PrintPaperCodeEntry* e = PrintFindPaperCode(Code);
    // QSizeF() is -1 x -1, not 0 x 0, so test the answer with isEmpty() or isValid().
    return e ? QSizeF(e->WidthMM, e->LengthMM) : QSizeF();
}

int PageSizeToPaperCode(const QPageSize& Size)
{
    if (!Size.isValid())
        return 0;
    if (Size.id() != QPageSize::Custom) {
        // Codes sharing an id come back as the lowest one: code 10 becomes A4 and returns as 9.
        for (const auto& e : kPrintPaperCodes)
            if (e.Id == Size.id())
                return e.Code;
    }
    // An id without a row still gets a chance by size. For a custom size, 210.4 x 297 mm gives 9
    // but 210.6 x 297 mm gives 256. The sides are not swapped, so 297 x 210 mm gives 256 too.
    const QSizeF mm = Size.size(QPageSize::Millimeter);
    for (const auto& e : kPrintPaperCodes) {
        if (std::abs(mm.width() - e.WidthMM) <= 0.5 && std::abs(mm.height() - e.LengthMM) <= 0.5)
            return e.Code;
    }
    return DMPAPER_USER;
}

QList<int> KnownPaperCodes()
{
    QList<int> codes;
    // Nothing sorts here: the ascending order is that of the table, so a new row must go in at its
    // place by code.
    for (const auto& e : kPrintPaperCodes)
        codes << e.Code;
    return codes;
}

namespace {
struct PrintBinCodeEntry {
    int Code;
    QPrinter::PaperSource Source;
};
// The two numberings do not run in step: bin 1 is source 0 but bin 14 is source 11, so no fixed
// offset can replace the rows.
const PrintBinCodeEntry kPrintBinCodes[] = {
    {DMBIN_UPPER, QPrinter::Upper},
    {DMBIN_LOWER, QPrinter::Lower},
    {DMBIN_MIDDLE, QPrinter::Middle},
    {DMBIN_MANUAL, QPrinter::Manual},
    {DMBIN_ENVELOPE, QPrinter::Envelope},
    {DMBIN_ENVMANUAL, QPrinter::EnvelopeManual},
    {DMBIN_AUTO, QPrinter::Auto},
    {DMBIN_TRACTOR, QPrinter::Tractor},
    {DMBIN_SMALLFMT, QPrinter::SmallFormat},
    {DMBIN_LARGEFMT, QPrinter::LargeFormat},
    {DMBIN_LARGECAPACITY, QPrinter::LargeCapacity},
    {DMBIN_CASSETTE, QPrinter::Cassette},
    {DMBIN_FORMSOURCE, QPrinter::FormSource},
};
} // namespace

int BinCodeToPaperSource(int Code)
{
    for (const auto& e : kPrintBinCodes)
        if (e.Code == Code)
            return int(e.Source);
    // 0 cannot mean "none" here, as it is the value of QPrinter::Upper.
    return -1;
}

int PaperSourceToBinCode(int Source)
{
    for (const auto& e : kPrintBinCodes)
        if (int(e.Source) == Source)
            return e.Code;
    return -1;
}
