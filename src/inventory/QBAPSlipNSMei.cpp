// TFRMAPSlipNSMei: the "明細情報" page of the stock slip condition dialog.
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "core/TDMQB_MASTER.h"
#include "inventory/QBAPNyuSyu.h"
#include "inventory/QBApSlipNSFrame.h"
#include "inventory/QBInventoryHooks.h"
#include "platform/vcl/ExtCtrls.h"
#include "masters/QBSLGOODS.h"

#include <memory>

// Fields are made in tab order, since the base makers append each one to FFields as it is created.
// The handlers then tie the page to the dialog's record: an exit edits a copy through ExitField,
// which writes it back if accepted and redraws the page through Show. The controls therefore only
// mirror the record, and a refused entry disappears at the redraw.
TFRMAPSlipNSMei::TFRMAPSlipNSMei(TComponent* AOwner, QWidget* AParent) : TFRMApSlipNSBase(AOwner, AParent)
{
    SetName(QStringLiteral("ApSlipNSMeiFrame"));
    RowLabel(QStringLiteral("商　　品"), 8, 8);
    edtGoodsCD = TextEdit(QStringLiteral("edtGoodsCD"), QStringLiteral("商品コード"), 90, 8, 140, 16, true);
    edtGoodsNm = TextEdit(QStringLiteral("edtGoodsNm"), QStringLiteral("商品名"), 234, 8, 300, 32, false);
    btnGoods = ListButton(QStringLiteral("btnGoods"), 538, 8);
    RowLabel(QStringLiteral("数　　量"), 8, 38);
    // The base class makers cover whole-number codes and text only, so the quantity fields are
    // built here and must add themselves to FFields. The 13 characters are 8 integer digits, the
    // point and 4 decimals, as in 12345678.1234.
    auto qty = [this](const QString& Name, const QString& Hint, int X) {
        auto* e = new TssEdit(this, this);
        e->SetName(Name);
        e->SetHint(Hint);
        e->SetBounds(X, 38, 170, 24);
        e->SetInputMode(TInputMode::imNumeric);
        e->SetAlignment(TAlignment::taRightJustify);
        e->SetMaxLenSeisu(8);
        e->SetMaxLenSyosu(4);
        e->SetMaxLenMoji(13);
        // Blank has to be enterable, because suOf below turns it into kAPIPDT_NoAmount.
        e->SetNumSpaceOK(true);
        e->SetNumFormat(QStringLiteral("#,###0.0000"));
        FFields.push_back(e);
        return e;
    };
    edtStSu = qty(QStringLiteral("edtStSu"), QStringLiteral("開始数量"), 90);
    RangeTilde(262, 38);
    edtEdSu = qty(QStringLiteral("edtEdSu"), QStringLiteral("終了数量"), 284);

    edtGoodsCD->OnExit = [this](TObject*) {
        // A typed code decides the name: the master's name replaces whatever stood in the name
        // field. A code that is not found is still stored, but with an empty name, so the name of
        // an earlier code cannot stay beside it.
        ExitField([this](TLK_APNSIPDT& r) {
            const QString cd = edtGoodsCD->AsString().trimmed();
            if (!cd.isEmpty()) {
                int seq = 0;
                QString nm, type;
                if (!DMQB_MASTER || !DMQB_MASTER->GetName_GODSMSTR(cd, seq, nm, type, true))
                    nm.clear();
                QBSetFixed(r.Goods_Nm, nm);
            }
            // An emptied code keeps the name, which then acts as a text
            // condition.
            QBSetFixed(r.Goods_CD, cd);
            return true;
        });
    };
    edtGoodsNm->OnExit = [this](TObject*) {
        ExitField([this](TLK_APNSIPDT& r) {
            QBSetFixed(r.Goods_Nm, edtGoodsNm->AsString());
            return true;
        });
    };
    auto suOf = [](TssEdit* E) {
        return E->AsString().trimmed().isEmpty() ? kAPIPDT_NoAmount : E->AsCurrency();
    };
    // The start is stored without a comparison; the order of the two quantities is tested when the
    // end field is left.
    edtStSu->OnExit = [this, suOf](TObject*) {
        ExitField([this, suOf](TLK_APNSIPDT& r) {
            r.St_Trd_Su = suOf(edtStSu);
            return true;
        });
    };
    edtEdSu->OnExit = [this, suOf](TObject*) {
        ExitField([this, suOf](TLK_APNSIPDT& r) {
            const Currency v = suOf(edtEdSu);
            // Both ends must be given for the comparison, and equal values pass. With a start of
            // 10, an end of 5 is refused: the focus goes to the start field and the record keeps
            // its earlier end.
            if (v != kAPIPDT_NoAmount && r.St_Trd_Su != kAPIPDT_NoAmount && v < r.St_Trd_Su) {
                Refuse(4716, 77, edtStSu);
                return false;
            }
            r.Ed_Trd_Su = v;
            return true;
        });
    };
    btnGoods->OnClick = [this](TObject*) {
        // The focus must move first, because btnF2Click opens the list only when the goods code
        // field holds it, and a click may have left it on the button.
        edtGoodsCD->SetFocus();
        btnF2Click(this);
    };
}

TFRMAPSlipNSMei::~TFRMAPSlipNSMei() = default;

// Reached through DspKoumoku, which holds FInDsp set meanwhile, so exits triggered by filling the
// fields do not write back into the record.
void TFRMAPSlipNSMei::Show(const TLK_APNSIPDT& R)
{
    edtGoodsCD->SetAsString(QBFixedText(R.Goods_CD));
    edtGoodsNm->SetAsString(QBFixedText(R.Goods_Nm));
    auto setSu = [](TssEdit* E, Currency V) {
        if (V == kAPIPDT_NoAmount)
            E->Clear();
        else
            E->SetAsCurrency(V);
    };
    setSu(edtStSu, R.St_Trd_Su);
    setSu(edtEdSu, R.Ed_Trd_Su);
}

void TFRMAPSlipNSMei::btnF2Click(TObject*)
{
    // The focus may sit on a child widget inside the edit, hence the test of the parent as well.
    QWidget* f = Dialog() ? Dialog()->focusWidget() : nullptr;
    if (f != edtGoodsCD && !(f && f->parentWidget() == edtGoodsCD))
        return;
    RunList(edtGoodsCD, [this](QString& Code) {
        // A hook, when set, takes the place of the list window. Either way the result is the key
        // code RunList expects, 13 for a choice, and Code carries the chosen goods back as text.
        if (QBInventoryHooks().SelectGoods)
            return QBInventoryHooks().SelectGoods(Dialog(), QStringLiteral(" "), 0, Code);
        std::unique_ptr<TFMQBSLGOODS> l(new TFMQBSLGOODS(nullptr));
        return static_cast<int>(l->Execute(true, QStringLiteral(" "), 0, QStringLiteral("S"), QStringLiteral("KOMI"), Code));
    });
}
