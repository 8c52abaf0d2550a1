/*
 * Prints the partners that may be deleted as a ruled table, followed by a block with the search
 * conditions. Execute stores the list, fills the headings that depend on the partner kind and lets
 * RowPlan decide in advance what each row is: partner, empty row or closing block. During printing
 * OnNeedData steps FRowNo through that plan, sets one of three flags and sizes the two child
 * bands; their BeforePrint handlers then fill or suppress themselves by those flags. FIsTokui,
 * FList and FPlan must agree, as the block height is worked out again from the first two while
 * printing.
 */
#include "masters/QBPRCanDelCstm.h"

#include "core/TDM_CTRLINFO.h"
#include "masters/QBCstmListCommon.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBTextUtils.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

#include <QDate>

namespace {

constexpr int kCanDelRows = 27;
constexpr int kCanDelRowH = 40;
constexpr int kCanDelWidth = 971;
const auto kCdL = TAlignment::taLeftJustify;
const auto kCdR = TAlignment::taRightJustify;
const auto kCdC = TAlignment::taCenter;

// Columns: left edge and width.
struct TCanDelCol {
    int Left, Width;
};
// The columns adjoin: each left edge plus width is the next left edge, and the last ends at 845 +
// 85 = 930, the right side of the frame. The vertical lines are drawn at the left edges alone, so
// a changed width means moving the columns after it.
const TCanDelCol kCanDelCols[7] = {{65, 40}, {105, 70}, {175, 310}, {485, 115}, {600, 160}, {760, 85}, {845, 85}};

// Splits a yyyymmdd number, so 20240305 becomes 2024, 3 and 5, and formats it as an era date.
// Zero, a negative number, an impossible date such as 20240230 or a failed conversion gives an
// empty text, so one bad date doesn't stop the report.
QString CanDelEraPoints(int Ymd)
{
    const QDate d(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
    if (Ymd < 1 || !d.isValid())
        return QString();
    try {
        return FormatWareki(QStringLiteral("ze\".\"zm\".\"zd"), EncodeDateChecked(d.year(), d.month(), d.day()));
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace

TFMQBPRCanDelCstm::TFMQBPRCanDelCstm(TComponent* AOwner) : TFMQBPR_032(AOwner)
{
    SetName(QStringLiteral("FMQBPRCanDelCstm"));
    // The base's ruling has other rows; this list draws its own.
    for (TssQRShape* s : Rules)
        ShowPrintable(s, false);
    qlbSort = MakeLabel(PageHeaderBand1, QStringLiteral("qlbSort"), QString(), 320, 150, 330, 16, 10, kCdC);
    qlbTime = MakeLabel(PageHeaderBand1, QStringLiteral("qlbTime"), QString(), 861, 150, 80, 14, 9, kCdL);

    qbndColHead = MakeReportBand(TssQRBandType::rbColumnHeader, QStringLiteral("qbndColHead"), kCanDelWidth, 40);
    MakeShape(qbndColHead, QStringLiteral("hFrame"), TssQRShapeType::qrsRectangle, 65, 0, 865, 40);
    // A null second text makes a single heading at height 12; an empty one still makes a label,
    // whose caption Execute sets later. Replacing u"" by nullptr in the fifth column would remove
    // h4b, which Execute looks up and uses.
    const char16_t* heads[7][2] = {{u"行", nullptr},    {u"コード", nullptr}, {u"名", u"営業所名"},
                                   {u"", u""},          {u"担当者名", u""},   {u"最終取引", nullptr},
                                   {u"　承認欄　", u"（記入欄）"}};
    for (int c = 0; c < 7; ++c) {
        // The first column needs no line, as the frame already draws its left edge.
        if (c > 0)
            MakeShape(qbndColHead, QStringLiteral("hLine%1").arg(c), TssQRShapeType::qrsVertLine, kCanDelCols[c].Left, 0, 1, 40);
        const bool two = heads[c][1] != nullptr;
        FItems.insert(QStringLiteral("h%1a").arg(c),
                      MakeLabel(qbndColHead, QStringLiteral("h%1a").arg(c), QString::fromUtf16(heads[c][0]), kCanDelCols[c].Left,
                                two ? 4 : 12, kCanDelCols[c].Width, 14, 9, kCdC));
        if (two)
            FItems.insert(QStringLiteral("h%1b").arg(c),
                          MakeLabel(qbndColHead, QStringLiteral("h%1b").arg(c), QString::fromUtf16(heads[c][1]),
                                    kCanDelCols[c].Left, 21, kCanDelCols[c].Width, 14, 9, kCdC));
    }

    // This band has no height and is never printed itself; it drives the report through its two
    // chained child bands, the table row and the closing block.
    qbndDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qbndDetail"), kCanDelWidth, 0);
    qbndDetail->SetHasChild(true);
    qbndDetailMain = dynamic_cast<TssQRChildBand*>(qbndDetail->ChildBand());
    qbndDetailMain->SetName(QStringLiteral("qbndDetailMain"));
    SizeBand96(qbndDetailMain, kCanDelWidth, kCanDelRowH);
    MakeShape(qbndDetailMain, QStringLiteral("dLeft"), TssQRShapeType::qrsVertLine, 65, 0, 1, kCanDelRowH);
    MakeShape(qbndDetailMain, QStringLiteral("dRight"), TssQRShapeType::qrsVertLine, 930, 0, 1, kCanDelRowH);
    MakeShape(qbndDetailMain, QStringLiteral("dBottom"), TssQRShapeType::qrsHorLine, 65, kCanDelRowH - 1, 865, 1);
    for (int c = 1; c < 7; ++c)
        MakeShape(qbndDetailMain, QStringLiteral("dLine%1").arg(c), TssQRShapeType::qrsVertLine, kCanDelCols[c].Left, 0, 1, kCanDelRowH);
    Item(qbndDetailMain, QStringLiteral("Row"), kCanDelCols[0].Left, 12, kCanDelCols[0].Width - 4, kCdR);
    Item(qbndDetailMain, QStringLiteral("Code"), kCanDelCols[1].Left, 12, kCanDelCols[1].Width, kCdC);
    Item(qbndDetailMain, QStringLiteral("Name"), kCanDelCols[2].Left + 4, 3, kCanDelCols[2].Width - 8, kCdL);
    Item(qbndDetailMain, QStringLiteral("Branch"), kCanDelCols[2].Left + 4, 21, kCanDelCols[2].Width - 8, kCdL);
    Item(qbndDetailMain, QStringLiteral("Zen"), kCanDelCols[3].Left, 3, kCanDelCols[3].Width - 6, kCdR);
    Item(qbndDetailMain, QStringLiteral("Zenzen"), kCanDelCols[3].Left, 21, kCanDelCols[3].Width - 6, kCdR);
    Item(qbndDetailMain, QStringLiteral("Tanto"), kCanDelCols[4].Left + 4, 3, kCanDelCols[4].Width - 8, kCdL);
    Item(qbndDetailMain, QStringLiteral("Cat"), kCanDelCols[4].Left + 4, 21, kCanDelCols[4].Width - 8, kCdL);
    Item(qbndDetailMain, QStringLiteral("Last"), kCanDelCols[5].Left, 12, kCanDelCols[5].Width, kCdC);

    qbndDetailMain->SetHasChild(true);
    qbndDetailLast = dynamic_cast<TssQRChildBand*>(qbndDetailMain->ChildBand());
    qbndDetailLast->SetName(QStringLiteral("qbndDetailLast"));
    SizeBand96(qbndDetailLast, kCanDelWidth, 0);
    for (int i = 0; i < 7; ++i)
        qlbJoken[i] = MakeLabel(qbndDetailLast, QStringLiteral("qlbJoken%1").arg(i), QString(), 72, 8 + i * 15, 850, 14, 8, kCdL);

    // FRowNo is raised first and so counts from 1, while FPlan is indexed from 0. The report ends
    // once the counter passes the end of the plan.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        ++FRowNo;
        MoreData = FRowNo <= FPlan.size();
        if (!MoreData)
            return;
        const int kind = FPlan.at(FRowNo - 1);
        FIsPrtNomal = kind == 1;
        FIsPrtBrank = kind == 2;
        FIsPrtLast = kind == 3;
        // Only the band of the row's kind takes room on the page.
        SizeBand96(qbndDetailMain, kCanDelWidth, FIsPrtLast ? 0 : kCanDelRowH);
        // Block height in rows: 4 when it opens a new page, otherwise 3 or 2 depending on the
        // partner kind. LastBlockMoves relies on the 3 and the 2, so change them together.
        const int block = LastBlockMoves(int(FList.size()), FIsTokui) ? 4 : (FIsTokui ? 3 : 2);
        SizeBand96(qbndDetailLast, kCanDelWidth, FIsPrtLast ? block * kCanDelRowH : 0);
    };
    qbndDetail->BeforePrint = [](TssQRCustomBand*, bool& PrintBand) { PrintBand = false; };
    qbndDetailMain->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) {
        if (FIsPrtLast) {
            PrintBand = false;
            return;
        }
        // The labels are reused for each row, so they are cleared first. An empty row stops after
        // this and shows just its ruling.
        for (TssQRLabel* l : {FItems.value(QStringLiteral("Row")), FItems.value(QStringLiteral("Code")),
                              FItems.value(QStringLiteral("Name")), FItems.value(QStringLiteral("Branch")),
                              FItems.value(QStringLiteral("Zen")), FItems.value(QStringLiteral("Zenzen")),
                              FItems.value(QStringLiteral("Tanto")), FItems.value(QStringLiteral("Cat")),
                              FItems.value(QStringLiteral("Last"))})
            l->SetCaption(QString());
        if (!FIsPrtNomal)
            return;
        // The plan puts its partner rows first, one per entry of FList, so the row counter also
        // gives the list position.
        const TDelCstm_Rec& r = FList.at(FRowNo - 1);
        FItems.value(QStringLiteral("Row"))->SetCaption(QString::number(FRowNo));
        FItems.value(QStringLiteral("Code"))->SetCaption((r.IS_DSP == 0 ? QStringLiteral("*") : QString()) +
                                                         QBCstmList::Code6(r.CSTM_CD));
        FItems.value(QStringLiteral("Name"))->SetCaption(FixedToStr(r.CSTM_NM, 32));
        FItems.value(QStringLiteral("Branch"))->SetCaption(FixedToStr(r.BRANCH_NM, 32));
        FItems.value(QStringLiteral("Zen"))->SetCaption(FormatFloat(QStringLiteral("#,0"), r.ZEN_SOU_GAK.ToDouble()));
        FItems.value(QStringLiteral("Zenzen"))->SetCaption(FormatFloat(QStringLiteral("#,0"), r.ZENZEN_SOU_GAK.ToDouble()));
        FItems.value(QStringLiteral("Tanto"))->SetCaption(FixedToStr(r.TANTO_NM, 24));
        FItems.value(QStringLiteral("Cat"))->SetCaption(FixedToStr(r.CSTM_CAT_NM, 24));
        // No last trade gets its own wording; a date that is set but can't be converted prints
        // blank.
        FItems.value(QStringLiteral("Last"))->SetCaption(r.LAST_TRADE_YMD < 1 ? QStringLiteral("取引なし")
                                                                                : CanDelEraPoints(r.LAST_TRADE_YMD));
    };
    qbndDetailLast->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) {
        PrintBand = FIsPrtLast;
        // FJokenStr may hold fewer than seven lines; value() gives an empty text for the rest.
        for (int i = 0; i < 7; ++i)
            qlbJoken[i]->SetCaption(FJokenStr.value(i));
    };
}

TFMQBPRCanDelCstm::~TFMQBPRCanDelCstm()
{
    DoDestroy();
    qrpBase->OnNeedData = nullptr;
}

// Registers the label in FItems under the bare name, while the control itself is named with the
// prefix "qlb". The heading labels share this hash under keys such as "h2a", so a new name must
// not repeat one of those.
TssQRLabel* TFMQBPRCanDelCstm::Item(TssQRControl* Band, const QString& Name, int Left, int Top, int Width, TAlignment A)
{
    TssQRLabel* l = MakeLabel(Band, QStringLiteral("qlb") + Name, QString(), Left, Top, Width, 14, 9, A);
    FItems.insert(Name, l);
    return l;
}

// The block needs 3 rows or 2, so on a page of 27 it fits after at most 24 or 25 partners. A
// remainder of 0 means the last page is full or the list is empty; the block then follows
// directly, with no filler rows.
bool TFMQBPRCanDelCstm::LastBlockMoves(int Count, bool IsTokui)
{
    const int last = Count % kCanDelRows;
    return IsTokui ? last > 24 : last == 26;
}

// For 25 partners with IsTokui true, rows 1 to 25 are partners, 26 and 27 are empty, 28 (28 % 27 =
// 1) is the block and 29 ends the loop. For 24 the block is row 25. An empty list gives the block
// alone.
QList<int> TFMQBPRCanDelCstm::RowPlan(int Count, bool IsTokui)
{
    QList<int> plan;
    const bool moves = LastBlockMoves(Count, IsTokui);
    for (int r = 1;; ++r) {
        if (r <= Count) {
            plan << 1;
            continue;
        }
        if (moves) {
            // The remainder test can't fire too early: the block moves only when the last page
            // holds 25 or 26 partners, so the first row after them has remainder 26 or 0.
            if (r % kCanDelRows == 1)
                plan << 3;
            else if (r % kCanDelRows == 2)
                break;
            else
                plan << 2;
        } else {
            if (r == Count + 1)
                plan << 3;
            else
                break;
        }
    }
    return plan;
}

QStringList TFMQBPRCanDelCstm::JokenLines(const QString& Joken)
{
    QString t = Joken;
    // The pair must be replaced before the single carriage return, or each CR LF would become two
    // line breaks and add an empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList parts = t.split(QLatin1Char('\n'));
    QStringList out;
    // Lines after the seventh are dropped, as there are seven labels. The bullet marks the first
    // line and the others are indented under it; an empty text still gives one line with the
    // bullet.
    for (int i = 0; i < parts.size() && i < 7; ++i)
        out << (i == 0 ? QStringLiteral("●") : QStringLiteral("　　")) + parts.at(i);
    return out;
}

bool TFMQBPRCanDelCstm::Execute(bool LK_IsTokui, const QList<TDelCstm_Rec>& LK_CstmList, const QString& LK_Joken,
                                const QString& LK_SortStr)
{
    FIsTokui = LK_IsTokui;
    FList = LK_CstmList;
    // Refreshed before CatNm() is read for the category heading below.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FJokenStr = JokenLines(LK_Joken);
    const QString w = QBCstmList::KindWord(LK_IsTokui);
    const QString title = QStringLiteral("削除可能な%1一覧表").arg(w);
    SetCaption(title);
    qlaTitle->SetCaption(title);
    SetReportTitle(title);
    qlbSort->SetCaption(QStringLiteral("(%1)").arg(LK_SortStr));
    FItems.value(QStringLiteral("h2a"))->SetCaption(QStringLiteral("%1名").arg(w));
    FItems.value(QStringLiteral("h3a"))->SetCaption(LK_IsTokui ? QStringLiteral(" 前期売上高 ")
                                                                : QStringLiteral("前期%1高").arg(QStringLiteral("仕入")));
    FItems.value(QStringLiteral("h3b"))->SetCaption(LK_IsTokui ? QStringLiteral("前々期売上高")
                                                                : QStringLiteral("前々期%1高").arg(QStringLiteral("仕入")));
    FItems.value(QStringLiteral("h4b"))->SetCaption((DM_CTRLINFO ? DM_CTRLINFO->CatNm() : QString()) + QStringLiteral("名"));
    // Found before printing, because the footnote is set at the start of the report, ahead of the
    // rows with the asterisk it explains.
    FAnyHidden = false;
    for (const TDelCstm_Rec& r : FList)
        if (r.IS_DSP == 0)
            FAnyHidden = true;
    FPlan = RowPlan(int(FList.size()), LK_IsTokui);
    FRowNo = 0;
    return PrintReport();
}

void TFMQBPRCanDelCstm::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_032::qrpBaseBeforePrint(Sender, PrintReport);
    // Starts the plan over for this run; FPlan itself is kept from Execute.
    FRowNo = 0;
    qlaDate->SetCaption(FormatWareki(QStringLiteral("ze'.'zm'.'zd"), GetPcDate()));
    // The width 7 pads the time on the left, so a four-character time gets three spaces.
    qlbTime->SetCaption(QStringLiteral("(%1)").arg(FormatWareki(QStringLiteral("h':'nn"), GetPcTime()), 7));
    const QString w = QBCstmList::KindWord(FIsTokui);
    qlblFootNote1->SetCaption(
        FAnyHidden ? QStringLiteral("（注）コードに｢*｣がついている%1は、%1一覧画面などで非表示になるように設定済みです。").arg(w)
                   : QString());
}
