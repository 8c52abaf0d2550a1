#include "masters/QBRCCSTMSEIKYU.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "core/TDMQB_MASTER.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBTextUtils.h"
#include "shell/TFMWGPR_011.h"

#include <QGroupBox>

namespace {

constexpr int seikyuMsgList = 538; // "一覧"

TPanel* seikyuPairPanel(TComponent* Owner, QWidget* P, int L, int T, int W)
{
    auto* p = new TPanel(Owner, P);
    p->SetBevelOuter(TPanelBevel::bvNone);
    p->SetBounds(L, T, W, 26);
    p->setFocusPolicy(Qt::NoFocus);
    return p;
}

} // namespace

TFRMRcSeikyu::TFRMRcSeikyu(TComponent* AOwner, QWidget* AParent) : TFRMRcCstmTab<TLK_TokuRec>(AOwner, AParent)
{
    SetName(QStringLiteral("FRMRcSeikyu"));
    SetBounds(0, 0, 960, 450);
    PnlAll->SetBounds(0, 0, 960, 450);
    QWidget* all = PnlAll;

    auto* gBil = MakeGroup(all, QStringLiteral("gbSeikyu"), QStringLiteral("請求書"), 8, 4, 470, 90);
    auto* pPrn = seikyuPairPanel(this, gBil, 10, 22, 300);
    rbPrnYes = MakeRadio(pPrn, QStringLiteral("rbPrnYes"), QStringLiteral("印刷する"), 0, 1, 110,
                         QStringLiteral("請求書の印刷区分"));
    rbPrnNo = MakeRadio(pPrn, QStringLiteral("rbPrnNo"), QStringLiteral("印刷しない"), 120, 1, 120,
                        QStringLiteral("請求書の印刷区分"));
    cbSoufuyou = MakeCheck(gBil, QStringLiteral("cbSoufuyou"), QStringLiteral("送付用を印刷しない"), 10, 54, 200,
                           QStringLiteral("請求書の印刷区分"));

    auto* gOya = MakeGroup(all, QStringLiteral("gbOya"), QStringLiteral("親子請求の場合"), 8, 100, 470, 90);
    MakeLabel(gOya, QStringLiteral("請求先"), 10, 22, 60);
    edtOyaCode = MakeNumEdit(gOya, QStringLiteral("edtOyaCode"), 6, 0, 999998, QStringLiteral("000000"), 74, 22, 80,
                             QStringLiteral("請求書送付先が異なる場合、送付先の得意先コード"));
    btnSeikyusaki = new TssButton(this, gOya);
    btnSeikyusaki->SetName(QStringLiteral("btnSeikyusaki"));
    btnSeikyusaki->SetCaption(QStringLiteral("一覧"));
    btnSeikyusaki->SetBounds(160, 22, 50, 24);
    // No tab stop, but a click takes the focus: the code being typed is
    // left (checked and stored) before the list opens.
    btnSeikyusaki->SetTabStop(false);
    pnlOyaName = MakeDisplay(gOya, QStringLiteral("pnlOyaName"), 10, 54, 440, TAlignment::taLeftJustify);

    auto* gKouza = MakeGroup(all, QStringLiteral("gbKouza"), QStringLiteral("振込口座"), 8, 196, 470, 150);
    auto* pJisya = seikyuPairPanel(this, gKouza, 10, 22, 440);
    rbJisyaYes = MakeRadio(pJisya, QStringLiteral("rbJisyaYes"), QStringLiteral("請求書様式選択に従う"), 0, 1, 200,
                           QStringLiteral("請求書に印刷する振込口座の指定"));
    rbJisyaNo = MakeRadio(pJisya, QStringLiteral("rbJisyaNo"), QStringLiteral("変更する"), 210, 1, 120,
                          QStringLiteral("請求書に印刷する振込口座の指定"));
    pnlKouza = new TPanel(this, gKouza);
    pnlKouza->SetName(QStringLiteral("pnlKouza"));
    pnlKouza->SetBevelOuter(TPanelBevel::bvNone);
    pnlKouza->SetBounds(10, 50, 450, 92);
    pnlKouza->setFocusPolicy(Qt::NoFocus);
    const QString kouzaHint = QStringLiteral("請求書に印刷する振込口座");
    MakeLabel(pnlKouza, QStringLiteral("１．"), 0, 2, 30);
    cmbFuriKouza1 = MakeList(pnlKouza, QStringLiteral("cmbFuriKouza1"), {}, 34, 2, 410, kouzaHint);
    MakeLabel(pnlKouza, QStringLiteral("２．"), 0, 32, 30);
    cmbFuriKouza2 = MakeList(pnlKouza, QStringLiteral("cmbFuriKouza2"), {}, 34, 32, 410, kouzaHint);
    MakeLabel(pnlKouza, QStringLiteral("３．"), 0, 62, 30);
    cmbFuriKouza3 = MakeList(pnlKouza, QStringLiteral("cmbFuriKouza3"), {}, 34, 62, 410, kouzaHint);

    auto* gIrai = MakeGroup(all, QStringLiteral("gbIrai"), QStringLiteral("振込依頼書"), 490, 4, 460, 120);
    auto* pIrai = seikyuPairPanel(this, gIrai, 10, 22, 300);
    rbIraiYes = MakeRadio(pIrai, QStringLiteral("rbIraiYes"), QStringLiteral("印刷する"), 0, 1, 110,
                          QStringLiteral("振込依頼書の印刷区分"));
    rbiraiNo = MakeRadio(pIrai, QStringLiteral("rbiraiNo"), QStringLiteral("印刷しない"), 120, 1, 120,
                         QStringLiteral("振込依頼書の印刷区分"));
    MakeLabel(gIrai, QStringLiteral("振込口座"), 10, 54, 80);
    cmbIraiKouza = MakeList(gIrai, QStringLiteral("cmbIraiKouza"), {}, 94, 54, 356,
                            QStringLiteral("振込依頼書に印刷する振込口座"));
    MakeLabel(gIrai, QStringLiteral("依頼人ｶﾅ"), 10, 84, 80);
    edtIrainin = MakeTextEdit(gIrai, QStringLiteral("edtIrainin"), imX_Kana, 32, 94, 84, 300,
                              QStringLiteral("振込依頼書の依頼人ｶﾅ"));

    // ---- clicks ----
    BindClick(rbPrnYes, [this](TLK_TokuRec& r) { r.CSTM_Rec.IS_BIL_PRT = rbPrnYes->Checked() ? 1 : 0; });
    BindClick(rbPrnNo, [this](TLK_TokuRec& r) { r.CSTM_Rec.IS_BIL_PRT = rbPrnYes->Checked() ? 1 : 0; });
    BindClick(cbSoufuyou, [this](TLK_TokuRec& r) { r.CSTM_Rec.IS_BIL_SOFU_PRT = cbSoufuyou->Checked() ? 0 : 1; });
    BindClick(rbIraiYes, [this](TLK_TokuRec& r) { r.CSTM_Rec.IS_FURIKOMI_IRAI_PRT = rbIraiYes->Checked() ? 1 : 0; });
    BindClick(rbiraiNo, [this](TLK_TokuRec& r) { r.CSTM_Rec.IS_FURIKOMI_IRAI_PRT = rbIraiYes->Checked() ? 1 : 0; });
    auto jisya = [this](TLK_TokuRec& r) {
        if (rbJisyaNo->Checked()) {
            r.CSTM_Rec.IS_BANK_KOBETU = 1;
        } else {
            // Back to the accounts of the standard invoice style.
            r.CSTM_Rec.IS_BANK_KOBETU = 0;
            r.CSTM_Rec.BIL_BANK_NO1 = r.BIL_JISYA_BANK1_SEQ;
            r.CSTM_Rec.BIL_BANK_NO2 = r.BIL_JISYA_BANK2_SEQ;
            r.CSTM_Rec.BIL_BANK_NO3 = r.BIL_JISYA_BANK3_SEQ;
        }
    };
    BindClick(rbJisyaYes, jisya);
    BindClick(rbJisyaNo, jisya);

    // ---- the account lists ----
    struct TAccount {
        TssComboBox* Box;
        int32_t& (*Field)(TLK_TokuRec&);
    };
    const TAccount accounts[] = {
        {cmbFuriKouza1, [](TLK_TokuRec& r) -> int32_t& { return r.CSTM_Rec.BIL_BANK_NO1; }},
        {cmbFuriKouza2, [](TLK_TokuRec& r) -> int32_t& { return r.CSTM_Rec.BIL_BANK_NO2; }},
        {cmbFuriKouza3, [](TLK_TokuRec& r) -> int32_t& { return r.CSTM_Rec.BIL_BANK_NO3; }},
        {cmbIraiKouza, [](TLK_TokuRec& r) -> int32_t& { return r.CSTM_Rec.FURIKOMI_IRAI_BANK_SEQ; }},
    };
    for (const TAccount& a : accounts) {
        TssComboBox* box = a.Box;
        auto field = a.Field;
        BindField(
            box, [field](const TLK_TokuRec& r) { return QVariant(field(const_cast<TLK_TokuRec&>(r))); },
            [this, box](const QVariant& v) { SelectAccount(box, v.toInt()); },
            [this, box, field](TLK_TokuRec& r) {
                field(r) = AccountOf(box);
                return true;
            });
    }
    BindField(
        edtIrainin, [](const TLK_TokuRec& r) { return QVariant(FixedToStr(r.CSTM_Rec.FURIKOMI_IRAI_KANA)); },
        [this](const QVariant& v) { edtIrainin->SetText(v.toString()); },
        [this](TLK_TokuRec& r) {
            StrToFixed(r.CSTM_Rec.FURIKOMI_IRAI_KANA, 40, edtIrainin->Text().left(40));
            return true;
        });

    // ---- the billing party ----
    edtOyaCode->OnEnter = [this](TObject* Sender) {
        OldValue = TakeRec().CSTM_Rec.BIL_CSTM_CD;
        if (btnSeikyusaki->isEnabled())
            if (TFMWGPR_011* f = Form())
                f->SetFunctionButton(2, seikyuMsgList);
        Guide(Sender);
    };
    edtOyaCode->OnExit = [this](TObject*) {
        bool refused = false;
        auto finish = [this, &refused] {
            DspKoumoku(TakeRec());
            if (!refused) {
                if (TFMWGPR_011* f = Form())
                    f->SetFunctionButton(2, 0);
                ClearGuide();
            }
        };
        try {
            if (!LastKeyIsF1()) {
                const bool blank = edtOyaCode->Text().trimmed().isEmpty();
                const int v = OyaCode();
                QString name, branch;
                bool accepted = blank;
                if (!blank && v <= 999998 && FTokuHost)
                    accepted = FTokuHost->ExistTokCode(v, true, name, branch, v != OldValue.toInt());
                if (accepted) {
                    TLK_TokuRec r = TakeRec();
                    r.CSTM_Rec.BIL_CSTM_CD = blank ? 0 : v;
                    r.BIL_TOKU_NM = name;
                    r.BIL_EIGYO_NM = branch;
                    GiveRec(r);
                } else if (LastKeyIsEnter()) {
                    refused = true;
                    edtOyaCode->SetFocus();
                    if (TFMWGPR_011* f = Form())
                        f->SetLastKey(0);
                }
            }
        } catch (...) {
            finish();
            throw;
        }
        finish();
    };
    btnSeikyusaki->OnClick = [this](TObject*) { btnSeikyusakiClick(); };
}

void TFRMRcSeikyu::Initialize()
{
    TFRMRcCstmTab<TLK_TokuRec>::Initialize();
    FTokuHost = dynamic_cast<TRcTokuHost*>(FHost);
}

int TFRMRcSeikyu::OyaCode() const
{
    return edtOyaCode->Text().trimmed().isEmpty() ? 0 : edtOyaCode->AsInteger();
}

void TFRMRcSeikyu::SelectAccount(TssComboBox* Box, int Seq)
{
    const int i = SEQLIST.indexOf(QString::number(Seq));
    Box->SetItemIndex(i >= 0 && Seq != 0 ? i : SEQLIST.size() - 1);
}

int TFRMRcSeikyu::AccountOf(const TssComboBox* Box) const
{
    const int i = Box->ItemIndex();
    if (i < 0 || i >= SEQLIST.size() || Box->Item(i).isEmpty())
        return 0;
    return SEQLIST.at(i).toInt();
}

void TFRMRcSeikyu::DspKoumoku(const TLK_TokuRec& ARec)
{
    GuardedDisplay([&] {
        const TQB_Toku_Rec& c = ARec.CSTM_Rec;
        // The own accounts, read anew each time, and the empty item.
        TStringList banks, seqs;
        if (DMQB_MASTER)
            DMQB_MASTER->GetBankInfo(&banks, &seqs);
        BankList.clear();
        SEQLIST.clear();
        for (int i = 0; i < banks.Count() && i < seqs.Count(); ++i) {
            BankList << banks.Strings(i);
            SEQLIST << seqs.Strings(i);
        }
        BankList << QString();
        SEQLIST << QStringLiteral("0");
        const bool kobetu = c.IS_BANK_KOBETU != 0;
        for (TssComboBox* box : {cmbFuriKouza1, cmbFuriKouza2, cmbFuriKouza3})
            box->SetStyle(kobetu ? csDropDownList : csSimple);
        for (TssComboBox* box : {cmbFuriKouza1, cmbFuriKouza2, cmbFuriKouza3, cmbIraiKouza})
            box->SetItems(BankList);

        edtIrainin->SetText(FixedToStr(c.FURIKOMI_IRAI_KANA));
        cbSoufuyou->SetChecked(c.IS_BIL_SOFU_PRT != 1);
        rbPrnYes->SetChecked(c.IS_BIL_PRT == 1);
        rbPrnNo->SetChecked(c.IS_BIL_PRT != 1);
        cbSoufuyou->SetEnabled(ARec.IS_PRT_BIL_HIKAE != 0 && c.IS_BIL_PRT != 0);

        if (c.BIL_CSTM_CD != 0 && c.BIL_CSTM_CD != c.QB_TOKU_CD) {
            edtOyaCode->SetAsInteger(c.BIL_CSTM_CD);
            pnlOyaName->SetCaption(ARec.BIL_EIGYO_NM.isEmpty() ? ARec.BIL_TOKU_NM
                                                               : ARec.BIL_TOKU_NM + QStringLiteral("／")
                                                                     + ARec.BIL_EIGYO_NM);
        } else {
            edtOyaCode->SetText(QString());
            pnlOyaName->SetCaption(QString());
        }

        SelectAccount(cmbFuriKouza1, c.BIL_BANK_NO1);
        SelectAccount(cmbFuriKouza2, c.BIL_BANK_NO2);
        SelectAccount(cmbFuriKouza3, c.BIL_BANK_NO3);
        SelectAccount(cmbIraiKouza, c.FURIKOMI_IRAI_BANK_SEQ);

        rbJisyaNo->SetChecked(kobetu);
        rbJisyaYes->SetChecked(!kobetu);
        pnlKouza->SetEnabled(kobetu);

        const bool irai = c.IS_FURIKOMI_IRAI_PRT == 1;
        rbIraiYes->SetChecked(irai);
        rbiraiNo->SetChecked(!irai);
        cmbIraiKouza->SetEnabled(irai);
        edtIrainin->SetEnabled(irai);
    });
}

void TFRMRcSeikyu::SetDspKoumokuEnabled(const TLK_TokuRec& ARec)
{
    TFRMRcCstmTab<TLK_TokuRec>::SetDspKoumokuEnabled(ARec);
    btnSeikyusaki->SetEnabled(false);
}

void TFRMRcSeikyu::SetInpKoumokuEnabled(const TLK_TokuRec& ARec)
{
    TFRMRcCstmTab<TLK_TokuRec>::SetInpKoumokuEnabled(ARec);
    btnSeikyusaki->SetEnabled(true);
}

void TFRMRcSeikyu::Input_btnF2Click()
{
    if (btnSeikyusaki->isEnabled())
        btnSeikyusakiClick();
}

void TFRMRcSeikyu::btnSeikyusakiClick()
{
    QString code = QString::number(OyaCode());
    // Only a customer that bills itself can be a billing party.
    if (QBReportCondsPickList && QBReportCondsPickList(QStringLiteral("TFMQBSLTOKU/OYA"), this, code) == 13) {
        const int v = code.toInt();
        QString name, branch;
        if (FTokuHost && FTokuHost->ExistTokCode(v, true, name, branch, true)) {
            TLK_TokuRec r = TakeRec();
            r.CSTM_Rec.BIL_CSTM_CD = v;
            r.BIL_TOKU_NM = name;
            r.BIL_EIGYO_NM = branch;
            GiveRec(r);
            OldValue = v;
        }
        DspKoumoku(TakeRec());
    }
    // Cancelled: only the focus comes back, a code typed stays as typed.
    edtOyaCode->SetFocus();
}
