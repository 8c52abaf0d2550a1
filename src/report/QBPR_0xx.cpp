/*
 * Adds fixed ruling to the two list bases and builds one complete A4 statement page. Most
 * constructors here run after their base has made the heading, frame and footer, describe the
 * extra lines as TQBPRRule entries in pixels, and turn them into shapes on the report through one
 * helper, keeping the pointers in Rules. TFMQBPR_033 adds a time label instead of ruling, and
 * TFMQBPR_051 places its components on the report directly. The ruling has to fit the frame of its
 * base, 56 to 1336 across in landscape and 65 to 930 in portrait, so a change of frame there means
 * a change of numbers here.
 */
#include "report/QBPR_0xx.h"

#include "util/ssAppDate.h"
#include "util/ssWareki.h"

namespace {

// Places the rules on the report of Form, named <Prefix><n> from First.
template <class TForm_>
std::vector<TssQRShape*> QBPR0xxAddRules(TForm_* Form, const std::vector<TQBPRRule>& Rules, int First,
                                         TssQRShape* (TForm_::*Make)(TssQRControl*, const QString&, TssQRShapeType,
                                                                     int, int, int, int, int))
{
    // Shapes are returned in the order of the rules, so Rules[i] belongs to the i-th entry and is
    // named with First + i. The vector holds plain pointers and frees nothing.
    std::vector<TssQRShape*> out;
    int n = First;
    for (const TQBPRRule& r : Rules) {
        // Make is a member pointer and carries no default arguments, so the pen width has to be
        // passed each time.
        TssQRShape* s = (Form->*Make)(Form->qrpBase, QStringLiteral("ssQRShape%1").arg(n++), r.Kind, r.Left, r.Top,
                                      r.Width, r.Height, r.PenWidth);
        out.push_back(s);
    }
    return out;
}

// A horizontal line across the landscape frame.
TQBPRRule QBPR0xxLine(int Top, int Pen = 1, int Left = 56, int Width = 1280)
{
    // The defaults are the left edge and width of the landscape frame; portrait callers must pass
    // 65 and 865 themselves.
    return {TssQRShapeType::qrsHorLine, Left, Top, Width, 1, Pen};
}

// Count ruled rows (top and bottom lines) of Height from Top, every Step.
void QBPR0xxRows(std::vector<TQBPRRule>& R, int Count, int Top, int Step, int Height, int Left = 56, int Width = 1280)
{
    // One shape draws two lines. With Step twice Height the spaces between the shapes become rows
    // of equal height: 275, 90 and 45 give lines at 275, 320, 365, 410 and so on. A Count of 0
    // adds nothing.
    for (int i = 0; i < Count; ++i)
        R.push_back({TssQRShapeType::qrsTopAndBottom, Left, Top + i * Step, Width, Height, 1});
}

} // namespace

// Exposes the protected shape maker of the bases to the rule helper.
struct TQBPR0xxAccess : TFMQBPR_001 {
    using TFMQBPR_001::MakeShape;
    using TFMQBPR_001::PlaceAt96;
    using TFMQBPR_001::SizeBand96;
};

// Naming MakeShape through TQBPR0xxAccess gets past its protected access, yet the pointer's type
// still belongs to TFMQBPR_001, so it can be called on any form and no access object is needed.
// The cast fixes the expected signature.
#define QBPR0XX_RULES(FormPtr, RulesVec, First)                                                                      \
    QBPR0xxAddRules<TFMQBPR_001>(static_cast<TFMQBPR_001*>(FormPtr), RulesVec, First,                                 \
                                 static_cast<TssQRShape* (TFMQBPR_001::*)(TssQRControl*, const QString&,             \
                                                                          TssQRShapeType, int, int, int, int, int)>( \
                                     &TQBPR0xxAccess::MakeShape))

TFMQBPR_012::TFMQBPR_012(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    // Replaces the name the base constructor has set.
    SetName(QStringLiteral("FMQBPR_012"));
    std::vector<TQBPRRule> r = {QBPR0xxLine(185, 2), QBPR0xxLine(230), QBPR0xxLine(905)};
    // The rows run from 275 to 860, which continues the 45 pixel spacing between the lines at 185,
    // 230 and 905.
    QBPR0xxRows(r, 7, 275, 90, 45);
    // Numbering starts at 10 because the landscape base uses ssQRShape1 to 9; the ten shapes here
    // become ssQRShape10 to 19.
    Rules = QBPR0XX_RULES(this, r, 10);
}
TFMQBPR_012::~TFMQBPR_012()
{
    DoDestroy();
}

TFMQBPR_013::TFMQBPR_013(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBPR_013"));
    std::vector<TQBPRRule> r = {QBPR0xxLine(185, 2), QBPR0xxLine(215), QBPR0xxLine(904)};
    // The last of the eleven rows starts at 844 and ends at 874, 30 pixels above the closing line
    // at 904.
    QBPR0xxRows(r, 11, 244, 60, 30);
    Rules = QBPR0XX_RULES(this, r, 10);
}
TFMQBPR_013::~TFMQBPR_013()
{
    DoDestroy();
}

TFMQBPR_014::TFMQBPR_014(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBPR_014"));
    std::vector<TQBPRRule> r;
    // Boxes and gaps are both 60 high: the first starts 60 below the frame's top at 147, and the
    // last ends at 867, 60 above its bottom at 927.
    for (int i = 0; i < 6; ++i)
        r.push_back({TssQRShapeType::qrsRectangle, 56, 207 + i * 120, 1280, 60, 1});
    Rules = QBPR0XX_RULES(this, r, 10);
    // The footer loses 12 pixels (50 to 38), and the version label moves up by the same 12 (13 to
    // 1), so it keeps its distance of 20 from the band's lower edge.
    SizeBand96(PageFooterBand1, 1376, 38);
    QRLblSysVer->Size()->SetNativeValue(2, 1 * 254.0 / 96.0);
    QRLblSysVer->PushSize();
}
TFMQBPR_014::~TFMQBPR_014()
{
    DoDestroy();
}

TFMQBPR_015::TFMQBPR_015(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBPR_015"));
    std::vector<TQBPRRule> r = {QBPR0xxLine(185, 2)};
    // The rows begin 24 below the heading line and end at 209 + 14 * 48 + 24 = 905, so no separate
    // closing line is added.
    QBPR0xxRows(r, 15, 209, 48, 24);
    Rules = QBPR0XX_RULES(this, r, 10);
}
TFMQBPR_015::~TFMQBPR_015()
{
    DoDestroy();
}

TFMQBPR_016::TFMQBPR_016(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBPR_016"));
    // Raises the header from 179 to 185, level with the heavy line below the heading.
    SizeBand96(PageHeaderBand1, 1376, 185);
    SizeBand96(PageFooterBand1, 1376, 71);
    // The footer grew by 21 pixels, so the label goes down by 21, from 13 to 34, and stays 20
    // above the lower edge.
    QRLblSysVer->Size()->SetNativeValue(2, 34 * 254.0 / 96.0);
    QRLblSysVer->PushSize();
    std::vector<TQBPRRule> r = {QBPR0xxLine(185, 2), QBPR0xxLine(217), QBPR0xxLine(889)};
    QBPR0xxRows(r, 10, 249, 64, 32);
    Rules = QBPR0XX_RULES(this, r, 10);
}
TFMQBPR_016::~TFMQBPR_016()
{
    DoDestroy();
}

TFMQBPR_032::TFMQBPR_032(TComponent* AOwner) : TFMQBPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBPR_032"));
    std::vector<TQBPRRule> r = {QBPR0xxLine(190, 1, 65, 865)};
    // Rows of 40 from 230 to 1230; with the lines at 190 and 1270 they divide the frame from 150
    // to 1310 evenly.
    QBPR0xxRows(r, 13, 230, 80, 40, 65, 865);
    r.push_back(QBPR0xxLine(1270, 1, 65, 865));
    // Starts at 30 to stay clear of the portrait base, whose shape numbers go up to 23.
    Rules = QBPR0XX_RULES(this, r, 30);
}
TFMQBPR_032::~TFMQBPR_032()
{
    DoDestroy();
}

TFMQBPR_033::TFMQBPR_033(TComponent* AOwner) : TFMQBPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBPR_033"));
    // Takes pixels and writes left and top as tenths of a millimetre; width and height stay as
    // they are.
    auto move = [](TssQRPrintable* p, int left, int top) {
        p->Size()->SetNativeValue(1, left * 254.0 / 96.0);
        p->Size()->SetNativeValue(2, top * 254.0 / 96.0);
        p->PushSize();
    };
    // The date and the label after it both shift 16 right and 16 up, keeping their spacing. That
    // frees the strip from 96 to 110 for the time, just above the page row's frame.
    move(qlaDate, 861, 80);
    move(ssQRLabel1, 914, 80);
    qlblTime = MakeLabel(PageHeaderBand1, QStringLiteral("qlblTime"), QStringLiteral("(99:99)"), 868, 96, 49, 14, 9,
                         TAlignment::taLeftJustify);
}
TFMQBPR_033::~TFMQBPR_033()
{
    DoDestroy();
}

// The time is stored as text when this is called and does not follow the clock afterwards, so call
// it shortly before printing.
void TFMQBPR_033::SetTitleAndPrintTime(const QString& Title)
{
    SetReportTitle(Title);
    qlaTitle->SetCaption(Title);
    SetCaption(Title);
    qlaDate->SetCaption(FormatWareki(QStringLiteral("ze\".\"zm\".\"zd"), GetPcDate()));
    QString time = FormatWareki(QStringLiteral("\"(\"hh\":\"nn\")\""), GetPcTime());
    // Index 1 is the first digit of the hour, after the bracket: "(09:05)" becomes "( 9:05)" and
    // "(10:05)" stays. The size test keeps an empty or one-character result from being indexed.
    if (time.size() > 1 && time[1] == QLatin1Char('0'))
        time[1] = QLatin1Char(' ');
    qlblTime->SetCaption(time);
}

TFMQBPR_051::TFMQBPR_051(TComponent* AOwner) : TFMQBPR_001(AOwner)
{
    SetName(QStringLiteral("FMQBPR_051"));
    TssQuickRep* q = qrpBase;
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    qlblMainTitle = MakeLabel(q, QStringLiteral("qlblMainTitle"), QStringLiteral("明細書"), 200, 60, 340, 17, 12, C);
    // Font is changed on a local copy, which takes effect only once it is handed back with
    // SetFont.
    TFont gothic = qlblMainTitle->Font();
    gothic.Name = QStringLiteral("ＭＳ ゴシック");
    qlblMainTitle->SetFont(gothic);
    qlblSyogo = MakeLabel(q, QStringLiteral("qlblSyogo"), QStringLiteral("商号"), 56, 118, 300, 14, 9, L);
    qshpSyogoLine = MakeShape(q, QStringLiteral("qshpSyogoLine"), TssQRShapeType::qrsHorLine, 56, 134, 300, 1);
    qlblFiscalYear = MakeLabel(q, QStringLiteral("qlblFiscalYear"), QStringLiteral("自　　年　月　日　至　　年　月　日"), 56,
                               144, 300, 14, 9, L);
    // The period is underlined like the trade name.
    qshpFiscalYearLine = MakeShape(q, QStringLiteral("qshpFiscalYearLine"), TssQRShapeType::qrsHorLine, 56, 160, 300, 1);
    qlblPageNo = MakeLabel(q, QStringLiteral("qlblPageNo"), QStringLiteral("1"), 640, 60, 40, 14, 9, R);
    qshpPageNo = MakeShape(q, QStringLiteral("qshpPageNo"), TssQRShapeType::qrsRectangle, 636, 57, 48, 20);
    qlblMaru = MakeLabel(q, QStringLiteral("qlblMaru"), QStringLiteral("①"), 690, 60, 20, 14, 9, C);
    // Three approval boxes: a caption cell of two characters and a seal cell.
    const QString caps[3][2] = {{QStringLiteral("承"), QStringLiteral("認")},
                                {QStringLiteral("作"), QStringLiteral("成")},
                                {QStringLiteral("監"), QStringLiteral("査")}};
    for (int b = 0; b < 3; ++b) {
        // Boxes start at 503, 583 and 663, each 20 + 60 wide, so the last one ends at 743, flush
        // with the table frame.
        const int left = 503 + b * 80;
        // Even indexes hold caption cells and odd ones seal cells, while the names count from 01:
        // b = 1 fills entries 2 and 3, named qshpOuin_03 and qshpOuin_04.
        qshpOuin[b * 2] = MakeShape(q, QStringLiteral("qshpOuin_%1").arg(b * 2 + 1, 2, 10, QLatin1Char('0')),
                                    TssQRShapeType::qrsRectangle, left, 90, 20, 60);
        qshpOuin[b * 2 + 1] = MakeShape(q, QStringLiteral("qshpOuin_%1").arg(b * 2 + 2, 2, 10, QLatin1Char('0')),
                                        TssQRShapeType::qrsRectangle, left + 20, 90, 60, 60);
        for (int k = 0; k < 2; ++k)
            OuinCaptions.push_back(MakeLabel(q, QStringLiteral("qlblOuin_%1%2").arg(b + 1).arg(k + 1), caps[b][k],
                                             left + 3, 100 + k * 22, 14, 14, 9, C));
    }
    qshpMain = MakeShape(q, QStringLiteral("qshpMain"), TssQRShapeType::qrsRoundRect, 56, 170, 687, 860, 3);
    // Columns: 科目 | 名称 | 所在地 | 期末現在高 | 摘要.
    const int cols[6] = {56, 136, 316, 516, 636, 743};
    // Only the four inner edges are drawn, as the frame supplies the outer two. VertLines[i - 1]
    // stands at cols[i], so VertLines[1] is the line between name and address, shortened below to
    // start at 196 and still end at 1030.
    for (int i = 1; i <= 4; ++i)
        VertLines.push_back(MakeShape(q, QStringLiteral("qshpVertLine_%1").arg(i, 2, 10, QLatin1Char('0')),
                                      TssQRShapeType::qrsVertLine, cols[i], 170, 1, 860));
    // The partner's two columns share the head "相手先" above their own.
    PlaceAt96(VertLines[1], cols[2], 196, 1, 834);
    qshpHeadLine = MakeShape(q, QStringLiteral("qshpHeadLine"), TssQRShapeType::qrsHorLine, cols[1], 196,
                             cols[3] - cols[1], 1);
    const QString heads[5] = {QStringLiteral("科　目"), QStringLiteral("名　称（氏　名）"),
                              QStringLiteral("所　　在　　地（住　所）"), QStringLiteral("期 末 現 在 高"),
                              QStringLiteral("摘　　　　要")};
    // Columns 1 and 2 have their headings at 201, under the shared head; the others stand at 187,
    // near the middle of the undivided head from 170 to 220.
    for (int i = 0; i < 5; ++i)
        Headings.push_back(MakeLabel(q, QStringLiteral("qlblHead_%1").arg(i + 1), heads[i], cols[i],
                                     i == 1 || i == 2 ? 201 : 187, cols[i + 1] - cols[i], 14, 9, C));
    Headings.push_back(MakeLabel(q, QStringLiteral("qlblHead_6"),
                                 QStringLiteral("相　　　　　　　　手　　　　　　　　先"), cols[1], 178,
                                 cols[3] - cols[1], 14, 9, C));
    qlblYen = MakeLabel(q, QStringLiteral("qlblYen"), QStringLiteral("円"), cols[4] - 16, 204, 12, 12, 7, R);
    // 27 lines from 220 to 1000 enclose 26 rows of 30 pixels; the strip from 1000 to the frame's
    // bottom at 1030 is the total row.
    for (int i = 0; i < 27; ++i)
        qshpHorLine[i] = MakeShape(q, QStringLiteral("qshpHorLine_%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                   TssQRShapeType::qrsHorLine, 56, 220 + i * 30, 687, 1);
    // Numbers every fifth row, left of the frame. Row 5 spans 340 to 370, and its number at 220 +
    // 4 * 30 + 10 = 350 is centred in it.
    for (int n = 5; n <= 25; n += 5)
        RowNumbers.push_back(MakeLabel(q, QStringLiteral("qlblRowNo_%1").arg(n), QString::number(n), 38,
                                       220 + (n - 1) * 30 + 10, 16, 10, 7, R));
    // The total row (the last 30 pixels of the frame).
    qlblTotal = MakeLabel(q, QStringLiteral("qlblTotal"), QStringLiteral("計"), cols[0], 1008, cols[1] - cols[0], 14, 9,
                          C);
    // Strikes out the name and address cells of the total row, which carry no total.
    for (int i = 1; i <= 2; ++i)
        CancelStrokes.push_back(MakeShape(q, QStringLiteral("qshpCancel_%1").arg(i), TssQRShapeType::qrsRightUpLine,
                                          cols[i], 1000, cols[i + 1] - cols[i], 30));
    // Begins 2 pixels inside the amount column and ends at 632, so right-aligned figures keep 4
    // pixels from the line at 636.
    qlblTotal_Gaku = MakeLabel(q, QStringLiteral("qlblTotal_Gaku"), QString(), cols[3] + 2, 1008,
                               cols[4] - cols[3] - 6, 14, 9, R);
    // The foot labels lie at 1040, below the frame. Those created without text stay blank until a
    // derived report fills them.
    qlblPrintDate = MakeLabel(q, QStringLiteral("qlblPrintDate"), QString(), 56, 1040, 120, 12, 7, L);
    qlblHou = MakeLabel(q, QStringLiteral("qlblHou"), QString(), 360, 1040, 100, 12, 7, L);
    qlblVRM = MakeLabel(q, QStringLiteral("qlblVRM"), QStringLiteral("ＶＲＭ"), 600, 1040, 60, 12, 7, R);
    qlblCode = MakeLabel(q, QStringLiteral("qlblCode"), QString(), 670, 1040, 73, 12, 7, R);
}
TFMQBPR_051::~TFMQBPR_051()
{
    DoDestroy();
}
