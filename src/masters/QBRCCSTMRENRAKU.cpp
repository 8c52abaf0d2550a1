#include "masters/QBRCCSTMRENRAKU.h"

#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssPostEdit.h"
#include "masters/QBRCCSTMRENRAKUS.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"

#include <QGroupBox>
#include <utility>

template <class TRec>
TFRMRcRenrakuT<TRec>::TFRMRcRenrakuT(TComponent* AOwner, QWidget* AParent) : TFRMRcCstmTab<TRec>(AOwner, AParent)
{
    this->SetName(std::is_same_v<TRec, TLK_TokuRec> ? QStringLiteral("FRMRcRenraku") : QStringLiteral("FRMRcRenrakuS"));
    this->SetBounds(0, 0, 960, 450);
    this->PnlAll->SetBounds(0, 0, 960, 450);
    QWidget* all = this->PnlAll;

    GbxRenraku = this->MakeGroup(all, QStringLiteral("GbxRenraku"), QStringLiteral("連絡先"), 8, 4, 600, 330);
    QWidget* g = GbxRenraku;
    const int lx = 10, fx = 110;
    this->MakeLabel(g, QStringLiteral("郵便番号"), lx, 22, 95);
    edtYubin = new TssEditZip7(this, g);
    edtYubin->SetName(QStringLiteral("edtYubin"));
    edtYubin->SetBounds(fx, 22, 100, 24);
    edtYubin->SetHint(QStringLiteral("郵便番号"));
    edtYubin->SetAddrChgMsg(QStringLiteral("住所を変更しますか？"));
    edtYubin->SetZip7ChgMsg(QStringLiteral("郵便番号を変更しますか？"));
    this->MakeLabel(g, QStringLiteral("住　　所"), lx, 50, 95);
    edtAdrs1 = this->MakeTextEdit(g, QStringLiteral("edtAdrs1"), imX_Konzai, 40, fx, 50, 420, QStringLiteral("住所"));
    edtAdrs2 = this->MakeTextEdit(g, QStringLiteral("edtAdrs2"), imX_Konzai, 40, fx, 78, 420, QStringLiteral("住所"));
    edtAdrs3 = this->MakeTextEdit(g, QStringLiteral("edtAdrs3"), imX_Konzai, 40, fx, 106, 420, QStringLiteral("住所"));
    edtYubin->SetAddressEdit(edtAdrs1);
    this->MakeLabel(g, QStringLiteral("ＴＥＬ１"), lx, 140, 95);
    edtTel1 = this->MakeTextEdit(g, QStringLiteral("edtTel1"), imX_Hankaku, 20, fx, 140, 180, QStringLiteral("電話番号"));
    this->MakeLabel(g, QStringLiteral("ＴＥＬ２"), 310, 140, 70);
    edtTel2 = this->MakeTextEdit(g, QStringLiteral("edtTel2"), imX_Hankaku, 20, 380, 140, 180, QStringLiteral("電話番号"));
    this->MakeLabel(g, QStringLiteral("ＦＡＸ"), lx, 168, 95);
    edtFax = this->MakeTextEdit(g, QStringLiteral("edtFax"), imX_Hankaku, 20, fx, 168, 180, QStringLiteral("FAX番号"));
    this->MakeLabel(g, QStringLiteral("ﾎｰﾑﾍﾟｰｼﾞ"), lx, 202, 95);
    edtURL = this->MakeTextEdit(g, QStringLiteral("edtURL"), imX_Hankaku, 128, fx, 202, 470, QStringLiteral("アドレス"));
    this->MakeLabel(g, QStringLiteral("Ｅメール"), lx, 230, 95);
    edtEmail = this->MakeTextEdit(g, QStringLiteral("edtEmail"), imX_Hankaku, 128, fx, 230, 470, QStringLiteral("アドレス"));
    this->MakeLabel(g, QStringLiteral("連絡方法"), lx, 264, 95);
    chkTel = this->MakeCheck(g, QStringLiteral("chkTel"), QStringLiteral("ＴＥＬ"), fx, 264, 80, QStringLiteral("連絡方法"));
    chkFax = this->MakeCheck(g, QStringLiteral("chkFax"), QStringLiteral("ＦＡＸ"), fx + 90, 264, 80, QStringLiteral("連絡方法"));
    chkEmail = this->MakeCheck(g, QStringLiteral("chkEmail"), QStringLiteral("メール"), fx + 180, 264, 90,
                               QStringLiteral("連絡方法"));

    gbxSenpo = this->MakeGroup(all, QStringLiteral("gbxSenpo"), QStringLiteral("先方担当者"), 620, 4, 330, 190);
    QWidget* s = gbxSenpo;
    this->MakeLabel(s, QStringLiteral("肩　 書"), 10, 22, 70);
    cmbSenpoKatagaki = this->MakeCombo(s, QStringLiteral("cmbSenpoKatagaki"),
                                       {QStringLiteral("社長"), QStringLiteral("部長"), QStringLiteral("次長"),
                                        QStringLiteral("課長"), QStringLiteral("係長"), QStringLiteral("その他")},
                                       20, 84, 22, 200, QStringLiteral("先方担当者の肩書"), TImeMode::imOpen);
    this->MakeLabel(s, QStringLiteral("氏　 名"), 10, 50, 70);
    edtSenpoName = this->MakeTextEdit(s, QStringLiteral("edtSenpoName"), imX_Konzai, 24, 84, 50, 230,
                                      QStringLiteral("先方担当者の氏名"));
    this->MakeLabel(s, QStringLiteral("電話番号"), 10, 78, 70);
    edtSenpoTel1 = this->MakeTextEdit(s, QStringLiteral("edtSenpoTel1"), imX_Hankaku, 20, 84, 78, 180,
                                      QStringLiteral("先方担当者の電話番号"));
    this->MakeLabel(s, QStringLiteral("携帯番号"), 10, 106, 70);
    edtSenpoTel2 = this->MakeTextEdit(s, QStringLiteral("edtSenpoTel2"), imX_Hankaku, 20, 84, 106, 180,
                                      QStringLiteral("先方担当者の携帯番号"));
    this->MakeLabel(s, QStringLiteral("Ｅメール"), 10, 134, 70);
    edtSenpoEmail = this->MakeTextEdit(s, QStringLiteral("edtSenpoEmail"), imX_Hankaku, 128, 84, 134, 236,
                                       QStringLiteral("先方担当者のアドレス"));

    // ---- the plain text fields ----
    using TField = std::pair<char16_t*, int> (*)(TRec&);
    struct TText {
        TssEdit* Edit;
        TField Field;
    };
    const TText texts[] = {
        {edtAdrs2, [](TRec& r) { return std::pair<char16_t*, int>{r.CSTM_Rec.ADDRESS2, 40}; }},
        {edtAdrs3, [](TRec& r) { return std::pair<char16_t*, int>{r.CSTM_Rec.ADDRESS3, 40}; }},
        {edtTel1, [](TRec& r) { return std::pair<char16_t*, int>{r.CSTM_Rec.TEL1, 20}; }},
        {edtTel2, [](TRec& r) { return std::pair<char16_t*, int>{r.CSTM_Rec.TEL2, 20}; }},
        {edtFax, [](TRec& r) { return std::pair<char16_t*, int>{r.CSTM_Rec.FAX, 20}; }},
        {edtURL, [](TRec& r) { return std::pair<char16_t*, int>{r.CSTM_Rec.URL, 128}; }},
        {edtEmail, [](TRec& r) { return std::pair<char16_t*, int>{r.CSTM_Rec.EMAIL, 128}; }},
        {edtSenpoName, [](TRec& r) { return std::pair<char16_t*, int>{r.CSTM_Rec.AITE_NM, 24}; }},
        {edtSenpoTel1, [](TRec& r) { return std::pair<char16_t*, int>{r.CSTM_Rec.AITE_TEL1, 20}; }},
        {edtSenpoTel2, [](TRec& r) { return std::pair<char16_t*, int>{r.CSTM_Rec.AITE_TEL2, 20}; }},
        {edtSenpoEmail, [](TRec& r) { return std::pair<char16_t*, int>{r.CSTM_Rec.AITE_EMAIL, 128}; }},
    };
    for (const TText& t : texts) {
        TssEdit* edit = t.Edit;
        TField field = t.Field;
        this->BindField(
            edit,
            [field](const TRec& r) {
                const auto f = field(const_cast<TRec&>(r));
                return QVariant(FixedToStr(f.first, f.second));
            },
            [edit](const QVariant& v) { edit->SetText(v.toString()); },
            [edit, field](TRec& r) {
                const auto f = field(r);
                StrToFixedBuf(f.first, f.second, edit->Text());
                return true;
            });
    }
    this->BindField(
        cmbSenpoKatagaki, [](const TRec& r) { return QVariant(FixedToStr(r.CSTM_Rec.AITE_POSITION_NM)); },
        [this](const QVariant& v) { cmbSenpoKatagaki->SetText(v.toString()); },
        [this](TRec& r) {
            StrToFixed(r.CSTM_Rec.AITE_POSITION_NM, 20, cmbSenpoKatagaki->Text());
            return true;
        });

    // ---- the postal code and the first address line: both stored ----
    auto storeBoth = [this](TRec& r) {
        StrToFixed(r.CSTM_Rec.POST_NO, 10, edtYubin->Zip7().trimmed());
        StrToFixed(r.CSTM_Rec.ADDRESS1, 40, edtAdrs1->Text());
        return true;
    };
    this->BindField(
        edtYubin, [](const TRec& r) { return QVariant(FixedToStr(r.CSTM_Rec.POST_NO)); },
        [this](const QVariant& v) { edtYubin->SetZip7(v.toString()); }, storeBoth);
    this->BindField(
        edtAdrs1, [](const TRec& r) { return QVariant(FixedToStr(r.CSTM_Rec.ADDRESS1)); },
        [this](const QVariant& v) { edtAdrs1->SetText(v.toString()); }, storeBoth);
    // The reverse look-up remembers the line on entry and offers the code of
    // a changed line on exit, before the field cycle (also with F1).
    edtYubin->ChainReverseLookup(edtAdrs1);

    this->BindClick(chkTel, [this](TRec& r) { r.CSTM_Rec.IS_TEL = chkTel->Checked() ? 1 : 0; });
    this->BindClick(chkFax, [this](TRec& r) { r.CSTM_Rec.IS_FAX = chkFax->Checked() ? 1 : 0; });
    this->BindClick(chkEmail, [this](TRec& r) { r.CSTM_Rec.IS_EMAIL = chkEmail->Checked() ? 1 : 0; });
}

template <class TRec>
void TFRMRcRenrakuT<TRec>::DspKoumoku(const TRec& ARec)
{
    this->GuardedDisplay([&] {
        const auto& c = ARec.CSTM_Rec;
        chkTel->SetChecked(c.IS_TEL == 1);
        chkFax->SetChecked(c.IS_FAX == 1);
        chkEmail->SetChecked(c.IS_EMAIL == 1);
        edtYubin->SetZip7(FixedToStr(c.POST_NO));
        edtAdrs1->SetText(FixedToStr(c.ADDRESS1));
        edtAdrs2->SetText(FixedToStr(c.ADDRESS2));
        edtAdrs3->SetText(FixedToStr(c.ADDRESS3));
        edtURL->SetText(FixedToStr(c.URL));
        edtEmail->SetText(FixedToStr(c.EMAIL));
        edtTel1->SetText(FixedToStr(c.TEL1));
        edtTel2->SetText(FixedToStr(c.TEL2));
        edtFax->SetText(FixedToStr(c.FAX));
        cmbSenpoKatagaki->SetText(FixedToStr(c.AITE_POSITION_NM));
        edtSenpoName->SetText(FixedToStr(c.AITE_NM));
        edtSenpoTel1->SetText(FixedToStr(c.AITE_TEL1));
        edtSenpoTel2->SetText(FixedToStr(c.AITE_TEL2));
        edtSenpoEmail->SetText(FixedToStr(c.AITE_EMAIL));
    });
}

template class TFRMRcRenrakuT<TLK_TokuRec>;
template class TFRMRcRenrakuT<TLK_SiireRec>;
