/*
 * Reads and writes comma-separated lines item by item or a whole line at a time, either straight
 * on a file or on lines held in memory. The base class keeps the items of the current line, their
 * raw spelling and the index of the next item; it converts values and leaves fetching and storing
 * lines to its two descendants. Getters take a new line when the current items are used up,
 * putters collect items until the line is ended. The raw spelling must stay parallel to the items,
 * because it alone tells a quoted "12" from the number 12.
 */
#include "util/ssCSV.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/ResStrings.h"
#include "util/ssStrUtils.h"
#include "util/ssStream.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtGlobal>
#include <climits>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <unistd.h>

// Texts of this unit's string resources.
namespace {
const char16_t* const ssCsvTextModeError = u"Mode Error";
const char16_t* const ssCsvTextNotEol = u"行末ではありません。";
const char16_t* const ssCsvTextPutUnsupported = u"PutCsvLine：サポートされていない型です";
const char16_t* const ssCsvTextGetUnsupported = u"GetCsvLine:サポートされていない型です";
const char16_t* const ssCsvTextInOut = u"I/Oエラー (%d)";

QString ssCsvText(const char16_t* Text)
{
    return QString::fromUtf16(Text);
}

// NUL and the space are not counted: both stay part of an unquoted item.
bool ssCsvIsControl(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 31;
}

// The system's own split: see the unit header. Raw receives each item as it
// stood in the line, quotes included.
void ssCsvSplit(const QString& Source, QStringList& Items, QStringList& Raw)
{
    // Example: the line a,"b""c",, gives the items a, b"c, an empty one and another empty one; the
    // raw form of the second is "b""c" with its outer quotes. An empty line gives no item at all.
    Items.clear();
    Raw.clear();
    QString line = Source;
    // A comma is consumed together with the item before it, so "a," alone would give one item. As
    // "a,," it gives a and an empty item.
    if (line.endsWith(QLatin1Char(',')))
        line += QLatin1Char(','); // the final empty item survives
    const int n = line.size();
    int i = 0;
    while (i < n && ssCsvIsControl(line.at(i)))
        ++i;
    while (i < n) {
        const int start = i;
        QString item;
        if (line.at(i) == QLatin1Char('"')) {
            ++i;
            // An item that is never closed runs to the end of the line,
            // keeping its last character.
            while (i < n) {
                if (line.at(i) == QLatin1Char('"')) {
                    // Two quotes in a row stand for one quote inside the item; a single one closes
                    // it.
                    if (i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += line.at(i++);
            }
        } else {
            while (i < n && line.at(i) != QLatin1Char(',') && !ssCsvIsControl(line.at(i)))
                ++i;
            item = line.mid(start, i - start);
        }
        Items << item;
        Raw << line.mid(start, i - start);
        // Control characters around a comma are dropped, and without a comma they separate by
        // themselves: a, TAB, b gives two items.
        while (i < n && ssCsvIsControl(line.at(i)))
            ++i;
        if (i < n && line.at(i) == QLatin1Char(',')) {
            ++i;
            while (i < n && ssCsvIsControl(line.at(i)))
                ++i;
        }
    }
}

// A space also asks for quotes, although ssCsvSplit would keep it inside the item; splitting as
// comma text, used with SpaceDiv, breaks at spaces.
bool ssCsvNeedsQuotes(const QString& Item)
{
    for (QChar c : Item)
        if (c == QLatin1Char('"') || c == QLatin1Char(',') || c.unicode() <= 32)
            return true;
    return false;
}

QString ssCsvEnclose(const QString& Item)
{
    QString q = Item;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString ssCsvJoin(const QStringList& Items)
{
    // A single empty item must be written as two quotes, since an empty line would be read back as
    // no items.
    if (Items.size() == 1 && Items.at(0).isEmpty())
        return QStringLiteral("\"\"");
    QString out;
    for (int i = 0; i < Items.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        const QString& item = Items.at(i);
        out += ssCsvNeedsQuotes(item) ? ssCsvEnclose(item) : item;
    }
    return out;
}

// Group 1 holds the digits before the point and group 2 those after it; GetCsvItem picks the type
// by their lengths. A plus sign, an exponent or digit grouping makes the item text.
const QRegularExpression& ssCsvNumberPattern()
{
    static const QRegularExpression re(QStringLiteral("^-?([0-9]+)(?:\\.([0-9]+))?$"));
    return re;
}

// A raw item that GetCsvItem would not give as text.
bool ssCsvLooksTyped(const QString& Raw)
{
    return Raw == QLatin1String("True") || Raw == QLatin1String("False") || ssCsvNumberPattern().match(Raw).hasMatch();
}

// The length check keeps a lone quote character from counting as both the opening and the closing
// one.
bool ssCsvIsEnclosed(const QString& Item)
{
    return Item.size() >= 2 && Item.startsWith(QLatin1Char('"')) && Item.endsWith(QLatin1Char('"'));
}
} // namespace

// ---- TssStringList ---------------------------------------------------------

QString TssStringList::SpaceDivCommaText() const
{
    return ssCsvJoin(ToStringList());
}

void TssStringList::SetSpaceDivCommaText(const QString& Value)
{
    QStringList items, raw;
    ssCsvSplit(Value, items, raw);
    Clear();
    for (const QString& s : items)
        Add(s);
}

// Writes a number without an exponent where it can: 0.00001, which FloatToStr gives as 1E-5, is
// printed with 18 decimals and loses its trailing zeros again. Values above 1E18 keep the exponent
// form; values too small for 18 decimals, such as 1E-30, end as 0.
QString FormatCsvFloat(double X)
{
    QString s = FloatToStr(X);
    if (s.contains(QLatin1Char('E'), Qt::CaseInsensitive) && X <= 1E18) {
        // The limit of 1E18 does not stop large negative values. The longest double has 309
        // digits, which with sign, point and 18 decimals still fits into 400 characters.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.18f", X);
        s = QString::fromLatin1(buf);
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

// ---- TssCustomCSVData ----------------------------------------------------------

TssCustomCSVData::TssCustomCSVData() : fStrings(new TssStringList) {}

TssCustomCSVData::~TssCustomCSVData()
{
    delete fStrings;
}

void TssCustomCSVData::RaiseInOut(int Code) const
{
    throw EInOutError(::Format(ssCsvText(ssCsvTextInOut), Code), Code);
}

QString TssCustomCSVData::JoinItems(const QStringList& Items) const
{
    // With ForceQuot the items already carry their quotes from QuoteText or RebuildLine; ssCsvJoin
    // would enclose them a second time and double the inner ones.
    if (ForceQuot)
        return Items.join(QLatin1Char(','));
    return ssCsvJoin(Items);
}

QString TssCustomCSVData::GetLineText()
{
    return JoinItems(fStrings->ToStringList());
}

QString TssCustomCSVData::QuoteText(const QString& Text)
{
    // Inner quotes are doubled, so that the line splits back into the text.
    return ForceQuot ? ssCsvEnclose(Text) : Text;
}

// With SpaceDiv the raw items are mere copies of the split ones, so the quotes are lost and
// GetCsvItem reads a quoted 12 as a number.
void TssCustomCSVData::SplitLine(const QString& Line, QStringList& Items, QStringList& Raw) const
{
    if (SpaceDiv) {
        TStringList l;
        l.SetCommaText(Line);
        Items = l.ToStringList();
        Raw = Items;
        return;
    }
    ssCsvSplit(Line, Items, Raw);
}

// Replaces items and raw spellings together; the position fWhere is left to the caller.
void TssCustomCSVData::SetItems(const QStringList& Items, const QStringList& Raw)
{
    fStrings->Clear();
    for (const QString& s : Items)
        fStrings->Add(s);
    fRawItems = Raw;
}

void TssCustomCSVData::ClearItems()
{
    fStrings->Clear();
    fRawItems.clear();
}

void TssCustomCSVData::SetLineText(const QString& Line)
{
    QStringList items, raw;
    SplitLine(Line, items, raw);
    SetItems(items, raw);
}

QString TssCustomCSVData::GetNextItem()
{
    // The current line is used up, so the next one is fetched. fWhere may be reset only after
    // ReadLine, because TssCSVData::ReadLine decides by its old value whether to move on to the
    // next line.
    if (fWhere >= fStrings->Count()) {
        if (AtEndOfData())
            RaiseInOut(100);
        const QString line = ReadLine();
        SetLineText(line);
        fWhere = 0;
    }
    // Still true when the line just read is empty: it has no item to give, and the call raises
    // instead of skipping to a later line.
    if (fWhere >= fStrings->Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(fWhere));
    return fStrings->Strings(fWhere++);
}

// Positioning is ignored here; TssCSVData, which holds its lines, overrides it.
void TssCustomCSVData::Seek(int, int) {}

// Builds all items in a local list first, so an unsupported argument raises before the current
// items or the stored line are touched. Returns the number of arguments.
int TssCustomCSVData::PutCsvLine(TVarRecs Args)
{
    QStringList items;
    for (const TVarRec& a : Args) {
        switch (a.VType) {
        case TVarRec::vtInteger:
            items << QString::number(a.VInteger);
            break;
        case TVarRec::vtBoolean:
            items << BooleanToText(a.VBoolean);
            break;
        case TVarRec::vtCurrency:
            items << (a.VPCurrency ? *a.VPCurrency : a.VCurrency).ToString();
            break;
        case TVarRec::vtExtended:
            items << FormatCsvFloat(a.VPExtended ? *a.VPExtended : a.VExtended);
            break;
        case TVarRec::vtChar:
            items << QuoteText(AnsiToString(QByteArray(1, a.VChar)));
            break;
        case TVarRec::vtWideChar:
            items << QuoteText(QString(QChar(a.VWideChar)));
            break;
        case TVarRec::vtString:
        case TVarRec::vtUnicodeString:
            items << QuoteText(a.VPString ? *a.VPString : a.VString);
            break;
        case TVarRec::vtAnsiString:
            items << QuoteText(AnsiToString(a.VAnsiString));
            break;
        case TVarRec::vtPChar:
            items << QuoteText(a.VPChar ? AnsiToString(QByteArray(a.VPChar)) : QString());
            break;
        default:
            throw ECsvStreamError(ssCsvText(ssCsvTextPutUnsupported));
        }
    }
    // fWhere must keep its old value until WriteLine is done: TssCSVData reads from it how many
    // items of the stored line stay in front of the new ones.
    SetItems(items, items);
    WriteLine(GetLineText());
    fWhere = 0;
    return static_cast<int>(Args.size());
}

int TssCustomCSVData::GetCsvLine(TVarRecs Args)
{
    // Variables of a kind that cannot be filled are refused before the line
    // is taken, so that a failed call leaves the position where it was.
    for (const TVarRec& a : Args) {
        const bool fillable = (a.VType == TVarRec::vtExtended && a.VPExtended) || (a.VType == TVarRec::vtString && a.VPString) ||
            (a.VType == TVarRec::vtCurrency && a.VPCurrency);
        if (!fillable)
            throw ECsvStreamError(ssCsvText(ssCsvTextGetUnsupported));
    }
    if (AtEndOfData())
        RaiseInOut(100);
    const QString line = ReadLine();
    SetLineText(line);
    // Line and variables may differ in number. Variables without an item get 0 or an empty text,
    // surplus items are ignored, and the result is the item count of the line: "1.5" read into a
    // number and a text gives 1.5, an empty text and the result 1.
    const int n = fStrings->Count();
    int i = 0;
    for (const TVarRec& a : Args) {
        const bool has = i < n;
        const QString item = has ? fStrings->Strings(i) : QString();
        if (a.VType == TVarRec::vtExtended && a.VPExtended)
            *a.VPExtended = has ? StrToFloat(item) : 0.0;
        else if (a.VType == TVarRec::vtString && a.VPString)
            *a.VPString = item.left(255);
        else if (a.VPCurrency)
            *a.VPCurrency = has ? TextToCurrency(item) : Currency();
        ++i;
    }
    // Marks the line as used up, so that the next getter does not hand out its items again.
    fWhere = n;
    return n;
}

// Picks the variant's type from the spelling in the line: 123 becomes an integer, 1234567890 and
// 1.25 a Currency, 1.23456 a double, and a quoted "123" stays text.
QVariant TssCustomCSVData::GetCsvItem()
{
    const QString item = GetNextItem();
    // GetNextItem has already moved on, so the item just taken is one before fWhere.
    const int index = fWhere - 1;
    const QString raw = index < fRawItems.size() ? fRawItems.at(index) : item;
    if (raw.isEmpty() || raw.startsWith(QLatin1Char('"')))
        return QVariant(item);
    if (raw == QLatin1String("True") || raw == QLatin1String("False"))
        return QVariant(TextToBoolean(item));
    const QRegularExpressionMatch m = ssCsvNumberPattern().match(raw);
    if (m.hasMatch()) {
        const qsizetype decimals = m.captured(2).size();
        if (decimals == 0) {
            // Nine digits always fit into a 32-bit integer, whose limit is 2147483647; ten may
            // not, so they go to Currency.
            if (m.captured(1).size() < 10)
                return QVariant(StrToInt(item));
            return QVariant::fromValue(TextToCurrency(item));
        }
        // Currency holds exactly four decimals; with more the value would be rounded, so it
        // becomes a double.
        if (decimals <= 4)
            return QVariant::fromValue(TextToCurrency(item));
        return QVariant(StrToFloat(item));
    }
    return QVariant(item);
}

// As in the other typed getters, the item is taken before it is converted: when the conversion
// raises, the next call continues with the item after it.
int TssCustomCSVData::GetCsvInt()
{
    return StrToInt(GetNextItem());
}

QString TssCustomCSVData::GetCsvStr()
{
    return GetNextItem();
}

double TssCustomCSVData::GetCsvFloat()
{
    return StrToFloat(GetNextItem());
}

Currency TssCustomCSVData::GetCsvCurr()
{
    return TextToCurrency(GetNextItem());
}

bool TssCustomCSVData::GetCsvBool()
{
    return TextToBoolean(GetNextItem());
}

void TssCustomCSVData::GetCsvEol()
{
    if (fWhere < fStrings->Count())
        throw ECsvStreamError(ssCsvText(ssCsvTextNotEol));
    // No line is read here. The value lies behind any item count, so the next getter has to fetch
    // a new line.
    fWhere = INT_MAX;
}

// Sends the value to the putter for its type. Types not listed, among them 64-bit integers and an
// invalid variant, raise ECsvStreamError, and no item is added.
void TssCustomCSVData::PutCsvItem(const QVariant& Item)
{
    const QMetaType type = Item.metaType();
    switch (type.id()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
        PutItem(QString::number(Item.toLongLong()));
        return;
    case QMetaType::Double:
        PutCsvFloat(Item.toDouble());
        return;
    case QMetaType::QString:
        PutCsvStr(Item.toString());
        return;
    case QMetaType::QByteArray:
        PutCsvStr(AnsiToString(Item.toByteArray()));
        return;
    case QMetaType::Bool:
        PutCsvBool(Item.toBool());
        return;
    default:
        break;
    }
    // Currency is a registered type without a constant id, so it cannot be a case of the switch.
    if (type == QMetaType::fromType<Currency>()) {
        PutCsvCurr(Item.value<Currency>());
        return;
    }
    throw ECsvStreamError(ssCsvText(ssCsvTextPutUnsupported));
}

void TssCustomCSVData::PutCsvInt(int Item)
{
    PutItem(QString::number(Item));
}

// Quotes are added here only with ForceQuot; otherwise they are added where needed when the line
// is joined.
void TssCustomCSVData::PutCsvStr(const QString& Item)
{
    PutItem(QuoteText(Item));
}

void TssCustomCSVData::PutCsvFloat(double Item)
{
    PutItem(FormatCsvFloat(Item));
}

void TssCustomCSVData::PutCsvCurr(Currency Item)
{
    PutItem(Item.ToString());
}

void TssCustomCSVData::PutCsvBool(bool Item)
{
    PutItem(BooleanToText(Item));
}

void TssCustomCSVData::PutCsvEol()
{
    WriteLine(GetLineText());
    fWhere = 0;
}

// ---- TssCSVStream ----------------------------------------------------------------

TssCSVStream::TssCSVStream(const QString& FileName, Word Mode) : fFileName(FileName)
{
    Word fm;
    bool append = false;
    switch (Mode) {
    case 0:
        fm = fmOpenRead | fmShareDenyWrite;
        break;
    case 1:
        fm = fmCreate;
        break;
    case 32769:
        // Appending to a file that does not exist creates it. fAppendFrom is then not set, and by
        // that Abandon knows to remove the file instead of cutting it.
        append = QFileInfo::exists(FileName);
        fm = append ? Word(fmOpenReadWrite | fmShareDenyWrite) : fmCreate;
        fAppending = true;
        break;
    default:
        throw ECsvStreamError(ssCsvText(ssCsvTextModeError));
    }
    fWriting = Mode != 0;
    // When a constructor throws, its destructor does not run, so the local pointer owns the file
    // until buffer and position are set; only then does fFile take over.
    std::unique_ptr<TssTextStream> file;
    try {
        file = std::make_unique<TssTextStream>(FileName, fm);
    } catch (const EFileStreamError& e) {
        RaiseInOut(e.ErrorCode);
    }
    // The text file works through a buffer of 1024 bytes.
    file->SetBuffSize(1024);
    // The length at opening is where Abandon cuts: if an append to a file of 500 bytes fails, the
    // file goes back to 500 bytes.
    if (append)
        fAppendFrom = file->Seek(std::int64_t(0), soFromEnd);
    fFile = file.release();
    fOpen = true;
}

TssCSVStream::~TssCSVStream()
{
    // No exception may leave a destructor, so a failed write is only logged here. A caller that
    // must know about it has to call Close itself.
    try {
        Close();
    } catch (const Exception& e) {
        qWarning("TssCSVStream: the file was not written completely: %s", e.what());
    }
}

void TssCSVStream::Abandon()
{
    fOpen = false;
    // Freed first: what its buffer still holds must not reach the file
    // after the cut.
    delete fFile;
    fFile = nullptr;
    // Only appending is undone. A file made with mode 1 stays as far as it was written.
    if (!fAppending)
        return;
    if (fAppendFrom < 0)
        QFile::remove(fFileName);
    else
        QFile::resize(fFileName, fAppendFrom);
}

void TssCSVStream::Close()
{
    // A second call, or one after Abandon, does nothing, which lets the destructor call Close in
    // every case.
    if (!fOpen)
        return;
    try {
        if (fFile->State() == bsWrite)
            fFile->FlushBuffer();
        // Written means on the disk: the system's cache may still fail.
        if (fWriting) {
            auto* handle = dynamic_cast<THandleStream*>(fFile->Stream());
            // EINVAL means that the handle cannot be synchronized at all, as with a pipe, and is
            // not a write error.
            if (handle && ::fsync(handle->Handle()) != 0 && errno != EINVAL)
                RaiseInOut(101); // disk write error
        }
    } catch (...) {
        Abandon();
        throw;
    }
    fOpen = false;
    delete fFile;
    fFile = nullptr;
}

// Items are only collected here; WriteLine sends them out and clears them.
void TssCSVStream::PutItem(const QString& Text)
{
    fStrings->Add(Text);
    fRawItems << Text;
}

void TssCSVStream::WriteLine(const QString& Line)
{
    if (!fOpen)
        RaiseInOut(103); // file not open
    // After a failed write the file is given up: the pending items are dropped, an append is
    // undone, and later writes raise 103.
    try {
        fFile->PutLine(Line);
    } catch (...) {
        ClearItems();
        Abandon();
        throw;
    }
    ClearItems();
}

QString TssCSVStream::ReadLine()
{
    if (!fOpen)
        RaiseInOut(103);
    // Lines end at LF or CR LF; a lone CR stays in the line (and so
    // separates items like any control character).
    QByteArray bytes;
    // The bytes are collected first and converted together, as one character may take more than
    // one byte. A last line without LF ends at the end of the file.
    while (!fFile->IsEof()) {
        const char c = fFile->GetChar();
        if (c == '\n')
            break;
        bytes.append(c);
    }
    return AnsiToString(bytes);
}

// A closed stream counts as ended, so the getters raise 100 on it before ReadLine could raise 103.
bool TssCSVStream::AtEndOfData()
{
    return !fOpen || fFile->IsEof();
}

bool TssCSVStream::IsEof()
{
    return AtEndOfData() && fWhere >= fStrings->Count();
}

// ---- TssCSVData ------------------------------------------------------------------

TssCSVData::TssCSVData() : fLineStrings(new TssStringList) {}

TssCSVData::~TssCSVData()
{
    delete fLineStrings;
}

// A line taken from outside may be spelled differently from what RebuildLine gives, so the next
// put must rebuild it instead of appending to its text.
void TssCSVData::SetLineText(const QString& Line)
{
    TssCustomCSVData::SetLineText(Line);
    fLineBuilt = false;
}

// Beyond the last line there are no items. fWhere is not touched; the callers set it.
void TssCSVData::LoadCurrentLine()
{
    fLineBuilt = false;
    if (fLineWhere >= 0 && fLineWhere < fLineStrings->Count())
        SetLineText(fLineStrings->Strings(fLineWhere));
    else
        ClearItems();
}

void TssCSVData::AdvanceLine()
{
    // The index stops one past the last line, the position where the next put adds a new line.
    if (fLineWhere < fLineStrings->Count())
        ++fLineWhere;
    LoadCurrentLine();
    fWhere = 0;
}

QString TssCSVData::RebuildLine(const QStringList& Items) const
{
    if (!ForceQuot)
        return JoinItems(Items);
    // Items read from the line lost their quotes: a text item is enclosed
    // again, a number or Boolean stays bare.
    QStringList out;
    for (int i = 0; i < Items.size(); ++i) {
        const QString& item = Items.at(i);
        const QString raw = i < fRawItems.size() ? fRawItems.at(i) : item;
        // Example with ForceQuot: from the line "007",12 the item 007 has a quoted raw form and is
        // enclosed again, while 12 stays bare. An empty item counts as text and becomes two
        // quotes.
        const bool wasText = raw.isEmpty() || raw.startsWith(QLatin1Char('"')) || !ssCsvLooksTyped(raw);
        out << (ssCsvIsEnclosed(item) || !wasText ? item : ssCsvEnclose(item));
    }
    return JoinItems(out);
}

// Puts the text at fWhere, over an existing item or behind the last one, and brings the stored
// line up to date at once, so the line is complete even before PutCsvEol.
void TssCSVData::PutItem(const QString& Text)
{
    const int count = fStrings->Count();
    // Items cannot be left out: after a Seek behind the end of the line, a put raises instead of
    // filling the gap.
    if (fWhere > count)
        RaiseInOut(100);
    if (fLineWhere >= fLineStrings->Count()) {
        fLineWhere = fLineStrings->Count();
        fLineStrings->Add(QString());
        fLineBuilt = true;
    }
    if (fWhere < count) {
        fStrings->SetStrings(fWhere, Text);
        if (fWhere < fRawItems.size())
            fRawItems[fWhere] = Text;
    } else {
        fStrings->Add(Text);
        // Fills up the raw list first, so that the new entry gets the same index as its item.
        while (fRawItems.size() < fStrings->Count() - 1)
            fRawItems << fStrings->Strings(static_cast<int>(fRawItems.size()));
        fRawItems << Text;
    }
    ++fWhere;
    // Appending to a line this object built needs no rebuild of the whole
    // line (which would make building a document quadratic in its width);
    // the result is the same text.
    const int now = fStrings->Count();
    const bool appended = now == count + 1;
    // A first item needs no comma and takes the full path. So does the second one after a single
    // empty item: that line is stored as two quotes, but joined with b it must read ,b.
    if (!ForceQuot && appended && fLineBuilt && count >= 1 && !(count == 1 && fStrings->Strings(0).isEmpty())) {
        const QString& line = fLineStrings->Strings(fLineWhere);
        fLineStrings->SetStrings(fLineWhere, line + QLatin1Char(',') + (ssCsvNeedsQuotes(Text) ? ssCsvEnclose(Text) : Text));
    } else {
        fLineStrings->SetStrings(fLineWhere, RebuildLine(fStrings->ToStringList()));
    }
    fLineBuilt = true;
}

// Line and Where count from 1, the fields from 0: Seek(3, 2) makes the second item of the third
// line the next one. Values below 1 count as 1; a line past the end leaves no items, and a put
// there adds a line directly after the last.
void TssCSVData::Seek(int Line, int Where)
{
    fLineWhere = std::max(0, Line - 1);
    fWhere = std::max(0, Where - 1);
    LoadCurrentLine();
}

void TssCSVData::WriteLine(const QString& Line)
{
    if (fLineWhere >= fLineStrings->Count()) {
        fLineWhere = fLineStrings->Count();
        fLineStrings->Add(Line);
    } else if (fWhere != 0) {
        // The first fWhere items of the stored line stay; the new items
        // follow them.
        QStringList kept, keptRaw;
        // PutCsvLine has already replaced the items in memory, so the ones to keep are split from
        // the stored line again. With a,b,c stored and fWhere 1, putting x gives a,x: the old
        // items after the position are dropped.
        SplitLine(fLineStrings->Strings(fLineWhere), kept, keptRaw);
        kept = kept.mid(0, std::min<qsizetype>(fWhere, kept.size()));
        keptRaw = keptRaw.mid(0, kept.size());
        const QStringList added = fStrings->ToStringList();
        const QStringList addedRaw = fRawItems;
        SetItems(kept + added, keptRaw + addedRaw);
        fLineStrings->SetStrings(fLineWhere, RebuildLine(fStrings->ToStringList()));
    } else {
        fLineStrings->SetStrings(fLineWhere, Line);
    }
    AdvanceLine();
}

// A line is taken whole if nothing has been read from it yet (fWhere is 0); otherwise the one
// after it is taken.
QString TssCSVData::ReadLine()
{
    if (fWhere != 0)
        ++fLineWhere;
    else
        fWhere = fStrings->Count();
    if (fLineWhere < 0 || fLineWhere >= fLineStrings->Count())
        RaiseInOut(100);
    return fLineStrings->Strings(fLineWhere);
}

bool TssCSVData::AtEndOfData()
{
    // Must follow the same rule as ReadLine, otherwise a getter would meet the end there or stop
    // one line too early.
    const int next = fWhere != 0 ? fLineWhere + 1 : fLineWhere;
    return next >= fLineStrings->Count();
}

bool TssCSVData::IsEof()
{
    // Also true for an object without lines, where the count less one is -1.
    return fLineWhere >= fLineStrings->Count() - 1 && fWhere >= fStrings->Count();
}

bool TssCSVData::IsEol()
{
    return fWhere >= fStrings->Count();
}

void TssCSVData::GetCsvEol()
{
    if (fWhere < fStrings->Count())
        throw ECsvStreamError(ssCsvText(ssCsvTextNotEol));
    // Unlike in the base class, the next line is loaded at once, so IsEol and IsEof already answer
    // for it.
    AdvanceLine();
}

void TssCSVData::PutCsvEol()
{
    if (fLineWhere >= fLineStrings->Count()) {
        fLineWhere = fLineStrings->Count();
        fLineStrings->Add(QString());
    }
    QStringList items = fStrings->ToStringList();
    // Ending the line cuts off what stands behind the position: a,b,c ended at fWhere 1 is stored
    // as a. Without any item an empty line is stored.
    if (fWhere < items.size()) {
        items = items.mid(0, fWhere);
        SetItems(items, fRawItems.mid(0, fWhere));
    }
    fLineStrings->SetStrings(fLineWhere, RebuildLine(items));
    AdvanceLine();
}

void TssCSVData::LoadFromFile(const QString& FileName)
{
    TMemoryStream data;
    // A file that cannot be read raises here, before the present lines are replaced.
    data.LoadFromFile(FileName);
    fLineStrings->SetText(AnsiToString(data.Data()));
    // The position is behind the last line, so puts append to the loaded text; to read it, call
    // Seek(1, 1) first.
    fLineWhere = fLineStrings->Count();
    fWhere = 0;
    ClearItems();
    fLineBuilt = false;
}

void TssCSVData::SaveToFile(const QString& FileName)
{
    // The whole text is built in memory before the file is written; each line, the last included,
    // ends with CR LF.
    QByteArray bytes;
    for (int i = 0; i < fLineStrings->Count(); ++i) {
        bytes += StringToAnsi(fLineStrings->Strings(i));
        bytes += "\r\n";
    }
    if (QString why; !WriteFileAtomically(FileName, bytes, &why))
        throw EWriteError(QStringLiteral("%1: %2").arg(FileName, why));
}

void TssCSVData::Assign(const TssCSVData* Source)
{
    if (!Source || Source == this)
        return;
    SetItems(Source->fStrings->ToStringList(), Source->fRawItems);
    fWhere = Source->fWhere;
    fLineWhere = Source->fLineWhere;
    ForceQuot = Source->ForceQuot;
    SpaceDiv = Source->SpaceDiv;
    fLineStrings->Assign(*Source->fLineStrings);
    fLineBuilt = false;
    // Splits the current line again, which needs the copied SpaceDiv and lines, so this comes
    // last. With a position outside the lines, the items copied above remain.
    if (fLineWhere >= 0 && fLineWhere < fLineStrings->Count())
        LoadCurrentLine();
}
