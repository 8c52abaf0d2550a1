/*
 * Collects the conditions of an invoice search and hands them over through the object given to
 * Execute. FormActivate copies that object's fields into the form's own members and controls, the
 * handlers wired in the constructor keep the members in step while the user works, and
 * btnKensakuClick checks them and writes them back, so a cancel leaves the object as it was. An
 * open date is 0 in here, while the object holds an open end as 99999999. DspOK is false while
 * code switches the radio buttons, which keeps the selection lists from opening. Retkey tells the
 * caller how the form was left.
 */
#include "documents/invoices/QBAPSEIKYUSUMI.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssInputDate.h"
#include "core/TDMQB_LOCK.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "masters/QBSLTANT.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBDateExit.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBSLTOKU.h"

#include <QGroupBox>
#include <memory>

namespace {

// Holds the replacement for the customer list. As a local static it is built on first use, so it
// can be set before a form exists. While it is empty, OpenTokuList opens the real dialog.
TFMQBAPSEIKYUSUMI::TListFunc& SumiTokuFunc()
{
    static TFMQBAPSEIKYUSUMI::TListFunc F;
    return F;
}

TFMQBAPSEIKYUSUMI::TListFunc& SumiTantFunc()
{
    static TFMQBAPSEIKYUSUMI::TListFunc F;
    return F;
}

TRadioButton* SumiRadio(TComponent* Owner, QWidget* P, const char* Name, const QString& Cap, int X, int W)
{
    auto* r = new TRadioButton(Owner, P);
    r->SetName(QString::fromLatin1(Name));
    r->SetCaption(Cap);
    r->setGeometry(X, 22, W, 24);
    return r;
}

} // namespace

// Applies to every form of this class from then on; passing an empty function brings the real
// dialog back.
void TFMQBAPSEIKYUSUMI::SetTokuListFunc(TListFunc Func) { SumiTokuFunc() = std::move(Func); }
void TFMQBAPSEIKYUSUMI::SetTantListFunc(TListFunc Func) { SumiTantFunc() = std::move(Func); }

TFMQBAPSEIKYUSUMI::TFMQBAPSEIKYUSUMI(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPSEIKYUSUMI"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPSEIKYUSUMI"));
    SetCaption(QStringLiteral("請求書問合せ条件の指定"));
    SetClientSize(539, 405);

    auto* gD = new QGroupBox(QStringLiteral("請求締日"), this);
    gD->setGeometry(8, 6, 523, 90);
    ckbLastSeikyu = new TssCheckBox(this, gD);
    ckbLastSeikyu->SetName(QStringLiteral("ckbLastSeikyu"));
    ckbLastSeikyu->SetCaption(QStringLiteral("前回分の請求書のみ問い合わせる"));
    ckbLastSeikyu->setGeometry(12, 20, 400, 24);
    auto mk = [this, gD](const char* Name, int X) {
        auto* d = new TaaInputDate(this, gD);
        d->SetName(QString::fromLatin1(Name));
        d->SetDisplayFormat(dfNNYYMMDD);
        d->SetSpaceOK(true);
        d->SetBounds(X, 52, 200, 28);
        // Comes last, when the format, the blank permission and the bounds are set.
        d->Loaded();
        return d;
    };
    idFrom = mk("idFrom", 12);
    auto* t = new TLabel(this, gD);
    t->SetCaption(QStringLiteral("～"));
    t->setGeometry(220, 56, 24, 24);
    idTo = mk("idTo", 250);

    auto* gS = new QGroupBox(QStringLiteral("請求先"), this);
    gS->setGeometry(8, 100, 523, 56);
    rabAllSei = SumiRadio(this, gS, "rabAllSei", QStringLiteral("すべて"), 12, 100);
    rabSentakuSei = SumiRadio(this, gS, "rabSentakuSei", QStringLiteral("一覧より選択"), 130, 150);
    btnIchiranSei = new TssButton(this, gS);
    btnIchiranSei->SetName(QStringLiteral("btnIchiranSei"));
    btnIchiranSei->SetCaption(LoadStr(923));
    btnIchiranSei->SetBounds(290, 18, 80, 28);
    // A click on this button leaves the focus where it was. From the keyboard the same list opens
    // with F2 on the "一覧より選択" choice, see FormKeyDown.
    btnIchiranSei->setFocusPolicy(Qt::NoFocus);
    auto* gT = new QGroupBox(QStringLiteral("担当者"), this);
    gT->setGeometry(8, 160, 523, 56);
    rabAllTan = SumiRadio(this, gT, "rabAllTan", QStringLiteral("すべて"), 12, 100);
    rabSentakuTan = SumiRadio(this, gT, "rabSentakuTan", QStringLiteral("一覧より選択"), 130, 150);
    btnIchiranTan = new TssButton(this, gT);
    btnIchiranTan->SetName(QStringLiteral("btnIchiranTan"));
    btnIchiranTan->SetCaption(LoadStr(923));
    btnIchiranTan->SetBounds(290, 18, 80, 28);
    btnIchiranTan->setFocusPolicy(Qt::NoFocus);
    auto* gO = new QGroupBox(QStringLiteral("出力順番"), this);
    gO->setGeometry(8, 220, 523, 56);
    rabTokuCD = SumiRadio(this, gO, "rabTokuCD", QStringLiteral("得意先コード順"), 12, 150);
    rabHead = SumiRadio(this, gO, "rabHead", QStringLiteral("頭文字順"), 170, 120);
    rabTanCD = SumiRadio(this, gO, "rabTanCD", QStringLiteral("担当者コード順"), 300, 150);
    chxHyozi = new TssCheckBox(this, this);
    chxHyozi->SetName(QStringLiteral("chxHyozi"));
    chxHyozi->SetCaption(QStringLiteral("取り消された請求書も問い合わせる"));
    chxHyozi->setGeometry(16, 290, 400, 26);
    btnKensaku = new TssButton(this, this);
    btnKensaku->SetName(QStringLiteral("btnKensaku"));
    btnKensaku->SetCaption(LoadStr(981));
    btnKensaku->SetBounds(280, 350, 120, 36);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    btnCancel->SetBounds(408, 350, 120, 36);

    QObject::connect(ckbLastSeikyu, &QCheckBox::toggled, this, [this](bool) { LastSeikyuClick(); });
    // Reacts to toggled, so it also runs when code checks the button. Checking "すべて" therefore
    // drops the chosen codes wherever it is done, and code that wants to keep them has to hold a
    // copy first.
    QObject::connect(rabAllSei, &QRadioButton::toggled, this, [this](bool On) {
        if (On) {
            FiSelSei = 1;
            FslToku.clear();
        }
    });
    // Reacts to clicked, which Qt does not send for setChecked. The list opens on the user's
    // click, also on a choice already made, and does not open again when OpenTokuList checks the
    // button itself.
    QObject::connect(rabSentakuSei, &QRadioButton::clicked, this, [this] {
        FiSelSei = 2;
        OpenTokuList();
    });
    QObject::connect(rabAllTan, &QRadioButton::toggled, this, [this](bool On) {
        if (On) {
            FiSelTan = 1;
            FslTant.clear();
        }
    });
    QObject::connect(rabSentakuTan, &QRadioButton::clicked, this, [this] {
        FiSelTan = 2;
        OpenTantList();
    });
    // toggled also comes for the button being switched off, so the three handlers look at On;
    // otherwise the button losing the choice could overwrite the new order.
    QObject::connect(rabTokuCD, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            FiCurr = 1;
    });
    QObject::connect(rabHead, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            FiCurr = 2;
    });
    QObject::connect(rabTanCD, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            FiCurr = 3;
    });
    QObject::connect(chxHyozi, &QCheckBox::toggled, this, [this](bool On) { FiHyozi = On ? 1 : 0; });
    btnIchiranSei->OnClick = [this](TObject*) { OpenTokuList(); };
    btnIchiranTan->OnClick = [this](TObject*) { OpenTantList(); };
    btnKensaku->OnClick = [this](TObject*) { btnKensakuClick(); };
    btnCancel->OnClick = [this](TObject*) {
        Retkey = 3;
        Close();
    };
    // Remembers the date the field had on entry; DateExit puts it back when the new one is
    // refused. An invalid date is remembered as 0 and comes back as a blank field.
    idFrom->OnEnter = [this](TObject*) {
        bool v = false;
        FiEnter = DateOf(idFrom, v);
    };
    idTo->OnEnter = [this](TObject*) {
        bool v = false;
        FiEnter = DateOf(idTo, v);
    };
    idFrom->OnExit = [this](TObject*) { DateExit(idFrom, true); };
    idTo->OnExit = [this](TObject*) { DateExit(idTo, false); };
    // Only F1 leaving the era part leaves a date backwards: F1 inside the
    // date followed by a click elsewhere keeps the date typed.
    for (TaaInputDate* d : {idFrom, idTo})
        WatchDateF1Exit(this, d, FwExit);
    DoCreate();
    // The customers a previous run locked go; the partners this
    // workstation's slips hold while typed stay theirs.
    if (DMQB_LOCK)
        DMQB_LOCK->UnLockCstm_MENU(QStringLiteral("SEIMN"), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
}

TFMQBAPSEIKYUSUMI::~TFMQBAPSEIKYUSUMI()
{
    DoDestroy();
}

// The object is kept as a plain pointer and written when the search starts, so it has to live
// until the form is closed. It is set before Show because FormActivate leaves the controls
// unfilled without it.
void TFMQBAPSEIKYUSUMI::Execute(TDMQBDMSEIKYU* LK_DMSEIKYU)
{
    FDM = LK_DMSEIKYU;
    DspOK = true;
    Retkey = 0;
    Show();
}

// Returns the date as a number such as 20240331. Both a blank field and a wrong date give 0; Valid
// tells them apart, being true for the blank one, which means no limit.
int TFMQBAPSEIKYUSUMI::DateOf(TaaInputDate* D, bool& Valid) const
{
    if (D->IsBlank()) {
        Valid = true;
        return 0;
    }
    Valid = D->isEntered() && D->Date()->IsGoodYMD();
    return Valid ? D->Date()->SeirekiINT() : 0;
}

// Both marks of an open date, 0 and 99999999, show as a blank field.
void TFMQBAPSEIKYUSUMI::ShowDate(TaaInputDate* D, int Ymd)
{
    if (Ymd > 0 && Ymd != 99999999)
        D->Date()->SetSeirekiINT(Ymd);
    else
        D->Clear();
}

void TFMQBAPSEIKYUSUMI::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    if (!FDM)
        return;
    FiStart = FDM->iSeikyuDateStrt;
    // The rest of the form knows one mark for an open end, 0; btnKensakuClick turns it back into
    // 99999999.
    FiEnd = FDM->iSeikyuDateEnd == 99999999 ? 0 : FDM->iSeikyuDateEnd;
    FiSelSei = FDM->iCstmSelKbn;
    FiSelTan = FDM->iTantSelKbn;
    FiCurr = FDM->iKbnOdr;
    FiHyozi = FDM->iIsMukoHyoji;
    FslToku = FDM->slCstmCD;
    FslTant = FDM->slTantCD;
    ShowDate(idFrom, FiStart);
    ShowDate(idTo, FiEnd);
    // Comes after the dates are shown, as LastSeikyuClick runs here and puts the shown dates aside
    // before it clears the fields.
    if (FDM->iIsSaisinNomi == 1)
        ckbLastSeikyu->setChecked(true);
    DspOK = false;
    // Checking "すべて" below runs its handler, which empties the code list and sets the kind to 1.
    // The copies let the lines after it restore what was loaded.
    const int selSei = FiSelSei, selTan = FiSelTan;
    const QStringList toku = FslToku, tant = FslTant;
    (selSei == 2 && !toku.isEmpty() ? rabSentakuSei : rabAllSei)->setChecked(true);
    (selTan == 2 && !tant.isEmpty() ? rabSentakuTan : rabAllTan)->setChecked(true);
    // "Selected" without codes counts as all: a loaded kind 2 with an empty list becomes 1, while
    // kind 2 with two codes stays 2 and keeps both.
    FiSelSei = selSei == 2 && !toku.isEmpty() ? 2 : 1;
    FiSelTan = selTan == 2 && !tant.isEmpty() ? 2 : 1;
    FslToku = FiSelSei == 2 ? toku : QStringList();
    FslTant = FiSelTan == 2 ? tant : QStringList();
    DspOK = true;
    (FiCurr == 2 ? rabHead : FiCurr == 3 ? rabTanCD : rabTokuCD)->setChecked(true);
    chxHyozi->setChecked(FiHyozi == 1);
    ckbLastSeikyu->setFocus();
}

void TFMQBAPSEIKYUSUMI::LastSeikyuClick()
{
    bool v = false;
    if (ckbLastSeikyu->isChecked()) {
        // The dates are put aside before the fields are cleared, so that unticking brings them
        // back. A wrong date reads as 0 and comes back blank.
        idateFrom = DateOf(idFrom, v);
        idateTo = DateOf(idTo, v);
        idFrom->Clear();
        idTo->Clear();
        idFrom->setEnabled(false);
        idTo->setEnabled(false);
        idFrom->SetInnerColor(RGB(238, 238, 238));
        idTo->SetInnerColor(RGB(238, 238, 238));
    } else {
        idFrom->setEnabled(true);
        idTo->setEnabled(true);
        ShowDate(idFrom, idateFrom);
        ShowDate(idTo, idateTo);
        idFrom->SetInnerColor(clWhite);
        idTo->SetInnerColor(clWhite);
    }
}

void TFMQBAPSEIKYUSUMI::DateExit(TaaInputDate* D, bool Start)
{
    // Leaving backwards checks the date like leaving forwards: a wrong one
    // keeps the focus whichever way the user went.
    const bool backwards = FwExit == VK_F1;
    // Cleared at once, so that the next exit counts as forwards unless F1 is pressed again.
    FwExit = 0;
    bool valid = false;
    const int v = DateOf(D, valid);
    bool inOrder = true;
    if (Start) {
        // Compares with the end taken at its last exit. With an end of 20240331, a start of
        // 20240401 is refused, while a blank start or an open end lets it pass.
        inOrder = FiEnd == 0 || v == 0 || v <= FiEnd;
    } else {
        bool sv = false;
        // The validity of the start is not looked at here: a wrong start reads as 0 and does not
        // hold up the end date.
        const int s = DateOf(idFrom, sv);
        // An end typed under an open stored end is taken; "検索開始"
        // refuses the range if it is out of order.
        inOrder = FiEnd == 0 || v == 0 || s == 0 || v >= s;
    }
    if (valid && inOrder) {
        (Start ? FiStart : FiEnd) = v;
        if (backwards)
            ShowDate(D, FiEnter);
        return;
    }
    // A refused date is replaced by the one from entry and the focus returns, leaving FiStart and
    // FiEnd unchanged.
    ShowDate(D, FiEnter);
    D->setFocus();
}

void TFMQBAPSEIKYUSUMI::OpenTokuList()
{
    // Stops the list from opening while code is switching the buttons.
    if (!DspOK)
        return;
    // The one list carries the codes both ways: it goes in with the present choice and comes out
    // with the new one. The content decides what follows, not a return value.
    TStringList codes(FslToku);
    if (SumiTokuFunc()) {
        SumiTokuFunc()(this, &codes);
    } else {
        std::unique_ptr<TFMQBSLTOKU> f(new TFMQBSLTOKU(this));
        f->Execute2(false, QStringLiteral("ALL"), false, &codes);
    }
    FslToku.clear();
    for (int i = 0; i < codes.Count(); ++i)
        FslToku << codes.Strings(i);
    DspOK = false;
    if (!FslToku.isEmpty()) {
        rabSentakuSei->setChecked(true);
        rabSentakuSei->setFocus();
        FiSelSei = 2;
    } else {
        // The kind is not set here because the toggled handler of this button sets it to 1.
        rabAllSei->setChecked(true);
        rabAllSei->setFocus();
    }
    DspOK = true;
}

void TFMQBAPSEIKYUSUMI::OpenTantList()
{
    if (!DspOK)
        return;
    TStringList codes(FslTant);
    if (SumiTantFunc()) {
        SumiTantFunc()(this, &codes);
    } else {
        std::unique_ptr<TFMQBSLTANT> f(new TFMQBSLTANT(this));
        f->Execute2(&codes);
    }
    FslTant.clear();
    for (int i = 0; i < codes.Count(); ++i)
        FslTant << codes.Strings(i);
    DspOK = false;
    if (!FslTant.isEmpty()) {
        rabSentakuTan->setChecked(true);
        rabSentakuTan->setFocus();
        FiSelTan = 2;
    } else {
        rabAllTan->setChecked(true);
        rabAllTan->setFocus();
    }
    DspOK = true;
}

void TFMQBAPSEIKYUSUMI::btnKensakuClick()
{
    if (!FDM)
        return;
    const bool last = ckbLastSeikyu->isChecked();
    if (!last) {
        bool sv = false, ev = false;
        // Both fields are read again, so the search uses what is on the screen at this moment and
        // not what the last exits stored.
        const int s = DateOf(idFrom, sv), e = DateOf(idTo, ev);
        if (!sv) {
            idFrom->setFocus();
            return;
        }
        if (!ev) {
            idTo->setFocus();
            return;
        }
        // Equal dates pass and search a single day; the order matters only when both ends are
        // given.
        if (s != 0 && e != 0 && e < s) {
            idFrom->setFocus();
            return;
        }
        FiStart = s;
        FiEnd = e;
    }
    DspOK = false;
    // "一覧より選択" without any code does not search. The choice goes back to "すべて" with the focus on
    // it, and the user has to press the button again to confirm the wider search.
    if (rabSentakuTan->isChecked() && FslTant.isEmpty()) {
        rabAllTan->setChecked(true);
        rabAllTan->setFocus();
        DspOK = true;
        return;
    }
    if (rabSentakuSei->isChecked() && FslToku.isEmpty()) {
        rabAllSei->setChecked(true);
        rabAllSei->setFocus();
        DspOK = true;
        return;
    }
    DspOK = true;
    FDM->iSeikyuDateStrt = FiStart;
    FDM->iSeikyuDateEnd = FiEnd == 0 ? 99999999 : FiEnd;
    FDM->iCstmSelKbn = FiSelSei;
    FDM->iTantSelKbn = FiSelTan;
    FDM->iKbnOdr = FiCurr;
    FDM->iIsMukoHyoji = FiHyozi;
    // A list goes out only together with kind 2, so codes and kind cannot contradict each other.
    FDM->slCstmCD = FiSelSei == 2 ? FslToku : QStringList();
    FDM->slTantCD = FiSelTan == 2 ? FslTant : QStringList();
    if (last) {
        FDM->iIsSaisinNomi = 1;
        // The latest invoices are searched without a period, so both dates written above are
        // replaced by 0, the end too.
        FDM->iSeikyuDateStrt = 0;
        FDM->iSeikyuDateEnd = 0;
    } else {
        FDM->iIsSaisinNomi = 0;
    }
    FDM->bRefreshBil = true;
    // Set before Close, so that the result is already there when the closing is handled.
    Retkey = 13;
    Close();
}

void TFMQBAPSEIKYUSUMI::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F2 && Shift.Empty()) {
        if (rabSentakuSei->hasFocus()) {
            // Marks the key as used up; the base class does not see it.
            Key = 0;
            OpenTokuList();
            return;
        }
        if (rabSentakuTan->hasFocus()) {
            Key = 0;
            OpenTantList();
            return;
        }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
