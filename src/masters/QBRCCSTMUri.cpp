/*
 * Builds the trade-terms page once for two record types, the customer record and the supplier
 * record, which lacks the credit limit, receivable class, business kind and price rate. Overloads
 * hide the field names that differ, and if constexpr drops customer-only code from the supplier
 * instantiation. The constructor creates the controls and then binds them to the record with a
 * reader, a setter and a writer; DspKoumoku brings a whole record to the screen. The
 * receivable-class history is loaded in the constructor, changed by AddSaikenRireki and saved by
 * the destructor.
 */
#include "masters/QBRCCSTMUri.h"

#include "controls/ssCheckBox.h"
#include "controls/ssColorButton.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "core/TDMQB_MASTER.h"
#include "masters/QBDMCstm.h"
#include "masters/QBRCCSTMKai.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"

#include <QGroupBox>
#include <QLineEdit>

namespace {

// The fields that the two sides name differently.
Currency& termsStart(TQB_Toku_Rec& R) { return R.START_UR_ZAN; }
// The argument type picks the overload at compile time, so the shared template code can say
// termsStart(r.CSTM_Rec) for both sides. The result is a reference, so one helper serves reading
// and writing; it therefore takes a non-const record, and the read lambdas below need a const_cast
// although they change nothing.
Currency& termsStart(TQB_Siire_Rec& R) { return R.START_SI_ZAN; }
Currency& termsZan(TQB_Toku_Rec& R) { return R.UR_ZAN; }
Currency& termsZan(TQB_Siire_Rec& R) { return R.SI_ZAN; }
Currency& termsDrft(TQB_Toku_Rec& R) { return R.UR_DRFT_ZAN; }
Currency& termsDrft(TQB_Siire_Rec& R) { return R.SI_DRFT_ZAN; }
int32_t& termsShift(TQB_Toku_Rec& R) { return R.KND_TOKU_CMTX_SHIFT; }
int32_t& termsShift(TQB_Siire_Rec& R) { return R.KND_SIIRE_CMTX_SHIFT; }
int32_t& termsTaxHasu(TQB_Toku_Rec& R) { return R.KND_TOKU_CMTX_HASU; }
int32_t& termsTaxHasu(TQB_Siire_Rec& R) { return R.KND_SIIRE_CMTX_HASU; }
int32_t& termsJapan(TQB_Toku_Rec& R) { return R.IS_TOKU_JAPAN; }
int32_t& termsJapan(TQB_Siire_Rec& R) { return R.IS_SIIRE_JAPAN; }
int32_t& termsGakHasu(TQB_Toku_Rec& R) { return R.KND_TOKU_HASU; }
int32_t& termsGakHasu(TQB_Siire_Rec& R) { return R.KND_SIIRE_HASU; }
// Index 0 and 1 give the first two memo buffers, and whatever else gives the third. The array size
// is lost in the returned pointer, so callers have to pass the length 24 themselves to FixedToStr
// and StrToFixedBuf.
char16_t* termsMemo(TQB_Toku_Rec& R, int I) { return I == 0 ? R.TOKU_MEMO1 : I == 1 ? R.TOKU_MEMO2 : R.TOKU_MEMO3; }
char16_t* termsMemo(TQB_Siire_Rec& R, int I)
{
    return I == 0 ? R.SIIRE_MEMO1 : I == 1 ? R.SIIRE_MEMO2 : R.SIIRE_MEMO3;
}

// The position in this list is the value stored in the record: 0 follows the company setting, 2 is
// 円未満四捨五入, 6 is 10円未満切り上げ. Append new entries at the end, because inserting one would change the
// meaning of records already saved.
const QStringList& termsTaxHasuItems()
{
    static const QStringList items{QStringLiteral("自社の設定に従う"), QStringLiteral("円未満切り捨て"),
                                   QStringLiteral("円未満四捨五入"),   QStringLiteral("円未満切り上げ"),
                                   QStringLiteral("10円未満切り捨て"), QStringLiteral("10円未満四捨五入"),
                                   QStringLiteral("10円未満切り上げ")};
    return items;
}

TaaMessageBar* termsMessageBar(TComponent* Owner, QWidget* P, const QString& Name, const QString& Caption, int L,
                               int T, int W)
{
    auto* m = new TaaMessageBar(Owner, P);
    m->SetName(Name);
    m->SetCaption(Caption);
    m->SetBounds(L, T, W, 40);
    return m;
}

} // namespace

// The order inside matters: controls come first and bindings after them, because several lambdas
// copy the control pointer at binding time (box, memo) and would otherwise hold nullptr.
template <class TRec>
TFRMRcTermsT<TRec>::TFRMRcTermsT(TComponent* AOwner, QWidget* AParent) : TFRMRcCstmTab<TRec>(AOwner, AParent)
{
    this->SetName(IsToku ? QStringLiteral("FRMRcCstmUri") : QStringLiteral("FRMRcCstmKai"));
    // SectionName is the settings section under which the class history is read and written.
    // Changing the text would leave histories already saved under the old section unread.
    SectionName = IsToku ? QStringLiteral("TFRMRcCstmUri") : QStringLiteral("TFRMRcCstmKai");
    this->SetBounds(0, 0, 960, 450);
    this->PnlAll->SetBounds(0, 0, 960, 450);
    QWidget* all = this->PnlAll;

    // ---- balances ----
    auto* gZan = this->MakeGroup(all, QStringLiteral("gbZan"),
                                 IsToku ? QStringLiteral("売掛金・売上債権") : QStringLiteral("買掛金・買入債務"), 8, 4,
                                 470, IsToku ? 146 : 118);
    pnlZan = new TPanel(this, gZan);
    pnlZan->SetName(QStringLiteral("pnlZan"));
    pnlZan->SetBevelOuter(TPanelBevel::bvNone);
    pnlZan->SetBounds(8, 20, 450, 28);
    pnlZan->setFocusPolicy(Qt::NoFocus);
    this->MakeLabel(pnlZan, IsToku ? QStringLiteral("売掛金残高") : QStringLiteral("買掛金残高"), 2, 2, 140);
    edtZan = this->MakeAmountEdit(pnlZan, IsToku ? QStringLiteral("edtUriZan") : QStringLiteral("edtKaiZan"), 150, 2,
                                  160, IsToku ? QStringLiteral("売掛金残高") : QStringLiteral("買掛金残高"));
    pnlZanDsp = new TPanel(this, gZan);
    pnlZanDsp->SetName(QStringLiteral("pnlZanDsp"));
    pnlZanDsp->SetBevelOuter(TPanelBevel::bvNone);
    pnlZanDsp->SetBounds(8, 50, 450, 56);
    pnlZanDsp->setFocusPolicy(Qt::NoFocus);
    // The bill balance and the total are results, not input, so the panel holding both is disabled
    // here and again on each display.
    pnlZanDsp->SetEnabled(false);
    this->MakeLabel(pnlZanDsp, QStringLiteral("未決済手形残高"), 2, 2, 140);
    edtMiTegata = this->MakeAmountEdit(pnlZanDsp, QStringLiteral("edtMiTegata"), 150, 2, 160,
                                       QStringLiteral("未決済手形残高"));
    this->MakeLabel(pnlZanDsp, IsToku ? QStringLiteral("売上債権残高") : QStringLiteral("買入債務残高"), 2, 30, 140);
    edtSaiken = this->MakeAmountEdit(pnlZanDsp, QStringLiteral("edtSaiken"), 150, 30, 160,
                                     IsToku ? QStringLiteral("売上債権残高") : QStringLiteral("買入債務残高"));
    // The customer-only controls are created under if constexpr, so the record fields named in
    // such blocks need not exist in the supplier record. On the supplier page the pointers stay
    // nullptr, which is why code shared by both pages tests them before use.
    if constexpr (IsToku) {
        this->MakeLabel(gZan, QStringLiteral("与信限度額"), 10, 112, 140);
        edtYosinGak = this->MakeAmountEdit(gZan, QStringLiteral("edtYosinGak"), 158, 112, 160,
                                           QStringLiteral("与信限度額"));
        auto* gRisk = this->MakeGroup(all, QStringLiteral("gbRisk"), QStringLiteral("リスク管理"), 8, 154, 470, 56);
        this->MakeLabel(gRisk, QStringLiteral("債権区分"), 10, 22, 140);
        // 30 characters, full-width ones included, as the memo lines count
        // theirs: the byte limit leaves room for 30 double-byte characters.
        // The class is free text, mostly kanji: the box opens the input
        // method on entry, though the amount edit before it closed it.
        cmbSaikenKbn = this->MakeCombo(gRisk, QStringLiteral("cmbSaikenKbn"), {}, 60, 158, 22, 240,
                                       QStringLiteral("債権区分"), TImeMode::imOpen);
        // lineEdit() is null for a combo box that is not editable, hence the test before the limit
        // is set.
        if (QLineEdit* e = cmbSaikenKbn->lineEdit())
            e->setMaxLength(30);
        cmbSaikenKbn->SetDropDownCount(10);
    }

    // ---- consumption tax ----
    const int taxTop = IsToku ? 216 : 126;
    // The top follows from what stands above. On the customer page the balances end at 4 + 146 =
    // 150 and the risk group covers 154 to 210, so this group starts at 216. On the supplier page
    // the balances end at 4 + 118 = 122 and it starts at 126.
    auto* gTax = this->MakeGroup(all, QStringLiteral("gbTax"), QStringLiteral("消費税等の処理方式"), 8, taxTop, 470,
                                 IsToku ? 170 : 140);
    this->MakeLabel(gTax, QStringLiteral("消費税の転嫁方式"), 10, 22, 140);
    cmbTenka = this->MakeList(gTax, QStringLiteral("cmbTenka"),
                              {QStringLiteral("自社の設定に従う"), QStringLiteral("外税･納品時転嫁"),
                               QStringLiteral("内税"), QStringLiteral("外税･請求時一括転嫁")},
                              158, 22, 220, QStringLiteral("消費税の転嫁方式"));
    this->MakeLabel(gTax, QStringLiteral("消費税の端数処理"), 10, 50, 140);
    cmbTaxHasu = this->MakeList(gTax, QStringLiteral("cmbTaxHasu"), termsTaxHasuItems(), 158, 50, 220,
                                QStringLiteral("消費税の端数処理"));
    // y is the top of the next free row. The customer page puts 事業区分 at 78 and moves the trade
    // kind down to 106; on the supplier page the trade kind itself takes 78.
    int y = 78;
    if constexpr (IsToku) {
        this->MakeLabel(gTax, QStringLiteral("事業区分"), 10, y, 140);
        cmbJigyo = this->MakeList(gTax, QStringLiteral("cmbJigyo"),
                                  {QStringLiteral("自社の設定に従う"), QStringLiteral("卸売り分"),
                                   QStringLiteral("小売り分"), QStringLiteral("製造建設"), QStringLiteral("その他"),
                                   QStringLiteral("ｻｰﾋﾞｽ等"), QStringLiteral("不動産")},
                                  158, y, 160, QStringLiteral("事業区分"));
        y += 28;
    }
    this->MakeLabel(gTax, QStringLiteral("取引の種類"), 10, y, 140);
    auto* pnlKokunai = new TPanel(this, gTax);
    pnlKokunai->SetBevelOuter(TPanelBevel::bvNone);
    pnlKokunai->SetBounds(158, y, 300, 26);
    pnlKokunai->setFocusPolicy(Qt::NoFocus);
    rbKokunai = this->MakeRadio(pnlKokunai, QStringLiteral("rbKokunai"), QStringLiteral("国内取引"), 0, 1, 100,
                                QStringLiteral("取引の種類"));
    rbKaigai = this->MakeRadio(pnlKokunai, IsToku ? QStringLiteral("rbkaigai") : QStringLiteral("rbKaigai"),
                               IsToku ? QStringLiteral("輸出（免税）") : QStringLiteral("輸入"), 110, 1, 140,
                               QStringLiteral("取引の種類"));
    if constexpr (IsToku) {
        btnGuide = this->MakeGuideButton(gTax, QStringLiteral("btnGuide"), QStringLiteral("解説(事業区分「不動産」)"),
                                         158, y + 30, 220);
        // The handler uses the global master module and not the page, so it captures nothing and
        // does nothing while that module does not exist.
        btnGuide->OnClick = [](TObject*) {
            if (DMQB_MASTER)
                DMQB_MASTER->ShowMessageJigyoKND6();
        };
    }

    // ---- slip entry ----
    auto* gSlip = this->MakeGroup(all, QStringLiteral("gbSlip"), QStringLiteral("伝票入力時の設定"), 490, 4, 460,
                                  IsToku ? 204 : 120);
    this->MakeLabel(gSlip, QStringLiteral("明細金額の端数処理方法"), 10, 22, 170);
    cmbGakHasu = this->MakeList(gSlip, QStringLiteral("cmbGakHasu"),
                                {QStringLiteral("自社の設定に従う"), QStringLiteral("円未満切り捨て"),
                                 QStringLiteral("円未満四捨五入"), QStringLiteral("円未満切り上げ")},
                                186, 22, 200, QStringLiteral("明細金額の端数処理方法"));
    // The same row counter again: the rate row and its message bar take 80 pixels on the customer
    // page, so the trade-kind checks stand at 134 there and at 54 on the supplier page.
    y = 54;
    if constexpr (IsToku) {
        ChkTanka = this->MakeCheck(gSlip, QStringLiteral("ChkTanka"), QStringLiteral("単価掛け率を利用する"), 10, y, 200,
                                   QStringLiteral("単価掛け率を利用する"));
        edtRitu = this->MakeNumEdit(gSlip, QStringLiteral("edtRitu"), 4, 0, 9999, QStringLiteral("###,##0"), 220, y, 70,
                                    QStringLiteral("単価掛け率"));
        edtRitu->SetInputMode(imDentaku);
        // The calculator mode drops the field's text width; the rate's
        // four digits again.
        edtRitu->SetMaxLenMoji(4);
        this->MakeLabel(gSlip, QStringLiteral("％"), 294, y, 24);
        msgTanka = termsMessageBar(this, gSlip, QStringLiteral("msgTanka"),
                                   QStringLiteral("単価掛け率を利用する場合は得意先別商品単価が表示\nされません。"), 10,
                                   y + 30, 440);
        y += 80;
    }
    this->MakeLabel(gSlip, QStringLiteral("利用する取引の種類"), 10, y, 170);
    ChkKake = this->MakeCheck(gSlip, QStringLiteral("ChkKake"), QStringLiteral("掛取引"), 186, y, 90,
                              QStringLiteral("利用する取引の種類"));
    ChkGenkin = this->MakeCheck(gSlip, QStringLiteral("ChkGenkin"), QStringLiteral("現金取引"), 286, y, 100,
                                QStringLiteral("利用する取引の種類"));

    // ---- memo lines ----
    const int memoTop = IsToku ? 214 : 130;
    // The memo group stands below the slip group, which ends at 4 + 204 = 208 for customers and 4
    // + 120 = 124 for suppliers; hence the tops 214 and 130.
    auto* gMemo = this->MakeGroup(all, QStringLiteral("gbMemo"), QStringLiteral("備考"), 490, memoTop, 460, 160);
    edtMemo1 = this->MakeTextEdit(gMemo, QStringLiteral("edtMemo1"), imX_Konzai, 48, 10, 22, 330, QStringLiteral("メモ"));
    edtMemo2 = this->MakeTextEdit(gMemo, QStringLiteral("edtMemo2"), imX_Konzai, 48, 10, 50, 330, QStringLiteral("メモ"));
    edtMemo3 = this->MakeTextEdit(gMemo, QStringLiteral("edtMemo3"), imX_Konzai, 48, 10, 78, 330, QStringLiteral("メモ"));
    // The limit of 24 characters matches the length with which the memo fields are read and
    // written below, so the cut in the writer does not shorten what was typed.
    for (TssEdit* m : {edtMemo1, edtMemo2, edtMemo3})
        m->SetMaxLength(24);
    msgMemo = termsMessageBar(this, gMemo, QStringLiteral("msgMemo"),
                              IsToku ? QStringLiteral("売上伝票入力担当者向けの参考情報として伝票入力時\nに表示されます。")
                                     : QStringLiteral("仕入伝票入力担当者向けの参考情報として伝票入力時\nに表示されます。"),
                              10, 108, 440);

    // ---- the field cycles ----
    this->BindField(
        edtZan, [](const TRec& r) { return QVariant(termsStart(const_cast<TRec&>(r).CSTM_Rec).ToDouble()); },
        [this](const QVariant& v) { edtZan->SetAsCurrency(Currency(v.toDouble())); },
        [this](TRec& r) {
            // The current balance follows the opening balance.
            const Currency typed = edtZan->Text().trimmed().isEmpty() ? Currency() : edtZan->AsCurrency();
            // The difference has to be taken before the opening balance is overwritten. Example:
            // opening 1,000, current 1,500, typed 1,200 gives d = 200, so the opening balance
            // becomes 1,200 and the current one 1,700. An emptied field counts as 0 and takes the
            // old opening amount out of the current balance.
            const Currency d = typed - termsStart(r.CSTM_Rec);
            termsStart(r.CSTM_Rec) = typed;
            termsZan(r.CSTM_Rec) += d;
            return true;
        });
    // Pairs a list box with the record field that keeps its index. Field is a plain function
    // pointer, so the lambdas in the table must not capture anything.
    struct TList {
        TssComboBox* Box;
        int32_t& (*Field)(TRec&);
    };
    const TList lists[] = {
        {cmbTenka, [](TRec& r) -> int32_t& { return termsShift(r.CSTM_Rec); }},
        {cmbTaxHasu, [](TRec& r) -> int32_t& { return termsTaxHasu(r.CSTM_Rec); }},
        {cmbGakHasu, [](TRec& r) -> int32_t& { return termsGakHasu(r.CSTM_Rec); }},
    };
    for (const TList& l : lists) {
        // Box and field are copied into locals that the lambdas capture by value; a reference to
        // the table entry would dangle once the constructor has returned.
        TssComboBox* box = l.Box;
        auto field = l.Field;
        this->BindField(
            box, [field](const TRec& r) { return QVariant(field(const_cast<TRec&>(r))); },
            [box](const QVariant& v) { box->SetItemIndex(v.toInt()); },
            [box, field](TRec& r) {
                // The item index itself is stored, so the order of the items in the list is part
                // of the data format.
                field(r) = box->ItemIndex();
                return true;
            });
    }
    for (int i = 0; i < 3; ++i) {
        TssEdit* memo = i == 0 ? edtMemo1 : i == 1 ? edtMemo2 : edtMemo3;
        // The index i is captured by value, so the three bindings keep their own memo line after
        // the loop has ended.
        this->BindField(
            memo, [i](const TRec& r) { return QVariant(FixedToStr(termsMemo(const_cast<TRec&>(r).CSTM_Rec, i), 24)); },
            [memo](const QVariant& v) { memo->SetText(v.toString()); },
            [memo, i](TRec& r) {
                StrToFixedBuf(termsMemo(r.CSTM_Rec, i), 24, memo->Text().left(24));
                return true;
            });
    }
    // Both radio buttons run the same test on rbKokunai, so the record gets the same value
    // whichever of the two reports the click. DspKoumoku reads it back as domestic for 1 and as
    // foreign for whatever else is stored.
    this->BindClick(rbKokunai, [this](TRec& r) { termsJapan(r.CSTM_Rec) = rbKokunai->Checked() ? 1 : 0; });
    this->BindClick(rbKaigai, [this](TRec& r) { termsJapan(r.CSTM_Rec) = rbKokunai->Checked() ? 1 : 0; });
    this->BindClick(ChkKake, [this](TRec& r) { r.CSTM_Rec.IS_USE_KAKE = ChkKake->Checked() ? 1 : 0; });
    this->BindClick(ChkGenkin, [this](TRec& r) { r.CSTM_Rec.IS_USE_GENKIN = ChkGenkin->Checked() ? 1 : 0; });

    if constexpr (IsToku) {
        this->BindField(
            edtYosinGak, [](const TRec& r) { return QVariant(r.CSTM_Rec.MAX_SAIKEN_GAK.ToDouble()); },
            [this](const QVariant& v) { edtYosinGak->SetAsCurrency(Currency(v.toDouble())); },
            [this](TRec& r) {
                // An emptied limit is stored as amount 0 and not left at its earlier value.
                r.CSTM_Rec.MAX_SAIKEN_GAK =
                    edtYosinGak->Text().trimmed().isEmpty() ? Currency() : edtYosinGak->AsCurrency();
                return true;
            });
        this->BindField(
            cmbJigyo, [](const TRec& r) { return QVariant(r.CSTM_Rec.KIND_JIGYO); },
            [this](const QVariant& v) { cmbJigyo->SetItemIndex(v.toInt()); },
            [this](TRec& r) {
                r.CSTM_Rec.KIND_JIGYO = cmbJigyo->ItemIndex();
                return true;
            });
        this->BindField(
            edtRitu, [](const TRec& r) { return QVariant(r.CSTM_Rec.PRC_RIT); },
            [this](const QVariant& v) {
                // The record keeps the rate times 100 while the field shows whole percent: 8500
                // appears as 85. A stored 0 is shown as an empty field.
                if (v.toInt() == 0)
                    edtRitu->SetText(QString());
                else
                    edtRitu->SetAsInteger(v.toInt() / 100);
            },
            [this](TRec& r) {
                const int v = edtRitu->Text().trimmed().isEmpty() ? 0 : edtRitu->AsInteger();
                // The way back: 85 typed is stored as 8500, while an empty field or 0 becomes
                // 10000, that is 100 percent, so a rate left out does not turn prices into zero.
                r.CSTM_Rec.PRC_RIT = v != 0 ? v * 100 : 10000;
                return true;
            });
        this->BindClick(ChkTanka, [this](TRec& r) {
            if (ChkTanka->Checked()) {
                r.CSTM_Rec.IS_USE_PRC_RIT = 1;
            } else {
                // Switching the rate off also puts it back to 100 percent, so the old rate does
                // not return when the box is checked again. Switching it on leaves the stored rate
                // as it is. DspKoumoku enables or empties the rate field from these two values.
                r.CSTM_Rec.IS_USE_PRC_RIT = 0;
                r.CSTM_Rec.PRC_RIT = 10000;
            }
        });
        this->BindField(
            cmbSaikenKbn, [](const TRec& r) { return QVariant(FixedToStr(r.CSTM_Rec.SAIKEN_KBN)); },
            [this](const QVariant& v) { cmbSaikenKbn->SetText(v.toString()); },
            [this](TRec& r) {
                // The text goes into the record first and the history takes it from there, so the
                // history holds exactly the form that the record keeps, cut to 30 characters.
                StrToFixed(r.CSTM_Rec.SAIKEN_KBN, 30, cmbSaikenKbn->Text().left(30));
                AddSaikenRireki(FixedToStr(r.CSTM_Rec.SAIKEN_KBN));
                return true;
            });

        // The class history of the company.
        SaikenFixList = {QStringLiteral("一般債権"), QStringLiteral("貸倒懸念債権"), QStringLiteral("更正債権"),
                         QStringLiteral("破産債権")};
        // A settings file that cannot be read counts as an empty history and does not stop the
        // page from opening. The entries go straight into the list and not through
        // AddSaikenRireki, which would reverse their order and mark the history as changed.
        QString history;
        try {
            history = ReadCompanyIni(SectionName, QStringLiteral("SaikenKbn"));
        } catch (...) {
            history.clear();
        }
        TStringList list;
        list.SetCommaText(history);
        // Blank entries are skipped without using up one of the six places.
        for (int i = 0; i < list.Count() && SaikenRirekiList.size() < 6; ++i)
            if (!list.Strings(i).isEmpty())
                SaikenRirekiList << list.Strings(i);
        SetSaikenItems();
    }
}

// Saving happens here, once per page, and not at each typed class. The supplier page has no
// history and does nothing.
template <class TRec>
TFRMRcTermsT<TRec>::~TFRMRcTermsT()
{
    if constexpr (IsToku) {
        // The history reaches the settings file only when it changed, so a
        // screen that typed nothing never overwrites another's entries.
        if (FRirekiChanged) {
            TStringList list;
            for (const QString& s : SaikenRirekiList)
                list.Add(s);
            // An exception must not leave a destructor, since that would end the program; a failed
            // write loses the new history entries and nothing else.
            try {
                WriteCompanyIni(SectionName, QStringLiteral("SaikenKbn"), list.CommaText());
            } catch (...) {
            }
        }
    }
}

// The base part runs first. msgTanka is nullptr on the supplier page, hence the test in the loop.
template <class TRec>
void TFRMRcTermsT<TRec>::Initialize()
{
    TFRMRcCstmTab<TRec>::Initialize();
    for (TaaMessageBar* m : {msgTanka, msgMemo})
        if (m)
            m->SetCtl3D(false);
}

template <class TRec>
void TFRMRcTermsT<TRec>::SetSaikenItems()
{
    if (!cmbSaikenKbn)
        return;
    // The text is saved and set again around SetItems, so that rebuilding the list does not
    // disturb the class shown. The fixed classes come first, then the history from newest to
    // oldest.
    const QString text = cmbSaikenKbn->Text();
    cmbSaikenKbn->SetItems(SaikenFixList + SaikenRirekiList);
    cmbSaikenKbn->SetText(text);
}

// Runs from the writer of the class field. Removing the text before putting it in front keeps it
// from appearing twice: history A, B, C with C typed becomes C, A, B. A seventh entry pushes out
// the oldest one.
template <class TRec>
void TFRMRcTermsT<TRec>::AddSaikenRireki(const QString& Text)
{
    if (Text.isEmpty() || SaikenFixList.contains(Text))
        return;
    SaikenRirekiList.removeAll(Text);
    SaikenRirekiList.prepend(Text);
    while (SaikenRirekiList.size() > 6)
        SaikenRirekiList.removeLast();
    FRirekiChanged = true;
    SetSaikenItems();
    cmbSaikenKbn->SetText(Text);
}

// Fills the controls from ARec without changing it. The work is done on a copy because the terms
// helpers want a record they could write to.
template <class TRec>
void TFRMRcTermsT<TRec>::DspKoumoku(const TRec& ARec)
{
    if (btnGuide)
        TFRMRcCstmBase::SetGuideButtonStyle(btnGuide);
    this->GuardedDisplay([&] {
        TRec r = ARec;
        auto& c = r.CSTM_Rec;
        const bool isNew = this->Mode() == IsNew;
        // For a new record the field is the opening balance and can be typed. For an existing one
        // it shows the current balance and is locked, because the binding would store what is
        // typed as the opening balance.
        edtZan->SetAsCurrency(isNew ? termsStart(c) : termsZan(c));
        pnlZan->SetEnabled(isNew);
        edtMiTegata->SetAsCurrency(termsDrft(c));
        // The total is worked out for display and has no field of its own here: 100,000 receivable
        // plus 50,000 in open bills shows 150,000.
        edtSaiken->SetAsCurrency(termsZan(c) + termsDrft(c));
        pnlZanDsp->SetEnabled(false);
        cmbTenka->SetItemIndex(termsShift(c));
        cmbTaxHasu->SetItemIndex(termsTaxHasu(c));
        rbKokunai->SetChecked(termsJapan(c) == 1);
        rbKaigai->SetChecked(termsJapan(c) != 1);
        edtMemo1->SetText(FixedToStr(termsMemo(c, 0), 24));
        edtMemo2->SetText(FixedToStr(termsMemo(c, 1), 24));
        edtMemo3->SetText(FixedToStr(termsMemo(c, 2), 24));
        cmbGakHasu->SetItemIndex(termsGakHasu(c));
        ChkKake->SetChecked(c.IS_USE_KAKE == 1);
        ChkGenkin->SetChecked(c.IS_USE_GENKIN == 1);
        if constexpr (IsToku) {
            edtYosinGak->SetAsCurrency(c.MAX_SAIKEN_GAK);
            cmbJigyo->SetItemIndex(c.KIND_JIGYO);
            cmbSaikenKbn->SetText(FixedToStr(c.SAIKEN_KBN));
            // The rate field is open only while the rate is in use. When it is not, the field is
            // emptied, so the 10000 that the record then holds does not appear as 100.
            if (c.IS_USE_PRC_RIT == 1) {
                ChkTanka->SetChecked(true);
                edtRitu->SetEnabled(true);
                if (c.PRC_RIT == 0)
                    edtRitu->SetText(QString());
                else
                    edtRitu->SetAsInteger(c.PRC_RIT / 100);
            } else {
                ChkTanka->SetChecked(false);
                edtRitu->SetText(QString());
                edtRitu->SetEnabled(false);
            }
        }
    });
}

// The member bodies stand in this source while the header declares both instantiations extern, so
// without these two lines the pages would not link.
template class TFRMRcTermsT<TLK_TokuRec>;
template class TFRMRcTermsT<TLK_SiireRec>;
