/*
 * Shows twelve months of sales or gross profit as a two-line-per-cell grid with half and full
 * totals, one row per customer, goods item or other key kind. Execute stores the mode and shows
 * the window; FormShow then prepares the month box and titles, and the first FormActivate obtains
 * the conditions and calls Rebuild. Rebuild has TDMSuii produce the row list and copies it into
 * the grid, and the name and ratio toggles rewrite cells from that same list without reading
 * again. Choosing a month cell sets RetKey to 13 and closes, after which Return reads the grid
 * position and hands the selection to the caller.
 */
#include "reports/QBCFSuii.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBAPSuii.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRSuii.h"
#include "reports/QBSLGepo.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QFontMetrics>
#include <algorithm>
#include <memory>

using namespace QBSuii;

namespace {

// The replacement for the condition dialog. It starts empty, in which case FormActivate and
// AskConditions create the real dialog. As a function-local static it is built on first use, so it
// can be set at any point of program start.
TFMQBCFSuii::TCondFunc& SuiiCondFunc()
{
    static TFMQBCFSuii::TCondFunc f;
    return f;
}

// The same arrangement for the dialog that btnF7Click opens; empty means the real dialog runs.
TFMQBCFSuii::TGepoFunc& SuiiGepoFunc()
{
    static TFMQBCFSuii::TGepoFunc f;
    return f;
}

// Background of the total row, background of even rows, the vertical rules, and the text colour of
// a highlighted lower line.
constexpr TColor kCsTotal = RGB(255, 255, 229);
constexpr TColor kCsGrey = RGB(247, 247, 247);
constexpr TColor kCsLine = RGB(9, 89, 48);
constexpr TColor kCsRatio = RGB(204, 68, 41);

// A data row reads in one colour across, its rank and name too: a row
// colour alone leaves those fixed columns in the grid's fixed colour.
void CsPaintRow(TssStringGrid* G, int Row, TColor Color)
{
    G->SetRowColor(Row, Color);
    for (int c = 0; c < G->FixedCols(); ++c)
        G->SetCellColor(c, Row, Color);
}

QString CsEraMonth(int Ym)
{
    // EraDateText gets a full date, so the first day is appended: 202404 becomes 20240401.
    return EraDateText(QStringLiteral("ze\"年\"zm\"月\""), Ym * 100 + 1);
}

QString CsAmount(Currency V)
{
    QString t;
    FormatCurrencyComma(V, t);
    return t;
}

QString CsRatio(Currency V)
{
    return RateText(V);
}

} // namespace

// The function is shared by all instances of the form; setting an empty one brings the real dialog
// back.
void TFMQBCFSuii::SetConditionFunc(TCondFunc Func)
{
    SuiiCondFunc() = std::move(Func);
}

void TFMQBCFSuii::SetGepoFunc(TGepoFunc Func)
{
    SuiiGepoFunc() = std::move(Func);
}

TFMQBCFSuii::TFMQBCFSuii(TComponent* AOwner) : TFMCFMonthInquiry(AOwner, QStringLiteral("TFMQBCFSuii"), 660)
{
    // These panels belong to the header the base class built. The members are only further
    // pointers to them, renamed and placed for this screen.
    pnlUpper = FHeader.Header;
    pnlSuiiName = FHeader.Title;
    pnlCode = FHeader.Code;
    pnlName = FHeader.Tanto;
    pnlUpper->SetName(QStringLiteral("pnlUpper"));
    pnlSuiiName->SetName(QStringLiteral("pnlSuiiName"));
    pnlName->SetName(QStringLiteral("pnlName"));
    pnlUpper->SetBounds(0, 64, 1016, 56);
    pnlCode->SetBounds(4, 32, 60, 22);
    pnlName->SetBounds(71, 32, 327, 22);
    pnlSuiiName->SetBounds(4, 4, 590, 26);
    auto label = [this](const QString& Name, int X, int Y, int W) {
        auto* l = new TLabel(this, pnlUpper);
        l->SetName(Name);
        l->SetBounds(X, Y, W, 16);
        return l;
    };
    // Both labels start at the same height; SetUpperLabels later stacks them, one for each line of
    // a cell.
    lblUpRight1 = label(QStringLiteral("lblUpRight1"), 600, 34, 260);
    lblUpRight2 = label(QStringLiteral("lblUpRight2"), 600, 34, 300);
    lblTani = label(QStringLiteral("lblTani"), 910, 34, 100);
    lblTani->SetCaption(QStringLiteral("（単位：千円）"));

    sgrMain = new TssStringGrid(this, this);
    sgrMain->SetName(QStringLiteral("sgrMain"));
    sgrMain->SetColCount(17);
    sgrMain->SetRowCount(2);
    sgrMain->SetFixedCols(2);
    sgrMain->SetFixedRows(1);
    sgrMain->SetDefaultRowHeight(40);
    sgrMain->SetBounds(4, 124, 1008, 470);
    // Keyboard and double click both end in ChooseCell, so the rules on which cells may be opened
    // stand in one place.
    WireChooseKeys(sgrMain, [this] { ChooseCell(sgrMain->Col(), sgrMain->Row()); });
    WireDblClickCell(sgrMain, [this](int Col, int Row) { ChooseCell(Col, Row); });
    sgrMain->OnEnterCell = [this](TObject*, int Col, int Row) { sgrMainEnterCell(Col, Row); };
    sgrMain->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) { DrawCell(ACol, ARow, Rect); };

    btnF6->OnClick = [this](TObject*) { ToggleRateView(); };
    btnF7->OnClick = [this](TObject*) { btnF7Click(); };
    FDMSuii = new TDMSuii(this);
    InitAPSuiiRec(FAPSuiiRec);
    DoCreate();
}

TFMQBCFSuii::~TFMQBCFSuii()
{
    DoDestroy();
}

// The key kind of the rows. With one dimension the report key itself runs down the grid; with two,
// the rows show the trend key and the report key becomes the group shown in the header.
int TFMQBCFSuii::RowKeyKind() const
{
    return FIsOneDimension ? GetReportKeyKind(FModeEx) : GetTrendKeyKind(FModeEx);
}

// The key kind of the header group, or -1 when there is none.
int TFMQBCFSuii::GroupKind() const
{
    return FIsOneDimension ? -1 : GetReportKeyKind(FModeEx);
}

void TFMQBCFSuii::Execute(int LK_ModeEx, const TAPSuiiRec& LK_APSuii, bool LK_FromDenpyo, QPoint LK_Point)
{
    FModeEx = LK_ModeEx;
    FAPSuiiRec = LK_APSuii;
    FFromDenpyo = LK_FromDenpyo;
    FPoint = LK_Point;
    // The result Return gives if the window closes without a choice. ChooseCell replaces it by 13,
    // a cancelled first condition dialog by 115.
    RetKey = 121;
    // Reset on each opening, because a cancelled condition dialog turns the saving off.
    FIsWriteIniClose = true;
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    QString title;
    MakeSuiiTitle(FModeEx, FIsOneDimension, title);
    SetCaption(title);
    pnlSuiiName->SetCaption(QStringLiteral(" ") + title);
    FF5Mode = nmCode;
    FF6Mode = f6Ritsu;
    // Modes below 162 compare sales with the year before; from 162 on the lower line holds gross
    // profit or its rate.
    FIsUriage = FModeEx < 162;
    // Columns: rank, name, months 1-6, first half, months 7-12, second
    // half, year.
    const int w = std::max(1, QFontMetrics(sgrMain->font()).horizontalAdvance(QLatin1Char('W')));
    // Month columns are nine and total columns ten letters W wide, so the amounts follow the
    // grid's font; the lower bound of 1 keeps the columns visible if the font reports no width.
    sgrMain->SetColWidths(0, 40);
    sgrMain->SetColWidths(1, 258);
    for (int c = 2; c < 17; ++c)
        sgrMain->SetColWidths(c, (c == 8 || c == 15 || c == 16 ? 10 : 9) * w);
    FIsUseTanto = IsUseTanto();
    FIsUseClss = IsUseClss();
    FIsUseCat = IsUseCategory();
    FIsUseGr = IsUseGoodsGr();
    // The explanation of the "other" row is given only where the rows are customers, key kind 1.
    FIsDspSonotaMSG = RowKeyKind() == 1;
    FDMSuii->SetMenuString(MenuString());
    Show();
}

// Fills the slip inquiry's conditions from the chosen cell. Unless RetKey is 13 and the list has
// more than one row, the arguments stay untouched and only the key is returned. The grid and the
// list must still hold what they held when ChooseCell closed the window.
Word TFMQBCFSuii::Return(TLK_APIPDT& LK_APIPDT, TAPSuiiRec& LK_APSuii, QPoint& LK_Point, int& LK_DenStartYMD,
                         int& LK_DenEndYMD)
{
    if (RetKey != 13 || FDMSuii->SuiiList().size() <= 1)
        return RetKey;
    const TCFSuiiRec* r = RowAt(sgrMain->Row());
    StrToFixed(LK_APIPDT.Menu, 2, QStringLiteral("UR"));
    LK_APIPDT.Is_Need_Cstm = true;
    LK_APIPDT.Is_Kakeuri = true;
    LK_APIPDT.Is_Genuri = true;
    LK_APIPDT.Is_Kakesi = false;
    LK_APIPDT.Is_Gensi = false;
    LK_APIPDT.Is_Nyukin = false;
    LK_APIPDT.Is_Siharai = false;
    // The month of the chosen column, not the one in the month box. ChooseCell has already refused
    // total columns, for which this would be 0.
    const int ym = SelectYM();
    LK_APIPDT.Proc_YM = ym;
    if (DM_MOSINFO) {
        // The trade dates cover the chosen month alone, while the slip range runs from the first
        // viewable month to the end of processing index 62.
        const int idx = DM_MOSINFO->YMToProcIdx(ym);
        LK_APIPDT.St_Trd_YMD = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
        LK_APIPDT.Ed_Trd_YMD = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
        LK_DenStartYMD = DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("ST_YMD"));
        LK_DenEndYMD = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    }
    StrToFixed(LK_APIPDT.Order, 12, QStringLiteral("TRD_YMD"));
    if (r) {
        const QString cd = FixedToStr(r->CD1);
        // The mode decides which field takes the row's code. The modes listed come in pairs 11
        // apart, such as 157 and 168 for the goods group. Goods codes stay text; the other codes
        // become numbers, and a text that is no number gives 0. A new mode without a case of its
        // own falls to the customer code.
        switch (FModeEx) {
        case 155: case 156: case 166: case 167:
            StrToFixed(LK_APIPDT.Goods_CD, 16, cd);
            break;
        case 157: case 168:
            LK_APIPDT.Goods_Gr = cd.toInt();
            break;
        case 158: case 159: case 169: case 170:
            LK_APIPDT.Tanto_CD = cd.toInt();
            break;
        case 160: case 171:
            LK_APIPDT.Clss_CD = cd.toInt();
            break;
        case 161: case 172:
            LK_APIPDT.Cstm_Cat = cd.toInt();
            break;
        default:
            LK_APIPDT.Cstm_CD = cd.toInt();
            break;
        }
    }
    LK_APSuii = FAPSuiiRec;
    // This is the month box's month. Together with LK_Point it lets a later Execute with
    // LK_FromDenpyo reopen on the same month and cell.
    LK_APSuii.LK_SelectYM = ChosenProcYM(cbxKikan, FViewStartIdx);
    LK_Point = QPoint(sgrMain->Col(), sgrMain->Row());
    return 13;
}

// The counterpart of btnF7Click, which leaves this window disabled while the monthly report is
// open. Keys 0 and 121 close this window as well; any other key makes it usable again.
void TFMQBCFSuii::AfterCloseGepo(Word Key)
{
    if (Key == 0 || Key == 121) {
        Close();
        return;
    }
    SetEnabled(true);
    activateWindow();
    sgrMain->SetFocus();
}

// Grid row 1 is list entry 0. The header row, and the blank row of an empty list, give null, so
// callers have to test the result. The pointer leads into the list itself and must not be kept
// across a Rebuild.
const TCFSuiiRec* TFMQBCFSuii::RowAt(int Row) const
{
    const QList<TCFSuiiRec>& l = FDMSuii->SuiiList();
    return Row >= 1 && Row <= l.size() ? &l.at(Row - 1) : nullptr;
}

// Turns a grid column into a month index from 0 to 11, stepping over the first-half total in
// column 8: column 7 gives 5, column 9 gives 6 and column 14 gives 11. Other columns give -1.
int TFMQBCFSuii::MonthOfColumn(int Col)
{
    if (Col >= 2 && Col <= 7)
        return Col - 2;
    if (Col >= 9 && Col <= 14)
        return Col - 3;
    return -1;
}

// Index into the Total_ arrays: 0 first half, 1 second half, 2 year, and -1 for columns that are
// no totals.
int TFMQBCFSuii::TotalOfColumn(int Col)
{
    return Col == 8 ? 0 : Col == 15 ? 1 : Col == 16 ? 2 : -1;
}

// The current column's month as a number, or 0 on a name or total column and when the title list
// has no such entry.
int TFMQBCFSuii::SelectYM() const
{
    const int m = MonthOfColumn(sgrMain->Col());
    return m < 0 ? 0 : FDMSuii->SuiiTitleList().value(m).toInt();
}

QString TFMQBCFSuii::KindCode() const
{
    const TCFSuiiRec* r = RowAt(sgrMain->Row());
    return r ? FixedToStr(r->CD1) : QString();
}

QString TFMQBCFSuii::KindName() const
{
    const TCFSuiiRec* r = RowAt(sgrMain->Row());
    return r ? FixedToStr(r->Name1) : QString();
}

// Only the four goods modes have a goods item in the row; the others return 0 without a lookup.
int TFMQBCFSuii::GoodsSeq()
{
    if (FModeEx != 155 && FModeEx != 156 && FModeEx != 166 && FModeEx != 167)
        return 0;
    return FDMSuii->GetGoodsSeq(KindCode());
}

void TFMQBCFSuii::SetFunctionKeys()
{
    const int key = RowKeyKind();
    // The name line can be switched for customers (1) and goods (3) only, so other kinds pass 0;
    // ToggleNameLine ignores them too.
    SetMonthInquiryKeys(this, key == 1 ? 3618 : key == 3 ? 3619 : 0);
    BeginFunctionButtonUpdate();
    SetFunctionButton(7, 5625);
    EndFunctionButtonUpdate();
    SetReportToolBar(this);
    SetRateKeyCaption();
}

void TFMQBCFSuii::FormShow(TObject* Sender)
{
    if (!FIsOneDimension)
        SetKeyPanelWidths(pnlCode, pnlName, GroupKind());
    TFMCFMonthInquiry::FormShow(Sender);
    DspGuideMessage(QStringLiteral("ファンクション・キーで処理を選択してください。"));
    SetFunctionKeys();
    pnlCode->setVisible(!FIsOneDimension);
    pnlName->setVisible(!FIsOneDimension);
    pnlUpper->SetColor(GetHeadPanelColor());
    // Processing index of the first month offered in the box. An item's position plus this value
    // is its processing index, which is why the two are always passed together.
    FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 60;
    if (DM_MOSINFO) {
        const QStringList items = ProcMonthItems(FViewStartIdx, DM_MOSINFO->Tougetu());
        cbxKikan->SetItems(items);
        // After a return from the slips the month handed back is selected, otherwise the month of
        // the work date.
        const int idx = FFromDenpyo ? DM_MOSINFO->YMToProcIdx(FAPSuiiRec.LK_SelectYM)
                                    : DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd);
        const int item = idx - FViewStartIdx;
        // With a start index of 49, processing index 61 selects item 12. Index 0, or one outside
        // the box, selects the last item.
        cbxKikan->SetItemIndex(idx != 0 && item >= 0 && item < items.size() ? item : items.size() - 1);
    }
    // Remembered so that cbxKikanClick can tell a real change of month from a click on the same
    // item.
    FNowItemIdx = cbxKikan->ItemIndex();
    // A fresh opening starts from blank conditions, and the month is set after the reset. On a
    // return from the slips the conditions given to Execute stay.
    if (!FFromDenpyo) {
        InitAPSuiiRec(FAPSuiiRec);
        FAPSuiiRec.LK_SelectYM = ChosenProcYM(cbxKikan, FViewStartIdx);
    }
    // Each mode keeps its own remembered conditions. FormClose also takes an empty name as a sign
    // that there is nowhere to save.
    FSectionName = QStringLiteral("TFMQBCFSuii/") + QString::number(FModeEx);
    for (int c = 0; c < 17; ++c) {
        sgrMain->SetFixedColAlignment(c, c == 1 ? TAlignment::taLeftJustify : TAlignment::taCenter);
        sgrMain->SetColAlignment(c, c == 1 ? TAlignment::taLeftJustify : TAlignment::taRightJustify);
    }
    // No list has been read at this point on a first opening, so the month headings may be blank
    // until Rebuild sets them again.
    SetTitles();
    SetDrillPanelVisible(true);
}

void TFMQBCFSuii::FormActivate(TObject* Sender)
{
    TFMCFMonthInquiry::FormActivate(Sender);
    // Activation happens again whenever the user comes back to the window; only the first one may
    // ask for conditions and read.
    if (!FFirst)
        return;
    FFirst = false;
    if (!FFromDenpyo) {
        // WriteSuiiConditions writes Term on each save, so an empty Term means nothing was saved
        // for this mode and the dialog has to be shown.
        if (!ReadCompanyIni(FSectionName, QStringLiteral("Term")).trimmed().isEmpty()) {
            const int ym = FAPSuiiRec.LK_SelectYM;
            ReadConditions();
            FAPSuiiRec.LK_SelectYM = ym;
        } else {
            // The dialog edits a copy, so a cancel leaves the form's own conditions as they were.
            TAPSuiiRec r = FAPSuiiRec;
            const bool ok = SuiiCondFunc() ? SuiiCondFunc()(this, r) : [&] {
                std::unique_ptr<TFMQBAPSUII> d(new TFMQBAPSUII(this));
                d->SetMenuString(MenuString());
                return d->Execute(FModeEx, r, true);
            }();
            if (!ok) {
                RetKey = 115;
                // Without this FormClose would save Term, and the next opening would take the
                // cancelled conditions as remembered ones instead of asking.
                FIsWriteIniClose = false;
                Close();
                return;
            }
            FAPSuiiRec = r;
        }
    }
    Rebuild(true);
    ShowSuiiName(false);
    sgrMain->SetFocus();
}

// Brings list, grid and labels in line with FAPSuiiRec. ReadBase reads the base data again; with
// false the list is only formed anew from the base already there. The list has to be ready before
// ShowList and SetUpperLabels, since both take the month titles from it.
void TFMQBCFSuii::Rebuild(bool ReadBase)
{
    if (ReadBase)
        FDMSuii->MakeBaseSuiiList(FModeEx, FAPSuiiRec);
    FDMSuii->ReConstSuiiList(FAPSuiiRec, false);
    ShowGroupKey();
    ClearGrid();
    ShowList();
    SetUpperLabels();
    SetRateKeyCaption();
}

void TFMQBCFSuii::ShowSuiiName(bool HalfWidth)
{
    QString sort;
    GetSuiiSortCaption(FAPSuiiRec.LK_SortMode, FModeEx, FAPSuiiRec.LK_Term != 0, sort);
    // The opening writes the sort caption in full-width parentheses, the
    // condition dialog in half-width ones.
    pnlSuiiName->SetCaption(HalfWidth ? QStringLiteral(" %1 (%2)").arg(Caption(), sort)
                                      : QStringLiteral(" %1 （%2）").arg(Caption(), sort));
}

// In two-dimensional modes the group code stands in LK_CodeStart2. Without one both panels are
// emptied, so no earlier group stays on display.
void TFMQBCFSuii::ShowGroupKey()
{
    if (FIsOneDimension)
        return;
    const QString code = FixedToStr(FAPSuiiRec.LK_CodeStart2).trimmed();
    if (code.isEmpty()) {
        pnlCode->SetCaption(QString());
        pnlName->SetCaption(QString());
        return;
    }
    pnlCode->SetCaption(code);
    QString nm;
    TFMQBAPSUII::KeyName(GroupKind(), code, nm);
    pnlName->SetCaption(QStringLiteral(" ") + nm);
}

void TFMQBCFSuii::SetTitles()
{
    // Every cell holds two lines, so that each stands on the upper one.
    QString rankTitle;
    // A sorted list has a rank in the first column; up to ssmInitial the heading says row instead.
    JoinWithLineBreak(FAPSuiiRec.LK_SortMode > ssmInitial ? QStringLiteral("順位") : QStringLiteral(" 行 "), QString(), rankTitle);
    sgrMain->SetCells(0, 0, rankTitle);
    QString first, second;
    const int key = RowKeyKind();
    // The key kinds are 1 customer, 3 goods, 6 goods group, 0 staff, 4 department; the rest is the
    // customer category, whose name is looked up. For customers and goods the second line follows
    // FF5Mode and must match what GetNameCell puts there.
    if (key == 1) {
        first = QStringLiteral("得意先名");
        second = FF5Mode == nmCode ? QStringLiteral("得意先コード  頭")
                                   : FF5Mode == nmName ? QStringLiteral("営業所名") : QStringLiteral("担当者");
    } else if (key == 3) {
        first = QStringLiteral("商品名");
        second = FF5Mode == nmCode ? QStringLiteral("商品コード　　    頭")
                                   : FF5Mode == nmName ? QStringLiteral("規格") : QStringLiteral("商品組");
    } else if (key == 6) {
        first = QStringLiteral("商品組");
        second = QStringLiteral("商品組コード");
    } else if (key == 0) {
        first = QStringLiteral("担当者");
        second = FIsUseClss ? QStringLiteral("担当者コード  (部門)") : QStringLiteral("担当者コード");
    } else if (key == 4) {
        first = QStringLiteral("部門名");
        second = QStringLiteral("部門コード");
    } else {
        QString cat;
        GetKeyKindName(5, cat);
        first = cat + QStringLiteral("名");
        second = cat + QStringLiteral("コード");
    }
    QString t;
    JoinWithLineBreak(first, second, t);
    sgrMain->SetCells(1, 0, t);
    const QStringList& months = FDMSuii->SuiiTitleList();
    for (int c = 2; c < 17; ++c) {
        const int m = MonthOfColumn(c);
        QString head;
        if (m >= 0) {
            head = months.isEmpty() ? QString() : CsEraMonth(months.value(m).toInt());
        } else {
            // LK_Term 0 is the fiscal year, with half-year and year headings; otherwise the twelve
            // months are a running period and the headings say subtotal and total.
            const bool kisyu = FAPSuiiRec.LK_Term == 0;
            const int j = TotalOfColumn(c);
            head = j == 0 ? (kisyu ? QStringLiteral("上期計") : QStringLiteral("小計"))
                   : j == 1 ? (kisyu ? QStringLiteral("下期計") : QStringLiteral("小計"))
                            : (kisyu ? QStringLiteral("年計") : QStringLiteral("合計"));
        }
        JoinWithLineBreak(head, QString(), t);
        sgrMain->SetCells(c, 0, t);
    }
}

// Builds the two lines of the name column. FillRows and ToggleNameLine both use it; Switched tells
// the rewriting by F5 from the first filling.
QString TFMQBCFSuii::GetNameCell(const TCFSuiiRec& R, bool Switched) const
{
    const QString name1 = FixedToStr(R.Name1);
    // Sum rows have no code, so their second line is empty. Subtotals and totals are indented by
    // ten spaces, the "other" row is not.
    if (R.IsSubTotal || R.IsOther || R.IsTotal) {
        QString t;
        JoinWithLineBreak(R.IsOther ? name1 : QString(10, QLatin1Char(' ')) + name1, QString(), t);
        return t;
    }
    QString line2;
    const int key = RowKeyKind();
    const QString cd = FixedToStr(R.CD1);
    // The staff member of a customer and the goods group of goods: the
    // name padded and the code. Built with the grid, the "none" parent has
    // no line; rewritten by F5 it shows its name alone.
    auto parentLine = [&R, Switched](int Width, int NoneCode, int Digits) {
        const QString name = PadText(FixedToStr(R.Name3), Width, true);
        if (R.CD3 == NoneCode)
            return Switched ? name : QString();
        // The code is filled with zeros to the given digits: 12 with three digits gives "(012)".
        return name + QStringLiteral("(%1)").arg(R.CD3, Digits, 10, QLatin1Char('0'));
    };
    switch (key) {
    case 1:
        line2 = FF5Mode == nmCode ? cd + QStringLiteral("        ") + PadText(FixedToStr(R.Initial), 2, true)
                : FF5Mode == nmName ? FixedToStr(R.SubName1)
                                    : Switched ? parentLine(20, 999999, 6) : parentLine(18, 999999, 3);
        break;
    case 3:
        line2 = FF5Mode == nmCode ? PadText(cd, 16, true) + QStringLiteral("  ") + PadText(FixedToStr(R.Initial), 2, true)
                : FF5Mode == nmName ? FixedToStr(R.SubName1)
                                    : Switched ? parentLine(18, 999, 3) : parentLine(20, 999, 3);
        break;
    case 0:
        // The department is added only where departments are in use, so 7 appears as "(007)".
        line2 = cd + (FIsUseClss ? QString::asprintf("  (%.3d)", R.CD3) : QString());
        break;
    default:
        line2 = cd;
        break;
    }
    QString t;
    JoinWithLineBreak(name1, line2, t);
    return t;
}

// Both lines of one amount cell, made from the list alone, so the view can change without a query.
// SuiiDspIdx is the last month with current figures; what appears after it depends on the term and
// the view.
QString TFMQBCFSuii::CellText(int Col, int Row) const
{
    const TCFSuiiRec* r = RowAt(Row);
    if (!r || Col < 2)
        return QString();
    const int dsp = FDMSuii->SuiiDspIdx();
    const bool kisyu = FAPSuiiRec.LK_Term == 0;
    QString upper, lower;
    const int m = MonthOfColumn(Col);
    if (m >= 0) {
        // With a display index of 3, column 6 is month 4 and counts as later.
        const bool later = m > dsp;
        if (FF6Mode == f6Gak) {
            if (FIsUriage) {
                // In the fiscal view of sales a later month still shows last year's amount below,
                // with the upper line blank. In the running period both lines are filled.
                upper = later && kisyu ? QString() : CsAmount(r->Month_Gak1[m]);
                lower = CsAmount(r->Month_Gak2[m]);
            } else if (!(later && kisyu)) {
                // Gross profit has no previous year on the lower line, so later months of the
                // fiscal year stay blank altogether.
                upper = CsAmount(r->Month_Gak1[m]);
                lower = CsAmount(r->Month_Gak2[m]);
            }
        } else {
            if (later && kisyu)
                return QString();
            upper = CsAmount(r->Month_Gak1[m]);
            // The rate is left out where the list marks it as not displayable, and for later
            // months even if the amount is shown.
            if (r->Dsp_Rate[m] && !later)
                lower = CsRatio(r->Month_Rate[m]);
        }
    } else {
        const int j = TotalOfColumn(Col);
        // The second half starts at month index 6, so its total stays blank until the display
        // index gets there.
        if (j == 1 && dsp <= 5)
            return QString();
        upper = CsAmount(r->Total_Gak1[j]);
        if (FF6Mode == f6Gak)
            lower = CsAmount(r->Total_Gak2[j]);
        else if (r->Total_Dsp_Rate[j])
            lower = CsRatio(r->Total_Rate[j]);
    }
    QString t;
    JoinWithLineBreak(upper, lower, t);
    return t;
}

// Decides from the cell's displayed text, not from the list, whether the lower line is an abnormal
// ratio. For "1,234" over "85.3" the tested value is 85.3. The text format of CellText and this
// parsing therefore have to change together.
bool TFMQBCFSuii::IsHighlighted(int Col, int Row) const
{
    if (FF6Mode != f6Ritsu || Col < 2 || Row < 1 || FDMSuii->SuiiList().size() <= 1)
        return false;
    const QString text = sgrMain->Cells(Col, Row);
    const int br = text.indexOf(QLatin1Char('\n'));
    if (br < 0)
        return false;
    QString lower = text.mid(br + 1).trimmed();
    // The thousands separators must go, or the numeric test would refuse larger values.
    lower.remove(QLatin1Char(','));
    if (lower.isEmpty() || lower == QLatin1String("0") || !IsNumericString(lower))
        return false;
    return TDMSuii::IsAbnormalValue(FAPSuiiRec, Currency(lower.toDouble()));
}

// Expects ShowList to have set the row count. List entry i goes to grid row i + 1, and a rank of 0
// is shown blank.
void TFMQBCFSuii::FillRows()
{
    const QList<TCFSuiiRec>& list = FDMSuii->SuiiList();
    for (int i = 0; i < list.size(); ++i) {
        const TCFSuiiRec& r = list.at(i);
        const int g = i + 1;
        QString rank;
        JoinWithLineBreak(r.Rank != 0 ? QString::number(r.Rank) : QString(), QString(), rank);
        sgrMain->SetCells(0, g, rank);
        sgrMain->SetCells(1, g, GetNameCell(r));
        // The total row has its own colour; the others alternate, beginning with white on row 1.
        CsPaintRow(sgrMain, g, r.IsTotal ? kCsTotal : (g % 2 == 1 ? clWhite : kCsGrey));
        for (int c = 2; c < 17; ++c)
            sgrMain->SetCells(c, g, CellText(c, g));
    }
}

// Texts and colours are wiped while the rows still exist. Shrinking first would leave it to the
// grid whether old contents return when it grows again.
void TFMQBCFSuii::ClearGrid()
{
    for (int r = 1; r < sgrMain->RowCount(); ++r) {
        for (int c = 0; c < sgrMain->ColCount(); ++c)
            sgrMain->SetCells(c, r, QString());
        CsPaintRow(sgrMain, r, clWhite);
    }
    sgrMain->SetRowCount(2);
}

void TFMQBCFSuii::ShowList()
{
    SetTitles();
    const int rows = static_cast<int>(FDMSuii->SuiiList().size());
    // One row below the header always remains, even for an empty list; RowAt gives null for it.
    sgrMain->SetRowCount(std::max(2, rows + 1));
    FillRows();
    // While FFromDenpyo is set, the cell handed to Execute is selected again, provided it still
    // lies inside the grid and on an amount column. Fewer rows than before lead to the first cell.
    if (FFromDenpyo && FPoint.y() >= 1 && FPoint.y() < sgrMain->RowCount() && FPoint.x() >= 2 && FPoint.x() < 17) {
        sgrMain->SetCol(FPoint.x());
        sgrMain->SetRow(FPoint.y());
    } else {
        sgrMain->SetCol(2);
        sgrMain->SetRow(1);
    }
    // Called directly so that the F7 button is right for the new list even if the selected
    // position did not change.
    sgrMainEnterCell(sgrMain->Col(), sgrMain->Row());
    sgrMain->update();
}

// Explains the two lines of a cell. The wording depends on mode, term and view, so both Rebuild
// and ToggleRateView must call it.
void TFMQBCFSuii::SetUpperLabels()
{
    const bool kisyu = FAPSuiiRec.LK_Term == 0;
    if (FIsUriage)
        lblUpRight1->SetCaption(kisyu ? QStringLiteral("上段：当期月別売上高  ") : QStringLiteral("上段：当年月別売上高  "));
    else
        lblUpRight1->SetCaption(QStringLiteral("上段：月別売上高  "));
    if (FF6Mode == f6Ritsu) {
        // The ratio to the previous year is cumulative, so the label names the first month of the
        // list as its start.
        const QString first = CsEraMonth(FDMSuii->SuiiTitleList().value(0).toInt());
        lblUpRight2->SetCaption(FIsUriage ? QStringLiteral("下段：%1からの累計額の前年比  ").arg(first)
                                          : QStringLiteral("下段：月別粗利率  "));
    } else {
        lblUpRight2->SetCaption(!FIsUriage ? QStringLiteral("下段：月別粗利額  ")
                                : kisyu    ? QStringLiteral("下段：前期月別売上高  ")
                                           : QStringLiteral("下段：前年月別売上高  "));
    }
    lblUpRight1->SetBounds(lblUpRight2->x(), 20, 300, 14);
    lblUpRight2->SetBounds(lblUpRight2->x(), 36, 300, 14);
}

void TFMQBCFSuii::SetRateKeyCaption()
{
    int msg = 0;
    if (FF6Mode == f6Ritsu)
        msg = !FIsUriage ? 5523 : FAPSuiiRec.LK_Term == 0 ? 5520 : 5521;
    else
        msg = FIsUriage ? 5522 : 5524;
    BeginFunctionButtonUpdate();
    SetFunctionButton(6, msg);
    EndFunctionButtonUpdate();
}

// F5 steps the second name line from code to second name to staff or goods group and back to code.
// Only the heading and the name column are rewritten.
void TFMQBCFSuii::ToggleNameLine()
{
    const int key = RowKeyKind();
    if (key != 1 && key != 3)
        return;
    FF5Mode = FF5Mode == nmCode ? nmName : FF5Mode == nmName ? nmTantOrGR : nmCode;
    SetTitles();
    const QList<TCFSuiiRec>& list = FDMSuii->SuiiList();
    for (int i = 0; i < list.size(); ++i)
        sgrMain->SetCells(1, i + 1, GetNameCell(list.at(i), true));
    // Back at the code, the key gets the same message that SetFunctionKeys gives it at the start.
    const int next = FF5Mode == nmName ? (key == 1 ? 5412 : 5413) : FF5Mode == nmTantOrGR ? 3620 : (key == 1 ? 3618 : 3619);
    BeginFunctionButtonUpdate();
    SetFunctionButton(5, next);
    EndFunctionButtonUpdate();
}

// Switches the lower line between ratio and amount. The state has to change first, because
// CellText and IsHighlighted both read it.
void TFMQBCFSuii::ToggleRateView()
{
    FF6Mode = FF6Mode == f6Ritsu ? f6Gak : f6Ritsu;
    const int rows = static_cast<int>(FDMSuii->SuiiList().size());
    for (int g = 1; g <= rows; ++g)
        for (int c = 2; c < 17; ++c)
            sgrMain->SetCells(c, g, CellText(c, g));
    SetUpperLabels();
    SetRateKeyCaption();
    sgrMain->update();
}

void TFMQBCFSuii::cbxKikanClick()
{
    const int item = cbxKikan->ItemIndex();
    // Choosing the same month again does not repeat the query; the focus returns to the grid
    // either way.
    if (item != FNowItemIdx) {
        FAPSuiiRec.LK_SelectYM = ChosenProcYM(cbxKikan, FViewStartIdx);
        Rebuild(true);
        FNowItemIdx = item;
    }
    if (isVisible())
        sgrMain->SetFocus();
}

void TFMQBCFSuii::mnuitmRefreshClick(TObject* Sender)
{
    TFMCFMonthInquiry::mnuitmRefreshClick(Sender);
    FAPSuiiRec.LK_SelectYM = ChosenProcYM(cbxKikan, FViewStartIdx);
    Rebuild(true);
}

// Asks for new conditions and returns false, with nothing changed, when the dialog is cancelled.
bool TFMQBCFSuii::AskConditions()
{
    TAPSuiiRec r = FAPSuiiRec;
    bool ok = false;
    if (SuiiCondFunc()) {
        ok = SuiiCondFunc()(this, r);
    } else {
        std::unique_ptr<TFMQBAPSUII> d(new TFMQBAPSUII(this));
        d->SetMenuString(MenuString());
        ok = d->Execute(FModeEx, r, true);
    }
    if (!ok)
        return false;
    // Compared before FAPSuiiRec is overwritten. Only a different term needs the base data read
    // again; the other conditions are applied when the list is formed anew.
    const bool termChanged = r.LK_Term != FAPSuiiRec.LK_Term;
    FAPSuiiRec = r;
    // The month box stays in charge of the month, whatever the dialog's record holds.
    FAPSuiiRec.LK_SelectYM = ChosenProcYM(cbxKikan, FViewStartIdx);
    Rebuild(termChanged);
    ShowSuiiName(true);
    return true;
}

// Offers F7 only on a month with current figures in an ordinary row, and not before the first
// viewable month. btnF7Click relies on the resulting button state.
void TFMQBCFSuii::sgrMainEnterCell(int Col, int Row)
{
    const TCFSuiiRec* r = RowAt(Row);
    const int m = MonthOfColumn(Col);
    bool on = r && m >= 0 && m <= FDMSuii->SuiiDspIdx() && !(r->IsSubTotal || r->IsOther || r->IsTotal);
    if (on && DM_MOSINFO) {
        const int ym = FDMSuii->SuiiTitleList().value(m).toInt();
        on = ym >= DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("PROC_YM"));
    }
    BeginFunctionButtonUpdate();
    SetFunctionButton(7, on ? 5625 : 0);
    EndFunctionButtonUpdate();
}

// Opens the slips of one row and month. Cells without a single key or month behind them are left
// without closing: totals, subtotals, later months and months before the first viewable one.
void TFMQBCFSuii::ChooseCell(int Col, int Row)
{
    FCol = Col;
    FRow = Row;
    const TCFSuiiRec* r = RowAt(Row);
    const int m = MonthOfColumn(Col);
    if (!r || m < 0 || m > FDMSuii->SuiiDspIdx())
        return;
    if (r->IsSubTotal || r->IsTotal)
        return;
    // The "other" row gathers several keys, so there is nothing to open; for customers a note is
    // shown instead if a handler is set.
    if (r->IsOther) {
        if (FIsDspSonotaMSG && OtherNote) {
            const bool dspToku = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_TOKU_GEPO")) == 1;
            OtherNote(true, FDMSuii->SonotaCnt() == 0, dspToku);
        }
        return;
    }
    const int ym = FDMSuii->SuiiTitleList().value(m).toInt();
    if (DM_MOSINFO && ym < DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("PROC_YM")))
        return;
    // Return reads the position from the grid, so the cell that was chosen has to be the current
    // one before the window closes.
    sgrMain->SetCol(Col);
    sgrMain->SetRow(Row);
    RetKey = 13;
    Close();
}

void TFMQBCFSuii::btnF7Click()
{
    if (!btnF7->isEnabled())
        return;
    // The screen waits, disabled, for the monthly report it opens.
    SetEnabled(false);
    int mode = 0;
    int result = 0;
    try {
        if (SuiiGepoFunc()) {
            result = SuiiGepoFunc()(this, mode);
        } else {
            std::unique_ptr<TFMQBSLGepo> d(new TFMQBSLGepo(this));
            d->SetMenuString(MenuString());
            result = d->Execute(SelectYM(), FModeEx, mode, KindName());
        }
    } catch (...) {
        // An error in the dialog must not leave the window disabled for good.
        SetEnabled(true);
        throw;
    }
    // Without a confirmed dialog and a report mode no report opens, so nothing would call
    // AfterCloseGepo and the window is enabled here.
    if (result != 1 || mode == 0) {
        SetEnabled(true);
        sgrMain->SetFocus();
        return;
    }
    // From here the window stays disabled; the report receives this form, and AfterCloseGepo ends
    // the waiting.
    auto* c = TFMWGPR_001::Create<TFMMCGEPO>(this);
    c->SetMenuString(MenuString());
    c->ExecuteFromSuii(QStringLiteral("GEPPO"), mode, this);
}

void TFMQBCFSuii::PrintOut(bool Preview)
{
    if (!CanOutputMenu(MenuString()))
        return;
    TAPSuiiRec r = FAPSuiiRec;
    // Printing works on a copy with the month of the box, leaving the screen's conditions alone.
    r.LK_SelectYM = ChosenProcYM(cbxKikan, FViewStartIdx);
    std::unique_ptr<TFMQBPRSuii> p(TFMQBPR_001::Create<TFMQBPRSuii>(this));
    p->SetMenuString(MenuString());
    // The callback refers to the local p and r, so it has to run before this method returns.
    PrintWithPreview(Preview, [&] { p->Execute(FModeEx, r); });
}

// Paints highlighted ratio cells again in two colours, which a plain cell text cannot have, and
// draws the vertical rules. Other cells keep the grid's own drawing.
void TFMQBCFSuii::DrawCell(int ACol, int ARow, TRect Rect)
{
    if (ARow < 1)
        return;
    TCanvas& cv = sgrMain->Canvas();
    if (IsHighlighted(ACol, ARow)) {
        const bool current = ACol == sgrMain->Col() && ARow == sgrMain->Row();
        const QString text = sgrMain->Cells(ACol, ARow);
        // IsHighlighted has already made sure that the text contains a line break.
        const int br = text.indexOf(QLatin1Char('\n'));
        const QString upper = text.left(br).remove(QLatin1Char('\r'));
        const QString lower = text.mid(br + 1);
        cv.Brush.Color = current ? clHighlight : sgrMain->RowColor(ARow);
        cv.FillRect(Rect);
        cv.Font.Color = current ? clHighlightText : clBlack;
        cv.Font.Style = TFontStyles();
        // Each line is centred in its half and ends 3 pixels from the right edge. In a cell 40
        // high, text 14 high starts at 4 in the upper half and at 23 in the lower.
        const int h = (Rect.Bottom - Rect.Top) / 2;
        cv.TextRect(Rect, Rect.Right - cv.TextWidth(upper) - 3, Rect.Top + (h - cv.TextHeight(upper)) / 2 + 1, upper);
        cv.Font.Color = current ? clHighlightText : kCsRatio;
        cv.Font.Style = TFontStyles(fsBold);
        cv.TextRect(Rect, Rect.Right - cv.TextWidth(lower) - 3, Rect.Top + h + (h - cv.TextHeight(lower)) / 2, lower);
        // The canvas is shared by the cells, so bold must not carry over to the next one.
        cv.Font.Style = TFontStyles();
    }
    // The rules stand at the right of the name, of each block of six months and of each total; the
    // header row is left out above.
    if (ACol == 1 || ACol == 7 || ACol == 8 || ACol == 14 || ACol == 15 || ACol == 16) {
        cv.Pen.Color = kCsLine;
        cv.MoveTo(Rect.Right - 1, Rect.Top);
        cv.LineTo(Rect.Right - 1, Rect.Bottom);
    }
}

namespace QBSuii {

// Loads remembered conditions and forces them into valid ranges, since the stored text may be
// missing or altered. LK_SelectYM is not stored and stays as the caller set it.
void ReadSuiiConditions(const QString& Section, TAPSuiiRec& Rec, int DefaultSortMode)
{
    auto num = [&Section](const char* Key, int Default) {
        bool ok = false;
        const int v = ReadCompanyIni(Section, QLatin1String(Key)).trimmed().toInt(&ok);
        // A missing or non-numeric entry gives the default, while a stored 0 is kept.
        return ok ? v : Default;
    };
    auto text = [&Section](const char* Key, char16_t(&Field)[17]) {
        // The field has 17 units, 16 for the code and one for the end, so longer texts are cut.
        StrToFixed(Field, 16, ReadCompanyIni(Section, QLatin1String(Key)).trimmed().left(16));
    };
    Rec.LK_Term = num("Term", 0) == 0 ? 0 : 1;
    text("CodeStart1", Rec.LK_CodeStart1);
    text("CodeEnd1", Rec.LK_CodeEnd1);
    text("CodeStart2", Rec.LK_CodeStart2);
    text("CodeEnd2", Rec.LK_CodeEnd2);
    Rec.LK_AbnormalLess = std::max(0, num("AbnormalLess", 0));
    Rec.LK_AbnormalMore = std::max(0, num("AbnormalMore", 0));
    Rec.LK_RankingStart = std::max(0, num("RankingStart", 0));
    Rec.LK_RankingEnd = std::max(0, num("RankingEnd", 0));
    // Clamped before the cast, so a stored 9 becomes sort mode 5 and no value outside the range
    // gets into the enumeration.
    Rec.LK_SortMode = static_cast<TSuiiSortMode>(std::clamp(num("SortMode", DefaultSortMode), 0, 5));
    Rec.LK_AscendSort = num("AscendSort", 0) == 1;
    Rec.LK_TogetuZeroDataCheck = num("TogetuZeroDataCheck", 0) == 1;
    Rec.LK_TokiZeroDataCheck = num("TokiZeroDataCheck", 0) == 1;
}

// Writes the keys that ReadSuiiConditions reads; a new condition has to be added to both. Flags
// are stored as 1 and 0 because the reader accepts only 1 as true.
void WriteSuiiConditions(const QString& Section, const TAPSuiiRec& Rec)
{
    auto put = [&Section](const char* Key, const QString& V) { WriteCompanyIni(Section, QLatin1String(Key), V); };
    auto num = [&put](const char* Key, int V) { put(Key, QString::number(V)); };
    num("Term", Rec.LK_Term);
    put("CodeStart1", FixedToStr(Rec.LK_CodeStart1));
    put("CodeEnd1", FixedToStr(Rec.LK_CodeEnd1));
    put("CodeStart2", FixedToStr(Rec.LK_CodeStart2));
    put("CodeEnd2", FixedToStr(Rec.LK_CodeEnd2));
    num("AbnormalLess", Rec.LK_AbnormalLess);
    num("AbnormalMore", Rec.LK_AbnormalMore);
    num("RankingStart", Rec.LK_RankingStart);
    num("RankingEnd", Rec.LK_RankingEnd);
    num("SortMode", static_cast<int>(Rec.LK_SortMode));
    num("AscendSort", Rec.LK_AscendSort ? 1 : 0);
    num("TogetuZeroDataCheck", Rec.LK_TogetuZeroDataCheck ? 1 : 0);
    num("TokiZeroDataCheck", Rec.LK_TokiZeroDataCheck ? 1 : 0);
}

} // namespace QBSuii

void TFMQBCFSuii::ReadConditions()
{
    // Sort mode 1 applies when none is stored.
    QBSuii::ReadSuiiConditions(FSectionName, FAPSuiiRec, 1);
}

void TFMQBCFSuii::WriteConditions()
{
    QBSuii::WriteSuiiConditions(FSectionName, FAPSuiiRec);
}

void TFMQBCFSuii::FormClose(TObject* Sender, TCloseAction& Action)
{
    // Conditions are saved on closing whatever the result key, except after a cancelled first
    // dialog or if FormShow never set the section.
    if (FIsWriteIniClose && !FSectionName.isEmpty())
        WriteConditions();
    TFMCFMonthInquiry::FormClose(Sender, Action);
}
