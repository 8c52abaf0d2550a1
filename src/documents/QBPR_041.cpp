/*
 * Builds the delivery note as one report band per copy page and adapts it to a note: slot layout,
 * own-company block, fonts, lines and overlay. The constructor creates the labels with empty
 * captions, and callers fill and rearrange them. Labels and rules are positioned through Place
 * into FPlace, which keeps their design rectangles; MoveTo and SetSlotLayout read those back, not
 * the printed positions. SetSlotLayout resets the row and visibility of the slot labels, so
 * changes to single slot labels have to follow it. SetFormPositions switches the column rules
 * between the upper and the lower copy.
 */
#include "documents/QBPR_041.h"

#include "platform/print/Printers.h"

namespace {

// Height in mm for one line of text: a point is 0.3528 mm and the factor 1.3 leaves room around
// the glyphs, so 9 points give about 4.13 mm.
double Pr041LabelHeight(int Size)
{
    return Size * 0.3528 * 1.3;
}

const char16_t* const kPr041Gothic = u"ＭＳ ゴシック";

// The page's left and top margins: the copy band, and with it every label,
// starts there.
constexpr double kPr041PageLeft = TFMQBPR_041::kPageLeft;
constexpr double kPr041PageTop = TFMQBPR_041::kPageTop;

// The column rules and the document-number box are given from the sheet's
// corner, for each half of the sheet: they stand on the copy band, so they
// are placed that far from the band's corner. Column rules: x, length of
// the upper and of the lower half.
const double kPr041VertX[7] = {26.2, 41.3, 93.1, 111.7, 122.2, 141.3, 159.8};
// Index i means the same rule in all three arrays. In the upper half the first four end at 67.7 +
// 60.1 = 127.8 mm, just past the default footer top (5 + 122.3 = 127.3); the last three run on
// through the footer to 134.9 mm.
const double kPr041VertLenU[7] = {60.1, 60.1, 60.1, 60.1, 67.2, 67.2, 67.2};
const double kPr041VertLenD[7] = {59.8, 59.8, 59.8, 59.8, 67.7, 67.7, 67.7};
constexpr double kPr041VertTopU = 67.7;
constexpr double kPr041VertTopD = 215.9;
constexpr double kPr041ShohyoX = 159.8;
constexpr double kPr041ShohyoTopU = 136.3;
constexpr double kPr041ShohyoTopD = 284.7;

// Top of the copy band of the upper or lower half, from the sheet's top.
double Pr041BandTop(bool Upper)
{
    // Gives 5.0 for the upper and 153.2 for the lower band. The height is the unstretched one,
    // because the results go into Place as design positions.
    return kPr041PageTop + (Upper ? 0.0 : TFMQBPR_041::kCopyHeight);
}

} // namespace

TFMQBPR_041::TFMQBPR_041(TComponent* AOwner) : TFMQBPR_001(AOwner)
{
    SetName(QStringLiteral("FMQBPR_041"));
    qrpBase->ReportTitle = QStringLiteral("納品書");
    qrpBase->Page()->SetOrientation(TPrinterOrientation::poPortrait);
    qrpBase->Page()->SetPaperSize(TssQRPaperSize::A4);
    SetPageMargins();

    // Placed from the page's corner; the engine sets its frame to the
    // loaded drawing's.
    qimgNohin = new TssQRImage(this);
    qimgNohin->SetName(QStringLiteral("qimgNohin"));
    qimgNohin->SetParent(qrpBase);
    qimgNohin->Size()->ReadValues({2868, 0, 50, 2093});
    qimgNohin->SetStretch(true);
    // Stays hidden until SetFormOverlay is given a file name.
    ShowPrintable(qimgNohin, false);

    qbndCopy = new TssQRBand(this, TssQRBandType::rbDetail);
    qbndCopy->SetName(QStringLiteral("qbndCopy"));
    qbndCopy->SetParent(qrpBase);
    qbndCopy->Size()->ReadValues({kCopyHeight * 10, 2100});

    const auto L = TAlignment::taLeftJustify;
    const auto R = TAlignment::taRightJustify;
    const auto C = TAlignment::taCenter;
    // Right-aligned labels get the width they need left of their right edge.
    lbTitle = Lbl("lbTitle", 131.8, 10.3, 44.7, 20, C, true);
    lbNouDay = Lbl("lbNouDay", 164.6 - 60.0, 20.6, 60.0, 9, R);
    lbDenNo = Lbl("lbDenNo", 172.8, 20.6, 24.0, 9, L);
    lbPage = Lbl("lbPage", 197.4 - 20.0, 25.7, 20.0, 9, R);
    lbCYubin = Lbl("lbCYubin", 21.2, 13.5, 40.0, 11, L, true);
    lbCJyusyo1 = Lbl("lbCJyusyo1", 21.2, 19.3, 68.0, 11, L);
    lbCJyusyo2 = Lbl("lbCJyusyo2", 21.2, 24.1, 68.0, 11, L);
    lbCJyusyo3 = Lbl("lbCJyusyo3", 21.2, 28.8, 68.0, 11, L);
    lbCSyogo = Lbl("lbCSyogo", 21.2, 36.0, 68.0, 11, L);
    lbCjigyosyo = Lbl("lbCjigyosyo", 21.2, 40.7, 51.1, 11, L);
    lbCKeisyo = Lbl("lbCKeisyo", 86.8, 40.7, 8.7, 11, L);
    lbCTel = Lbl("lbCTel", 21.2, 46.0, 50.0, 11, L);
    lbCstmcd = Lbl("lbCstmcd", 86.8, 46.0, 16.0, 11, L);
    lbJName1 = Lbl("lbJName1", 111.7, 28.8, 80.0, 11, L);
    lbJName2 = Lbl("lbJName2", 111.7, 33.3, 80.0, 11, L);
    lbJKatagaki = Lbl("lbJKatagaki", 114.6, 33.6, 34.0, 9, L);
    lbJDaihyo = Lbl("lbJDaihyo", 150.5, 33.6, 38.4, 9, L);
    lbJYubin = Lbl("lbJYubin", 111.7, 37.8, 16.5, 9, L);
    lbJJyusyo1 = Lbl("lbJJyusyo1", 128.6, 37.8, 68.0, 9, L);
    lbJJyusyo2 = Lbl("lbJJyusyo2", 128.6, 42.3, 68.0, 9, L);
    lbJTel = Lbl("lbJTel", 111.7, 47.4, 40.0, 9, L);
    lbJFax = Lbl("lbJFax", 153.7, 47.4, 40.0, 9, L);
    lbJTan = Lbl("lbJTan", 146.1, 55.3, 50.0, 9, L);
    lbKubun = Lbl("lbKubun", 11.6, 64.0, 14.0, 9, L);
    lbSyohinCD = Lbl("lbSyohinCD", 22.2, 64.0, 18.0, 9, L);
    lbSyouhin = Lbl("lbSyouhin", 40.0, 64.0, 30.4, 9, C);
    lbSuryo = Lbl("lbSuryo", 91.5, 64.0, 17.0, 9, L);
    lbTani = Lbl("lbTani", 107.7, 64.0, 12.0, 9, L);
    lbTanka = Lbl("lbTanka", 121.2, 64.0, 17.0, 9, L);
    lbJyuryouin = Lbl("lbJyuryouin", 132.0, 64.0, 29.1, 9, L);
    lbKingaku = Lbl("lbKingaku", 139.7, 64.0, 17.0, 9, L);
    lbBikou = Lbl("lbBikou", 163.2, 64.0, 17.0, 9, L);

    for (int i = 0; i < kMaxSlots; ++i) {
        TSlot& s = Slots[std::size_t(i)];
        // Slot labels are named from 1 although the array counts from 0: Slots[0] holds
        // lbM_Kubun_1. The temporary byte array lives until Lbl returns, and Lbl copies the name
        // into a QString.
        const QByteArray n = QByteArray::number(i + 1);
        auto name = [&n](const char* base) { return QByteArray(base) + "_" + n; };
        s.lbM_Kubun = Lbl(name("lbM_Kubun").constData(), 11.1, 0, 9.8, 9, L);
        s.lbM_Syohincd = Lbl(name("lbM_Syohincd").constData(), 21.7, 0, 36.0, 9, L);
        s.lbM_Syohin = Lbl(name("lbM_Syohin").constData(), 21.7, 0, kNameRight - 21.7, 9, L);
        s.lbM_Kikaku = Lbl(name("lbM_Kikaku").constData(), 21.7, 0, kNameRight - 21.7, 9, L);
        s.lbM_Suryo = Lbl(name("lbM_Suryo").constData(), 106.1 - 30.0, 0, 30.0, 9, R);
        s.lbM_Tani = Lbl(name("lbM_Tani").constData(), 112.3 - 4.5, 0, 9.0, 9, C);
        s.lbM_Zei = Lbl(name("lbM_Zei").constData(), 118.0, 0, 8.0, 7, L);
        s.lbM_Tanka = Lbl(name("lbM_Tanka").constData(), 136.0 - 30.0, 0, 30.0, 9, R);
        s.lbM_Kingaku = Lbl(name("lbM_Kingaku").constData(), 154.3 - 30.0, 0, 30.0, 9, R);
        s.lbM_Tekiyou = Lbl(name("lbM_Tekiyou").constData(), kRemarkX, 0, kRemarkW, 7, L);
        s.lbM_Syouhizei = Lbl(name("lbM_Syouhizei").constData(), kRateX, 0, kRateW, 7, L);
    }

    // Footer top of the default layout, 69.3 + 5 * 10.6 = 122.3 mm. SetSlotLayout places these
    // labels again with its own copy of the Y offsets, so a changed offset has to be changed there
    // too; X, width and height are taken from here.
    const double f = kSlotsTop + 5 * 10.6;
    lbAnnai = Lbl("lbAnnai", 11.9, f + 0.5, 110.0, 9, L);
    lbTekiyou = Lbl("lbTekiyou", 11.9, f + 4.2, 110.0, 9, L);
    lbMessage = Lbl("lbMessage", 11.9, f + 10.1, 140.0, 9, L);
    lbGoukei = Lbl("lbGoukei", 122.5, f + 4.0, 14.0, 9, L);
    lbF_Total = Lbl("lbF_Total", 154.3 - 30.0, f + 4.0, 30.0, 9, R);
    lbUtizeihin = Lbl("lbUtizeihin", 155.3, f + 1.3, 14.0, 7, L);
    lbUtizeihin_Total = Lbl("lbUtizeihin_Total", 186.0 - 20.0, f + 1.3, 20.0, 7, R);
    lbUtizei = Lbl("lbUtizei", 155.3, f + 4.8, 14.0, 7, L);
    lbUtizei_Total = Lbl("lbUtizei_Total", 187.3 - 21.0, f + 4.8, 21.0, 7, R);
    lbSyohyoNo = Lbl("lbSyohyoNo", 156.6, f + 10.6, 29.6, 9, L);
    lbOuin = Lbl("lbOuin", 191.0, f - 2.6, 6.6, 9, L);

    // Created at the band's corner only to exist; SetFormPositions below gives these rules and the
    // box their places.
    for (int i = 0; i < 7; ++i)
        qshpVert[std::size_t(i)] = Line(TssQRShapeType::qrsVertLine, 0, 0, 0.3, kPr041VertLenU[i]);
    for (int i = 0; i < 7; ++i) {
        // Top is 215.9 - 5.0 = 210.9 mm below the upper band's top, far past that band's own 148.2
        // mm, so the rule lands in the lower half of the sheet. SetFormPositions leaves these
        // rules alone.
        TssQRShape* s = Line(TssQRShapeType::qrsVertLine, kPr041VertX[i] - kPr041PageLeft,
                             kPr041VertTopD - Pr041BandTop(true), 0.3, kPr041VertLenD[i]);
        ShowPrintable(s, false);
        qshpVertBelow[std::size_t(i)] = s;
    }
    qshpShohyo = Line(TssQRShapeType::qrsRectangle, 0, 0, 32.5, 6.1);
    SetFormPositions(true);

    // One rule fewer than slots: SlotRules[k] lies under slot k, and the last slot gets none.
    for (int i = 1; i < kMaxSlots; ++i)
        SlotRules.push_back(Line(TssQRShapeType::qrsHorLine, 10.0, kSlotsTop + i * 10.6, 179.5, 0.1));
    // Has to come last, since it reads the design rectangles of the slot labels, the rules and the
    // footer labels. It also hides slots 6 to 10 and, as FSlotRulesShown is still false, the slot
    // rules.
    SetSlotLayout(5, 10.6, 1.3, 6.3);
}

TFMQBPR_041::~TFMQBPR_041()
{
    DoDestroy();
}

TssQRLabel* TFMQBPR_041::Lbl(const char* Name, double X, double Y, double W, int Size, TAlignment Align, bool Gothic)
{
    // The geometry passed here is a placeholder; Place below sets the real one and registers it
    // with FPlace.
    TssQRLabel* l = MakeLabel(qbndCopy, QString::fromLatin1(Name), QString(), 0, 0, 10, 10, Size, Align);
    if (Gothic) {
        TFont f = l->Font();
        f.Name = QString::fromUtf16(kPr041Gothic);
        l->SetFont(f);
    }
    // Label rectangles overlap: a goods name reaches to 87.5 mm while the quantity label starts at
    // 76.1. An opaque background could cover the neighbour's text.
    l->SetTransparent(true);
    Place(l, X, Y, W, Pr041LabelHeight(Size));
    return l;
}

TssQRShape* TFMQBPR_041::Line(TssQRShapeType Kind, double X, double Y, double W, double H)
{
    TssQRShape* s = MakeShape(qbndCopy, QString(), Kind, 0, 0, 1, 1);
    Place(s, X, Y, W, H);
    return s;
}

void TFMQBPR_041::Place(TssQRPrintable* P, double X, double Y, double W, double H)
{
    FPlace.Place(P, X, Y, W, H);
}

void TFMQBPR_041::PlaceRight(TssQRPrintable* P, double Right, double Y, double W, double H)
{
    Place(P, Right - W, Y, W, H);
}

// P must have been placed before, as its size comes from its design rectangle. Taking the design
// size and not the printed one keeps the stretch from being applied twice.
void TFMQBPR_041::MoveTo(TssQRPrintable* P, double X, double Y)
{
    TDesignRect r = FPlace.DesignOf(P);
    Place(P, X, Y, r.W, r.H);
}

// The band height is computed from ScaleY, so FPlace must have the new stretch first.
void TFMQBPR_041::SetOffset(int PositionX, int PositionY, int StretchH, int StretchV)
{
    FPlace.SetOffset(PositionX, PositionY, StretchH, StretchV);
    // The lower copy page moves down as the stretch makes the upper one taller.
    qbndCopy->Size()->ReadValues({kCopyHeight * 10 * FPlace.ScaleY(), 2100});
}

// Two bands reach down to 5 + 2 * 148.2 = 301.4 mm, past the sheet's 297. The bottom margin of -15
// mm puts the limit at 312 mm, so the second band still fits and a third, ending at 449.6 mm,
// starts a new page.
void TFMQBPR_041::SetPageMargins()
{
    // Top and left margins 5 mm; the bottom margin below the sheet's edge
    // leaves room for the second copy page of 148.2 mm under the first.
    qrpBase->Page()->ReadValues({-150, 2970, kPr041PageTop * 10, 2100, kPr041PageLeft * 10, 0, 0});
}

// Both copies are printed from the same shapes, so this has to run before each copy whose half
// differs from the last one.
void TFMQBPR_041::SetFormPositions(bool Upper)
{
    const double top = Pr041BandTop(Upper);
    for (int i = 0; i < 7; ++i)
        Place(qshpVert[std::size_t(i)], kPr041VertX[i] - kPr041PageLeft, (Upper ? kPr041VertTopU : kPr041VertTopD) - top,
              0.3, Upper ? kPr041VertLenU[i] : kPr041VertLenD[i]);
    Place(qshpShohyo, kPr041ShohyoX - kPr041PageLeft, (Upper ? kPr041ShohyoTopU : kPr041ShohyoTopD) - top, 32.5, 6.1);
}

// Rule 1 follows the enabled state qshpVert[1] has at the time of the call, so show or hide that
// one first.
void TFMQBPR_041::ShowEmptyLowerHalf(bool Value)
{
    for (int i = 0; i < 7; ++i)
        ShowPrintable(qshpVertBelow[std::size_t(i)], Value && (i != 1 || qshpVert[1]->Enabled()));
}

// Count must not exceed kMaxSlots, the number of slots that exist. Count * Height may reach 53 mm
// (5 * 10.6 or 10 * 5.3): the footer then starts at 122.3 mm and its 25.9 mm end exactly at the
// band's 148.2.
void TFMQBPR_041::SetSlotLayout(int Count, double Height, double NameRow, double LowerRow)
{
    FSlotCount = Count;
    FSlotHeight = Height;
    FNameRow = NameRow;
    FLowerRow = LowerRow;
    for (int i = 0; i < kMaxSlots; ++i) {
        const TSlot& s = Slots[std::size_t(i)];
        const double top = kSlotsTop + i * Height;
        for (TssQRLabel* l : {s.lbM_Kubun, s.lbM_Syohincd, s.lbM_Syohin, s.lbM_Kikaku, s.lbM_Suryo, s.lbM_Tani,
                              s.lbM_Zei, s.lbM_Tanka, s.lbM_Kingaku, s.lbM_Tekiyou, s.lbM_Syouhizei}) {
            const TDesignRect r = FPlace.DesignOf(l);
            // Every label goes to the name row; LowerRow is only stored for LowerRow(). Labels
            // meant for the lower row have to be moved after this call.
            Place(l, r.X, top + NameRow, r.W, r.H);
            ShowPrintable(l, i < Count);
        }
    }
    // Rules between the slots of this layout.
    for (int k = 0; k < int(SlotRules.size()); ++k) {
        TssQRShape* s = SlotRules[std::size_t(k)];
        const TDesignRect r = FPlace.DesignOf(s);
        Place(s, r.X, kSlotsTop + (k + 1) * Height, r.W, r.H);
        // Only rules between two visible slots are shown: with Count 5 these are k = 0 to 3.
        ShowPrintable(s, k + 1 < Count && FSlotRulesShown);
    }
    // FooterTop uses the count and height stored at the top of this method.
    const double f = FooterTop();
    auto foot = [this, f](TssQRLabel* l, double y) {
        const TDesignRect r = FPlace.DesignOf(l);
        Place(l, r.X, f + y, r.W, r.H);
    };
    foot(lbAnnai, 0.5);
    foot(lbTekiyou, 4.2);
    foot(lbMessage, 10.1);
    foot(lbGoukei, 4.0);
    foot(lbF_Total, 4.0);
    foot(lbUtizeihin, 1.3);
    foot(lbUtizeihin_Total, 1.3);
    foot(lbUtizei, 4.8);
    foot(lbUtizei_Total, 4.8);
    foot(lbSyohyoNo, 10.6);
    foot(lbOuin, -2.6);
}

void TFMQBPR_041::SetFormOverlay(const QString& FileName)
{
    // The image loads (and the engine checks) the file once it knows its
    // report.
    qimgNohin->SetParentReport(qrpBase);
    qimgNohin->SetMonochromePrintOverlay(FileName);
    ShowPrintable(qimgNohin, !FileName.isEmpty());
}

// The flag takes effect by running the whole slot layout again, which also puts slot labels back
// on the name row and shows them again. Call it before moving or hiding single slot labels.
void TFMQBPR_041::ShowSlotRules(bool Value, TColor Colour)
{
    FSlotRulesShown = Value;
    for (TssQRShape* s : SlotRules)
        s->Pen().SetColor(Colour);
    SetSlotLayout(FSlotCount, FSlotHeight, FNameRow, FLowerRow);
}

// The rules between the slots are not touched; they get their colour from ShowSlotRules.
void TFMQBPR_041::SetFormLineColour(TColor Colour)
{
    for (TssQRShape* s : qshpVert)
        s->Pen().SetColor(Colour);
    for (TssQRShape* s : qshpVertBelow)
        s->Pen().SetColor(Colour);
}

// Decides which labels ClearHeaderCaptions empties and SetLabelsFontName changes, so a new header
// label has to be added here. The title and the column headings are included and need their
// captions again after a clear.
std::vector<TssQRLabel*> TFMQBPR_041::HeaderLabels() const
{
    return {lbTitle,   lbNouDay,   lbDenNo,    lbPage,     lbCYubin,    lbCJyusyo1, lbCJyusyo2, lbCJyusyo3,
            lbCSyogo,  lbCjigyosyo, lbCKeisyo, lbCTel,     lbCstmcd,    lbJName1,   lbJName2,   lbJKatagaki,
            lbJDaihyo, lbJYubin,   lbJJyusyo1, lbJJyusyo2, lbJTel,      lbJFax,     lbJTan,     lbKubun,
            lbSyohinCD, lbSyouhin, lbSuryo,    lbTani,     lbTanka,     lbJyuryouin, lbKingaku, lbBikou};
}

std::vector<TssQRLabel*> TFMQBPR_041::FooterLabels() const
{
    return {lbAnnai,  lbTekiyou, lbMessage, lbGoukei,   lbF_Total, lbUtizeihin, lbUtizeihin_Total,
            lbUtizei, lbUtizei_Total, lbSyohyoNo, lbOuin};
}

void TFMQBPR_041::ClearHeaderCaptions()
{
    for (TssQRLabel* l : HeaderLabels())
        l->SetCaption(QString());
}

// Goes through all ten slots, hidden ones too, so no old text reappears when a later layout shows
// more slots.
void TFMQBPR_041::ClearMeisaiCaptions()
{
    for (const TSlot& s : Slots)
        for (TssQRLabel* l : {s.lbM_Kubun, s.lbM_Syohincd, s.lbM_Syohin, s.lbM_Kikaku, s.lbM_Suryo, s.lbM_Tani,
                              s.lbM_Zei, s.lbM_Tanka, s.lbM_Kingaku, s.lbM_Tekiyou, s.lbM_Syouhizei})
            l->SetCaption(QString());
}

void TFMQBPR_041::ClearFooterCaptions()
{
    for (TssQRLabel* l : FooterLabels())
        l->SetCaption(QString());
}

// Only the name is replaced in a copy of each font, so size and style stay. The two labels left
// out are those created with the Gothic font.
void TFMQBPR_041::SetLabelsFontName(const QString& Name)
{
    auto set = [&Name](TssQRLabel* l) {
        TFont f = l->Font();
        f.Name = Name;
        l->SetFont(f);
    };
    for (TssQRLabel* l : HeaderLabels())
        if (l != lbTitle && l != lbCYubin)
            set(l);
    for (TssQRLabel* l : FooterLabels())
        set(l);
    for (const TSlot& s : Slots)
        for (TssQRLabel* l : {s.lbM_Kubun, s.lbM_Syohincd, s.lbM_Syohin, s.lbM_Kikaku, s.lbM_Suryo, s.lbM_Tani,
                              s.lbM_Zei, s.lbM_Tanka, s.lbM_Kingaku, s.lbM_Tekiyou, s.lbM_Syouhizei})
            set(l);
}

// Only the fonts change; the rectangles keep the height derived from the size at creation. A
// positive Other also gives lbM_Zei, created at 7 points, the same size as the goods name.
void TFMQBPR_041::SetMeisaiFontSizes(int Quantity, int Line, int Other)
{
    auto size = [](TssQRLabel* l, int s) {
        if (s <= 0)
            return;
        TFont f = l->Font();
        f.SetSize(s);
        l->SetFont(f);
    };
    for (const TSlot& s : Slots) {
        for (TssQRLabel* l : {s.lbM_Suryo, s.lbM_Tanka, s.lbM_Kingaku})
            size(l, Quantity);
        for (TssQRLabel* l : {s.lbM_Syouhizei, s.lbM_Tekiyou})
            size(l, Line);
        for (TssQRLabel* l : {s.lbM_Kubun, s.lbM_Syohin, s.lbM_Syohincd, s.lbM_Kikaku, s.lbM_Zei, s.lbM_Tani})
            size(l, Other);
    }
}

// The one-line case restores the constructor's positions, so the form can be switched back and
// forth between notes. It empties lbJName2 because that label (33.3 mm) shares its row with
// lbJKatagaki and lbJDaihyo (33.6 mm).
void TFMQBPR_041::ArrangeJisyaBlock(bool TwoLines)
{
    if (!TwoLines) {
        lbJName2->SetCaption(QString());
        MoveTo(lbJJyusyo1, 128.6, 37.8);
        MoveTo(lbJJyusyo2, 128.6, 42.3);
        MoveTo(lbJTel, 111.7, 47.4);
        MoveTo(lbJFax, 153.7, 47.4);
        MoveTo(lbJYubin, 111.7, 37.8);
        MoveTo(lbJKatagaki, 114.6, 33.6);
        MoveTo(lbJDaihyo, 150.5, 33.6);
        MoveTo(lbJTan, 146.1, 55.3);
    } else {
        MoveTo(lbJJyusyo1, 128.6, 42.6);
        MoveTo(lbJJyusyo2, 128.6, 47.1);
        MoveTo(lbJTel, 111.7, 52.1);
        MoveTo(lbJFax, 153.7, 52.1);
        MoveTo(lbJYubin, 111.7, 42.6);
        MoveTo(lbJKatagaki, 114.6, 38.4);
        MoveTo(lbJDaihyo, 150.5, 38.4);
        // Moves down by only 1.8 mm where the others move 4.7 or 4.8: it still clears the
        // telephone row, which ends near 56.2 mm, and stays above the column headings at 64.0.
        MoveTo(lbJTan, 146.1, 57.1);
    }
}

void TFMQBPR_041::SelectPrinterByName(const QString& Name)
{
    // The class name is needed: unqualified, the call would find this method and recurse.
    TQBFormPlacement::SelectPrinterByName(Name);
}
