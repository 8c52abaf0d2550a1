/*
 * Shows the collection or payment figures of one month in two grids, a detailed and a summary one,
 * which DspKaishu fills together, so switching tables needs no reload. FormShow sets widths,
 * column order and months; the first FormActivate then reads the remembered conditions or asks for
 * them. Later changes of month, conditions or a refresh go through DspKaishu again, which loads
 * and sorts FList, builds FSumRec and writes the rows. FCols and FKanniCols translate a column's
 * logical number into its place in the grid, so cell writes go through them. FormClose stores
 * layouts, conditions and the chosen table.
 */
#include "reports/QBCFKaishu.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "reports/QBAPKaishu.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRKaishu.h"
#include "reports/QBReportsCommon.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <algorithm>
#include <memory>

using namespace QBKaishu;

namespace {

// Holds the replacement for the condition dialog in a function-local static, so it exists from the
// first call on, whatever the start-up order. It is shared by all screens of this class and stays
// empty until SetConditionFunc is called.
TFMCFKaishu::TCondFunc& KaishuCondFunc()
{
    static TFMCFKaishu::TCondFunc f;
    return f;
}

constexpr TColor kCfkTotal = static_cast<TColor>(0xE5FFFF);
// These counts also bound the loops over the heading lists in DspKaishu, which read with at(). A
// new column therefore needs an entry in both heading lists and a cell in WriteRow, or the index
// runs past the list.
constexpr int kCfkDetailCols = 14;
constexpr int kCfkKanniCols = 8;
// Data rows start below the two heading rows.
constexpr int kCfkFirstRow = 2;

} // namespace

void TFMCFKaishu::SetConditionFunc(TCondFunc Func)
{
    KaishuCondFunc() = std::move(Func);
}

// Builds both grids in the same place, with the summary grid hidden until ShowTable decides.
TFMCFKaishu::TFMCFKaishu(TComponent* AOwner) : TFMCFMonthInquiry(AOwner, QStringLiteral("TFMCFKaishu"), 640)
{
    pnlHeader = FHeader.Header;
    pnlTitle = FHeader.Title;
    pnlTantoCode = FHeader.Code;
    pnlTantoCode->SetName(QStringLiteral("pnlTantoCode"));
    pnlTantoName = FHeader.Tanto;
    pnlTantoName->SetName(QStringLiteral("pnlTantoName"));
    pnlBilDay = new TPanel(this, pnlHeader);
    pnlBilDay->SetName(QStringLiteral("pnlBilDay"));
    pnlBilDay->SetBounds(856, 4, 156, 28);
    pnlBilDay->hide();
    // The grids receive the addresses of FCols and FKanniCols, so these lists must stay the same
    // objects for the life of the screen; FormShow refills them in place.
    auto grid = [this](const QString& Name, QList<int>* Cols) {
        TssStringGrid* g = MakeListGrid(Name, 2, kCfkFirstRow, Cols);
        g->SetDefaultRowHeight(20);
        g->SetFixedColor(clWhite);
        g->SetBounds(4, 104, 1008, 440);
        WireChooseRow(g, [this](int Row) { ChooseRow(Row); });
        return g;
    };
    sgrKaishu = grid(QStringLiteral("sgrKaishu"), &FCols);
    sgrKanni = grid(QStringLiteral("sgrKanni"), &FKanniCols);
    sgrKanni->hide();
    msgTairyu = new TaaMessageBar(this, pnlGuideMess);
    msgTairyu->SetName(QStringLiteral("msgTairyu"));
    msgTairyu->SetImageType(TssMsgBarImageType::itSpade);
    msgTairyu->hide();

    FDMKaishu = new TDMKaishu(this);
    InitAPKaishuRec(FAPKaishuRec);
    // Empty sums give FSumRec a defined state before the first DspKaishu, since ChooseRow reads
    // it.
    FSumRec.Subtotal = EmptyKaishuRec();
    FSumRec.Others = EmptyKaishuRec();
    FSumRec.Total = EmptyKaishuRec();
    DspGuideMessage(1052);
    FIsUseTanto = IsUseTanto();
    DoCreate();
}

TFMCFKaishu::~TFMCFKaishu()
{
    DoDestroy();
}

// FMode has to be set before Show, because FormShow derives the ini section and the layout
// sections from it. RetKey starts at 121, so a close that sets no key of its own reports that
// value.
void TFMCFKaishu::Execute(int LK_Mode)
{
    FMode = LK_Mode;
    RetKey = 121;
    SetCaption(KaishuTitle(FMode));
    Show();
}

// Anything but "1" means the detailed grid, including the empty value that stands until a table
// has been chosen.
TssStringGrid* TFMCFKaishu::VisibleGrid() const
{
    return FKanni == QLatin1String("1") ? sgrKanni : sgrKaishu;
}

// Layouts are kept per grid and per mode, for example "TFMCFKaishu/sgrKanni/100". The conditions
// are coarser: SectionName only separates the sales modes from the others.
QString TFMCFKaishu::LayoutSection(const TssStringGrid* Grid) const
{
    return QStringLiteral("TFMCFKaishu/") + Grid->Name() + QStringLiteral("/") + QString::number(FMode);
}

// Both calls depend on FNameState and FKanni, so this has to run again after either changes;
// NextNameState and ShowTable do so.
void TFMCFKaishu::SetKeys()
{
    const bool sales = IsSalesMode(FMode);
    SetMonthInquiryKeys(this, FNameState == 0 ? 3618 : FNameState == 1 ? 3620 : sales ? 3617 : 3622);
    SetReportToolBar(this, FKanni == QLatin1String("1") ? 3782 : 3783);
}

// Prepares an empty screen: default widths and column order first, then the remembered layouts on
// top. No rows are loaded here; that waits for FormActivate.
void TFMCFKaishu::FormShow(TObject* Sender)
{
    TFMCFMonthInquiry::FormShow(Sender);
    sgrKaishu->SetColCount(kCfkDetailCols);
    sgrKanni->SetColCount(kCfkKanniCols);
    for (TssStringGrid* g : {sgrKaishu, sgrKanni}) {
        g->SetRowCount(kCfkFirstRow + 1);
        g->SetDefaultColWidth(ScaleByFormScale(113));
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetColWidths(c, ScaleByFormScale(113));
        g->SetColWidths(0, ScaleByFormScale(40));
        g->SetColWidths(1, ScaleByFormScale(300));
    }
    // Detailed column 7 holds the term text and summary column 4 the ratio, hence widths that
    // differ from the default of 113.
    sgrKaishu->SetColWidths(7, ScaleByFormScale(120));
    sgrKanni->SetColWidths(4, ScaleByFormScale(60));
    msgTairyu->hide();
    pnlHeader->SetColor(GetHeadPanelColor());
    SectionName = QStringLiteral("TFMCFKaishu/") +
                  (IsSalesMode(FMode) ? QStringLiteral("UrKaishu") : QStringLiteral("KaiKaishu"));
    // An empty value means that no table has been remembered for this section yet; FormActivate
    // then opens the condition dialog.
    FKanni = ReadCompanyIni(SectionName, QStringLiteral("KanniDisp")).trimmed();
    FCols.clear();
    FKanniCols.clear();
    // Both lists start as the identity (column 3 sits at place 3) and must be complete before
    // LoadGridLayout gets them.
    for (int c = 0; c < kCfkDetailCols; ++c)
        FCols << c;
    for (int c = 0; c < kCfkKanniCols; ++c)
        FKanniCols << c;
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FIsDspGepo = TDMKaishu::IsDspGepo(FMode);
    // Outside the four months the open month is shown.
    FillScheduleMonths(cbxKikan, FFirstIdx, true);
    LoadGridLayout(LayoutSection(sgrKaishu), sgrKaishu, FCols, kCfkDetailCols);
    LoadGridLayout(LayoutSection(sgrKanni), sgrKanni, FKanniCols, kCfkKanniCols);
    SetKeys();
}

void TFMCFKaishu::ShowTable()
{
    const bool kanni = FKanni == QLatin1String("1");
    sgrKaishu->setVisible(!kanni);
    sgrKanni->setVisible(kanni);
    SetKeys();
    VisibleGrid()->SetFocus();
}

// Runs on each activation of the window, but does its work only on the first one.
void TFMCFKaishu::FormActivate(TObject* Sender)
{
    TFMCFMonthInquiry::FormActivate(Sender);
    if (!FFirst)
        return;
    // Cleared before the dialog opens, because the window is activated again when the dialog
    // closes and would otherwise ask a second time.
    FFirst = false;
    InitAPKaishuRec(FAPKaishuRec);
    // FormClose writes the table choice and the conditions together, so a remembered table means
    // there are conditions to read as well.
    if (!FKanni.isEmpty()) {
        ReadKaishuConditions(SectionName, FAPKaishuRec);
        DspKaishu();
        ShowTable();
        return;
    }
    if (!AskConditions()) {
        RetKey = 121;
        Close();
        return;
    }
    // Set only after the dialog was accepted. After a cancel FKanni stays empty, FormClose
    // remembers no conditions, and the next opening asks again.
    FKanni = QStringLiteral("0");
    ShowTable();
}

bool TFMCFKaishu::AskConditions()
{
    if (!AskReportConditions<TFMAPKaishu>(this, FMode, FAPKaishuRec, KaishuCondFunc()))
        return false;
    DspKaishu();
    return true;
}

// Turns the list position into a processing index: with FFirstIdx 58 and the third entry chosen
// (ItemIndex 2) the result is 60. No selection (-1) counts as the first entry.
int TFMCFKaishu::SelectedIdx() const
{
    return FFirstIdx + std::max(0, cbxKikan->ItemIndex());
}

// Gives 0 when the month data module does not exist.
int TFMCFKaishu::SelectedYM() const
{
    return DM_MOSINFO ? DM_MOSINFO->AsInteger(SelectedIdx(), QStringLiteral("PROC_YM")) : 0;
}

void TFMCFKaishu::MonthChosen()
{
    DspKaishu();
    if (isVisible())
        VisibleGrid()->SetFocus();
}

void TFMCFKaishu::mnuitmRefreshClick(TObject* Sender)
{
    TFMCFMonthInquiry::mnuitmRefreshClick(Sender);
    DspKaishu();
}

QString TFMCFKaishu::NameHeading(bool Detailed) const
{
    const bool sales = IsSalesMode(FMode);
    switch (FNameState) {
    case 1:
        return QStringLiteral("営業所名");
    case 2: {
        // Both endings put 10 half-width columns before 頭: the bracketed staff word with its two
        // spaces, or ten plain spaces.
        QString t = (sales ? QStringLiteral("得意先コード") : QStringLiteral("仕入先コード")) +
                    (FIsUseTanto ? QStringLiteral(" (担当者) 頭") : QStringLiteral("          頭"));
        if (Detailed)
            t += QString(13, u' ');
        return t;
    }
    default:
        return sales ? QStringLiteral("得意先名") : QStringLiteral("仕入先名");
    }
}

// Text of the name column for a partner row. In state 2 customer 123 of staff 45 gives "000123",
// six spaces and "（000045）", followed by the initial word.
QString TFMCFKaishu::NameCell(const TKaishuRec& Row) const
{
    switch (FNameState) {
    case 1:
        return FixedToStr(Row.BranchNm);
    case 2:
        if (FIsUseTanto && Row.TantoCd != kKaishuSundryCd)
            return QString::asprintf("%.6d      （%.6d）", Row.CstmCd, Row.TantoCd) + FixedToStr(Row.InitialWord);
        // The 16 spaces take the room of the six spaces, two full-width brackets and six digits
        // used above, so the initial words line up with and without a staff code in a fixed-pitch
        // font.
        return QString::asprintf("%.6d                ", Row.CstmCd) + FixedToStr(Row.InitialWord);
    default:
        return FixedToStr(Row.CstmNm);
    }
}

// Rewrites only the name column and its heading, in both grids, so F5 needs no reload. It relies
// on FList entry i being in grid row 2 + i. The sum rows below are not touched and keep the names
// WriteRow gave them.
void TFMCFKaishu::WriteNameCells()
{
    const TAlignment a = FNameState == 2 ? TAlignment::taLeftJustify : TAlignment::taCenter;
    sgrKaishu->SetCells(FCols.value(1, 1), 1, NameHeading(true));
    sgrKanni->SetCells(FKanniCols.value(1, 1), 1, NameHeading(false));
    sgrKaishu->SetFixedColAlignment(FCols.value(1, 1), a);
    sgrKanni->SetFixedColAlignment(FKanniCols.value(1, 1), a);
    for (int i = 0; i < FList.size(); ++i) {
        const QString t = NameCell(FList.at(i));
        sgrKaishu->SetCells(FCols.value(1, 1), kCfkFirstRow + i, t);
        sgrKanni->SetCells(FKanniCols.value(1, 1), kCfkFirstRow + i, t);
    }
    sgrKaishu->update();
    sgrKanni->update();
}

void TFMCFKaishu::NextNameState()
{
    FNameState = (FNameState + 1) % 3;
    WriteNameCells();
    SetKeys();
}

// Writes one record into the same row of both grids. With Partner false it is a sum row: the term
// stays blank and the name comes from the record itself. Partner names are left to WriteNameCells,
// as they depend on FNameState.
void TFMCFKaishu::WriteRow(int GridRow, const TKaishuRec& Row, bool Partner)
{
    // A copy, because SetKaishuRatio works on the record it is given and Row is const.
    TKaishuRec r = Row;
    SetKaishuRatio(r);
    const QString ratio = FixedToStr(r.Ratio);
    auto d = [&](int Col, const QString& T) { sgrKaishu->SetCells(FCols.value(Col, Col), GridRow, T); };
    auto k = [&](int Col, const QString& T) { sgrKanni->SetCells(FKanniCols.value(Col, Col), GridRow, T); };
    // Grid row 2 becomes number 1; sum rows continue the numbering.
    const QString no = QString::number(GridRow - kCfkFirstRow + 1);
    d(0, no);
    k(0, no);
    d(2, AmountText(r.Yokaishu));
    d(3, AmountText(r.Jisseki));
    d(4, ratio);
    d(5, AmountText(r.Tairyu2));
    d(6, AmountText(r.Tairyu1));
    d(7, Partner ? KaishuTermText(r) : QString());
    for (int i = 0; i < 6; ++i)
        d(8 + i, AmountText(r.Yoteigak[i]));
    k(2, AmountText(r.Yokaishu));
    k(3, AmountText(r.Jisseki));
    k(4, ratio);
    // The summary grid has one overdue column, so the two amounts shown apart in detailed columns
    // 5 and 6 are added here. It likewise takes only the first two of the six schedule amounts.
    k(5, AmountText(r.Tairyu1 + r.Tairyu2));
    k(6, AmountText(r.Yoteigak[0]));
    k(7, AmountText(r.Yoteigak[1]));
    if (!Partner) {
        d(1, FixedToStr(r.CstmNm));
        k(1, FixedToStr(r.CstmNm));
    }
}

// Reloads and redraws everything for the chosen month and conditions. Both grids are filled
// whichever is visible.
void TFMCFKaishu::DspKaishu()
{
    const bool sales = IsSalesMode(FMode);
    // 1. Staff panels: a staff condition of a staff member still there.
    QString tantoNm;
    const bool tanto = FAPKaishuRec.StartTantoCd >= 0 && GetTantoNameOrClear(FAPKaishuRec.StartTantoCd, tantoNm, true);
    pnlTantoCode->setVisible(tanto);
    pnlTantoName->setVisible(tanto);
    if (tanto) {
        pnlTantoCode->SetCaption(QString::asprintf("%.6d", FAPKaishuRec.StartTantoCd));
        pnlTantoName->SetCaption(QStringLiteral(" ") + tantoNm);
    }
    // 2. The closing-day condition.
    pnlBilDay->setVisible(FAPKaishuRec.BilDay > 0);
    if (FAPKaishuRec.BilDay > 0)
        pnlBilDay->SetCaption(QStringLiteral(" %1日締め分").arg(BilDayText(FAPKaishuRec.BilDay)));
    // 3. Both tables emptied to their headings and one row.
    for (TssStringGrid* g : {sgrKaishu, sgrKanni}) {
        // Cells are emptied while the old row count still holds; once the grid is cut to three
        // rows the loop could no longer reach the lower ones.
        for (int r = 0; r < g->RowCount(); ++r)
            for (int c = 0; c < g->ColCount(); ++c)
                g->SetCells(c, r, QString());
        g->SetRowCount(kCfkFirstRow + 1);
    }
    const QString part = sales ? QStringLiteral("回収") : QStringLiteral("支払");
    const QString plan = part + QStringLiteral("予定");
    const QStringList head0 = {QString(), QString(), QString(), QString(), QString(), QStringLiteral("滞留"),
                               QStringLiteral("滞留"), QStringLiteral("約定"), plan, plan, plan, plan, plan, plan};
    const QStringList head1 = {QStringLiteral("行"),
                               QString(),
                               QStringLiteral("当月要") + part + QStringLiteral("額"),
                               QStringLiteral("当月") + part + QStringLiteral("額"),
                               part + QStringLiteral("率"),
                               QStringLiteral("２か月以上"),
                               QStringLiteral("１か月以内"),
                               part + QStringLiteral("サイト"),
                               QStringLiteral("１か月以内"),
                               QStringLiteral("２か月以内"),
                               QStringLiteral("３か月以内"),
                               QStringLiteral("４か月以内"),
                               QStringLiteral("５か月以内"),
                               QStringLiteral("６か月以上")};
    // Headings and alignments are placed through FCols, so they follow a column that the user's
    // layout has moved.
    for (int c = 0; c < kCfkDetailCols; ++c) {
        const int col = FCols.value(c, c);
        sgrKaishu->SetCells(col, 0, head0.at(c));
        sgrKaishu->SetCells(col, 1, head1.at(c));
        sgrKaishu->SetFixedColAlignment(col, TAlignment::taCenter);
        sgrKaishu->SetColAlignment(col, c == 1   ? TAlignment::taLeftJustify
                                        : c == 7 ? TAlignment::taCenter
                                                 : TAlignment::taRightJustify);
    }
    const QStringList kanni0 = {QString(), QString(), QString(), QString(), QString(), QString(), plan, plan};
    const QStringList kanni1 = {QStringLiteral("行"),
                                QString(),
                                QStringLiteral("要") + part + QStringLiteral("額"),
                                QStringLiteral("当月") + part + QStringLiteral("額"),
                                part + QStringLiteral("率"),
                                QStringLiteral("滞留額"),
                                QStringLiteral("１か月以内"),
                                QStringLiteral("２か月以内")};
    for (int c = 0; c < kCfkKanniCols; ++c) {
        const int col = FKanniCols.value(c, c);
        sgrKanni->SetCells(col, 0, kanni0.at(c));
        sgrKanni->SetCells(col, 1, kanni1.at(c));
        sgrKanni->SetFixedColAlignment(col, TAlignment::taCenter);
        sgrKanni->SetColAlignment(col, c == 1 ? TAlignment::taLeftJustify : TAlignment::taRightJustify);
    }
    // 4. Title.
    pnlTitle->SetCaption(QStringLiteral(" %1（%2）").arg(KaishuTitle(FMode), KaishuSortCaption(FMode, FAPKaishuRec.SortMode)));
    // 5. The rows.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // Asked again on each display, so that the subtotals and the note in ChooseRow work with the
    // same value.
    FIsDspGepo = TDMKaishu::IsDspGepo(FMode);
    FList = FDMKaishu->LoadKaishuRows(FMode, FAPKaishuRec, SelectedIdx());
    SortKaishuList(FList, FAPKaishuRec, false);
    FSumRec = MakeInquirySubTotal(FList, FMode, FAPKaishuRec, FIsDspGepo);
    iSonotaCnt = FSumRec.OtherCount;
    bTairyuMsg = FSumRec.TairyuMsg;
    const QList<TKaishuRec> sums = FSumRec.Shown(!FList.isEmpty());
    const int rows = static_cast<int>(FList.size() + sums.size());
    for (TssStringGrid* g : {sgrKaishu, sgrKanni}) {
        // At least one data row remains when nothing was found. With 5 partners and 2 sum rows the
        // count is 9: partners in rows 2 to 6, sums in 7 and 8.
        g->SetRowCount(kCfkFirstRow + std::max(1, rows));
        for (int r = kCfkFirstRow; r < g->RowCount(); ++r)
            g->SetRowColor(r, clWhite);
    }
    for (int i = 0; i < FList.size(); ++i)
        WriteRow(kCfkFirstRow + i, FList.at(i), true);
    int row = kCfkFirstRow + static_cast<int>(FList.size());
    for (const TKaishuRec& s : sums)
        WriteRow(row++, s, false);
    WriteNameCells();
    if (!sums.isEmpty())
        for (TssStringGrid* g : {sgrKaishu, sgrKanni})
            g->SetRowColor(row - 1, kCfkTotal);
    // 6. Lines: columns black, rows from the third on in the button face.
    TPen pen;
    pen.Width = 1;
    for (TssStringGrid* g : {sgrKaishu, sgrKanni}) {
        pen.Color = clBlack;
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetColLine(c, pen);
        pen.Color = clBtnFace;
        for (int r = kCfkFirstRow; r < g->RowCount(); ++r)
            g->SetRowLine(r, pen);
        g->SetRow(kCfkFirstRow);
        g->SetCol(std::min(2, g->ColCount() - 1));
        g->update();
    }
    // 7. The guide line.
    if (bTairyuMsg) {
        const QString msg = sales ? QStringLiteral("売掛金滞留額がマイナス金額となっている得意先が存在します。")
                                  : QStringLiteral("買掛金滞留額がマイナス金額となっている仕入先が存在します。");
        DspGuideMessage(msg);
        imgGuideHeart->hide();
        // The message bar covers the guide panel from the heart's position to 2 pixels before the
        // right edge. The width is held at 0 or more for a very narrow panel.
        msgTairyu->setGeometry(imgGuideHeart->x(), 0, std::max(0, pnlGuideMess->width() - imgGuideHeart->x() - 2),
                               pnlGuideMess->height());
        msgTairyu->SetCaption(msg);
        msgTairyu->show();
        msgTairyu->raise();
    } else {
        msgTairyu->hide();
        imgGuideHeart->show();
        DspGuideMessage(1052);
    }
}

// The others row is expected directly above the last row, hence RowCount - 2: row 7 of 9. Any
// other row does nothing, and OtherNote is tested before it is called.
void TFMCFKaishu::ChooseRow(int Row)
{
    TssStringGrid* g = VisibleGrid();
    if (FSumRec.OthersExist && Row == g->RowCount() - 2 && OtherNote)
        OtherNote(IsSalesMode(FMode), iSonotaCnt == 0, FIsDspGepo);
}

// Only the flag is flipped here; SwitchTable receives that step as a callback. Any value other
// than "1" turns into "1".
void TFMCFKaishu::SwitchGrid()
{
    SwitchTable([this] { FKanni = FKanni == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"); });
}

void TFMCFKaishu::PrintOut(bool Preview)
{
    if (!CanOutputMenu(MenuString()))
        return;
    // The month goes into a copy, so printing leaves the screen's own conditions unchanged.
    TAPKaishuRec r = FAPKaishuRec;
    r.YYYYMM = SelectedYM();
    PrintWithPreview(Preview, [&] {
        std::unique_ptr<TFMPRKaishu> p(TFMQBPR_001::Create<TFMPRKaishu>(this));
        p->Execute(FMode, false, r);
    });
}

void TFMCFKaishu::FormClose(TObject* Sender, TCloseAction& Action)
{
    // Column layouts are stored on every close, even when the first dialog was cancelled, unlike
    // the conditions below.
    SaveGridLayout(LayoutSection(sgrKaishu), sgrKaishu, FCols);
    SaveGridLayout(LayoutSection(sgrKanni), sgrKanni, FKanniCols);
    // Nothing chosen yet (the first dialog cancelled): nothing to remember.
    if (!FKanni.isEmpty() && !SectionName.isEmpty()) {
        WriteKaishuConditions(SectionName, FAPKaishuRec);
        WriteCompanyIni(SectionName, QStringLiteral("KanniDisp"), FKanni);
    }
    TFMCFMonthInquiry::FormClose(Sender, Action);
}
