#include "masters/QBSLBANK.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "masters/QBDMBank.h"
#include "masters/QBImpBankCpnyBrof.h"
#include "masters/QBRCBANKCPNY.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"

#include <QFontMetrics>
#include <memory>

TFMQBSLBANKBase::TFMQBSLBANKBase(TComponent* AOwner, bool IsBrof) : TFMWGPR_121(AOwner), FIsBrof(IsBrof)
{
    SetClientSize(560, 560);
    KeyPreview = true;
    const int rowH = QFontMetrics(font()).height() + 4;
    lblHeader = new TLabel(this, this);
    lblHeader->SetName(QStringLiteral("lblHeader"));
    lblHeader->setVisible(IsBrof);
    tabKana = new TssTabControl(this, this);
    tabKana->SetName(QStringLiteral("tabKana"));
    for (const QString& c : QBBankTabs::Captions())
        tabKana->AddTab(c);
    tabKana->SetTabIndex(0);
    tabKana->setFocusPolicy(Qt::NoFocus);
    tabKana->OnChange = [this](TObject*) { ReadRows(); };
    sgrGyo = new TssStringGrid(this, this);
    sgrGyo->SetName(QStringLiteral("sgrGyo"));
    sgrGyo->SetColCount(1);
    sgrGyo->SetFixedCols(0);
    sgrGyo->SetFixedRows(1);
    sgrGyo->SetRowCount(VisibleRows + 1);
    sgrGyo->SetDefaultRowHeight(rowH);
    sgrGyo->SetColWidths(0, 36);
    sgrGyo->SetCells(0, 0, QStringLiteral("行"));
    sgrGyo->SetColAlignment(0, TAlignment::taRightJustify);
    // The numbers never scroll: scroll bars would take the box's room and
    // put its rows out of line with the list's.
    sgrGyo->SetScrollBars(TScrollStyle::ssNone);
    for (int i = 1; i <= VisibleRows; ++i)
        sgrGyo->SetCells(0, i, QStringLiteral("%1").arg(i, 2));
    sgrGyo->setFocusPolicy(Qt::NoFocus);
    dbgMain = new TssStringGrid(this, this);
    dbgMain->SetName(QStringLiteral("dbgMain"));
    dbgMain->SetColCount(3);
    dbgMain->SetFixedCols(0);
    dbgMain->SetFixedRows(1);
    dbgMain->SetRowCount(2);
    dbgMain->SetDefaultRowHeight(rowH);
    const int widths[] = {60, 230, 160};
    for (int c = 0; c < 3; ++c)
        dbgMain->SetColWidths(c, widths[c]);
    ShowTitles();
    dbgMain->SetOptions(dbgMain->Options() << goRowSelect << goColSizing << goColMoving);
    dbgMain->setFocusPolicy(Qt::NoFocus);
    // A moved column keeps its cells and title; the rows written later
    // follow it, and the move is no click on a title.
    dbgMain->OnColumnMoved = [this](TObject*, int From, int To) {
        MoveGridColumnOrder(From, To, Cols);
        FColumnDragged = true;
        edtNo->SetFocus();
    };
    dbgMain->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = -1, r = -1;
        dbgMain->MouseToCell(X, Y, c, r);
        const bool dragged = FColumnDragged;
        FColumnDragged = false;
        // Widening a column by its title's edge is no click on the title.
        if (dbgMain->LastReleaseEndedSizing())
            return;
        if (r == 0 && c >= 0) {
            if (!dragged)
                TitleClick(int(Cols.indexOf(c)));
        } else
            ShowRowNo();
    };
    dbgMain->OnDblClick = [this](TObject*) {
        if (!Rows.isEmpty() && dbgMain->Row() >= 1)
            Choose(dbgMain->Row() - 1);
    };
    sgrGyo->OnDblClick = [this](TObject*) {
        const int i = dbgMain->TopRow() - 1 + sgrGyo->Row() - 1;
        if (sgrGyo->Row() >= 1 && i < Rows.size())
            Choose(i);
    };
    dbgMain->OnTopLeftChanged = [this](TObject*) { ShowRowNo(); };
    // The wheel moves the current row, as the arrow keys do, so that the
    // number shown always names the row Enter chooses.
    dbgMain->OnMouseWheel = [this](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
        Handled = true;
        if (WheelDelta == 0 || Rows.isEmpty())
            return;
        SendKey(dbgMain, WheelDelta < 0 ? VK_DOWN : VK_UP, {});
        ShowRowNo();
    };
    edtNo->SetMaxLength(IsBrof ? 3 : 4);
    btnF1->OnClick = [this](TObject*) {
        RetKey = 112;
        Close();
    };
    btnF2->OnClick = [this](TObject*) {
        if (!Rows.isEmpty())
            SendKey(dbgMain, VK_PRIOR, {});
        ShowRowNo();
    };
    btnF3->OnClick = [this](TObject*) {
        if (!Rows.isEmpty())
            SendKey(dbgMain, VK_NEXT, {});
        ShowRowNo();
    };
    btnF4->OnClick = [this](TObject*) { ChooseByNumber(); };
    btnF6->OnClick = [this](TObject*) { NextTab(); };
    btnF7->OnClick = [this](TObject*) {
        RetKey = 115;
        Close();
    };
    btnTb1->OnClick = [this](TObject*) { ToolRegister(); };
    btnTb2->OnClick = [this](TObject*) { ToolModify(); };
    btnTb3->OnClick = [this](TObject*) { ToolDelete(); };
    btnTb4->OnClick = [this](TObject*) { ToolImport(); };
    SortName = CodeColumn();
    FormResize(this);
}

TFMQBSLBANKBase::~TFMQBSLBANKBase() = default;

QString TFMQBSLBANKBase::Section() const
{
    return property("QBClassName").toString() + QStringLiteral("/dbgMain");
}

void TFMQBSLBANKBase::ShowTitles()
{
    const QString what = FIsBrof ? QStringLiteral("支店") : QStringLiteral("銀行");
    const QStringList titles{QStringLiteral("コード"), what + QStringLiteral("名"), what + QStringLiteral("名カナ")};
    for (int c = 0; c < 3; ++c)
        dbgMain->SetCells(Cols.value(c, c), 0, titles[c]);
}

QString TFMQBSLBANKBase::CodeColumn() const
{
    return FIsBrof ? QStringLiteral("BANK_BO_CD") : QStringLiteral("BANK_CD");
}

QString TFMQBSLBANKBase::SortColumn() const
{
    const QStringList cols = FIsBrof ? QStringList{QStringLiteral("BANK_BO_CD"), QStringLiteral("BANK_BO_NM"),
                                                   QStringLiteral("BANK_BO_KANA")}
                                     : QStringList{QStringLiteral("BANK_CD"), QStringLiteral("BANK_CO_NM"),
                                                   QStringLiteral("BANK_CO_KANA")};
    // A name read from the settings file is used only when it is one of
    // the list's own columns.
    const QString s = SortName.trimmed().toUpper();
    return cols.contains(s) ? s : cols.first();
}

void TFMQBSLBANKBase::FormShow(TObject* Sender)
{
    TFMWGPR_121::FormShow(Sender);
    SetToolbarVisible(true);
    const struct {
        TssButton* Button;
        QString Caption;
    } keys[] = {{btnF1, QStringLiteral("前項目")},     {btnF2, QStringLiteral("前頁")},
                {btnF3, QStringLiteral("次頁")},       {btnF4, QStringLiteral("選択終了")},
                {btnF6, QStringLiteral("タブ切替")},   {btnF7, QStringLiteral("選択中止")},
                {btnTb1, QStringLiteral("登録")},      {btnTb2, QStringLiteral("修正")},
                {btnTb3, QStringLiteral("削除")},      {btnTb4, QStringLiteral("ﾃｷｽﾄ取込")}};
    for (const auto& k : keys) {
        k.Button->SetCaption(k.Caption);
        k.Button->SetEnabled(true);
    }
    DspGuideMessage(QStringLiteral("行番号で選択してください。"));
    SortName = ReadSystemIni(Section(), QStringLiteral("SortName"));
    SortName = SortColumn();
    SortDesc = ReadSystemIni(Section(), QStringLiteral("SortFlg")) == QLatin1String("1");
    // The column order and widths the user left last time.
    LoadGridLayout(Section(), dbgMain, Cols, 3);
    ShowTitles();
    if (FIsBrof) {
        QString nm, kana;
        if (DMQB_MASTER)
            DMQB_MASTER->GetName_BANKCPNY(FBankCD, nm, kana);
        lblHeader->SetCaption(QStringLiteral("金融機関：%1 %2").arg(FBankCD, 4, 10, QLatin1Char('0')).arg(nm));
    }
}

void TFMQBSLBANKBase::FormActivate(TObject* Sender)
{
    TFMWGPR_121::FormActivate(Sender);
    ReadRows();
}

void TFMQBSLBANKBase::FormClose(TObject* Sender, TCloseAction& Action)
{
    WriteSystemIni(Section(), QStringLiteral("SortName"), SortColumn());
    WriteSystemIni(Section(), QStringLiteral("SortFlg"), SortDesc ? QStringLiteral("1") : QStringLiteral("0"));
    SaveGridLayout(Section(), dbgMain, Cols);
    TFMWGPR_121::FormClose(Sender, Action);
}

void TFMQBSLBANKBase::ReadRows()
{
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    QVariantList values;
    auto bind = [&values](const QVariant& V) {
        values << V;
        return QStringLiteral(":P%1").arg(values.size());
    };
    const QString code = CodeColumn();
    const QString nm = FIsBrof ? QStringLiteral("BANK_BO_NM") : QStringLiteral("BANK_CO_NM");
    const QString kana = FIsBrof ? QStringLiteral("BANK_BO_KANA") : QStringLiteral("BANK_CO_KANA");
    QString sql = QStringLiteral("SELECT %1 AS CD, %2 AS NM, %3 AS KANA FROM %4 WHERE %1 >= 0")
                      .arg(code, nm, kana, FIsBrof ? QStringLiteral("QB_BANKBROF") : QStringLiteral("QB_BANKCPNY"));
    if (FIsBrof)
        sql += QStringLiteral(" AND BANK_CD = %1").arg(bind(FBankCD));
    sql += QBBankTabs::Condition(tabKana->TabIndex(), kana, bind);
    if (!FIsBrof && !FShowPostOffice)
        sql += QStringLiteral(" AND BANK_CD <> 9900");
    const QString dir = SortDesc ? QStringLiteral(" DESC") : QString();
    const QString sort = SortColumn();
    sql += QStringLiteral(" ORDER BY ") + sort + dir;
    if (sort != code)
        sql += QStringLiteral(", ") + code + dir;
    q.SQL->SetText(sql);
    for (int i = 0; i < values.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1))->Value = values[i];
    q.Open();
    Rows.clear();
    for (; !q.Eof(); q.Next())
        Rows << TRow{q.FieldByName(QStringLiteral("CD"))->AsInteger(), q.FieldByName(QStringLiteral("NM"))->AsString(),
                     q.FieldByName(QStringLiteral("KANA"))->AsString()};
    q.Close();
    dbgMain->SetRowCount(std::max<int>(int(Rows.size()), 1) + 1);
    for (int c = 0; c < 3; ++c)
        dbgMain->SetCells(c, 1, QString());
    for (int i = 0; i < Rows.size(); ++i) {
        dbgMain->SetCells(Cols.value(0, 0), i + 1,
                          QStringLiteral("%1").arg(Rows[i].Code, FIsBrof ? 3 : 4, 10, QLatin1Char('0')));
        dbgMain->SetCells(Cols.value(1, 1), i + 1, Rows[i].Name);
        dbgMain->SetCells(Cols.value(2, 2), i + 1, Rows[i].Kana);
    }
    const bool any = !Rows.isEmpty();
    dbgMain->setEnabled(any);
    sgrGyo->setEnabled(any);
    btnTb2->SetCaption(any ? QStringLiteral("修正") : QString());
    btnTb2->SetEnabled(any);
    btnTb3->SetCaption(any ? QStringLiteral("削除") : QString());
    btnTb3->SetEnabled(any);
    int at = 0;
    for (int i = 0; i < Rows.size(); ++i)
        if (Rows[i].Code == FCode) {
            at = i;
            break;
        }
    dbgMain->SetRow(at + 1);
    ShowRowNo();
    edtNo->SetFocus();
}

void TFMQBSLBANKBase::ShowRowNo()
{
    const int n = Rows.isEmpty() ? 1 : dbgMain->Row() - dbgMain->TopRow() + 1;
    edtNo->SetText(QString::number(std::clamp(n, 1, VisibleRows)));
    edtNo->selectAll();
}

int TFMQBSLBANKBase::CurrentCode() const
{
    const int i = dbgMain->Row() - 1;
    return i >= 0 && i < Rows.size() ? Rows[i].Code : -1;
}

void TFMQBSLBANKBase::Choose(int Index)
{
    if (Index < 0 || Index >= Rows.size())
        return;
    FCode = Rows[Index].Code;
    RetKey = 13;
    Close();
}

void TFMQBSLBANKBase::ChooseByNumber()
{
    bool ok = false;
    const int n = edtNo->Text().trimmed().toInt(&ok);
    if (ok && !Rows.isEmpty()) {
        const int visible = std::min<int>(VisibleRows, int(Rows.size()) - (dbgMain->TopRow() - 1));
        if (n >= 1 && n <= visible) {
            Choose(dbgMain->TopRow() - 1 + n - 1);
            return;
        }
        for (int i = 0; i < Rows.size(); ++i)
            if (Rows[i].Code == n) {
                Choose(i);
                return;
            }
    }
    ShowRowNo();
}

void TFMQBSLBANKBase::TitleClick(int Col)
{
    const QStringList cols = FIsBrof ? QStringList{QStringLiteral("BANK_BO_CD"), QStringLiteral("BANK_BO_NM"),
                                                   QStringLiteral("BANK_BO_KANA")}
                                     : QStringList{QStringLiteral("BANK_CD"), QStringLiteral("BANK_CO_NM"),
                                                   QStringLiteral("BANK_CO_KANA")};
    if (Col < 0 || Col >= cols.size())
        return;
    if (SortColumn() == cols[Col])
        SortDesc = !SortDesc;
    else {
        SortName = cols[Col];
        SortDesc = false;
    }
    FCode = CurrentCode();
    ReadRows();
}

void TFMQBSLBANKBase::NextTab()
{
    tabKana->SetTabIndex((tabKana->TabIndex() + 1) % QBBankTabs::kCount);
    ReadRows();
}

bool TFMQBSLBANKBase::Refuse(int, bool)
{
    return false;
}

void TFMQBSLBANKBase::ToolRegister()
{
    int code = -1;
    if (RunDialog(true, code))
        FCode = code;
    ReadRows();
}

void TFMQBSLBANKBase::ToolModify()
{
    const int code = CurrentCode();
    if (code < 0 || Refuse(code, false))
        return;
    int c = code;
    if (RunDialog(false, c))
        FCode = c;
    ReadRows();
}

void TFMQBSLBANKBase::ToolDelete()
{
    const int code = CurrentCode();
    if (code < 0 || Refuse(code, true))
        return;
    if (ConfirmMessageW(QStringLiteral("削除します。よろしいですか？"), kBtnYesNo, kDefYes) != dmrNo && RunDelete(code))
        FCode = 0;
    ReadRows();
}

void TFMQBSLBANKBase::ToolImport()
{
    if (RunImport())
        ReadRows();
}

void TFMQBSLBANKBase::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Shift.Empty()
        && (Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME || Key == VK_END)) {
        if (!Rows.isEmpty())
            SendKey(dbgMain, Key, Shift);
        ShowRowNo();
        Key = 0;
        return;
    }
    TFMWGPR_121::FormKeyDown(Sender, Key, Shift);
}

void TFMQBSLBANKBase::FormKeyPress(TObject* Sender, char16_t& Key)
{
    if (Key == u'\r') {
        Key = 0;
        ChooseByNumber();
        return;
    }
    TFMWGPR_121::FormKeyPress(Sender, Key);
}

void TFMQBSLBANKBase::FormResize(TObject* Sender)
{
    TFMWGPR_121::FormResize(Sender);
    if (!dbgMain)
        return;
    int top = pnlTop ? pnlTop->y() + pnlTop->height() + 4 : 44;
    if (FIsBrof) {
        lblHeader->SetBounds(8, top, width() - 16, 22);
        top += 24;
    }
    tabKana->SetBounds(50, top, width() - 58, 26);
    top += 28;
    const int h = dbgMain->HeightForRows(VisibleRows + 1);
    sgrGyo->SetBounds(8, top, 40, h);
    dbgMain->SetBounds(50, top, width() - 58, h);
}

// ---- the bank list ------------------------------------------------------------

TFMQBSLBANKCPNY::TFMQBSLBANKCPNY(TComponent* AOwner) : TFMQBSLBANKBase(AOwner, false)
{
    SetName(QStringLiteral("FMQBSLBANKCPNY"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLBANKCPNY"));
    SetCaption(QStringLiteral("銀行一覧"));
    DoCreate();
}

Word TFMQBSLBANKCPNY::Execute(int& LK_CODE, bool LK_IsDspPostOffice)
{
    FCode = LK_CODE;
    FShowPostOffice = LK_IsDspPostOffice;
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_CODE = FCode;
    return RetKey;
}

bool TFMQBSLBANKCPNY::Refuse(int Code, bool Delete)
{
    if (!IsCode9900(Code))
        return false;
    ErrorMessage(QStringLiteral("ゆうちょ銀行は、修正・削除できません。"), {dbkOk}, dbkOk, Delete ? 720 : 719);
    return true;
}

bool TFMQBSLBANKCPNY::RunDialog(bool Touroku, int& Code)
{
    std::unique_ptr<TFMQBRCBANKCPNY> f(new TFMQBRCBANKCPNY(this));
    return f->Execute(Touroku, Code) == 13;
}

bool TFMQBSLBANKCPNY::RunDelete(int Code)
{
    std::unique_ptr<TFMQBRCBANKCPNY> f(new TFMQBRCBANKCPNY(this));
    return f->Delete_BANKCPNY(Code);
}

bool TFMQBSLBANKCPNY::RunImport()
{
    std::unique_ptr<TFMQBImpBankCpnyBrof> f(new TFMQBImpBankCpnyBrof(this));
    f->Execute_Cpny(TFromMenu::fmBankCpny);
    return f->IsImported();
}

// ---- the branch list ----------------------------------------------------------

TFMQBSLBANKBROF::TFMQBSLBANKBROF(TComponent* AOwner) : TFMQBSLBANKBase(AOwner, true)
{
    SetName(QStringLiteral("FMQBSLBANKBROF"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLBANKBROF"));
    SetCaption(QStringLiteral("支店一覧"));
    DoCreate();
}

Word TFMQBSLBANKBROF::Execute(int LK_BankCD, int& LK_Code)
{
    FBankCD = LK_BankCD;
    FCode = LK_Code;
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_Code = FCode;
    return RetKey;
}

bool TFMQBSLBANKBROF::RunDialog(bool Touroku, int& Code)
{
    std::unique_ptr<TFMQBRCBANKBROF> f(new TFMQBRCBANKBROF(this));
    return f->Execute(Touroku, FBankCD, Code) == 13;
}

bool TFMQBSLBANKBROF::RunDelete(int Code)
{
    std::unique_ptr<TFMQBRCBANKBROF> f(new TFMQBRCBANKBROF(this));
    return f->Delete_BANKCPNY(FBankCD, Code);
}

bool TFMQBSLBANKBROF::RunImport()
{
    std::unique_ptr<TFMQBImpBankCpnyBrof> f(new TFMQBImpBankCpnyBrof(this));
    f->Execute_Brof(TFromMenu::fmBankBrof, FBankCD);
    return f->IsImported();
}
