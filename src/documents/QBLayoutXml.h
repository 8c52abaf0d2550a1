#pragma once
// The layout XML of designed print forms as the printing and the designer
// both read and write it: the stored bytes (Shift_JIS text under an XML
// declaration), the element names of the enumerations and their defaults,
// the value rules of lengths, integers, colours and flags, and the kinds of
// controls and bands. Both sides take every name from these tables, so that
// what the designer writes is what the printing reads.
//
// A layout is handed around (stored rows, layout packages): the reader
// refuses oversized or deeply nested text and measures outside a sheet
// with an Exception that names the element.
#include "documents/QBXMLCMNREC.h"
#include "platform/print/Printers.h"
#include "report/ssqrprintables.h"
#include "report/ssqrprntr.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>

class TComponent;

namespace LayoutFormat {

// ---- the stored bytes ------------------------------------------------------------------

// The declared encoding of written layouts.
inline constexpr const char* kEncoding = "Shift_JIS";
// The most a layout may hold: bytes and element nesting. Far beyond any
// real form (a few hundred controls, depth 5), far below what hurts.
inline constexpr int kMaxBytes = 16 * 1024 * 1024;
inline constexpr int kMaxDepth = 32;

// Parses stored layout bytes, honouring the declared encoding (Shift_JIS
// and its aliases through code page 932, UTF-8 or none as UTF-8);
// whitespace-only text is dropped. False with the reason in Error for text
// that is not well-formed, too large or too deep, an encoding it does not
// know, or a document element other than "Layout".
bool Parse(const QByteArray& Bytes, QDomDocument& Doc, QString* Error);
// Parse, raising an Exception with the reason.
QDomDocument ParseOrRaise(const QByteArray& Bytes);
// The document as stored: the declaration line, the document without
// indentation, a final line break; code page 932 bytes.
QByteArray Serialize(const QDomDocument& Doc);

// ---- value rules -----------------------------------------------------------------------

// Ten metres: the largest measure of a page, band or control.
inline constexpr double kMaxMm = 10000;
inline constexpr int kMaxPixels = int(kMaxMm * 96 / 25.4);
// Pixels of the design surface at zoom 100% in tenths of a millimetre.
inline constexpr double kNativePerPixel = 254.0 / 96.0;

// The element's text ("" without one).
QString Text(const QDomElement& E);
// "1" is on; anything else off.
inline bool FlagOn(const QString& V) { return V == QLatin1String("1"); }
// A length in millimetres within [Min, kMaxMm]; raises naming Name.
double Mm(const QString& V, const QString& Name, double Min = 0);
// An integer within [Min, Max]; raises naming Name.
int Int(const QString& V, const QString& Name, int Min = -kMaxPixels, int Max = kMaxPixels);
// A colour value (any 32-bit integer; system colours are negative).
int Color(const QString& V, const QString& Name);

// ---- writing ---------------------------------------------------------------------------

QDomElement Add(QDomDocument& D, QDomNode Parent, const QString& Name);
// An element holding Text (an empty text: start tag and end tag).
void AddText(QDomDocument& D, QDomNode Parent, const QString& Name, const QString& Text);
void AddInt(QDomDocument& D, QDomNode Parent, const QString& Name, int Value);
void AddLength(QDomDocument& D, QDomNode Parent, const QString& Name, double Mm);
// "1" when set; nothing when not.
void AddFlag(QDomDocument& D, QDomNode Parent, const QString& Name, bool Value);
// Only a real colour (0 to 16777215) that is not the element's default.
void AddColor(QDomDocument& D, QDomNode Parent, const QString& Name, TColor Value, TColor Default);

// ---- enumerations ----------------------------------------------------------------------

// "Default" ... "Custom", the report engine's order.
QString PaperSizeName(TssQRPaperSize S);
bool PaperSizeFromName(const QString& Name, TssQRPaperSize& S);

QString OrientationName(TPrinterOrientation O);
// "poPortrait" is portrait, anything else landscape.
TPrinterOrientation OrientationFromName(const QString& Name);

QString AlignmentName(TAlignment A);
TAlignment AlignmentFromName(const QString& Name);
QString TextLayoutName(TTextLayout L);
TTextLayout TextLayoutFromName(const QString& Name);

// Brush and pen names; unknown texts give the caller's default (the
// printing takes an absent brush as clear, the designer as solid).
QString BrushStyleName(TBrushStyle S);
TBrushStyle BrushStyleFromName(const QString& Name, TBrushStyle Default);
QString PenStyleName(TPenStyle S);
TPenStyle PenStyleFromName(const QString& Name, TPenStyle Default);

// The printing's figures; unknown texts print as a rectangle.
TssQRShapeType PrintShapeFromName(const QString& Name);
// The designer's figures: the seven written names; anything else (also
// "qrsTopAndBottom") opens as a rectangle. The square, rounded square and
// circle have no name: written as an empty text.
QString DesignShapeName(TssShapeType S);
TssShapeType DesignShapeFromName(const QString& Name);

QString KndPrtName(TKndPrtPage K);
QString DataTypeName(TDataType T);
TDataType DataTypeFromName(const QString& Name);

// ---- kinds of bands and controls -------------------------------------------------------

enum class TBandKind { bkHeader, bkFooter, bkDetail };
struct TBandKindRec {
    TBandKind Kind;
    const char* BandName;    // "Name" of a "Band": "bndPageHeader" ...
    const char* ParentName;  // "Parent" of a control: "rbPageHeader" ...
    const char* DspName;     // "鑑部" ...
};
// In written order: header, footer, detail.
const TBandKindRec (&BandKinds())[3];
const TBandKindRec* BandByName(const QString& BandName);
const TBandKindRec* BandByParent(const QString& ParentName);

struct TControlKindRec {
    TKndControl Kind;
    const char* Element;   // "Label", "Shape", "Image"
    const char* Group;     // "LabelGr", ...
    const char* Prefix;    // the designer's control names: "L1", "S1"
    // The printing's control of the kind, owned by AOwner.
    TssQRPrintable* (*Create)(TComponent* AOwner);
};
// Label, shape, image.
const TControlKindRec (&ControlKinds())[3];
const TControlKindRec& ControlKind(TKndControl K);

} // namespace LayoutFormat
