/*
 * Lets the user set the conditions on slip lines: account, bank account, goods, tax and business
 * kind. The constructor ties each input's exit to a method that reads the control, writes the
 * owner's record and has DspKoumoku show it again. Initialize must run after the owner is set,
 * since it hides the last row on the purchase side. The list buttons and F2 open a selection
 * screen; a goods or group choice then passes through the same exit method as typed input, while
 * BankList looks up and stores a bank choice itself.
 */
#include "inquiry/QBAPSlipMei.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssIme.h"
#include "controls/ssLabel.h"
#include "core/TDMQB_MASTER.h"
#include "inquiry/QBAPSLIP.h"
#include "masters/QBSLKOZA.h"
#include "masters/QBWNGOODSGR.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"
#include "masters/QBSLGOODS.h"

#include <QApplication>
#include <QDate>
#include <memory>

namespace {

// A static inside the function is built at first use, so SetListFunc works at any point of
// startup. While it is empty, the real selection screens are opened.
TFRMApSlipMei::TListFunc& MeiListFunc()
{
    static TFRMApSlipMei::TListFunc f;
    return f;
}

QString MeiBlank(const QString& Name)
{
    return QStringLiteral(" ") + Name;
}

// A typed text as a contains pattern that matches % and _ as themselves.
QString MeiContainsPattern(const QString& Text)
{
    // The backslash is doubled first; done later, it would also double those added for % and _.
    // The text 5% becomes %5\%%, and an empty text becomes %%, which matches every name except
    // NULL.
    QString s = Text;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + s + QLatin1Char('%');
}

TFDConnection* MeiCompany()
{
    return FDManager()->FindConnection(DMConnectionName());
}

} // namespace

TFRMApSlipMei::TListFunc TFRMApSlipMei::SetListFunc(TListFunc Func)
{
    TListFunc old = MeiListFunc();
    MeiListFunc() = std::move(Func);
    return old;
}

TFRMApSlipMei::TFRMApSlipMei(TComponent* AOwner, QWidget* AParent) : TFRMApSlipBase(AOwner, AParent)
{
    SetName(QStringLiteral("ApSlipMeiFrame"));
    int y = 4;
    TssPanel* p = AddRow(QStringLiteral("勘定科目"), y);
    edtRealCd = NewEdit(p, QStringLiteral("edtRealCd"), imNumeric, 4, 2, 54);
    edtSitmCd = NewEdit(p, QStringLiteral("edtSitmCd"), imX_Hankaku, 3, 60, 40);
    pnlItemNm = NewNamePanel(p, QStringLiteral("pnlItemNm"), 104, 250);

    p = AddRow(QStringLiteral("銀行口座"), y += 30, 56);
    auto caption = [this](QWidget* Parent, const QString& Text, int X, int Y) {
        auto* l = new TLabel(this, Parent);
        l->SetCaption(Text);
        l->SetBounds(X, Y, 56, 18);
    };
    caption(p, QStringLiteral("銀行名"), 2, 6);
    edtBankCo = NewEdit(p, QStringLiteral("edtBankCo"), imX_Konzai, 20, 58, 160);
    caption(p, QStringLiteral("支店名"), 222, 6);
    edtBankBo = NewEdit(p, QStringLiteral("edtBankBo"), imX_Konzai, 20, 278, 140);
    caption(p, QStringLiteral("口座番号"), 2, 34);
    edtKouza = NewEdit(p, QStringLiteral("edtKouza"), imX_Hankaku, 15, 58, 140);
    edtKouza->SetTop(30);
    btnBank = NewListButton(p, QStringLiteral("btnBank"), 422);

    p = AddRow(QStringLiteral("商　　品"), y += 58);
    edtGoodsCd = NewEdit(p, QStringLiteral("edtGoodsCd"), imX_Hankaku, 16, 2, 140);
    edtGoodsNm = NewEdit(p, QStringLiteral("edtGoodsNm"), imX_Konzai, 32, 146, 270);
    btnGoods = NewListButton(p, QStringLiteral("btnGoods"), 422);

    p = AddRow(QStringLiteral("商 品 組"), y += 30);
    edtGoodsGr = NewCodeEdit(p, QStringLiteral("edtGoodsGr"), 3, 2, 44);
    pnlGoodsGrNm = NewNamePanel(p, QStringLiteral("pnlGoodsGrNm"), 50, 300);
    btnGoodsGr = NewListButton(p, QStringLiteral("btnGoodsGr"), 356);

    p = AddRow(QStringLiteral("商品規格"), y += 30);
    edtGoodsType = NewEdit(p, QStringLiteral("edtGoodsType"), imX_Konzai, 20, 2, 200);

    p = AddRow(QStringLiteral("課税区分"), y += 30);
    cmbWtax = new TssComboBox(this, p);
    cmbWtax->SetName(QStringLiteral("cmbWtax"));
    cmbWtax->SetStyle(TComboBoxStyle::csDropDownList);
    cmbWtax->SetBounds(2, 2, 120, 24);
    InputOrder << cmbWtax;

    p = AddRow(QStringLiteral("行 摘 要"), y += 30);
    edtMeiOtln = NewEdit(p, QStringLiteral("edtMeiOtln"), imX_Konzai, 26, 2, 300);

    p = AddRow(QStringLiteral("税　　率"), y += 30);
    cmbRitu = new TssComboBox(this, p);
    cmbRitu->SetName(QStringLiteral("cmbRitu"));
    cmbRitu->SetStyle(TComboBoxStyle::csDropDown);
    cmbRitu->SetBounds(2, 2, 90, 24);
    InputOrder << cmbRitu;
    auto* pct = new TLabel(this, p);
    pct->SetCaption(QStringLiteral("%"));
    pct->SetBounds(96, 6, 16, 18);

    pnlKindRow = AddRow(QStringLiteral("事業区分"), y += 30);
    cmbKind = new TssComboBox(this, pnlKindRow);
    cmbKind->SetName(QStringLiteral("cmbKind"));
    cmbKind->SetStyle(TComboBoxStyle::csDropDownList);
    cmbKind->SetBounds(2, 2, 140, 24);
    InputOrder << cmbKind;

    edtRealCd->OnEnter = [this](TObject*) { iWk = Rec().Real_CD; };
    edtGoodsGr->OnEnter = [this](TObject*) { iWk = Rec().Goods_Gr; };
    cmbRitu->OnEnter = [this](TObject*) {
        EnterRate(cmbRitu);
        iWk = Rec().Cmtx_Rit;
        StWk = cmbRitu->Text();
    };
    edtRealCd->OnExit = [this](TObject*) { RealCdExit(); };
    edtSitmCd->OnExit = [this](TObject*) { SitmCdExit(); };
    edtBankCo->OnExit = [this](TObject*) { BankExit(); };
    edtBankBo->OnExit = [this](TObject*) { BankExit(); };
    edtKouza->OnExit = [this](TObject*) { BankExit(); };
    edtGoodsCd->OnExit = [this](TObject*) { GoodsCdExit(); };
    edtGoodsNm->OnExit = [this](TObject*) { GoodsNmExit(); };
    edtGoodsGr->OnExit = [this](TObject*) { GoodsGrExit(); };
    edtGoodsType->OnExit = [this](TObject*) { GoodsTypeExit(); };
    cmbWtax->OnExit = [this](TObject*) { WtaxExit(); };
    edtMeiOtln->OnExit = [this](TObject*) { MeiOtlnExit(); };
    cmbRitu->OnExit = [this](TObject*) { RituExit(); };
    cmbKind->OnExit = [this](TObject*) { KindExit(); };
    // A tax kind without rate disables the rate at once.
    cmbWtax->OnChange = [this](TObject*) { cmbRitu->SetEnabled(cmbWtax->ItemIndex() < 2); };
    btnBank->OnClick = [this](TObject*) { BankList(); };
    btnGoods->OnClick = [this](TObject*) { OpenList(QStringLiteral("GOODS")); };
    btnGoodsGr->OnClick = [this](TObject*) { OpenList(QStringLiteral("GOODSGR")); };
}

TFRMApSlipMei::~TFRMApSlipMei() = default;

void TFRMApSlipMei::Initialize()
{
    TFRMApSlipBase::Initialize();
    pnlKindRow->SetVisible(!FPurchase);
    // Row 8 counts from 0 and is the business kind row. Title and input panel are siblings, so
    // each is hidden by itself. With the row hidden, LastInput answers cmbRitu, or an earlier
    // input if the rate is disabled.
    TitleOf(8)->SetVisible(!FPurchase);
    cmbWtax->SetItems(SlipCond::WtaxItems());
    cmbRitu->SetItems(TaxRateItems(&aryZei));
    cmbKind->SetItems(KindItems());
}

QStringList TFRMApSlipMei::TaxRateItems(QList<int>* Rates)
{
    const QDate d = QDate::currentDate();
    const QList<int> rates = SlipCond::TaxRates(d.year() * 10000 + d.month() * 100 + d.day());
    // The blank entry at the top stands for no rate, so entry i + 1 belongs to Rates[i].
    QStringList items{QString()};
    for (int r : rates)
        items << FormatRate(r);
    if (Rates)
        *Rates = rates;
    return items;
}

QStringList TFRMApSlipMei::KindItems()
{
    // The blank entry takes index 0, so an entry's index equals its kind number. DspKoumoku and
    // KindExit rely on this, so a kind without a name must still add its entry.
    QStringList kinds{QString()};
    if (DMQB_MASTER) {
        const int max = DMQB_MASTER->Get_MaxKind();
        for (int k = 1; k <= max; ++k) {
            QString nm, snm1, snm2;
            DMQB_MASTER->GetName_KINDNAME(k, nm, snm1, snm2);
            kinds << snm1;
        }
    }
    return kinds;
}

void TFRMApSlipMei::DspKoumoku(const TLK_APIPDT& R)
{
    const TDisplayScope scope(NowDispFlg);
    if (!scope)
        return;
    ShowCode(edtRealCd, R.Real_CD);
    edtSitmCd->SetText(QBFixedText(R.Sitm_CD));
    pnlItemNm->SetCaption(MeiBlank(QBFixedText(R.MstrNmRec.Item_Nm)));
    edtBankCo->SetText(QBFixedText(R.Bank_CO_NM));
    edtBankBo->SetText(QBFixedText(R.Bank_BO_NM));
    edtKouza->SetText(QBFixedText(R.Kouza_NO));
    edtGoodsCd->SetText(QBFixedText(R.Goods_CD));
    edtGoodsNm->SetText(QBFixedText(R.Goods_Nm));
    ShowCode(edtGoodsGr, R.Goods_Gr);
    pnlGoodsGrNm->SetCaption(MeiBlank(QBFixedText(R.MstrNmRec.Goods_Gr_Nm)));
    edtGoodsType->SetText(QBFixedText(R.Goods_Type));
    cmbWtax->SetItemIndex(R.QB_Wtax >= 0 && R.QB_Wtax <= 3 ? R.QB_Wtax : 0);
    edtMeiOtln->SetText(QBFixedText(R.Meisai_OTLN));
    cmbRitu->SetText(R.Cmtx_Rit == -1 ? QString() : FormatRate(R.Cmtx_Rit));
    // The same limit as in the combo box's change event: kinds 0 and 1 take a rate, 2 and 3 do
    // not.
    cmbRitu->SetEnabled(R.QB_Wtax < 2);
    cmbKind->SetItemIndex(R.Kind > 0 && R.Kind < cmbKind->Items().size() ? R.Kind : 0);
}

bool TFRMApSlipMei::ReadRate(const QString& Text, int& Rate)
{
    // Blank is valid input and means no condition on the rate; -1 is its stored form.
    if (Text.trimmed().isEmpty()) {
        Rate = -1;
        return true;
    }
    QString digits;
    int decimals = 0;
    bool afterPoint = false;
    for (QChar c : Text) {
        if (c == QLatin1Char('.'))
            afterPoint = true;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            if (afterPoint)
                ++decimals;
        }
    }
    // A text without a digit is no rate.
    if (digits.isEmpty())
        return false;
    // Rates are held in hundredths of a percent, so the digits are filled up to two decimals: 10
    // becomes 1000, 7.8 becomes 780 and 6.24 stays 624.
    if (decimals == 0)
        digits += QStringLiteral("00");
    else if (decimals == 1)
        digits += QLatin1Char('0');
    bool ok = false;
    const int v = digits.toInt(&ok);
    // Too many digits for an int also count as unreadable. Rate keeps its old value whenever the
    // answer is false.
    if (!ok || digits.isEmpty())
        return false;
    Rate = v;
    return true;
}

void TFRMApSlipMei::EnterRate(TssComboBox* Combo)
{
    SetWindowImeMode(Combo, TImeMode::imClose);
}

bool TFRMApSlipMei::LeaveRate(TssComboBox* Combo, int& Rate)
{
    if (ReadRate(Combo->Text(), Rate))
        return true;
    // The focus goes back so that the text can be corrected. Callers must then stop, because Rate
    // was not set.
    Combo->SetFocus();
    return false;
}

void TFRMApSlipMei::RealCdExit()
{
    if (!LeftWithF1()) {
        const int code = CodeOf(edtRealCd);
        QString name;
        // An empty code skips the lookup and stores -1 with an empty name, which removes the
        // condition.
        if (code != -1 && !FOwner->ExistRealCd(code, name)) {
            // Nothing is stored here, so the Redisplay below puts the last accepted code back into
            // the edit.
            Fail(69, QStringLiteral("該当する科目がありません。"), edtRealCd);
        } else {
            TLK_APIPDT r = Rec();
            r.Real_CD = code;
            StrToFixed(r.MstrNmRec.Item_Nm, 24, name);
            Store(r);
        }
    }
    Redisplay();
}

void TFRMApSlipMei::SitmCdExit()
{
    ExitStore([&](TLK_APIPDT& r) {
        StrToFixed(r.Sitm_CD, 8, edtSitmCd->Text().trimmed().toUpper());
    });
}

void TFRMApSlipMei::BankExit()
{
    // One exit serves all three bank inputs, so leaving any of them writes the full set. Only the
    // account number is trimmed.
    ExitStore([&](TLK_APIPDT& r) {
        StrToFixed(r.Kouza_NO, 15, edtKouza->Text().trimmed());
        StrToFixed(r.Bank_CO_NM, 20, edtBankCo->Text());
        StrToFixed(r.Bank_BO_NM, 20, edtBankBo->Text());
    });
}

void TFRMApSlipMei::GoodsCdExit()
{
    ExitStore([&](TLK_APIPDT& r) {
        const QString code = edtGoodsCd->Text().trimmed();
        StrToFixed(r.Goods_CD, 16, code);
        // Without a code the name already in the record stays, so a name can be a condition on its
        // own. With a code the name comes from the master, and an unknown code clears it.
        if (!code.isEmpty()) {
            int seq = 0;
            QString name, type;
            if (!DMQB_MASTER || !DMQB_MASTER->GetName_GODSMSTR(code, seq, name, type, true))
                name.clear();
            StrToFixed(r.Goods_Nm, 32, name);
        }
    });
}

void TFRMApSlipMei::GoodsNmExit()
{
    ExitStore([&](TLK_APIPDT& r) {
        StrToFixed(r.Goods_Nm, 32, edtGoodsNm->Text());
    });
}

void TFRMApSlipMei::GoodsGrExit()
{
    ExitStore([&](TLK_APIPDT& r) {
        const int code = CodeOf(edtGoodsGr);
        QString name;
        // The code is stored whether or not a name is found; unlike the account code it raises no
        // error.
        if (code != -1 && DMQB_MASTER)
            DMQB_MASTER->GetName_GODSGRUP(code, name, true);
        r.Goods_Gr = code;
        StrToFixed(r.MstrNmRec.Goods_Gr_Nm, 24, name);
    });
}

void TFRMApSlipMei::GoodsTypeExit()
{
    ExitStore([&](TLK_APIPDT& r) {
        StrToFixed(r.Goods_Type, 20, edtGoodsType->Text());
    });
}

void TFRMApSlipMei::WtaxExit()
{
    if (!LeftWithF1()) {
        TLK_APIPDT r = Rec();
        // A combo box with nothing selected answers -1, which is stored as 0.
        r.QB_Wtax = qMax(0, cmbWtax->ItemIndex());
        // These kinds have no rate. The rate box is disabled for them, so a rate left in the
        // record would remain as a condition the user cannot clear there.
        if (r.QB_Wtax == 2 || r.QB_Wtax == 3)
            r.Cmtx_Rit = -1;
        Store(r);
    }
    Redisplay();
    if (FOwner)
        FOwner->ChangeFocus(cmbWtax);
}

void TFRMApSlipMei::MeiOtlnExit()
{
    ExitStore([&](TLK_APIPDT& r) {
        StrToFixed(r.Meisai_OTLN, 26, edtMeiOtln->Text());
    });
}

void TFRMApSlipMei::RituExit()
{
    if (!LeftWithF1()) {
        int rate = -1;
        // Returns without Redisplay, which would overwrite the unreadable text the user is sent
        // back to correct.
        if (!LeaveRate(cmbRitu, rate))
            return;
        TLK_APIPDT r = Rec();
        r.Cmtx_Rit = rate;
        iZeiritu = rate;
        stRitu = cmbRitu->Text();
        Store(r);
    }
    Redisplay();
    // Read back after the display, so the remembered text has the standard format: a typed 8 is
    // stored as 800 and shown through FormatRate.
    StWk = cmbRitu->Text();
    iWk = Rec().Cmtx_Rit;
}

void TFRMApSlipMei::KindExit()
{
    if (!LeftWithF1()) {
        TLK_APIPDT r = Rec();
        const int i = cmbKind->ItemIndex();
        // Nothing selected and the blank entry both become -1, the value for no condition; any
        // other index is already the kind number.
        r.Kind = i <= 0 ? -1 : i;
        Store(r);
    }
    Redisplay();
    if (FOwner)
        FOwner->ChangeFocus(cmbKind);
}

// ---------------------------------------------------------------- lists

int TFRMApSlipMei::FindBankSeq(const QString& BankCo, const QString& BankBo, const QString& Kouza)
{
    // The name conditions sit in WHERE, so an account whose bank or branch has no name row drops
    // out in spite of the outer joins, even when the typed text is empty: NULL LIKE '%%' is not
    // true.
    QString sql = QStringLiteral("SELECT B.BANK_SEQ FROM QB_BANKMSTR B "
                                 "LEFT OUTER JOIN QB_BANKCPNY C ON (B.BANK_CD = C.BANK_CD) "
                                 "LEFT OUTER JOIN QB_BANKBROF O ON (B.BANK_CD = O.BANK_CD AND B.BANK_BO_CD = O.BANK_BO_CD) "
                                 "WHERE C.BANK_CO_NM LIKE :PBANK_CO_NM ESCAPE '\\' "
                                 "AND O.BANK_BO_NM LIKE :PBANK_BO_NM ESCAPE '\\'");
    QVariantList values{MeiContainsPattern(BankCo), MeiContainsPattern(BankBo)};
    // The number is compared exactly, and only when one is given. The parameter below must follow
    // the same test, since it exists only with this clause.
    if (!Kouza.isEmpty()) {
        sql += QStringLiteral(" AND B.KOUZA_NO = :PKOUZA_NO");
        values << Kouza;
    }
    sql += QStringLiteral(" ORDER BY B.BANK_SEQ");
    TFDQuery q;
    q.Connection = MeiCompany();
    q.SQL->Text = sql;
    q.ParamByName(QStringLiteral("PBANK_CO_NM"))->SetAsString(values.at(0).toString());
    q.ParamByName(QStringLiteral("PBANK_BO_NM"))->SetAsString(values.at(1).toString());
    if (!Kouza.isEmpty())
        q.ParamByName(QStringLiteral("PKOUZA_NO"))->SetAsString(Kouza);
    q.Open();
    // Several accounts may match; the lowest BANK_SEQ wins through the ORDER BY. 0 means that none
    // was found.
    return q.Eof() ? 0 : q.FieldByName(QStringLiteral("BANK_SEQ"))->GetAsInteger();
}

bool TFRMApSlipMei::ReadBank(int BankSeq, QString& Kouza, QString& BankCo, QString& BankBo)
{
    TFDQuery q;
    q.Connection = MeiCompany();
    q.SQL->Text = QStringLiteral("SELECT B.KOUZA_NO, C.BANK_CO_NM, O.BANK_BO_NM FROM QB_BANKMSTR B "
                                 "LEFT OUTER JOIN QB_BANKCPNY C ON (B.BANK_CD = C.BANK_CD) "
                                 "LEFT OUTER JOIN QB_BANKBROF O ON (B.BANK_CD = O.BANK_CD AND B.BANK_BO_CD = O.BANK_BO_CD) "
                                 "WHERE B.BANK_SEQ = :PBANK_SEQ");
    q.ParamByName(QStringLiteral("PBANK_SEQ"))->SetAsInteger(BankSeq);
    q.Open();
    if (q.Eof())
        return false;
    Kouza = q.FieldByName(QStringLiteral("KOUZA_NO"))->GetAsString();
    BankCo = q.FieldByName(QStringLiteral("BANK_CO_NM"))->GetAsString();
    BankBo = q.FieldByName(QStringLiteral("BANK_BO_NM"))->GetAsString();
    return true;
}

void TFRMApSlipMei::BankList()
{
    const QString co = edtBankCo->Text(), bo = edtBankBo->Text(), kouza = edtKouza->Text().trimmed();
    int seq = 0;
    // With all three inputs empty no search is made, and the list is opened with 0.
    if (!co.isEmpty() || !bo.isEmpty() || !kouza.isEmpty())
        seq = FindBankSeq(co, bo, kouza);
    Word w = 0;
    QString unused;
    if (MeiListFunc()) {
        w = MeiListFunc()(this, QStringLiteral("BANK"), seq, unused);
    } else {
        std::unique_ptr<TFMQBSLKOZA> l(new TFMQBSLKOZA(FOwner));
        w = l->Execute(false, seq);
    }
    QString kouzaNo, bankCo, bankBo;
    // A cancelled list or an account that cannot be read leaves the edits as they are; their
    // current text is still stored below.
    if (w == 13 && ReadBank(seq, kouzaNo, bankCo, bankBo)) {
        edtKouza->SetText(kouzaNo);
        edtBankCo->SetText(bankCo);
        edtBankBo->SetText(bankBo);
    }
    // Unlike BankExit, this stores whatever the last key was, so a choice is kept even after F1.
    TLK_APIPDT r = Rec();
    StrToFixed(r.Kouza_NO, 15, edtKouza->Text().trimmed());
    StrToFixed(r.Bank_CO_NM, 20, edtBankCo->Text());
    StrToFixed(r.Bank_BO_NM, 20, edtBankBo->Text());
    Store(r);
    Redisplay();
}

void TFRMApSlipMei::OpenList(const QString& Field)
{
    Word w = 0;
    int code = CodeOf(edtGoodsGr);
    QString text = edtGoodsCd->Text().trimmed();
    if (MeiListFunc()) {
        w = MeiListFunc()(this, Field, code, text);
    } else if (Field == QLatin1String("GOODS")) {
        std::unique_ptr<TFMQBSLGOODS> l(new TFMQBSLGOODS(FOwner));
        w = l->Execute(true, QStringLiteral(" "), 0, QStringLiteral("S"), QStringLiteral("KOMI"), text);
    } else {
        std::unique_ptr<TFMQBWNGOODSGR> l(new TFMQBWNGOODSGR(FOwner));
        w = l->Execute(code);
    }
    if (w != 13)
        return;
    if (Field == QLatin1String("GOODS")) {
        edtGoodsCd->SetText(text);
        // Running the exit method gives a chosen code the same name lookup and store as a typed
        // one.
        GoodsCdExit();
    } else {
        edtGoodsGr->SetAsInteger(code);
        GoodsGrExit();
    }
}

void TFRMApSlipMei::btnF2Click()
{
    QWidget* f = QApplication::focusWidget();
    // The focus may be on an inner widget of the edit, so an edit that contains it counts too.
    // With no focus at all nothing matches and F2 does nothing.
    auto in = [f](QWidget* W) { return f && (f == W || W->isAncestorOf(f)); };
    if (in(edtBankCo) || in(edtBankBo) || in(edtKouza))
        BankList();
    else if (in(edtGoodsCd))
        OpenList(QStringLiteral("GOODS"));
    else if (in(edtGoodsGr))
        OpenList(QStringLiteral("GOODSGR"));
}
