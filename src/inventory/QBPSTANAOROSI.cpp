/*
 * Asks for the conditions of the stocktaking list and serves two uses, told apart by IsPrintRole:
 * a modeless print dialog opened by ExecuteShow, and a modal one opened by ExecuteShowModal that
 * hands the conditions back to its caller. The conditions live in members: the opening methods set
 * them, the first FormActivate copies them into the controls, and CollectValues reads them back
 * once CheckValues has passed. Output then runs the report, while ConfirmOK sets RetKey to 13 and
 * closes. When warehouse stock is kept, the modal use takes a single known warehouse, which
 * CheckSokoCode enforces by going back to the last good code in FSkOld.
 */
#include "inventory/QBPSTANAOROSI.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssEditCode.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inventory/QBDMSTOCK.h"
#include "inventory/QBInventoryHooks.h"
#include "inventory/QBPRTANAOROSI.h"
#include "masters/QBDaityoParts.h"
#include "masters/QBWNSoko.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QGroupBox>
#include <memory>

namespace {

TLabel* TnLabel(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetName(Name);
    l->SetCaption(Caption);
    // Labels sit 3 lower than the given Y, so their text lines up with an edit field placed at the
    // same Y.
    l->SetBounds(X, Y + 3, W, 18);
    return l;
}

TssButton* TnButton(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W,
                    int H = 26)
{
    auto* b = new TssButton(Owner, Parent);
    b->SetName(Name);
    b->SetCaption(Caption);
    b->SetBounds(X, Y, W, H);
    return b;
}

// Digits sets both the longest input and the zero-filled format: 6 gives "000000". Blank input is
// allowed and stands for an open end.
TssEdit* TnNumEdit(TComponent* Owner, QWidget* Parent, const QString& Name, int Digits, int X, int Y, int W,
                   const QString& Hint)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetInputMode(imNumeric);
    e->SetMaxLenSeisu(Digits);
    e->SetMaxLenSyosu(0);
    e->SetMaxLenMoji(Digits);
    e->SetNumSpaceOK(true);
    e->SetNumFormat(QString(Digits, QLatin1Char('0')));
    e->SetHint(Hint);
    e->SetBounds(X, Y, W, 24);
    return e;
}

// Layout stacks the group boxes from these values: the y of the first group, the height of a group
// and the gap between two.
constexpr int kPsWidth = 560;
constexpr int kPsSokoTop = 104;
constexpr int kPsGroupH = 92;
constexpr int kPsGap = 8;

} // namespace

TFMQBPSTANAOROSI::TFMQBPSTANAOROSI(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBPSTANAOROSI"));
    setProperty("QBClassName", QStringLiteral("TFMQBPSTANAOROSI"));
    SetCaption(QStringLiteral("商品棚卸し表の印刷条件指定"));

    lblProcYM = TnLabel(this, this, QStringLiteral("lblProcYM"), QStringLiteral("年月指定"), 16, 10, 70);
    cbxProcYM = new TssComboBox(this, this);
    cbxProcYM->SetName(QStringLiteral("cbxProcYM"));
    cbxProcYM->SetStyle(csDropDownList);
    cbxProcYM->SetHint(QStringLiteral("年月"));
    cbxProcYM->SetBounds(90, 10, 170, 26);

    grpOrder = new QGroupBox(QStringLiteral("出力順番"), this);
    grpOrder->setObjectName(QStringLiteral("grpOrder"));
    grpOrder->setGeometry(8, 42, kPsWidth - 16, 54);
    rbCode = new TssRadioButton(this, grpOrder);
    rbCode->SetName(QStringLiteral("rbCode"));
    rbCode->SetCaption(QStringLiteral("商品コード順"));
    rbCode->SetBounds(16, 22, 150, 24);
    rbIni = new TssRadioButton(this, grpOrder);
    rbIni->SetName(QStringLiteral("rbIni"));
    rbIni->SetCaption(QStringLiteral("頭文字順"));
    rbIni->SetBounds(190, 22, 150, 24);
    rbGr = new TssRadioButton(this, grpOrder);
    rbGr->SetName(QStringLiteral("rbGr"));
    rbGr->SetCaption(QStringLiteral("商品組順"));
    rbGr->SetBounds(364, 22, 150, 24);
    rbCode->SetChecked(true);

    // Warehouse, goods group and goods; created in this order for the tab
    // order (top to bottom).
    grpSoko = new QGroupBox(QStringLiteral("倉庫"), this);
    grpSoko->setObjectName(QStringLiteral("grpSoko"));
    lblSkStart = TnLabel(this, grpSoko, QStringLiteral("lblSkStart"), QStringLiteral("開始"), 12, 22, 40);
    edtSkMin = TnNumEdit(this, grpSoko, QStringLiteral("edtSkMin"), 6, 56, 22, 80, QStringLiteral("倉庫コード"));
    edtSkMin->SetNumLimitMin(0);
    edtSkMin->SetNumLimitMax(999999);
    lblSkMinNm = TnLabel(this, grpSoko, QStringLiteral("lblSkMinNm"), QString(), 142, 22, 320);
    btnSkMin = TnButton(this, grpSoko, QStringLiteral("btnSkMin"), QStringLiteral("一覧"), 470, 21, 60);
    lblSkEnd = TnLabel(this, grpSoko, QStringLiteral("lblSkEnd"), QStringLiteral("終了"), 12, 54, 40);
    edtSkMax = TnNumEdit(this, grpSoko, QStringLiteral("edtSkMax"), 6, 56, 54, 80, QStringLiteral("倉庫コード"));
    edtSkMax->SetNumLimitMin(0);
    edtSkMax->SetNumLimitMax(999999);
    lblSkMaxNm = TnLabel(this, grpSoko, QStringLiteral("lblSkMaxNm"), QString(), 142, 54, 320);
    btnSkMax = TnButton(this, grpSoko, QStringLiteral("btnSkMax"), QStringLiteral("一覧"), 470, 53, 60);

    grpGr = new QGroupBox(QStringLiteral("商品組"), this);
    grpGr->setObjectName(QStringLiteral("grpGr"));
    TnLabel(this, grpGr, QStringLiteral("lblGrStart"), QStringLiteral("開始"), 12, 22, 40);
    edtGrMin = TnNumEdit(this, grpGr, QStringLiteral("edtGrMin"), 3, 56, 22, 50, QStringLiteral("商品組コード"));
    lblGrMinNm = TnLabel(this, grpGr, QStringLiteral("lblGrMinNm"), QString(), 112, 22, 350);
    btnGrMin = TnButton(this, grpGr, QStringLiteral("btnGrMin"), QStringLiteral("一覧"), 470, 21, 60);
    TnLabel(this, grpGr, QStringLiteral("lblGrEnd"), QStringLiteral("終了"), 12, 54, 40);
    edtGrMax = TnNumEdit(this, grpGr, QStringLiteral("edtGrMax"), 3, 56, 54, 50, QStringLiteral("商品組コード"));
    lblGrMaxNm = TnLabel(this, grpGr, QStringLiteral("lblGrMaxNm"), QString(), 112, 54, 350);
    btnGrMax = TnButton(this, grpGr, QStringLiteral("btnGrMax"), QStringLiteral("一覧"), 470, 53, 60);

    grpGoods = new QGroupBox(QStringLiteral("商品"), this);
    grpGoods->setObjectName(QStringLiteral("grpGoods"));
    // Goods codes are text and not numbers, so these fields get no digit count or number format.
    auto codeEdit = [this](const QString& Name, int Y) {
        auto* e = new TssEdit(this, grpGoods);
        e->SetName(Name);
        e->SetInputMode(imX_Hankaku);
        e->SetMaxLenMoji(16);
        e->SetHint(QStringLiteral("商品コード"));
        e->SetBounds(56, Y, 150, 24);
        return e;
    };
    TnLabel(this, grpGoods, QStringLiteral("lblCodeStart"), QStringLiteral("開始"), 12, 22, 40);
    edtCodeMin = codeEdit(QStringLiteral("edtCodeMin"), 22);
    lblCodeMinNm = TnLabel(this, grpGoods, QStringLiteral("lblCodeMinNm"), QString(), 212, 22, 250);
    btnCodeMin = TnButton(this, grpGoods, QStringLiteral("btnCodeMin"), QStringLiteral("一覧"), 470, 21, 60);
    TnLabel(this, grpGoods, QStringLiteral("lblCodeEnd"), QStringLiteral("終了"), 12, 54, 40);
    edtCodeMax = codeEdit(QStringLiteral("edtCodeMax"), 54);
    lblCodeMaxNm = TnLabel(this, grpGoods, QStringLiteral("lblCodeMaxNm"), QString(), 212, 54, 250);
    btnCodeMax = TnButton(this, grpGoods, QStringLiteral("btnCodeMax"), QStringLiteral("一覧"), 470, 53, 60);

    // The y of 0 is a placeholder for the bottom buttons; Layout moves them below the last group.
    btnPdf = TnButton(this, this, QStringLiteral("btnPdf"), QStringLiteral("PDF"), 8, 0, 104, 32);
    btnPrint = TnButton(this, this, QStringLiteral("btnPrint"), QStringLiteral("印刷開始"), 224, 0, 104, 32);
    btnPreview = TnButton(this, this, QStringLiteral("btnPreview"), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), 336, 0, 104, 32);
    btnCancel = TnButton(this, this, QStringLiteral("btnCancel"), QStringLiteral("ｷｬﾝｾﾙ"), 448, 0, 104, 32);
    // The list buttons are pressed with the mouse or F2; Enter passes them.
    for (TssButton* b : {btnSkMin, btnSkMax, btnGrMin, btnGrMax, btnCodeMin, btnCodeMax})
        b->setFocusPolicy(Qt::NoFocus);
    setTabOrder(btnPdf, btnPrint);

    for (TssEdit* e : {edtSkMin, edtSkMax, edtGrMin, edtGrMax, edtCodeMin, edtCodeMax}) {
        e->OnEnter = [this, e](TObject*) { CodeEnter(e); };
        e->OnExit = [this, e](TObject*) { CodeExit(e); };
    }
    btnSkMin->OnClick = [this](TObject*) { OpenList(edtSkMin); };
    btnSkMax->OnClick = [this](TObject*) { OpenList(edtSkMax); };
    btnGrMin->OnClick = [this](TObject*) { OpenList(edtGrMin); };
    btnGrMax->OnClick = [this](TObject*) { OpenList(edtGrMax); };
    btnCodeMin->OnClick = [this](TObject*) { OpenList(edtCodeMin); };
    btnCodeMax->OnClick = [this](TObject*) { OpenList(edtCodeMax); };
    btnPrint->OnClick = [this](TObject*) { Output(0); };
    // This button has two jobs: preview in the print role, OK in the modal one, where FormShow
    // changes its caption to match.
    btnPreview->OnClick = [this](TObject*) {
        if (IsPrintRole())
            Output(1);
        else
            ConfirmOK();
    };
    btnPdf->OnClick = [this](TObject*) { Output(2); };
    btnCancel->OnClick = [this](TObject*) {
        // Tells the modal caller that the user cancelled. Any value other than 13 leaves the
        // caller's conditions as they were.
        if (!IsPrintRole())
            RetKey = 3;
        Close();
    };

    // Must be filled before a dialog is opened: ExecuteShow picks the current month from it and
    // FProcPos searches it.
    aryYMD = ReadProcYMD();
    QStringList months;
    if (DM_MOSINFO) {
        TStringList l;
        // The same four months, indexes 59 to 62, that ReadProcYMD reads. A position in the list
        // is therefore also an index into aryYMD, which FProcPos, CollectValues and Output rely
        // on.
        DM_MOSINFO->SetProcYMList(59, 62, &l);
        for (int i = 0; i < l.Count(); ++i)
            months << l.Strings(i);
    }
    cbxProcYM->SetItems(months);
    Layout();
    DoCreate();
}

TFMQBPSTANAOROSI::~TFMQBPSTANAOROSI()
{
    DoDestroy();
}

// Packs the months into one array: 0 to 3 hold PROC_YM and 4 to 7 the ED_YMD of the same months,
// so month i has its end date at i + 4. Without the module all entries are 0.
std::array<int, 8> TFMQBPSTANAOROSI::ReadProcYMD()
{
    std::array<int, 8> a{};
    if (!DM_MOSINFO)
        return a;
    for (int i = 0; i < 4; ++i) {
        a[i] = DM_MOSINFO->AsInteger(59 + i, QStringLiteral("PROC_YM"));
        a[i + 4] = DM_MOSINFO->AsInteger(59 + i, QStringLiteral("ED_YMD"));
    }
    return a;
}

// Finds the first month that has not ended by the work date, which needs the end dates in
// ascending order. With ends 100, 200, 300 and 400, a work date of 150 gives the second month, 200
// still the second, and 450, past them all, the last.
int TFMQBPSTANAOROSI::CurrentProcYM(const std::array<int, 8>& aryYMD)
{
    const int today = TLK_EXEINFO.WorkYmd;
    for (int i = 0; i < 4; ++i)
        if (today <= aryYMD[i + 4])
            return aryYMD[i];
    return aryYMD[3];
}

// The list position of iProcYM, which may come from a caller and need not be among the four
// months.
int TFMQBPSTANAOROSI::FProcPos() const
{
    for (int i = 0; i < 4; ++i)
        if (aryYMD[i] == iProcYM)
            return i;
    return 1; // the first open month
}

// The members must be set before Show, since showing and activating the form reads them. -1 marks
// an open end of a numeric range, an empty string one of the goods range.
void TFMQBPSTANAOROSI::ExecuteShow()
{
    sOrder = QStringLiteral("GOODS_CD");
    sCodeMin.clear();
    sCodeMax.clear();
    iGrMin = iGrMax = -1;
    iProcYM = CurrentProcYM(aryYMD);
    sMenu = QStringLiteral("PR");
    iSkMin = iSkMax = -1;
    Show();
}

// The arguments go in as starting values and come back changed only after OK.
Word TFMQBPSTANAOROSI::ExecuteShowModal(QString& LK_ORDER, QString& LK_CODE_MIN, QString& LK_CODE_MAX, int& LK_GR_MIN,
                                        int& LK_GR_MAX, int& LK_PROC_YM, int& LK_SK_MIN)
{
    sOrder = LK_ORDER;
    sCodeMin = LK_CODE_MIN;
    sCodeMax = LK_CODE_MAX;
    iGrMin = LK_GR_MIN;
    iGrMax = LK_GR_MAX;
    iProcYM = LK_PROC_YM;
    iSkMin = LK_SK_MIN;
    // This use takes one warehouse, passed in and out as LK_SK_MIN, so there is no end of a range.
    iSkMax = -1;
    sMenu = QStringLiteral("RC");
    // Cleared first, so that a dialog closed in some way other than its buttons answers 0 and not
    // the key of an earlier run.
    RetKey = 0;
    ShowModal();
    if (RetKey == 13) {
        LK_ORDER = sOrder;
        LK_CODE_MIN = sCodeMin;
        LK_CODE_MAX = sCodeMax;
        LK_GR_MIN = iGrMin;
        LK_GR_MAX = iGrMax;
        LK_PROC_YM = iProcYM;
        LK_SK_MIN = iSkMin;
    }
    return RetKey;
}

// Stacks the groups from the top and closes the gap when there is no warehouse group. With it the
// groups start at 104, 204 and 304, the buttons at 408 and the height is 452; without it goods
// groups start at 104, goods at 204, the buttons at 308 and the height is 352.
void TFMQBPSTANAOROSI::Layout()
{
    // Without the control module the warehouse group is shown.
    bool soko = true;
    if (DM_CTRLINFO)
        soko = DM_CTRLINFO->AsInteger(QStringLiteral("IS_SOKO_STOCK")) != 0;
    grpSoko->setVisible(soko);
    int top = kPsSokoTop;
    grpSoko->setGeometry(8, top, kPsWidth - 16, kPsGroupH);
    if (soko)
        top += kPsGroupH + kPsGap;
    grpGr->setGeometry(8, top, kPsWidth - 16, kPsGroupH);
    top += kPsGroupH + kPsGap;
    grpGoods->setGeometry(8, top, kPsWidth - 16, kPsGroupH);
    top += kPsGroupH + 12;
    for (TssButton* b : {btnPdf, btnPrint, btnPreview, btnCancel})
        b->move(b->x(), top);
    SetClientSize(kPsWidth, top + 44);
}

void TFMQBPSTANAOROSI::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Done again on show, because the warehouse setting may have changed since the constructor
    // ran.
    Layout();
    const bool pr = IsPrintRole();
    SetCaption(pr ? QStringLiteral("商品棚卸し表の印刷条件指定") : QStringLiteral("表示条件指定"));
    grpOrder->setTitle(pr ? QStringLiteral("出力順番") : QStringLiteral("表示順番"));
    // The modal use prints nothing, so its print and PDF buttons go, and so does the list button
    // of the warehouse end.
    btnPrint->setVisible(pr);
    btnPdf->setVisible(pr && IsPdfOpenAllowed());
    btnPdf->SetEnabled(IsPdfWriterAvailable());
    btnPreview->SetCaption(pr ? QStringLiteral("ﾌﾟﾚﾋﾞｭｰ") : QStringLiteral("ＯＫ"));
    btnSkMax->setVisible(pr);
}

void TFMQBPSTANAOROSI::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // Later activations, as when the user returns from another window, must not overwrite what has
    // been entered.
    if (FActivated)
        return;
    FActivated = true;
    const bool pr = IsPrintRole();
    cbxProcYM->SetItemIndex(FProcPos());
    if (sOrder == QLatin1String("GOODS_INI"))
        rbIni->SetChecked(true);
    else if (sOrder == QLatin1String("GOODS_GR"))
        rbGr->SetChecked(true);
    else
        rbCode->SetChecked(true);
    // A negative number is an open end and leaves the field blank, while 0 is a code and shows as
    // "000".
    edtGrMin->SetText(iGrMin < 0 ? QString() : QString::asprintf("%.3d", iGrMin));
    edtGrMax->SetText(iGrMax < 0 ? QString() : QString::asprintf("%.3d", iGrMax));
    edtCodeMin->SetText(sCodeMin);
    edtCodeMax->SetText(sCodeMax);
    for (TssEdit* e : {edtGrMin, edtGrMax, edtCodeMin, edtCodeMax})
        ShowName(e);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // 2 means that warehouses are handled, 0 that they are not. The other methods test it against
    // 0 before they look at the warehouse fields.
    Lk_kanri = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_SOKO_STOCK")) == 1 ? 2 : 0;
    if (Lk_kanri == 0) {
        for (TssEdit* e : {edtSkMin, edtSkMax}) {
            e->SetText(QString());
            e->SetEnabled(false);
        }
        lblSkMinNm->SetCaption(QString());
        lblSkMaxNm->SetCaption(QString());
        btnSkMin->SetEnabled(false);
        btnSkMax->SetEnabled(false);
        if (!pr) {
            lblSkStart->hide();
            lblSkEnd->hide();
            for (QWidget* w : std::initializer_list<QWidget*>{edtSkMax, lblSkMaxNm, btnSkMax})
                w->hide();
        }
    } else if (!pr) {
        // With a single warehouse to choose, the words for start and end and the whole second row
        // have no use.
        lblSkStart->hide();
        lblSkEnd->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{edtSkMax, lblSkMaxNm, btnSkMax})
            w->hide();
        if (iSkMin == -1) {
            edtSkMin->SetText(QString());
            ShowName(edtSkMin);
        } else {
            edtSkMin->SetText(QString::asprintf("%.6d", iSkMin));
            // Set before the check, because CheckSokoCode falls back to FSkOld when it does not
            // find the code.
            FSkOld = edtSkMin->Text();
            CheckSokoCode();
        }
    } else {
        edtSkMin->SetText(iSkMin < 0 ? QString() : QString::asprintf("%.6d", iSkMin));
        edtSkMax->SetText(iSkMax < 0 ? QString() : QString::asprintf("%.6d", iSkMax));
        ShowName(edtSkMin);
        ShowName(edtSkMax);
    }
    cbxProcYM->SetFocus();
}

// Anything not matched above gets the label of the goods end, so a new field needs its own test
// here.
TLabel* TFMQBPSTANAOROSI::NameOf(TssEdit* E) const
{
    if (E == edtSkMin)
        return lblSkMinNm;
    if (E == edtSkMax)
        return lblSkMaxNm;
    if (E == edtGrMin)
        return lblGrMinNm;
    if (E == edtGrMax)
        return lblGrMaxNm;
    if (E == edtCodeMin)
        return lblCodeMinNm;
    return lblCodeMaxNm;
}

// Only shows a name and leaves the field's text alone. A blank field shows which end of the range
// is open, and a code that is not found shows a single space.
void TFMQBPSTANAOROSI::ShowName(TssEdit* E)
{
    TLabel* l = NameOf(E);
    const QString text = E->Text().trimmed();
    const bool isEnd = E == edtSkMax || E == edtGrMax || E == edtCodeMax;
    if (text.isEmpty()) {
        l->SetCaption(isEnd ? QStringLiteral(" 最後まで") : QStringLiteral(" 最初から"));
        return;
    }
    QString nm;
    bool found = false;
    if (DMQB_MASTER) {
        if (E == edtSkMin || E == edtSkMax) {
            int kind = 0;
            found = DMQB_MASTER->GetName_SOKOMSTR(CodeOf(E), nm, kind);
        } else if (E == edtGrMin || E == edtGrMax) {
            found = DMQB_MASTER->GetName_GODSGRUP(CodeOf(E), nm, true);
        } else {
            int seq = 0;
            QString type;
            found = DMQB_MASTER->GetName_GODSMSTR(text, seq, nm, type, true);
        }
    }
    l->SetCaption(found ? QStringLiteral(" ") + nm : QStringLiteral(" "));
}

void TFMQBPSTANAOROSI::CodeEnter(TssEdit* E)
{
    // OldValue is for leaving with F1 and holds the text on entry. FSkOld is for the warehouse
    // check and also moves on when a typed code passes, so the two can differ.
    OldValue = E->Text();
    if (E == edtSkMin)
        FSkOld = E->Text();
}

void TFMQBPSTANAOROSI::CodeExit(TssEdit* E)
{
    if (LastKey() == VK_F1) {
        // Leaving backwards puts back the value the field had on entry.
        E->SetText(OldValue);
        ShowName(E);
        return;
    }
    // Where one warehouse is required, an unknown code is replaced on leaving the field. In the
    // print role it stays and is merely shown without a name.
    if (E == edtSkMin && !IsPrintRole() && Lk_kanri != 0) {
        CheckSokoCode();
        return;
    }
    ShowName(E);
}

// True only for a known code above 0, which then becomes the new fallback. Otherwise the field
// gets the last good code or is blanked. Example: with "000005" as the fallback, an unknown 999
// turns back into "000005" and the answer is false.
bool TFMQBPSTANAOROSI::CheckSokoCode()
{
    // A negative answer of CodeOf is raised to 0, and 0 can never pass the test below.
    const int code = std::max(0, CodeOf(edtSkMin));
    QString nm;
    int kind = 0;
    const bool found = DMQB_MASTER && DMQB_MASTER->GetName_SOKOMSTR(code, nm, kind);
    if (found && code > 0) {
        lblSkMinNm->SetCaption(QStringLiteral(" ") + nm);
        FSkOld = edtSkMin->Text();
        return true;
    }
    if (found) {
        // A known code of 0 or less names no warehouse of the list.
        edtSkMin->SetText(QString());
        ShowName(edtSkMin);
        return false;
    }
    // Blank or non-numeric text converts to 0, so with no earlier code to go back to the field is
    // cleared.
    const int old = FSkOld.trimmed().toInt();
    if (old > 0) {
        edtSkMin->SetText(QString::asprintf("%.6d", old));
        const bool back = DMQB_MASTER && DMQB_MASTER->GetName_SOKOMSTR(old, nm, kind);
        lblSkMinNm->SetCaption(back ? QStringLiteral(" ") + nm : QStringLiteral(" "));
    } else {
        edtSkMin->SetText(QString());
        ShowName(edtSkMin);
    }
    // False even when a good code was put back: the callers then stop, and the user sees the
    // changed code before anything is done with it.
    return false;
}

// The visibility test matters for the warehouse end, which the modal use hides. The field gets the
// focus back whether or not something was chosen.
void TFMQBPSTANAOROSI::OpenList(TssEdit* E)
{
    if (!E->isEnabled() || !E->isVisible())
        return;
    int r = 0;
    if (E == edtSkMin || E == edtSkMax) {
        int code = std::max(0, CodeOf(E));
        if (QBInventoryHooks().SelectSoko)
            r = QBInventoryHooks().SelectSoko(this, 7, code);
        else {
            std::unique_ptr<TFMQBWNSoko> l(TFMWGPR_001::Create<TFMQBWNSoko>(this));
            r = l->Execute({stJisha, stTokui, stSire}, code);
        }
        if (r == 13)
            E->SetText(QString::asprintf("%.6d", code));
    } else if (E == edtGrMin || E == edtGrMax) {
        // The two pickers take the edit field itself, so no text is set here; only the answer 13
        // is shared with the warehouse branch.
        r = PickGoodsGrCodeToEdit(E, this);
    } else {
        r = PickGoodsCodeToEdit(E, this);
    }
    if (r == 13) {
        ShowName(E);
        OldValue = E->Text();
        // A warehouse taken from the list becomes the code to fall back to if a later entry is
        // unknown.
        if (E == edtSkMin)
            FSkOld = E->Text();
    }
    E->SetFocus();
}

// Checks warehouse, goods group and goods in that order and puts the focus on the first field that
// fails. A range is compared only when both ends are given, and equal ends pass.
bool TFMQBPSTANAOROSI::CheckValues()
{
    if (IsPrintRole() && Lk_kanri != 0) {
        const int st = CodeOf(edtSkMin), ed = CodeOf(edtSkMax);
        if (st >= 0 && ed >= 0 && st > ed) {
            edtSkMin->SetFocus();
            return false;
        }
    }
    // Checked again although CodeExit does so too, since the button can be reached without leaving
    // the field first.
    if (!IsPrintRole() && Lk_kanri != 0) {
        if (!CheckSokoCode()) {
            edtSkMin->SetFocus();
            return false;
        }
    }
    const int gs = CodeOf(edtGrMin), ge = CodeOf(edtGrMax);
    if (gs >= 0 && ge >= 0 && ge < gs) {
        edtGrMin->SetFocus();
        return false;
    }
    const QString cs = edtCodeMin->Text().trimmed(), ce = edtCodeMax->Text().trimmed();
    // Goods codes are compared as text: "0009" comes before "0010", but "9" comes after "10".
    if (!cs.isEmpty() && !ce.isEmpty() && QString::compare(cs, ce) > 0) {
        edtCodeMin->SetFocus();
        return false;
    }
    return true;
}

// The reverse of the filling in FormActivate. Call it after CheckValues, as it takes the fields as
// they are.
void TFMQBPSTANAOROSI::CollectValues()
{
    sOrder = rbIni->Checked()  ? QStringLiteral("GOODS_INI")
             : rbGr->Checked() ? QStringLiteral("GOODS_GR")
                               : QStringLiteral("GOODS_CD");
    sCodeMin = edtCodeMin->Text().trimmed();
    sCodeMax = edtCodeMax->Text().trimmed();
    iGrMin = CodeOf(edtGrMin);
    iGrMax = CodeOf(edtGrMax);
    const int pos = cbxProcYM->ItemIndex();
    // With no month selected it takes the second one, the same default as in FProcPos.
    iProcYM = pos >= 0 && pos < 4 ? aryYMD[pos] : aryYMD[1];
    // Where a warehouse does not apply, the members are set to -1 whatever the fields hold; the
    // end counts only in the print role.
    iSkMin = Lk_kanri != 0 ? CodeOf(edtSkMin) : -1;
    iSkMax = Lk_kanri != 0 && IsPrintRole() ? CodeOf(edtSkMax) : -1;
}

// Every refusal comes before CollectValues, so a stopped output leaves the stored conditions
// unchanged.
bool TFMQBPSTANAOROSI::Output(int Kind)
{
    if (!IsPrintRole() || CheckPrintStart(Kind != 0) != 0)
        return false;
    if (!CanOutputMenu(MenuString())) {
        ErrorMessage(QStringLiteral("出力する権限がありません。"));
        return false;
    }
    if (!CanChangeFocus() || !CheckValues())
        return false;
    CollectValues();
    const int pos = std::clamp(int(cbxProcYM->ItemIndex()), 0, 3);
    // The lambda holds references to the locals of this call and must not be kept beyond it. The
    // data module is created inside, so it outlives the report that reads its query.
    auto run = [&] {
        TDMQBDMSTOCK dm(nullptr);
        TFDQuery* q = nullptr;
        // The fixed arguments switch off the filters this dialog does not offer. In the stock list
        // dialog the same 1 and 0 stand for all goods whatever their proper stock, and for all
        // four combinations of stock and movement.
        dm.Execute(sOrder, sCodeMin, sCodeMax, iGrMin, iGrMax, 1, QString(), iProcYM, 0, Lk_kanri != 0 ? 2 : 1, iSkMin,
                   iSkMax, false, q);
        std::unique_ptr<TFMQBPRTANAOROSI> report(TFMQBPR_001::Create<TFMQBPRTANAOROSI>(this));
        report->SetMenuString(MenuString());
        // The end date belongs to the chosen month: position 2 takes aryYMD[6]. Only an answer of
        // 13 counts as a finished output.
        return report->Execute(&dm, aryYMD[pos + 4], sOrder, Lk_kanri != 0, q) == 13;
    };
    return RunDaityoOutput(this, Kind, run);
}

void TFMQBPSTANAOROSI::ConfirmOK()
{
    if (IsPrintRole())
        return;
    // A blank warehouse gets the focus at once, before the general checks, which would try to put
    // back an earlier code.
    if (Lk_kanri != 0 && edtSkMin->Text().trimmed().isEmpty()) {
        edtSkMin->SetFocus();
        return;
    }
    if (!CanChangeFocus() || !CheckValues())
        return;
    CollectValues();
    // Set after the values are collected, because ExecuteShowModal copies them to the caller when
    // it sees 13.
    RetKey = 13;
    Close();
}

void TFMQBPSTANAOROSI::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = QApplication::focusWidget();
    if (Shift.Empty()) {
        // The month is the first field, so F1 has nowhere to go back to.
        if (Key == VK_F1 && f == cbxProcYM) {
            Key = 0;
            return;
        }
        if (Key == VK_F2) {
            for (TssEdit* e : {edtSkMin, edtSkMax, edtGrMin, edtGrMax, edtCodeMin, edtCodeMax})
                if (f == e) {
                    Key = 0;
                    OpenList(e);
                    return;
                }
        }
        if (Key == VK_RETURN && f == edtSkMin && !IsPrintRole() && Lk_kanri != 0) {
            // An unknown warehouse keeps the focus in its field.
            SetLastKey(VK_RETURN);
            // The check comes before the base class moves the focus. When it fails the key is
            // swallowed and the text selected, so typing replaces it.
            if (!CheckSokoCode()) {
                Key = 0;
                edtSkMin->SelectAll();
                return;
            }
        }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBPSTANAOROSI::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_031::FormKeyPress(Sender, Key);
}

void TFMQBPSTANAOROSI::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_031::FormClose(Sender, Action);
    // Only the modeless print dialog frees itself. The modal one has to survive its closing, since
    // ExecuteShowModal still reads RetKey and the conditions after ShowModal returns.
    if (IsPrintRole() && !IsShowModal())
        Action = TCloseAction::caFree;
}
