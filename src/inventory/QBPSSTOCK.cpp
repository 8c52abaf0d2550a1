/*
 * Collects the conditions of the printed stock list on two tab pages, checks them and runs the
 * report to the printer, a preview or a PDF. The constructor builds and wires the controls,
 * FormShow fits the window to the warehouse setting, and the first FormActivate after Execute
 * fills in the defaults. The edit fields share one pair of enter and exit handlers, which keep the
 * text to go back to in OldValue and show the name of the typed code in the panel beside the
 * field. FormKeyDown moves between the pages and records the last key before the focus moves,
 * because FieldExit decides by that key whether the edit is kept. A print button passes through
 * btnPrintClick, CheckRanges and RunReport, and RunReport takes its arguments from BuildConds.
 */
#include "inventory/QBPSSTOCK.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssEditCode.h"
#include "controls/ssPageControl.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inventory/QBDMSTOCK.h"
#include "inventory/QBInventoryHooks.h"
#include "inventory/QBPRSTOCK.h"
#include "masters/QBWNGOODSGR.h"
#include "masters/QBWNSoko.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBPR_001.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBSLGOODS.h"
#include "platform/vcl/Classes.h"

#include <QGroupBox>
#include <QTabBar>
#include <memory>

namespace {

// Hands out a reference to one static function object, so SetReportFunc can assign to it and
// RunReport can call it. As a local static it is constructed on first use, whatever the order in
// which other statics are set up.
TFMQBPSSTOCK::TReportFunc& PsStockReportFunc()
{
    static TFMQBPSSTOCK::TReportFunc f;
    return f;
}

// Shown in the name panels for a blank start or end field. The leading space matches the one
// ShowName puts before a real name, so both kinds of text line up.
const QString kPsStockFirst = QStringLiteral(" 最初から");
const QString kPsStockLast = QStringLiteral(" 最後まで");

} // namespace

// The function is shared by all dialogs of this class, not kept per instance. Passing an empty
// function brings the real report back.
void TFMQBPSSTOCK::SetReportFunc(TReportFunc Func)
{
    PsStockReportFunc() = std::move(Func);
}

TFMQBPSSTOCK::TFMQBPSSTOCK(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBPSSTOCK"));
    setProperty("QBClassName", QStringLiteral("TFMQBPSSTOCK"));
    SetCaption(QStringLiteral("在庫一覧表の印刷条件指定"));
    SetClientSize(640, 560);
    KeyPreview = true;
    const TssControlMaker make{this, 34};

    make.label(this, QStringLiteral("年月指定"), 16, 14, 80);
    cbxProcYM = new TssComboBox(this, this);
    cbxProcYM->SetName(QStringLiteral("cbxProcYM"));
    cbxProcYM->SetHint(QStringLiteral("年月"));
    // A pure drop-down list: the month can be picked but not typed, so ItemIndex is all that
    // BuildConds has to read.
    cbxProcYM->SetStyle(csDropDownList);
    cbxProcYM->SetBounds(100, 10, 180, 28);
    gbxOrder = new QGroupBox(QStringLiteral("出力順番"), this);
    gbxOrder->setGeometry(300, 4, 330, 62);
    rbOrderCd = make.radio(gbxOrder, "rbOrderCd", QStringLiteral("商品コード順"), 10, 26, 110);
    rbOrderIni = make.radio(gbxOrder, "rbOrderIni", QStringLiteral("頭文字順"), 124, 26, 90);
    rbOrderGr = make.radio(gbxOrder, "rbOrderGr", QStringLiteral("商品組順"), 218, 26, 100);

    pgcMain = new TssPageControl(this, this);
    pgcMain->SetName(QStringLiteral("pgcMain"));
    pgcMain->SetBounds(8, 74, 624, 420);
    // The pages change by F6, Enter and F1 and by clicks: the page control
    // itself never takes the focus.
    pgcMain->setFocusPolicy(Qt::NoFocus);
    tsRange = make.page(pgcMain, "tsRange", QStringLiteral("出力範囲"));
    tsCond = make.page(pgcMain, "tsCond", QStringLiteral("出力条件"));

    // A code row: caption, start and end fields with their name panels and
    // list buttons.
    auto row = [&](QWidget* P, const QString& Caption, int Y, const char* St, const char* Ed, int W,
                   TssEdit*& ESt, TssEdit*& EEd, TPanel*& NSt, TPanel*& NEd, TssButton*& BSt, TssButton*& BEd) {
        make.label(P, Caption, 10, Y, 70);
        // Builds one field with its side caption, panel and button. The panel and button names
        // come from the field's name: "edtGrSt" gives "pnlGrStNm" and "btnGrSt".
        auto one = [&](const char* Name, int Y2, const QString& Side, TssEdit*& E, TPanel*& N, TssButton*& B) {
            make.label(P, Side, 84, Y2, 40);
            E = make.edit(P, Name, 126, Y2, W, 16);
            E->SetHint(Caption + Side);
            N = new TPanel(this, P);
            N->SetName(QString::fromLatin1(Name).replace(QStringLiteral("edt"), QStringLiteral("pnl")) +
                       QStringLiteral("Nm"));
            // The width makes up for the field's, so panels end at the same x: a field of 50 gives
            // a panel from 180 to 430, a field of 150 one from 280 to 430, just left of the button
            // at 436.
            N->SetBounds(130 + W, Y2, 300 - W, 26);
            N->SetBevelOuter(TPanelBevel::bvLowered);
            N->Alignment = TAlignment::taLeftJustify;
            B = make.button(P, (QString::fromLatin1(Name).replace(QStringLiteral("edt"), QStringLiteral("btn"))).toLatin1().constData(),
                            QStringLiteral("一覧"), 436, Y2, 56);
            B->setFocusPolicy(Qt::NoFocus);
            // E is a reference to the member pointer, but the lambda copies the pointer itself, so
            // the handler stays valid after row has returned. The member must therefore be
            // assigned before this line.
            B->OnClick = [this, E](TObject*) {
                E->SetFocus();
                OpenList(E);
            };
        };
        one(St, Y, QStringLiteral("開始"), ESt, NSt, BSt);
        one(Ed, Y + 30, QStringLiteral("終了"), EEd, NEd, BEd);
    };
    row(tsRange, QStringLiteral("商品組"), 10, "edtGrSt", "edtGrEd", 50, edtGrSt, edtGrEd, pnlGrStNm, pnlGrEdNm, btnGrSt,
        btnGrEd);
    row(tsRange, QStringLiteral("商品"), 80, "edtGdSt", "edtGdEd", 150, edtGdSt, edtGdEd, pnlGdStNm, pnlGdEdNm, btnGdSt,
        btnGdEd);
    // Group codes have up to three digits and no decimals. A blank field is allowed and stands for
    // an open end of the range.
    for (TssEdit* e : {edtGrSt, edtGrEd}) {
        e->SetInputMode(TInputMode::imNumeric);
        e->SetMaxLenSeisu(3);
        e->SetMaxLenSyosu(0);
        e->SetMaxLenMoji(3);
        e->SetNumSpaceOK(true);
        e->SetNumFormat(QStringLiteral("000"));
    }
    for (TssEdit* e : {edtGdSt, edtGdEd}) {
        e->SetInputMode(TInputMode::imX_Hankaku);
        e->SetMaxLenMoji(16);
    }
    gbxSoko = new QGroupBox(QStringLiteral("倉庫"), tsRange);
    gbxSoko->setGeometry(6, 148, 600, 230);
    rbZensya = make.radio(gbxSoko, "rbZensya", QStringLiteral("全社"), 10, 24, 80);
    make.label(gbxSoko, QStringLiteral("自社在庫用の倉庫分を集計して出力します。"), 96, 24, 400);
    rbSokoBetu = make.radio(gbxSoko, "rbSokoBetu", QStringLiteral("倉庫別"), 10, 56, 80);
    // The warehouse counterpart of row: the same parts and naming rule, but inside the warehouse
    // group and with six-digit codes.
    auto sokoRow = [&](const char* Name, int Y, const QString& Side, TssEdit*& E, TPanel*& N, TssButton*& B) {
        make.label(gbxSoko, Side, 84, Y, 40);
        E = make.edit(gbxSoko, Name, 126, Y, 80, 6);
        E->SetHint(QStringLiteral("倉庫") + Side);
        E->SetInputMode(TInputMode::imNumeric);
        E->SetMaxLenSeisu(6);
        E->SetMaxLenSyosu(0);
        E->SetMaxLenMoji(6);
        E->SetNumSpaceOK(true);
        E->SetNumFormat(QStringLiteral("000000"));
        N = new TPanel(this, gbxSoko);
        N->SetName(QString::fromLatin1(Name).replace(QStringLiteral("edt"), QStringLiteral("pnl")) + QStringLiteral("Nm"));
        N->SetBounds(210, Y, 300, 26);
        N->SetBevelOuter(TPanelBevel::bvLowered);
        N->Alignment = TAlignment::taLeftJustify;
        B = make.button(gbxSoko, (QString::fromLatin1(Name).replace(QStringLiteral("edt"), QStringLiteral("btn"))).toLatin1().constData(),
                        QStringLiteral("一覧"), 516, Y, 56);
        B->setFocusPolicy(Qt::NoFocus);
        B->OnClick = [this, E](TObject*) {
            E->SetFocus();
            OpenList(E);
        };
    };
    sokoRow("edtSkSt", 90, QStringLiteral("開始"), edtSkSt, pnlSkStNm, btnSkSt);
    sokoRow("edtSkEd", 120, QStringLiteral("終了"), edtSkEd, pnlSkEdNm, btnSkEd);
    ckxJisya = make.check(gbxSoko, "ckxJisya", QStringLiteral("自社在庫用の倉庫のみ印刷する"), 126, 156, 300);

    auto* gbxHani = new QGroupBox(QStringLiteral("適正在庫による指定"), tsCond);
    gbxHani->setGeometry(6, 8, 600, 130);
    rbHani1 = make.radio(gbxHani, "rbHani1", QStringLiteral("すべての商品を表示"), 14, 24, 500);
    rbHani2 = make.radio(gbxHani, "rbHani2", QStringLiteral("在庫数量が適正在庫の上限数以上の商品のみを表示する"), 14, 58, 560);
    rbHani3 = make.radio(gbxHani, "rbHani3", QStringLiteral("在庫数量が適正在庫の下限数以下の商品のみを表示する"), 14, 92, 560);
    auto* gbxPrint = new QGroupBox(QStringLiteral("在庫・入出庫の有無による設定"), tsCond);
    gbxPrint->setGeometry(6, 146, 600, 130);
    make.label(gbxPrint, QStringLiteral("入出庫あり"), 160, 26, 120);
    make.label(gbxPrint, QStringLiteral("入出庫なし"), 320, 26, 120);
    make.label(gbxPrint, QStringLiteral("在庫あり"), 20, 58, 120);
    make.label(gbxPrint, QStringLiteral("在庫なし"), 20, 92, 120);
    // The boxes form a grid numbered by columns: 1 and 2 are the items with movement, 3 and 4
    // those without; 1 and 3 have stock, 2 and 4 have none. The boxes carry no caption, so the
    // hints below spell out the combinations.
    ckxPrint1 = make.check(gbxPrint, "ckxPrint1", QString(), 200, 58, 30);
    ckxPrint3 = make.check(gbxPrint, "ckxPrint3", QString(), 360, 58, 30);
    ckxPrint2 = make.check(gbxPrint, "ckxPrint2", QString(), 200, 92, 30);
    ckxPrint4 = make.check(gbxPrint, "ckxPrint4", QString(), 360, 92, 30);
    ckxPrint1->SetHint(QStringLiteral("在庫あり・入出庫あり"));
    ckxPrint2->SetHint(QStringLiteral("在庫なし・入出庫あり"));
    ckxPrint3->SetHint(QStringLiteral("在庫あり・入出庫なし"));
    ckxPrint4->SetHint(QStringLiteral("在庫なし・入出庫なし"));

    btnSkyPDF = make.button(this, "btnSkyPDF", QStringLiteral("PDF"), 8, 510, 110);
    btnPrint = make.button(this, "btnPrint", QStringLiteral("印刷開始"), 290, 510, 110);
    btnPreview = make.button(this, "btnPreview", QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), 406, 510, 110);
    btnCancel = make.button(this, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 522, 510, 110);

    // The tab bar is a child widget with a focus policy of its own, so setting the policy on the
    // page control does not cover it.
    for (QTabBar* bar : pgcMain->findChildren<QTabBar*>())
        bar->setFocusPolicy(Qt::NoFocus);
    // The order follows what the user sees, so ckxPrint3 comes before ckxPrint2: the grid is
    // walked row by row. The pairs have to be linked from front to back, as each setTabOrder call
    // places its second widget right after the first.
    QWidget* order[] = {cbxProcYM, rbOrderCd, rbOrderIni, rbOrderGr, edtGrSt, edtGrEd, edtGdSt, edtGdEd,
                        rbZensya, rbSokoBetu, edtSkSt, edtSkEd, ckxJisya, rbHani1, rbHani2, rbHani3,
                        ckxPrint1, ckxPrint3, ckxPrint2, ckxPrint4, btnPrint, btnPreview, btnCancel, btnSkyPDF};
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (TssEdit* e : {edtGrSt, edtGrEd, edtGdSt, edtGdEd, edtSkSt, edtSkEd}) {
        e->OnEnter = [this, e](TObject*) { FieldEnter(e); };
        e->OnExit = [this, e](TObject*) { FieldExit(e); };
    }
    // Qt's clicked signal reports a user's click and is not sent by setChecked. Code that selects
    // a radio must therefore call the handler itself, as FormActivate does, and PrintCheckChanged
    // can correct a box without being called again.
    QObject::connect(rbZensya, &QRadioButton::clicked, this, [this] { rbZensyaClick(); });
    QObject::connect(rbSokoBetu, &QRadioButton::clicked, this, [this] { rbSokoBetuClick(); });
    for (TssCheckBox* c : {ckxPrint1, ckxPrint2, ckxPrint3, ckxPrint4})
        QObject::connect(c, &QCheckBox::clicked, this, [this, c] { PrintCheckChanged(c); });
    btnPrint->OnClick = [this](TObject*) { btnPrintClick(0); };
    btnPreview->OnClick = [this](TObject*) { btnPrintClick(1); };
    btnSkyPDF->OnClick = [this](TObject*) { btnPrintClick(2); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    // Comes last, when the controls exist and their handlers are connected.
    DoCreate();
}

TFMQBPSSTOCK::~TFMQBPSSTOCK()
{
    // Called here and not left to a base destructor, because by then virtual calls would no longer
    // reach the overrides of this class.
    DoDestroy();
}

void TFMQBPSSTOCK::Execute()
{
    // Must be cleared before Show: the next activation then fills in the defaults afresh instead
    // of returning early.
    FActivated = false;
    Show();
}

void TFMQBPSSTOCK::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // The control data is read again first, so that a warehouse setting changed since the last
    // show takes effect.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FIsSokoStock = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_SOKO_STOCK")) != 0;
    // isVisibleTo answers for the group even while the window itself is not yet on screen. Once
    // the group is hidden it gives false, so a later show does not shrink the dialog a second
    // time.
    if (!FIsSokoStock && gbxSoko->isVisibleTo(this)) {
        // No warehouse group: the dialog gives its height back.
        gbxSoko->hide();
        // With the sizes of the constructor this is 230 - 35 = 195: the page control goes from 420
        // to 225 high, the buttons move up from 510 to 315 and the client height falls from 560 to
        // 365.
        const int shrink = gbxSoko->height() - 35;
        pgcMain->SetBounds(pgcMain->x(), pgcMain->y(), pgcMain->width(), pgcMain->height() - shrink);
        for (TssButton* b : {btnSkyPDF, btnPrint, btnPreview, btnCancel})
            b->SetBounds(b->x(), b->y() - shrink, b->width(), b->height());
        SetClientSize(width(), height() - shrink);
    }
}

void TFMQBPSSTOCK::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // A window is activated again whenever the user comes back to it from another one. Without
    // this test the conditions already entered would be reset each time.
    if (FActivated)
        return;
    FActivated = true;
    FSetting = true;
    // Two separate tests: without permission the button is not there at all, without a PDF writer
    // it is shown but greyed out.
    btnSkyPDF->setVisible(IsPdfOpenAllowed());
    btnSkyPDF->setEnabled(IsPdfWriterAvailable());
    QStringList items;
    int current = -1;
    if (DMQB_MASTER)
        FViewStartIdx = DMQB_MASTER->GetViewStartIdx();
    if (DM_MOSINFO) {
        TStringList months;
        DM_MOSINFO->SetProcYMList(FViewStartIdx, DM_MOSINFO->Tougetu(), &months);
        for (int i = 0; i < months.Count(); ++i)
            items << months.Strings(i);
        // FViewStartIdx is the month index of the first list entry, so subtracting it turns a
        // month index into a list position: with a start of 60, month index 62 is item 2.
        // BuildConds adds it back.
        current = DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd) - FViewStartIdx;
    }
    cbxProcYM->SetItems(items);
    // A work date outside the listed months selects the last month. With an empty list this gives
    // -1, which BuildConds tests for before it looks up the month.
    cbxProcYM->SetItemIndex(current >= 0 && current < items.size() ? current : items.size() - 1);
    rbOrderCd->SetChecked(true);
    rbHani1->SetChecked(true);
    for (TssEdit* e : {edtGrSt, edtGrEd, edtGdSt, edtGdEd})
        e->Clear();
    for (TPanel* p : {pnlGrStNm, pnlGdStNm})
        p->SetCaption(kPsStockFirst);
    for (TPanel* p : {pnlGrEdNm, pnlGdEdNm})
        p->SetCaption(kPsStockLast);
    for (TssCheckBox* c : {ckxPrint1, ckxPrint2, ckxPrint3, ckxPrint4}) {
        c->SetChecked(true);
        c->setEnabled(true);
    }
    // The radio is set by code, which sends no clicked signal, so the handler is called directly
    // to clear and disable the warehouse range.
    if (FIsSokoStock) {
        rbZensya->setEnabled(true);
        rbSokoBetu->setEnabled(true);
        rbZensya->SetChecked(true);
        rbZensyaClick();
    } else {
        // Disabling both radios also takes them out of RangeFields, and so out of the keyboard
        // path.
        rbZensya->setEnabled(false);
        rbSokoBetu->setEnabled(false);
    }
    pgcMain->SetActivePage(tsRange);
    FSetting = false;
    cbxProcYM->SetFocus();
}

// Switches to the whole company. The fields are cleared as well as disabled because BuildConds
// reads them whichever radio is chosen; a code left behind would still be passed on. The same goes
// for ckxJisya.
void TFMQBPSSTOCK::rbZensyaClick()
{
    ckxJisya->SetChecked(false);
    for (TssEdit* e : {edtSkSt, edtSkEd}) {
        e->Clear();
        e->setEnabled(false);
    }
    for (TPanel* p : {pnlSkStNm, pnlSkEdNm}) {
        p->SetCaption(QString());
        p->setEnabled(false);
    }
    for (TssButton* b : {btnSkSt, btnSkEd})
        b->setEnabled(false);
    ckxJisya->setEnabled(false);
}

// Switches to a warehouse range and starts it open at both ends, limited to own-stock warehouses
// until the user clears the check box.
void TFMQBPSSTOCK::rbSokoBetuClick()
{
    ckxJisya->SetChecked(true);
    for (TssEdit* e : {edtSkSt, edtSkEd}) {
        e->Clear();
        e->setEnabled(true);
    }
    pnlSkStNm->SetCaption(kPsStockFirst);
    pnlSkEdNm->SetCaption(kPsStockLast);
    for (TPanel* p : {pnlSkStNm, pnlSkEdNm})
        p->setEnabled(true);
    for (TssButton* b : {btnSkSt, btnSkEd})
        b->setEnabled(true);
    ckxJisya->setEnabled(true);
}

// Keeps the boxes in a state NeedZero can express: box 4 can be on only while 2 and 3 are both on.
// Box already has its new state here, since Qt changes it before sending clicked.
void TFMQBPSSTOCK::PrintCheckChanged(TssCheckBox* Box)
{
    if (Box == ckxPrint1) {
        // Items with stock and movement are always printed.
        ckxPrint1->SetChecked(true);
        return;
    }
    if (Box == ckxPrint4)
        return;
    // Example: clearing box 2 clears and locks box 4. Setting 2 again while 3 is off leaves 4
    // locked; as soon as both are on, 4 is unlocked and set.
    if (!Box->Checked()) {
        ckxPrint4->SetChecked(false);
        ckxPrint4->setEnabled(false);
    } else if (ckxPrint2->Checked() && ckxPrint3->Checked()) {
        ckxPrint4->SetChecked(true);
        ckxPrint4->setEnabled(true);
    }
}

// Turns the boxes into one number: 0 all four, 1 all but box 4, 2 boxes 1 and 2, 3 boxes 1 and 3,
// 4 box 1 alone. Box 4 is looked at only when 2 and 3 are both on, which relies on the rule kept
// by PrintCheckChanged.
int TFMQBPSSTOCK::NeedZero() const
{
    const bool p2 = ckxPrint2->Checked(), p3 = ckxPrint3->Checked(), p4 = ckxPrint4->Checked();
    if (p2 && p3)
        return p4 ? 0 : 1;
    if (p2)
        return 2;
    if (p3)
        return 3;
    return 4;
}

// Any field not matched above the last line gets the panel of the warehouse end, so a new edit
// field needs its own test here.
TPanel* TFMQBPSSTOCK::NamePanelOf(TssEdit* E) const
{
    if (E == edtGrSt)
        return pnlGrStNm;
    if (E == edtGrEd)
        return pnlGrEdNm;
    if (E == edtGdSt)
        return pnlGdStNm;
    if (E == edtGdEd)
        return pnlGdEdNm;
    if (E == edtSkSt)
        return pnlSkStNm;
    return pnlSkEdNm;
}

bool TFMQBPSSTOCK::IsStartField(TssEdit* E) const
{
    return E == edtGrSt || E == edtGdSt || E == edtSkSt;
}

void TFMQBPSSTOCK::FieldEnter(TssEdit* E)
{
    // One member serves all the fields, as only one of them can have the focus at a time.
    OldValue = E->Text();
}

void TFMQBPSSTOCK::FieldExit(TssEdit* E)
{
    // Going back with F1 drops the edit. The name panel needs no update, because it still shows
    // the name that belongs to the old value.
    if (LastKey() == VK_F1) {
        E->SetText(OldValue);
        return;
    }
    ShowName(E);
    OldValue = E->Text();
}

// An unknown code is not refused here: the panel goes blank and the code still counts as a bound
// of the range.
void TFMQBPSSTOCK::ShowName(TssEdit* E)
{
    TPanel* p = NamePanelOf(E);
    const QString text = E->Text().trimmed();
    if (text.isEmpty()) {
        p->SetCaption(IsStartField(E) ? kPsStockFirst : kPsStockLast);
        return;
    }
    QString nm;
    // Without the master module nm stays empty, so a typed code simply shows no name.
    if (DMQB_MASTER) {
        if (E == edtGrSt || E == edtGrEd) {
            DMQB_MASTER->GetName_GODSGRUP(CodeOf(E), nm, true);
        } else if (E == edtGdSt || E == edtGdEd) {
            int seq = 0;
            QString type;
            DMQB_MASTER->GetName_GODSMSTR(text, seq, nm, type, true);
        } else {
            int kind = 0;
            DMQB_MASTER->GetName_SOKOMSTR(CodeOf(E), nm, kind);
        }
    }
    p->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
}

// Opens the selection list that fits the field, starting from the code in it. The field is written
// only when the list answers 13; any other answer leaves its text alone.
void TFMQBPSSTOCK::OpenList(TssEdit* Field)
{
    if (!Field || !Field->isEnabled())
        return;
    int r = 0;
    QString chosen;
    auto& hooks = QBInventoryHooks();
    if (Field == edtGrSt || Field == edtGrEd) {
        int code = CodeOf(Field);
        std::unique_ptr<TFMQBWNGOODSGR> l(TFMWGPR_001::Create<TFMQBWNGOODSGR>(this));
        r = l->Execute(code);
        // Pads to the field's own format: 7 becomes "007".
        chosen = QString::asprintf("%.3d", code);
    } else if (Field == edtGdSt || Field == edtGdEd) {
        QString code = Field->Text();
        // A hook, when set, takes the place of the list window and changes code in the same way.
        if (hooks.SelectGoods) {
            r = hooks.SelectGoods(this, QStringLiteral(" "), 0, code);
        } else {
            std::unique_ptr<TFMQBSLGOODS> l(new TFMQBSLGOODS(this));
            r = l->Execute(false, QStringLiteral(" "), 0, QStringLiteral("S"), QString(), code);
        }
        chosen = code;
    } else {
        int code = CodeOf(Field);
        // With the own-stock box set, the list offers just the warehouses of kind stJisha,
        // otherwise all three kinds. The hook is told the same with 1 or 7.
        const bool own = ckxJisya->Checked();
        if (hooks.SelectSoko) {
            r = hooks.SelectSoko(this, own ? 1u : 7u, code);
        } else {
            std::unique_ptr<TFMQBWNSoko> l(TFMWGPR_001::Create<TFMQBWNSoko>(this));
            r = own ? l->Execute({stJisha}, code) : l->Execute({stJisha, stTokui, stSire}, code);
        }
        chosen = QString::asprintf("%.6d", code);
    }
    if (r == 13) {
        Field->SetText(chosen);
        ShowName(Field);
        // The chosen code becomes the value to go back to, so leaving the field with F1 afterwards
        // keeps the choice.
        OldValue = Field->Text();
    }
    Field->SetFocus();
}

std::vector<QWidget*> TFMQBPSSTOCK::RangeFields() const
{
    std::vector<QWidget*> out;
    // Visibility is asked relative to the page, because the page itself may be the hidden one
    // while the conditions are in front. The fields of a hidden warehouse group drop out this way.
    for (QWidget* w : std::initializer_list<QWidget*>{edtGrSt, edtGrEd, edtGdSt, edtGdEd, rbZensya, rbSokoBetu, edtSkSt,
                                                      edtSkEd, ckxJisya})
        if (w->isVisibleTo(tsRange) && w->isEnabled())
            out.push_back(w);
    return out;
}

std::vector<QWidget*> TFMQBPSSTOCK::CondFields() const
{
    std::vector<QWidget*> out;
    for (QWidget* w : std::initializer_list<QWidget*>{rbHani1, rbHani2, rbHani3, ckxPrint1, ckxPrint3, ckxPrint2,
                                                      ckxPrint4})
        if (w->isEnabled())
            out.push_back(w);
    return out;
}

// Handles the steps that cross from one page to the other or to the order radios, and F2. A key
// handled here is set to 0 and does not reach the base class, which would otherwise act on it too;
// all other keys go on to it.
void TFMQBPSSTOCK::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Shift.Empty()) {
        QWidget* f = focusWidget();
        // The focus may sit in an inner widget of a control, so descendants count as well.
        auto inside = [f](QWidget* w) { return f && (f == w || w->isAncestorOf(f)); };
        const std::vector<QWidget*> range = RangeFields();
        const std::vector<QWidget*> cond = CondFields();
        // The warehouse choice is one stop, its chosen radio: with "全社"
        // chosen and the warehouse range disabled, that radio ends the page.
        QWidget* lastRange = range.empty() ? nullptr : range.back();
        // RangeFields ends with rbSokoBetu when the warehouse range is disabled, even though
        // rbZensya is the chosen one, so the checked radio is put in its place. Without a
        // warehouse group the last stop is edtGdEd.
        if (lastRange == rbZensya || lastRange == rbSokoBetu)
            lastRange = rbSokoBetu->Checked() ? static_cast<QWidget*>(rbSokoBetu) : static_cast<QWidget*>(rbZensya);
        auto firstCond = [&] {
            QWidget* w = rbHani1->Checked() ? static_cast<QWidget*>(rbHani1)
                         : rbHani2->Checked() ? static_cast<QWidget*>(rbHani2)
                                              : static_cast<QWidget*>(rbHani3);
            return w;
        };
        if (Key == VK_F2) {
            for (TssEdit* e : {edtGrSt, edtGrEd, edtGdSt, edtGdEd, edtSkSt, edtSkEd})
                if (inside(e)) {
                    Key = 0;
                    OpenList(e);
                    return;
                }
        } else if (Key == VK_F6) {
            // F6 is the last key when the field is left: a field gone back
            // to with F1 keeps what was changed in it.
            Key = 0;
            // Set before the page changes: hiding the page takes the focus from the field, and
            // FieldExit then reads the last key.
            SetLastKey(VK_F6);
            const bool toCond = pgcMain->ActivePage() == tsRange;
            pgcMain->SetActivePage(toCond ? tsCond : tsRange);
            if (toCond)
                firstCond()->setFocus();
            else if (!range.empty())
                range.front()->setFocus();
            return;
        } else if (Key == VK_RETURN && lastRange && inside(lastRange)) {
            // From the last field of the range page on to the conditions.
            Key = 0;
            SetLastKey(VK_RETURN);
            pgcMain->SetActivePage(tsCond);
            firstCond()->setFocus();
            return;
        } else if (Key == VK_F1) {
            // The month is the first stop, so there is nothing to go back to and the key is
            // swallowed.
            if (inside(cbxProcYM)) {
                Key = 0;
                return;
            }
            // The three radios count as one stop, so F1 on any of them leaves the page backwards.
            const bool firstOfCond = inside(rbHani1) || inside(rbHani2) || inside(rbHani3);
            if (firstOfCond && !range.empty()) {
                Key = 0;
                SetLastKey(VK_F1);
                pgcMain->SetActivePage(tsRange);
                lastRange->setFocus();
                return;
            }
            // From the first field of the range page the way back leads to the checked order
            // radio, not to the last of the three.
            if (!range.empty() && inside(range.front())) {
                Key = 0;
                SetLastKey(VK_F1);
                (rbOrderGr->Checked() ? rbOrderGr : rbOrderIni->Checked() ? rbOrderIni : rbOrderCd)->setFocus();
                return;
            }
        }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBPSSTOCK::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_031::FormClose(Sender, Action);
    // Set after the base call so that its choice does not win. Nothing may use the dialog's
    // pointer once it has closed.
    Action = TCloseAction::caFree;
}

bool TFMQBPSSTOCK::CheckRanges()
{
    // The page comes to the front first, as a field on a hidden page cannot take the focus.
    auto refuse = [this](TssEdit* Start) {
        pgcMain->SetActivePage(tsRange);
        Start->SetFocus();
        return false;
    };
    // The warehouse codes matter only in a range by warehouse. Here and below -1 is an open end
    // and is not compared; equal ends pass.
    if (FIsSokoStock && rbSokoBetu->Checked()) {
        const int st = CodeOf(edtSkSt), ed = CodeOf(edtSkEd);
        if (st != -1 && ed != -1 && ed < st)
            return refuse(edtSkSt);
    }
    const int grSt = CodeOf(edtGrSt), grEd = CodeOf(edtGrEd);
    if (grSt != -1 && grEd != -1 && grEd < grSt)
        return refuse(edtGrSt);
    // Goods codes are compared as text, character by character, unlike the numeric codes above:
    // "0009" to "0010" passes, while "9" to "10" is refused because "9" sorts after "1".
    const QString gdSt = edtGdSt->Text().trimmed(), gdEd = edtGdEd->Text().trimmed();
    if (!gdSt.isEmpty() && !gdEd.isEmpty() && gdSt > gdEd)
        return refuse(edtGdSt);
    return true;
}

TFMQBPSSTOCK::TConds TFMQBPSSTOCK::BuildConds() const
{
    TConds c;
    c.Order = rbOrderIni->Checked() ? QStringLiteral("GOODS_INI")
              : rbOrderGr->Checked() ? QStringLiteral("GOODS_GR")
                                     : QStringLiteral("GOODS_CD");
    c.CodeMin = edtGdSt->Text().trimmed();
    c.CodeMax = edtGdEd->Text().trimmed();
    c.GrMin = CodeOf(edtGrSt);
    c.GrMax = CodeOf(edtGrEd);
    c.Hani = rbHani2->Checked() ? 2 : rbHani3->Checked() ? 3 : 1;
    // Back from the list position to the month index, the reverse of the step in FormActivate:
    // item 2 with a start of 60 is index 62. With nothing selected the month and its end date stay
    // 0.
    const int idx = cbxProcYM->ItemIndex() + FViewStartIdx;
    if (DM_MOSINFO && cbxProcYM->ItemIndex() >= 0) {
        c.ProcYM = DM_MOSINFO->AsInteger(idx, QStringLiteral("PROC_YM"));
        c.EdYmd = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
    }
    c.NeedZero = NeedZero();
    // Without warehouse stock Kanri stays 0 and the range stays open at -1. Otherwise 1 is the
    // whole company and 2 the range by warehouse, the case that also sets KaiPage below.
    if (FIsSokoStock) {
        c.Kanri = rbSokoBetu->Checked() ? 2 : 1;
        c.SkMin = CodeOf(edtSkSt);
        c.SkMax = CodeOf(edtSkEd);
    }
    c.Jisya = ckxJisya->Checked();
    c.KaiPage = FIsSokoStock && rbSokoBetu->Checked();
    return c;
}

// The data module fills q through a reference argument and is kept alive until the report has
// finished with the query.
void TFMQBPSSTOCK::RunReport()
{
    const TConds c = BuildConds();
    std::unique_ptr<TDMQBDMSTOCK> dm(new TDMQBDMSTOCK(this));
    TFDQuery* q = nullptr;
    dm->Execute(c.Order, c.CodeMin, c.CodeMax, c.GrMin, c.GrMax, c.Hani, QString(), c.ProcYM, c.NeedZero, c.Kanri,
                c.SkMin, c.SkMax, c.Jisya, q);
    ++PrintCount;
    // A function that was set replaces the report completely, and its answer is not used.
    // PrintCount has gone up by then, so such runs are counted too.
    if (PsStockReportFunc()) {
        PsStockReportFunc()(this, dm.get(), c, q);
        return;
    }
    std::unique_ptr<TFMQBPRSTOCK> r(TFMQBPR_001::Create<TFMQBPRSTOCK>(this));
    r->Execute(dm.get(), c.EdYmd, c.Order, c.Hani, c.KaiPage, q);
    // The report is destroyed before the data module whose query it was given.
    r.reset();
}

// The tests run from the general to the particular: whether printing can start, whether the user
// may print, whether the ranges are in order. Any refusal ends the call before a data module is
// created.
void TFMQBPSSTOCK::btnPrintClick(int Output)
{
    if (CheckPrintStart(Output != 0) != 0)
        return;
    // Printing is an output of the menu: the user needs its output right.
    if (!CanOutputMenu(MenuString().isEmpty() ? QStringLiteral("B2_2") : MenuString())) {
        WarningMessage(QStringLiteral("印刷する権限がありません。"));
        return;
    }
    if (!CheckRanges())
        return;
    if (Output == 1) {
        BeginPreview();
        // The preview state is switched off on both ways out. An exception is passed on, but only
        // after EndPreview, as the state would otherwise stay on for the next output. The PDF
        // branch below works the same way.
        try {
            RunReport();
        } catch (...) {
            EndPreview();
            throw;
        }
        EndPreview();
    } else if (Output == 2) {
        BeginPdfOutput();
        try {
            RunReport();
        } catch (...) {
            EndPdfOutput();
            throw;
        }
        EndPdfOutput();
    } else {
        RunReport();
    }
}
