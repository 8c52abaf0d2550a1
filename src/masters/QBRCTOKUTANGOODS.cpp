/*
 * Edits the prices that customers get for one goods item, with a grid row for each customer.
 * CheckKey accepts the goods code, keeps the item in FGoods, FGoodsSeq, FKindUriKazei and ZeiRit,
 * and calls LoadRows when asked. Rate and taxation are shared by the whole grid through RateOf and
 * KazeiOf, so they must be right before prices are worked out. CheckRowKey builds a new row on a
 * copy of FGoods, Load reads the item again, and RevisionYmdChanged moves the rate to a new date.
 */
#include "masters/QBRCTOKUTANGOODS.h"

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

TFMQBRCTOKTAN::TFMQBRCTOKTAN(TComponent* AOwner) : TFMQBRCTokTanBase(AOwner)
{
    SetName(QStringLiteral("FMQBRCTOKTAN"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCTOKTAN"));
    FNormalCaption = QStringLiteral("得意先別商品単価(商品毎)");
    SetCaption(FNormalCaption);
    KeyCol = 0;
    NukiCol = 5;
    KomiCol = 6;
    lblKey->SetCaption(QStringLiteral("商　品"));
    edtKey->SetName(QStringLiteral("edtSCode"));
    edtKey->SetHint(QStringLiteral("商品コード"));
    edtKey->SetInputMode(imX_Hankaku);
    edtKey->SetMaxLenMoji(16);
    pnlName->SetName(QStringLiteral("pnlSName"));
    sgrMain->SetName(QStringLiteral("sgrMain"));
    edtCode->SetName(QStringLiteral("edtTCode"));
    edtCode->SetHint(QStringLiteral("得意先コード"));
    edtCode->SetInputMode(imNumeric);
    edtCode->SetMaxLenSeisu(6);
    edtCode->SetMaxLenSyosu(0);
    edtCode->SetMaxLenMoji(6);
    edtCode->SetNumFormat(QStringLiteral("000000"));
    edtCode->SetNumSpaceOK(true);
    edtNukiTanka->SetName(QStringLiteral("edtTanka"));
    // Comes last, when the names, column numbers and input limits are set. Called from this
    // constructor it can reach this class's overrides; in the base constructor, virtual calls
    // would not get here yet.
    DoCreate();
}

TFMQBRCTOKTAN::~TFMQBRCTOKTAN()
{
    DoDestroy();
}

void TFMQBRCTOKTAN::SetupGrid()
{
    // The three tables run in parallel, one entry for each of the seven columns. A new or moved
    // column changes all three, the count below, and KeyCol, NukiCol and KomiCol in the
    // constructor, which point at columns 0, 5 and 6.
    const QStringList titles{QStringLiteral("コード"),   QStringLiteral("頭"),         QStringLiteral("得意先名／営業所名"),
                             QStringLiteral("コード"),   QStringLiteral("担当者名"),   QStringLiteral("税抜き単価"),
                             QStringLiteral("税込み単価")};
    const int widths[] = {64, 24, 370, 60, 123, 121, 121};
    const TAlignment al[] = {TAlignment::taCenter,       TAlignment::taCenter,       TAlignment::taLeftJustify,
                             TAlignment::taCenter,       TAlignment::taLeftJustify,  TAlignment::taRightJustify,
                             TAlignment::taRightJustify};
    sgrMain->SetColCount(7);
    for (int c = 0; c < 7; ++c) {
        sgrMain->SetCells(c, 0, titles.at(c));
        sgrMain->SetColWidths(c, widths[c]);
        sgrMain->SetColAlignment(c, al[c]);
        sgrMain->SetFixedColAlignment(c, TAlignment::taCenter);
    }
}

namespace {
// The name panel's text: the goods name and its type.
QString GoodsCaption(const TokuTan::TPriceRow& g)
{
    return QStringLiteral(" ") + g.GOODS_NM + (g.GOODS_TYPE.isEmpty() ? QString() : QStringLiteral("／") + g.GOODS_TYPE);
}
} // namespace

bool TFMQBRCTOKTAN::CheckKey(bool DoLoad)
{
    const QString code = edtKey->Text();
    const QString blanks(16, QLatin1Char(' '));
    const QString marks(16, QChar(0xFF9F));
    TDisp_Rec g;
    bool found = false;
    // The code must sort after 16 blanks and before 16 U+FF9F marks, compared by UTF-16 value.
    // "A100" passes, since A lies above the blank and below U+FF9F; a blank field is stopped by
    // the trim test. The lookup itself gets the untrimmed text.
    if (!code.trimmed().isEmpty() && code > blanks && code < marks) {
        try {
            found = TokuTan::FindGoods(code, GetMenuLinkCode(FMenuString), g);
        } catch (const std::exception& E) {
            QBErrorBox(TokuTan::ErrorText(E));
        }
    }
    if (found && g.HasPrice) {
        ErrorMessage(QStringLiteral("常に内税で取引する商品（単価固定）のため、登録できません。"), {dbkOk}, dbkOk, 495);
        found = false;
    }
    if (!found) {
        // A refusal puts back the last accepted code and leaves FGoods, the rate and the rows as
        // they were, because those are written only further down.
        edtKey->SetText(OldValue);
        return false;
    }
    OldValue = code;
    FGoods = g;
    FGoods.HasPrice = false;
    FGoodsSeq = g.GOODS_SEQ;
    FKindUriKazei = g.Tax.KND_UR_KAZEI;
    ZeiRit = TokuTan::RateOn(g.Tax, FInputMode == 1 ? FRevisionYmd : TLK_EXEINFO.WorkYmd);
    pnlName->SetCaption(GoodsCaption(g));
    FLoaded = true;
    if (DoLoad)
        LoadRows();
    return true;
}

void TFMQBRCTOKTAN::OpenKeyList()
{
    TFMQBSLGOODS l(this);
    QString code = edtKey->Text();
    if (l.Execute(false, QString(), 0, QStringLiteral("S"), QString(), code) != 13)
        return;
    edtKey->SetText(code);
    edtKey->SetFocus();
    KeyEnter();
}

bool TFMQBRCTOKTAN::CheckRowKey(bool Fill)
{
    bool ok = false;
    const int cd = edtCode->Text().trimmed().toInt(&ok);
    // "000123" is read as decimal 123. Text that is no number and codes outside 1 to 999998 are
    // refused without a message.
    if (!ok || cd < 1 || cd > 999998)
        return false;
    for (const TDisp_Rec& r : List)
        if (r.CSTM_CD == cd) {
            InfoMessage(QStringLiteral("入力された得意先の得意先別商品単価はすでに登録されています。"));
            return false;
        }
    // The row starts as a copy of the goods item, so the new customer's record already carries the
    // goods name and tax settings.
    TDisp_Rec c = FGoods;
    bool found = false;
    try {
        found = TokuTan::FindCustomer(cd, GetMenuLinkCode(FMenuString), c);
    } catch (const std::exception& E) {
        QBErrorBox(TokuTan::ErrorText(E));
    }
    if (!found)
        return false;
    // If CurrRec already belongs to this customer it is left alone, so that a price entered in it
    // is not replaced by the goods price. Grid row 0 holds the titles, so FRow 0 is drawn in grid
    // row 1.
    if (Fill && CurrRec.CSTM_CD != cd) {
        c.GOODS_SEQ = FGoodsSeq;
        TokuTan::TakeGoodsPrice1(c);
        CurrRec = c;
        RowCells(FRow + 1, CurrRec);
    }
    return true;
}

void TFMQBRCTOKTAN::OpenRowKeyList()
{
    if (!FLoaded)
        return;
    int cd = 0;
    TFMQBSLTOKU l(this);
    if (l.Execute(false, QStringLiteral("ALL"), cd) != 13)
        return;
    edtCode->SetText(QStringLiteral("%1").arg(cd, 6, 10, QLatin1Char('0')));
    edtCode->SetFocus();
    KeyEnter();
}

void TFMQBRCTOKTAN::RowCells(int GridRow, const TDisp_Rec& R)
{
    if (GridRow >= sgrMain->RowCount())
        return;
    // A record without a customer code is an empty row. Its code and price cells are blanked, as
    // text from an earlier record would otherwise stay in them.
    const bool has = R.CSTM_CD > 0;
    sgrMain->SetCells(0, GridRow, has ? QStringLiteral("%1").arg(R.CSTM_CD, 6, 10, QLatin1Char('0')) : QString());
    sgrMain->SetCells(1, GridRow, has ? R.INITIAL_WORD.leftJustified(2, QLatin1Char(' ')) : QString());
    sgrMain->SetCells(2, GridRow, R.BRANCH_NM.isEmpty() ? R.CSTM_NM : R.CSTM_NM + QStringLiteral("／") + R.BRANCH_NM);
    // Code 42 is shown as 000042 and 0 as 000000; 999999 and negative codes leave the cell blank.
    sgrMain->SetCells(3, GridRow, !has || R.TANTO_CD == 999999 || R.TANTO_CD < 0
                                      ? QString()
                                      : QStringLiteral("%1").arg(R.TANTO_CD, 6, 10, QLatin1Char('0')));
    sgrMain->SetCells(4, GridRow, R.TANTO_NM);
    if (has)
        ShowPriceCells(GridRow, R);
    else {
        sgrMain->SetCells(5, GridRow, QString());
        sgrMain->SetCells(6, GridRow, QString());
    }
}

QList<TFMQBRCTOKTAN::TDisp_Rec> TFMQBRCTOKTAN::Load(bool Reserve)
{
    try {
        // Every load reads the goods item again: another workstation may
        // have renamed it, changed its tax settings or taken it away since
        // its code was entered.
        TDisp_Rec g;
        if (!TokuTan::FindGoods(FGoods.GOODS_CD, GetMenuLinkCode(FMenuString), g)) {
            pnlName->SetCaption(QString());
            return {};
        }
        // Only the name, type and tax settings are renewed; the sequence number kept by CheckKey
        // still selects the rows.
        FGoods.GOODS_NM = g.GOODS_NM;
        FGoods.GOODS_TYPE = g.GOODS_TYPE;
        FGoods.Tax = g.Tax;
        FKindUriKazei = g.Tax.KND_UR_KAZEI;
        pnlName->SetCaption(GoodsCaption(g));
        // Set before the rows are returned, because RateOf gives this one rate for each of them.
        // Here Reserve picks the date, where CheckKey goes by FInputMode.
        ZeiRit = TokuTan::RateOn(FGoods.Tax, Reserve ? FRevisionYmd : TLK_EXEINFO.WorkYmd);
        return TokuTan::LoadByGoods(FGoodsSeq, GetMenuLinkCode(FMenuString), Reserve);
    } catch (const std::exception& E) {
        QBErrorBox(TokuTan::ErrorText(E));
        return {};
    }
}

void TFMQBRCTOKTAN::RevisionYmdChanged()
{
    // The goods item's tax settings are read again and give the rate of the
    // next price edit at the new date; the prices shown stay.
    if (FGoodsSeq < 0)
        return;
    try {
        TokuTan::TPriceRow g;
        if (TokuTan::FindGoods(FGoods.GOODS_CD, GetMenuLinkCode(FMenuString), g)) {
            FGoods.Tax = g.Tax;
            FKindUriKazei = g.Tax.KND_UR_KAZEI;
        }
    } catch (const std::exception& E) {
        QBErrorBox(TokuTan::ErrorText(E));
    }
    // Runs even when the lookup found nothing or failed, and then combines the tax settings
    // already held with the new date.
    ZeiRit = TokuTan::RateOn(FGoods.Tax, FRevisionYmd);
}

QString TFMQBRCTOKTAN::DeleteQuestion(const TDisp_Rec&) const
{
    return QStringLiteral("得意先別商品単価の情報を削除します。よろしいですか？\n\n得意先　") + sgrMain->Cells(2, FRow + 1) +
           QStringLiteral("\n商品　　") + pnlName->Caption().trimmed() + QStringLiteral("\n\n");
}

int TFMQBRCTOKTAN::ErrNo(int Which) const
{
    // Which indexes the table directly and must be 0 to 3: 0 gives 496 and 3 gives 499.
    static const int nos[] = {496, 497, 498, 499};
    return nos[Which];
}

bool TFMQBRCTOKTAN::BulkCalcRun()
{
    TFMQBAPReserveKomiTan dlg(this);
    return dlg.ExecuteTokuTanByGoods(FGoodsSeq);
}
