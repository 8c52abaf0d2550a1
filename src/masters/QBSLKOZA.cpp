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
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <memory>

namespace {

// The grid columns after the line number and the column each sorts by.
const char* const kKozaSortCols[] = {"C.BANK_CO_NM", "B.BANK_BO_NM", "M.KND_YOKIN", "M.KOUZA_NO", "M.ITEM_CD", "M.OTLN"};

} // namespace

TFMQBSLKOZA::TFMQBSLKOZA(TComponent* AOwner) : TFMWGPR_091(AOwner)
{
    SetName(QStringLiteral("FMQBSLKOZA"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLKOZA"));
    SetCaption(QStringLiteral("自社銀行口座一覧"));
    KeyPreview = true;
    dbgKoza = new TssStringGrid(this, this);
    dbgKoza->SetName(QStringLiteral("dbgKoza"));
    dbgKoza->SetColCount(7);
    dbgKoza->SetFixedCols(0);
    dbgKoza->SetFixedRows(1);
    dbgKoza->SetRowCount(2);
    dbgKoza->SetOptions(dbgKoza->Options() << goRowSelect);
    const QStringList titles = {QStringLiteral("行"),       QStringLiteral("銀行名"),   QStringLiteral("支店名"),
                                QStringLiteral("口座種目"), QStringLiteral("口座番号"), QStringLiteral("コード"),
                                QStringLiteral("備考")};
    const int widths[] = {36, 220, 180, 90, 140, 80, 220};
    for (int c = 0; c < titles.size(); ++c) {
        dbgKoza->SetCells(c, 0, titles[c]);
        dbgKoza->SetColWidths(c, widths[c]);
    }
    dbgKoza->SetColAlignment(0, TAlignment::taRightJustify);
    dbgKoza->OnDblClick = [this](TObject*) { ChooseRow(dbgKoza->Row() - 1); };
    dbgKoza->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = -1, r = -1;
        dbgKoza->MouseToCell(X, Y, c, r);
        if (r == 0 && c >= 1)
            TitleClick(c);
    };
    btnF1->OnClick = [this](TObject*) {
        if (FDspF1)
            CloseWith(112);
    };
    btnF4->OnClick = [this](TObject*) { ChooseRow(dbgKoza->Row() - 1); };
    btnF7->OnClick = [this](TObject*) { CloseWith(115); };
    btnF10->OnClick = [this](TObject*) {
        if (FlgDspF10)
            CloseWith(121);
    };
    btnTb1->OnClick = [this](TObject*) { Register(); };
    FormResize(this);
    DoCreate();
}

TFMQBSLKOZA::~TFMQBSLKOZA()
{
    DoDestroy();
}

Word TFMQBSLKOZA::Execute(bool LK_DspF1, int& LK_No)
{
    FDspF1 = LK_DspF1;
    FNo = LK_No;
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
    FbankRec = TLK_BankRec();
    const Word r = Execute(LK_DspF1, LK_No);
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
    QString order = QStringLiteral("M.BANK_SEQ");
    for (const char* c : kKozaSortCols)
        if (SortName == QLatin1String(c))
            order = SortName;
    const QString dir = SortFlg == 1 ? QString() : QStringLiteral(" DESC");
    QString orderBy = order + dir;
    if (order != QLatin1String("M.BANK_SEQ"))
        orderBy += QStringLiteral(", M.BANK_SEQ") + dir;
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
        r.Cells << QString::number(Rows.size() + 1) << s("BANK_CO_NM") << s("BANK_BO_NM")
                << (DMQB_MASTER ? DMQB_MASTER->KouzaName(kind) : QString::number(kind)) << s("KOUZA_NO")
                << QStringLiteral("%1").arg(b.ITEM_CD, 4, 10, QLatin1Char('0')) + s("SITM_CD") << s("OTLN");
        Rows << r;
    }
    q.Close();
    dbgKoza->SetRowCount(std::max(2, int(Rows.size()) + 1));
    for (int c = 0; c < dbgKoza->ColCount(); ++c)
        dbgKoza->SetCells(c, 1, QString());
    for (int i = 0; i < Rows.size(); ++i)
        for (int c = 0; c < Rows[i].Cells.size(); ++c)
            dbgKoza->SetCells(c, i + 1, Rows[i].Cells[c]);
    dbgKoza->setEnabled(!Rows.isEmpty());
    int at = 1;
    for (int i = 0; i < Rows.size(); ++i)
        if (Rows[i].BankSeq == FNo)
            at = i + 1;
    dbgKoza->SetRow(at);
    if (edtNo)
        edtNo->SetText(QString::number(at));
}

bool TFMQBSLKOZA::ChooseRow(int Index)
{
    if (Index < 0 || Index >= Rows.size())
        return false;
    FNo = Rows[Index].BankSeq;
    FbankRec = Rows[Index].Rec;
    CloseWith(13);
    return true;
}

void TFMQBSLKOZA::CloseWith(Word Key)
{
    RetKey = Key;
    Close();
}

void TFMQBSLKOZA::TitleClick(int Col)
{
    if (Col < 1 || Col > 6)
        return;
    const QString col = QString::fromLatin1(kKozaSortCols[Col - 1]);
    if (SortName == col)
        SortFlg = SortFlg == 1 ? 0 : 1;
    else {
        SortName = col;
        SortFlg = 1;
    }
    const int i = dbgKoza->Row() - 1;
    if (i >= 0 && i < Rows.size())
        FNo = Rows[i].BankSeq;
    LoadRows();
}

void TFMQBSLKOZA::Register()
{
    if (!btnTb1->Enabled())
        return;
    std::unique_ptr<TFMQBRCBANK> f(new TFMQBRCBANK(this));
    int seq = FNo;
    RetKey = f->Execute(false, seq);
    FNo = seq;
    LoadRows();
}

void TFMQBSLKOZA::FormShow(TObject* Sender)
{
    TFMWGPR_091::FormShow(Sender);
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    auto set = [this](int No, const QString& Caption) {
        if (TssButton* b = FunctionButton(No)) {
            b->SetCaption(Caption);
            b->setEnabled(!Caption.isEmpty());
        }
    };
    if (FDspF1)
        set(1, QStringLiteral("前項目"));
    set(4, QStringLiteral("選択終了"));
    set(7, QStringLiteral("選択中止"));
    if (FlgDspF10)
        set(10, QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    EndFunctionButtonUpdate();
    const bool canRegister = TLK_EXEINFO.PcRole != 1 && CanUpdateMenu(FMenuID) && !IsEBookMenu(MenuString())
                             && TLK_EXEINFO.EBookEdition != 1;
    btnTb1->SetCaption(canRegister ? QStringLiteral("登録") : QString());
    btnTb1->SetEnabled(canRegister);
    LoadRows();
    dbgKoza->SetFocus();
}

void TFMQBSLKOZA::FormKeyPress(TObject* Sender, char16_t& Key)
{
    if (Key == 13) {
        Key = 0;
        // A typed line number chooses that line; otherwise the current one.
        const QString t = edtNo ? edtNo->Text().trimmed() : QString();
        if (!t.isEmpty() && QApplication::focusWidget() == edtNo) {
            if (!ChooseRow(t.toInt() - 1)) {
                const int cur = dbgKoza->Row();
                edtNo->SetText(Rows.isEmpty() ? QString() : QString::number(cur));
            }
            return;
        }
        ChooseRow(dbgKoza->Row() - 1);
        return;
    }
    TFMWGPR_091::FormKeyPress(Sender, Key);
}

void TFMQBSLKOZA::FormResize(TObject* Sender)
{
    TFMWGPR_091::FormResize(Sender);
    if (!dbgKoza)
        return;
    const int top = pnlTop ? pnlTop->y() + pnlTop->height() + 8 : 60;
    const int bottom = lblGuidemes ? lblGuidemes->y() - 8 : height() - 90;
    dbgKoza->SetBounds(8, top, width() - 16, std::max(80, bottom - top));
}
