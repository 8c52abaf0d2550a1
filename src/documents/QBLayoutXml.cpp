/*
 * Turns stored layout bytes into a DOM tree and back, and converts the texts inside that tree to
 * range-checked numbers and enumeration values. Parse settles the encoding first, then runs a flat
 * streaming check, and only then builds the tree; Serialize completes a copy of the tree and ends
 * in encoded bytes. Names and enumerators meet in constant tables: NameOf searches them by value,
 * ValueOf and ValueOr by name. Orientation and data type are the exceptions, compared directly in
 * code. No call leaves state behind for the next one, so the functions can be used in any order.
 */
#include "documents/QBLayoutXml.h"

#include "platform/vcl/SysUtils.h"
#include "util/ssStrUtils.h"

#include <QRegularExpression>
#include <QTextStream>
#include <QXmlStreamReader>

namespace LayoutFormat {

namespace {

// One row of a name table. Name is the exact text stored in the XML and has to stay within
// Latin-1, because the searches compare and convert it as such.
template <class T> struct TNamed {
    const char* Name;
    T Value;
};

// Linear search, first match wins. A value without a row gives an empty string, which AddText then
// writes as an element without text.
template <class T, std::size_t N> QString NameOf(const TNamed<T> (&Table)[N], T Value)
{
    for (const auto& e : Table)
        if (e.Value == Value)
            return QString::fromLatin1(e.Name);
    return QString();
}

// The comparison is exact and case-sensitive: "a4" does not find "A4". Value is written only on a
// hit, and ValueOr depends on that.
template <class T, std::size_t N> bool ValueOf(const TNamed<T> (&Table)[N], const QString& Name, T& Value)
{
    for (const auto& e : Table)
        if (Name == QLatin1String(e.Name)) {
            Value = e.Value;
            return true;
        }
    return false;
}

// Default is a by-value copy that doubles as the output: a hit overwrites it, a miss leaves it
// alone. That is why the result of ValueOf can be ignored here.
template <class T, std::size_t N> T ValueOr(const TNamed<T> (&Table)[N], const QString& Name, T Default)
{
    ValueOf(Table, Name, Default);
    return Default;
}

// These strings are part of the stored format. If one is changed, layouts already written with the
// old name no longer match: PaperSizeFromName then returns false, while the lookups through
// ValueOr quietly give their default.
const TNamed<TssQRPaperSize> kPaperSizes[] = {
    {"Default", TssQRPaperSize::Default}, {"Letter", TssQRPaperSize::Letter},
    {"LetterSmall", TssQRPaperSize::LetterSmall}, {"Tabloid", TssQRPaperSize::Tabloid},
    {"Ledger", TssQRPaperSize::Ledger},   {"Legal", TssQRPaperSize::Legal},
    {"Statement", TssQRPaperSize::Statement}, {"Executive", TssQRPaperSize::Executive},
    {"A3", TssQRPaperSize::A3},           {"A4", TssQRPaperSize::A4},
    {"A4Small", TssQRPaperSize::A4Small}, {"A5", TssQRPaperSize::A5},
    {"B4", TssQRPaperSize::B4},           {"B5", TssQRPaperSize::B5},
    {"Folio", TssQRPaperSize::Folio},     {"Quarto", TssQRPaperSize::Quarto},
    {"qr10X14", TssQRPaperSize::qr10X14}, {"qr11X17", TssQRPaperSize::qr11X17},
    {"Note", TssQRPaperSize::Note},       {"Env9", TssQRPaperSize::Env9},
    {"Env10", TssQRPaperSize::Env10},     {"Env11", TssQRPaperSize::Env11},
    {"Env12", TssQRPaperSize::Env12},     {"Env14", TssQRPaperSize::Env14},
    {"CSheet", TssQRPaperSize::CSheet},   {"DSheet", TssQRPaperSize::DSheet},
    {"ESheet", TssQRPaperSize::ESheet},   {"Custom", TssQRPaperSize::Custom},
};

const TNamed<TAlignment> kAlignments[] = {{"taLeftJustify", TAlignment::taLeftJustify},
                                          {"taCenter", TAlignment::taCenter},
                                          {"taRightJustify", TAlignment::taRightJustify}};
const TNamed<TTextLayout> kLayouts[] = {
    {"tlTop", TTextLayout::tlTop}, {"tlCenter", TTextLayout::tlCenter}, {"tlBottom", TTextLayout::tlBottom}};

const TNamed<TBrushStyle> kBrushes[] = {
    {"bsSolid", TBrushStyle::bsSolid},         {"bsClear", TBrushStyle::bsClear},
    {"bsHorizontal", TBrushStyle::bsHorizontal}, {"bsVertical", TBrushStyle::bsVertical},
    {"bsFDiagonal", TBrushStyle::bsFDiagonal}, {"bsBDiagonal", TBrushStyle::bsBDiagonal},
    {"bsCross", TBrushStyle::bsCross},         {"bsDiagCross", TBrushStyle::bsDiagCross}};
const TNamed<TPenStyle> kPens[] = {
    {"psSolid", TPenStyle::psSolid},     {"psDash", TPenStyle::psDash},
    {"psDot", TPenStyle::psDot},         {"psDashDot", TPenStyle::psDashDot},
    {"psDashDotDot", TPenStyle::psDashDotDot}, {"psClear", TPenStyle::psClear},
    {"psInsideFrame", TPenStyle::psInsideFrame}};

// qrsTopAndBottom and qrsRightAndLeft have no row in kDesignShapes. Such a figure prints as
// itself, but taken through DesignShapeFromName and DesignShapeName it comes out as
// "qrsRectangle".
const TNamed<TssQRShapeType> kPrintShapes[] = {
    {"qrsRectangle", TssQRShapeType::qrsRectangle},       {"qrsRoundRect", TssQRShapeType::qrsRoundRect},
    {"qrsCircle", TssQRShapeType::qrsCircle},             {"qrsVertLine", TssQRShapeType::qrsVertLine},
    {"qrsHorLine", TssQRShapeType::qrsHorLine},           {"qrsTopAndBottom", TssQRShapeType::qrsTopAndBottom},
    {"qrsRightAndLeft", TssQRShapeType::qrsRightAndLeft}, {"qrsRightUpLine", TssQRShapeType::qrsRightUpLine},
    {"qrsRightDownLine", TssQRShapeType::qrsRightDownLine}};
// The names are those of the printing, the values those of the designer, so the two sides differ
// in places: an stEllipse is stored as "qrsCircle".
const TNamed<TssShapeType> kDesignShapes[] = {
    {"qrsRectangle", TssShapeType::stRectangle},     {"qrsRoundRect", TssShapeType::stRoundRect},
    {"qrsCircle", TssShapeType::stEllipse},          {"qrsHorLine", TssShapeType::stHorLine},
    {"qrsVertLine", TssShapeType::stVertLine},       {"qrsRightUpLine", TssShapeType::stRightUpLine},
    {"qrsRightDownLine", TssShapeType::stRightDownLine}};

const TNamed<TKndPrtPage> kKndPrt[] = {
    {"ALL", TKndPrtPage::kpAll},
    {"FIRST", TKndPrtPage::kpFirst},
    {"LAST", TKndPrtPage::kpLast},
    {"NOT_FIRST", TKndPrtPage::kpNotFirst},
    {"NOT_LAST", TKndPrtPage::kpNotLast},
    {"ALL_ON_PL", TKndPrtPage::kpAllOnPl},
    {"FIRST_ON_PL", TKndPrtPage::kpFirstOnPl},
    {"LAST_ON_PL", TKndPrtPage::kpLastOnPl},
    {"NOT_FIRST_ON_PL", TKndPrtPage::kpNotFirstOnPl},
    {"NOT_LAST_ON_PL", TKndPrtPage::kpNotLastOnPl},
};

// The two-argument arg fills both places in one pass, so a "%2" inside the offending text is shown
// as it is and not replaced by Name.
[[noreturn]] void OutOfRange(const QString& V, const QString& Name)
{
    throw Exception(QStringLiteral("'%1' is out of range (%2)").arg(V, Name));
}

// The declared encoding of the first line ("" without a declaration).
QString DeclaredEncoding(const QByteArray& Bytes)
{
    // The declaration has to begin at the very first byte. Anything in front of it, even a blank,
    // counts as no declaration, and Parse then decodes as UTF-8.
    const QByteArray head = Bytes.left(200);
    if (!head.startsWith("<?xml"))
        return QString();
    const int end = head.indexOf("?>");
    static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    // The encoding is not known yet, so the head is read as Latin-1, which is enough for the ASCII
    // declaration. Cutting at "?>" keeps an encoding attribute of a later element from being taken
    // for the declared one; without "?>" in the first 200 bytes the whole head is searched.
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(end < 0 ? head : head.left(end)));
    return m.hasMatch() ? m.captured(1) : QString();
}

bool IsCp932Name(const QString& E)
{
    // E is lowered before the search, so a new alias must be entered in lower case or it will not
    // match.
    static const QStringList names = {QStringLiteral("shift_jis"), QStringLiteral("shift-jis"),
                                      QStringLiteral("sjis"),      QStringLiteral("windows-31j"),
                                      QStringLiteral("cp932"),     QStringLiteral("ms932"),
                                      QStringLiteral("x-sjis"),    QStringLiteral("ms_kanji")};
    return names.contains(E.toLower());
}

// Every element without children gets an empty text, so that it is
// written as a start tag and an end tag.
void OpenEmptyElements(QDomDocument& D, QDomNode N)
{
    // Only descendants are visited, never N itself, which is why Serialize looks after the root on
    // its own. The recursion goes one call deeper per nesting level.
    for (QDomNode c = N.firstChild(); !c.isNull(); c = c.nextSibling())
        if (c.isElement()) {
            if (!c.hasChildNodes())
                c.appendChild(D.createTextNode(QString()));
            else
                OpenEmptyElements(D, c);
        }
}

// These three share one signature so that the table in ControlKinds can hold them as plain
// function pointers.
TssQRPrintable* CreateLabel(TComponent* O) { return new TssQRLabel(O); }
TssQRPrintable* CreateShape(TComponent* O) { return new TssQRShape(O); }
TssQRPrintable* CreateImage(TComponent* O) { return new TssQRImage(O); }

} // namespace

// ---- bytes ----------------------------------------------------------------------------------

bool Parse(const QByteArray& Bytes, QDomDocument& Doc, QString* Error)
{
    // Every refusal goes through here. Doc is emptied so that the caller does not keep an earlier
    // or half-checked tree, and Error may be null when the reason is not wanted.
    auto fail = [&](const QString& Why) {
        if (Error)
            *Error = Why;
        Doc = QDomDocument();
        return false;
    };
    if (Bytes.trimmed().isEmpty())
        return fail(QStringLiteral("レイアウトがありません。"));
    // The limit applies to the raw bytes, before decoding makes a second copy: 16777216 bytes
    // still pass, one more is refused.
    if (Bytes.size() > kMaxBytes)
        return fail(QStringLiteral("レイアウトが大きすぎます。"));
    const QString enc = DeclaredEncoding(Bytes);
    QString text;
    // A missing declaration and an empty encoding="" both arrive as an empty name and are read as
    // UTF-8.
    if (enc.isEmpty() || enc.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        text = QString::fromUtf8(Bytes);
    else if (IsCp932Name(enc))
        text = AnsiToString(Bytes);
    else
        return fail(QStringLiteral("文字コード %1 のレイアウトは読み込めません。").arg(enc));
    // Well-formedness and depth first, in one flat pass: the tree is built
    // only from text known to be sound.
    {
        QXmlStreamReader r(text);
        int depth = 0;
        while (!r.atEnd()) {
            const QXmlStreamReader::TokenType t = r.readNext();
            // The && raises depth on start tags only, in step with the decrement on end tags. The
            // root counts as 1, so level 32 passes and level 33 is refused. The limit also bounds
            // the recursion of OpenEmptyElements for documents that came through Parse.
            if (t == QXmlStreamReader::StartElement && ++depth > kMaxDepth)
                return fail(QStringLiteral("レイアウトの入れ子が深すぎます。"));
            if (t == QXmlStreamReader::EndElement)
                --depth;
            // Refusing any DOCTYPE here means that no entity declared by the document itself can
            // be expanded when the tree is built.
            if (t == QXmlStreamReader::DTD)
                return fail(QStringLiteral("レイアウトに文書型定義は使えません。"));
        }
        // atEnd also turns true on an error, so the loop ends the same way for sound and broken
        // text; only this test tells them apart.
        if (r.hasError())
            return fail(QStringLiteral("%1行%2列: %3").arg(r.lineNumber()).arg(r.columnNumber()).arg(r.errorString()));
    }
    QString err;
    int line = 0, col = 0;
    if (!Doc.setContent(text, &err, &line, &col))
        return fail(QStringLiteral("%1行%2列: %3").arg(line).arg(col).arg(err));
    // The match is case-sensitive, so "layout" is refused. The tree is already filled at this
    // point, and fail clears it again.
    if (Doc.documentElement().tagName() != QLatin1String("Layout"))
        return fail(QStringLiteral("Layout 要素がありません。"));
    return true;
}

QDomDocument ParseOrRaise(const QByteArray& Bytes)
{
    QDomDocument d;
    QString err;
    if (!Parse(Bytes, d, &err))
        throw Exception(err);
    return d;
}

QByteArray Serialize(const QDomDocument& Doc)
{
    // A QDomDocument is a handle to shared data. Without the deep copy the empty text nodes added
    // below would appear in the caller's document.
    QDomDocument copy = Doc.cloneNode(true).toDocument();
    QDomElement root = copy.documentElement();
    if (!root.hasChildNodes())
        root.appendChild(copy.createTextNode(QString()));
    else
        OpenEmptyElements(copy, root);
    // Only the root element is saved below, not the document, so a declaration the tree may carry
    // from reading is not written a second time, and comments outside the root are dropped.
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n").arg(QLatin1String(kEncoding));
    {
        // The stream appends behind the declaration. An indent of -1 adds no white space between
        // elements, which would otherwise become part of the stored text.
        QTextStream ts(&s);
        root.save(ts, -1);
    }
    if (!s.endsWith(QLatin1Char('\n')))
        s += QLatin1Char('\n');
    return StringToAnsi(s);
}

// ---- values ---------------------------------------------------------------------------------

QString Text(const QDomElement& E)
{
    // Only the first child counts: if that is a comment or an element, the result is empty even
    // when text follows. A null E also gives an empty string, so the result of a failed element
    // lookup can be passed in directly.
    const QDomNode c = E.firstChild();
    return c.isNull() || !c.isText() ? QString() : c.nodeValue();
}

double Mm(const QString& V, const QString& Name, double Min)
{
    // Both ends belong to the range: with the default Min, 0 and 10000 pass and 10000.1 raises.
    // The message shows the text as it was read, not the converted number.
    const double v = LayoutDecimalOrRaise(V, Name);
    if (v < Min || v > kMaxMm)
        OutOfRange(V, Name);
    return v;
}

int Int(const QString& V, const QString& Name, int Min, int Max)
{
    // With the default limits the range is -37795 to 37795, as 10000 * 96 / 25.4 is 37795.27 and
    // the fraction is cut off.
    const int v = LayoutIntegerOrRaise(V, Name);
    if (v < Min || v > Max)
        OutOfRange(V, Name);
    return v;
}

// There is no range check, so reading accepts the negative system colours that AddColor leaves out
// on writing.
int Color(const QString& V, const QString& Name) { return LayoutIntegerOrRaise(V, Name); }

QDomElement Add(QDomDocument& D, QDomNode Parent, const QString& Name)
{
    // Parent is passed by value but refers to the same tree, so the append is visible to the
    // caller. New elements go to the end: the order of calls is the order in the file.
    QDomElement e = D.createElement(Name);
    Parent.appendChild(e);
    return e;
}

void AddText(QDomDocument& D, QDomNode Parent, const QString& Name, const QString& Text)
{
    QDomElement e = Add(D, Parent, Name);
    // An empty text leaves the element childless; Serialize later gives it the empty node that
    // produces separate start and end tags.
    if (!Text.isEmpty())
        e.appendChild(D.createTextNode(Text));
}

void AddInt(QDomDocument& D, QDomNode Parent, const QString& Name, int Value)
{
    AddText(D, Parent, Name, QString::number(Value));
}

void AddLength(QDomDocument& D, QDomNode Parent, const QString& Name, double Mm)
{
    // The range is not checked on writing. A length outside the limits of Mm is stored without
    // complaint and raises when Mm reads it.
    AddText(D, Parent, Name, LayoutDecimalText(Mm));
}

void AddFlag(QDomDocument& D, QDomNode Parent, const QString& Name, bool Value)
{
    // Off is stored as no element at all. Text gives "" for a missing element, and FlagOn takes
    // that as off, so the value survives the round trip.
    if (Value)
        AddText(D, Parent, Name, QStringLiteral("1"));
}

void AddColor(QDomDocument& D, QDomNode Parent, const QString& Name, TColor Value, TColor Default)
{
    // The value is taken as signed, so system colours are negative and fail the test. 16777215 is
    // written unless it is the default; 16777216 is not.
    const long long v = static_cast<long long>(static_cast<int>(Value));
    if (v >= 0 && v <= 16777215 && Value != Default)
        AddInt(D, Parent, Name, int(v));
}

// ---- enumerations ---------------------------------------------------------------------------

QString PaperSizeName(TssQRPaperSize S) { return NameOf(kPaperSizes, S); }
// Unlike the other lookups this one reports an unknown name and leaves S untouched, so the caller
// decides what to do.
bool PaperSizeFromName(const QString& Name, TssQRPaperSize& S) { return ValueOf(kPaperSizes, Name, S); }

QString OrientationName(TPrinterOrientation O)
{
    return O == TPrinterOrientation::poPortrait ? QStringLiteral("poPortrait") : QStringLiteral("poLandscape");
}
TPrinterOrientation OrientationFromName(const QString& Name)
{
    // An empty text is landscape too, so a layout that lacks the element is read as landscape, not
    // portrait.
    return Name == QLatin1String("poPortrait") ? TPrinterOrientation::poPortrait : TPrinterOrientation::poLandscape;
}

QString AlignmentName(TAlignment A) { return NameOf(kAlignments, A); }
TAlignment AlignmentFromName(const QString& Name) { return ValueOr(kAlignments, Name, TAlignment::taLeftJustify); }
QString TextLayoutName(TTextLayout L) { return NameOf(kLayouts, L); }
TTextLayout TextLayoutFromName(const QString& Name) { return ValueOr(kLayouts, Name, TTextLayout::tlTop); }

QString BrushStyleName(TBrushStyle S) { return NameOf(kBrushes, S); }
TBrushStyle BrushStyleFromName(const QString& Name, TBrushStyle Default) { return ValueOr(kBrushes, Name, Default); }
QString PenStyleName(TPenStyle S) { return NameOf(kPens, S); }
TPenStyle PenStyleFromName(const QString& Name, TPenStyle Default) { return ValueOr(kPens, Name, Default); }

TssQRShapeType PrintShapeFromName(const QString& Name)
{
    return ValueOr(kPrintShapes, Name, TssQRShapeType::qrsRectangle);
}
QString DesignShapeName(TssShapeType S) { return NameOf(kDesignShapes, S); }
TssShapeType DesignShapeFromName(const QString& Name) { return ValueOr(kDesignShapes, Name, TssShapeType::stRectangle); }

QString KndPrtName(TKndPrtPage K) { return NameOf(kKndPrt, K); }

QString DataTypeName(TDataType T)
{
    // tdtString has no name and is written as an empty text, which DataTypeFromName reads back as
    // tdtString.
    return T == TDataType::tdtDate ? QStringLiteral("Date") : T == TDataType::tdtNumeric ? QStringLiteral("Numeric") : QString();
}
TDataType DataTypeFromName(const QString& Name)
{
    return Name == QLatin1String("Date")      ? TDataType::tdtDate
           : Name == QLatin1String("Numeric") ? TDataType::tdtNumeric
                                              : TDataType::tdtString;
}

// ---- kinds ----------------------------------------------------------------------------------

const TBandKindRec (&BandKinds())[3]
{
    // The table is static, so the pointers from BandByName and BandByParent stay valid after the
    // call. DspName is not Latin-1 and must not go through QLatin1String as the other two names
    // do.
    static const TBandKindRec k[3] = {{TBandKind::bkHeader, "bndPageHeader", "rbPageHeader", "鑑部"},
                                      {TBandKind::bkFooter, "bndPageFooter", "rbPageFooter", "脚部"},
                                      {TBandKind::bkDetail, "bndDetail", "rbDetail", "明細部"}};
    return k;
}

const TBandKindRec* BandByName(const QString& BandName)
{
    for (const TBandKindRec& b : BandKinds())
        if (BandName == QLatin1String(b.BandName))
            return &b;
    return nullptr;
}

const TBandKindRec* BandByParent(const QString& ParentName)
{
    // A band and the controls on it use different names: "rbDetail" is found here and "bndDetail"
    // only by BandByName. Both return null for an unknown name, so the result has to be tested.
    for (const TBandKindRec& b : BandKinds())
        if (ParentName == QLatin1String(b.ParentName))
            return &b;
    return nullptr;
}

const TControlKindRec (&ControlKinds())[3]
{
    // The label must stay in the first row, because ControlKind falls back to row 0 for a kind it
    // does not find.
    static const TControlKindRec k[3] = {{TKndControl::kcLabel, "Label", "LabelGr", "L", &CreateLabel},
                                         {TKndControl::kcShape, "Shape", "ShapeGr", "S", &CreateShape},
                                         {TKndControl::kcImage, "Image", "ImageGr", "I", &CreateImage}};
    return k;
}

const TControlKindRec& ControlKind(TKndControl K)
{
    for (const TControlKindRec& c : ControlKinds())
        if (c.Kind == K)
            return c;
    return ControlKinds()[0];
}

} // namespace LayoutFormat

TKndPrtPage KndPrtFromText(const QString& Text)
{
    // An empty or unknown text means every page. The table sits in an unnamed namespace inside
    // LayoutFormat, so this qualified access works only within this source file.
    return LayoutFormat::ValueOr(LayoutFormat::kKndPrt, Text, TKndPrtPage::kpAll);
}
