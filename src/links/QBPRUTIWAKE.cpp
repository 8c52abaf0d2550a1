/*
 * Prints one statement as a fixed form whose labels are made once and refilled for each page.
 * Execute reads the settings, builds the rows in MakeRows, sets the heading and then starts the
 * report. While it runs, the report asks for one record a page; the detail band prints nothing
 * itself and only forces the page break, and at each page's end FillPage writes the rows into the
 * labels by page number. The settings in Ini and the rows in MeisaiArray therefore have to be
 * complete before PrintReport is called, because the page handlers read both.
 */
#include "links/QBPRUTIWAKE.h"
#include "shell/QBDBErrors.h"

#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <algorithm>

namespace {

// The rows of the form: the first ruled line, the row height, the columns
// (account | name | address | balance | remarks | frame end).
constexpr int kUtwTop = 220;
// With kUtwTop this puts the 26th row at 220 + 25 * 30 = 970, so the ruled area ends at 1000.
// FillPage uses the same figures to place the diagonal.
constexpr int kUtwRowH = 30;
constexpr int kUtwCols[6] = {56, 136, 316, 516, 636, 743};
const QString kUtwTyukan = QStringLiteral("（中間申告）");

QString UtwYen(Currency Value)
{
    return FormatFloat(QStringLiteral("#,##0"), Value.ToDouble());
}

} // namespace

// ---- the row list -------------------------------------------------------------------------

int TMeisaiArray::AddObject()
{
    return Add(new TMeisaiData);
}

// An empty list is at its end at once, so a loop on Eof() never touches Current() without a row.
void TMeisaiArray::First()
{
    iCurrentIndex = 0;
    bEof = Count() == 0;
}

// The index never runs past the last row: with 3 rows, Next at index 2 keeps index 2 and only sets
// the end flag, so Current() stays valid.
void TMeisaiArray::Next()
{
    if (iCurrentIndex + 1 < Count())
        ++iCurrentIndex;
    else
        bEof = true;
}

// ---- the statement ---------------------------------------------------------------------------

TFMQBPRUTIWAKE::TFMQBPRUTIWAKE(TComponent* AOwner) : TFMQBPR_051(AOwner)
{
    SetName(QStringLiteral("FMQBPRUTIWAKE"));
    const auto L = TAlignment::taLeftJustify;
    const auto R = TAlignment::taRightJustify;
    TssQuickRep* q = qrpBase;
    for (int r = 0; r < kRowsPerPage; ++r) {
        const int top = kUtwTop + r * kUtwRowH;
        TRowLabels& l = RowLabels[r];
        const QString n = QString::number(r + 1);
        for (int k = 0; k < 2; ++k) {
            // The two text lines start 2 and 15 below the row's top and are 13 high, so they end
            // at 28, inside the row height of 30. The balance has a single label, centred between
            // them.
            const int y = top + 2 + k * 13;
            const QString s = QString::number(k + 1);
            l.Item[k] = MakeLabel(q, QStringLiteral("qlblItem%1_%2").arg(n, s), QString(), kUtwCols[0] + 3, y,
                                  kUtwCols[1] - kUtwCols[0] - 6, 13, 8, L);
            l.Name[k] = MakeLabel(q, QStringLiteral("qlblName%1_%2").arg(n, s), QString(), kUtwCols[1] + 3, y,
                                  kUtwCols[2] - kUtwCols[1] - 6, 13, 8, L);
            l.Address[k] = MakeLabel(q, QStringLiteral("qlblAddress%1_%2").arg(n, s), QString(), kUtwCols[2] + 3,
                                     y + 1, kUtwCols[3] - kUtwCols[2] - 6, 12, 7, L);
        }
        l.Balance = MakeLabel(q, QStringLiteral("qlblZan%1").arg(n), QString(), kUtwCols[3] + 2, top + 8,
                              kUtwCols[4] - kUtwCols[3] - 6, 14, 9, R);
    }
    // The size given here is only a start value; FillPage places the shape again over the rows
    // that are really empty.
    qshpYohaku = MakeShape(q, QStringLiteral("qshpYohaku"), TssQRShapeType::qrsRightUpLine, kUtwCols[0] + 1, kUtwTop,
                           kUtwCols[5] - kUtwCols[0] - 1, kUtwRowH);

    // One record a page: the form is filled when its page ends.
    qbndDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qbndDetail"), 720, 0);
    // Answers yes once per page, not once per row: 30 rows make 2 pages, so two records are fed
    // and the third call ends the report.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        MoreData = FPagesFed < PageCountOfRows();
        if (MoreData)
            ++FPagesFed;
    };
    // FPagesFed was already raised for this record. The first record stays on the page that is
    // open, and each later one starts a new page, which ends the page before it and so has it
    // filled.
    qbndDetail->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) {
        PrintBand = false;
        if (FPagesFed > 1)
            qrpBase->NewPage();
    };
    qrpBase->OnEndPage = [this](TssQuickRep* Sender) { FillPage(Sender->PageNumber()); };
}

// Both handlers capture this and use members of this class, so they are taken off the report
// before those members go.
TFMQBPRUTIWAKE::~TFMQBPRUTIWAKE()
{
    DoDestroy();
    qrpBase->OnNeedData = nullptr;
    qrpBase->OnEndPage = nullptr;
}

// Rounds up, with at least one page so that an empty statement still prints its form: 0 rows give
// 1, 26 give (26 + 25) / 26 = 1, and 27 give 2.
int TFMQBPRUTIWAKE::PageCountOfRows() const
{
    const int n = const_cast<TMeisaiArray&>(MeisaiArray).Count();
    return std::max(1, (n + kRowsPerPage - 1) / kRowsPerPage);
}

void TFMQBPRUTIWAKE::SplitName(const QString& Name, QString& Line1, QString& Line2)
{
    Line1 = CopyByWidth(Name, 1, 17);
    Line2 = CopyByWidth(Name, ByteLength(Line1) + 1, 20);
}

QString TFMQBPRUTIWAKE::ItemCaption(const QString& Chohyo, const TUtiwakeIni& Ini, int Line)
{
    const bool spread = Ini.sITEMNM_STYLE == QLatin1String("1");
    const bool uri = Chohyo != kUtiwakeKaikake;
    const QString full = spread ? (uri ? QStringLiteral("売　掛　金") : QStringLiteral("買　掛　金"))
                                : (uri ? QStringLiteral("売掛金　　") : QStringLiteral("買掛金　　"));
    if (Line <= 1)
        return full;
    switch (Ini.ItemNm2()) {
    case 1:
        return QString();
    case 2:
        return spread ? QStringLiteral("　　〃　　") : QStringLiteral("　〃　　　");
    case 3:
        return spread ? QStringLiteral("　同　上　") : QStringLiteral(" 同上 　　");
    default:
        return full;
    }
}

// The interim mark needs both an interim return and its setting. With the fiscal term on, the
// title is returned, less the mark if it is not wanted; with the term off, the result is the mark
// alone or empty, and an empty text makes SetHeading hide the line and its rule.
QString TFMQBPRUTIWAKE::PeriodText(const TUtiwakeIni& Ini, const QString& TernTitle, bool IsTyukan)
{
    const bool tyukan = IsTyukan && Ini.sTYUKAN_TITLE == QLatin1String("1");
    if (Ini.sCALC_TERM == QLatin1String("1")) {
        QString t = TernTitle;
        if (!tyukan)
            t.remove(kUtwTyukan);
        return t;
    }
    return tyukan ? kUtwTyukan : QString();
}

QString TFMQBPRUTIWAKE::PrintTimeText(TDateTime Now)
{
    int h = 0, n = 0, sec = 0, ms = 0;
    DecodeTimeEx(Now, h, n, sec, ms);
    return PrintTimeText(DateToYmd(Now), h, n);
}

// Year, month and day are padded to two places, so the text keeps its width: 20240415 at 9:05
// gives the era letter, then " 6. 4.15" and " (09:05)".
QString TFMQBPRUTIWAKE::PrintTimeText(int Ymd, int Hour, int Minute)
{
    const TDateTime d = YmdToDate(Ymd);
    int n = 0, y = 0, m = 0, dd = 0;
    DateToWareki(d, n, y, m, dd);
    return FormatWareki(QStringLiteral("G"), d) + QString::asprintf("%2d.%2d.%2d", y, m, dd) +
           QString::asprintf(" (%02d:%02d)", Hour, Minute);
}

Word TFMQBPRUTIWAKE::Execute(const QString& LK_CHOHYO, const QString& LK_TERN_TITLE, int LK_READ_YM,
                             bool LK_IS_TYUKAN)
{
    // Reduces the argument to one of two values, with receivables as the fallback, so the later
    // comparisons need no third case.
    sCHOHYO = LK_CHOHYO == kUtiwakeKaikake ? kUtiwakeKaikake : kUtiwakeUrikake;
    sTERN_TITLE = LK_TERN_TITLE;
    iREAD_YM = LK_READ_YM;
    bIS_TYUKAN = LK_IS_TYUKAN;
    // Preset to cancelled; only a PrintReport that returns true changes it to 13.
    wResultkey = 3;
    const bool uri = sCHOHYO == kUtiwakeUrikake;
    SetReportTitle(uri ? QStringLiteral("売掛金（未収入金）の内訳書") : QStringLiteral("買掛金（未払金・未払費用）の内訳書"));
    try {
        Ini.Read();
        // A setting that is not a number fails the print before any page.
        Ini.ItemNm2();
        MakeRows();
        SetHeading();
        if (PrintReport())
            wResultkey = 13;
    } catch (const std::exception& e) {
        // The error is shown here and not passed on, so a caller sees the same 3 for a failure as
        // for a cancel.
        ErrorMessage(ExceptionText(e));
        wResultkey = 3;
    }
    return wResultkey;
}

// Replaces the rows of an earlier run. A zero balance is left out only when its setting is exactly
// "0", while the tax is added only on exactly "1". The grand total is taken from the collector,
// not summed here.
void TFMQBPRUTIWAKE::MakeRows()
{
    MeisaiArray.Clear();
    const TUtiwakeRows rows = UtiwakeCollectRows(this, sCHOHYO, iREAD_YM, Ini.AllPartners(),
                                                 Ini.sZERO_VISIBLE != QLatin1String("0"),
                                                 Ini.sCALC_TAX == QLatin1String("1"));
    cAll_Total = rows.AllTotal;
    for (const TUtiwakeRow& r : rows.Rows) {
        TMeisaiData* d = MeisaiArray.Items(MeisaiArray.AddObject());
        SplitName(r.CSTM_NM, d->sCSTM_NM_01, d->sCSTM_NM_02);
        // Rows of another kind have no address filled in, so their address column stays blank.
        if (r.Kind == TUtiwakeRow::Partner) {
            d->sADDRESS1 = r.ADDRESS1;
            d->sADDRESS2 = r.ADDRESS2;
        }
        d->cTOU_ZAN = r.TOU_ZAN;
    }
}

void TFMQBPRUTIWAKE::SetHeading()
{
    const bool uri = sCHOHYO == kUtiwakeUrikake;
    qlblMainTitle->SetCaption(qrpBase->ReportTitle);
    qlblMaru->SetCaption(uri ? QStringLiteral("③") : QStringLiteral("⑨"));
    qlblHou->SetCaption(uri ? QStringLiteral("（法0302-3）") : QStringLiteral("（法0302-9）"));

    // The trade name, its frame widened to a name longer than 32 bytes.
    const bool syogo = Ini.sCSTMNM == QLatin1String("1");
    const QString name = TrimRightZen(TLK_EXEINFO.TradeName());
    qlblSyogo->SetCaption(QStringLiteral("商号：") + name);
    // 300 is the least width. A longer name takes its measured text, prefix included, plus 8, and
    // the rule under it gets the same width.
    int width = 300;
    if (ByteLength(name) > 32)
        width = std::max(width, qrpBase->TextWidth(qlblSyogo->Font(), qlblSyogo->Caption()) + 8);
    PlaceAt96(qlblSyogo, 56, 118, width, 14);
    PlaceAt96(qshpSyogoLine, 56, 134, width, 1);
    ShowPrintable(qlblSyogo, syogo);
    ShowPrintable(qshpSyogoLine, syogo);

    const QString period = PeriodText(Ini, sTERN_TITLE, bIS_TYUKAN);
    qlblFiscalYear->SetCaption(period);
    ShowPrintable(qlblFiscalYear, !period.isEmpty());
    ShowPrintable(qshpFiscalYearLine, !period.isEmpty());

    const bool inkan = Ini.sINKAN == QLatin1String("1");
    for (TssQRShape* s : qshpOuin)
        ShowPrintable(s, inkan);
    for (TssQRLabel* l : OuinCaptions)
        ShowPrintable(l, inkan);

    // The clock is read once, before printing, so all pages carry the same time.
    if (Ini.sPRINT_TIME == QLatin1String("1")) {
        qlblPrintDate->SetCaption(PrintTimeText(GetPcNow()));
    } else {
        qlblPrintDate->SetCaption(QString());
    }
    ShowPrintable(qlblPrintDate, Ini.sPRINT_TIME == QLatin1String("1"));
    ShowPrintable(qlblPageNo, Ini.sPAGE_NO == QLatin1String("1"));
    ShowPrintable(qshpPageNo, Ini.sPAGE_NO == QLatin1String("1"));
    QString code;
    GetClientCodeText(code);
    qlblCode->SetCaption(code);
}

// Puts the counters back for each run. If FPagesFed kept the count of an earlier run, OnNeedData
// would report the end at once. The totals and the diagonal start hidden because FillPage decides
// on them page by page.
void TFMQBPRUTIWAKE::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_051::qrpBaseBeforePrint(Sender, PrintReport);
    iLineCnt = 1;
    iFullCnt = 1;
    bPrint_End = false;
    FPagesFed = 0;
    MeisaiArray.First();
    ShowPrintable(qlblTotal, false);
    ShowPrintable(qlblTotal_Gaku, false);
    ShowPrintable(qshpYohaku, false);
}

// Works from the page number alone, not from the list's cursor. With 30 rows, page 2 starts at
// index 26, fills its first 4 rows and leaves the other 22 blank.
void TFMQBPRUTIWAKE::FillPage(int Page)
{
    const int count = MeisaiArray.Count();
    const int first = (Page - 1) * kRowsPerPage;
    const bool push = Ini.sPRINT_UNDER == QLatin1String("1");
    cPage_Total = Currency();
    // Starts again on each page, so the first row of a page shows the full account name and not a
    // ditto mark; iFullCnt runs on over all pages.
    iLineCnt = 1;
    for (int r = 0; r < kRowsPerPage; ++r) {
        TRowLabels& l = RowLabels[r];
        // The same labels serve each page, so they are emptied first; otherwise a short last page
        // would still show the rows of the page before.
        for (int k = 0; k < 2; ++k) {
            l.Item[k]->SetCaption(QString());
            l.Name[k]->SetCaption(QString());
            l.Address[k]->SetCaption(QString());
        }
        l.Balance->SetCaption(QString());
        const int idx = first + r;
        if (idx >= count)
            continue;
        const TMeisaiData* d = MeisaiArray.Items(idx);
        QString item[2] = {ItemCaption(sCHOHYO, Ini, iLineCnt), QString()};
        QString nm[2] = {d->sCSTM_NM_01, d->sCSTM_NM_02};
        QString ad[2] = {d->sADDRESS1, d->sADDRESS2};
        if (push) {
            std::swap(item[0], item[1]);
            for (QString* two : {nm, ad})
                if (two[1].isEmpty())
                    std::swap(two[0], two[1]);
        }
        for (int k = 0; k < 2; ++k) {
            l.Item[k]->SetCaption(item[k]);
            l.Name[k]->SetCaption(nm[k]);
            l.Address[k]->SetCaption(ad[k]);
        }
        l.Balance->SetCaption(UtwYen(d->cTOU_ZAN));
        cPage_Total += d->cTOU_ZAN;
        ++iLineCnt;
        ++iFullCnt;
        bPrint_End = iFullCnt > count;
    }
    qlblPageNo->SetCaption(QStringLiteral("P-") + QString::asprintf("%4d", Page));

    const bool last = Page >= PageCountOfRows();
    // Two styles of total: the grand total appears on the last page only, the page total on each
    // page. Without sTOTAL_PRINT neither is shown.
    const bool total = Ini.sTOTAL_PRINT == QLatin1String("1");
    const bool grand = Ini.sTOTAL_STYLE == QLatin1String("1");
    const bool showTotal = total && (!grand || last);
    qlblTotal_Gaku->SetCaption(showTotal ? UtwYen(grand ? cAll_Total : cPage_Total) : QString());
    ShowPrintable(qlblTotal, showTotal);
    ShowPrintable(qlblTotal_Gaku, showTotal);

    // With 30 rows, page 2 has 4 filled rows, so the diagonal starts at 220 + 4 * 30 = 340 and is
    // 22 * 30 = 660 high, down to the form's end at 1000. A full last page gets none, and neither
    // does an empty statement, as 0 % 26 is 0.
    const int filled = count - first;
    const bool yohaku = last && Ini.sYOHAKU_LINE == QLatin1String("1") && count % kRowsPerPage != 0;
    if (yohaku)
        PlaceAt96(qshpYohaku, kUtwCols[0] + 1, kUtwTop + filled * kUtwRowH, kUtwCols[5] - kUtwCols[0] - 1,
                  (kRowsPerPage - filled) * kUtwRowH);
    ShowPrintable(qshpYohaku, yohaku);
}
