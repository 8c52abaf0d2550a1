/*
 * Runs the dialog that prints the slip lists and the daily totals, either for all that is not yet
 * printed or for a range of dates. FormShow resets the fields, and the exit handlers check the
 * dates and the department code. Each output then writes the fields into LK_APIPDT: first the
 * conditions common to all, then the flags of that output, before RunOutput passes the record to a
 * report. A preview button runs one output; the print button runs the ticked lists as one report
 * and the daily totals after it. Both share the data module FMQBSTSLIP.
 */
#include "reports/QBPSSLIP.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/QBPRSLIP.h"
#include "inquiry/QBSTSLIP.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "reports/QBPRNIKKEIHYO.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QGroupBox>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

constexpr TColor kPsSlipGrey = static_cast<TColor>(0xEEEEEE);
// Entry i is output i + 1 in btnPrtClick and SetOutputCondition: 1 to 4 are the lists, 5 is the
// daily totals. Output 0 has no entry here; it stands for the ticked lists in one report.
const char* const kPsSlipOutputs[5] = {"売上取引", "入金取引", "仕入取引", "支払取引", "取引区分別日計表"};

// An empty date gives 0, which DateInRange refuses and the checks treat as not entered.
int PsSlipDateOf(TaaInputDate* D)
{
    return D->Date()->IsEmpty() ? 0 : D->Date()->SeirekiINT();
}

} // namespace

TFMQBPSSLIP::TFMQBPSSLIP(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBPSSLIP"));
    setProperty("QBClassName", QStringLiteral("TFMQBPSSLIP"));
    SetCaption(QStringLiteral("入力モニターの印刷"));
    SetClientSize(560, 484);
    // Lets FormKeyDown see keys before the focused control does; the step back with F1 depends on
    // it.
    KeyPreview = true;
    // Enter moves on from a button as from a field; Space or a click
    // presses it.
    EnterPressesButton = false;
    const TssControlMaker make{this, 34};

    boxKbn = new QGroupBox(QStringLiteral(" 印刷区分 "), this);
    boxKbn->setGeometry(8, 8, 544, 136);
    rbtnKbn1 = make.radio(boxKbn, "rbtnKbn1", QStringLiteral("未印刷分をすべて印刷"), 16, 22, 300);
    rbtnKbn2 = make.radio(boxKbn, "rbtnKbn2", QStringLiteral("年月日指定で印刷"), 16, 50, 300);
    boxYMD = new QGroupBox(QStringLiteral(" 　年月日指定で印刷 "), boxKbn);
    boxYMD->setGeometry(36, 76, 496, 52);
    auto date = [this](const QString& Name, int X) {
        auto* d = new TaaInputDate(this, boxYMD);
        d->SetName(Name);
        d->SetDisplayFormat(dfNNYYMMDD);
        d->SetSpaceOK(true);
        // Called by hand, since the control is made in code and not loaded from a form.
        d->SetBounds(X, 18, 200, 28);
        d->Loaded();
        return d;
    };
    ipdStKbn = date(QStringLiteral("ipdStKbn"), 12);
    make.label(boxYMD, QStringLiteral("～"), 222, 22, 20);
    ipdEdKbn = date(QStringLiteral("ipdEdKbn"), 250);
    ipdStKbn->SetHint(QStringLiteral("開始日"));
    ipdEdKbn->SetHint(QStringLiteral("終了日"));

    boxTanto = new QGroupBox(QStringLiteral(" 入力担当 "), this);
    boxTanto->setGeometry(8, 150, 544, 96);
    pnlClass = new TPanel(this, boxTanto);
    pnlClass->SetName(QStringLiteral("pnlClass"));
    pnlClass->SetBevelOuter(TPanelBevel::bvNone);
    pnlClass->SetBounds(8, 20, 528, 32);
    make.label(pnlClass, QStringLiteral("部門"), 6, 6, 70);
    edtCdClass = make.edit(pnlClass, "edtCdClass", 80, 2, 50, 3);
    edtCdClass->SetInputMode(TInputMode::imNumeric);
    edtCdClass->SetMaxLenSeisu(3);
    edtCdClass->SetMaxLenSyosu(0);
    edtCdClass->SetMaxLenMoji(3);
    edtCdClass->SetNumSpaceOK(true);
    edtCdClass->SetNumFormat(QStringLiteral("000"));
    edtCdClass->SetHint(QStringLiteral("部門"));
    btnClassList = make.button(pnlClass, "btnClassList", QStringLiteral("一覧"), 134, 2, 50);
    // If a click took the focus, leaving the code field would run its check before the list opens.
    btnClassList->setFocusPolicy(Qt::NoFocus);
    pnlNmClass = new TPanel(this, pnlClass);
    pnlNmClass->SetName(QStringLiteral("pnlNmClass"));
    pnlNmClass->SetBevelOuter(TPanelBevel::bvLowered);
    pnlNmClass->Alignment = TAlignment::taLeftJustify;
    pnlNmClass->SetBounds(190, 2, 330, 26);
    make.label(boxTanto, QStringLiteral("入力担当"), 14, 62, 70);
    cmbInpTanto = new TssComboBox(this, boxTanto);
    cmbInpTanto->SetName(QStringLiteral("cmbInpTanto"));
    cmbInpTanto->SetStyle(csDropDownList);
    cmbInpTanto->SetHint(QStringLiteral("入力担当"));
    cmbInpTanto->SetBounds(88, 58, 250, 28);

    boxPrint = new QGroupBox(QStringLiteral(" 印刷する取引の選択 "), this);
    boxPrint->setGeometry(8, 252, 544, 176);
    for (int i = 0; i < 5; ++i) {
        chkPrt[i] = make.check(boxPrint, QStringLiteral("chkPrt%1").arg(i + 1).toLatin1().constData(),
                               QString::fromUtf8(kPsSlipOutputs[i]), 24, 22 + i * 30, 240);
        btnPrt[i] = make.button(boxPrint, QStringLiteral("btnPrt%1").arg(i + 1).toLatin1().constData(),
                                QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), 300, 20 + i * 30, 100);
        btnPrt[i]->SetBounds(300, 20 + i * 30, 100, 28);
        // No tab stop: Enter and Tab go from one tick box to the next.
        btnPrt[i]->setFocusPolicy(Qt::ClickFocus);
        // The index is captured by value, so each button keeps its own output number.
        btnPrt[i]->OnClick = [this, i](TObject*) { btnPrtClick(i + 1); };
    }
    btnSkyPDF = make.button(this, "btnSkyPDF", LoadStr(1011), 8, 440, 110);
    btnOK = make.button(this, "btnOK", QStringLiteral("印刷開始"), 330, 440, 110);
    btnCancel = make.button(this, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 444, 440, 110);

    QWidget* order[] = {rbtnKbn1, rbtnKbn2, ipdStKbn, ipdEdKbn, edtCdClass, cmbInpTanto, chkPrt[0], chkPrt[1],
                        chkPrt[2], chkPrt[3], chkPrt[4], btnOK, btnCancel, btnSkyPDF};
    // Chains the controls in pairs, each call building on the one before, so the array must be in
    // the order wanted.
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The clicked signal comes from the user, not from SetChecked. FormShow therefore has to
    // disable the dates itself when it selects the first choice.
    QObject::connect(rbtnKbn1, &QRadioButton::clicked, this, [this] { rbtnKbn1Click(); });
    QObject::connect(rbtnKbn2, &QRadioButton::clicked, this, [this] { rbtnKbn2Click(); });
    // A step back with F1 is over once the control it left is left: only a
    // date left by it goes on back.
    std::vector<TWinControl*> plain = {rbtnKbn1, rbtnKbn2, cmbInpTanto, btnClassList, btnOK, btnCancel, btnSkyPDF};
    for (int i = 0; i < 5; ++i) {
        plain.push_back(chkPrt[i]);
        plain.push_back(btnPrt[i]);
    }
    for (TWinControl* c : plain)
        c->OnExit = [this](TObject*) { bF1Flg = false; };
    ipdStKbn->OnExit = [this](TObject*) { ipdStKbnExit(); };
    ipdEdKbn->OnExit = [this](TObject*) { ipdEdKbnExit(); };
    edtCdClass->OnEnter = [this](TObject*) { edtCdClassEnter(); };
    edtCdClass->OnExit = [this](TObject*) { pnlClassExit(); };
    btnClassList->OnClick = [this](TObject*) { btnClassListClick(); };
    btnOK->OnClick = [this](TObject*) { btnOKClick(false); };
    btnSkyPDF->OnClick = [this](TObject*) { btnSkyPDFClick(); };
    btnCancel->OnClick = [this](TObject*) { Close(); };

    // Comes last, when all controls and handlers exist.
    DoCreate();
}

TFMQBPSSLIP::~TFMQBPSSLIP()
{
    DoDestroy();
}

void TFMQBPSSLIP::Execute(const QString& LK_Menu)
{
    // Stored before Show, because FormShow ticks the list that belongs to this menu.
    stMenu = LK_Menu;
    bF1Flg = false;
    Show();
}

Word TFMQBPSSLIP::Return()
{
    Release();
    return 121;
}

void TFMQBPSSLIP::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_031::FormClose(Sender, Action);
    // Closing frees the dialog, so a caller must not use its pointer afterwards.
    Action = TCloseAction::caFree;
}

void TFMQBPSSLIP::DisableDates()
{
    for (TaaInputDate* d : {ipdStKbn, ipdEdKbn}) {
        d->SetEnabled(false);
        d->SetInnerColor(kPsSlipGrey);
    }
}

void TFMQBPSSLIP::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // The module takes the menu id of its owner when it is made: made once
    // the dialog has it, it lives as long as the dialog.
    if (!FMQBSTSLIP)
        FMQBSTSLIP = new TFMQBSTSLIP(this);
    iItYMD = TLK_EXEINFO.WorkYmd;
    // The allowed dates run from the start of period FViewStartIdx to the end of period 62.
    // Without the master module the start period is 60.
    FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 60;
    if (DM_MOSINFO) {
        iStYMD = DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("ST_YMD"));
        iEdYMD = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    }
    TStringList items;
    QStringList users;
    if (DMQB_MASTER)
        DMQB_MASTER->MakeInpTanto(&items, users);
    QStringList texts;
    lstUser.clear();
    // lstUser runs parallel to the combo box, and SetPrintCondition looks up the user by the item
    // index. A user list shorter than the items gives empty names instead of failing.
    for (int i = 0; i < items.Count(); ++i) {
        texts << items.Strings(i);
        lstUser << TUser_Rec{users.value(i).left(20)};
    }
    cmbInpTanto->SetItems(texts);
    cmbInpTanto->SetItemIndex(texts.isEmpty() ? -1 : 0);
    rbtnKbn1->SetChecked(true);
    rbtnKbn2->SetChecked(false);
    DisableDates();
    if (DMQB_MASTER)
        DMQB_MASTER->InitializeLK_APIPDT(LK_APIPDT);
    for (TssCheckBox* c : chkPrt)
        c->SetChecked(false);
    // Other menu names leave all boxes unticked, and the daily totals are not preselected by any.
    if (stMenu == QLatin1String("URIAGE"))
        chkPrt[0]->SetChecked(true);
    else if (stMenu == QLatin1String("NYUKIN"))
        chkPrt[1]->SetChecked(true);
    else if (stMenu == QLatin1String("SIIRE"))
        chkPrt[2]->SetChecked(true);
    else if (stMenu == QLatin1String("SIHARAI"))
        chkPrt[3]->SetChecked(true);
    // Hidden if PDF output is not allowed, greyed if it is allowed but no writer is available.
    btnSkyPDF->setVisible(IsPdfOpenAllowed());
    btnSkyPDF->setEnabled(IsPdfWriterAvailable());
    btnSkyPDF->SetCaption(LoadStr(1011));
    rbtnKbn1->SetFocus();
}

void TFMQBPSSLIP::rbtnKbn1Click()
{
    // The dates are emptied as well as disabled: SetPrintCondition checks them for both choices,
    // and a leftover date outside the range would block printing.
    DisableDates();
    ipdStKbn->Clear();
    ipdEdKbn->Clear();
}

void TFMQBPSSLIP::rbtnKbn2Click()
{
    for (TaaInputDate* d : {ipdStKbn, ipdEdKbn}) {
        d->SetEnabled(true);
        d->SetInnerColor(clWhite);
    }
    // The work date is filled in only when both fields are empty, so a date already entered is
    // kept.
    if (ipdStKbn->Date()->IsEmpty() && ipdEdKbn->Date()->IsEmpty() && iItYMD > 0) {
        ipdStKbn->Date()->SetSeirekiINT(iItYMD);
        ipdEdKbn->Date()->SetSeirekiINT(iItYMD);
    }
}

bool TFMQBPSSLIP::DateInRange(int Ymd) const
{
    return Ymd > 0 && Ymd >= iStYMD && Ymd <= iEdYMD;
}

// Lets the user leave a wrong date for the cancel button without being sent back to it.
bool TFMQBPSSLIP::FocusGoesToCancel() const
{
    return QApplication::focusWidget() == btnCancel;
}

// An empty start passes here; whether it is acceptable depends on the end date. A refusal sets
// bErrFlg, which SetPrintCondition clears before checking anew.
bool TFMQBPSSLIP::CheckStartDate()
{
    const int st = PsSlipDateOf(ipdStKbn);
    if (st == 0 || DateInRange(st))
        return true;
    bErrFlg = true;
    ipdStKbn->SetFocus();
    return false;
}

// An empty end passes, so a start date alone gives a range with no upper limit.
bool TFMQBPSSLIP::CheckEndDate()
{
    const int st = PsSlipDateOf(ipdStKbn);
    const int ed = PsSlipDateOf(ipdEdKbn);
    if (ed == 0)
        return true;
    // An end before the start, a start out of the range (also an empty
    // one: an end date alone is refused) go back to the start.
    if ((st > 0 && ed < st) || !DateInRange(st)) {
        bErrFlg = true;
        ipdStKbn->SetFocus();
        return false;
    }
    if (!DateInRange(ed)) {
        bErrFlg = true;
        ipdEdKbn->SetFocus();
        return false;
    }
    return true;
}

void TFMQBPSSLIP::ipdStKbnExit()
{
    if (bF1Flg) {
        // Cleared before the focus moves, so one F1 goes back by one field. Going back skips the
        // date check.
        bF1Flg = false;
        rbtnKbn2->SetFocus();
        return;
    }
    if (!FocusGoesToCancel())
        CheckStartDate();
}

void TFMQBPSSLIP::ipdEdKbnExit()
{
    if (bF1Flg) {
        bF1Flg = false;
        ipdStKbn->SetFocus();
        return;
    }
    if (!FocusGoesToCancel())
        CheckEndDate();
}

void TFMQBPSSLIP::edtCdClassEnter()
{
    const QString t = edtCdClass->Text().trimmed();
    // -1 stands for an empty field; it cannot clash with a code, as 0 is the lowest value the
    // digits can give.
    OldValue = t.isEmpty() ? -1 : t.toInt();
}

// Settles the code in one of four ways: F1 puts the old value back, an empty field clears the
// name, a known code shows its name, and an unknown one is replaced by the old value. In the last
// case the focus returns only if Enter was pressed; a click or Tab may move on.
void TFMQBPSSLIP::pnlClassExit()
{
    auto restore = [this] {
        // Written with three digits, so 7 comes back as 007.
        edtCdClass->SetText(OldValue == -1 ? QString() : QString::asprintf("%03d", OldValue));
    };
    if (LastKey() == VK_F1) {
        restore();
        return;
    }
    const QString t = edtCdClass->Text().trimmed();
    if (t.isEmpty()) {
        pnlNmClass->SetCaption(QString());
        return;
    }
    QString name;
    if (GetClssNameOrClear(t.toInt(), name, true)) {
        pnlNmClass->SetCaption(QStringLiteral(" ") + name);
        return;
    }
    restore();
    if (LastKey() == VK_RETURN)
        edtCdClass->SetFocus();
}

void TFMQBPSSLIP::btnClassListClick()
{
    // Entering the code from elsewhere remembers its value; from the code
    // itself (F2) the value held on entering stays the one F1 or a refused
    // code puts back.
    edtCdClass->SetFocus();
    // 13 means a code was chosen. The last key is cleared first, or an F1 pressed earlier would
    // make the exit routine undo the choice; then the routine is run by hand to show the new name.
    if (PickClssCodeToEdit(edtCdClass, this) == 13) {
        SetLastKey(0);
        pnlClassExit();
    }
    edtCdClass->SetFocus();
}

void TFMQBPSSLIP::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Each key clears the flag, so only an F1 that directly caused the exit counts as a step back.
    bF1Flg = false;
    if (Shift.Empty() && Key == VK_F2 && QApplication::focusWidget() == edtCdClass) {
        // The key is recorded here because this branch returns before the base handler.
        SetLastKey(Key);
        Key = 0;
        btnClassListClick();
        return;
    }
    if (Shift.Empty() && Key == VK_F1) {
        QWidget* f = QApplication::focusWidget();
        // The two choices are the first controls, so F1 is swallowed here.
        if (f == rbtnKbn1 || f == rbtnKbn2) {
            SetLastKey(Key);
            Key = 0;
            return;
        }
        // Set before the base handler runs, since an exit it causes reads the flag.
        bF1Flg = true;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// Has to run before each output, as SetOutputCondition(5) overwrites several fields set here. On a
// refused date it returns false with the focus on the field at fault and the record untouched.
bool TFMQBPSSLIP::SetPrintCondition()
{
    bErrFlg = false;
    CheckStartDate();
    // The end is checked only after the start has passed, so that a second refusal does not move
    // the focus again.
    if (!bErrFlg)
        CheckEndDate();
    if (bErrFlg)
        return false;
    if (rbtnKbn1->Checked()) {
        LK_APIPDT.Prt_Moni = 0;
        LK_APIPDT.St_Trd_YMD = -1;
        LK_APIPDT.Ed_Trd_YMD = -1;
    } else {
        LK_APIPDT.Prt_Moni = -1;
        const int st = PsSlipDateOf(ipdStKbn);
        const int ed = PsSlipDateOf(ipdEdKbn);
        // A date not entered goes in as -1, not as the 0 from PsSlipDateOf.
        LK_APIPDT.St_Trd_YMD = st > 0 ? st : -1;
        LK_APIPDT.Ed_Trd_YMD = ed > 0 ? ed : -1;
    }
    const int u = cmbInpTanto->ItemIndex();
    // With no user selected the index is -1 and the user condition is left empty.
    StrToFixed(LK_APIPDT.User_ID, 20, u >= 0 && u < lstUser.size() ? lstUser.at(u).Name.left(20) : QString());
    LK_APIPDT.Prt_Nikkei = -1;
    StrToFixed(LK_APIPDT.Order, 12, QStringLiteral("INP_YMD"));
    LK_APIPDT.Is_Dsp_Muko = true;
    return true;
}

void TFMQBPSSLIP::SetClassCondition()
{
    const QString t = edtCdClass->Text().trimmed();
    // An empty department goes in as -1, since 0 would be taken for a code.
    LK_APIPDT.Clss_CD = t.isEmpty() ? -1 : t.toInt();
}

void TFMQBPSSLIP::SetOutputCondition(int Output)
{
    TLK_APIPDT& c = LK_APIPDT;
    // The record outlives the call, so flags of an earlier output must be cleared first.
    c.Is_Kakeuri = c.Is_Genuri = c.Is_Nyukin = c.Is_Kakesi = c.Is_Gensi = c.Is_Siharai = false;
    const bool peer = TLK_EXEINFO.PcRole == 1;
    c.Is_QBPC = peer;
    switch (Output) {
    case 0:
        StrToFixed(c.Menu, 2, QStringLiteral("UR"));
        // Only the joined report looks at the tick boxes; a preview sets its own flags whatever is
        // ticked.
        c.Is_Kakeuri = c.Is_Genuri = chkPrt[0]->Checked();
        c.Is_Nyukin = chkPrt[1]->Checked();
        c.Is_Kakesi = c.Is_Gensi = chkPrt[2]->Checked();
        c.Is_Siharai = chkPrt[3]->Checked();
        break;
    case 1:
        StrToFixed(c.Menu, 2, QStringLiteral("UR"));
        c.Is_Kakeuri = c.Is_Genuri = true;
        break;
    case 2:
        StrToFixed(c.Menu, 2, QStringLiteral("UR"));
        c.Is_Nyukin = true;
        break;
    case 3:
        StrToFixed(c.Menu, 2, QStringLiteral("SI"));
        c.Is_Kakesi = c.Is_Gensi = true;
        break;
    case 4:
        StrToFixed(c.Menu, 2, QStringLiteral("SI"));
        c.Is_Siharai = true;
        break;
    default:
        StrToFixed(c.Menu, 2, QString());
        // The daily totals take all kinds of trade. The condition for unprinted slips moves from
        // Prt_Moni to Prt_Nikkei, so slips already printed on a list are not shut out of the
        // totals.
        c.Is_Kakeuri = c.Is_Genuri = c.Is_Nyukin = c.Is_Kakesi = c.Is_Gensi = c.Is_Siharai = true;
        StrToFixed(c.Order, 12, QStringLiteral("TRD_YMD"));
        c.Prt_Moni = -1;
        c.Is_Dsp_Muko = false;
        c.Prt_Nikkei = rbtnKbn1->Checked() ? 0 : -1;
        c.Is_QBPC = false;
        break;
    }
}

// Creates the report, runs it and returns its result. The lambda is generic because the two report
// classes take different Execute arguments but share the rest. With Log given, the sequence number
// and titles go in before the run and come back after it, so the next report continues from there;
// previews pass none.
Word TFMQBPSSLIP::RunOutput(int Output, TLogHandOver* Log)
{
    SetOutputCondition(Output);
    auto run = [&](auto* Report, auto&& Call) {
        // Frees the report on each way out, also when its Execute throws.
        std::unique_ptr<std::remove_pointer_t<decltype(Report)>> r(Report);
        r->SetMenuString(MenuString());
        if (Log) {
            r->SetLogSeq(Log->Seq);
            r->TitleList()->SetCommaText(Log->Titles);
        }
        const Word w = Call(r.get());
        if (Log) {
            Log->Seq = r->LogSeq();
            Log->Titles = r->TitleList()->CommaText();
        }
        return w;
    };
    if (Output == 5)
        return run(TFMQBPR_001::Create<TFMQBPRNIKKEIHYO>(this), [&](TFMQBPRNIKKEIHYO* r) {
            return r->Execute(QStringLiteral("取引区分別日計表"), LK_APIPDT, FMQBSTSLIP);
        });
    // The joined report has no section of its own and starts with the title of section 1.
    const QString title = Output == 0 ? TFMQBPRSLIP::SectionTitle(1) : TFMQBPRSLIP::SectionTitle(Output);
    return run(TFMQBPR_001::Create<TFMQBPRSLIP>(this), [&](TFMQBPRSLIP* r) {
        return r->Execute(title, 0, LK_APIPDT, FMQBSTSLIP);
    });
}

bool TFMQBPSSLIP::CanOutput()
{
    // Printing is an output of the menu: the user needs its output right.
    if (CanOutputMenu(MenuString()))
        return true;
    WarningMessage(QStringLiteral("印刷する権限がありません。"));
    return false;
}

void TFMQBPSSLIP::btnPrtClick(int Output)
{
    // Marked before the checks: a preview needs no printer.
    TPreviewMark preview;
    if (CheckPrintStart() != 0 || !CanOutput())
        return;
    SetClassCondition();
    if (!SetPrintCondition())
        return;
    const Word w = RunOutput(Output, nullptr);
    // Only 121 brings up a message, the same one btnOKClick shows when nothing was printed.
    if (w == 121)
        InfoMessage(LoadStr(4424));
}

void TFMQBPSSLIP::btnOKClick(bool Pdf)
{
    (void)Pdf;
    // The printer check runs only once the driver is ready, and a failure of either ends the run
    // before the conditions are read.
    if (IsCloudEdition() && (!WaitForPrinterDriver() || !CheckRemotePrinter()))
        return;
    if (CheckPrintStart() != 0 || !CanOutput() || !SetPrintCondition())
        return;
    SetClassCondition();
    TLogHandOver log;
    bool printed = false;
    // The daily totals after the lists add up the lines the lists read
    // rather than reading them again; nothing is kept past this run.
    struct TKeptGuard {
        TFMQBSTSLIP* Dm;
        // Runs on each return and on an exception, so kept lines cannot reach a later preview or
        // print.
        ~TKeptGuard()
        {
            if (!Dm)
                return;
            Dm->KeepDayLines = false;
            Dm->ClearKeptDayLines();
        }
    } kept{FMQBSTSLIP};
    if (chkPrt[0]->Checked() || chkPrt[1]->Checked() || chkPrt[2]->Checked() || chkPrt[3]->Checked()) {
        // Lines are kept only if the daily totals follow. Keeping stops right after the lists,
        // while the lines themselves stay until the guard clears them.
        FMQBSTSLIP->KeepDayLines = chkPrt[4]->Checked();
        const Word w = RunOutput(0, &log);
        FMQBSTSLIP->KeepDayLines = false;
        // A result of 3 ends the whole run, including the daily totals still to come, without a
        // message.
        if (w == 3)
            return;
        // Only 13 counts as printed. The update must wait for it, or slips that never reached
        // paper would drop out of the next run for unprinted ones.
        if (w == 13) {
            printed = true;
            FMQBSTSLIP->UpDateMoni();
        }
    }
    if (chkPrt[4]->Checked()) {
        // Runs after the lists because it changes conditions they need, and it takes over their
        // log sequence and titles.
        const Word w = RunOutput(5, &log);
        if (w == 3)
            return;
        if (w == 13) {
            printed = true;
            FMQBSTSLIP->UpDateNikkei();
        }
    }
    // Also reached when no box was ticked.
    if (!printed)
        InfoMessage(LoadStr(4424));
}

void TFMQBPSSLIP::btnSkyPDFClick()
{
    // Asked before the PDF output is opened, although btnOKClick asks again: a user without the
    // right must not open one.
    if (!CanOutput())
        return;
    const bool lists = chkPrt[0]->Checked() || chkPrt[1]->Checked() || chkPrt[2]->Checked() || chkPrt[3]->Checked();
    BeginPdfOutput();
    // Announced once the output is open (its start counts one report).
    SetPdfReportCount(lists && chkPrt[4]->Checked() ? 2 : 1);
    try {
        btnOKClick(true);
    } catch (...) {
        // The output is closed on failure too, before the exception goes on to the caller.
        EndPdfOutput();
        throw;
    }
    EndPdfOutput();
}
