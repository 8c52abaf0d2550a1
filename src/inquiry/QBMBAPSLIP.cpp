/*
 * Runs a modal dialog that edits a copy of a slip search record, with the SlipCond helpers that
 * turn such a record into field contents and back. RunModal hands the caller's records to Prepare,
 * which fits the rows to sales or purchases and fills the lists before ShowRecord sets the values.
 * CheckField tests a field when it is left, and DoOK tests again before it writes the copy and
 * sets wKey to 13, the word on which the caller's record is replaced. Blank-search marks go
 * straight into the copy, while conditions without a control come from the record last shown.
 */
#include "inquiry/QBMBAPSLIP.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssChoicePutBack.h"
#include "controls/ssComboBox.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssLabel.h"
#include "controls/ssPageControl.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "inquiry/PSQBSLGOODS.h"
#include "inquiry/QBAPSlipFrame.h"
#include "inquiry/QBAPSlipMei.h"
#include "inquiry/PSQBSLPartner.h"
#include "masters/QBSLSIIRE.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/WGPRKeyCap.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLKOZA.h"
#include "masters/QBSLTOKU.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QGroupBox>
#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

namespace {

// Holds the replacement for the selection lists, shared by all dialogs of the process; while it is
// empty, OpenList and BankList open the real lists. As a local static it is ready at the first
// use, in whatever order the program's globals are initialised.
TFMQBMBAPSLIP::TListFunc& mbListFunc()
{
    static TFMQBMBAPSLIP::TListFunc f;
    return f;
}

} // namespace

// ---- the parts the slip condition dialogs share ----

namespace SlipCond {

const QString& DateError()
{
    static const QString s = QStringLiteral("日付の指定に誤りがあります。");
    return s;
}

const QString& OrderError()
{
    static const QString s = QStringLiteral("大小関係に誤りがあります。");
    return s;
}

// With Edit the list also takes typed text, which the tax rate needs; without it only an entry of
// the list can be chosen.
TssComboBox* Combo(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y, int W, bool Edit)
{
    auto* c = new TssComboBox(Owner, Parent);
    c->SetName(Name);
    c->SetStyle(Edit ? csDropDown : csDropDownList);
    c->SetBounds(X, Y, W, 26);
    return c;
}

TaaInputDate* DateField(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y)
{
    auto* d = new TaaInputDate(Owner, Parent);
    d->SetName(Name);
    d->SetDisplayFormat(dfNNYYMMDD);
    d->SetBounds(X, Y, 190, 26);
    return d;
}

// Gives the date as a yyyymmdd number, or -1 when none is given. DatesOutOfOrder takes -1 as an
// open end and Read stores it as it is, so both kinds of emptiness tested here must end as -1.
int Ymd(TaaInputDate* D)
{
    // An era shown in an empty field is no date.
    return D->IsBlank() || D->Date()->IsEmpty() ? -1 : D->Date()->SeirekiINT();
}

// Zero and negative values leave the field cleared, so the -1 that Ymd gives for an empty field
// shows as an empty field again.
void SetYmd(TaaInputDate* D, int V)
{
    D->Clear();
    if (V > 0)
        D->Date()->SetSeirekiINT(V);
}

QString PeriodCaption(int MinYmd, int MaxYmd)
{
    // Where a bound cannot be turned into a date, the exception is caught here and that side of
    // the caption stays empty, so the dialog still opens.
    auto era = [](int Ymd) {
        try {
            return FormatEraDate(YmdToDate(Ymd));
        } catch (const std::exception&) {
            return QString();
        }
    };
    return QStringLiteral("（問合せ可能期間：") + era(MinYmd) + QStringLiteral(" ～ ") + era(MaxYmd) + QStringLiteral("）");
}

// The position in this list is the value kept in QB_Wtax, the empty entry being 0. Reordering the
// entries would change what a stored record means.
QStringList WtaxItems()
{
    return {QString(), QStringLiteral("課　税"), QStringLiteral("非課税"), QStringLiteral("不課税")};
}

// All five slots start with the no-rate mark 10000, so slots the master leaves alone drop out:
// with two slots filled the result has two entries. Without the master module the list is empty.
QList<int> TaxRates(int Ymd)
{
    QList<int> rates;
    if (!DMQB_MASTER)
        return rates;
    TStringList texts;
    // A slot holding 10,000.0000 % holds no rate.
    QList<int> ary{10000, 10000, 10000, 10000, 10000};
    DMQB_MASTER->GetZeiList2(Ymd, &texts, 4, ary);
    for (int r : ary)
        if (r != 10000)
            rates << r;
    return rates;
}

QList<int> TaxRates()
{
    return TaxRates(TLK_EXEINFO.WorkYmd);
}

// Name is emptied when the account is not found, so a caller does not go on showing the previous
// one. The return value tells an unknown code from an account without a name.
bool ItemName(int Code, QString& Name)
{
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT ITEM_NM FROM QB_ITEMMSTR WHERE ITEM_CD = :ITEM_CD"));
    q.ParamByName(QStringLiteral("ITEM_CD"))->SetAsInteger(Code);
    q.Open();
    const bool found = !q.Eof();
    Name = found ? q.FieldByName(QStringLiteral("ITEM_NM"))->AsString() : QString();
    q.Close();
    return found;
}

// Compares as text from the first character on: "000100" to "000099" is out of order, because the
// fourth character 1 comes after 0. An empty end leaves the range open and passes.
bool TextsOutOfOrder(const TssEdit* St, const TssEdit* Ed)
{
    const QString a = St->Text(), b = Ed->Text();
    return !a.isEmpty() && !b.isEmpty() && QString::compare(a, b) > 0;
}

// Out of order only when both texts parse and the end is smaller: 1,200 to 1,000 is refused, equal
// ends pass. An end that does not parse counts as open.
bool NumbersOutOfOrder(const TssEdit* St, const TssEdit* Ed)
{
    qint64 a = 0, b = 0;
    return ParseGroupedInteger(St->Text(), a) && ParseGroupedInteger(Ed->Text(), b) && b < a;
}

// Like the number check, with the -1 from Ymd as the open end; a range of a single day passes.
bool DatesOutOfOrder(TaaInputDate* St, TaaInputDate* Ed)
{
    const int a = Ymd(St), b = Ymd(Ed);
    return a != -1 && b != -1 && b < a;
}

// Fills the plain fields from the record, the counterpart of Read. Both must cover the same
// fields: one shown but not read would lose its edit, and one read but not shown would overwrite
// the record with whatever its control held.
void Show(const TFields& F, const TLK_APIPDT& R)
{
    // Amounts and numbers are shown in their field's number format.
    auto gak = [](TssEdit* E, Currency G) {
        if (G == kAPIPDT_NoAmount)
            E->SetText(QString());
        else
            E->SetAsCurrency(G);
    };
    auto number = [](TssEdit* E, int V) { TFRMApSlipBase::ShowCode(E, V); };
    SetYmd(F.StTrd, R.St_Trd_YMD);
    SetYmd(F.EdTrd, R.Ed_Trd_YMD);
    F.StSlipNo->SetText(QBFixedText(R.St_Slip_No));
    F.EdSlipNo->SetText(QBFixedText(R.Ed_Slip_No));
    gak(F.StGak, R.St_Trd_Gak);
    gak(F.EdGak, R.Ed_Trd_Gak);
    F.Otln->SetText(QBFixedText(R.Otln));
    F.BankNm->SetText(QBFixedText(R.Bank_CO_NM));
    F.BranchNm->SetText(QBFixedText(R.Bank_BO_NM));
    F.Kouza->SetText(QBFixedText(R.Kouza_NO));
    F.GoodsType->SetText(QBFixedText(R.Goods_Type));
    F.MeisaiOtln->SetText(QBFixedText(R.Meisai_OTLN));
    SetYmd(F.StInp, R.St_Inp_YMD);
    SetYmd(F.EdInp, R.Ed_Inp_YMD);
    number(F.StRSeq, R.St_R_SeqNo);
    number(F.EdRSeq, R.Ed_R_SeqNo);
    number(F.StJido, R.St_Jido_Siwake_No);
    number(F.EdJido, R.Ed_Jido_Siwake_No);
}

// Writes the fields back with the marks Show understands: -1 for a missing date or number,
// kAPIPDT_NoAmount for a missing amount. Nothing is checked here, a text that does not parse
// simply becomes "not given", so the range checks have to come first, as in DoOK.
void Read(const TFields& F, TLK_APIPDT& R)
{
    qint64 v = 0;
    auto number = [&v](const TssEdit* E) { return ParseGroupedInteger(E->Text(), v) ? int(v) : -1; };
    R.St_Trd_YMD = Ymd(F.StTrd);
    R.Ed_Trd_YMD = Ymd(F.EdTrd);
    QBSetFixed(R.St_Slip_No, F.StSlipNo->Text());
    QBSetFixed(R.Ed_Slip_No, F.EdSlipNo->Text());
    R.St_Trd_Gak = ParseGroupedInteger(F.StGak->Text(), v) ? Currency(v) : kAPIPDT_NoAmount;
    R.Ed_Trd_Gak = ParseGroupedInteger(F.EdGak->Text(), v) ? Currency(v) : kAPIPDT_NoAmount;
    QBSetFixed(R.Otln, F.Otln->Text());
    QBSetFixed(R.Bank_CO_NM, F.BankNm->Text());
    QBSetFixed(R.Bank_BO_NM, F.BranchNm->Text());
    QBSetFixed(R.Kouza_NO, F.Kouza->Text());
    QBSetFixed(R.Goods_Type, F.GoodsType->Text());
    QBSetFixed(R.Meisai_OTLN, F.MeisaiOtln->Text());
    R.St_Inp_YMD = Ymd(F.StInp);
    R.Ed_Inp_YMD = Ymd(F.EdInp);
    R.St_R_SeqNo = number(F.StRSeq);
    R.Ed_R_SeqNo = number(F.EdRSeq);
    R.St_Jido_Siwake_No = number(F.StJido);
    R.Ed_Jido_Siwake_No = number(F.EdJido);
}

// Gives references into R, so assigning to On or TradeSeq changes the record itself, even through
// a const TKind; R must outlive the result. Row 1 is the credit kind, row 2 the cash kind, and any
// other row the receipt for sales or the payment for purchases.
TKind Kind(TLK_APIPDT& R, bool Sales, int Row)
{
    switch (Row) {
    case 1: return Sales ? TKind{R.Is_Kakeuri, R.Kakeuri_Trade_Seq} : TKind{R.Is_Kakesi, R.Kakesi_Trade_Seq};
    case 2: return Sales ? TKind{R.Is_Genuri, R.Genuri_Trade_Seq} : TKind{R.Is_Gensi, R.Gensi_Trade_Seq};
    default: return Sales ? TKind{R.Is_Nyukin, R.Nyukin_Trade_Seq} : TKind{R.Is_Siharai, R.Siharai_Trade_Seq};
    }
}

// Reuses the selection above. The references handed out are const again, so the caller of a const
// record can read the kind but not write it.
TKindOf<const bool, const int> Kind(const TLK_APIPDT& R, bool Sales, int Row)
{
    const TKind k = Kind(const_cast<TLK_APIPDT&>(R), Sales, Row);
    return {k.On, k.TradeSeq};
}

// Clears only the On flags of the other side's three kinds; their trade kinds stay. A sales search
// thus switches off credit purchase, cash purchase and payment.
void ClearOtherSide(TLK_APIPDT& R, bool Sales)
{
    for (int row = 1; row <= 3; ++row)
        Kind(R, !Sales, row).On = false;
}

} // namespace SlipCond

// Passing an empty function brings the real lists back. A replacement must answer 13 and write its
// choice into the code it is given, or the choice is ignored.
void TFMQBMBAPSLIP::SetListFunc(TListFunc Func)
{
    mbListFunc() = std::move(Func);
}

// Builds the controls with the sales captions; the side asked for is known only in Prepare, which
// then changes captions and hides rows. The handlers are set in two steps: first the checks on
// exit, then KeepOnF1 around them.
TFMQBMBAPSLIP::TFMQBMBAPSLIP(TComponent* AOwner) : TFMQBSlipCondDialog(AOwner)
{
    SetName(QStringLiteral("FMQBMBAPSLIP"));
    setProperty("QBClassName", QStringLiteral("TFMQBMBAPSLIP"));
    SetCaption(QStringLiteral("検索条件指定"));
    SetClientSize(760, 560);
    const TssControlMaker make{this, 26};

    gbxKind = new QGroupBox(QStringLiteral("取引の内容"), this);
    gbxKind->setGeometry(8, 8, 744, 96);
    ckxKind1 = make.check(gbxKind, "ckxKind1", QStringLiteral("掛売上"), 14, 24, 100);
    ckxKind3 = make.check(gbxKind, "ckxKind3", QStringLiteral("入金"), 14, 60, 100);
    auto combo = [this](QWidget* P, const QString& Name, int X, int Y, int W, bool Edit = false) {
        return SlipCond::Combo(this, P, Name, X, Y, W, Edit);
    };
    cmbKind1 = combo(gbxKind, QStringLiteral("cmbKind1"), 120, 22, 260);
    cmbKind3 = combo(gbxKind, QStringLiteral("cmbKind3"), 120, 58, 260);
    // Row by row: each kind's box, then its trade kinds.
    QWidget::setTabOrder(ckxKind1, cmbKind1);
    QWidget::setTabOrder(cmbKind1, ckxKind3);
    QWidget::setTabOrder(ckxKind3, cmbKind3);

    pgcMain = new TssPageControl(this, this);
    pgcMain->SetName(QStringLiteral("pgcMain"));
    pgcMain->SetBounds(8, 110, 744, 390);
    pgcMain->SetColor(clInfoBk);
    tbsDen = make.page(pgcMain, "tbsDen", QStringLiteral("伝票情報"));
    tbsMei = make.page(pgcMain, "tbsMei", QStringLiteral("明細情報"));
    tbsInp = make.page(pgcMain, "tbsInp", QStringLiteral("入力情報"));
    auto date = [this](QWidget* P, const QString& Name, int X, int Y) { return SlipCond::DateField(this, P, Name, X, Y); };
    // Makes the blank-search button of a row and the grey panel that takes the place of its
    // inputs. The panel starts hidden and ShowBlank swaps the two. Item indexes both btnBlank and
    // pnlBlank, so each blank item needs its row here before ShowBlank is called for it.
    auto blankRow = [this, &make](QWidget* P, TBlankItem Item, const char* Name, int X, int Y, int W, int PX, int PW) {
        btnBlank[Item] = make.button(P, Name, QStringLiteral("空欄"), X, Y, W);
        // Enter and F1 go from input to input; the buttons are clicked.
        btnBlank[Item]->SetTabStop(false);
        btnBlank[Item]->OnClick = [this, Item](TObject*) { ToggleBlank(Item); };
        auto* p = new TPanel(this, P);
        p->SetCaption(QStringLiteral("（空欄検索）"));
        TFont grey = p->Font();
        grey.Color = clGray;
        p->SetFont(grey);
        p->SetBounds(PX, Y, PW, 26);
        p->hide();
        pnlBlank[Item] = p;
    };

    // The row titles, coloured by the side once it is known. Behind each
    // title's input controls lies the row's input panel, Height high, which
    // reaches to the next row and carries the form's row border; it has the
    // page's colour, so only the border shows.
    auto title = [this, &make](QWidget* P, const QString& Caption, int Y, int W, int Height = 34) {
        TLabel* l = make.label(P, Caption, 6, Y - 4, W + 4);
        l->setFixedHeight(26);
        l->SetAlignment(TAlignment::taCenter);
        Titles << l;
        auto* row = new TssPanel(this, P);
        row->SetName(QStringLiteral("pnlInput%1").arg(Rows.size() + 1));
        row->SetBevelOuter(TPanelBevel::bvNone);
        row->SetColor(clInfoBk);
        row->SetBounds(106, Y - 6, 604, Height);
        row->lower();
        TFRMApSlipBase::PaintRowBorder(row);
        Rows << row;
        return l;
    };

    // ---- 伝票情報 ----
    QWidget* d = tbsDen;
    title(d, QStringLiteral("取 引 日"), 14, 90, 60);
    ipdStTrd = date(d, QStringLiteral("ipdStTrd"), 110, 10);
    make.label(d, QStringLiteral("～"), 304, 14, 20);
    ipdEdTrd = date(d, QStringLiteral("ipdEdTrd"), 326, 10);
    lblPeriod = make.label(d, QString(), 110, 40, 590);
    title(d, QStringLiteral("伝票番号"), 74, 90);
    edtStSlipNo = make.halfWidth(d, "edtStSlipNo", 110, 70, 90, 6);
    make.label(d, QStringLiteral("～"), 204, 74, 20);
    edtEdSlipNo = make.halfWidth(d, "edtEdSlipNo", 226, 70, 90, 6);
    blankRow(d, blkSlipNo, "btnBlkSlipNo", 330, 70, 60, 110, 206);
    title(d, QStringLiteral("伝票合計金額"), 108, 96);
    edtStGak = make.number(d, "edtStGak", 110, 104, 130, 9, QStringLiteral("#,##0"));
    make.label(d, QStringLiteral("～"), 244, 108, 20);
    edtEdGak = make.number(d, "edtEdGak", 266, 104, 130, 9, QStringLiteral("#,##0"));
    lblCstm = title(d, QStringLiteral("得 意 先"), 142, 90);
    edtCstmCd = make.number(d, "edtCstmCd", 110, 138, 80, 6, QStringLiteral("000000"));
    edtCstmNm = make.edit(d, "edtCstmNm", 194, 138, 320, 32);
    blankRow(d, blkCstmNm, "btnBlkCstm", 520, 138, 60, 110, 404);
    btnCstmList = make.button(d, "btnCstmList", QStringLiteral("一覧"), 584, 138, 60);
    btnCstmList->SetTabStop(false);
    btnCstmList->OnClick = [this](TObject*) { OpenList(edtCstmCd); };
    lblBil = title(d, QStringLiteral("請 求 先"), 176, 90);
    // Rows.last() is the panel that title has just added, so this line must stay between its own
    // title call and the next one. Prepare hides the panel through this pointer.
    pnlBilRow = Rows.last();
    edtBilCd = make.number(d, "edtBilCd", 110, 172, 80, 6, QStringLiteral("000000"));
    lblBilNm = make.label(d, QString(), 194, 176, 320);
    btnBilList = make.button(d, "btnBilList", QStringLiteral("一覧"), 584, 172, 60);
    btnBilList->SetTabStop(false);
    btnBilList->OnClick = [this](TObject*) { OpenList(edtBilCd); };
    title(d, QStringLiteral("伝票摘要"), 210, 90);
    edtOtln = make.edit(d, "edtOtln", 110, 206, 404, 52);
    blankRow(d, blkDenpyoOtln, "btnBlkOtln", 520, 206, 60, 110, 404);

    // ---- 明細情報 ----
    QWidget* m = tbsMei;
    title(m, QStringLiteral("勘定科目"), 14, 90);
    edtItemCd = make.number(m, "edtItemCd", 110, 10, 60, 4, QString());
    edtSitmCd = make.halfWidth(m, "edtSitmCd", 174, 10, 50, 3);
    lblItemNm = make.label(m, QString(), 230, 14, 300);
    // One row of two lines: bank and branch above, the account number below.
    title(m, QStringLiteral("銀行口座"), 48, 90, 68)->setFixedHeight(64);
    make.label(m, QStringLiteral("銀行名"), 110, 48, 56);
    edtBankNm = make.edit(m, "edtBankNm", 170, 44, 180, 20);
    make.label(m, QStringLiteral("支店名"), 356, 48, 56);
    edtBranchNm = make.edit(m, "edtBranchNm", 416, 44, 180, 20);
    make.label(m, QStringLiteral("口座番号"), 110, 82, 56);
    edtKouza = make.halfWidth(m, "edtKouza", 170, 78, 150, 15);
    btnBankList = make.button(m, "btnBankList", QStringLiteral("一覧"), 634, 44, 60);
    btnBankList->SetTabStop(false);
    btnBankList->OnClick = [this](TObject*) { OpenList(edtBankNm); };
    title(m, QStringLiteral("商　　品"), 116, 90);
    edtGoodsCd = make.halfWidth(m, "edtGoodsCd", 110, 112, 150, 16);
    edtGoodsNm = make.edit(m, "edtGoodsNm", 264, 112, 300, 32);
    blankRow(m, blkGoodsNm, "btnBlkGoods", 570, 112, 60, 110, 454);
    btnGoodsList = make.button(m, "btnGoodsList", QStringLiteral("一覧"), 634, 112, 60);
    btnGoodsList->SetTabStop(false);
    btnGoodsList->OnClick = [this](TObject*) { OpenList(edtGoodsCd); };
    title(m, QStringLiteral("商品規格"), 150, 90);
    edtGoodsType = make.edit(m, "edtGoodsType", 110, 146, 250, 20);
    blankRow(m, blkGoodsType, "btnBlkType", 570, 146, 60, 110, 250);
    title(m, QStringLiteral("課税区分"), 184, 90);
    cmbWtax = combo(m, QStringLiteral("cmbWtax"), 110, 180, 120);
    title(m, QStringLiteral("行 摘 要"), 218, 90);
    edtMeisaiOtln = make.edit(m, "edtMeisaiOtln", 110, 214, 330, 26);
    blankRow(m, blkMeisaiOtln, "btnBlkMeisai", 570, 214, 60, 110, 330);
    title(m, QStringLiteral("税　　率"), 252, 90);
    cmbRate = combo(m, QStringLiteral("cmbRate"), 110, 248, 100, true);
    make.label(m, QStringLiteral("%"), 214, 252, 20);
    lblJigyo = title(m, QStringLiteral("事業区分"), 286, 90);
    pnlJigyoRow = Rows.last();
    cmbJigyo = combo(m, QStringLiteral("cmbJigyo"), 110, 282, 160);
    cmbWtax->OnChange = [this](TObject*) {
        const bool rate = cmbWtax->ItemIndex() < 2;
        if (!rate) {
            cmbRate->SetItemIndex(-1);
            cmbRate->SetText(QString());
            iZeiritu = 0;
        }
        cmbRate->setEnabled(rate);
    };

    // ---- 入力情報 ----
    QWidget* n = tbsInp;
    title(n, QStringLiteral("入力日"), 14, 90);
    ipdStInp = date(n, QStringLiteral("ipdStInp"), 110, 10);
    make.label(n, QStringLiteral("～"), 304, 14, 20);
    ipdEdInp = date(n, QStringLiteral("ipdEdInp"), 326, 10);
    title(n, QStringLiteral("入力番号"), 48, 90);
    edtStRSeq = make.number(n, "edtStRSeq", 110, 44, 120, 9, QString());
    make.label(n, QStringLiteral("～"), 234, 48, 20);
    edtEdRSeq = make.number(n, "edtEdRSeq", 256, 44, 120, 9, QString());
    title(n, QStringLiteral("自動仕訳番号"), 82, 96);
    edtStJido = make.number(n, "edtStJido", 110, 78, 116, 6, QString());
    make.label(n, QStringLiteral("～"), 230, 82, 20);
    edtEdJido = make.number(n, "edtEdJido", 252, 78, 116, 6, QString());
    // The fixed prefix stands inside each journal-number edit, before the
    // right-aligned number.
    for (TssEdit* e : {edtStJido, edtEdJido}) {
        auto* l = new TLabel(this, e);
        l->SetName(e == edtStJido ? QStringLiteral("lblStJido") : QStringLiteral("lblEdJido"));
        l->SetCaption(QStringLiteral("QB"));
        l->SetBounds(2, 4, 20, 18);
    }

    // The caption comes from the string resource; the fixed text stands in when the resource is
    // empty. The next two buttons do the same.
    btnOK = make.button(this, "btnOK", LoadStr(5302).isEmpty() ? QStringLiteral("検索実行") : LoadStr(5302), 300, 514, 140);
    btnClear = make.button(this, "btnClear", LoadStr(5715).isEmpty() ? QStringLiteral("条件取消") : LoadStr(5715), 450, 514, 140);
    btnClose = make.button(this, "btnClose", LoadStr(733).isEmpty() ? QStringLiteral("閉じる") : LoadStr(733), 600, 514, 140);
    TWGPR_ShowKeyCap(btnOK, QStringLiteral("F4"));
    TWGPR_ShowKeyCap(btnClear, QStringLiteral("F8"));
    TWGPR_ShowKeyCap(btnClose, QStringLiteral("F10"));
    btnOK->OnClick = [this](TObject*) { DoOK(); };
    btnClear->OnClick = [this](TObject*) { ClearConditions(); };
    btnClose->OnClick = [this](TObject*) {
        wKey = 3;
        Close();
    };

    // The numbered checks when a field is left (F1 puts the value back).
    for (QWidget* w : std::initializer_list<QWidget*>{ipdStTrd, ipdEdTrd, edtEdSlipNo, edtEdGak, edtCstmCd, edtBilCd,
                                                      edtItemCd, ipdEdInp, edtEdRSeq, edtEdJido}) {
        // At this point focusWidget names the control being entered. Going to close or clear skips
        // the check for all but a filled-in partner code, since the input is about to be dropped;
        // otherwise a wrong date would have to be corrected before the dialog could be cancelled.
        auto exit = [this, w](TObject*) {
            // ShowRecord and ClearConditions set this while they check fields or move the focus
            // themselves. Without the stop, a field could be reported a second time as the focus
            // leaves it.
            if (FCheckingShown)
                return;
            QWidget* to = QApplication::focusWidget();
            const bool leaving = to == btnClose || to == btnClear;
            if (w == edtCstmCd || w == edtBilCd) {
                // A partner not given may still be chosen from its list or
                // left for cancel; a partner not in the master is always
                // reported.
                QWidget* list = w == edtCstmCd ? btnCstmList : btnBilList;
                if (static_cast<TssEdit*>(w)->Text().trimmed().isEmpty() && (leaving || to == list))
                    return;
            } else if (leaving) {
                return;
            }
            CheckField(w);
        };
        if (auto* e = dynamic_cast<TssEdit*>(w))
            e->OnExit = exit;
        else if (auto* dt = dynamic_cast<TaaInputDate*>(w))
            dt->OnExit = exit;
    }
    // Upper case here, in ShowRecord and in DoOK, so that the text seen is the text stored.
    edtSitmCd->OnExit = [this](TObject*) { edtSitmCd->SetText(edtSitmCd->Text().toUpper()); };
    cmbRate->OnEnter = [this](TObject*) { TFRMApSlipMei::EnterRate(cmbRate); };
    cmbRate->OnExit = [this](TObject*) { RateExit(); };
    edtGoodsCd->OnExit = [this](TObject*) { LookupNames(); };
    // Must follow the OnEnter and OnExit assignments above: KeepOnF1 wraps the handlers present at
    // this moment. A handler set later would replace the wrapper, and F1 would check the field
    // instead of restoring it.
    for (TWinControl* c : std::initializer_list<TWinControl*>{
             ipdStTrd, ipdEdTrd, edtStSlipNo, edtEdSlipNo, edtStGak, edtEdGak, edtCstmCd, edtCstmNm, edtBilCd,
             edtOtln, edtItemCd, edtSitmCd, edtBankNm, edtBranchNm, edtKouza, edtGoodsCd, edtGoodsNm, edtGoodsType,
             cmbWtax, edtMeisaiOtln, cmbRate, ipdStInp, ipdEdInp, edtStRSeq, edtEdRSeq, edtStJido, edtEdJido})
        KeepOnF1(c);
    // The kind rows and the business kind check nothing: what was chosen
    // there stays when F1 leaves them, only the F1 mark is dropped so that
    // the control reached keeps its own input.
    for (TWinControl* c : std::initializer_list<TWinControl*>{ckxKind1, cmbKind1, ckxKind3, cmbKind3, cmbJigyo})
        c->OnExit = [this](TObject*) { bF1Flg = false; };
    // A page chosen by mouse waits for the checks of the field being left.
    pgcMain->OnChanging = [this](TObject*, bool& Allow) { Allow = CanChangeFocus(); };
    DoCreate();
}

// Remembers the input when the control is entered and, when it is left by F1, puts it back and
// skips the check. A start date of 20240401 overtyped with 20230101 returns to 20240401 without a
// message. One FPutBack serves all controls, because only the control with the focus has something
// to restore.
void TFMQBMBAPSLIP::KeepOnF1(TWinControl* Control)
{
    TNotifyEvent enter = Control->OnEnter, exit = Control->OnExit;
    Control->OnEnter = [this, Control, enter](TObject* Sender) {
        if (auto* e = dynamic_cast<TssEdit*>(Control)) {
            // The text is captured by value on entry; read at exit it would already be the edited
            // one.
            FPutBack = [e, t = e->Text()] { e->SetText(t); };
        } else if (auto* d = dynamic_cast<TaaInputDate*>(Control)) {
            FPutBack = [d, v = SlipCond::Ymd(d)] { SlipCond::SetYmd(d, v); };
        } else if (auto putBack = ChoicePutBack(Control->Widget())) {
            FPutBack = std::move(putBack);
        }
        if (enter)
            enter(Sender);
    };
    Control->OnExit = [this, exit](TObject* Sender) {
        if (bF1Flg) {
            // Dropped as soon as it has been used, so that the next field left in another way is
            // checked again.
            bF1Flg = false;
            if (FPutBack)
                FPutBack();
            FPutBack = nullptr;
            return;
        }
        FPutBack = nullptr;
        if (exit)
            exit(Sender);
    };
}

// The lists stand in walking order, and StepForward and StepBack look at the last and the first
// entry. Hidden and disabled inputs are left out, so the end of a page moves: in a purchase search
// for 非課税 the business kind is hidden and the rate disabled, which makes the line summary the last
// input of 明細情報.
QList<QWidget*> TFMQBMBAPSLIP::PageInputs(TssTabSheet* Page) const
{
    QList<QWidget*> all;
    if (Page == tbsDen)
        all = {ipdStTrd, ipdEdTrd, edtStSlipNo, edtEdSlipNo, edtStGak, edtEdGak, edtCstmCd, edtCstmNm, edtBilCd, edtOtln};
    else if (Page == tbsMei)
        all = {edtItemCd,  edtSitmCd,    edtBankNm, edtBranchNm,   edtKouza, edtGoodsCd,
               edtGoodsNm, edtGoodsType, cmbWtax,   edtMeisaiOtln, cmbRate,  cmbJigyo};
    else
        all = {ipdStInp, ipdEdInp, edtStRSeq, edtEdRSeq, edtStJido, edtEdJido};
    QList<QWidget*> in;
    // Visibility is asked relative to the page, so an input counts even while its page is not in
    // front.
    for (QWidget* w : all)
        if (w->isEnabled() && w->isVisibleTo(Page))
            in << w;
    return in;
}

namespace {

// A compound control can hold the focus in a child widget, so the children count as the control
// itself.
bool MbFocusIn(QWidget* Control, QWidget* Focused)
{
    return Focused && (Control == Focused || Control->isAncestorOf(Focused));
}

} // namespace

// Enter: within a page, and anywhere on the last page, the base's MoveField walks on. From the
// last input of the first two pages it changes the page and enters the first usable input there.
void TFMQBMBAPSLIP::StepForward(QWidget* Focused)
{
    TssTabSheet* page = pgcMain->ActivePage();
    const QList<QWidget*> in = PageInputs(page);
    if (page == tbsInp || in.isEmpty() || !MbFocusIn(in.last(), Focused)) {
        MoveField(true);
        return;
    }
    // Asked while the old page is still in front, because a refused field has to keep the focus
    // there.
    if (!CanChangeFocus())
        return;
    TssTabSheet* next = page == tbsDen ? tbsMei : tbsInp;
    pgcMain->SetActivePage(next);
    const QList<QWidget*> to = PageInputs(next);
    if (!to.isEmpty())
        to.first()->setFocus();
}

void TFMQBMBAPSLIP::StepBack(QWidget* Focused)
{
    // Set before the focus moves, since the exit wrapper of KeepOnF1 reads it at that moment to
    // choose between restoring and checking.
    bF1Flg = true;
    TssTabSheet* page = pgcMain->ActivePage();
    const QList<QWidget*> in = PageInputs(page);
    if (page == tbsDen || in.isEmpty() || !MbFocusIn(in.first(), Focused)) {
        MoveField(false);
        return;
    }
    // The field is left first, so that it drops its input before its page
    // is hidden.
    DummyPanel()->SetFocus();
    // The wrapper clears the flag only if it ran. Clearing it here in any case keeps the input
    // reached next from being put back when it is left normally.
    bF1Flg = false;
    TssTabSheet* prev = page == tbsInp ? tbsMei : tbsDen;
    pgcMain->SetActivePage(prev);
    const QList<QWidget*> to = PageInputs(prev);
    if (!to.isEmpty())
        to.last()->setFocus();
}

TFMQBMBAPSLIP::~TFMQBMBAPSLIP()
{
    DoDestroy();
}

// The first two characters of the menu decide the side; any other text than "UR" counts as
// purchases. It reads the dialog's own copy, so TakeRecords must have run before.
bool TFMQBMBAPSLIP::IsSales() const
{
    return QString::fromUtf16(LK_APIPDT.Menu, 2) == QLatin1String("UR");
}

// The controls go by position, and the start and end of a range have the same type: two swapped
// entries would compile and exchange their conditions.
SlipCond::TFields TFMQBMBAPSLIP::Fields() const
{
    return {ipdStTrd, ipdEdTrd, edtStSlipNo, edtEdSlipNo, edtStGak, edtEdGak,
            edtOtln, edtBankNm, edtBranchNm, edtKouza, edtGoodsType, edtMeisaiOtln,
            ipdStInp, ipdEdInp, edtStRSeq, edtEdRSeq, edtStJido, edtEdJido};
}

// The numbers in lstKind1 and lstKind3 run parallel to the entries shown: index 0 is the "all"
// entry with 9999, index 1 the first row read. ShowRecord and DoOK translate between index and
// TRADE_SEQ through them, so both lists must grow together.
void TFMQBMBAPSLIP::FillKinds()
{
    const bool sales = IsSales();
    ckxKind1->SetCaption(sales ? QStringLiteral("掛売上") : QStringLiteral("掛仕入"));
    ckxKind3->SetCaption(sales ? QStringLiteral("入金") : QStringLiteral("支払"));
    auto fill = [this](TssComboBox* C, QList<int>& L, int Sel) {
        QStringList items{QStringLiteral("全ての取引区分")};
        L = {9999};
        TFDQuery q(nullptr);
        q.ConnectionName = DMConnectionName();
        q.SQL->SetText(QStringLiteral("SELECT TRADE_SEQ, TRADE_NM FROM QB_TRADKIND WHERE KND_SEL_TRADE = :K ORDER BY DSP_ORDER"));
        q.ParamByName(QStringLiteral("K"))->Value = Sel;
        q.Open();
        for (; !q.Eof(); q.Next()) {
            L << q.FieldByName(QStringLiteral("TRADE_SEQ"))->AsInteger();
            items << q.FieldByName(QStringLiteral("TRADE_NM"))->AsString().left(24);
        }
        q.Close();
        C->SetItems(items);
    };
    fill(cmbKind1, lstKind1, sales ? 2 : 6);
    fill(cmbKind3, lstKind3, sales ? 4 : 8);
}

void TFMQBMBAPSLIP::FillTaxLists()
{
    // The same lists as the ordinary dialog's line conditions.
    cmbWtax->SetItems(SlipCond::WtaxItems());
    cmbRate->SetItems(TFRMApSlipMei::TaxRateItems());
    cmbJigyo->SetItems(TFRMApSlipMei::KindItems());
}

// Only 13 copies the edited record back. After any other word the caller's record is as it was,
// although the dialog may already have changed its own copy, for example in ToggleBlank.
Word TFMQBSlipCondDialog::RunModal(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, TLK_APIPDT& pLK_APIPDT,
                                   const TLK_APIPDT& pIN_APIPDT)
{
    Prepare(Lk_Min_Trd_Ymd, Lk_Max_Trd_Ymd, pLK_APIPDT, pIN_APIPDT);
    ShowModal();
    if (wKey == 13)
        pLK_APIPDT = LK_APIPDT;
    return wKey;
}

// Works on copies, so editing does not touch the caller's records. wKey starts as 3, so a close
// that does not set it counts as a cancel.
void TFMQBSlipCondDialog::TakeRecords(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, const TLK_APIPDT& pLK_APIPDT,
                                      const TLK_APIPDT& pIN_APIPDT)
{
    LK_APIPDT = pLK_APIPDT;
    IN_APIPDT = pIN_APIPDT;
    iMin_Trd_Ymd = Lk_Min_Trd_Ymd;
    iMax_Trd_Ymd = Lk_Max_Trd_Ymd;
    wKey = 3;
}

// The order matters: the records come first, because IsSales reads the copied menu, then the
// lists, and the values last, because ShowRecord selects list entries by index and the entries
// must exist by then.
void TFMQBMBAPSLIP::Prepare(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, const TLK_APIPDT& pLK_APIPDT,
                            const TLK_APIPDT& pIN_APIPDT)
{
    TakeRecords(Lk_Min_Trd_Ymd, Lk_Max_Trd_Ymd, pLK_APIPDT, pIN_APIPDT);
    bF1Flg = false;
    lblPeriod->SetCaption(SlipCond::PeriodCaption(iMin_Trd_Ymd, iMax_Trd_Ymd));
    FillKinds();
    const bool sales = IsSales();
    // A purchase search has no billing partner and no business kind, so both rows go together with
    // their panels. PageInputs then leaves them out of the walk as well.
    if (!sales) {
        lblCstm->SetCaption(QStringLiteral("仕 入 先"));
        for (QWidget* w : std::initializer_list<QWidget*>{edtBilCd, lblBilNm, btnBilList})
            w->hide();
        lblBil->SetCaption(QString());
        pnlBilRow->hide();
        cmbJigyo->hide();
        lblJigyo->hide();
        pnlJigyoRow->hide();
    } else if (LK_APIPDT.Knd_Cstm == 3) {
        // With Knd_Cstm 3 the partner field itself stands for the billing partner: ShowRecord
        // fills it from Bil_Cstm_CD and DoOK writes it back there. The separate billing row is
        // therefore hidden and the name is closed to input.
        lblCstm->SetCaption(QStringLiteral("請 求 先"));
        edtCstmNm->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{edtBilCd, lblBilNm, btnBilList, lblBil, pnlBilRow})
            w->hide();
    } else {
        lblCstm->SetCaption(QStringLiteral("得 意 先"));
    }
    for (TLabel* t : Titles) {
        t->SetColor(TFRMApSlipBase::TitleColor(!sales));
        TFont f = t->Font();
        f.Color = clWhite;
        t->SetFont(f);
    }
    // Has to run before ShowRecord, which selects entries in these lists.
    FillTaxLists();
    // A kind row the caller does not offer is closed whole: its check box
    // and its list of trade kinds.
    ckxKind1->setEnabled(LK_APIPDT.Is_KakeDsp);
    cmbKind1->setEnabled(LK_APIPDT.Is_KakeDsp);
    ckxKind3->setEnabled(LK_APIPDT.Is_NyuSiDsp);
    cmbKind3->setEnabled(LK_APIPDT.Is_NyuSiDsp);
    // Showing the record may report a code on another page and leave that
    // page active; the dialog still opens on its first page.
    pgcMain->SetActivePage(tbsDen);
    ShowRecord(LK_APIPDT);
}

// The page is chosen after the base's handler, so the first page is in front whatever that handler
// did.
void TFMQBMBAPSLIP::FormShow(TObject* Sender)
{
    TFMQBSlipCondDialog::FormShow(Sender);
    pgcMain->SetActivePage(tbsDen);
}

// Swaps the inputs of one item with its blank-search panel. Switching it on also empties inputs,
// so their values do not stand beside the blank condition at OK; switching it off brings back
// empty inputs, not the former texts. The mark in BlankItems is not changed here.
void TFMQBMBAPSLIP::ShowBlank(TBlankItem Item, bool On)
{
    pnlBlank[Item]->setVisible(On);
    btnBlank[Item]->SetCaption(On ? (LoadStr(1000).isEmpty() ? QStringLiteral("解除") : LoadStr(1000))
                                  : (LoadStr(1015).isEmpty() ? QStringLiteral("空欄") : LoadStr(1015)));
    auto edits = [&](std::initializer_list<TssEdit*> L) {
        for (TssEdit* e : L) {
            if (On)
                e->SetText(QString());
            e->setEnabled(!On);
            e->setVisible(!On);
        }
    };
    switch (Item) {
    case blkSlipNo: edits({edtStSlipNo, edtEdSlipNo}); break;
    case blkDenpyoOtln: edits({edtOtln}); break;
    case blkGoodsType: edits({edtGoodsType}); break;
    case blkMeisaiOtln: edits({edtMeisaiOtln}); break;
    case blkCstmNm:
        if (On) {
            edtCstmNm->SetText(QString());
            // A purchase search with Is_Need_Cstm off keeps its partner code, because the check at
            // OK refuses an empty code for the menu "SI".
            if (IsSales() || LK_APIPDT.Is_Need_Cstm)
                edtCstmCd->SetText(QString());
        }
        edtCstmNm->setVisible(!On);
        edtCstmCd->setEnabled(!On);
        edtCstmCd->SetColor(On ? RGB(238, 238, 238) : clWhite);
        btnCstmList->setEnabled(!On);
        break;
    case blkGoodsNm:
        if (On) {
            edtGoodsCd->SetText(QString());
            edtGoodsNm->SetText(QString());
        }
        edtGoodsCd->setEnabled(!On);
        edtGoodsCd->SetColor(On ? RGB(238, 238, 238) : clWhite);
        edtGoodsNm->setEnabled(!On);
        edtGoodsNm->setVisible(!On);
        btnGoodsList->setEnabled(!On);
        break;
    }
}

// The mark goes straight into LK_APIPDT and is not read from the controls at OK. It reaches the
// caller only with word 13, so a cancel discards it.
void TFMQBMBAPSLIP::ToggleBlank(TBlankItem Item)
{
    const bool on = !LK_APIPDT.BlankItems.Contains(Item);
    if (on)
        LK_APIPDT.BlankItems.Include(Item);
    else
        LK_APIPDT.BlankItems.Exclude(Item);
    ShowBlank(Item, on);
    // ShowBlank has emptied the name but may have kept the code of a purchase partner; the check
    // looks the name up again.
    if (!on && Item == blkCstmNm && !IsSales())
        CheckField(edtCstmCd);
}

// Puts a record on the controls. R may be the dialog's copy or the initial record, but the blank
// marks are read from LK_APIPDT in both cases, which is why ClearConditions empties them before it
// calls this.
void TFMQBMBAPSLIP::ShowRecord(const TLK_APIPDT& R)
{
    const bool sales = IsSales();
    // Kept for TakeHiddenConditions, which takes the conditions without a control from here.
    FShown = R;
    // A trade kind that is not in the list falls back to index 0, the "all" entry: with 9999, 21,
    // 22 in the list, 22 gives index 2 and 30 gives 0.
    auto seqIndex = [](const QList<int>& L, int Seq) {
        int at = 0;
        for (int i = 0; i < L.size(); ++i)
            if (L[i] == Seq)
                at = i;
        return at;
    };
    ckxKind1->SetChecked(SlipCond::Kind(R, sales, 1).On);
    ckxKind3->SetChecked(SlipCond::Kind(R, sales, 3).On);
    cmbKind1->SetItemIndex(seqIndex(lstKind1, SlipCond::Kind(R, sales, 1).TradeSeq));
    cmbKind3->SetItemIndex(seqIndex(lstKind3, SlipCond::Kind(R, sales, 3).TradeSeq));
    SlipCond::Show(Fields(), R);
    const int partner = (sales && R.Knd_Cstm == 3) ? R.Bil_Cstm_CD : R.Cstm_CD;
    TFRMApSlipBase::ShowCode(edtCstmCd, partner);
    edtCstmNm->SetText(QBFixedText(R.Cstm_Nm));
    TFRMApSlipBase::ShowCode(edtBilCd, R.Bil_Cstm_CD);
    TFRMApSlipBase::ShowCode(edtItemCd, R.Real_CD);
    edtSitmCd->SetText(QBFixedText(R.Sitm_CD).toUpper());
    edtGoodsCd->SetText(QBFixedText(R.Goods_CD));
    edtGoodsNm->SetText(QBFixedText(R.Goods_Nm));
    // A value outside 0 to 3 has no entry and shows as no choice.
    cmbWtax->SetItemIndex(R.QB_Wtax >= 0 && R.QB_Wtax <= 3 ? R.QB_Wtax : 0);
    cmbRate->setEnabled(true);
    cmbRate->SetText(R.Cmtx_Rit == -1 ? QString() : FormatRate(R.Cmtx_Rit));
    iZeiritu = R.Cmtx_Rit;
    cmbJigyo->SetItemIndex(R.Kind > 0 ? R.Kind : 0);
    // Comes after the texts are set, because switching an item on empties its inputs. The other
    // way round, the record's values would stand behind the panel and be read at OK.
    for (int i = 0; i < 6; ++i)
        ShowBlank(TBlankItem(i), LK_APIPDT.BlankItems.Contains(TBlankItem(i)));
    // The codes the record brings go through their exit handling, each in
    // its turn whatever an earlier one reported: the names are looked up and
    // every code no longer in its master is reported (and emptied where its
    // check says so). A code that is not given is not asked for until the
    // field is left or at OK.
    bErrFlg = false;
    // Holds back the exit checks while a message moves the focus from field to field. The direct
    // calls below still run, as CheckField does not look at the flag.
    FCheckingShown = true;
    if (!edtBilCd->Text().trimmed().isEmpty())
        CheckField(edtBilCd);
    if (!edtItemCd->Text().trimmed().isEmpty())
        CheckField(edtItemCd);
    // A name already in the record is kept; only a code that comes without a name is looked up.
    if (edtCstmNm->Text().isEmpty() && partner != -1)
        CheckField(edtCstmCd);
    FCheckingShown = false;
    // Runs after the checks, which may have emptied a code, so that the names fit what is left.
    LookupNames();
}

// An empty result means that the partner was not found. One found without a name gives a single
// blank, so callers can test isEmpty for existence and trim the text for display.
QString TFMQBMBAPSLIP::PartnerName(bool Customer, int Code) const
{
    // The e-book menus see every partner; others those of the user's group
    // (a user of no group sees them all), as the masters' lookup decides.
    const bool checkGroup = !IsEBookMenu(MenuString());
    QString nm, branch;
    const bool found = DMQB_MASTER && (Customer ? DMQB_MASTER->GetName_TOKUMSTR(Code, nm, branch, checkGroup)
                                                : DMQB_MASTER->GetName_SIREMSTR(Code, nm, branch, checkGroup));
    return found ? (nm.isEmpty() ? QStringLiteral(" ") : nm) : QString();
}

// Refreshes the names that follow a code, without any message. A goods code that is not found
// clears the goods name, while an empty code leaves it alone, because the name can be a condition
// typed by itself.
void TFMQBMBAPSLIP::LookupNames()
{
    const QString bil = edtBilCd->Text().trimmed();
    lblBilNm->SetCaption(bil.isEmpty() ? QString() : QStringLiteral(" ") + PartnerName(true, bil.toInt()).trimmed());
    // A record's account shows its name as a typed one does.
    const QString item = edtItemCd->Text().trimmed();
    QString itemNm;
    lblItemNm->SetCaption(!item.isEmpty() && SlipCond::ItemName(item.toInt(), itemNm) ? QStringLiteral(" ") + itemNm
                                                                                      : QString());
    const QString goods = edtGoodsCd->Text().trimmed();
    if (!goods.isEmpty()) {
        // The e-book menus see every goods item; others those of the
        // user's group.
        int seq = 0;
        QString name, type;
        if (!DMQB_MASTER || !DMQB_MASTER->GetName_GODSMSTR(goods, seq, name, type, !IsEBookMenu(MenuString())))
            name.clear();
        edtGoodsNm->SetText(name);
    }
}

// Reports the error, marks it and puts the cursor on the field. The page is switched before the
// focus is set, as the field may lie on another one: OK pressed on 明細情報 with a wrong trading date
// has to bring 伝票情報 forward.
bool TFMQBMBAPSLIP::Fail(int ErrNo, const QString& Text, TssTabSheet* Page, QWidget* Focus)
{
    ErrorMessage(Text, {dbkOk}, dbkOk, ErrNo);
    bErrFlg = true;
    pgcMain->SetActivePage(Page);
    // Within an exit handler the control's own SetFocus keeps the focus
    // from going on, so the field is not left a second time.
    if (auto* c = dynamic_cast<TWinControl*>(Focus))
        c->SetFocus();
    else
        Focus->setFocus();
    return false;
}

// Checks one field and returns 0 or the number of the message shown; a field without a branch
// gives 0. The first failed test ends the check, so the order of the tests decides what is
// reported. It is more than a test: it also sets names and may empty an unknown code. A range in
// the wrong order sends the focus to its start field.
int TFMQBMBAPSLIP::CheckField(QWidget* F)
{
    const bool sales = IsSales();
    const QString side = QString::fromUtf16(LK_APIPDT.Menu, 2);
    auto fail = [this](int No, const QString& Text, TssTabSheet* Page, QWidget* Focus) {
        Fail(No, Text, Page, Focus);
        return No;
    };
    // Both bounds of the inquiry period count as inside.
    auto outside = [this](int V) { return V < iMin_Trd_Ymd || V > iMax_Trd_Ymd; };
    const int st = SlipCond::Ymd(ipdStTrd), ed = SlipCond::Ymd(ipdEdTrd);
    if (F == ipdStTrd) {
        if (st == -1)
            return fail(282, SlipCond::DateError(), tbsDen, ipdStTrd);
        if (outside(st))
            return fail(283, SlipCond::DateError(), tbsDen, ipdStTrd);
    } else if (F == ipdEdTrd) {
        // Take a period of 20240401 to 20250331. The range 20250301 to 20250201 gives 285 for the
        // order, before any test against the period; 20240301 to 20240501 gives 286 for the start,
        // and 20240401 to 20250401 gives 287 for the end. The start is tested here too, since the
        // end can be left while the start is still missing.
        if (ed == -1)
            return fail(284, SlipCond::DateError(), tbsDen, ipdEdTrd);
        if (st != -1 && ed < st)
            return fail(285, SlipCond::OrderError(), tbsDen, ipdStTrd);
        if (st == -1 || outside(st))
            return fail(286, SlipCond::DateError(), tbsDen, ipdStTrd);
        if (outside(ed))
            return fail(287, SlipCond::DateError(), tbsDen, ipdEdTrd);
    } else if (F == edtEdSlipNo) {
        if (SlipCond::TextsOutOfOrder(edtStSlipNo, edtEdSlipNo))
            return fail(288, SlipCond::OrderError(), tbsDen, edtStSlipNo);
    } else if (F == edtEdGak) {
        if (SlipCond::NumbersOutOfOrder(edtStGak, edtEdGak))
            return fail(289, SlipCond::OrderError(), tbsDen, edtStGak);
    } else if (F == edtCstmCd) {
        // The name follows the code whether a partner is required or not;
        // only a required one is refused when missing or unknown.
        const bool need = !LK_APIPDT.Is_Need_Cstm;
        // A partner is required while Is_Need_Cstm is false; DoOK tests the flag in the same
        // sense.
        const QString t = edtCstmCd->Text().trimmed();
        if (t.isEmpty()) {
            // Only the menu "SI" refuses a missing code. In a sales search a required partner left
            // empty just loses its name, and where none is required the typed name stays as a
            // condition of its own.
            if (need && side == QLatin1String("SI"))
                return fail(290, QStringLiteral("取引先の省略はできません。"), tbsDen, edtCstmCd);
            if (need)
                edtCstmNm->SetText(QString());
            return 0;
        }
        const QString nm = PartnerName(sales, t.toInt());
        if (nm.isEmpty()) {
            // An unknown code does not keep the former name. Where no partner is required, the
            // code stays as typed and nothing is reported.
            edtCstmNm->SetText(QString());
            if (!need)
                return 0;
            edtCstmCd->SetText(QString());
            if (sales)
                return fail(291, QStringLiteral("該当する得意先がありません。"), tbsDen, edtCstmCd);
            return fail(292, QStringLiteral("該当する仕入先がありません。"), tbsDen, edtCstmCd);
        }
        edtCstmNm->SetText(QStringLiteral(" ") + nm.trimmed());
    } else if (F == edtBilCd) {
        // The billing row is hidden for purchases and where the partner field itself is the
        // billing partner, so there is nothing to check.
        if (!sales || LK_APIPDT.Knd_Cstm == 3)
            return 0;
        const QString t = edtBilCd->Text().trimmed();
        const QString nm = t.isEmpty() ? QString() : PartnerName(true, t.toInt());
        lblBilNm->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm.trimmed());
        // Tested only after the caption is set, so the name follows the code even where the
        // partner is not required.
        if (LK_APIPDT.Is_Need_Cstm)
            return 0;
        if (t.isEmpty())
            return fail(293, QStringLiteral("請求先の省略はできません。"), tbsDen, edtBilCd);
        if (nm.isEmpty()) {
            edtBilCd->SetText(QString());
            return fail(294, QStringLiteral("該当する請求先がありません。"), tbsDen, edtBilCd);
        }
    } else if (F == edtItemCd) {
        const QString t = edtItemCd->Text().trimmed();
        if (t.isEmpty()) {
            lblItemNm->SetCaption(QString());
            return 0;
        }
        QString nm;
        // Unlike an unknown partner, an unknown account code stays in the field to be corrected;
        // only its name is cleared.
        if (!SlipCond::ItemName(t.toInt(), nm)) {
            lblItemNm->SetCaption(QString());
            return fail(295, QStringLiteral("該当する科目がありません。"), tbsMei, edtItemCd);
        }
        lblItemNm->SetCaption(QStringLiteral(" ") + nm);
    } else if (F == ipdEdInp) {
        if (SlipCond::DatesOutOfOrder(ipdStInp, ipdEdInp))
            return fail(296, SlipCond::OrderError(), tbsInp, ipdStInp);
    } else if (F == edtEdRSeq || F == edtEdJido) {
        // The two ranges share one test and differ only in their start field and message number.
        TssEdit* from = F == edtEdRSeq ? edtStRSeq : edtStJido;
        if (SlipCond::NumbersOutOfOrder(from, static_cast<TssEdit*>(F)))
            return fail(F == edtEdRSeq ? 297 : 298, SlipCond::OrderError(), tbsInp, from);
    }
    return 0;
}

// iZeiritu changes only when LeaveRate accepts the text; otherwise the last accepted rate stands.
// DoOK takes the number from there and looks at the text only to see whether a rate is given.
void TFMQBMBAPSLIP::RateExit()
{
    int rate = -1;
    if (TFRMApSlipMei::LeaveRate(cmbRate, rate))
        iZeiritu = rate;
}

// Tests the fields again, because one that was never entered has not been through its exit check.
// The first failure returns false and leaves the dialog open. Writing starts only after the last
// check, so a refused OK leaves the conditions in the copy as they were.
bool TFMQBMBAPSLIP::DoOK()
{
    bF1Flg = false;
    bErrFlg = false;
    for (QWidget* f : std::initializer_list<QWidget*>{ipdStTrd, ipdEdTrd, edtItemCd, ipdEdInp, edtEdSlipNo, edtEdGak,
                                                     edtEdRSeq, edtEdJido})
        if (CheckField(f) != 0)
            return false;
    // A required partner is checked on one row only: the billing partner for sales, unless the
    // partner field stands for it, and the partner field for purchases.
    if (!LK_APIPDT.Is_Need_Cstm) {
        if (IsSales()) {
            if (LK_APIPDT.Knd_Cstm != 3 && CheckField(edtBilCd) != 0)
                return false;
        } else if (CheckField(edtCstmCd) != 0) {
            return false;
        }
    }
    TLK_APIPDT& R = LK_APIPDT;
    const bool sales = IsSales();
    // The cash kind is not offered here: its hidden box gives what was
    // shown (TakeHiddenConditions).
    const SlipCond::TKind k1 = SlipCond::Kind(R, sales, 1), k3 = SlipCond::Kind(R, sales, 3);
    k1.On = ckxKind1->Checked();
    k3.On = ckxKind3->Checked();
    // The index leads to the number in the parallel list of FillKinds. Without a selection the
    // index is -1, lies outside the list and gives 9999, the number of the "all" entry.
    k1.TradeSeq = lstKind1.value(cmbKind1->ItemIndex(), 9999);
    k3.TradeSeq = lstKind3.value(cmbKind3->ItemIndex(), 9999);
    TakeHiddenConditions(R);
    // Without this, kinds of the other side that were switched on in the caller's record would be
    // handed back still on.
    SlipCond::ClearOtherSide(R, sales);
    SlipCond::Read(Fields(), R);
    const QString partner = edtCstmCd->Text().trimmed();
    const bool bilMode = sales && R.Knd_Cstm == 3;
    // An empty code has to become -1, the mark for "not given"; toInt would turn it into 0.
    if (partner.isEmpty()) {
        R.Cstm_CD = -1;
        if (bilMode)
            R.Bil_Cstm_CD = -1;
    } else if (bilMode) {
        R.Bil_Cstm_CD = partner.toInt();
    } else {
        R.Cstm_CD = partner.toInt();
    }
    // A looked-up name stands after a blank in the edit; the condition
    // takes the name alone.
    StrToFixed(R.Cstm_Nm, 32, bilMode ? QString() : edtCstmNm->Text().trimmed());
    // In a purchase search Bil_Cstm_CD keeps the value it came with, because its field is hidden
    // there.
    if (!bilMode) {
        const QString bil = edtBilCd->Text().trimmed();
        if (sales)
            R.Bil_Cstm_CD = bil.isEmpty() ? -1 : bil.toInt();
    }
    R.Real_CD = edtItemCd->Text().trimmed().isEmpty() ? -1 : edtItemCd->Text().toInt();
    StrToFixed(R.Sitm_CD, 8, edtSitmCd->Text().toUpper());
    StrToFixed(R.Goods_CD, 16, edtGoodsCd->Text());
    StrToFixed(R.Goods_Nm, 32, edtGoodsNm->Text());
    // No selection gives index -1, which becomes 0, the empty entry.
    R.QB_Wtax = std::max(0, cmbWtax->ItemIndex());
    // The rate was read when its list was left.
    R.Cmtx_Rit = cmbRate->Text().trimmed().isEmpty() ? -1 : iZeiritu;
    // The list position is the stored value, and the first entry means no condition: index 3 is
    // written as 3, index 0 or no selection as -1. ShowRecord turns -1 back into index 0.
    R.Kind = cmbJigyo->ItemIndex() <= 0 ? -1 : cmbJigyo->ItemIndex();
    // Set before Close, since RunModal reads it as soon as ShowModal returns.
    wKey = 13;
    Close();
    return true;
}

// Takes the conditions this dialog has no control for from the record last shown, not from
// LK_APIPDT. The two differ after F8: with Tanto_CD 5 in the caller's record and -1 in the initial
// one, OK after a clear writes -1, while OK without a clear keeps 5.
void TFMQBMBAPSLIP::TakeHiddenConditions(TLK_APIPDT& R) const
{
    const TLK_APIPDT& S = FShown;
    const bool sales = IsSales();
    // Copies the whole fixed array, whatever its text length. The size is taken from the target,
    // which matches because both records have the same type.
    auto text = [](char16_t* To, const char16_t* From, std::size_t Size) { std::copy(From, From + Size, To); };
    SlipCond::Kind(R, sales, 2).On = SlipCond::Kind(S, sales, 2).On;
    text(R.Order, S.Order, std::size(R.Order));
    R.Is_Asc = S.Is_Asc;
    R.Cstm_Cat = S.Cstm_Cat;
    R.Tanto_CD = S.Tanto_CD;
    R.Clss_CD = S.Clss_CD;
    R.Goods_Gr = S.Goods_Gr;
    text(R.User_ID, S.User_ID, std::size(R.User_ID));
    R.Is_Dsp_Muko = S.Is_Dsp_Muko;
    // The peer condition has a control only where there are peers: the
    // list of peers on the main PC, the unsent-slips box on a peer.
    if (TLK_EXEINFO.PcRole == 0)
        text(R.PC_IP, S.PC_IP, std::size(R.PC_IP));
    else if (TLK_EXEINFO.PcRole == 1)
        R.Is_QBPC = S.Is_QBPC;
}

// Puts the initial conditions on the controls. Apart from the blank marks, which are emptied at
// once, LK_APIPDT takes them over only at OK, so a close after this still leaves the caller's
// record unchanged.
void TFMQBMBAPSLIP::ClearConditions()
{
    LK_APIPDT.BlankItems = TBlankItems();
    ShowRecord(IN_APIPDT);
    for (int i = 0; i < 6; ++i)
        ShowBlank(TBlankItem(i), false);
    // A code the initial record brings that is no longer in its master has
    // been reported on its own page; the conditions still start over from
    // the first page and the kinds, and the field reported is not checked
    // again on the way.
    FCheckingShown = true;
    pgcMain->SetActivePage(tbsDen);
    // The first kind row that is open gets the focus; with both closed the focus is not moved
    // here.
    if (ckxKind1->isEnabled())
        ckxKind1->setFocus();
    else if (ckxKind3->isEnabled())
        ckxKind3->setFocus();
    FCheckingShown = false;
}

// Opens the list that belongs to the field and puts the choice into it. The typed code goes in as
// the starting value and the same variable brings the choice back. Only word 13 is a choice; a
// field without a list leaves r at 0 and nothing changes.
void TFMQBMBAPSLIP::OpenList(QWidget* Field)
{
    auto* edit = dynamic_cast<TssEdit*>(Field);
    if (!edit)
        return;
    if (Field == edtBankNm || Field == edtBranchNm || Field == edtKouza) {
        BankList();
        return;
    }
    QString code = edit->Text().trimmed();
    Word r = 0;
    if (mbListFunc()) {
        r = mbListFunc()(this, Field, code);
    } else if (Field == edtGoodsCd && TLK_EXEINFO.EBookEdition == 1) {
        std::unique_ptr<TPSQBSLGOODS> l(new TPSQBSLGOODS(this));
        r = l->Execute(code);
    } else if (Field == edtGoodsCd) {
        std::unique_ptr<TFMQBSLGOODS> l(new TFMQBSLGOODS(this));
        r = l->Execute(true, QStringLiteral(" "), 0, QStringLiteral("S"), QStringLiteral("KOMI"), code);
    } else if (Field == edtCstmCd && !IsSales()) {
        // The partner lists work with numbers, so the code is converted both ways and an empty one
        // goes in as 0. After a cancel the converted text is dropped, and the field keeps what was
        // typed.
        int c = code.toInt();
        if (TLK_EXEINFO.EBookEdition == 1) {
            std::unique_ptr<TPSQBSLSIIRE> l(new TPSQBSLSIIRE(this));
            r = l->Execute(c);
        } else {
            std::unique_ptr<TFMQBSLSIIRE> l(new TFMQBSLSIIRE(this));
            r = l->Execute(true, QStringLiteral("ALL"), c);
        }
        code = QString::number(c);
    } else if (Field == edtCstmCd || (Field == edtBilCd && IsSales())) {
        int c = code.toInt();
        if (TLK_EXEINFO.EBookEdition == 1) {
            std::unique_ptr<TPSQBSLTOKU> l(new TPSQBSLTOKU(this));
            r = l->Execute(c);
        } else {
            std::unique_ptr<TFMQBSLTOKU> l(new TFMQBSLTOKU(this));
            r = l->Execute(true, QStringLiteral("ALL"), c);
        }
        code = QString::number(c);
    }
    if (r != 13)
        return;
    // Numeric edits get the number through ShowCode; other codes are texts and are set as they
    // come from the list.
    if (edit->InputMode() == imNumeric)
        TFRMApSlipBase::ShowCode(edit, code.toInt());
    else
        edit->SetText(code);
    // The former partner's name goes before the check, which fills in the name for the new code.
    if (Field == edtCstmCd)
        edtCstmNm->SetText(QString());
    // The check may empty a code, so the names are looked up after it. LookupNames also brings the
    // goods name, for which CheckField has no branch.
    CheckField(Field);
    LookupNames();
}

// Bank accounts are chosen by a sequence number that no field shows: the typed texts are turned
// into it, the list changes it, and ReadBank turns it back into texts. With all three fields empty
// the list starts with 0.
void TFMQBMBAPSLIP::BankList()
{
    // The account found by the typed texts is the list's first choice; the
    // chosen one fills the three fields, which OK writes.
    const QString co = edtBankNm->Text(), bo = edtBranchNm->Text(), kouza = edtKouza->Text().trimmed();
    int seq = 0;
    if (!co.isEmpty() || !bo.isEmpty() || !kouza.isEmpty())
        seq = TFRMApSlipMei::FindBankSeq(co, bo, kouza);
    Word r = 0;
    if (mbListFunc()) {
        QString code = QString::number(seq);
        r = mbListFunc()(this, edtBankNm, code);
        seq = code.toInt();
    } else {
        std::unique_ptr<TFMQBSLKOZA> l(new TFMQBSLKOZA(this));
        r = l->Execute(false, seq);
    }
    QString kouzaNo, bankCo, bankBo;
    // After a cancel, or when the account cannot be read, all three fields stay as typed.
    if (r == 13 && TFRMApSlipMei::ReadBank(seq, kouzaNo, bankCo, bankBo)) {
        edtKouza->SetText(kouzaNo);
        edtBankNm->SetText(bankCo);
        edtBranchNm->SetText(bankBo);
    }
}

// Each key handled here is set to 0, so it is not acted on again further along. Enter and F1
// return early; other keys pass through the base's handler first.
void TFMQBMBAPSLIP::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Taken before the base's handler runs, which could move the focus.
    QWidget* f = QApplication::focusWidget();
    // Enter and F1 move by the pages, so the base's plain moves do not see
    // them; Enter walks on past a button too (Space or a click presses it).
    if (Shift.Empty() && (Key == VK_F1 || Key == VK_RETURN)) {
        // This path returns before the base's handler, so the key is recorded here.
        SetLastKey(Key);
        bF1Flg = false;
        if (Key == VK_F1)
            StepBack(f);
        else
            StepForward(f);
        Key = 0;
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
    bF1Flg = false;
    switch (Key) {
    case VK_F2: {
        // The field with the focus decides which list opens, and elsewhere F2 opens none. The
        // three bank fields all lead to the same list.
        for (QWidget* w : std::initializer_list<QWidget*>{edtCstmCd, edtBilCd, edtGoodsCd, edtBankNm, edtBranchNm,
                                                          edtKouza})
            if (MbFocusIn(w, f))
                OpenList(w);
        Key = 0;
        break;
    }
    case VK_F4:
        // A function key does not move the focus by itself, so the field being edited has not been
        // left yet. That matters for the rate: DoOK takes it from iZeiritu, which RateExit sets on
        // leaving the list.
        if (CanChangeFocus())
            DoOK();
        Key = 0;
        break;
    case VK_F6:
        if (CanChangeFocus()) {
            // The pages go round: 伝票情報, 明細情報, 入力情報 and back to the first, each entered at its
            // first input.
            TssTabSheet* next = pgcMain->ActivePage() == tbsDen ? tbsMei : pgcMain->ActivePage() == tbsMei ? tbsInp : tbsDen;
            pgcMain->SetActivePage(next);
            (next == tbsMei ? static_cast<QWidget*>(edtItemCd) : next == tbsInp ? ipdStInp : ipdStTrd)->setFocus();
        }
        Key = 0;
        break;
    case VK_F8:
        ClearConditions();
        Key = 0;
        break;
    case VK_F10:
    case VK_ESCAPE:
        // CanChangeFocus is not asked here, unlike for F4 and F6, as the input is dropped anyway.
        wKey = 3;
        Close();
        Key = 0;
        break;
    default:
        break;
    }
}
