// TFRMApSlipNSDen: the "伝票情報" page of the stock slip condition dialog.
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssIme.h"
#include "controls/ssInputDate.h"
#include "core/TDMQB_MASTER.h"
#include "inventory/QBAPNyuSyu.h"
#include "inventory/QBApSlipNSFrame.h"
#include "inventory/QBInventoryHooks.h"
#include "masters/QBSLSIIRE.h"
#include "masters/QBSLTANT.h"
#include "masters/QBWNCLSS.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/TFMWGPR_001.h"
#include "masters/QBSLTOKU.h"

#include <memory>

namespace {

// Looks a partner up among the customers when Toku is set, otherwise among the suppliers. An empty
// result covers both an unknown code and an absent master module, so the caller can store it as it
// is. The branch is fetched only because the lookups hand it out.
QString NsDenTokuName(int Code, bool Toku)
{
    QString nm, branch;
    if (!DMQB_MASTER)
        return QString();
    const bool found = Toku ? DMQB_MASTER->GetName_TOKUMSTR(Code, nm, branch, true)
                            : DMQB_MASTER->GetName_SIREMSTR(Code, nm, branch, true);
    return found ? nm : QString();
}

} // namespace

// Lays the rows out from top to bottom, then wires the exit rules. Creation order matters, as it
// becomes the tab order in FFields. Nearly all handlers go through ExitField, so they see the
// record as the dialog holds it now and not as it was when the page was shown; only the check box
// writes to the record directly.
TFRMApSlipNSDen::TFRMApSlipNSDen(TComponent* AOwner, QWidget* AParent) : TFRMApSlipNSBase(AOwner, AParent)
{
    SetName(QStringLiteral("ApSlipNSDenFrame"));
    const QString six = QStringLiteral("000000");
    int y = 8;
    const int step = 30;
    RowLabel(QStringLiteral("日　　付"), 8, y);
    // The base class has no maker for dates, so this one appends to FFields itself; otherwise the
    // field would be missing from the tab order.
    auto date = [this](const QString& Name, const QString& Hint, int X, int Y) {
        auto* d = new TaaInputDate(this, this);
        d->SetName(Name);
        d->SetHint(Hint);
        d->SetDisplayFormat(dfNNYYMMDD);
        // An era date or a Western one: the era part offers "西暦" first.
        d->SetSeiWaExchange(true);
        // The control lets a blank through so that the exit rules can answer it with their own
        // numbered error.
        d->SetSpaceOK(true);
        d->SetBounds(X, Y, 180, 24);
        FFields.push_back(d);
        return d;
    };
    ipdStDen = date(QStringLiteral("ipdStDen"), QStringLiteral("開始年月日"), 90, y);
    RangeTilde(272, y);
    ipdEdDen = date(QStringLiteral("ipdEdDen"), QStringLiteral("終了年月日"), 294, y);
    lblKikan = new TPanel(this, this);
    lblKikan->SetName(QStringLiteral("lblKikan"));
    lblKikan->SetBevelOuter(TPanelBevel::bvNone);
    lblKikan->Alignment = TAlignment::taLeftJustify;
    lblKikan->SetBounds(90, y + 26, 480, 20);
    // The date row needs 20 more than the others for the period text beneath it: with y at 8 the
    // text takes 34 to 54, and the next row starts at 58.
    y += step + 20;
    RowLabel(QStringLiteral("伝票番号"), 8, y);
    edtStSlipNo = TextEdit(QStringLiteral("edtStSlipNo"), QStringLiteral("開始伝票番号"), 90, y, 80, 6, true);
    RangeTilde(173, y);
    edtEdSlipNo = TextEdit(QStringLiteral("edtEdSlipNo"), QStringLiteral("終了伝票番号"), 196, y, 80, 6, true);
    y += step;
    RowLabel(QStringLiteral("得 意 先"), 8, y);
    edtTokuCD = CodeEdit(QStringLiteral("edtTokuCD"), QStringLiteral("得意先コード"), 90, y, 70, 6, six);
    btnToku = ListButton(QStringLiteral("btnToku"), 164, y);
    edtTokuNm = TextEdit(QStringLiteral("edtTokuNm"), QStringLiteral("得意先名"), 212, y, 300, 32, false);
    y += step;
    RowLabel(QStringLiteral("仕 入 先"), 8, y);
    edtSireCD = CodeEdit(QStringLiteral("edtSireCD"), QStringLiteral("仕入先コード"), 90, y, 70, 6, six);
    btnSire = ListButton(QStringLiteral("btnSire"), 164, y);
    edtSireNm = TextEdit(QStringLiteral("edtSireNm"), QStringLiteral("仕入先名"), 212, y, 300, 32, false);
    y += step;
    RowLabel(QStringLiteral("担 当 者"), 8, y);
    edtTantoCD = CodeEdit(QStringLiteral("edtTantoCD"), QStringLiteral("担当者コード"), 90, y, 70, 6, six);
    btnTanto = ListButton(QStringLiteral("btnTanto"), 164, y);
    pnlTantoNm = NamePanel(QStringLiteral("pnlTantoNm"), 212, y, 300);
    y += step;
    RowLabel(QStringLiteral("部    門"), 8, y);
    edtClssCD = CodeEdit(QStringLiteral("edtClssCD"), QStringLiteral("部門コード"), 90, y, 50, 3, QStringLiteral("000"));
    // A code is never negative: without the range a typed minus would be
    // taken as a condition no slip meets, and -1 would drop the condition.
    for (TssEdit* e : {edtTokuCD, edtSireCD, edtClssCD}) {
        e->SetNumLimitMin(0);
        // The upper limits follow the digits the fields accept: 3 digits give 999, 6 give 999999.
        e->SetNumLimitMax(e == edtClssCD ? 999 : 999999);
    }
    btnClss = ListButton(QStringLiteral("btnClss"), 164, y);
    pnlClssNm = NamePanel(QStringLiteral("pnlClssNm"), 212, y, 300);
    y += step;
    RowLabel(QStringLiteral("伝票摘要"), 8, y);
    edtOtln = TextEdit(QStringLiteral("edtOtln"), QStringLiteral("伝票摘要"), 90, y, 420, 52, false);
    y += step;
    RowLabel(QStringLiteral("入力担当"), 8, y);
    cmbInpTanto = new TssComboBox(this, this);
    cmbInpTanto->SetName(QStringLiteral("cmbInpTanto"));
    cmbInpTanto->SetHint(QStringLiteral("入力担当"));
    // Only listed entries can be picked, so ItemIndex can serve as the index into InpUsers.
    cmbInpTanto->SetStyle(csDropDownList);
    cmbInpTanto->SetBounds(90, y, 220, 24);
    FFields.push_back(cmbInpTanto);
    y += step;
    RowLabel(QStringLiteral("削除伝票"), 8, y);
    chkMuko = new TssCheckBox(this, this);
    chkMuko->SetName(QStringLiteral("chkMuko"));
    chkMuko->SetCaption(QStringLiteral("削除伝票も問い合わせる"));
    chkMuko->SetBounds(90, y, 260, 24);
    // Coming from the mixed-width memo, the box takes keys, not text.
    chkMuko->OnEnter = [this](TObject*) { SetWindowImeMode(chkMuko, TImeMode::imClose); };
    // Added last, which makes it the page's LastField.
    FFields.push_back(chkMuko);

    // ---- exit rules ----
    ipdStDen->OnExit = [this](TObject*) { ipdStDenExit(); };
    ipdEdDen->OnExit = [this](TObject*) { ipdEdDenExit(); };
    edtStSlipNo->OnExit = [this](TObject*) {
        ExitField([this](TLK_APNSIPDT& r) {
            QBSetFixed(r.St_Slip_No, edtStSlipNo->AsString().trimmed());
            return true;
        });
    };
    edtEdSlipNo->OnExit = [this](TObject*) {
        ExitField([this](TLK_APNSIPDT& r) {
            const QString ed = edtEdSlipNo->AsString().trimmed();
            const QString st = QBFixedText(r.St_Slip_No);
            // The numbers are compared as text, character by character: a start of 000100 with an
            // end of 000099 is refused, as 1 sorts after 0 at the fourth place. A blank on either
            // side leaves the range open and skips the test.
            if (!ed.isEmpty() && !st.isEmpty() && st > ed) {
                Refuse(4716, 76, edtStSlipNo);
                return false;
            }
            QBSetFixed(r.Ed_Slip_No, ed);
            return true;
        });
    };
    // Shared by customer and supplier. The code is stored even when the master does not know it,
    // in which case the name becomes empty.
    auto partnerCode = [this](TssEdit* E, bool Toku) {
        ExitField([E, Toku](TLK_APNSIPDT& r) {
            const int cd = CodeOf(E);
            // A reference into the record copy, so the assignment below lands in the member chosen
            // by Toku.
            int& code = Toku ? r.Toku_CD : r.Sire_CD;
            code = cd;
            // An emptied code leaves the name, which then acts as a text
            // condition.
            if (cd != -1) {
                if (Toku)
                    QBSetFixed(r.Toku_Nm, NsDenTokuName(cd, true));
                else
                    QBSetFixed(r.Sire_Nm, NsDenTokuName(cd, false));
            }
            return true;
        });
    };
    // partnerCode is copied into the handler, since the handler outlives this constructor's
    // locals.
    edtTokuCD->OnExit = [=, this](TObject*) { partnerCode(edtTokuCD, true); };
    edtSireCD->OnExit = [=, this](TObject*) { partnerCode(edtSireCD, false); };
    // A typed name goes into the record as it stands and leaves the code alone. If a code is
    // entered afterwards, its master name replaces the text.
    edtTokuNm->OnExit = [this](TObject*) {
        ExitField([this](TLK_APNSIPDT& r) {
            QBSetFixed(r.Toku_Nm, edtTokuNm->AsString());
            return true;
        });
    };
    edtSireNm->OnExit = [this](TObject*) {
        ExitField([this](TLK_APNSIPDT& r) {
            QBSetFixed(r.Sire_Nm, edtSireNm->AsString());
            return true;
        });
    };
    // Unlike the partners, an emptied staff code also empties the name: it is shown in a panel
    // that cannot be typed into, so it has no use as a condition of its own.
    edtTantoCD->OnExit = [this](TObject*) {
        ExitField([this](TLK_APNSIPDT& r) {
            r.Tanto_CD = CodeOf(edtTantoCD);
            QString nm;
            if (r.Tanto_CD != -1 && DMQB_MASTER)
                DMQB_MASTER->GetName_TANTMSTR(r.Tanto_CD, nm, true);
            QBSetFixed(r.MstrTanto_Nm, nm);
            return true;
        });
    };
    // Same rule as for the staff code: code and name change together, and a blank code clears
    // both.
    edtClssCD->OnExit = [this](TObject*) {
        ExitField([this](TLK_APNSIPDT& r) {
            r.Clss_CD = CodeOf(edtClssCD);
            QString nm;
            if (r.Clss_CD != -1 && DMQB_MASTER)
                DMQB_MASTER->GetName_CLSSMSTR(r.Clss_CD, nm, true);
            QBSetFixed(r.MstrClss_Nm, nm);
            return true;
        });
    };
    edtOtln->OnExit = [this](TObject*) {
        ExitField([this](TLK_APNSIPDT& r) {
            QBSetFixed(r.Otln, edtOtln->AsString());
            return true;
        });
    };
    // A choice made in the box after F1 led into it, with the mouse and no
    // key, is no leaving with F1: the box is then left by a click.
    cmbInpTanto->OnChange = [this](TObject*) {
        // 112 is the key code of F1. Were it left as the last key, ExitField would skip the change
        // and redraw the box from the record, losing the choice. Changes that Show itself makes
        // are passed over by the FInDsp test.
        if (!FInDsp && Dialog() && Dialog()->LastKey() == 112)
            Dialog()->SetLastKey(0);
    };
    cmbInpTanto->OnExit = [this](TObject*) {
        ExitField([this](TLK_APNSIPDT& r) {
            // value() yields an empty string for an index outside the list, such as -1 when
            // nothing is selected, and an empty id stands for all users.
            QBSetFixed(r.User_ID, InpUsers.value(cmbInpTanto->ItemIndex()));
            return true;
        });
    };
    chkMuko->OnClick = [this](TObject*) {
        // The box writes at the click and not on leaving, so it bypasses ExitField and its F1
        // rule. The FInDsp test is needed because Show sets the check mark too, and that must not
        // write back.
        if (FInDsp || !Dialog())
            return;
        TLK_APNSIPDT r;
        Dialog()->GetRec(r);
        r.Is_Dsp_Muko = chkMuko->Checked();
        Dialog()->SetRec(r);
    };
    btnToku->OnClick = [this](TObject*) {
        // As btnF2Click picks the list by the focused field, the focus is set before the call,
        // here and in the three handlers below.
        edtTokuCD->SetFocus();
        btnF2Click(this);
    };
    btnSire->OnClick = [this](TObject*) {
        edtSireCD->SetFocus();
        btnF2Click(this);
    };
    btnTanto->OnClick = [this](TObject*) {
        edtTantoCD->SetFocus();
        btnF2Click(this);
    };
    btnClss->OnClick = [this](TObject*) {
        edtClssCD->SetFocus();
        btnF2Click(this);
    };
}

TFRMApSlipNSDen::~TFRMApSlipNSDen() = default;

// Entries and InpUsers are filled side by side and must stay in step: entry i belongs to user
// InpUsers[i]. Run it before the page is shown, because Show finds the entry to select by
// searching InpUsers.
void TFRMApSlipNSDen::FillInpTanto()
{
    TStringList items;
    InpUsers.clear();
    if (DMQB_MASTER)
        DMQB_MASTER->MakeInpTanto(&items, InpUsers);
    // With no master module or no users, one entry for everybody remains, paired with an empty id,
    // so index 0 is valid in both lists.
    if (items.Count() == 0) {
        items.Add(QStringLiteral("全ての入力担当"));
        InpUsers = QStringList{QString()};
    }
    cmbInpTanto->Clear();
    for (int i = 0; i < items.Count(); ++i)
        cmbInpTanto->AddItem(items.Strings(i));
}

// A blank date is refused and the record keeps its former start. A date outside the period is
// reported but stored, so the end date's exit has to test the start again.
void TFRMApSlipNSDen::ipdStDenExit()
{
    ExitField([this](TLK_APNSIPDT& r) {
        const TTabDsp_Rec& p = Dialog()->TabDspRec;
        const int d = DateOf(ipdStDen);
        if (d == 0) {
            Refuse(1306, 70, ipdStDen);
            return false;
        }
        // Dates are yyyymmdd integers, so plain comparison follows the calendar: 20240131 is less
        // than 20240201. Both limits belong to the period.
        if (d < p.iMin_Ymd || d > p.iMax_Ymd) {
            // Taken over all the same; the check on OK refuses it.
            Refuse(1306, 71, ipdStDen);
        }
        r.St_Trd_YMD = d;
        return true;
    });
}

// Tests run in a fixed order: blank end, end before start, start missing or outside the period,
// end outside the period. The first that fails reports its own number, puts the focus on the field
// to correct and leaves the stored end unchanged.
void TFRMApSlipNSDen::ipdEdDenExit()
{
    ExitField([this](TLK_APNSIPDT& r) {
        const TTabDsp_Rec& p = Dialog()->TabDspRec;
        const int d = DateOf(ipdEdDen);
        if (d == 0) {
            Refuse(1306, 72, ipdEdDen);
            return false;
        }
        // -1 means that no start is stored, so there is nothing to compare with. A start of
        // 20240210 refuses an end of 20240201 and sends the focus to the start; the same day for
        // both is accepted.
        if (r.St_Trd_YMD != -1 && d < r.St_Trd_YMD) {
            Refuse(4716, 73, ipdStDen);
            return false;
        }
        // This catches a start that its own exit stored despite the warning, as well as one never
        // entered.
        if (r.St_Trd_YMD == -1 || r.St_Trd_YMD < p.iMin_Ymd || r.St_Trd_YMD > p.iMax_Ymd) {
            Refuse(1306, 74, ipdStDen);
            return false;
        }
        if (d < p.iMin_Ymd || d > p.iMax_Ymd) {
            Refuse(1306, 75, ipdEdDen);
            return false;
        }
        r.Ed_Trd_YMD = d;
        return true;
    });
}

// Needs Initialize to have set the dialog, whose TabDspRec supplies the period text. It runs under
// DspKoumoku's guard, so filling the controls does not change the record.
void TFRMApSlipNSDen::Show(const TLK_APNSIPDT& R)
{
    const TTabDsp_Rec& p = Dialog()->TabDspRec;
    lblKikan->SetCaption(QStringLiteral("（問合せ可能期間：") + QBFixedText(p.sMin_Trd_Ymd) + QStringLiteral(" ～ ")
                         + QBFixedText(p.sMax_Trd_Ymd) + QStringLiteral("）"));
    auto setDate = [](TaaInputDate* D, int Ymd) {
        // Both -1 and 0 stand for no date and show as blank; any other value is taken as a Western
        // yyyymmdd date.
        if (Ymd == -1 || Ymd == 0)
            D->Clear();
        else
            D->Date()->SetSeirekiINT(Ymd);
    };
    setDate(ipdStDen, R.St_Trd_YMD);
    setDate(ipdEdDen, R.Ed_Trd_YMD);
    edtStSlipNo->SetAsString(QBFixedText(R.St_Slip_No));
    edtEdSlipNo->SetAsString(QBFixedText(R.Ed_Slip_No));
    SetCode(edtTokuCD, R.Toku_CD);
    edtTokuNm->SetAsString(QBFixedText(R.Toku_Nm));
    SetCode(edtSireCD, R.Sire_CD);
    edtSireNm->SetAsString(QBFixedText(R.Sire_Nm));
    SetCode(edtTantoCD, R.Tanto_CD);
    // The leading space keeps the left-aligned name off the panel's edge.
    pnlTantoNm->SetCaption(QStringLiteral(" ") + QBFixedText(R.MstrTanto_Nm));
    SetCode(edtClssCD, R.Clss_CD);
    pnlClssNm->SetCaption(QStringLiteral(" ") + QBFixedText(R.MstrClss_Nm));
    edtOtln->SetAsString(QBFixedText(R.Otln));
    const int idx = InpUsers.indexOf(QBFixedText(R.User_ID));
    // A user id that is not in the drop-down selects the first entry instead of leaving the box
    // without a selection.
    cmbInpTanto->SetItemIndex(idx < 0 ? 0 : idx);
    chkMuko->SetChecked(R.Is_Dsp_Muko);
}

// One routine serves F2 and the four 一覧 buttons: the focused code field, or the parent of the
// focused widget, decides which list opens. On other fields, such as names or dates, nothing
// happens.
void TFRMApSlipNSDen::btnF2Click(TObject*)
{
    QWidget* f = Dialog() ? Dialog()->focusWidget() : nullptr;
    // Customer and supplier differ only in the list window, so both share this function. A
    // SelectPartner hook, when set, replaces either window and is told by Toku which kind is
    // wanted.
    auto partner = [this](TssEdit* E, bool Toku) {
        RunList(E, [this, Toku](QString& Code) {
            // A blank field starts the list with 0. The choice returns as text because RunList's
            // callback works on a string; RunList then puts it into the field and runs the field's
            // exit, which fetches the name.
            int code = Code.toInt();
            int r = 0;
            if (QBInventoryHooks().SelectPartner)
                r = QBInventoryHooks().SelectPartner(Dialog(), Toku, code);
            else if (Toku) {
                // Created without an owner, so the unique_ptr alone destroys the window once the
                // choice has been copied out.
                std::unique_ptr<TFMQBSLTOKU> l(new TFMQBSLTOKU(nullptr));
                r = l->Execute(true, QStringLiteral("ALL"), code);
            } else {
                std::unique_ptr<TFMQBSLSIIRE> l(new TFMQBSLSIIRE(nullptr));
                r = l->Execute(true, QStringLiteral("ALL"), code);
            }
            Code = QString::number(code);
            return r;
        });
    };
    if (f == edtTokuCD || (f && f->parentWidget() == edtTokuCD))
        partner(edtTokuCD, true);
    else if (f == edtSireCD || (f && f->parentWidget() == edtSireCD))
        partner(edtSireCD, false);
    else if (f == edtTantoCD || (f && f->parentWidget() == edtTantoCD))
        RunList(edtTantoCD, [this](QString& Code) {
            int code = Code.toInt();
            // The window is owned by this page but destroyed here by the unique_ptr, straight
            // after its result is read. Staff and department lists have no hook and open their own
            // windows directly.
            std::unique_ptr<TFMQBSLTANT> l(TFMWGPR_001::Create<TFMQBSLTANT>(this));
            const int r = l->Execute(code);
            Code = QString::number(code);
            return r;
        });
    else if (f == edtClssCD || (f && f->parentWidget() == edtClssCD))
        RunList(edtClssCD, [this](QString& Code) {
            int code = Code.toInt();
            std::unique_ptr<TFMQBWNCLSS> l(TFMWGPR_001::Create<TFMQBWNCLSS>(this));
            const int r = l->Execute(code);
            Code = QString::number(code);
            return r;
        });
}
