/*
 * Lays report texts out on a grid of character cells and writes each page's rows to a text file,
 * and keeps the registry that turns filter classes into a save dialog's filter string. Start opens
 * the file and fixes the cell size; NewPage, TextOut and EndPage then share Lines, which is
 * cleared, filled and written page by page. FFile is set between Start and Finish, so EndPage and
 * Finish do nothing outside that span. Failures to open, write or commit are raised as
 * EInOutError.
 */
#include "report/ssqrexport.h"

#include "platform/vcl/SysUtils.h"

#include <QFile>
#include <QStringEncoder>
#include <cmath>

const char* const QRExportAbstractDescription = "Abstract non-working export filter";
const char* const QRExportAbstractName = "Abstract filter";
const char* const QRPageFileDescription = "Report page file";

QString QRExportVendor()
{
    return QString::fromLatin1(QREvBuiltInVendor);
}

// One point in tenths of a millimetre.
static constexpr double QrexpPointNative = 3.5277777777777777778;

// ---------------------------------------------------------------------------
// TssQRAsciiExportFilter

TssQRAsciiExportFilter::TssQRAsciiExportFilter(const QString& AFilename)
    : TssQRExportFilter(AFilename)
{
    // The run ends a (not yet started) page before its first NewPage: the
    // rows are empty from the start so that this writes nothing.
    for (int i = 0; i < MaxLines; ++i)
        Lines << QString();
}

TssQRAsciiExportFilter::~TssQRAsciiExportFilter() = default;

QString TssQRAsciiExportFilter::GetDescription() const
{
    return QStringLiteral("Text export (ASCII) filter");
}

QString TssQRAsciiExportFilter::GetFileExtension() const
{
    return QStringLiteral("TXT");
}

QString TssQRAsciiExportFilter::GetName() const
{
    return QStringLiteral("Text file");
}

QString TssQRAsciiExportFilter::GetVendor() const
{
    return QRExportVendor();
}

void TssQRAsciiExportFilter::Start(int PaperWidth, int PaperHeight, const TFont& Font)
{
    (void)PaperWidth;
    FFile = std::make_unique<TAtomicFile>(Filename);
    if (!FFile->open(QIODevice::WriteOnly)) {
        const QString msg = FFile->errorString();
        // The message is copied first because reset destroys the object that holds it; a failed
        // Start leaves FFile null.
        FFile.reset();
        throw EInOutError(QStringLiteral("%1: %2").arg(Filename, msg));
    }
    // A font without a positive size would make every cell zero wide and
    // every position infinite: such a font counts as 10 points.
    int points = std::abs(Font.Size());
    if (points == 0)
        points = 10;
    XFactor = points * QrexpPointNative;
    YFactor = XFactor;
    // At 10 points a cell is 35.28, so a paper height of 2970 gives 84.19, hence 84 rows.
    LineCount = QRRoundExt(PaperHeight / YFactor);
    if (LineCount > MaxLines)
        LineCount = MaxLines;
    if (LineCount < 0)
        LineCount = 0;
}

void TssQRAsciiExportFilter::NewPage()
{
    // Empties the strings but keeps all 201 entries, which TextOut indexes directly.
    for (QString& l : Lines)
        l.clear();
}

void TssQRAsciiExportFilter::TextOut(double X, double Y, const TFont& Font, TColor BGColor, TAlignment Alignment,
                                     const QString& Text)
{
    (void)Font;
    (void)BGColor;
    if (XFactor <= 0 || YFactor <= 0)
        return; // not started
    double c = X / XFactor * 1.7;
    const double rowPos = Y / YFactor;
    // Far outside the page (or not a number): dropped like a row beyond 200.
    if (!std::isfinite(c) || !std::isfinite(rowPos) || rowPos < -1 || rowPos > MaxLines + 1 || std::abs(c) > 1e6)
        return;
    const int r = QRRoundExt(rowPos);
    // X is the right edge here: with c at 17, a five-character text starts at column 12 and ends
    // at 16.
    if (Alignment == TAlignment::taRightJustify)
        c -= Text.length();
    // Still needed after the check above, which lets row positions from -1 to 202 through.
    if (r < 0 || r >= MaxLines)
        return;
    QString& line = Lines[r];
    const int n = QRRoundExt(c);
    if (c > line.length() && n > line.length())
        line += QString(n - line.length(), QLatin1Char(' '));
    // A text starting left of column 1 goes in front whole and pushes the row's content right.
    if (n < 1) {
        line.insert(0, Text);
        return;
    }
    // 1-based position n: remove as many characters as the text has, then
    // insert the text there.
    const int at = n - 1;
    // With "ABCDEFG" in the row, "xy" at n = 3 removes "CD" and gives "ABxyEFG".
    if (at < line.length())
        line.remove(at, Text.length());
    line.insert(std::min<qsizetype>(at, line.length()), Text);
}

void TssQRAsciiExportFilter::EndPage()
{
    if (!FFile)
        return;
    QStringEncoder enc("windows-31j");
    QByteArray out;
    // TextOut accepts rows up to 200, but those from LineCount on are not written. Empty rows
    // leave no blank line, so vertical gaps close up.
    for (int i = 0; i < LineCount && i < Lines.size(); ++i) {
        if (Lines[i].isEmpty())
            continue;
        out += enc.encode(Lines[i]);
        out += "\r\n";
    }
    if (out.isEmpty())
        return;
    if (FFile->write(out) != out.size())
        throw EInOutError(QStringLiteral("%1: %2").arg(Filename, FFile->errorString()));
}

void TssQRAsciiExportFilter::Finish()
{
    if (!FFile)
        return;
    const bool committed = FFile->Commit();
    const QString msg = FFile->errorString();
    // Released before the throw, so FFile is null whether or not the commit worked.
    FFile.reset();
    if (!committed)
        throw EInOutError(QStringLiteral("%1: %2").arg(Filename, msg));
}

// ---------------------------------------------------------------------------
// TssQRExportFilterLibrary

void TssQRExportFilterLibrary::AddEntry(TssQRExportFilterClass AClass, const QString& AFilterName,
                                        const QString& AExtension)
{
    FFilters.push_back(TssQRExportFilterLibraryEntry{std::move(AClass), AFilterName, AExtension});
}

QString TssQRExportFilterLibrary::SaveDialogFilterString() const
{
    const QString qrp = QStringLiteral("QRP");
    QString s = QString::fromLatin1(QRPageFileDescription) + QStringLiteral(" (*.") + qrp + QStringLiteral(")|*.") + qrp;
    // With the text export alone the result is "Report page file (*.QRP)|*.QRP|Text file
    // (*.TXT)|*.TXT".
    for (const auto& e : FFilters)
        s += QStringLiteral("|") + e.FilterName + QStringLiteral(" (*.") + e.Extension + QStringLiteral(")|*.") +
             e.Extension;
    return s;
}

TssQRExportFilterLibrary* QRExportFilterLibrary()
{
    static TssQRExportFilterLibrary lib;
    static const bool registered = [] {
        lib.AddFilter<TssQRAsciiExportFilter>();
        return true;
    }();
    (void)registered;
    // The library is a static object, so callers must not delete it.
    return &lib;
}
