/*
 * Lets the user choose goods by code range and group range, a sort order and whether special
 * prices are printed, then prints, previews or writes the goods list as PDF. The constructor
 * builds the controls and ties them to the methods: leaving a field shows its name, a list button
 * fills its field, and the output buttons call Output. Output checks the right to print and both
 * ranges, has BuildSql make the bound statement and passes it with the sort caption to the report.
 * The sort number from Sort links the radio buttons, the caption and the ORDER BY, so the three
 * must change together.
 */
#include "masters/APDaityoGods.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssEditCode.h"
#include "core/TDMQB_MASTER.h"
#include "masters/QBDaityoParts.h"
#include "masters/PRDaityoGods.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBSlipRecords.h"

#include <QApplication>
#include <QGroupBox>

namespace {

// The label is 18 high and set 3 below Y, which centres it on a 24 high field given the same Y:
// for Y 22 the label covers 25 to 43 and the field 22 to 46.
TLabel* DgLabel(TComponent* Owner, QWidget* Parent, const QString& Caption, int X, int Y, int W)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Caption);
    l->SetBounds(X, Y + 3, W, 18);
    return l;
}

// The default height of 26 suits a list button placed one above its field's Y: at 21 it reaches
// 47, one beyond the field at each edge. The bottom row passes 32 instead.
TssButton* DgButton(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W,
                    int H = 26)
{
    auto* b = new TssButton(Owner, Parent);
    b->SetName(Name);
    b->SetCaption(Caption);
    b->SetBounds(X, Y, W, H);
    return b;
}

} // namespace

TFMAPDaityoGods::TFMAPDaityoGods(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPDaityoGods"));
    setProperty("QBClassName", QStringLiteral("TFMAPDaityoGods"));
    SetCaption(QStringLiteral("商品一覧表"));
    SetClientSize(560, 400);
    grpGoods = new QGroupBox(QStringLiteral("商品"), this);
    grpGoods->setGeometry(8, 8, 544, 92);
    DgLabel(this, grpGoods, QStringLiteral("開始"), 12, 22, 40);
    edtCodeS = new TssEdit(this, grpGoods);
    edtCodeS->SetName(QStringLiteral("edtCodeS"));
    edtCodeS->SetInputMode(imX_Hankaku);
    edtCodeS->SetMaxLenMoji(16);
    edtCodeS->SetBounds(56, 22, 150, 24);
    lblCodeS = DgLabel(this, grpGoods, QString(), 212, 22, 250);
    btnCodeS = DgButton(this, grpGoods, QStringLiteral("btnCodeS"), QStringLiteral("一覧"), 470, 21, 60);
    DgLabel(this, grpGoods, QStringLiteral("終了"), 12, 54, 40);
    edtCodeE = new TssEdit(this, grpGoods);
    edtCodeE->SetName(QStringLiteral("edtCodeE"));
    edtCodeE->SetInputMode(imX_Hankaku);
    edtCodeE->SetMaxLenMoji(16);
    edtCodeE->SetBounds(56, 54, 150, 24);
    lblCodeE = DgLabel(this, grpGoods, QString(), 212, 54, 250);
    btnCodeE = DgButton(this, grpGoods, QStringLiteral("btnCodeE"), QStringLiteral("一覧"), 470, 53, 60);

    grpGr = new QGroupBox(QStringLiteral("商品組"), this);
    grpGr->setGeometry(8, 106, 544, 92);
    // Both group fields are made here so that they accept the same input. They must be able to
    // stay empty, since ShowGrName and Output read an empty field as an open end of the range.
    auto grEdit = [this](const QString& Name, int Y) {
        auto* e = new TssEdit(this, grpGr);
        e->SetName(Name);
        e->SetInputMode(imNumeric);
        e->SetMaxLenSeisu(3);
        e->SetMaxLenSyosu(0);
        e->SetMaxLenMoji(3);
        e->SetNumSpaceOK(true);
        e->SetNumFormat(QStringLiteral("000"));
        e->SetBounds(56, Y, 50, 24);
        return e;
    };
    DgLabel(this, grpGr, QStringLiteral("開始"), 12, 22, 40);
    edtGrS = grEdit(QStringLiteral("edtGrS"), 22);
    lblGrS = DgLabel(this, grpGr, QString(), 112, 22, 350);
    btnGrS = DgButton(this, grpGr, QStringLiteral("btnGrS"), QStringLiteral("一覧"), 470, 21, 60);
    DgLabel(this, grpGr, QStringLiteral("終了"), 12, 54, 40);
    edtGrE = grEdit(QStringLiteral("edtGrE"), 54);
    lblGrE = DgLabel(this, grpGr, QString(), 112, 54, 350);
    btnGrE = DgButton(this, grpGr, QStringLiteral("btnGrE"), QStringLiteral("一覧"), 470, 53, 60);
    // The lists open with the mouse or F2 in the code; Enter and Tab pass
    // the buttons (pressed by Enter one would open its list and hand the
    // focus back to the code, so Enter would never reach the next field).
    for (TssButton* b : {btnCodeS, btnCodeE, btnGrS, btnGrE})
        b->SetTabStop(false);

    grpSort = new QGroupBox(QStringLiteral("出力順番"), this);
    grpSort->setGeometry(8, 204, 300, 110);
    rbCode = new TssRadioButton(this, grpSort);
    rbCode->SetCaption(QStringLiteral("商品コード順"));
    rbCode->SetBounds(16, 22, 200, 24);
    // One order is chosen from the start, and it is the one Sort falls back to.
    rbCode->SetChecked(true);
    rbIni = new TssRadioButton(this, grpSort);
    rbIni->SetCaption(QStringLiteral("頭文字順"));
    rbIni->SetBounds(16, 50, 200, 24);
    rbGr = new TssRadioButton(this, grpSort);
    rbGr->SetCaption(QStringLiteral("商品組順"));
    rbGr->SetBounds(16, 78, 200, 24);
    grpPrice = new QGroupBox(QStringLiteral("単価"), this);
    grpPrice->setGeometry(316, 204, 236, 110);
    chkSpecial = new TssCheckBox(this, grpPrice);
    chkSpecial->SetCaption(QStringLiteral("特別単価を印刷する"));
    chkSpecial->SetBounds(16, 22, 200, 24);

    btnPdf = DgButton(this, this, QStringLiteral("btnPdf"), QStringLiteral("PDF"), 8, 352, 104, 32);
    btnPrint = DgButton(this, this, QStringLiteral("btnPrint"), QStringLiteral("印刷開始"), 224, 352, 104, 32);
    btnPreview = DgButton(this, this, QStringLiteral("btnPreview"), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), 336, 352, 104, 32);
    btnCancel = DgButton(this, this, QStringLiteral("btnCancel"), QStringLiteral("ｷｬﾝｾﾙ"), 448, 352, 104, 32);

    // One FOldText serves all four fields, because only one of them has the focus at a time and
    // entering the next overwrites it. FormKeyDown relies on this when F1 is pressed.
    for (TssEdit* e : {edtCodeS, edtCodeE, edtGrS, edtGrE})
        e->OnEnter = [this, e](TObject*) { FOldText = e->Text(); };
    edtCodeS->OnExit = [this](TObject*) { ShowCodeName(edtCodeS, lblCodeS); };
    edtCodeE->OnExit = [this](TObject*) { ShowCodeName(edtCodeE, lblCodeE); };
    edtGrS->OnExit = [this](TObject*) { ShowGrName(edtGrS, lblGrS); };
    edtGrE->OnExit = [this](TObject*) { ShowGrName(edtGrE, lblGrE); };
    // The name is refreshed only after a choice (13). The focus goes back to the field in both
    // cases, as the click may have taken it to the button.
    auto pickCode = [this](TssEdit* E, TLabel* L) {
        if (PickGoodsCodeToEdit(E, this) == 13)
            ShowCodeName(E, L);
        E->SetFocus();
    };
    auto pickGr = [this](TssEdit* E, TLabel* L) {
        if (PickGoodsGrCodeToEdit(E, this) == 13)
            ShowGrName(E, L);
        E->SetFocus();
    };
    // The helpers are locals of the constructor, so the handlers copy them with [=]; held by
    // reference they would be gone by the time of the first click.
    btnCodeS->OnClick = [=, this](TObject*) { pickCode(edtCodeS, lblCodeS); };
    btnCodeE->OnClick = [=, this](TObject*) { pickCode(edtCodeE, lblCodeE); };
    btnGrS->OnClick = [=, this](TObject*) { pickGr(edtGrS, lblGrS); };
    btnGrE->OnClick = [=, this](TObject*) { pickGr(edtGrE, lblGrE); };
    btnPrint->OnClick = [this](TObject*) { Output(0); };
    btnPreview->OnClick = [this](TObject*) { Output(1); };
    btnPdf->OnClick = [this](TObject*) { Output(2); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    // Follows the building and wiring, so whatever it sets off finds the controls in place.
    DoCreate();
}

TFMAPDaityoGods::~TFMAPDaityoGods()
{
    // Runs while this class's own members still exist, which is no longer so once the base
    // destructor is reached.
    DoDestroy();
}

void TFMAPDaityoGods::Execute()
{
    ShowModal();
}

void TFMAPDaityoGods::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // No field has been left yet, so the exit handlers have not run; these calls give the labels
    // their first texts, such as " 最初から" beside an empty start field.
    ShowCodeName(edtCodeS, lblCodeS);
    ShowCodeName(edtCodeE, lblCodeE);
    ShowGrName(edtGrS, lblGrS);
    ShowGrName(edtGrE, lblGrE);
    // Two separate conditions: the button is hidden where PDF may not be opened, and shown but
    // greyed where it may be but no PDF writer is available.
    btnPdf->setVisible(IsPdfOpenAllowed());
    btnPdf->SetEnabled(IsPdfWriterAvailable());
    // The sort by group sits in another group box than the range, so it has to be disabled on its
    // own.
    if (!IsUseGoodsGr()) {
        DisableGroupBoxInputs(grpGr);
        rbGr->SetEnabled(false);
    }
    edtCodeS->SetFocus();
}

void TFMAPDaityoGods::ShowCodeName(TssEdit* E, TLabel* L)
{
    const QString code = E->Text().trimmed();
    // An empty field is an open end, and which end it is follows from the field itself. A field
    // other than edtCodeS counts as the end of the range.
    if (code.isEmpty()) {
        L->SetCaption(E == edtCodeS ? QStringLiteral(" 最初から") : QStringLiteral(" 最後まで"));
        return;
    }
    int seq = 0;
    QString nm, type;
    // The module is tested first, so without it the lookup is not tried and the label is emptied,
    // just as for an unknown code. The number in seq is not needed here.
    if (DMQB_MASTER && DMQB_MASTER->GetName_GODSMSTR(code, seq, nm, type, true))
        L->SetCaption(QStringLiteral(" ") + nm + QStringLiteral(" ") + type);
    else
        L->SetCaption(QString());
}

void TFMAPDaityoGods::ShowGrName(TssEdit* E, TLabel* L)
{
    if (E->Text().trimmed().isEmpty()) {
        L->SetCaption(E == edtGrS ? QStringLiteral(" 最初から") : QStringLiteral(" 最後まで"));
        return;
    }
    QString nm;
    // CodeOf is reached only with text in the field. An unknown group leaves nm empty, and the
    // label then gets no leading blank either.
    GetGoodsGrNameOrClear(CodeOf(E), nm, true);
    L->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
}

int TFMAPDaityoGods::Sort() const
{
    if (rbIni->Checked())
        return 1;
    // The button must be enabled as well as checked, so that a list without goods groups is never
    // sorted by them; such a case falls through to code order.
    if (rbGr->Checked() && rbGr->isEnabled())
        return 2;
    return 0;
}

QString TFMAPDaityoGods::SortCaption(int Sort)
{
    // The numbers are those BuildSql sorts by, and in both an unknown number means code order. A
    // new order needs a case in each, or the printed caption would name the wrong one.
    switch (Sort) {
    case 1:
        return QStringLiteral("(頭文字順)");
    case 2:
        return QStringLiteral("(商品組順)");
    default:
        return QStringLiteral("(商品コード順)");
    }
}

// A negative group or an empty code leaves that end open. With CodeFrom "A100", CodeTo empty,
// GrFrom 5, GrTo -1 and Sort 1, two limits are added, GOODS_GR from 5 and GOODS_CD from A100, and
// the rows come by GOODS_INI and then GOODS_CD.
TQBSqlText TFMAPDaityoGods::BuildSql(const QString& CodeFrom, const QString& CodeTo, int GrFrom, int GrTo, int Sort,
                                     int LinkCd)
{
    TQBSqlText t;
    // The inner join keeps only goods that have a link row for LinkCd. The WHERE is always there,
    // so each limit below can start with AND.
    t.Text = QStringLiteral("SELECT G.* FROM QB_GODSMSTR G JOIN QB_GODSLINK K ON K.GOODS_SEQ = G.GOODS_SEQ AND K.LINK_CD = ")
             + t.AddParam(QStringLiteral("LINK_CD"), LinkCd) + QStringLiteral(" WHERE G.GOODS_CD <> ")
             + t.AddParam(QStringLiteral("DEL_CD"), QB_DELETED_GOODS_CD);
    if (GrFrom >= 0)
        t.Text += QStringLiteral(" AND G.GOODS_GR >= ") + t.AddParam(QStringLiteral("GR_S"), GrFrom);
    if (GrTo >= 0)
        t.Text += QStringLiteral(" AND G.GOODS_GR <= ") + t.AddParam(QStringLiteral("GR_E"), GrTo);
    if (!CodeFrom.isEmpty())
        t.Text += QStringLiteral(" AND G.GOODS_CD >= ") + t.AddParam(QStringLiteral("CD_S"), CodeFrom);
    if (!CodeTo.isEmpty())
        t.Text += QStringLiteral(" AND G.GOODS_CD <= ") + t.AddParam(QStringLiteral("CD_E"), CodeTo);
    // The code follows as second key, so goods with the same initial or the same group still come
    // in code order.
    switch (Sort) {
    case 1:
        t.Text += QStringLiteral(" ORDER BY G.GOODS_INI, G.GOODS_CD");
        break;
    case 2:
        t.Text += QStringLiteral(" ORDER BY G.GOODS_GR, G.GOODS_CD");
        break;
    default:
        t.Text += QStringLiteral(" ORDER BY G.GOODS_CD");
    }
    return t;
}

bool TFMAPDaityoGods::Output(int Kind)
{
    if (!CanOutputMenu(MenuString())) {
        ErrorMessage(QStringLiteral("出力する権限がありません。"));
        return false;
    }
    // The group range is checked before the code range, so if both are reversed the focus goes to
    // edtGrS first. It is not checked while the group box is disabled, because its values are then
    // not used.
    const QString gs = edtGrS->Text().trimmed(), ge = edtGrE->Text().trimmed();
    if (grpGr->isEnabled() && !IsRangeInOrder(gs, ge, true)) {
        edtGrS->SetFocus();
        return false;
    }
    const QString cs = edtCodeS->Text().trimmed(), ce = edtCodeE->Text().trimmed();
    if (!IsRangeInOrder(cs, ce, false)) {
        edtCodeS->SetFocus();
        return false;
    }
    const bool useGr = grpGr->isEnabled();
    // The text decides, not the number: an empty group field gives -1 and no limit, while a typed
    // 0 gives 0 and a limit.
    const TQBSqlText sql = BuildSql(cs, ce, useGr && !gs.isEmpty() ? CodeOf(edtGrS) : -1,
                                    useGr && !ge.isEmpty() ? CodeOf(edtGrE) : -1, Sort(), TLK_EXEINFO.LinkCd);
    const QString ttl = SortCaption(Sort());
    const bool special = chkSpecial->Checked();
    // The locals are held by reference, so run must be finished before Output returns. Both return
    // statements have to give the same type, as the lambda's result type is deduced from them.
    auto run = [&] {
        if (OnRunReport)
            return OnRunReport(sql, ttl, special);
        TFMPRDaityoGods report(this);
        report.SetMenuString(MenuString());
        return report.Execute(sql, ttl, special);
    };
    return RunDaityoOutput(this, Kind, run);
}

void TFMAPDaityoGods::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = QApplication::focusWidget();
    if (Key == VK_F2 && Shift.Empty()) {
        // F2 counts only in the four code fields; elsewhere it goes on to the base class.
        if (f == edtCodeS || f == edtCodeE || f == edtGrS || f == edtGrE) {
            Key = 0;
            (f == edtCodeS ? btnCodeS : f == edtCodeE ? btnCodeE : f == edtGrS ? btnGrS : btnGrE)->Click();
            return;
        }
    }
    // The cast gives null when nothing has the focus or when it is on a button, and nothing is put
    // back then. The old text must be in place before the base class acts on the key, because the
    // exit handler shows the name for the text it finds.
    if (Key == VK_F1 && Shift.Empty()) {
        // Leaving with F1 puts back the value the field had on entry.
        if (auto* e = dynamic_cast<TssEdit*>(f))
            e->SetText(FOldText);
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
