/*
 * Prints one daily report whose rows show the day's figures above the month's. BuildReport sets
 * captions and column places for the mode and fills FList. The start handler copies FList into
 * tmpList, which printing uses up from the front. For a row, qrpBaseNeedData decides whether the
 * page turns, the page header peeks at the row to come, and ssQRBand1BeforePrint takes it off the
 * list and passes it to PrintRow. FNewPage carries a page turn from the row that closes a group to
 * the next request for data.
 */
#include "reports/QBPRNippo.h"

#include "core/TDM_CTRLINFO.h"
#include "report/ssquickrpt.h"
#include "shell/QBTextUtils.h"

namespace {

// Sixteen rows of 45 take 720 below the header's 185. The page turn goes by kNpRowsPerPage and
// measures nothing, so a taller row or a higher row count needs the room on the paper.
constexpr int kNpWidth = 1376;
constexpr int kNpHeadHeight = 185;
constexpr int kNpRowH = 45;
constexpr int kNpRowsPerPage = 16;
// Right edge of the figure block; SetColumns divides the space between its first column and this.
constexpr int kNpRight = 1336;
constexpr int kNpTop1 = 8;  // the day
constexpr int kNpTop2 = 26; // the month

QString NpAmount(Currency V)
{
    QString t;
    FormatCurrencyComma(V, t);
    return t;
}

// The part comes first and the base second, for example profit and then net sales.
QString NpRatio(Currency A, Currency B)
{
    QString t;
    FormatRatio(0, t, A.ToDouble(), B.ToDouble());
    return t;
}

// The figure columns of a layout: which value a column prints.
enum TNpCol {
    ncGrossSu, ncGrossGak, ncDiscRet, ncDiscRetRatio, ncReturnSu, ncReturnGak, ncDiscount, ncNetSu, ncNetGak,
    ncProfit, ncProfitRatio, ncStock
};

} // namespace

// Most places given here are provisional. The figure labels start at x 0 with width 100, and
// SetColumns moves them once the mode is known.
TFMPRNippo::TFMPRNippo(TComponent* AOwner) : TFMQBPR_012(AOwner)
{
    SetName(QStringLiteral("FMPRNippo"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    SizeBand96(PageHeaderBand1, kNpWidth, kNpHeadHeight);
    TssQRBand* h = PageHeaderBand1;
    qrlKikan = MakeLabel(h, QStringLiteral("qrlKikan"), QString(), 486, 104, 400, 16, 10, C);
    // The sort caption stands in the base's ruled box (115 to 135).
    qrlSortName = MakeLabel(h, QStringLiteral("qrlSortName"), QString(), 68, 117, 282, 16, 10, L);
    qrlNm = MakeLabel(h, QStringLiteral("qrlNm"), QString(), 560, 124, 300, 16, 10, L);
    qrlCd = MakeLabel(h, QStringLiteral("qrlCd"), QString(), 864, 124, 80, 16, 10, L);
    qrlGyo = MakeLabel(h, QStringLiteral("qrlGyo"), QStringLiteral("行"), 58, 160, 34, 14, 9, C);
    qrlCodeHead = MakeLabel(h, QStringLiteral("qrlCodeHead"), QStringLiteral("コード"), 96, 160, 60, 14, 9, L);
    qrlNameTop = MakeLabel(h, QStringLiteral("qrlNameTop"), QString(), 160, 152, 230, 14, 9, L);
    qrlNameButtom = MakeLabel(h, QStringLiteral("qrlNameButtom"), QString(), 160, 168, 230, 14, 9, L);
    for (int i = 0; i < kColumns; ++i)
        qrlColumn[i] = MakeLabel(h, QStringLiteral("qrlColumn%1").arg(i + 1), QString(), 0, 160, 100, 14, 9, C);

    ssQRBand1 = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("ssQRBand1"), kNpWidth, kNpRowH);
    TssQRBand* d = ssQRBand1;
    qrlNo = MakeLabel(d, QStringLiteral("qrlNo"), QString(), 58, kNpTop1, 34, 14, 9, R);
    qrlCode = MakeLabel(d, QStringLiteral("qrlCode"), QString(), 96, kNpTop1, 60, 14, 9, L);
    qrlName = MakeLabel(d, QStringLiteral("qrlName"), QString(), 160, kNpTop1, 200, 14, 9, L);
    qrlSubName = MakeLabel(d, QStringLiteral("qrlSubName"), QString(), 160, kNpTop2, 200, 14, 9, L);
    // Stands at 17, between the lines at 8 and 26, and so overlaps qrlName and qrlSubName.
    // PrintRow gives text either to this label or to those two.
    qrlRowName = MakeLabel(d, QStringLiteral("qrlRowName"), QString(), 160, 17, 200, 14, 9, C);
    qrlDay0 = MakeLabel(d, QStringLiteral("qrlDay0"), QStringLiteral("当日"), 360, kNpTop1, 32, 14, 8, C);
    qrlMonth0 = MakeLabel(d, QStringLiteral("qrlMonth0"), QStringLiteral("当月"), 360, kNpTop2, 32, 14, 8, C);
    for (int i = 0; i < kColumns; ++i)
        qrlDay[i] = MakeLabel(d, QStringLiteral("qrlDay%1").arg(i + 1), QString(), 0, kNpTop1, 100, 14, 9, R);
    // Two fewer than the day labels: day slots 10 and 11 carry stock on the sales goods report,
    // and stock has no month figure.
    for (int i = 0; i < 10; ++i)
        qrlMonth[i] = MakeLabel(d, QStringLiteral("qrlMonth%1").arg(i + 1), QString(), 0, kNpTop2, 100, 14, 9, R);
    d->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { ssQRBand1BeforePrint(PrintBand); };
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { qrpBaseNeedData(MoreData); };
    FDMNippo = new TDMNippo(this);
    InitAPNippoRec(FAPNippo, FMode);
}

TFMPRNippo::~TFMPRNippo()
{
    DoDestroy();
    // The handler captures this, so it must not stay on the report once the form is gone.
    qrpBase->OnNeedData = nullptr;
}

bool TFMPRNippo::Execute(int LK_Mode, TAPNippoRec LK_APNippoRec, bool LK_FromMenu)
{
    // An empty report is no cancel: a batch goes on with the next one.
    if (!BuildReport(LK_Mode, LK_APNippoRec, LK_FromMenu))
        return true;
    return PrintReport();
}

// The order of steps matters. FDspID comes from the mode, SetCaptions needs FCatNm and the use
// flags, SetColumns needs the FNameMiddle that SetCaptions works out, and the row list has to see
// the GroupVisible settled before it. With an empty list it returns false with the captions
// already changed.
bool TFMPRNippo::BuildReport(int LK_Mode, const TAPNippoRec& LK_APNippoRec, bool LK_FromMenu)
{
    FMode = LK_Mode;
    FDspID = QBNippo::Kind(FMode);
    FAPNippo = LK_APNippoRec;
    FFromMenu = LK_FromMenu;
    FNewPage = false;
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // Without DM_CTRLINFO the name is empty, and the heading of kind 5 shrinks to 名.
    FCatNm = DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")) : QString();
    FIsUseTanto = IsUseTanto();
    FIsUseClss = IsUseClss();
    FIsUseGr = IsUseGoodsGr();
    // Only the goods report by goods group prints a page per group.
    if (FDspID != 7)
        FAPNippo.GroupVisible = false;
    SetCaptions();
    SetColumns();
    // FDayRows is null unless a batch has called ShareDayRows.
    QBNippo::BuildNippoList(*FDMNippo, FMode, FAPNippo.YYYYMMDD, FDspID == 7, FList, FDayRows);
    QBNippo::ListNippoRows(FList, FMode, FAPNippo, true, FCatNm);
    if (FList.isEmpty())
        return false;
    // Earlier registrations are dropped first, so a second build on the same form does not
    // register the labels twice. Slot 5 is a ratio wherever it prints, 比率 for goods and 粗利率 for
    // the other sales kinds, and gets a different flag from its neighbours.
    ClearAdjustLabels();
    for (int i = 0; i < kColumns; ++i)
        AddAdjustLabel(qrlDay[i], i != 5);
    for (int i = 0; i < 10; ++i)
        AddAdjustLabel(qrlMonth[i], i != 5);
    AdjustLabels();
    return true;
}

void TFMPRNippo::SetCaptions()
{
    // Undoes the hiding done by an earlier build: after kinds 4 to 6, qrlSubName would otherwise
    // stay switched off on a reused form.
    for (TssQRLabel* l : {qrlNo, qrlCode, qrlName, qrlRowName, qrlSubName, qrlDay0, qrlMonth0})
        ShowPrintable(l, true);
    QString title;
    MakeNippoTitle(FMode, title);
    SetCaption(title);
    qlaTitle->SetCaption(title);
    SetReportTitle(title);
    // Kinds 4 to 6 have no second line; SubLineText returns an empty text for them as well.
    if (FDspID >= 4 && FDspID <= 6) {
        qrlSubName->SetCaption(QString());
        ShowPrintable(qrlSubName, false);
    }
    const bool sales = IsSalesMode(FMode);
    QString top, bottom;
    // The cases that leave bottom empty are the same ones for which FNameMiddle becomes true
    // below, so the two must change together.
    switch (FDspID) {
    case 1:
        top = sales ? QStringLiteral("得　　 意　 　先　 　名") : QStringLiteral("仕　　 入　 　先　 　名");
        bottom = FIsUseTanto ? QStringLiteral("(担   当)  営　業　所　名") : QStringLiteral("営　業　所　名");
        break;
    case 2:
    case 7:
        top = QStringLiteral("商　 　品　 　名");
        bottom = FIsUseGr ? QStringLiteral("規     格　 　   単 位 (組)") : QStringLiteral("規     格　 　   単 位");
        break;
    case 3:
        top = QStringLiteral("担　 　当　 　者　 　名");
        bottom = FIsUseClss ? QStringLiteral("(部   門)") : QString();
        break;
    case 4: top = QStringLiteral("部　 　門　 　名"); break;
    case 5: top = FCatNm + QStringLiteral("名"); break;
    default: top = QStringLiteral("商　 　品　　 組　　 名"); break;
    }
    qrlNameTop->SetCaption(top);
    qrlNameButtom->SetCaption(bottom);
    // Kinds 1, 2, 7 and staff with departments print the name above a sub
    // line; the others centre it in the row.
    FNameMiddle = !(FDspID == 1 || IsGoods() || (FDspID == 3 && FIsUseClss));
    // The group's name and code belong in the page header just for kind 7, where a page holds a
    // single group. PageHeaderBand1BeforePrint fills them.
    ShowPrintable(qrlNm, FDspID == 7);
    ShowPrintable(qrlCd, FDspID == 7);
}

// Spreads the printing columns evenly from first to kNpRight, then rearranges the stock for goods.
// Captions and figures are matched by slot index alone, so the order here must stay that of the
// lists in PrintRow.
void TFMPRNippo::SetColumns()
{
    const bool sales = IsSalesMode(FMode);
    // Goes into the captions at %1: 総%1高 becomes 総売上高 for sales and 総仕入高 for purchases.
    const QString t = sales ? QStringLiteral("売上") : QStringLiteral("仕入");
    QStringList caps;
    int first = 0;
    int codeW = 0;
    if (IsGoods()) {
        caps = {QStringLiteral("総%1数量").arg(t), QStringLiteral("総%1高").arg(t), QStringLiteral("返品数量"),
                QStringLiteral("返品金額"), QStringLiteral("値引金額"), QStringLiteral("比率"),
                QStringLiteral("純%1数量").arg(t), QStringLiteral("純%1高").arg(t)};
        // From slot 8 on the sides differ. Sales has profit, profit ratio and then stock in slot
        // 10, while purchases have stock at once in slot 8. The empty captions keep the list at
        // twelve.
        caps << (sales ? QStringLiteral("粗利益額") : QStringLiteral("月末在庫数量"))
             << (sales ? QStringLiteral("粗利率") : QString());
        caps << (sales ? QStringLiteral("月末在庫数量") : QString()) << QString();
        first = 470;
        codeW = 120;
    } else {
        caps = {QStringLiteral("総%1高").arg(t), QStringLiteral("値引返品額"), QStringLiteral("比率"),
                QStringLiteral("純%1高").arg(t)};
        caps << (sales ? QStringLiteral("粗利益額") : QString()) << (sales ? QStringLiteral("粗利率") : QString());
        while (caps.size() < kColumns)
            caps << QString();
        first = 640;
        // Codes of kinds 1 and 3 print with six digits, those of kinds 4 to 6 with three, as
        // CodeText pads them.
        codeW = FDspID == 1 || FDspID == 3 ? 50 : 28;
    }
    // The columns that print: 6 or 4 outside goods; goods 11 on the sales
    // side (the stock last), 9 on the purchase side (the stock in 9).
    int count = IsGoods() ? (sales ? 11 : 9) : (sales ? 6 : 4);
    // Integer division rounds down. Sales goods get (1336 - 470) / 11 = 78, so their columns end 8
    // short of the edge; purchase goods get 96, and the other kinds 116 for sales and 174 for
    // purchases.
    const int width = (kNpRight - first) / count;
    for (int i = 0; i < kColumns; ++i) {
        const bool on = i < count;
        qrlColumn[i]->SetCaption(on ? caps.value(i) : QString());
        ShowPrintable(qrlColumn[i], on && !caps.value(i).isEmpty());
        ShowPrintable(qrlDay[i], on);
        // qrlMonth ends at index 9, so slots 10 and 11 must not reach it.
        if (i < 10)
            ShowPrintable(qrlMonth[i], on);
        // A slot past count is hidden and keeps its old place. For goods, the block below brings
        // one back for the stock amount: slot 11 for sales, slot 9 for purchases.
        if (!on)
            continue;
        const int x = first + i * width;
        PlaceAt96(qrlColumn[i], x, 160, width - 4, 14);
        PlaceAt96(qrlDay[i], x, kNpTop1, width - 4, 14);
        if (i < 10)
            PlaceAt96(qrlMonth[i], x, kNpTop2, width - 4, 14);
    }
    if (IsGoods()) {
        // The stock: quantity above, amount below, in its own column.
        const int col = sales ? 10 : 8;
        const int x = first + col * width;
        TssQRLabel* qty = sales ? qrlDay[10] : qrlDay[8];
        TssQRLabel* gak = sales ? qrlDay[11] : qrlDay[9];
        qrlColumn[col]->SetCaption(QStringLiteral("月末在庫数量"));
        PlaceAt96(qrlColumn[col], x, 152, width - 4, 14);
        TssQRLabel* cap2 = sales ? qrlColumn[11] : qrlColumn[9];
        cap2->SetCaption(QStringLiteral("月末在庫金額"));
        ShowPrintable(cap2, true);
        PlaceAt96(cap2, x, 168, width - 4, 14);
        PlaceAt96(qty, x, kNpTop1, width - 4, 14);
        PlaceAt96(gak, x, kNpTop2, width - 4, 14);
        ShowPrintable(qty, true);
        ShowPrintable(gak, true);
        if (sales) {
            ShowPrintable(qrlMonth[9], true);
        } else {
            // The loop switched on qrlMonth[8], which sits exactly where the stock amount now
            // prints; left visible, the two would overlap.
            ShowPrintable(qrlDay[10], false);
            ShowPrintable(qrlDay[11], false);
            ShowPrintable(qrlMonth[8], false);
            ShowPrintable(qrlMonth[9], false);
        }
    }
    // The name takes what is left between the code and the 当日 mark: 434 - 222 - 4 = 208 for goods,
    // 604 - 152 - 4 = 448 for kinds 1 and 3.
    const int nameX = 96 + codeW + 6;
    const int markX = first - 36;
    const int nameW = markX - nameX - 4;
    PlaceAt96(qrlCode, 96, kNpTop1, codeW, 14);
    PlaceAt96(qrlName, nameX, FNameMiddle ? 17 : kNpTop1, nameW, 14);
    PlaceAt96(qrlRowName, nameX, 17, nameW, 14);
    PlaceAt96(qrlSubName, nameX, kNpTop2, nameW, 14);
    PlaceAt96(qrlNameTop, nameX, FNameMiddle ? 160 : 152, nameW, 14);
    PlaceAt96(qrlNameButtom, nameX, 168, nameW, 14);
    PlaceAt96(qrlDay0, markX, kNpTop1, 32, 14);
    PlaceAt96(qrlMonth0, markX, kNpTop2, 32, 14);
}

void TFMPRNippo::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_012::qrpBaseBeforePrint(Sender, PrintReport);
    FNewPage = false;
    qlaDate->SetCaption(EraDateText(QStringLiteral("ze\"年\"zm\"月\"zd\"日\""), FAPNippo.YYYYMMDD));
    qrlSortName->SetCaption(QStringLiteral("(%1)").arg(QBNippo::SortCaption(FMode, FAPNippo.SortMode, FCatNm)));
    // Works on a copy because printing empties tmpList; a further run on the same form, such as a
    // print after a preview, then starts with all rows again.
    tmpList = FList;
    // Starts at 0 because ssQRBand1BeforePrint raises it before the row prints.
    FRowNo = 0;
    FPageRows = 0;
}

void TFMPRNippo::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_012::PageHeaderBand1BeforePrint(Sender, PrintBand);
    qrlKikan->SetCaption(EraDateText(QStringLiteral("gggze\"年\"zm\"月\"zd\"日分\""), FAPNippo.YYYYMMDD));
    if (FDspID != 7 || tmpList.isEmpty())
        return;
    // Read without removing it, so the header must print before the detail band takes this row.
    // The heading thus names the group about to start, not the one just closed.
    const TNippoRowRec& next = tmpList.first();
    // SubCode 999 collects the goods outside the groups and shows no code. Group 7 would show as
    // (007).
    if (next.SubCode == 999) {
        qrlNm->SetCaption(QStringLiteral("その他の商品"));
        qrlCd->SetCaption(QString());
    } else {
        qrlNm->SetCaption(QStringLiteral("商品組：%1").arg(FixedToStr(next.SubName)));
        qrlCd->SetCaption(QString::asprintf("(%.3d)", next.SubCode));
    }
}

void TFMPRNippo::qrpBaseNeedData(bool& MoreData)
{
    // Tested before the page turn, so a last row that closes a group is not followed by an empty
    // page.
    MoreData = !tmpList.isEmpty();
    if (!MoreData)
        return;
    // A group's end comes before a full page, so one page turns even when the closing row was the
    // sixteenth. Here the numbering restarts, while on a merely full page it runs on: a group of
    // 20 rows prints 1 to 16 and then 17 to 20.
    if (FNewPage) {
        FNewPage = false;
        FRowNo = 0;
        FPageRows = 0;
        qrpBase->NewPage();
    } else if (FPageRows >= kNpRowsPerPage) {
        FPageRows = 0;
        qrpBase->NewPage();
    }
}

// Blank for closing rows, which carry no code. Goods codes print as stored; the others are padded,
// "42" to 000042 for kinds 1 and 3 and "5" to 005 for kinds 4 to 6.
QString TFMPRNippo::CodeText(const TNippoRowRec& Row) const
{
    if (Row.Code[0] == 0)
        return QString();
    const QString c = FixedToStr(Row.Code);
    if (IsGoods())
        return c;
    return FDspID == 1 || FDspID == 3 ? QString::asprintf("%.6d", c.toInt()) : QString::asprintf("%.3d", c.toInt());
}

// SubCode 999999 for staff, and 999 for goods groups and departments, mean that there is none. The
// bracketed code is then left out and the rest of the line stays.
QString TFMPRNippo::SubLineText(const TNippoRowRec& Row) const
{
    if (Row.Code[0] == 0)
        return QString();
    switch (FDspID) {
    case 1:
        if (FIsUseTanto && Row.SubCode != 999999)
            return QString::asprintf("(%.6d)", Row.SubCode) + QStringLiteral("  ") + FixedToStr(Row.BranchName);
        return FixedToStr(Row.BranchName);
    case 2:
    case 7: {
        const QString t = PadText(FixedToStr(Row.GoodsType), 20, true) + QStringLiteral("  ") +
                          PadText(FixedToStr(Row.GoodsUnit), 6, true);
        if (FIsUseGr && Row.SubCode != 999)
            return t + QString::asprintf(" (%.3d)", Row.SubCode);
        return t;
    }
    case 3:
        return FIsUseClss && Row.SubCode != 999 ? QString::asprintf("(%.3d)", Row.SubCode) : QString();
    default:
        return QString();
    }
}

// Expects FRowNo to count this row already. The day and month lists are filled in the slot order
// that SetColumns laid out.
void TFMPRNippo::PrintRow(const TNippoRowRec& Row)
{
    const bool key = Row.Code[0] != 0;
    qrlNo->SetCaption(QString::number(FRowNo));
    qrlCode->SetCaption(CodeText(Row));
    // Key rows keep the name's place of their kind; the closing rows centre
    // their caption in the row.
    qrlName->SetCaption(key ? FixedToStr(Row.Name) : QString());
    qrlRowName->SetCaption(key ? QString() : FixedToStr(Row.Name));
    qrlSubName->SetCaption(SubLineText(Row));
    const int dec = static_cast<int>(FAPNippo.DecimalFormat);
    auto qty = [dec](Currency V) {
        QString t;
        FormatQtyByKeta(dec, V, t);
        return t;
    };
    const bool sales = IsSalesMode(FMode);
    QStringList day, month;
    if (IsGoods()) {
        // The ratio sets returns and discounts together against the gross, although the two print
        // in columns of their own.
        day = {qty(Row.TodayGrossSu), NpAmount(Row.TodayGrossGak), qty(Row.TodayReturnSu), NpAmount(Row.TodayReturnGak),
               NpAmount(Row.TodayDiscountGak), NpRatio(Row.TodayDiscRetGak, Row.TodayGrossGak), qty(Row.TodayNetSu),
               NpAmount(Row.TodayNetGak)};
        month = {qty(Row.MonthGrossSu), NpAmount(Row.MonthGrossGak), qty(Row.MonthReturnSu),
                 NpAmount(Row.MonthReturnGak), NpAmount(Row.MonthDiscountGak),
                 NpRatio(Row.MonthDiscRetGak, Row.MonthGrossGak), qty(Row.MonthNetSu), NpAmount(Row.MonthNetGak)};
        // A row without stock prints blanks, which keeps it apart from a stock of zero.
        const QString stockSu = Row.IsStock ? qty(Row.StockSu) : QString();
        const QString stockGak = Row.IsStock ? NpAmount(Row.StockGak) : QString();
        if (sales) {
            // The stock texts fall in slots 10 and 11 here and in slots 8 and 9 for purchases, the
            // pairs that SetColumns stacked in the stock column.
            day << NpAmount(Row.TodayProfitGak) << NpRatio(Row.TodayProfitGak, Row.TodayNetGak) << stockSu << stockGak;
            month << NpAmount(Row.MonthProfitGak) << NpRatio(Row.MonthProfitGak, Row.MonthNetGak);
        } else {
            day << stockSu << stockGak;
            month << QString() << QString();
        }
    } else {
        day = {NpAmount(Row.TodayGrossGak), NpAmount(Row.TodayDiscRetGak),
               NpRatio(Row.TodayDiscRetGak, Row.TodayGrossGak), NpAmount(Row.TodayNetGak)};
        month = {NpAmount(Row.MonthGrossGak), NpAmount(Row.MonthDiscRetGak),
                 NpRatio(Row.MonthDiscRetGak, Row.MonthGrossGak), NpAmount(Row.MonthNetGak)};
        if (sales) {
            day << NpAmount(Row.TodayProfitGak) << NpRatio(Row.TodayProfitGak, Row.TodayNetGak);
            month << NpAmount(Row.MonthProfitGak) << NpRatio(Row.MonthProfitGak, Row.MonthNetGak);
        }
    }
    // value(i) gives an empty string past the end of a list, so unused labels are cleared and do
    // not keep the text of the row before.
    for (int i = 0; i < kColumns; ++i)
        qrlDay[i]->SetCaption(day.value(i));
    for (int i = 0; i < 10; ++i)
        qrlMonth[i]->SetCaption(month.value(i));
}

void TFMPRNippo::ssQRBand1BeforePrint(bool& PrintBand)
{
    if (tmpList.isEmpty()) {
        PrintBand = false;
        return;
    }
    // Taken as a copy, since the list entry is gone afterwards. From here on the front of tmpList
    // is the following row, which the page logic relies on.
    const TNippoRowRec row = tmpList.takeFirst();
    ++FRowNo;
    ++FPageRows;
    PrintRow(row);
    // Mark -1 closes a group. The flag takes effect at the next request for data, so this row
    // still prints on its own group's page.
    if (row.Mark == -1)
        FNewPage = true;
}
