/*
 * Lists the journal data files made in a period, with the days that have no file as rows of their
 * own unless the check box hides them. RunActivation sets the current month and calls Build, which
 * reads QB_SLIPFILE into FList_Exist, adds the empty days to form FList_All and lets FillGrids
 * write two grids. sgrMain is what the user sees; the hidden sgrDmy holds the file name in a
 * column of its own and serves F7 and the export. Focus changes drive the period: once both dates
 * are left, PeriodLeft checks them and rebuilds if they changed. Grid row n stands for element n -
 * 1 of Shown(), so list and grids must change together.
 */
#include "links/QBCFKWSlipHist.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssControlMaker.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "links/QBCFPastSlip.h"
#include "shell/QBKwScreenParts.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QDate>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

const int kHsWidths[TFMQBCFKWSlipHist::kCols] = {50, 30, 56, 110, 230, 200, 60, 60, 120, 60};
// 0 left, 1 centre, 2 right (the visible columns)
const int kHsAlign[TFMQBCFKWSlipHist::kCols] = {1, 1, 1, 0, 1, 1, 2, 2, 2, 1};
const char* const kHsHeads[TFMQBCFKWSlipHist::kCols] = {"月日",         "曜",     "時刻",   "ﾕｰｻﾞID",       "取引日",
                                                        "自動仕訳番号", "仕訳数", "部門数", "取引金額合計", "再作成"};
// TColor keeps blue in the high byte and red in the low one: 0x00E4E8FF is red FF, green E8, blue
// E4.
const TColor kHsHolidayBack = TColor(0x00E4E8FF);  // RGB(255, 232, 228)
const TColor kHsHolidayText = TColor(0x002944CC);  // RGB(204, 68, 41)
const TColor kHsSaturdayBack = TColor(0x00FFFFD0); // RGB(208, 255, 255)
const TColor kHsSaturdayText = TColor(0x00994D00); // RGB(0, 77, 153)

// Rejects 0, negative numbers and days that do not exist: 20240230 splits into 2024, 2 and 30,
// which is no valid QDate. Test a number here before turning it into a date.
bool HsValidYmd(int Ymd) { return Ymd > 0 && QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid(); }

QDate HsDate(int Ymd) { return QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100); }

// Reverse of HsDate: 7 May 2024 gives 20240000 + 500 + 7 = 20240507.
int HsYmd(const QDate& D) { return D.year() * 10000 + D.month() * 100 + D.day(); }

// Era initial and "ze.zm.zd" of a date.
QString HsEraDate(int Ymd)
{
    // An invalid date, or one without an era, gives empty text, so one side of a range can be
    // blank.
    if (!HsValidYmd(Ymd))
        return QString();
    int era = 0, yy = 0, mm = 0, dd = 0;
    if (!DateToWareki(YmdToDate(Ymd), era, yy, mm, dd))
        return QString();
    return GetEraInitial(era) + FormatWareki(QStringLiteral("ze'.'zm'.'zd"), YmdToDate(Ymd));
}

// Needs a valid Ymd, which the callers ensure. Both flags can be set for one day, a holiday on a
// Saturday; the drawing code then lets the holiday win.
void HsFillDay(TKWSlipHistRec& R, int Ymd)
{
    const TDateTime d = YmdToDate(Ymd);
    R.IsHoliday = IsHolidayDate(d);
    R.IsSaturday = GetYoubiNo(d) == 7;
    StrToFixed(R.Youbi, 2, GetYoubiText(d));
}

// Day first, then REC_NO. Build depends on this order when it walks the files and the calendar
// side by side.
bool HsLess(const TKWSlipHistRec& A, const TKWSlipHistRec& B)
{
    return A.MAKE_YMD != B.MAKE_YMD ? A.MAKE_YMD < B.MAKE_YMD : A.REC_NO < B.REC_NO;
}

} // namespace

TFMQBCFKWSlipHist::TFMQBCFKWSlipHist(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFKWSlipHist"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFKWSlipHist"));
    SetCaption(QStringLiteral("仕訳データ作成履歴の確認"));
    SetClientSize(1016, 640);
    KeyPreview = true;
    const TssControlMaker make{this, 28};

    pnlPeriod = new TPanel(this, this);
    pnlPeriod->SetName(QStringLiteral("pnlPeriod"));
    pnlPeriod->SetCaption(QStringLiteral("問合せ期間"));
    pnlPeriod->SetBounds(4, 66, 110, 30);
    // Loaded comes last, once name, format, hint and bounds are set.
    auto date = [this](const char* Name, const QString& Hint, int X) {
        auto* d = new TaaInputDate(this, this);
        d->SetName(QString::fromLatin1(Name));
        d->SetDisplayFormat(dfNNYYMMDD);
        d->SetHint(Hint);
        d->SetBounds(X, 67, 210, 28);
        d->Loaded();
        return d;
    };
    ipdST = date("ipdST", QStringLiteral("問合せ開始年月日"), 118);
    make.label(this, QStringLiteral("～"), 334, 72, 20);
    ipdED = date("ipdED", QStringLiteral("問合せ終了年月日"), 358);
    chxOnlyExist = make.check(this, "chxOnlyExist", QStringLiteral("作成した日付のみ表示"), 600, 70, 240);
    chxOnlyExist->SetHint(QStringLiteral("仕訳データを作成した日付のみ表示する場合は、チェックを入れてください。"));
    // Both lists are already in memory, so switching needs no query. The cursor goes back to row 1
    // because the same row number means another record in the other list.
    chxOnlyExist->OnClick = [this](TObject*) {
        FillGrids();
        sgrMain->SetRow(1);
    };

    sgrMain = MakeListGrid(this, this, QStringLiteral("sgrMain"), kCols);
    sgrMain->SetBounds(4, 102, 1008, 18 * 21 + 24);
    for (int c = 0; c < kCols; ++c)
        sgrMain->SetColWidths(c, kHsWidths[c]);
    sgrDmy = MakeListGrid(this, this, QStringLiteral("sgrDmy"), kDmyCols);
    sgrDmy->SetVisible(false);
    // RowItem gives null for the heading and for the blank row of an empty list; these keep the
    // plain colours.
    sgrMain->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
        const TKWSlipHistRec* item = RowItem(ARow);
        TColor back = clWhite, fore = clWindowText;
        if (item && item->IsHoliday)
            back = kHsHolidayBack;
        else if (item && item->IsSaturday)
            back = kHsSaturdayBack;
        // Only these two columns take the day's text colour. For a further file of the same day
        // the text is then painted in the background colour, so the cell looks empty although the
        // grid still holds the date.
        const bool dayCol = ACol == colYmd || ACol == colYoubi;
        if (item && dayCol)
            fore = item->IsHoliday ? kHsHolidayText : (item->IsSaturday ? kHsSaturdayText : clWindowText);
        if (ACol == colRemake)
            fore = kHsHolidayText;
        // a day's date and weekday show once
        if (item && dayCol && !DayShown(ARow))
            fore = back;
        // With F7 switched to file names this column is left-aligned; the journal numbers are
        // centred.
        const int align = ACol == colNo && FIsDspFileNm ? 0 : kHsAlign[ACol];
        KwDrawCell(sgrMain, ACol, ARow, Rect, State, align, back, fore);
    };
    sgrMain->OnDblClick = [this](TObject*) { OpenRow(); };

    btnF2->OnClick = [this](TObject*) { StepGridRowPage(sgrMain, -1); };
    btnF3->OnClick = [this](TObject*) { StepGridRowPage(sgrMain, 1); };
    btnF7->OnClick = [this](TObject*) { ToggleFileName(); };
    // F1 (shown from the period's entry until the list is entered): the
    // previous control, but nothing before the first field of the start date
    btnF1->OnClick = [this](TObject*) {
        QWidget* f = QApplication::focusWidget();
        if (!f || f == sgrMain)
            return;
        // Qt's focus chain is a ring, so the search ends at the latest when it comes back to f.
        // Widgets that are disabled, invisible or not reachable by Tab are passed over.
        QWidget* prev = f->previousInFocusChain();
        while (prev && prev != f && !(prev->isEnabled() && prev->isVisible() && (prev->focusPolicy() & Qt::TabFocus)))
            prev = prev->previousInFocusChain();
        if (!prev || prev == f || (ipdST->isAncestorOf(f) && !ipdST->isAncestorOf(prev)))
            return;
        // focusChanged is emitted while setFocus runs, so the flag has to be set around exactly
        // this call. OnFocusChanged reads it to put back the date being left.
        FF1Pressed = true;
        prev->setFocus(Qt::BacktabFocusReason);
        FF1Pressed = false;
    };
    btnF10->OnClick = [this](TObject*) { Close(); };
    btnTb1->OnClick = [this](TObject*) { ipdST->SetFocus(); };
    btnTb5->OnClick = [this](TObject*) { ExportList(); };

    OpenPastSlip = [this](int RecNo) {
        // modeless; it frees itself when it closes
        auto* f = new TFMQBCFPastSlip(this);
        f->SetMenuString(MenuString());
        f->Execute(RecNo);
    };
    // The signal covers the whole application, so the handler must sort out changes in other
    // windows itself. With this as context the connection ends with the form.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* Old, QWidget* Now) { OnFocusChanged(Old, Now); });
    DoCreate();
}

TFMQBCFKWSlipHist::~TFMQBCFKWSlipHist()
{
    DoDestroy();
}

int TFMQBCFKWSlipHist::Execute()
{
    ShowModal();
    return 0;
}

// The reference is to a member list that Build clears and refills, so neither it nor a pointer
// from RowItem may be kept across a Build.
const QList<TKWSlipHistRec>& TFMQBCFKWSlipHist::Shown() const
{
    return chxOnlyExist->Checked() ? FList_Exist : FList_All;
}

// With three records, rows 1 to 3 give an item; row 0, the heading, and row 4 give null.
const TKWSlipHistRec* TFMQBCFKWSlipHist::RowItem(int Row) const
{
    const QList<TKWSlipHistRec>& l = Shown();
    return Row >= 1 && Row <= l.size() ? &l.at(Row - 1) : nullptr;
}

// Compares with the row above. If rows 4 to 6 are files of one day, only row 4 returns true; row 1
// does so whenever it has an item, as nothing stands above it.
bool TFMQBCFKWSlipHist::DayShown(int Row) const
{
    const TKWSlipHistRec* item = RowItem(Row);
    const TKWSlipHistRec* before = RowItem(Row - 1);
    return item && !(before && before->MAKE_YMD == item->MAKE_YMD);
}

void TFMQBCFKWSlipHist::SetKeys()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    // F7 sets the keys again while the focus may be in the period: F1 stays
    if (FF1Shown)
        SetFunctionButton(1, 512);
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    // F7 exists only where file names are in use, and its caption names what the next press shows.
    if (FIsUseFileNm) {
        SetFunctionButton(7, 728);
        btnF7->SetCaption(PadText(FIsDspFileNm ? QStringLiteral("自動仕訳") : QStringLiteral(" ﾌｧｲﾙ名"), 8, true));
    }
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetControlButton(1, 772);
    if (CanOutputMenu(MenuString()))
        SetControlButton(5, 912);
    EndControlButtonUpdate();
    SetDrillPanelVisible(true);
}

// The column settings must be in place before Build, because FillGrids reads FIsUseFileNm,
// FIsUseClss and the width of the user column.
void TFMQBCFKWSlipHist::RunActivation()
{
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    auto ctrl = [](const char* C) { return DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QString::fromLatin1(C)) : 0; };
    // The user column is dropped only for edition 2 with IS_USE_PASS other than 1. Without
    // DM_CTRLINFO each setting reads as 0.
    const bool users = !(TLK_EXEINFO.Edition == 2 && ctrl("IS_USE_PASS") != 1);
    // Width 0 also acts as the flag by which FillGrids knows that users are not shown.
    sgrMain->SetColWidths(colUser, users ? kHsWidths[colUser] : 0);
    FIsUseFileNm = ctrl("KND_RENDO_SYSTEM") == 4;
    FIsUseClss = ctrl("KND_CLSS_CD_SLIP") != 0;
    const QDate today = HsDate(DateToYmd(GetToday()));
    const QDate first(today.year(), today.month(), 1);
    iStYMD = HsYmd(first);
    // The last day is the first of the next month less one day: 20240201 leads to 20240301 and
    // back to 20240229, so leap years need no case of their own.
    iEdYMD = HsYmd(first.addMonths(1).addDays(-1));
    // The inputs get the same numbers as iStYMD and iEdYMD, so leaving the period untouched starts
    // no new query.
    ipdST->Date()->SetSeirekiINT(iStYMD);
    ipdED->Date()->SetSeirekiINT(iEdYMD);
    Build();
    SetKeys();
    if (isVisible())
        sgrMain->SetFocus();
}

void TFMQBCFKWSlipHist::Build()
{
    FList_Exist.clear();
    std::unique_ptr<TFDQuery> q(new TFDQuery());
    q->ConnectionName = DMConnectionName();
    q->SQL->SetText(QStringLiteral("SELECT REC_NO, MAKE_YMD, START_YMD, END_YMD, KND_RENDO_SYSTEM, FILE_NM, ST_JIDO_SIWAKE_NO,"
                                   " ED_JIDO_SIWAKE_NO, MAKE_TIME, USER_ID, SLIP_CNT, CLSS_CNT, TOTAL_GAK, IS_KYOYU_RENDO,"
                                   " IS_REMAKE FROM QB_SLIPFILE WHERE MAKE_YMD BETWEEN :ST_YMD AND :ED_YMD"
                                   " ORDER BY MAKE_YMD, REC_NO"));
    q->ParamByName(QStringLiteral("ST_YMD"))->SetAsInteger(iStYMD);
    q->ParamByName(QStringLiteral("ED_YMD"))->SetAsInteger(iEdYMD);
    q->Open();
    for (; !q->Eof(); q->Next()) {
        TKWSlipHistRec r;
        // Zeroed because the holiday and Saturday flags and the weekday text are filled only for a
        // valid MAKE_YMD and must otherwise read as empty.
        std::memset(static_cast<void*>(&r), 0, sizeof r);
        auto i = [&q](const char* C) { return q->FieldByName(QString::fromLatin1(C))->GetAsInteger(); };
        r.REC_NO = i("REC_NO");
        r.MAKE_YMD = i("MAKE_YMD");
        r.START_YMD = i("START_YMD");
        r.END_YMD = i("END_YMD");
        r.KND_RENDO_SYSTEM = i("KND_RENDO_SYSTEM");
        StrToFixed(r.FILE_NM, 255, q->FieldByName(QStringLiteral("FILE_NM"))->GetAsString());
        r.ST_JIDO_SIWAKE_NO = i("ST_JIDO_SIWAKE_NO");
        r.ED_JIDO_SIWAKE_NO = i("ED_JIDO_SIWAKE_NO");
        r.MAKE_TIME = i("MAKE_TIME");
        StrToFixed(r.USER_ID, 32, q->FieldByName(QStringLiteral("USER_ID"))->GetAsString());
        r.SLIP_CNT = i("SLIP_CNT");
        r.CLSS_CNT = i("CLSS_CNT");
        r.TOTAL_GAK = q->FieldByName(QStringLiteral("TOTAL_GAK"))->GetAsCurrency();
        r.IS_KYOYU_RENDO = i("IS_KYOYU_RENDO") == 1;
        r.IS_REMAKE = i("IS_REMAKE") == 1;
        if (HsValidYmd(r.MAKE_YMD))
            HsFillDay(r, r.MAKE_YMD);
        FList_Exist << r;
    }
    q->Close();
    std::stable_sort(FList_Exist.begin(), FList_Exist.end(), HsLess);

    // every day of the period, a file's day once
    FList_All = FList_Exist;
    // With an invalid bound no days are added, and FList_All stays equal to FList_Exist.
    if (HsValidYmd(iStYMD) && HsValidYmd(iEdYMD)) {
        QDate day = HsDate(iStYMD);
        const QDate last = HsDate(iEdYMD);
        // An added day has REC_NO 0, the sign by which FillGrids and OpenRow tell it from a file.
        auto addEmpty = [this](const QDate& D) {
            TKWSlipHistRec e;
            std::memset(static_cast<void*>(&e), 0, sizeof e);
            e.MAKE_YMD = HsYmd(D);
            HsFillDay(e, e.MAKE_YMD);
            FList_All << e;
        };
        // day is the next calendar day not yet covered. For 1 to 4 May with two files on the 2nd,
        // the first file adds the 1st and moves day to the 3rd. The second file changes nothing,
        // and the loop after this one adds the 3rd and 4th: five rows in all.
        for (const TKWSlipHistRec& r : FList_Exist) {
            for (; day <= last && HsYmd(day) < r.MAKE_YMD; day = day.addDays(1))
                addEmpty(day);
            if (day <= last && HsYmd(day) == r.MAKE_YMD)
                day = day.addDays(1);
        }
        for (; day <= last; day = day.addDays(1))
            addEmpty(day);
        // The empty days were appended behind the files, so the list must be sorted again to bring
        // them into place.
        std::stable_sort(FList_All.begin(), FList_All.end(), HsLess);
    }
    FillGrids();
}

// Each row is first laid out as in sgrDmy, with the file name at colNo + 1 and the later columns
// one place further right. sgrMain takes the same texts without that extra column.
void TFMQBCFKWSlipHist::FillGrids()
{
    const QList<TKWSlipHistRec>& l = Shown();
    const bool users = sgrMain->ColWidths(colUser) > 0;
    QString heads[kDmyCols];
    for (int c = 0; c <= colNo; ++c)
        heads[c] = QString::fromUtf8(kHsHeads[c]);
    heads[colNo + 1] = FIsUseFileNm ? QStringLiteral("ファイル名") : QString();
    for (int c = colNo + 1; c < kCols; ++c)
        heads[c + 1] = QString::fromUtf8(kHsHeads[c]);
    if (!users)
        heads[colUser].clear();
    if (!FIsUseClss)
        heads[colClss + 1].clear();
    for (TssStringGrid* g : {sgrMain, sgrDmy}) {
        // An empty list still needs the heading and one row. That row is blanked here because the
        // loop over the records will not write it.
        g->SetRowCount(std::max(2, int(l.size()) + 1));
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetCells(c, 1, QString());
    }
    for (int c = 0; c < kDmyCols; ++c)
        sgrDmy->SetCells(c, 0, heads[c]);
    for (int c = 0; c < kCols; ++c)
        sgrMain->SetCells(c, 0, QString::fromUtf8(kHsHeads[c]));
    for (int r = 0; r < l.size(); ++r) {
        const TKWSlipHistRec& h = l.at(r);
        QString t[kDmyCols];
        t[colYmd] = HsValidYmd(h.MAKE_YMD) ? FormatWareki(QStringLiteral("zm'.'zd"), YmdToDate(h.MAKE_YMD)) : QString();
        t[colYoubi] = FixedToStr(h.Youbi);
        // Days without a file show only date and weekday; all other cells stay blank instead of
        // showing zeros.
        if (h.REC_NO != 0) {
            // Hours stand above the sixth digit and minutes in the two below them: 9053012 gives 9
            // and 905 % 100 = 5, shown as " 9:05", padded to five characters. The last four digits
            // are not used.
            const QTime tm = QTime(h.MAKE_TIME / 1000000, h.MAKE_TIME / 10000 % 100);
            t[colTime] = tm.isValid() ? QStringLiteral("%1").arg(QStringLiteral("%1:%2").arg(tm.hour()).arg(tm.minute(), 2, 10, QLatin1Char('0')), 5)
                                      : QString();
            t[colUser] = FixedToStr(h.USER_ID);
            if (h.START_YMD > 0)
                t[colTrd] = QStringLiteral("%1～%2").arg(HsEraDate(h.START_YMD), HsEraDate(h.END_YMD));
            if (h.ST_JIDO_SIWAKE_NO > 0)
                t[colNo] = QStringLiteral("QB%1～QB%2").arg(ZeroPadNumber(h.ST_JIDO_SIWAKE_NO, 6), ZeroPadNumber(h.ED_JIDO_SIWAKE_NO, 6));
            if (FIsUseFileNm && h.KND_RENDO_SYSTEM == 4)
                t[colNo + 1] = FixedToStr(h.FILE_NM);
            t[colCnt + 1] = QString::number(h.SLIP_CNT);
            if (FIsUseClss && h.CLSS_CNT > 0)
                t[colClss + 1] = QString::number(h.CLSS_CNT);
            t[colGak + 1] = FormatFloat(QStringLiteral("#,0"), h.TOTAL_GAK.ToDouble());
            if (h.IS_REMAKE)
                t[colRemake + 1] = QStringLiteral("再作成");
        }
        for (int c = 0; c < kDmyCols; ++c)
            sgrDmy->SetCells(c, r + 1, t[c]);
        // Columns after colNo read one place further on, which steps over the file name.
        for (int c = 0; c < kCols; ++c)
            sgrMain->SetCells(c, r + 1, t[c <= colNo ? c : c + 1]);
        // FIsDspFileNm outlives a refill, so the F7 choice is applied again here, and to the
        // heading below.
        if (FIsDspFileNm)
            sgrMain->SetCells(colNo, r + 1, t[colNo + 1]);
    }
    if (FIsDspFileNm)
        sgrMain->SetCells(colNo, 0, QStringLiteral("ファイル名"));
    sgrMain->update();
}

void TFMQBCFKWSlipHist::ToggleFileName()
{
    if (!FIsUseFileNm)
        return;
    FIsDspFileNm = !FIsDspFileNm;
    const int from = FIsDspFileNm ? colNo + 1 : colNo;
    // Starts at row 0 so that the heading changes with the cells. Everything comes from sgrDmy,
    // which FillGrids gave the same number of rows, so nothing is read again.
    for (int r = 0; r < sgrDmy->RowCount(); ++r)
        sgrMain->SetCells(colNo, r, sgrDmy->Cells(from, r));
    SetKeys();
    sgrMain->update();
}

void TFMQBCFKWSlipHist::ExportList()
{
    // Exports the hidden grid, so the file has both journal numbers and file names whichever one
    // F7 shows.
    if (CanOutputMenu(MenuString()))
        ExportGridText(sgrDmy, MenuString(), true, true);
}

void TFMQBCFKWSlipHist::OpenRow()
{
    const TKWSlipHistRec* h = RowItem(sgrMain->Row());
    // An added day without a file has REC_NO 0 and opens nothing.
    if (h && h->REC_NO != 0 && OpenPastSlip)
        OpenPastSlip(h->REC_NO);
}

void TFMQBCFKWSlipHist::PeriodLeft()
{
    const int st = ipdST->Date()->IsEmpty() ? 0 : ipdST->Date()->SeirekiINT();
    const int ed = ipdED->Date()->IsEmpty() ? 0 : ipdED->Date()->SeirekiINT();
    // An empty date counts as 0 and fails the check. The focus then returns to the start date, and
    // the old period and list stay. Equal dates pass and give a period of one day.
    if (!HsValidYmd(st) || !HsValidYmd(ed) || ed < st) {
        ipdST->SetFocus();
        return;
    }
    // The query runs only when a date really changed, so just passing through the fields costs
    // nothing.
    if (st != iStYMD || ed != iEdYMD) {
        iStYMD = st;
        iEdYMD = ed;
        Build();
    }
}

void TFMQBCFKWSlipHist::OnFocusChanged(QWidget* Old, QWidget* Now)
{
    // Climbs the parents because the focus sits in a field inside the date control, not in the
    // control itself.
    auto inPeriod = [this](QWidget* W) {
        for (; W; W = W->parentWidget())
            if (W == ipdST || W == ipdED)
                return true;
        return false;
    };
    if (!isVisible())
        return;
    auto inputOf = [this](QWidget* W) -> TaaInputDate* {
        for (; W; W = W->parentWidget())
            if (W == ipdST || W == ipdED)
                return static_cast<TaaInputDate*>(W);
        return nullptr;
    };
    // Moving between the fields of one date gives from == to. The value kept at entry then stays,
    // so F1 goes back to what stood there when the date was entered.
    TaaInputDate* from = inputOf(Old);
    TaaInputDate* to = inputOf(Now);
    // leaving a date with F1 leaves it as it was entered
    if (from && from != to && FF1Pressed)
        from->Date()->SetSeirekiINT(from == ipdST ? FEnterSt : FEnterEd);
    if (to && to != from)
        (to == ipdST ? FEnterSt : FEnterEd) = to->Date()->IsEmpty() ? 0 : to->Date()->SeirekiINT();
    // A move from one date to the other ends here, so the period is not checked while only one of
    // its dates has been changed.
    if (inPeriod(Now)) {
        if (!inPeriod(Old))
            EnableF1(true);
        DspGuideMessage(Now == ipdED || ipdED->isAncestorOf(Now) ? ipdED->Hint() : ipdST->Hint());
        return;
    }
    // F1 stays with the controls after the period (the check box goes back
    // to the end date) and goes when the list is entered.
    if (Now == sgrMain) {
        EnableF1(false);
        DspGuideMessage(QStringLiteral("詳細を確認する仕訳データを") + LoadStr(1053));
    } else if (Now == chxOnlyExist)
        DspGuideMessage(chxOnlyExist->Hint());
    // The check needs a new focus widget in this same window. Switching to another window or
    // program therefore neither pulls the focus back nor starts a query.
    if (inPeriod(Old) && Now && window() == Now->window())
        PeriodLeft();
}

void TFMQBCFKWSlipHist::EnableF1(bool On)
{
    // Remembered because SetKeys clears all function buttons and would otherwise lose F1 when F7
    // is pressed in the period.
    FF1Shown = On;
    SetFunctionButton(1, On ? 512 : 0);
}

void TFMQBCFKWSlipHist::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    pnlPeriod->SetColor(GetHeadPanelColor());
    SetKeys();
}

void TFMQBCFKWSlipHist::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // Only the first activation sets the month. Coming back from a past slip, which opens
    // modeless, keeps the period and the row.
    if (!FActivated) {
        FActivated = true;
        RunActivation();
    }
}

void TFMQBCFKWSlipHist::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    // Reads again for the period in force and does not go back to the current month.
    Build();
}

void TFMQBCFKWSlipHist::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    KwFitGrid(this, sgrMain, 102, pnlBaseGuide);
}

void TFMQBCFKWSlipHist::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The page and cursor keys stay with the control they were typed in:
    // only F2 and F3 page the list from elsewhere.
    if (KwListKey(sgrMain, Key, Shift, [this] { OpenRow(); }, false))
        return;
    // Enter on the check box goes on to the list
    if (Key == VK_RETURN && Shift.Empty() && QApplication::focusWidget() == chxOnlyExist) {
        // Marks the key as used, so that Enter has no further effect after the focus has moved to
        // the list.
        Key = 0;
        sgrMain->SetFocus();
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}
