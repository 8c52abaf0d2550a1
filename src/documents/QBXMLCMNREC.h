#pragma once
// The records shared by the printing of designed layouts and the print-form
// designer: the print settings of one job (TPrtInfoRec), the preview
// buttons (TQrpInfoRec), the designer's layout record (TCstmFormRec) and the
// property object every control built from a layout carries
// (TPropertyClass); and the text rules both sides must read alike.
//
// Layout texts are read the same way on every machine: decimals always
// with "." (never the locale's separator), and a control's EditStyle is a
// pattern, never a format string handed to a formatter.
#include "controls/ssLabel.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"

#include <QString>

struct TPrtInfoRec {
    int LAYOUT_SEQ = 0;
    int KND_LAYOUT = 0;
    QString LAYOUT_NM;
    int LAYOUT_XML = 0;
    int FORM_OVERLAY = 0;
    int UPDATE_YMD = 0;
    // Printer of this job (at most 64 characters).
    QString PRINTER;
    // 1: blank paper with the overlay; else pre-printed paper.
    int IS_PRT_OVERLAY = 0;
    // Tenths of a millimetre.
    int POSITION_X = 0, POSITION_Y = 0, STRETCH_H = 0, STRETCH_V = 0;
    int IS_DOT = 0, IS_VRM_FORM = 0, IS_MUKO = 0, DSP_ORDER = 0, IS_AVAILABLE = 0, CNT_LINES = 0, IS_CSTM_FORM = 0,
        KND_PRT_ORDER = 0, IS_PRT_HIKAE_WITH_SOFU = 0, IS_COLOR_OVL = 0, OVL_COLOR = 0;
};

struct TCstmFormRec {
    int LAYOUT_SEQ = 0;
    int KND_LAYOUT = 0;
    QString LAYOUT_NM;
    int UPDATE_YMD = 0;
    QString SOFU_PRINTER, HIKAE_PRINTER;
    int IS_PRT_OVERLAY_SOFU = 0, IS_PRT_OVERLAY_HIKAE = 0;
    int POSITION_X = 0, POSITION_Y = 0, STRETCH_H = 0, STRETCH_V = 0;
    int IS_DOT = 0, IS_VRM_FORM = 0, IS_MUKO = 0, DSP_ORDER = 0, IS_AVAILABLE = 0, CNT_LINES = 0, IS_CSTM_FORM = 0,
        KND_PRT_ORDER = 0, IS_PRT_HIKAE_WITH_SOFU = 0, IS_COLOR_OVL = 0, OVL_COLOR = 0;
    int WK_BIL_STYLE = 0, WK_ES_STYLE = 0, IS_HYOSI = 0;
};

// Which buttons the engine's own preview window offers.
struct TQrpInfoRec {
    bool poPrintBtn = false;
    bool poPrintSetupBtn = false;
    bool poSaveBtn = false;
    bool poLoadBtn = false;
};

enum class TDataType { tdtString, tdtDate, tdtNumeric };

// On which pages of a document a page-level control prints.
enum class TKndPrtPage {
    kpAll,
    kpFirst,
    kpLast,
    kpNotFirst,
    kpNotLast,
    kpAllOnPl,
    kpFirstOnPl,
    kpLastOnPl,
    kpNotFirstOnPl,
    kpNotLastOnPl
};
// "ALL", "FIRST" ... ; any other text is ALL.
TKndPrtPage KndPrtFromText(const QString& Text);

// The kinds of placed controls.
enum class TKndControl { kcLabel, kcShape, kcImage };
// The surface's undo bookkeeping of a control.
enum class TEditMode { emNone, emProperty, emMove, emSize, emAdd, emCut, emCopy, emPaste, emDelete, emUndo };

// What a control built from a layout remembers of its layout entry; the
// designer keeps every property of a placed item here.
class TPropertyClass : public TObject {
public:
    TObject* Control = nullptr;
    TKndControl KndControl = TKndControl::kcLabel;
    QString ProName;
    // "rbPageHeader", "rbPageFooter" or "rbDetail".
    QString ParentType;
    // Pixels at zoom 100% and millimetres.
    int ProTop = 0, ProLeft = 0, ProWidth = 0, ProHeight = 0;
    double SizeTop = 0, SizeLeft = 0, SizeWidth = 0, SizeHeight = 0;
    int BandID = 0;
    QString DataName;
    TDataType DataType = TDataType::tdtString;
    QString DataFormat;
    QString EditStyle;
    TKndPrtPage KndPrt = TKndPrtPage::kpAll;
    bool Zenkaku = false;
    bool Hankaku = false;
    QString LinkDoc;
    QString LinkData;
    int FontID = 0;
    bool OnOverlay = false;
    bool ProAutoSize = false;
    TColor ProColor = 0xFFFFFF;
    TColor ProFontColor = 0;
    bool ProBold = false, ProItalic = false, ProUnderLine = false, ProStrikeOut = false;
    int ProPitch = 0;
    QString ProCaption;
    TAlignment ProAlignment = TAlignment::taLeftJustify;
    TTextLayout ProLayout = TTextLayout::tlTop;
    bool ProSelfPitch = false;
    TColor ProBrushColor = 0xFFFFFF;
    TBrushStyle ProBrushStyle = TBrushStyle::bsSolid;
    TColor ProPenColor = 0;
    TPenStyle ProPenStyle = TPenStyle::psSolid;
    int ProPenWidth = 1;
    // The designer's figure (the in-house shape control's kinds).
    TssShapeType ProShapeType = TssShapeType::stRoundRect;
    QString SampleData;
    TEditMode EditMode = TEditMode::emNone;
    int EditNo = 0;
    // A data link: the control shows only what the data document sets.
    bool HasDataLink() const { return !DataName.isEmpty() || !LinkData.isEmpty() || !LinkDoc.isEmpty(); }
};

// A layout decimal ("12.5", "-3", " 7 "): always "." as the separator,
// whatever the locale. Ok false for anything else (also "12,5").
double LayoutDecimal(const QString& Text, bool* Ok = nullptr);
// The same, raising an Exception naming Element when the text is no number
// (an empty text is 0).
double LayoutDecimalOrRaise(const QString& Text, const QString& Element);
// A layout integer; an empty text is 0; raises for anything else.
int LayoutIntegerOrRaise(const QString& Text, const QString& Element);
// A layout decimal as written: shortest text with ".", no grouping.
QString LayoutDecimalText(double Value);

// Applies a control's EditStyle to Value: "%%" reads as "%", the first
// "%s" or "%S" takes the value, every other character (also a further
// "%s" or any other "%" sequence) is literal. An empty style gives Value.
QString ApplyLayoutEditStyle(const QString& Style, const QString& Value);

// A control name of a layout: letters, digits and "_", not beginning with a
// digit, not empty.
bool IsLayoutIdentifier(const QString& Name);
