/*
 * Shows the operation log as a sorted, filtered list, in a staff mode and an administrator mode
 * that differ in manager, columns and sort keys. Prepare picks the mode, reads the log and filters
 * it, and has to run before the form is shown, because FormShow lays out titles and buttons by
 * that mode. The list frame made there holds no log data of its own: it asks back through
 * callbacks for titles and line texts. A search, a title click or a refresh changes the period,
 * filter or order, reads and filters again, and then has the frame redraw from the first line.
 */
#include "admin/QBCFLogConf.h"

#include "admin/QBAPLogConf.h"
#include "admin/QBAPSvLogConf.h"
#include "admin/QBCFLogConfFrm.h"
#include "admin/QBDMInternalControl.h"
#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <QDate>
#include <QMenu>

namespace {

const char* const cflogconfMenuID = "I10_1";

struct cflogconfCol {
    const char16_t* Title;
    int Width;
};
// The place of an entry is its column number: LineText, the title marks and the sort keys count by
// it, and ColCount answers 6 for this table. Moving an entry means changing LineText's switch and
// the sort order with it.
const cflogconfCol cflogconfStaffCols[] = {
    {u"日時", 176}, {u"ﾕｰｻﾞID", 105}, {u"ｺﾝﾋﾟｭｰﾀ名", 105}, {u"メニュー名", 164}, {u"処理区分", 164}, {u"詳細情報", 244},
};
// Five entries for ColCount's 5, in the column order of TSV_SORT_KEY, so keys 1 and 6 both belong
// to the second entry.
const cflogconfCol cflogconfSVCols[] = {
    {u"日時", 180}, {u"会社コード", 140}, {u"ユーザＩＤ", 160}, {u"処理区分", 200}, {u"詳細情報", 264},
};

TLogConfConditionFunc& cflogconfConditionFunc()
{
    // One function shared by all windows, empty until SetConditionFunc fills it; btnSearchClick
    // takes an empty one as the sign to open the real dialogs.
    static TLogConfConditionFunc f;
    return f;
}

// yyyy"/"zm"/"zd" "hh":"nn":"ss: month and day padded with a blank.
QString cflogconfDateTime(TDateTime Value)
{
    const int ymd = DateToYmd(Value);
    const int hms = TimeToHms(Value);
    // Both numbers are cut apart by division: a ymd ending in 0307 gives month 3 and day 7, shown
    // as " 3/ 7", and hms 13050742 gives 13:05:07, its last two digits dropped.
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(ymd / 10000, 4, 10, QLatin1Char('0'))
        .arg(ymd / 100 % 100, 2)
        .arg(ymd % 100, 2)
        .arg(hms / 1000000, 2, 10, QLatin1Char('0'))
        .arg(hms / 10000 % 100, 2, 10, QLatin1Char('0'))
        .arg(hms / 100 % 100, 2, 10, QLatin1Char('0'));
}

TPanel* cflogconfPanel(TComponent* Owner, QWidget* Parent, const QString& Name)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetName(Name);
    p->SetBevelOuter(TPanelBevel::bvNone);
    return p;
}

void cflogconfToolButton(TssButton* B, const QString& Caption, bool On)
{
    B->SetCaption(On ? Caption : QString());
    B->SetVisible(On);
    B->SetEnabled(On);
}

} // namespace

void TFMQBCFLogConf::SetConditionFunc(const TLogConfConditionFunc& Func)
{
    cflogconfConditionFunc() = Func;
}

// The mode is not known yet: the manager pointers stay null until Prepare, and the list frame
// until FormShow. The form owns FFilter from here to the destructor.
TFMQBCFLogConf::TFMQBCFLogConf(TComponent* AOwner) : TFMWGPR_011(AOwner), FFilter(new TCICLogFilter())
{
    SetName(QStringLiteral("FMQBCFLogConf"));
    SetCaption(QStringLiteral("担当者ログの確認"));
    SetMenuString(QString::fromLatin1(cflogconfMenuID));

    pnlUpper = cflogconfPanel(this, this, QStringLiteral("pnlUpper"));
    pnlUpper->SetBounds(0, 78, 1016, 36);
    lblTerm = new TLabel(this, pnlUpper);
    lblTerm->SetName(QStringLiteral("lblTerm"));
    lblTerm->SetCaption(QStringLiteral("検索期間"));
    lblTerm->SetBounds(10, 8, 70, 22);
    pnlPeriod = cflogconfPanel(this, pnlUpper, QStringLiteral("pnlPeriod"));
    pnlPeriod->SetBounds(82, 4, 420, 28);
    pnlPeriod->SetBevelOuter(TPanelBevel::bvLowered);
    pnlPeriod->Alignment = TAlignment::taLeftJustify;
    pnlFiltered = cflogconfPanel(this, pnlUpper, QStringLiteral("pnlFiltered"));
    pnlFiltered->SetBounds(512, 4, 120, 28);
    pnlFiltered->SetBevelOuter(TPanelBevel::bvLowered);
    pnlDispOrder = cflogconfPanel(this, pnlUpper, QStringLiteral("pnlDispOrder"));
    pnlDispOrder->SetBounds(642, 4, 200, 28);
    pnlDispOrder->SetBevelOuter(TPanelBevel::bvLowered);
    pnlL = cflogconfPanel(this, this, QStringLiteral("pnlL"));
    pnlL->SetBounds(0, 114, 6, 520);
    pnlR = cflogconfPanel(this, this, QStringLiteral("pnlR"));
    pnlR->SetBounds(1010, 114, 6, 520);
    pnlLower = cflogconfPanel(this, this, QStringLiteral("pnlLower"));
    pnlLower->SetBounds(0, 634, 1016, 6);
    pnlFrame = cflogconfPanel(this, this, QStringLiteral("pnlFrame"));
    pnlFrame->SetBounds(6, 114, 1004, 520);
    srgFKiri = new TssStringGrid(this, this);
    srgFKiri->SetName(QStringLiteral("srgFKiri"));
    // Stays hidden: btnExportClick fills it as the table it hands to ExportGridText.
    srgFKiri->SetVisible(false);

    btnTb2->OnClick = [this](TObject*) { btnSearchClick(); };
    btnTb5->OnClick = [this](TObject*) { btnExportClick(); };
    // The paging buttons pass on the key codes 113 and 114 that GridF2F3 tells apart. The frame is
    // missing until the first FormShow, hence the test.
    btnF2->OnClick = [this](TObject*) {
        if (FfrmLogDisp)
            FfrmLogDisp->GridF2F3(113);
    };
    btnF3->OnClick = [this](TObject*) {
        if (FfrmLogDisp)
            FfrmLogDisp->GridF2F3(114);
    };
    btnF10->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}

TFMQBCFLogConf::~TFMQBCFLogConf()
{
    // The handler set by Prepare captures this form and reads FFilter, while the manager comes
    // from TSingleton and is not deleted here. It is taken off first, or a later LogFilter would
    // call into a destroyed form. Staff mode sets no handler.
    if (FIsSV && FCICMgr)
        FCICMgr->OnAfterLogFilter = nullptr;
    DoDestroy();
    delete FFilter;
}

void TFMQBCFLogConf::Execute(bool LK_IsSV)
{
    FSelJizen = false;
    Prepare(LK_IsSV);
    ShowModal();
}

void TFMQBCFLogConf::Prepare(bool LK_IsSV)
{
    FIsSV = LK_IsSV;
    // Goes through QDate for its month arithmetic: a month back from the 31st lands on the last
    // day of a shorter month, so 31 March gives 28 or 29 February.
    const QDate today = QDate::fromString(QString::number(DateToYmd(GetNow())), QStringLiteral("yyyyMMdd"));
    const QDate start = today.addMonths(-1);
    FdtStart = YmdHmsToDateTime(start.year() * 10000 + start.month() * 100 + start.day(), 0);
    FdtEnd = 0;
    ShowPeriod();
    pnlFiltered->SetCaption(QStringLiteral("全件出力"));
    // Both orders are reset, since the administrator's read receives FSortKey as well as
    // FSVSortKey.
    FSortKey = ldoLogDtDsc;
    FSVSortKey = SV_Dt_Dsc;
    if (!FIsSV) {
        FCICMgr = TSingleton::GetCICManager();
        FCICLogCtrl = FCICMgr->LogCtrl();
        FCICFilterCtrl = FCICMgr->LogFilterCtrl();
        SetCaption(QStringLiteral("担当者ログの確認"));
        FCICLogCtrl->RefreshLogData(FdtStart, FdtEnd, FSortKey, 0);
        FCICFilterCtrl->RefreshLogFilterData();
        FCICMgr->LogFilter(FFilter, FdtStart, FdtEnd);
    } else {
        FCICMgr = TSingleton::GetCICManagerCOM();
        FCICLogCtrl = FCICMgr->LogCtrl();
        // Administrator mode has no filter control, so code that uses FCICFilterCtrl must stay on
        // the staff side of FIsSV.
        FCICFilterCtrl = nullptr;
        // The company test of every line that passed the conditions.
        FCICMgr->OnAfterLogFilter = [this](TCICLog* Log, bool& Accept) {
            // This can only narrow the result: a line the conditions refused stays refused. Tag 12
            // keeps the lines of company 12, -1 those tagged -1, and -100 every accepted line.
            // FFilter is read at each call, so a search that changes Tag needs no new handler.
            if (Accept)
                Accept = FFilter->Tag == -100 || FFilter->Tag == Log->Tag;
        };
        // Set before the first LogFilter below, so that the opening list covers all companies.
        FFilter->Tag = -100;
        SetCaption(QStringLiteral("システム管理者ログの確認"));
        if (mnuitmHELP)
            mnuitmHELP->menuAction()->setVisible(false);
        cflogconfToolButton(btnTb10, QString(), false);
        FCICLogCtrl->RefreshLogData(FdtStart, FdtEnd, FSortKey, FSVSortKey);
        FCICMgr->LogFilter(FFilter, FdtStart, FdtEnd);
    }
}

int TFMQBCFLogConf::ColCount() const
{
    return FIsSV ? 5 : 6;
}

QString TFMQBCFLogConf::ColumnTitle(int Col) const
{
    // The bound follows the mode: column 5 has a title in staff mode and gives an empty text in
    // administrator mode.
    if (Col < 0 || Col >= ColCount())
        return QString();
    return QString::fromUtf16(FIsSV ? cflogconfSVCols[Col].Title : cflogconfStaffCols[Col].Title);
}

void TFMQBCFLogConf::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    // Made at the first showing; a later one keeps the frame and its handlers, which read the mode
    // and sort key at each call.
    if (!FfrmLogDisp) {
        FfrmLogDisp = new TFRMQBCFLogConfFrm(this, pnlFrame);
        FfrmLogDisp->SetBounds(0, 0, pnlFrame->width(), pnlFrame->height());
        // Made while the form is being shown: show it with the form.
        FfrmLogDisp->show();
        FfrmLogDisp->OnLogTitleDrow = [this](TssStringGrid* Grid, int Row) {
            const int n = ColCount();
            // With n columns, key c marks column c as ascending and key c + n as descending: in
            // administrator mode key 7 puts ▼ on column 2.
            const int key = FIsSV ? static_cast<int>(FSVSortKey) : static_cast<int>(FSortKey);
            for (int c = 0; c < n; ++c) {
                QString t = ColumnTitle(c);
                if (key == c)
                    t += QStringLiteral("▲");
                else if (key == c + n)
                    t += QStringLiteral("▼");
                Grid->SetCells(c, Row, t);
                Grid->SetFixedColAlignment(c, TAlignment::taCenter);
            }
        };
        FfrmLogDisp->OnLogLineDrow = [this](TssStringGrid* Grid, int GridRow, int LineIdx) {
            for (int c = 0; c < ColCount(); ++c)
                Grid->SetCells(c, GridRow, LineText(LineIdx, c));
        };
        FfrmLogDisp->OnLogTitleClick = [this](int Col, int Row, int, int) {
            // Queued, so that the reading and redrawing start after the grid's own mouse-up
            // handler has returned.
            if (Row == 0)
                QMetaObject::invokeMethod(this, [this, Col] { LogTitleClick(Col); }, Qt::QueuedConnection);
        };
        for (TssStringGrid* g : {FfrmLogDisp->sgrCL, FfrmLogDisp->sgrSV}) {
            const bool sv = g == FfrmLogDisp->sgrSV;
            for (int c = 0; c < (sv ? 5 : 6); ++c)
                g->SetColWidths(c, sv ? cflogconfSVCols[c].Width : cflogconfStaffCols[c].Width);
            // White titles on a dark header row.
            TFont f = g->Font();
            f.Color = clWhite;
            g->SetRowFont(0, f);
            g->SetFixedColor(static_cast<TColor>(0x5A3A1E));
        }
    }
    const TColor head = GetHeadPanelColor();
    // The mask drops the high byte and the padding keeps six digits: a value of 0xFF becomes
    // #0000ff, where a bare "ff" would be no valid colour.
    for (TPanel* p : {pnlUpper, pnlLower, pnlL, pnlR})
        p->setStyleSheet(QStringLiteral("background-color:#%1;").arg(QString::number(static_cast<unsigned>(head) & 0xFFFFFF, 16).rightJustified(6, QLatin1Char('0'))));
    // The frame exists now, so the lines read by Prepare can be shown; before this, ShowList
    // returns at once.
    ShowList();
    ShowOrder();
    BeginControlButtonUpdate();
    // The staff keep the manual's button 10; the administrator has none.
    for (int i = 1; i <= 9; ++i)
        SetControlButton(i, 0);
    if (FIsSV)
        SetControlButton(10, 0);
    cflogconfToolButton(btnTb2, QStringLiteral("条件検索"), true);
    cflogconfToolButton(btnTb5, QStringLiteral("ﾌｧｲﾙ切出"), FIsSV || CanOutputMenu(MenuString()));
    EndControlButtonUpdate();
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    DspGuideMessage(1045);
}

QString TFMQBCFLogConf::LineText(int LineIdx, int Col) const
{
    // LineIdx counts the lines left after filtering. A missing control or line gives an empty
    // text, which leaves a blank cell.
    TCICLog* l = FCICLogCtrl ? FCICLogCtrl->_GetLogData(LineIdx) : nullptr;
    if (!l)
        return QString();
    if (Col == 0)
        return cflogconfDateTime(l->DateTime);
    if (!FIsSV) {
        switch (Col) {
        case 1: return l->UserID;
        case 2: return l->ComputerName;
        case 3: return l->MenuName;
        case 4: return l->ProcName;
        case 5: return l->Note;
        default: return QString();
        }
    }
    switch (Col) {
    // Codes get at least three digits, 7 becoming 007. The marks -1 and -100 are no company codes
    // and stay blank.
    case 1: return l->Tag == -1 || l->Tag == -100 ? QString() : QStringLiteral("%1").arg(l->Tag, 3, 10, QLatin1Char('0'));
    case 2: return l->UserID;
    case 3: return l->ProcName;
    case 4: return l->Note;
    default: return QString();
    }
}

void TFMQBCFLogConf::ShowPeriod()
{
    pnlPeriod->SetCaption(FormatDateTimeRange(FdtStart, FdtEnd));
}

void TFMQBCFLogConf::ShowOrder()
{
    const int n = ColCount();
    const int key = FIsSV ? static_cast<int>(FSVSortKey) : static_cast<int>(FSortKey);
    // A key below n is ascending; otherwise n is taken off to find the column, so key 8 in staff
    // mode is column 2 descending.
    pnlDispOrder->SetCaption(key < n ? ColumnTitle(key) + QStringLiteral("昇順") : ColumnTitle(key - n) + QStringLiteral("降順"));
}

void TFMQBCFLogConf::ShowList()
{
    if (!FfrmLogDisp)
        return;
    // The count has to be set first, because DataDisp draws as many lines as the frame knows of.
    FfrmLogDisp->SetDataCount(FCICLogCtrl ? FCICLogCtrl->LogCnt() : 0);
    FfrmLogDisp->DataDisp();
}

void TFMQBCFLogConf::ReadAndFilter()
{
    // The sort key goes into the read, so a new order needs the read as well as the filter.
    // Prepare must have set the managers before.
    if (FIsSV)
        FCICLogCtrl->RefreshLogData(FdtStart, FdtEnd, FSortKey, FSVSortKey);
    else
        FCICLogCtrl->RefreshLogData(FdtStart, FdtEnd, FSortKey, 0);
    FCICMgr->LogFilter(FFilter, FdtStart, FdtEnd);
}

void TFMQBCFLogConf::LogTitleClick(int Col)
{
    const int n = ColCount();
    if (Col < 0 || Col >= n)
        return;
    // In administrator mode a click on column 0 turns the opening key 5 into 0, the next click
    // turns 0 into 5, and so on. A click on another column starts that one ascending.
    if (FIsSV)
        FSVSortKey = static_cast<TSV_SORT_KEY>(FSVSortKey == Col ? Col + n : Col);
    else
        FSortKey = static_cast<CICLogDispOrder>(FSortKey == Col ? Col + n : Col);
    ReadAndFilter();
    ShowOrder();
    ShowList();
}

void TFMQBCFLogConf::btnSearchClick()
{
    // The period goes through copies that reach the fields after a confirmed search; FFilter
    // itself is handed over, without a copy.
    TDateTime s = FdtStart;
    TDateTime e = FdtEnd;
    bool selJizen = FSelJizen;
    int ret = 3;
    // A function that has been set takes the place of both dialogs, whatever the mode.
    if (cflogconfConditionFunc()) {
        ret = cflogconfConditionFunc()(FIsSV, FFilter, s, e, selJizen);
    } else if (!FIsSV) {
        TFMQBAPLogConf dlg(nullptr);
        dlg.SetSelJizen(FSelJizen);
        ret = dlg.Execute(FFilter, FdtStart, FdtEnd);
        s = dlg.StartDt();
        e = dlg.EndDt();
        selJizen = dlg.SelJizen();
    } else {
        TFMQBAPSVLogConf dlg(nullptr);
        ret = dlg.Execute(FFilter, FdtStart, FdtEnd);
        s = dlg.StartDt();
        e = dlg.EndDt();
    }
    if (ret != 13)
        return;
    FdtStart = s;
    FdtEnd = e;
    if (!FIsSV) {
        // A staff search goes back to newest first, while the administrator's order survives a
        // search.
        FSortKey = ldoLogDtDsc;
        FSelJizen = selJizen;
    }
    ReadAndFilter();
    ShowPeriod();
    bool all = false;
    if (!FIsSV) {
        // A newly made filter stands for "no conditions". The period plays no part in this test,
        // so a short period can still be labelled "全件出力".
        TCICLogFilter empty;
        all = TCICLogFilterCtrl::IsSameCondition(FFilter, &empty);
    } else {
        all = !FFilter->UserIDChk && !FFilter->ProcChk && !FFilter->NoteChk && FFilter->Tag == -100;
    }
    pnlFiltered->SetCaption(all ? QStringLiteral("全件出力") : QStringLiteral("一部出力"));
    ShowOrder();
    ShowList();
}

bool TFMQBCFLogConf::btnExportClick()
{
    // The right is tested here too, since the method can be called without the button.
    if (!FIsSV && !CanOutputMenu(MenuString()))
        return false;
    SetEnabled(false);
    const int n = ColCount();
    const int lines = FCICLogCtrl ? FCICLogCtrl->LogCnt() : 0;
    srgFKiri->SetColCount(n);
    // One row more than the lines, for the titles: log line i goes to row i + 1.
    srgFKiri->SetRowCount(lines + 1);
    for (int c = 0; c < n; ++c)
        srgFKiri->SetCells(c, 0, ColumnTitle(c));
    for (int i = 0; i < lines; ++i) {
        TCICLog* l = FCICLogCtrl->_GetLogData(i);
        for (int c = 0; c < n; ++c) {
            QString t = LineText(i, c);
            // The file gets the detail text as Get_LogOtln returns it, not the Note that the list
            // shows.
            if (!FIsSV && c == 5)
                t = TDMInternalControl::Get_LogOtln(l->Note);
            if (FIsSV && c == 1 && l->Tag < 0)
                t.clear();
            srgFKiri->SetCells(c, i + 1, t);
        }
    }
    bool ok = false;
    try {
        ok = ExportGridText(srgFKiri, FIsSV ? QString() : MenuString(), true, !FIsSV);
    } catch (...) {
        // The form was disabled for the export, so it has to be enabled again before the exception
        // travels on, or the window would stay dead.
        SetEnabled(true);
        throw;
    }
    SetEnabled(true);
    return ok;
}

void TFMQBCFLogConf::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBCFLogConf::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    // Drops the end chosen by a search; the start, the conditions and the order stay.
    FdtEnd = 0;
    ShowPeriod();
    // ReadAndFilter does not fit here, because staff mode also re-reads the filter data between
    // the log read and LogFilter.
    if (FIsSV) {
        FCICLogCtrl->RefreshLogData(FdtStart, FdtEnd, FSortKey, FSVSortKey);
    } else {
        FCICLogCtrl->RefreshLogData(FdtStart, FdtEnd, FSortKey, 0);
        FCICFilterCtrl->RefreshLogFilterData();
    }
    FCICMgr->LogFilter(FFilter, FdtStart, FdtEnd);
    ShowList();
}
