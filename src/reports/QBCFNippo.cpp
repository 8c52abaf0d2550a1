/*
 * Shows the figures of one day and of its month, one line per partner, goods item or other kind,
 * and lets the user drill into a line. Execute stores mode and conditions and shows the form;
 * FormShow sets up the grids, and the first FormActivate settles the conditions and fills them.
 * MakeList builds FList for the day in the date input and DispList writes it into both grids, so a
 * grid row r stands for FList entry r - 1. Choosing a detail row closes with 13, after which
 * Return turns that row into search conditions for the caller. FormClose stores layouts,
 * conditions and the grid choice by mode.
 */
#include "reports/QBCFNippo.h"

#include "controls/ssButtons.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBAPNippo.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRNippo.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace {

// Splits a cell into two lines: the day above and the month below for figures, name above code for
// the name column.
const QString kCnCrLf = QStringLiteral("\r\n");
constexpr TColor kCnTotal = RGB(255, 255, 229);

TFMCFNippo::TCondFunc& NippoCondFunc()
{
    // A static inside the function exists from its first use on, whatever order the program's
    // globals are built in.
    static TFMCFNippo::TCondFunc f;
    return f;
}

// The figures a column shows.
enum TCnCol {
    cnGrossSu, cnGrossGak, cnReturnSu, cnReturnGak, cnDiscount, cnDiscRet, cnDiscRetRatio, cnNetSu, cnNetGak,
    cnProfit, cnProfitRatio, cnStock
};

// The figures in their order of design; entry i belongs to design column i + 2, after the line
// number and the name. The number of entries plus 2 must agree with ColCount, and DispList and
// InitScreen both rely on this order. Layouts 0 and 1 serve all kinds but goods, 2 and 3 goods;
// the even ones are sales and carry the profit columns.
QList<int> CnColumns(int Layout, bool Kanni)
{
    const bool sales = Layout == 0 || Layout == 2;
    if (Layout <= 1) {
        QList<int> c{cnGrossGak, cnDiscRet, cnDiscRetRatio, cnNetGak};
        if (sales)
            c << cnProfit << cnProfitRatio;
        return c;
    }
    if (Kanni)
        return sales ? QList<int>{cnGrossGak, cnReturnGak, cnDiscount, cnNetGak, cnProfit}
                     : QList<int>{cnGrossGak, cnReturnGak, cnDiscount, cnDiscRetRatio, cnNetGak};
    QList<int> c{cnGrossSu, cnGrossGak, cnReturnSu, cnReturnGak, cnDiscount, cnDiscRetRatio, cnNetSu, cnNetGak};
    if (sales)
        c << cnProfit << cnProfitRatio;
    c << cnStock;
    return c;
}

QString CnAmount(Currency V)
{
    QString t;
    FormatCurrencyComma(V, t);
    return t;
}

QString CnRatio(Currency A, Currency B)
{
    QString t;
    FormatRatio(0, t, A.ToDouble(), B.ToDouble());
    return t;
}

} // namespace

void TFMCFNippo::SetConditionFunc(TCondFunc Func)
{
    NippoCondFunc() = std::move(Func);
}

TFMCFNippo::TFMCFNippo(TComponent* AOwner) : TFMCFMonthInquiry(AOwner, QStringLiteral("TFMCFNippo"), 660, false)
{
    // Only F10 and a chosen row change this, so the close box answers 115 just as F4 does.
    RetKey = 115;
    pnlHeader = new TPanel(this, this);
    pnlHeader->SetName(QStringLiteral("pnlHeader"));
    pnlHeader->SetBounds(0, 64, 1016, 40);
    pnlTitle = new TPanel(this, pnlHeader);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlTitle->Alignment = TAlignment::taLeftJustify;
    pnlTitle->SetBounds(4, 6, 520, 28);
    ipdKikan = new TaaInputDate(this, pnlHeader);
    ipdKikan->SetName(QStringLiteral("ipdKikan"));
    ipdKikan->SetDisplayFormat(dfNNYYMMDD);
    ipdKikan->SetBounds(540, 7, 190, 26);
    auto* bun = new TLabel(this, pnlHeader);
    bun->SetCaption(QStringLiteral("分"));
    bun->SetBounds(736, 12, 20, 18);
    int y = 2;
    for (const char* t : {"上段：当日", "下段：当月"}) {
        auto* l = new TLabel(this, pnlHeader);
        l->SetCaption(QString::fromUtf8(t));
        l->SetBounds(900, y, 110, 16);
        y += 18;
    }
    // The day on entering is kept so that DateExit rebuilds the list only when the day changed.
    ipdKikan->OnEnter = [this](TObject*) { FOldDate = Day(); };
    ipdKikan->OnExit = [this](TObject*) { DateExit(); };
    auto grid = [this](const QString& Name, QList<int>* Cols) {
        // Two fixed columns, line number and name, and one heading row; the order list passed in
        // follows the columns the user drags.
        TssStringGrid* g = MakeListGrid(Name, 2, 1, Cols);
        g->SetBounds(4, 108, 1008, 486);
        g->Ctl3D = false;
        g->SetDefaultColWidth(113);
        g->SetDefaultRowHeight(40);
        WireChooseKeys(g, [this, g] { ChooseRow(g->Row()); });
        WireDblClickCell(g, [this, g](int Col, int Row) {
            // A double click on the heading or on the two fixed columns chooses nothing, and one
            // on a grid that is not on show is ignored.
            if (g == VisibleGrid() && Col > 1 && Row >= 1)
                ChooseRow(Row);
        });
        return g;
    };
    sgrNippo = grid(QStringLiteral("sgrNippo"), &FCols);
    sgrKanni = grid(QStringLiteral("sgrKanni"), &FKanniCols);
    sgrKanni->hide();
    FDMNippo = new TDMNippo(this);
    DoCreate();
}

TFMCFNippo::~TFMCFNippo()
{
    DoDestroy();
}

void TFMCFNippo::PeriodKey()
{
    ipdKikan->SetFocus();
}

bool TFMCFNippo::ExportList()
{
    // The conditions run from left to right: the date input is left first, then the output right
    // is asked, and only then is anything written.
    return LeaveForButton(false) && CanOutputMenu(MenuString()) && ExportGridText2(sgrNippo, MenuString(), true);
}

TssStringGrid* TFMCFNippo::VisibleGrid() const
{
    // Only goods (kind 2) have a summary grid, so a "1" in FKanni has no effect for other kinds;
    // an empty FKanni counts as the detailed grid.
    return FDspID == 2 && FKanni == QLatin1String("1") ? sgrKanni : sgrNippo;
}

int TFMCFNippo::Day() const
{
    // The day as one number YYYYMMDD, or 0 for an empty input, which IsDayValid refuses.
    return ipdKikan->Date()->IsEmpty() ? 0 : ipdKikan->Date()->SeirekiINT();
}

bool TFMCFNippo::IsDayValid() const
{
    const int d = Day();
    // 20240229 splits into 2024, 2 and 29 and passes as a date, while 20230229 fails. The test
    // against the processing month comes last, so it sees only real dates.
    return d > 0 && QDate(d / 10000, d / 100 % 100, d % 100).isValid() && IsDateNotAfterProcMonth(ipdKikan);
}

int TFMCFNippo::Layout() const
{
    // Goods give 2 for sales and 3 for purchases, all other kinds 0 and 1; ColCount and CnColumns
    // depend on this numbering.
    const bool sales = IsSalesMode(FMode);
    if (FDspID == 2)
        return sales ? 2 : 3;
    return sales ? 0 : 1;
}

int TFMCFNippo::ColCount(bool Kanni) const
{
    if (Kanni)
        return 7;
    // Line number and name plus the figures of CnColumns: for layout 2 that is 2 + 11 = 13, for
    // layout 1 it is 2 + 4 = 6. A figure added there needs its column here, or the loops that fill
    // the grids stop before it.
    static const int n[4] = {8, 6, 13, 11};
    return n[Layout()];
}

int TFMCFNippo::GridCol(TssStringGrid* Grid, int Logical) const
{
    const QList<int>& map = Grid == sgrKanni ? FKanniCols : FCols;
    // Turns a column of design into the column where it now stands, since the user can move
    // columns. Writing a cell by its design number directly would put it under the wrong heading
    // after a move. A number outside the list is returned unchanged.
    return map.value(Logical, Logical);
}

void TFMCFNippo::Execute(int LK_Mode, const TAPNippoRec& LK_APNippo, bool LK_FromDenpyo, QPoint LK_Point)
{
    // Everything FormShow and the first activation read must be set before Show(). The screen is
    // not modal, so the result is fetched later with Return.
    FMode = LK_Mode;
    FDspID = QBNippo::Kind(LK_Mode);
    FFindRec = LK_APNippo;
    FFromDenpyo = LK_FromDenpyo;
    FPoint = LK_Point;
    RetKey = 115;
    QString title;
    MakeNippoTitle(FMode, title);
    SetCaption(title);
    pnlTitle->SetCaption(QStringLiteral(" ") + title);
    Show();
}

Word TFMCFNippo::Return(TLK_APIPDT& LK_APIPDT, TAPNippoRec& LK_APNippo, QPoint& LK_Point)
{
    // Unless a row was chosen, only the key goes back and the caller's records stay untouched.
    if (RetKey != 13 || FList.isEmpty())
        return RetKey;
    TssStringGrid* g = VisibleGrid();
    const int row = g->Row();
    // The day the list was last built for, not what the date input holds now.
    const int day = FFindRec.YYYYMMDD;
    // Row 0 is the heading and the rows after MeisaiEnd are totals; neither has a code to search
    // for.
    if (row >= 1 && row <= MeisaiEnd) {
        const TNippoRowRec& r = FList.at(row - 1);
        const bool sales = IsSalesMode(FMode);
        StrToFixed(LK_APIPDT.Menu, 2, sales ? QStringLiteral("UR") : QStringLiteral("SI"));
        LK_APIPDT.Is_Need_Cstm = true;
        if (sales) {
            LK_APIPDT.Is_Kakeuri = true;
            LK_APIPDT.Is_Genuri = true;
        } else {
            LK_APIPDT.Is_Kakesi = true;
            LK_APIPDT.Is_Gensi = true;
        }
        if (DM_MOSINFO)
            LK_APIPDT.Proc_YM = DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(day), QStringLiteral("PROC_YM"));
        LK_APIPDT.St_Trd_YMD = day;
        LK_APIPDT.Ed_Trd_YMD = day;
        const QString code = FixedToStr(r.Code);
        // The kind decides which search field takes the code. Only the goods code stays text; the
        // others are numbers, so "000123" becomes 123.
        switch (FDspID) {
        case 1: LK_APIPDT.Cstm_CD = code.toInt(); break;
        case 2: StrToFixed(LK_APIPDT.Goods_CD, 16, code); break;
        case 3: LK_APIPDT.Tanto_CD = code.toInt(); break;
        case 4: LK_APIPDT.Clss_CD = code.toInt(); break;
        case 5: LK_APIPDT.Cstm_Cat = code.toInt(); break;
        default: LK_APIPDT.Goods_Gr = code.toInt(); break;
        }
        StrToFixed(LK_APIPDT.Order, 12, QStringLiteral("TRD_YMD"));
    }
    LK_APNippo = FFindRec;
    // Column first, then row; DispList reads the point the same way when the caller passes it back
    // through Execute.
    LK_Point = QPoint(g->Col(), g->Row());
    return RetKey;
}

void TFMCFNippo::FormShow(TObject* Sender)
{
    TFMCFMonthInquiry::FormShow(Sender);
    for (TssStringGrid* g : {sgrNippo, sgrKanni}) {
        g->SetColWidths(0, 35);
        g->SetColWidths(1, g == sgrNippo ? 261 : 252);
    }
    pnlHeader->SetColor(GetInputPanelColor());
    // Conditions are kept apart by mode: mode 3 uses "TFMCFNippo/3". The name must stand before
    // the read below, and FormClose writes back under it.
    SectionName = QStringLiteral("TFMCFNippo/") + QString::number(FMode);
    // An empty value means no conditions were stored yet for this mode, and FormActivate then asks
    // for them.
    FKanni = ReadCompanyIni(SectionName, QStringLiteral("Kanni")).trimmed();
    InitScreen();
    SetDrillPanelVisible(true);
}

QString TFMCFNippo::CodeCaption() const
{
    const QString partner = IsSalesMode(FMode) ? QStringLiteral("得意先") : QStringLiteral("仕入先");
    switch (FDspID) {
    case 1: return partner + QStringLiteral("コード  頭          ");
    case 2: return QStringLiteral("商品コード  頭      ");
    case 3: return FIsUseClss ? QStringLiteral("担当者コード  (部門)") : QStringLiteral("担当者コード");
    case 4: return QStringLiteral("部門コード");
    case 5: return FCatNm + QStringLiteral("コード");
    default: return QStringLiteral("商品組コード");
    }
}

// The heading has two lines like the cells below: what the name is, then what the second line
// shows at the present FToggle. It must change together with NameCell.
QString TFMCFNippo::NameHeader() const
{
    QString upper;
    switch (FDspID) {
    case 1: upper = IsSalesMode(FMode) ? QStringLiteral("得意先名") : QStringLiteral("仕入先名"); break;
    case 2: upper = QStringLiteral("商品名"); break;
    case 3: upper = QStringLiteral("担当者名"); break;
    case 4: upper = QStringLiteral("部門名"); break;
    case 5: upper = FCatNm + QStringLiteral("名"); break;
    default: upper = QStringLiteral("商品組名"); break;
    }
    QString lower = CodeCaption();
    if (FToggle == 1)
        lower = FDspID == 1 ? QStringLiteral("営業所名") : QStringLiteral("規格");
    else if (FToggle == 2)
        lower = FDspID == 1 ? QStringLiteral("担当者") : QStringLiteral("商品組");
    return upper + kCnCrLf + lower;
}

QString TFMCFNippo::LayoutTitle(int Column, bool Kanni) const
{
    Q_UNUSED(Kanni);
    const QString t = IsSalesMode(FMode) ? QStringLiteral("売上") : QStringLiteral("仕入");
    switch (Column) {
    case cnGrossSu: return QStringLiteral("総%1数量").arg(t);
    case cnGrossGak: return QStringLiteral("総%1高").arg(t);
    case cnReturnSu: return QStringLiteral("返品数量");
    case cnReturnGak: return QStringLiteral("返品金額");
    case cnDiscount: return QStringLiteral("値引金額");
    case cnDiscRet: return QStringLiteral("値引返品額");
    case cnDiscRetRatio:
    case cnProfitRatio: return Column == cnProfitRatio ? QStringLiteral("粗利率") : QStringLiteral("比率");
    case cnNetSu: return QStringLiteral("純%1数量").arg(t);
    case cnNetGak: return QStringLiteral("純%1高").arg(t);
    case cnProfit: return QStringLiteral("粗利益額");
    default: return QStringLiteral("月末在庫数量") + kCnCrLf + QStringLiteral("月末在庫金額");
    }
}

void TFMCFNippo::InitScreen()
{
    FIsUseClss = IsUseClss();
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FCatNm = DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")) : QString();
    // Coming back from a drill-down keeps the day of the list left; otherwise the screen starts on
    // the working day.
    ipdKikan->Date()->SetSeirekiINT(FFromDenpyo && FFindRec.YYYYMMDD > 0 ? FFindRec.YYYYMMDD : TLK_EXEINFO.WorkYmd);
    FSectionName = QStringLiteral("TFMCFNippo/sgrNippo/") + QString::number(FMode);
    FKanniSectionName = QStringLiteral("TFMCFNippo/sgrKanni/") + QString::number(FMode);
    for (TssStringGrid* g : {sgrNippo, sgrKanni}) {
        const bool kanni = g == sgrKanni;
        const int n = ColCount(kanni);
        g->SetColCount(n);
        g->SetRowCount(2);
        QList<int>& order = kanni ? FKanniCols : FCols;
        // The order starts as 0, 1, 2 and so on, and the widths get their defaults, before
        // LoadGridLayout is handed both.
        order.clear();
        for (int c = 0; c < n; ++c)
            order << c;
        for (int c = 2; c < n; ++c)
            g->SetColWidths(c, 113);
        if (!kanni && FDspID != 2) {
            // Columns 4 and 7 hold the ratios and need less room. Purchases have only 6 columns,
            // so there the second call sets the last column to the width it already has.
            g->SetColWidths(4, 60);
            g->SetColWidths(7 < n ? 7 : n - 1, 7 < n ? 60 : g->ColWidths(n - 1));
        }
        // The summary grid is never shown for other kinds, so no layout is loaded for it, just as
        // FormClose saves none.
        if (kanni && FDspID != 2)
            continue;
        LoadGridLayout(kanni ? FKanniSectionName : FSectionName, g, order, n);
    }
    for (TssStringGrid* g : {sgrNippo, sgrKanni}) {
        const bool kanni = g == sgrKanni;
        // Headings go through GridCol and so must follow the layout loaded above.
        g->SetCells(GridCol(g, 0), 0, QStringLiteral("行"));
        g->SetCells(GridCol(g, 1), 0, NameHeader());
        g->SetFixedColAlignment(GridCol(g, 1), TAlignment::taLeftJustify);
        g->SetColAlignment(GridCol(g, 1), TAlignment::taLeftJustify);
        const QList<int> cols = CnColumns(Layout(), kanni);
        for (int i = 0; i < cols.size() && i + 2 < g->ColCount(); ++i) {
            QString t = LayoutTitle(cols.at(i), kanni);
            // The blank second line gives these headings the same height as the stock heading,
            // which brings two lines of its own.
            if (cols.at(i) != cnStock)
                t += kCnCrLf;
            g->SetCells(GridCol(g, i + 2), 0, t);
            g->SetFixedColAlignment(GridCol(g, i + 2), TAlignment::taCenter);
            g->SetColAlignment(GridCol(g, i + 2), TAlignment::taRightJustify);
        }
    }
    SetKeys();
    DspGuideMessage(1060);
    // Only a fresh start resets the conditions; after a drill-down those passed to Execute stay in
    // force.
    if (!FFromDenpyo) {
        InitAPNippoRec(FFindRec, FMode);
        FFindRec.DecimalFormat = dffirst;
    }
}

void TFMCFNippo::SetKeys()
{
    // F5 is offered only for partners and goods, the kinds whose name cell has three views. The
    // row of the table is the kind, the column the present FToggle, so ToggleNameCell must call
    // this again after each step.
    int f5 = 0;
    if (FDspID == 1 || FDspID == 2) {
        static const int ids[2][3] = {{3618, 5412, 3620}, {3619, 5413, 3620}};
        f5 = ids[FDspID - 1][FToggle];
    }
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(4, 586);
    if (f5 != 0)
        SetFunctionButton(5, f5);
    SetFunctionButton(8, 687);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    SetReportToolBar(this, FDspID == 2 ? (FKanni == QLatin1String("1") ? 3782 : 3783) : 0);
}

void TFMCFNippo::FormActivate(TObject* Sender)
{
    TFMCFMonthInquiry::FormActivate(Sender);
    // The form is activated again whenever it comes back to the front; loading and asking happen
    // once only.
    if (!FFirst)
        return;
    FFirst = false;
    if (!FFromDenpyo) {
        if (!FKanni.isEmpty()) {
            // Stored conditions are taken without asking. Otherwise the dialog comes first,
            // without a rebuild because the list is made below anyway.
            QBNippo::ReadNippoConditions(SectionName, FMode, FFindRec);
        } else if (!AskConditions(false)) {
            // A refused dialog closes the screen with FKanni still empty; FormClose writes that
            // back, so the next opening asks again.
            RetKey = 115;
            Close();
            return;
        }
        // From here on FKanni has a value, which marks the conditions as stored once the screen
        // closes.
        if (FKanni.isEmpty())
            FKanni = QStringLiteral("0");
    }
    MakeList();
    DispList();
    // Which grid is on show depends on FKanni, settled only now; the keys and the focus follow
    // from it.
    sgrNippo->setVisible(VisibleGrid() == sgrNippo);
    sgrKanni->setVisible(VisibleGrid() == sgrKanni);
    SetKeys();
    VisibleGrid()->SetFocus();
}

bool TFMCFNippo::AskConditions(bool Rebuild)
{
    // The dialog works on a copy, so cancelling leaves the conditions in force as they were.
    TAPNippoRec r = FFindRec;
    bool ok = false;
    if (NippoCondFunc()) {
        ok = NippoCondFunc()(this, r);
    } else {
        std::unique_ptr<TFMQBAPNippo> d(new TFMQBAPNippo(this));
        d->SetMenuString(MenuString());
        ok = d->Execute(FMode, r, false);
    }
    if (!ok)
        return false;
    FFindRec = r;
    if (Rebuild) {
        MakeList();
        DispList();
    }
    return true;
}

void TFMCFNippo::MakeList()
{
    // The date input always decides the day: one set in the condition dialog is overwritten here.
    FFindRec.YYYYMMDD = Day();
    QBNippo::BuildNippoList(*FDMNippo, FMode, FFindRec.YYYYMMDD, true, FList);
    // Works on the list just built, so the two calls cannot change places; DispList must follow to
    // bring the result on screen.
    QBNippo::ListNippoRows(FList, FMode, FFindRec, false, FCatNm);
}

QString TFMCFNippo::NameCell(const TNippoRowRec& R) const
{
    const QString name = FixedToStr(R.Name);
    // Rows without a code are totals and show their name alone, whatever the view.
    if (R.Code[0] == 0)
        return name;
    const QString code = FixedToStr(R.Code);
    QString lower;
    // The second line by kind and view. For a partner with code 123 the first view gives "000123"
    // and the initial, the second the branch, the third the person in charge with the code in
    // brackets. A SubCode of 999999 here, or 999 for goods and staff, stands for none and is left
    // out.
    switch (FDspID) {
    case 1:
        if (FToggle == 1)
            lower = FixedToStr(R.BranchName);
        else if (FToggle == 2)
            lower = R.SubCode == 999999 ? QString()
                                        : PadText(FixedToStr(R.SubName), 20, true) + QString::asprintf("(%.6d)", R.SubCode);
        else
            lower = QString::asprintf("%.6d          ", code.toInt()) + PadText(FixedToStr(R.Initial), 2, true);
        break;
    case 2:
        if (FToggle == 1)
            lower = FixedToStr(R.GoodsType);
        else if (FToggle == 2)
            lower = R.SubCode == 999 ? QString()
                                     : PadText(FixedToStr(R.SubName), 24, true) + QString::asprintf("  (%.3d)", R.SubCode);
        else
            lower = PadText(code, 16, true) + QStringLiteral("  ") + PadText(FixedToStr(R.Initial), 2, true);
        break;
    case 3:
        lower = FIsUseClss && R.SubCode != 999 ? QString::asprintf("%.6d  (%.3d)", code.toInt(), R.SubCode)
                                               : QString::asprintf("%.6d", code.toInt());
        break;
    default:
        lower = QString::asprintf("%.3d", code.toInt());
        break;
    }
    return name + kCnCrLf + lower;
}

QString TFMCFNippo::FigureCell(const TNippoRowRec& R, int Column, bool Kanni) const
{
    Q_UNUSED(Kanni);
    // Quantities follow the decimal setting of the conditions; amounts do not.
    const int dec = static_cast<int>(FFindRec.DecimalFormat);
    auto qty = [dec](Currency V) {
        QString t;
        FormatQtyByKeta(dec, V, t);
        return t;
    };
    auto two = [](const QString& A, const QString& B) { return A + kCnCrLf + B; };
    switch (Column) {
    case cnGrossSu: return two(qty(R.TodayGrossSu), qty(R.MonthGrossSu));
    case cnGrossGak: return two(CnAmount(R.TodayGrossGak), CnAmount(R.MonthGrossGak));
    case cnReturnSu: return two(qty(R.TodayReturnSu), qty(R.MonthReturnSu));
    case cnReturnGak: return two(CnAmount(R.TodayReturnGak), CnAmount(R.MonthReturnGak));
    case cnDiscount: return two(CnAmount(R.TodayDiscountGak), CnAmount(R.MonthDiscountGak));
    case cnDiscRet: return two(CnAmount(R.TodayDiscRetGak), CnAmount(R.MonthDiscRetGak));
    case cnDiscRetRatio:
        // Each ratio stays within its own period, day against day and month against month.
        // Discounts and returns are measured against the gross amount, profit against the net
        // amount.
        return two(CnRatio(R.TodayDiscRetGak, R.TodayGrossGak), CnRatio(R.MonthDiscRetGak, R.MonthGrossGak));
    case cnNetSu: return two(qty(R.TodayNetSu), qty(R.MonthNetSu));
    case cnNetGak: return two(CnAmount(R.TodayNetGak), CnAmount(R.MonthNetGak));
    case cnProfit: return two(CnAmount(R.TodayProfitGak), CnAmount(R.MonthProfitGak));
    case cnProfitRatio:
        return two(CnRatio(R.TodayProfitGak, R.TodayNetGak), CnRatio(R.MonthProfitGak, R.MonthNetGak));
    default:
        // The stock cell breaks the pattern of day above month: its lines are quantity and amount,
        // and it stays empty for rows without stock.
        return R.IsStock ? two(qty(R.StockSu), CnAmount(R.StockGak)) : QString();
    }
}

// Fills both grids, even for kinds without a summary, so that switching only has to hide one and
// show the other.
void TFMCFNippo::DispList()
{
    MeisaiEnd = 0;
    const int rows = static_cast<int>(FList.size());
    TPen vert;
    vert.Color = clBlack;
    TPen horz;
    horz.Color = clBtnFace;
    for (TssStringGrid* g : {sgrNippo, sgrKanni}) {
        const bool kanni = g == sgrKanni;
        TFont black = g->Font();
        black.Color = clBlack;
        // Cleared before the row count changes, so rows about to be dropped are blank too and a
        // longer list later cannot bring old text back.
        for (int r = 1; r < g->RowCount(); ++r)
            for (int c = 0; c < g->ColCount(); ++c) {
                g->SetCells(c, r, QString());
                g->SetCellColor(c, r, clWhite);
            }
        // One row for the heading and at least one below it: an empty list gives 2 rows, five
        // entries give 6.
        g->SetRowCount(std::max(2, rows + 1));
        const QList<int> cols = CnColumns(Layout(), kanni);
        for (int i = 0; i < rows; ++i) {
            const TNippoRowRec& line = FList.at(i);
            const int r = i + 1;
            g->SetRowColor(r, clWhite);
            for (int c = 0; c < 2; ++c) {
                g->SetCellColor(GridCol(g, c), r, clWhite);
                g->SetCellFont(GridCol(g, c), r, black);
            }
            g->SetCells(GridCol(g, 0), r, QString::number(r));
            g->SetCells(GridCol(g, 1), r, NameCell(line));
            for (int k = 0; k < cols.size() && k + 2 < g->ColCount(); ++k)
                g->SetCells(GridCol(g, k + 2), r, FigureCell(line, cols.at(k), kanni));
        }
        // The last entry is tinted as the total line. The test keeps the heading, row 0, from
        // being coloured when the list is empty.
        if (rows > 0) {
            g->SetRowColor(rows, kCnTotal);
            for (int c = 0; c < g->ColCount(); ++c)
                g->SetCellColor(c, rows, kCnTotal);
        }
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetColLine(c, vert);
        for (int r = 1; r < g->RowCount(); ++r)
            g->SetRowLine(r, horz);
    }
    // Counts the rows that have a code. Since the totals stand below the details, the count is
    // also the last grid row that can be chosen.
    for (const TNippoRowRec& r : FList)
        if (r.Code[0] != 0)
            ++MeisaiEnd;
    pnlTitle->SetCaption(QStringLiteral(" %1 (%2)").arg(Caption(), QBNippo::SortCaption(FMode, FFindRec.SortMode, FCatNm)));
    TssStringGrid* visible = VisibleGrid();
    // The cell left for a drill-down gets the cursor again if the rebuilt grid still has it;
    // otherwise the cursor goes to the first figure of the first row.
    if (FFromDenpyo && FPoint.y() >= 1 && FPoint.y() < visible->RowCount() && FPoint.x() >= 0 &&
        FPoint.x() < visible->ColCount()) {
        visible->SetRow(FPoint.y());
        visible->SetCol(FPoint.x());
        // The cell is restored once.
        FFromDenpyo = false;
    } else {
        visible->SetRow(1);
        visible->SetCol(std::min(2, visible->ColCount() - 1));
    }
    for (TssStringGrid* g : {sgrNippo, sgrKanni})
        g->update();
    DspGuideMessage(MeisaiEnd > 0 ? 1060 : 1052);
}

void TFMCFNippo::ToggleNameCell()
{
    if (FDspID != 1 && FDspID != 2)
        return;
    // Runs through 0, 1, 2 and back to 0. The list itself stays as it is; only the name column is
    // written again.
    FToggle = (FToggle + 1) % 3;
    for (TssStringGrid* g : {sgrNippo, sgrKanni}) {
        g->SetCells(GridCol(g, 1), 0, NameHeader());
        for (int r = 1; r <= FList.size(); ++r)
            if (FList.at(r - 1).Code[0] != 0)
                g->SetCells(GridCol(g, 1), r, NameCell(FList.at(r - 1)));
        g->update();
    }
    SetKeys();
}

void TFMCFNippo::SwitchGrid()
{
    if (FDspID != 2)
        return;
    // Any value but "1" turns into "1", so an empty one switches to the summary as well.
    SwitchTable([this] { FKanni = FKanni == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"); });
}

void TFMCFNippo::ChooseRow(int Row)
{
    // Totals, the heading and the blank row of an empty list cannot be chosen, so Return finds a
    // code behind every 13.
    if (Row < 1 || Row > MeisaiEnd)
        return;
    RetKey = 13;
    Close();
}

bool TFMCFNippo::LeaveForButton(bool NeedsDay)
{
    // The buttons take no focus: the date input is left here, so a day
    // typed counts (or is refused) before the button acts.
    if (!CanChangeFocus())
        return false;
    // Printing needs a valid day because it works from the date input; export passes false and
    // writes the rows as they stand on screen.
    if (NeedsDay && !IsDayValid()) {
        ipdKikan->SetFocus();
        return false;
    }
    return true;
}

void TFMCFNippo::PrintOut(bool Preview)
{
    if (!LeaveForButton(true) || !CanOutputMenu(MenuString()))
        return;
    // The print receives the conditions with the day now in the input, and builds its output from
    // them rather than from the grid.
    FFindRec.YYYYMMDD = Day();
    PrintWithPreview(Preview, [this] {
        std::unique_ptr<TFMPRNippo> p(TFMQBPR_001::Create<TFMPRNippo>(this));
        p->SetMenuString(MenuString());
        p->Execute(FMode, FFindRec, false);
    });
}

void TFMCFNippo::DateExit()
{
    // No list is built for a refused day; the rows of the last valid one stay on screen.
    if (!IsDayValid()) {
        // The focus stays in the date input; nothing is said.
        if (isVisible())
            ipdKikan->SetFocus();
        return;
    }
    if (Day() != FOldDate) {
        // Moved forward together with the list, so leaving the input again with the same day does
        // not rebuild it.
        FOldDate = Day();
        MakeList();
        DispList();
        return;
    }
    // A button's check that the focus may leave is no move to the grid.
    if (isVisible() && QApplication::focusWidget() != FDummyPanel)
        VisibleGrid()->SetFocus();
}

void TFMCFNippo::mnuitmRefreshClick(TObject* Sender)
{
    TFMCFMonthInquiry::mnuitmRefreshClick(Sender);
    // With an unusable day the refresh stops here and the rows shown stay.
    if (!IsDayValid())
        return;
    MakeList();
    DispList();
}

void TFMCFNippo::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Taken before any key is handled, because the handling below can move the focus.
    QWidget* f = focusWidget();
    // Enter on the day's last part leaves the date for the grid on show
    // (leaving runs the day's checks; a refused day keeps the focus).
    if (Key == VK_RETURN && Shift.Empty() && f && ipdKikan->isAncestorOf(f)) {
        // The date moves between its parts itself; on its last part the
        // focus stays, and a whole valid day then goes on to the grid.
        QPointer<QWidget> was(f);
        // Runs after this key press is finished, so it sees where the date input left the focus.
        // The QPointer turns null if that control is destroyed in the meantime.
        QTimer::singleShot(0, this, [this, was] {
            if (was && focusWidget() == was && IsDayValid())
                VisibleGrid()->SetFocus();
        });
    }
    // From any control but the grid itself these keys move its row and then hand it the focus;
    // inside the grid they are left to the handling below.
    if (f && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME) && f != VisibleGrid()) {
        if (MonthInquiryNavKey(nullptr, VisibleGrid(), f, Key, Shift)) {
            VisibleGrid()->SetFocus();
            return;
        }
    }
    // Not the month list's keys of the frame: this screen has a date.
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
    // F1 carries no function here: it steps back to the previous control,
    // except on the detailed grid.
    if (Key == VK_F1 && Shift.Empty() && f != sgrNippo) {
        Key = 0;
        focusPreviousChild();
    }
}

void TFMCFNippo::FormClose(TObject* Sender, TCloseAction& Action)
{
    // The order list goes with the widths, so the next InitScreen can put the headings over the
    // right columns.
    SaveGridLayout(FSectionName, sgrNippo, FCols);
    if (FDspID == 2)
        SaveGridLayout(FKanniSectionName, sgrKanni, FKanniCols);
    // The name is empty until FormShow has run, so a screen closed unseen does not overwrite
    // stored conditions.
    if (!SectionName.isEmpty()) {
        QBNippo::WriteNippoConditions(SectionName, FFindRec);
        WriteCompanyIni(SectionName, QStringLiteral("Kanni"), FKanni);
    }
    TFMCFMonthInquiry::FormClose(Sender, Action);
}
