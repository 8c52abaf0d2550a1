/*
 * Edits the prices of one customer, with a grid row for each goods item. CheckKey accepts the
 * customer code and keeps it in FCstmCd, which Load, CheckRowKey and the goods list then use.
 * Goods differ from row to row, so the tax settings and the rate travel in the records and not in
 * the screen. A new row is tested against List, looked up with FindGoods, then built in CurrRec
 * and drawn by RowCells.
 */
#include "masters/QBRCTOKUTANTOKU.h"

#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "masters/QBAPReserveKomiTan.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBDBErrors.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLTOKU.h"

TFMQBRCTOKTAN2::TFMQBRCTOKTAN2(TComponent* AOwner) : TFMQBRCTokTanBase(AOwner)
{
    SetName(QStringLiteral("FMQBRCTOKTAN2"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCTOKTAN2"));
    FNormalCaption = QStringLiteral("得意先別商品単価(得意先毎)");
    SetCaption(FNormalCaption);
    KeyCol = 0;
    // These follow the column order in SetupGrid: 4 is the price without tax, 5 the price with
    // tax. A column moved there must be moved here too.
    NukiCol = 4;
    KomiCol = 5;
    lblKey->SetCaption(QStringLiteral("得意先"));
    edtKey->SetName(QStringLiteral("edtTCode"));
    edtKey->SetHint(QStringLiteral("得意先コード"));
    edtKey->SetInputMode(imNumeric);
    edtKey->SetMaxLenSeisu(6);
    edtKey->SetMaxLenSyosu(0);
    edtKey->SetMaxLenMoji(6);
    edtKey->SetNumFormat(QStringLiteral("000000"));
    edtKey->SetNumSpaceOK(true);
    pnlName->SetName(QStringLiteral("pnlTName"));
    sgrMain->SetName(QStringLiteral("sgrToku"));
    edtCode->SetHint(QStringLiteral("商品コード"));
    edtCode->SetInputMode(imX_Hankaku);
    edtCode->SetMaxLenMoji(16);
    DoCreate();
}

TFMQBRCTOKTAN2::~TFMQBRCTOKTAN2()
{
    DoDestroy();
}

void TFMQBRCTOKTAN2::SetupGrid()
{
    const QStringList titles{QStringLiteral("商品コード"), QStringLiteral("商品名／規格"), QStringLiteral("ｺｰﾄﾞ"),
                             QStringLiteral("商品組名"), QStringLiteral("税抜き単価"), QStringLiteral("税込み単価")};
    const int widths[] = {150, 340, 44, 132, 123, 123};
    const TAlignment al[] = {TAlignment::taLeftJustify, TAlignment::taLeftJustify, TAlignment::taCenter,
                             TAlignment::taLeftJustify, TAlignment::taRightJustify, TAlignment::taRightJustify};
    sgrMain->SetColCount(6);
    for (int c = 0; c < 6; ++c) {
        sgrMain->SetCells(c, 0, titles.at(c));
        sgrMain->SetColWidths(c, widths[c]);
        sgrMain->SetColAlignment(c, al[c]);
        sgrMain->SetFixedColAlignment(c, TAlignment::taCenter);
    }
}

bool TFMQBRCTOKTAN2::CheckKey(bool DoLoad)
{
    const QString t = edtKey->Text().trimmed();
    bool ok = false;
    const int cd = t.toInt(&ok);
    TDisp_Rec r;
    bool found = false;
    if (ok && cd >= 1 && cd <= 999998) {
        try {
            found = TokuTan::FindCustomer(cd, GetMenuLinkCode(FMenuString), r);
        } catch (const std::exception& E) {
            QBErrorBox(TokuTan::ErrorText(E));
        }
    }
    if (!found) {
        // Refused without a message: the remembered code comes back.
        edtKey->SetText(OldValue);
        return false;
    }
    // A typed 123 becomes 000123. OldValue takes the text after this step, so a later refusal
    // restores the padded form.
    edtKey->SetText(QStringLiteral("%1").arg(cd, 6, 10, QLatin1Char('0')));
    OldValue = edtKey->Text();
    pnlName->SetCaption(QStringLiteral(" ") + r.CSTM_NM + (r.BRANCH_NM.isEmpty() ? QString() : QStringLiteral("／") + r.BRANCH_NM));
    // Must be set before LoadRows, because Load asks for the rows of FCstmCd.
    FCstmCd = cd;
    FLoaded = true;
    if (DoLoad)
        LoadRows();
    return true;
}

bool TFMQBRCTOKTAN2::KeyUnchanged() const
{
    // The field shows the code with or without its leading zeros.
    bool ok = false;
    // Blank or non-numeric text leaves ok false and so counts as changed.
    const int cd = edtKey->Text().trimmed().toInt(&ok);
    return ok && cd == FCstmCd;
}

void TFMQBRCTOKTAN2::OpenKeyList()
{
    const QString t = edtKey->Text().trimmed();
    bool ok = false;
    int cd = t.toInt(&ok);
    // A blank field opens the list with code 0, which toInt gives on failure; other text that is
    // no number does not open it.
    if (!t.isEmpty() && !ok)
        return;
    TFMQBSLTOKU l(this);
    if (l.Execute(false, QStringLiteral("ALL"), cd) != 13)
        return;
    edtKey->SetText(QStringLiteral("%1").arg(cd, 6, 10, QLatin1Char('0')));
    edtKey->SetFocus();
    KeyEnter();
}

bool TFMQBRCTOKTAN2::CheckRowKey(bool Fill)
{
    const QString code = edtCode->Text().trimmed();
    if (code.isEmpty())
        return false;
    for (const TDisp_Rec& r : List)
        if (r.GOODS_CD == code) {
            ErrorMessage(QStringLiteral("入力された商品の得意先別商品単価はすでに登録されています。"), {dbkOk}, dbkOk, 500);
            return false;
        }
    TDisp_Rec g;
    bool found = false;
    try {
        found = TokuTan::FindGoods(code, GetMenuLinkCode(FMenuString), g);
    } catch (const std::exception& E) {
        QBErrorBox(TokuTan::ErrorText(E));
    }
    if (!found)
        return false;
    if (g.HasPrice) { // always tax-included
        ErrorMessage(QStringLiteral("常に内税で取引する商品（単価固定）のため、登録できません。"), {dbkOk}, dbkOk, 501);
        return false;
    }
    // Skipped when CurrRec already holds this code, so that checking the same row again does not
    // put the goods price over a price entered there.
    if (Fill && CurrRec.GOODS_CD != code) {
        g.HasPrice = false;
        g.CSTM_CD = FCstmCd;
        TokuTan::TakeGoodsPrice1(g);
        // RateOf reads this field, so a new row must get its rate here: at the revision date in
        // input mode 1, otherwise at the work date.
        g.RateH = TokuTan::RateOn(g.Tax, FInputMode == 1 ? FRevisionYmd : TLK_EXEINFO.WorkYmd);
        CurrRec = g;
        RowCells(FRow + 1, CurrRec);
    }
    return true;
}

void TFMQBRCTOKTAN2::OpenRowKeyList()
{
    TFMQBSLGOODS l(this);
    QString code;
    // The list gets the current customer as well, and code starts empty, so text already typed in
    // the row's code field is not passed on.
    if (l.Execute(false, QStringLiteral("T"), FCstmCd, QStringLiteral("S"), QString(), code) != 13)
        return;
    edtCode->SetText(code);
    edtCode->SetFocus();
    KeyEnter();
}

void TFMQBRCTOKTAN2::RowCells(int GridRow, const TDisp_Rec& R)
{
    if (GridRow >= sgrMain->RowCount())
        return;
    sgrMain->SetCells(0, GridRow, R.GOODS_CD);
    sgrMain->SetCells(1, GridRow, R.GOODS_TYPE.isEmpty() ? R.GOODS_NM : R.GOODS_NM + QStringLiteral("／") + R.GOODS_TYPE);
    // Group 7 is shown as 007; zero, negative numbers and 999 leave the cell blank, while the
    // group name in the next column is written regardless.
    sgrMain->SetCells(2, GridRow, R.GOODS_GR <= 0 || R.GOODS_GR == 999 ? QString()
                                                                       : QStringLiteral("%1").arg(R.GOODS_GR, 3, 10, QLatin1Char('0')));
    sgrMain->SetCells(3, GridRow, R.GOODS_GR_NM);
    // Without a goods sequence number there is no price to show, and both cells are cleared so
    // that old text does not remain.
    if (R.GOODS_SEQ > 0)
        ShowPriceCells(GridRow, R);
    else {
        sgrMain->SetCells(4, GridRow, QString());
        sgrMain->SetCells(5, GridRow, QString());
    }
}

QList<TFMQBRCTOKTAN2::TDisp_Rec> TFMQBRCTOKTAN2::Load(bool Reserve)
{
    try {
        // The date goes along with the call because the rate belongs to each row here; Reserve
        // picks the revision date in place of the work date.
        return TokuTan::LoadByCustomer(FCstmCd, GetMenuLinkCode(FMenuString), Reserve,
                                       Reserve ? FRevisionYmd : TLK_EXEINFO.WorkYmd);
    } catch (const std::exception& E) {
        QBErrorBox(TokuTan::ErrorText(E));
        return {};
    }
}

QString TFMQBRCTOKTAN2::DeleteQuestion(const TDisp_Rec&) const
{
    return QStringLiteral("得意先別商品単価の情報を削除します。よろしいですか？\n\n得意先　") + pnlName->Caption().trimmed() +
           QStringLiteral("\n商品　　") + sgrMain->Cells(1, FRow + 1) + QStringLiteral("\n\n");
}

int TFMQBRCTOKTAN2::ErrNo(int Which) const
{
    // Which is used as the index unchecked by this method, so callers keep to 0 to 3: 0 gives 502
    // and 3 gives 505.
    static const int nos[] = {502, 503, 504, 505};
    return nos[Which];
}

bool TFMQBRCTOKTAN2::BulkCalcRun()
{
    TFMQBAPReserveKomiTan dlg(this);
    return dlg.ExecuteTokuTanByCstm(FCstmCd);
}
