/*
 * Lets the user pick one of the company's own bank accounts from a sortable grid and hands back
 * its BANK_SEQ, or through Execute2 the whole record as well. Execute stores the request in
 * members and waits in ShowModal; FormShow then restores the column layout and calls LoadRows,
 * which queries the database, fills Rows and positions on FNo. A typed number or a double click
 * ends in ChooseRow, which sets FNo and FbankRec and closes with 13. Cols ties the fixed field
 * order of Rows to the order in which the columns stand on screen.
 */
#include "masters/QBSLKOZA.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "masters/QBRCBANK.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QFontMetrics>
#include <QRegularExpressionValidator>
#include <memory>

namespace {

// The grid's fields and the column each sorts by.
const char* const kKozaSortCols[] = {"C.BANK_CO_NM", "B.BANK_BO_NM", "M.KND_YOKIN", "M.KOUZA_NO", "M.ITEM_CD", "M.OTLN"};
// Must match the number of entries in kKozaSortCols. The widths, the titles and TRow::Cells follow
// the same field order, so a new field has to go into the same place in each of them.
constexpr int kKozaCols = 6;

} // namespace

TFMQBSLKOZA::TFMQBSLKOZA(TComponent* AOwner) : TFMWGPR_091(AOwner), TQBListGridHandling(this)
{
    SetName(QStringLiteral("FMQBSLKOZA"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLKOZA"));
    SetCaption(QStringLiteral("自社銀行口座一覧"));
    KeyPreview = true;
    MakeRowNumbers();
    sgrGyo->SetColAlignment(0, TAlignment::taRightJustify);
    dbgKoza = new TssStringGrid(this, this);
    dbgKoza->SetName(QStringLiteral("dbgKoza"));
    dbgKoza->SetColCount(kKozaCols);
    dbgKoza->SetRowCount(2);
    MakeListGrid(dbgKoza);
    const int widths[kKozaCols] = {220, 180, 90, 140, 80, 220};
    for (int c = 0; c < kKozaCols; ++c) {
        // Starts with field c in column c. FormShow passes the list to LoadGridLayout for the
        // saved order, and the column move handler from MakeListGrid keeps it up to date.
        Cols << c;
        dbgKoza->SetColWidths(c, widths[c]);
        dbgKoza->SetFixedColAlignment(c, TAlignment::taCenter);
    }
    // The line numbers have two digits.
    edtNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edtNo));
    btnF1->OnClick = [this](TObject*) {
        if (FDspF1)
            CloseWith(112);
    };
    btnF2->OnClick = [this](TObject*) { TurnPage(VK_PRIOR); };
    btnF3->OnClick = [this](TObject*) { TurnPage(VK_NEXT); };
    btnF4->OnClick = [this](TObject*) { EnterCode(); };
    btnF7->OnClick = [this](TObject*) { CloseWith(115); };
    btnF10->OnClick = [this](TObject*) {
        if (FlgDspF10)
            CloseWith(121);
    };
    btnTb1->OnClick = [this](TObject*) { Register(); };
    // Both grids have to exist by now, because FormResize stops early while dbgKoza is null.
    FormResize(this);
    DoCreate();
}

TFMQBSLKOZA::~TFMQBSLKOZA()
{
    DoDestroy();
}

QString TFMQBSLKOZA::LayoutSection()
{
    return QStringLiteral("TFMQBSLKOZA/dbgKoza");
}

Word TFMQBSLKOZA::Execute(bool LK_DspF1, int& LK_No)
{
    FDspF1 = LK_DspF1;
    // FNo is a working copy: sorting and registering change it too. LK_No is written back for 13
    // alone, so those changes do not reach a caller whose user chose nothing.
    FNo = LK_No;
    // Clears the key left by an earlier run of the same form.
    RetKey = 0;
    FMenuID = GetProgramVariant() == 0 ? QStringLiteral("H5_2") : QStringLiteral("B2");
    ShowModal();
    if (RetKey == 13)
        LK_No = FNo;
    return RetKey;
}

Word TFMQBSLKOZA::Execute2(bool LK_DspF1, bool LK_DspYubin, int& LK_No, TLK_BankRec& LK_BankRec)
{
    FisDspYubin = LK_DspYubin;
    // Starts blank, so the record of an earlier run does not linger.
    FbankRec = TLK_BankRec();
    const Word r = Execute(LK_DspF1, LK_No);
    // Back to the default, so that a later plain Execute on the same form lists bank 9900 again.
    FisDspYubin = true;
    if (r == 13)
        LK_BankRec = FbankRec;
    return r;
}

void TFMQBSLKOZA::LoadRows()
{
    Rows.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    // SortName goes into the SQL text only when it equals one of the known columns; anything else,
    // such as the initial "BANK_SEQ", sorts by M.BANK_SEQ.
    QString order = QStringLiteral("M.BANK_SEQ");
    for (const char* c : kKozaSortCols)
        if (SortName == QLatin1String(c))
            order = SortName;
    const QString dir = SortFlg == 1 ? QString() : QStringLiteral(" DESC");
    QString orderBy = order + dir;
    // BANK_SEQ breaks ties, so equal values keep a stable order between loads. With SortName
    // "M.KOUZA_NO" and SortFlg 0 the clause is "M.KOUZA_NO DESC, M.BANK_SEQ DESC".
    if (order != QLatin1String("M.BANK_SEQ"))
        orderBy += QStringLiteral(", M.BANK_SEQ") + dir;
    // The left joins keep an account in the list even when its bank or branch has no entry in the
    // joined tables.
    q.SQL->SetText(QStringLiteral("SELECT M.*, C.BANK_CO_NM, C.BANK_CO_KANA, B.BANK_BO_NM, B.BANK_BO_KANA FROM QB_BANKMSTR M"
                                  " LEFT JOIN QB_BANKCPNY C ON C.BANK_CD = M.BANK_CD"
                                  " LEFT JOIN QB_BANKBROF B ON B.BANK_CD = M.BANK_CD AND B.BANK_BO_CD = M.BANK_BO_CD"
                                  "%1 ORDER BY %2")
                       .arg(FisDspYubin ? QString() : QStringLiteral(" WHERE M.BANK_CD <> 9900"), orderBy));
    q.Open();
    auto i = [&q](const char* F) { return q.FieldByName(QString::fromLatin1(F))->AsInteger(); };
    auto s = [&q](const char* F) { return q.FieldByName(QString::fromLatin1(F))->AsString(); };
    for (; !q.Eof(); q.Next()) {
        TRow r;
        r.BankSeq = i("BANK_SEQ");
        TLK_BankRec& b = r.Rec;
        b.Bank_Seq = r.BankSeq;
        b.Real_CD = i("REAL_CD");
        b.ITEM_CD = i("ITEM_CD");
        // Here and below, the length passed is one less than the array in TLK_BankRec, which
        // leaves an element for the terminator; change the two together.
        StrToFixed(b.Sitm_CD, 3, s("SITM_CD"));
        b.KND_YOKIN = i("KND_YOKIN");
        StrToFixed(b.Kouza_NO, 15, s("KOUZA_NO"));
        StrToFixed(b.KANCHO_NM, 6, s("KANCHO_NM"));
        StrToFixed(b.Otln, 26, s("OTLN"));
        b.BANK_CD = i("BANK_CD");
        b.BANK_BO_CD = i("BANK_BO_CD");
        StrToFixed(b.BANK_NAME, 42, s("BANK_NAME"));
        StrToFixed(b.KOUZA_NM, 32, s("KOUZA_NM"));
        StrToFixed(b.KOUZA_KANA, 40, s("KOUZA_KANA"));
        b.IRAININ_CD = Currency(static_cast<long long>(q.FieldByName(QStringLiteral("IRAININ_CD"))->GetAsLargeInt()));
        b.TRD_START_YMD = i("TRD_START_YMD");
        b.IS_MAIN_KOUZA = i("IS_MAIN_KOUZA");
        b.BANK_HIST_SEQ = i("BANK_HIST_SEQ");
        b.OLD_BANK_HIST_SEQ = i("OLD_BANK_HIST_SEQ");
        StrToFixed(b.Bank_CO_NM, 20, s("BANK_CO_NM"));
        StrToFixed(b.BANK_CO_KANA, 15, s("BANK_CO_KANA"));
        StrToFixed(b.Bank_BO_NM, 20, s("BANK_BO_NM"));
        StrToFixed(b.BANK_BO_KANA, 15, s("BANK_BO_KANA"));
        const int kind = b.KND_YOKIN;
        // The cells take the full database texts in field order, not the shortened copies in Rec.
        // Without DMQB_MASTER the account kind shows as its bare number.
        r.Cells << s("BANK_CO_NM") << s("BANK_BO_NM")
                << (DMQB_MASTER ? DMQB_MASTER->KouzaName(kind) : QString::number(kind)) << s("KOUZA_NO")
                << QString::number(b.ITEM_CD) + s("SITM_CD") << s("OTLN");
        Rows << r;
    }
    q.Close();
    const QStringList titles = {QStringLiteral("銀行名"),   QStringLiteral("支店名"), QStringLiteral("口座種目"),
                                QStringLiteral("口座番号"), QStringLiteral("コード"), QStringLiteral("備考")};
    for (int c = 0; c < kKozaCols; ++c)
        dbgKoza->SetCells(Cols.value(c, c), 0, titles[c]);
    ShowRows();
    const bool any = !Rows.isEmpty();
    dbgKoza->setEnabled(any);
    sgrGyo->setEnabled(any);
    // Stays 0, the first line, when FNo is not in the list.
    int at = 0;
    for (int k = 0; k < Rows.size(); ++k)
        if (Rows[k].BankSeq == FNo)
            at = k;
    // Grid row 0 holds the titles, so data index 0 is row 1.
    if (any)
        MoveCurrent(at + 1);
    ShowRowNumber();
}

void TFMQBSLKOZA::ShowRow(int Index)
{
    // Cells are in field order and Cols gives the column. With Cols 1, 0, 2 the bank name goes to
    // column 1 and the branch name to column 0.
    const TRow& r = Rows[Index];
    for (int k = 0; k < r.Cells.size(); ++k)
        dbgKoza->SetCells(Cols.value(k, k), Index + 1, r.Cells[k]);
}

void TFMQBSLKOZA::ShowRowNumber()
{
    if (Rows.isEmpty()) {
        edtNo->SetText(QString());
    } else {
        // Counts from the first visible line: with TopRow 11 and Row 14 the field shows 4.
        // ChooseTyped turns the number back into a row in the same way.
        edtNo->SetText(QString::number(dbgKoza->Row() - dbgKoza->TopRow() + 1));
        edtNo->selectAll();
    }
    if (isVisible())
        edtNo->setFocus();
}

int TFMQBSLKOZA::TypedRowNumber(const QString& Text) const
{
    bool ok = false;
    const int n = Text.toInt(&ok);
    // 0 lies below the first row number, so ChooseTyped treats an empty or unreadable text as no
    // row and the current number is put back.
    return ok ? n : 0;
}

void TFMQBSLKOZA::EnterCode()
{
    if (Rows.isEmpty() || !dbgKoza->isEnabled())
        return;
    ChooseTyped(edtNo->Text().trimmed());
}

void TFMQBSLKOZA::ChooseRow(int Index)
{
    if (Index < 0 || Index >= Rows.size())
        return;
    // Both results are stored before closing, since Execute and Execute2 copy them out as soon as
    // ShowModal returns.
    FNo = Rows[Index].BankSeq;
    FbankRec = Rows[Index].Rec;
    CloseWith(13);
}

void TFMQBSLKOZA::CloseWith(Word Key)
{
    RetKey = Key;
    Close();
}

void TFMQBSLKOZA::SortByColumn(int Col)
{
    // Col is a field index, already translated from the screen column; -1 for an unknown column is
    // refused here.
    if (Col < 0 || Col >= kKozaCols || Rows.isEmpty())
        return;
    const QString col = QString::fromLatin1(kKozaSortCols[Col]);
    if (SortName == col)
        SortFlg = SortFlg == 1 ? 0 : 1;
    else {
        SortName = col;
        SortFlg = 1;
    }
    // Remembers the current account, so that LoadRows finds it again at its new place in the other
    // order.
    const int i = CurrentIndex();
    if (i >= 0)
        FNo = Rows[i].BankSeq;
    LoadRows();
}

void TFMQBSLKOZA::ColumnsMoved(TssStringGrid*)
{
    // A drag with the mouse must not leave the keyboard away from the number field.
    edtNo->setFocus();
}

void TFMQBSLKOZA::Register()
{
    if (!btnTb1->Enabled())
        return;
    std::unique_ptr<TFMQBRCBANK> f(new TFMQBRCBANK(this));
    // The screen starts from the current FNo and may change seq; LoadRows then reads the list
    // afresh and positions on that account.
    int seq = FNo;
    RetKey = f->Execute(false, seq);
    FNo = seq;
    LoadRows();
}

void TFMQBSLKOZA::FormShow(TObject* Sender)
{
    TFMWGPR_091::FormShow(Sender);
    BeginFunctionButtonUpdate();
    // F1 and F10 are set below only when their flags ask for them, so the buttons have to start
    // out empty.
    ClearFunctionButtons();
    auto set = [this](int No, const QString& Caption) {
        if (TssButton* b = FunctionButton(No)) {
            b->SetCaption(Caption);
            b->setEnabled(!Caption.isEmpty());
        }
    };
    if (FDspF1)
        set(1, QStringLiteral("前項目"));
    set(2, QStringLiteral("前頁"));
    set(3, QStringLiteral("次頁"));
    set(4, QStringLiteral("選択終了"));
    set(7, QStringLiteral("選択中止"));
    if (FlgDspF10)
        set(10, QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    EndFunctionButtonUpdate();
    // Register tests the button's enabled state again, so this condition governs that path too.
    const bool canRegister = TLK_EXEINFO.PcRole != 1 && CanUpdateMenu(FMenuID) && !IsEBookMenu(MenuString())
                             && TLK_EXEINFO.EBookEdition != 1;
    btnTb1->SetCaption(canRegister ? QStringLiteral("登録") : QString());
    btnTb1->SetEnabled(canRegister);
    DspGuideMessage(QStringLiteral("行番号で選択してください。"));
    // The column order and widths the user left last time.
    LoadGridLayout(LayoutSection(), dbgKoza, Cols, kKozaCols);
    // A row is a "W" of the list's face high and 4 pixels more; the row
    // numbers keep step with the rows.
    const int rowH = QFontMetrics(dbgKoza->font()).height() + 4;
    dbgKoza->SetDefaultRowHeight(rowH);
    sgrGyo->SetDefaultRowHeight(rowH);
    // Follows the row height, because FormResize also renews the row numbers of the page.
    FormResize(this);
    // Needs the restored Cols, by which titles and cells are placed.
    LoadRows();
}

void TFMQBSLKOZA::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_091::FormKeyDown(Sender, Key, Shift);
    // Key 0 means the base form has used the key up; combinations with Shift, Ctrl or Alt do not
    // move the list.
    if (Key == 0 || !Shift.Empty())
        return;
    // This list has no display without highlight, so a local true makes the first Down move at
    // once.
    bool highlighted = true;
    MoveByListKey(Key, highlighted);
}

void TFMQBSLKOZA::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_091::FormKeyPress(Sender, Key);
    EnterByKey(Key);
}

void TFMQBSLKOZA::FormClose(TObject* Sender, TCloseAction& Action)
{
    SaveGridLayout(LayoutSection(), dbgKoza, Cols);
    TFMWGPR_091::FormClose(Sender, Action);
}

void TFMQBSLKOZA::FormResize(TObject* Sender)
{
    TFMWGPR_091::FormResize(Sender);
    // Testing dbgKoza covers sgrGyo as well, since the constructor makes the row numbers first.
    if (!dbgKoza)
        return;
    const int top = pnlTop ? pnlTop->y() + pnlTop->height() + 8 : 60;
    // The grid reaches down to the guide line.
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() - 8 : height() - 90;
    const int h = std::max(80, bottom - top);
    sgrGyo->SetBounds(8, top, 34, h);
    // Leaves 8 pixels at the right: at width 1000 the grid runs from 44 for 948 pixels, to 992.
    dbgKoza->SetBounds(44, top, std::max(100, width() - 52), h);
    QBSLList::ShowPageNumbers(sgrGyo);
}
