// TFRMAPSlipNSSoko: the "　倉庫　" page of the stock slip condition dialog.
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "inventory/QBAPNyuSyu.h"
#include "inventory/QBApSlipNSFrame.h"
#include "inventory/QBInventoryHooks.h"
#include "masters/QBWNSoko.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/TFMWGPR_001.h"

#include <memory>

// Each 一覧 button is made before its code field and so comes first in the tab order. The name
// panels stay out of FFields, being display only. Both warehouses share one exit rule, which
// stores code and name together in the dialog's record; Show then puts them on the page.
TFRMAPSlipNSSoko::TFRMAPSlipNSSoko(TComponent* AOwner, QWidget* AParent) : TFRMApSlipNSBase(AOwner, AParent)
{
    SetName(QStringLiteral("ApSlipNSSokoFrame"));
    const QString six = QStringLiteral("000000");
    RowLabel(QStringLiteral("振出倉庫"), 8, 8);
    btnFSoko = ListButton(QStringLiteral("btnFSoko"), 90, 8);
    edtFSokoCD = CodeEdit(QStringLiteral("edtFSokoCD"), QStringLiteral("振出倉庫コード"), 138, 8, 70, 6, six);
    pnlFSokoNm = NamePanel(QStringLiteral("pnlFSokoNm"), 212, 8, 300);
    RowLabel(QStringLiteral("受入倉庫"), 8, 38);
    btnUSoko = ListButton(QStringLiteral("btnUSoko"), 90, 38);
    edtUSokoCD = CodeEdit(QStringLiteral("edtUSokoCD"), QStringLiteral("受入倉庫コード"), 138, 38, 70, 6, six);
    pnlUSokoNm = NamePanel(QStringLiteral("pnlUSokoNm"), 212, 38, 300);
    // Fri selects the from-warehouse members of the record, otherwise the to-warehouse ones are
    // written. E and Fri are captured by value in the inner function, which ExitField calls before
    // it returns.
    auto sokoExit = [this](TssEdit* E, bool Fri) {
        ExitField([E, Fri](TLK_APNSIPDT& r) {
            const int cd = CodeOf(E);
            QString nm;
            int kind = 0;
            // An emptied field gives -1 and skips the lookup, so nm stays empty and the old name
            // is wiped along with the code.
            if (cd != -1 && DMQB_MASTER)
                DMQB_MASTER->GetName_SOKOMSTR(cd, nm, kind);
            (Fri ? r.FSoko_CD : r.USoko_CD) = cd;
            if (Fri)
                QBSetFixed(r.MstrFSoko_NM, nm);
            else
                QBSetFixed(r.MstrUSoko_NM, nm);
            return true;
        });
    };
    // The handler keeps its own copy of sokoExit, as the local one is gone once the constructor
    // returns.
    edtFSokoCD->OnExit = [=, this](TObject*) { sokoExit(edtFSokoCD, true); };
    edtUSokoCD->OnExit = [=, this](TObject*) { sokoExit(edtUSokoCD, false); };
    btnFSoko->OnClick = [this](TObject*) {
        // btnF2Click finds its field by the focus, so the code field has to receive it before the
        // call.
        edtFSokoCD->SetFocus();
        btnF2Click(this);
    };
    btnUSoko->OnClick = [this](TObject*) {
        edtUSokoCD->SetFocus();
        btnF2Click(this);
    };
}

TFRMAPSlipNSSoko::~TFRMAPSlipNSSoko() = default;

// Read anew at each call, so the page follows the setting at its next redraw. Without the control
// information module the answer is false.
bool TFRMAPSlipNSSoko::SokoStockKept()
{
    return DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_SOKO_STOCK")) != 0;
}

void TFRMAPSlipNSSoko::Show(const TLK_APNSIPDT& R)
{
    // The setting governs the whole page: without stock per warehouse the fields and buttons are
    // disabled, greyed and emptied, and the early return keeps codes in the record from appearing
    // in them.
    const bool on = SokoStockKept();
    for (TssEdit* e : {edtFSokoCD, edtUSokoCD}) {
        e->SetEnabled(on);
        e->SetColor(on ? clWhite : kNsApGreyColor);
    }
    for (TPanel* p : {pnlFSokoNm, pnlUSokoNm})
        p->SetColor(on ? clWhite : kNsApGreyColor);
    btnFSoko->SetEnabled(on);
    btnUSoko->SetEnabled(on);
    if (!on) {
        edtFSokoCD->Clear();
        edtUSokoCD->Clear();
        pnlFSokoNm->SetCaption(QString());
        pnlUSokoNm->SetCaption(QString());
        return;
    }
    SetCode(edtFSokoCD, R.FSoko_CD);
    SetCode(edtUSokoCD, R.USoko_CD);
    pnlFSokoNm->SetCaption(QBFixedText(R.MstrFSoko_NM));
    pnlUSokoNm->SetCaption(QBFixedText(R.MstrUSoko_NM));
}

void TFRMAPSlipNSSoko::btnF2Click(TObject*)
{
    QWidget* f = Dialog() ? Dialog()->focusWidget() : nullptr;
    TssEdit* field = nullptr;
    // field stays null when the focus is on neither code field nor on a child of one, for example
    // on a 一覧 button; then no list opens.
    for (TssEdit* e : {edtFSokoCD, edtUSokoCD})
        if (f == e || (f && f->parentWidget() == e))
            field = e;
    if (!field || !SokoStockKept())
        return;
    RunList(field, [this](QString& Code) {
        // The list works with a number while RunList passes text. A blank field converts to 0,
        // which is the code the list is started with.
        int code = Code.toInt();
        int r = 0;
        if (QBInventoryHooks().SelectSoko)
            r = QBInventoryHooks().SelectSoko(Dialog(), 7, code);
        else {
            // The window gets this page as owner, but the unique_ptr destroys it at the end of the
            // block, so closed lists do not pile up until the page goes.
            std::unique_ptr<TFMQBWNSoko> l(TFMWGPR_001::Create<TFMQBWNSoko>(this));
            r = l->Execute({stJisha, stTokui, stSire}, code);
        }
        // Done after a cancel too, which does no harm: RunList uses the text only when the result
        // is 13.
        Code = QString::number(code);
        return r;
    });
}
