#include "inquiry/QBAPSlipDen.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssLabel.h"
#include "core/TDMQB_MASTER.h"
#include "inquiry/QBAPSLIP.h"
#include "masters/QBSLSIIRE.h"
#include "masters/QBSLTANT.h"
#include "masters/QBWNCATEGORY.h"
#include "masters/QBWNCLSS.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"
#include "masters/QBSLTOKU.h"

#include <QApplication>
#include <memory>

namespace {

TFRMApSlipDen::TListFunc& DenListFunc()
{
    static TFRMApSlipDen::TListFunc f;
    return f;
}

const QString kDenRangeMsg = QStringLiteral("大小関係に誤りがあります。");
const QString kDenDateMsg = QStringLiteral("日付の指定に誤りがあります。");

Currency DenAmountOf(TssEdit* E)
{
    if (E->Text().trimmed().isEmpty())
        return kAPIPDT_NoAmount;
    return E->AsCurrency();
}

void DenShowAmount(TssEdit* E, Currency V)
{
    if (V == kAPIPDT_NoAmount)
        E->SetText(QString());
    else
        E->SetAsCurrency(V);
}

QString DenBlank(const QString& Name)
{
    return QStringLiteral(" ") + Name;
}

bool DenLookupPartner(bool Purchase, int Code, QString& Name)
{
    QString branch;
    Name.clear();
    if (!DMQB_MASTER)
        return false;
    return Purchase ? DMQB_MASTER->GetName_SIREMSTR(Code, Name, branch, true)
                    : DMQB_MASTER->GetName_TOKUMSTR(Code, Name, branch, true);
}

} // namespace

TFRMApSlipDen::TListFunc TFRMApSlipDen::SetListFunc(TListFunc Func)
{
    TListFunc old = DenListFunc();
    DenListFunc() = std::move(Func);
    return old;
}

TFRMApSlipDen::TFRMApSlipDen(TComponent* AOwner, QWidget* AParent) : TFRMApSlipBase(AOwner, AParent)
{
    SetName(QStringLiteral("ApSlipDenFrame"));
    int y = 4;
    // The period goes under the two dates: beside them the row has no room
    // for it, and it would be cut at the right edge.
    TssPanel* p = AddRow(QStringLiteral("取 引 日"), y, 48);
    ipdStTrd = NewDate(p, QStringLiteral("ipdStTrd"), 2);
    auto* wave = new TLabel(this, p);
    wave->SetCaption(QStringLiteral("～"));
    wave->SetBounds(188, 6, 16, 18);
    ipdEdTrd = NewDate(p, QStringLiteral("ipdEdTrd"), 206);
    lblPeriod = new TLabel(this, p);
    lblPeriod->SetName(QStringLiteral("lblPeriod"));
    lblPeriod->SetBounds(4, 27, 468, 18);

    p = AddRow(QStringLiteral("伝票番号"), y += 50);
    edtStSlipNo = NewEdit(p, QStringLiteral("edtStSlipNo"), imX_Hankaku, 6, 2, 70);
    auto* w2 = new TLabel(this, p);
    w2->SetCaption(QStringLiteral("～"));
    w2->SetBounds(76, 6, 16, 18);
    edtEdSlipNo = NewEdit(p, QStringLiteral("edtEdSlipNo"), imX_Hankaku, 6, 94, 70);

    p = AddRow(QStringLiteral("伝票合計金額"), y += 30);
    edtStGak = NewEdit(p, QStringLiteral("edtStGak"), imNumeric, 9, 2, 120);
    edtStGak->SetNumFormat(QStringLiteral("#,##0"));
    auto* w3 = new TLabel(this, p);
    w3->SetCaption(QStringLiteral("～"));
    w3->SetBounds(126, 6, 16, 18);
    edtEdGak = NewEdit(p, QStringLiteral("edtEdGak"), imNumeric, 9, 144, 120);
    edtEdGak->SetNumFormat(QStringLiteral("#,##0"));

    p = AddRow(QStringLiteral("得 意 先"), y += 30);
    edtCstmCd = NewCodeEdit(p, QStringLiteral("edtCstmCd"), 6, 2, 70);
    edtCstmNm = NewEdit(p, QStringLiteral("edtCstmNm"), imX_Konzai, 32, 76, 330);
    btnCstm = NewListButton(p, QStringLiteral("btnCstm"), 412);

    pnlBilRow = AddRow(QStringLiteral("請 求 先"), y += 30);
    edtBilCd = NewCodeEdit(pnlBilRow, QStringLiteral("edtBilCd"), 6, 2, 70);
    pnlBilNm = NewNamePanel(pnlBilRow, QStringLiteral("pnlBilNm"), 76, 330);
    btnBil = NewListButton(pnlBilRow, QStringLiteral("btnBil"), 412);

    p = AddRow(QStringLiteral("地域"), y += 30);
    edtCatCd = NewCodeEdit(p, QStringLiteral("edtCatCd"), 3, 2, 44);
    pnlCatNm = NewNamePanel(p, QStringLiteral("pnlCatNm"), 50, 300);
    btnCat = NewListButton(p, QStringLiteral("btnCat"), 356);

    p = AddRow(QStringLiteral("担 当 者"), y += 30);
    edtTantoCd = NewCodeEdit(p, QStringLiteral("edtTantoCd"), 6, 2, 70);
    pnlTantoNm = NewNamePanel(p, QStringLiteral("pnlTantoNm"), 76, 274);
    btnTanto = NewListButton(p, QStringLiteral("btnTanto"), 356);

    p = AddRow(QStringLiteral("部    門"), y += 30);
    edtClssCd = NewCodeEdit(p, QStringLiteral("edtClssCd"), 3, 2, 44);
    pnlClssNm = NewNamePanel(p, QStringLiteral("pnlClssNm"), 50, 300);
    btnClss = NewListButton(p, QStringLiteral("btnClss"), 356);

    p = AddRow(QStringLiteral("伝票摘要"), y += 30);
    edtOtln = NewEdit(p, QStringLiteral("edtOtln"), imX_Konzai, 52, 2, 460);

    // The value at entry of every field.
    ipdStTrd->OnEnter = [this](TObject*) { iWk = Rec().St_Trd_YMD; };
    ipdEdTrd->OnEnter = [this](TObject*) { iWk = Rec().Ed_Trd_YMD; };
    edtStSlipNo->OnEnter = [this](TObject*) { StWk = QBFixedText(Rec().St_Slip_No); };
    edtEdSlipNo->OnEnter = [this](TObject*) { StWk = QBFixedText(Rec().Ed_Slip_No); };
    edtStGak->OnEnter = [this](TObject*) { cWk = Rec().St_Trd_Gak; };
    edtEdGak->OnEnter = [this](TObject*) { cWk = Rec().Ed_Trd_Gak; };
    edtCstmCd->OnEnter = [this](TObject*) { iWk = BillingMode() ? Rec().Bil_Cstm_CD : Rec().Cstm_CD; };
    edtCstmNm->OnEnter = [this](TObject*) { StWk = QBFixedText(Rec().Cstm_Nm); };
    edtBilCd->OnEnter = [this](TObject*) { iWk = Rec().Bil_Cstm_CD; };
    edtCatCd->OnEnter = [this](TObject*) { iWk = Rec().Cstm_Cat; };
    edtTantoCd->OnEnter = [this](TObject*) { iWk = Rec().Tanto_CD; };
    edtClssCd->OnEnter = [this](TObject*) { iWk = Rec().Clss_CD; };
    edtOtln->OnEnter = [this](TObject*) { StWk = QBFixedText(Rec().Otln); };

    ipdStTrd->OnExit = [this](TObject*) { StTrdExit(); };
    ipdEdTrd->OnExit = [this](TObject*) { EdTrdExit(); };
    edtStSlipNo->OnExit = [this](TObject*) { StSlipNoExit(); };
    edtEdSlipNo->OnExit = [this](TObject*) { EdSlipNoExit(); };
    edtStGak->OnExit = [this](TObject*) { StGakExit(); };
    edtEdGak->OnExit = [this](TObject*) { EdGakExit(); };
    edtCstmCd->OnExit = [this](TObject*) { CstmCdExit(); };
    edtCstmNm->OnExit = [this](TObject*) { CstmNmExit(); };
    edtBilCd->OnExit = [this](TObject*) { BilCdExit(); };
    edtCatCd->OnExit = [this](TObject*) { CatCdExit(); };
    edtTantoCd->OnExit = [this](TObject*) { TantoCdExit(); };
    edtClssCd->OnExit = [this](TObject*) { ClssCdExit(); };
    edtOtln->OnExit = [this](TObject*) { OtlnExit(); };

    btnCstm->OnClick = [this](TObject*) { OpenList(QStringLiteral("CSTM"), edtCstmCd, &TFRMApSlipDen::CstmCdExit); };
    btnBil->OnClick = [this](TObject*) { OpenList(QStringLiteral("BIL"), edtBilCd, &TFRMApSlipDen::BilCdExit); };
    btnCat->OnClick = [this](TObject*) { OpenList(QStringLiteral("CAT"), edtCatCd, &TFRMApSlipDen::CatCdExit); };
    btnTanto->OnClick = [this](TObject*) { OpenList(QStringLiteral("TANTO"), edtTantoCd, &TFRMApSlipDen::TantoCdExit); };
    btnClss->OnClick = [this](TObject*) { OpenList(QStringLiteral("CLSS"), edtClssCd, &TFRMApSlipDen::ClssCdExit); };
}

TFRMApSlipDen::~TFRMApSlipDen() = default;

bool TFRMApSlipDen::BillingMode() const
{
    return !FPurchase && Rec().Knd_Cstm == 3;
}

void TFRMApSlipDen::Initialize()
{
    TFRMApSlipBase::Initialize();
    if (FPurchase) {
        TitleOf(3)->SetCaption(QStringLiteral("仕 入 先"));
        TitleOf(4)->SetCaption(QString());
        pnlBilRow->SetVisible(false);
    }
}

void TFRMApSlipDen::DspKoumoku(const TLK_APIPDT& R)
{
    const TDisplayScope scope(NowDispFlg);
    if (!scope)
        return;
    const TTabDsp_Rec& t = FOwner->TabDspRec;
    lblPeriod->SetCaption(QStringLiteral("（問合せ可能期間：") + t.sMin_Trd_Ymd + QStringLiteral(" ～ ") +
                          t.sMax_Trd_Ymd + QStringLiteral("）"));
    TitleOf(5)->SetCaption(t.sTiiki_Nm);
    const bool billing = !FPurchase && R.Knd_Cstm == 3;
    if (!FPurchase) {
        TitleOf(3)->SetCaption(billing ? QStringLiteral("請 求 先") : QStringLiteral("得 意 先"));
        edtCstmNm->SetEnabled(!billing);
        pnlBilRow->SetVisible(!billing);
        TitleOf(4)->SetVisible(!billing);
    }
    ShowDate(ipdStTrd, R.St_Trd_YMD);
    ShowDate(ipdEdTrd, R.Ed_Trd_YMD);
    edtStSlipNo->SetText(QBFixedText(R.St_Slip_No));
    edtEdSlipNo->SetText(QBFixedText(R.Ed_Slip_No));
    DenShowAmount(edtStGak, R.St_Trd_Gak);
    DenShowAmount(edtEdGak, R.Ed_Trd_Gak);
    if (billing) {
        ShowCode(edtCstmCd, R.Bil_Cstm_CD);
        edtCstmNm->SetText(QBFixedText(R.MstrNmRec.Bil_Cstm_Nm));
    } else {
        ShowCode(edtCstmCd, R.Cstm_CD);
        edtCstmNm->SetText(QBFixedText(R.Cstm_Nm));
    }
    ShowCode(edtBilCd, R.Bil_Cstm_CD);
    pnlBilNm->SetCaption(DenBlank(QBFixedText(R.MstrNmRec.Bil_Cstm_Nm)));
    ShowCode(edtCatCd, R.Cstm_Cat);
    pnlCatNm->SetCaption(DenBlank(QBFixedText(R.MstrNmRec.Cstm_Cat_Nm)));
    ShowCode(edtTantoCd, R.Tanto_CD);
    pnlTantoNm->SetCaption(DenBlank(QBFixedText(R.MstrNmRec.Tanto_Nm)));
    ShowCode(edtClssCd, R.Clss_CD);
    pnlClssNm->SetCaption(DenBlank(QBFixedText(R.MstrNmRec.Clss_Nm)));
    edtOtln->SetText(QBFixedText(R.Otln));
}

// ---------------------------------------------------------------- dates

void TFRMApSlipDen::StTrdExit()
{
    if (!LeftWithF1()) {
        const int d = DateOf(ipdStTrd);
        const TTabDsp_Rec& t = FOwner->TabDspRec;
        if (d == -1) {
            Fail(55, kDenDateMsg, ipdStTrd);
        } else {
            TLK_APIPDT r = Rec();
            r.St_Trd_YMD = d;
            Store(r);
            if (d < t.iMin_Ymd || d > t.iMax_Ymd)
                Fail(56, kDenDateMsg, ipdStTrd);
        }
    }
    Redisplay();
}

void TFRMApSlipDen::EdTrdExit()
{
    if (!LeftWithF1()) {
        const int d = DateOf(ipdEdTrd);
        const TTabDsp_Rec& t = FOwner->TabDspRec;
        TLK_APIPDT r = Rec();
        if (d == -1)
            Fail(57, kDenDateMsg, ipdEdTrd);
        else if (r.St_Trd_YMD != -1 && d < r.St_Trd_YMD)
            Fail(58, kDenRangeMsg, ipdStTrd);
        else if (r.St_Trd_YMD != -1 && (r.St_Trd_YMD < t.iMin_Ymd || r.St_Trd_YMD > t.iMax_Ymd))
            Fail(59, kDenDateMsg, ipdStTrd);
        else if (d < t.iMin_Ymd || d > t.iMax_Ymd)
            Fail(60, kDenDateMsg, ipdEdTrd);
        else {
            r.Ed_Trd_YMD = d;
            Store(r);
        }
    }
    Redisplay();
}

// ---------------------------------------------------------------- numbers and amounts

void TFRMApSlipDen::StSlipNoExit()
{
    ExitStore([&](TLK_APIPDT& r) {
        StrToFixed(r.St_Slip_No, 6, edtStSlipNo->Text().trimmed());
    });
}

void TFRMApSlipDen::EdSlipNoExit()
{
    ExitChange([&](TLK_APIPDT& r) {
        const QString st = QBFixedText(r.St_Slip_No);
        const QString ed = edtEdSlipNo->Text().trimmed();
        if (!st.isEmpty() && !ed.isEmpty() && QString::compare(st, ed, Qt::CaseSensitive) > 0) {
            Fail(61, kDenRangeMsg, edtStSlipNo);
            return false;
        }
        StrToFixed(r.Ed_Slip_No, 6, ed);
        return true;
    });
}

void TFRMApSlipDen::StGakExit()
{
    ExitStore([&](TLK_APIPDT& r) {
        r.St_Trd_Gak = DenAmountOf(edtStGak);
    });
}

void TFRMApSlipDen::EdGakExit()
{
    ExitChange([&](TLK_APIPDT& r) {
        const Currency ed = DenAmountOf(edtEdGak);
        if (r.St_Trd_Gak != kAPIPDT_NoAmount && ed != kAPIPDT_NoAmount && ed < r.St_Trd_Gak) {
            Fail(62, kDenRangeMsg, edtStGak);
            return false;
        }
        r.Ed_Trd_Gak = ed;
        return true;
    });
}

// ---------------------------------------------------------------- partner and codes

void TFRMApSlipDen::CstmCdExit()
{
    if (!LeftWithF1()) {
        TLK_APIPDT r = Rec();
        const int code = CodeOf(edtCstmCd);
        const bool billing = BillingMode();
        if (code == -1 && !r.Is_Need_Cstm) {
            Fail(63, QStringLiteral("取引先の省略はできません。"), edtCstmCd);
        } else {
            QString name;
            const bool found = code != -1 && DenLookupPartner(FPurchase, code, name);
            bool write = true;
            if (code != -1 && !found) {
                edtCstmNm->SetText(QString());
                if (!r.Is_Need_Cstm) {
                    write = false;
                    Fail(FPurchase ? 65 : 64,
                         QStringLiteral("該当する%1がありません。")
                             .arg(FPurchase ? QStringLiteral("仕入先") : QStringLiteral("得意先")),
                         edtCstmCd);
                }
            }
            if (write) {
                if (billing) {
                    r.Bil_Cstm_CD = code;
                    StrToFixed(r.MstrNmRec.Bil_Cstm_Nm, 32, found ? name : QString());
                } else {
                    r.Cstm_CD = code;
                    // An empty code empties the name too, so a name left from
                    // an earlier code never lingers as a name condition; the
                    // name edit that follows takes the condition as typed.
                    StrToFixed(r.Cstm_Nm, 32, found ? name : QString());
                }
                Store(r);
            }
        }
    }
    Redisplay();
}

void TFRMApSlipDen::CstmNmExit()
{
    ExitStore([&](TLK_APIPDT& r) {
        StrToFixed(r.Cstm_Nm, 32, edtCstmNm->Text());
    });
}

void TFRMApSlipDen::CodeExit(TssEdit* Edit, const std::function<void(TLK_APIPDT& R, int Code)>& Write)
{
    ExitStore([&](TLK_APIPDT& r) {
        Write(r, CodeOf(Edit));
    });
}

void TFRMApSlipDen::BilCdExit()
{
    CodeExit(edtBilCd, [](TLK_APIPDT& R, int Code) {
        QString name, branch;
        if (Code != -1 && DMQB_MASTER)
            DMQB_MASTER->GetName_TOKUMSTR(Code, name, branch, true);
        R.Bil_Cstm_CD = Code;
        StrToFixed(R.MstrNmRec.Bil_Cstm_Nm, 32, name);
    });
}

void TFRMApSlipDen::CatCdExit()
{
    CodeExit(edtCatCd, [](TLK_APIPDT& R, int Code) {
        QString name;
        if (Code != -1 && DMQB_MASTER)
            DMQB_MASTER->GetName_CATEMSTR(Code, name, true);
        R.Cstm_Cat = Code;
        StrToFixed(R.MstrNmRec.Cstm_Cat_Nm, 24, name);
    });
}

void TFRMApSlipDen::TantoCdExit()
{
    CodeExit(edtTantoCd, [](TLK_APIPDT& R, int Code) {
        QString name;
        if (Code != -1 && DMQB_MASTER)
            DMQB_MASTER->GetName_TANTMSTR(Code, name, true);
        R.Tanto_CD = Code;
        StrToFixed(R.MstrNmRec.Tanto_Nm, 24, name);
    });
}

void TFRMApSlipDen::ClssCdExit()
{
    CodeExit(edtClssCd, [](TLK_APIPDT& R, int Code) {
        QString name;
        if (Code != -1 && DMQB_MASTER)
            DMQB_MASTER->GetName_CLSSMSTR(Code, name, true);
        R.Clss_CD = Code;
        StrToFixed(R.MstrNmRec.Clss_Nm, 24, name);
    });
}

void TFRMApSlipDen::OtlnExit()
{
    ExitStore([&](TLK_APIPDT& r) {
        StrToFixed(r.Otln, 52, edtOtln->Text());
    });
}

// ---------------------------------------------------------------- lists

void TFRMApSlipDen::OpenList(const QString& Field, TssEdit* Edit, void (TFRMApSlipDen::*Exit)())
{
    if (Field == QLatin1String("BIL") && FPurchase)
        return;
    int code = CodeOf(Edit);
    Word w = 0;
    if (DenListFunc()) {
        w = DenListFunc()(this, Field, code);
    } else if (Field == QLatin1String("CSTM") && FPurchase) {
        std::unique_ptr<TFMQBSLSIIRE> l(new TFMQBSLSIIRE(FOwner));
        w = l->Execute(true, QStringLiteral("ALL"), code);
    } else if (Field == QLatin1String("CSTM") || Field == QLatin1String("BIL")) {
        std::unique_ptr<TFMQBSLTOKU> l(new TFMQBSLTOKU(FOwner));
        w = l->Execute(true, QStringLiteral("ALL"), code);
    } else if (Field == QLatin1String("CAT")) {
        std::unique_ptr<TFMWNCATEGORY> l(new TFMWNCATEGORY(FOwner));
        w = l->Execute(code);
    } else if (Field == QLatin1String("TANTO")) {
        std::unique_ptr<TFMQBSLTANT> l(new TFMQBSLTANT(FOwner));
        w = l->Execute(code);
    } else if (Field == QLatin1String("CLSS")) {
        std::unique_ptr<TFMQBWNCLSS> l(new TFMQBWNCLSS(FOwner));
        w = l->Execute(code);
    }
    if (w != 13)
        return;
    Edit->SetAsInteger(code);
    (this->*Exit)();
}

void TFRMApSlipDen::btnF2Click()
{
    QWidget* f = QApplication::focusWidget();
    auto in = [f](QWidget* W) { return f && (f == W || W->isAncestorOf(f)); };
    if (in(edtCstmCd))
        btnCstm->Click();
    else if (in(edtBilCd))
        btnBil->Click();
    else if (in(edtCatCd))
        btnCat->Click();
    else if (in(edtTantoCd))
        btnTanto->Click();
    else if (in(edtClssCd))
        btnClss->Click();
}
