/*
 * Runs a modal dialog that picks the product order, the display range and, if stock is kept by
 * warehouse, whole-company or single-warehouse figures. Prepare loads the caller's values into the
 * F fields, FormShow fits the layout to the control setting, and FormActivate fills the controls
 * once per run. The radio clicks keep Fkanri and Fcode up to date, while the warehouse field
 * checks its code on exit with the help of the last key pressed. btnOKClick gathers the final
 * choice, and execute copies it out when RetKey is 13.
 */
#include "inventory/QBAPSTOCK.h"

#include "controls/ssButtons.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssEditCode.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "inventory/QBInventoryHooks.h"
#include "masters/QBWNSoko.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"

#include <QGroupBox>
#include <QTimer>
#include <memory>

TFMQBAPSTOCK::TFMQBAPSTOCK(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPSTOCK"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPSTOCK"));
    SetCaption(QStringLiteral("表示条件指定"));
    SetClientSize(520, 430);
    KeyPreview = true;
    const TssControlMaker make{this, 34};
    gbxOrder = new QGroupBox(QStringLiteral("表示順番"), this);
    gbxOrder->setGeometry(8, 6, 504, 60);
    rbOrderCd = make.radio(gbxOrder, "rbOrderCd", QStringLiteral("商品コード順"), 12, 24, 130);
    rbOrderIni = make.radio(gbxOrder, "rbOrderIni", QStringLiteral("頭文字順"), 170, 24, 110);
    rbOrderGr = make.radio(gbxOrder, "rbOrderGr", QStringLiteral("商品組順"), 310, 24, 110);
    gbxHani = new QGroupBox(QStringLiteral("表示範囲"), this);
    gbxHani->setGeometry(8, 248, 504, 120);
    rbHani1 = make.radio(gbxHani, "rbHani1", QStringLiteral("すべての商品を表示する"), 12, 22, 480);
    rbHani2 = make.radio(gbxHani, "rbHani2", QStringLiteral("在庫数量が適正在庫の上限数以上の商品のみを表示する"), 12, 54, 480);
    rbHani3 = make.radio(gbxHani, "rbHani3", QStringLiteral("在庫数量が適正在庫の下限数以下の商品のみを表示する"), 12, 86, 480);
    grbSyukei = new QGroupBox(QStringLiteral("倉庫"), this);
    grbSyukei->setGeometry(8, 72, 504, 170);
    rbZensya = make.radio(grbSyukei, "rbZensya", QStringLiteral("全社"), 12, 24, 80);
    make.label(grbSyukei, QStringLiteral("自社在庫用の倉庫分を集計して出力します。"), 40, 54, 440);
    rbSokoBetu = make.radio(grbSyukei, "rbSokoBetu", QStringLiteral("倉庫別"), 12, 90, 80);
    edtSokoCD = make.edit(grbSyukei, "edtSokoCD", 40, 124, 80, 6);
    edtSokoCD->SetHint(QStringLiteral("倉庫コード"));
    edtSokoCD->SetInputMode(TInputMode::imNumeric);
    edtSokoCD->SetMaxLenSeisu(6);
    edtSokoCD->SetMaxLenSyosu(0);
    edtSokoCD->SetMaxLenMoji(6);
    edtSokoCD->SetNumSpaceOK(true);
    edtSokoCD->SetNumFormat(QStringLiteral("000000"));
    pnlSokoNM = new TPanel(this, grbSyukei);
    pnlSokoNM->SetName(QStringLiteral("pnlSokoNM"));
    pnlSokoNM->SetBounds(124, 124, 300, 26);
    pnlSokoNM->SetBevelOuter(TPanelBevel::bvLowered);
    pnlSokoNM->Alignment = TAlignment::taLeftJustify;
    btnList = make.button(grbSyukei, "btnList", QStringLiteral("一覧"), 430, 124, 60);
    btnList->setFocusPolicy(Qt::NoFocus);
    btnOK = make.button(this, "btnOK", QStringLiteral("ＯＫ"), 290, 382, 106);
    btnCancel = make.button(this, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 406, 382, 106);
    // The warehouse controls come before the range buttons, as on the screen, although they are
    // created later; without this chain the creation order would apply.
    QWidget* order[] = {rbOrderCd,  rbOrderIni, rbOrderGr, rbZensya, rbSokoBetu, edtSokoCD,
                        rbHani1,    rbHani2,    rbHani3,   btnOK,    btnCancel};
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Qt emits clicked for user actions and not for setChecked, so filling the radio buttons in
    // FormActivate does not overwrite Fkanri and Fcode.
    QObject::connect(rbZensya, &QRadioButton::clicked, this, [this] { rbZensyaClick(); });
    QObject::connect(rbSokoBetu, &QRadioButton::clicked, this, [this] { rbSokoBetuClick(); });
    edtSokoCD->OnEnter = [this](TObject*) { edtSokoCDEnter(); };
    edtSokoCD->OnExit = [this](TObject*) { edtSokoCDExit(); };
    btnList->OnClick = [this](TObject*) {
        edtSokoCD->SetFocus();
        OpenList();
    };
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 0;
        Close();
    };
    DoCreate();
}

TFMQBAPSTOCK::~TFMQBAPSTOCK()
{
    DoDestroy();
}

void TFMQBAPSTOCK::Prepare(const QString& LK_ORDER, int LK_HANI, int LK_KANRI, int LK_SOKO_CD)
{
    FOrder = LK_ORDER;
    FHani = LK_HANI;
    Fkanri = LK_KANRI;
    Fcode = LK_SOKO_CD;
    RetKey = 0;
    // Lets the next activation fill the controls from the new values.
    FActivated = false;
}

Word TFMQBAPSTOCK::execute(QString& LK_ORDER, int& LK_HANI, int& LK_KANRI, int& LK_SOKO_CD)
{
    Prepare(LK_ORDER, LK_HANI, LK_KANRI, LK_SOKO_CD);
    ShowModal();
    if (RetKey == 13) {
        LK_ORDER = FOrder;
        LK_HANI = FHani;
        LK_KANRI = Fkanri;
        LK_SOKO_CD = Fcode;
    }
    return RetKey;
}

void TFMQBAPSTOCK::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FIsSokoStock = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_SOKO_STOCK")) != 0;
    // The isHidden test makes the shift happen once; a second show would otherwise move the
    // controls up again.
    if (!FIsSokoStock && !grbSyukei->isHidden()) {
        // The range group takes the warehouse group's place.
        const int h = grbSyukei->height() + 6;
        // From the constructor's layout h is 170 + 6 = 176: the range group moves from 248 to 72,
        // the buttons from 382 to 206, and the height shrinks from 430 to 254.
        grbSyukei->hide();
        gbxHani->move(gbxHani->x(), gbxHani->y() - h);
        for (TssButton* b : {btnOK, btnCancel})
            b->SetBounds(b->x(), b->y() - h, b->width(), b->height());
        SetClientSize(width(), height() - h);
    }
}

void TFMQBAPSTOCK::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // A window is activated again when another one closes over it, such as the warehouse list.
    // Filling the controls again would discard what the user has chosen since.
    if (FActivated)
        return;
    FActivated = true;
    // An unknown order text selects rbOrderGr, while an unknown range below selects rbHani1.
    TRadioButton* o = FOrder == QLatin1String("GOODS_CD")    ? rbOrderCd
                      : FOrder == QLatin1String("GOODS_INI") ? rbOrderIni
                                                             : rbOrderGr;
    o->SetChecked(true);
    (FHani == 2 ? rbHani2 : FHani == 3 ? rbHani3 : rbHani1)->SetChecked(true);
    o->SetFocus();
    if (Fkanri == 0) {
        for (TRadioButton* r : {rbZensya, rbSokoBetu}) {
            // An auto-exclusive radio button cannot be unchecked while it is the checked one of
            // its group, so the rule is lifted for the moment to leave both buttons off.
            r->setAutoExclusive(false);
            r->SetChecked(false);
            r->setAutoExclusive(true);
            r->setEnabled(false);
        }
        edtSokoCD->Clear();
        pnlSokoNM->SetCaption(QString());
        for (QWidget* w : std::initializer_list<QWidget*>{edtSokoCD, pnlSokoNM, btnList})
            w->setEnabled(false);
    } else if (Fkanri == 1) {
        rbZensya->SetChecked(true);
        edtSokoCD->Clear();
        pnlSokoNM->SetCaption(QString());
        for (QWidget* w : std::initializer_list<QWidget*>{edtSokoCD, pnlSokoNM, btnList})
            w->setEnabled(false);
    } else {
        rbSokoBetu->SetChecked(true);
        for (QWidget* w : std::initializer_list<QWidget*>{edtSokoCD, pnlSokoNM, btnList})
            w->setEnabled(true);
        // -1 means that no warehouse has been chosen; the focus then stays on the order button.
        if (Fcode == -1) {
            edtSokoCD->Clear();
            pnlSokoNM->SetCaption(QString());
        } else {
            ShowCode(Fcode);
            edtSokoCD->SetFocus();
        }
    }
}

// Shows a code with six digits, 12 as "000012", and a code of 0 or below as blank. The name is
// looked up in either case and stays empty if nothing is found.
void TFMQBAPSTOCK::ShowCode(int Code)
{
    QString nm;
    int kind = 0;
    if (DMQB_MASTER)
        DMQB_MASTER->GetName_SOKOMSTR(Code, nm, kind);
    edtSokoCD->SetText(Code <= 0 ? QString() : QString::asprintf("%.6d", Code));
    pnlSokoNM->SetCaption(nm);
}

void TFMQBAPSTOCK::rbZensyaClick()
{
    // Read before the field is cleared, so that switching back to rbSokoBetu can show the same
    // code again.
    Fcode = CodeOf(edtSokoCD);
    Fkanri = 1;
    edtSokoCD->Clear();
    pnlSokoNM->SetCaption(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{edtSokoCD, pnlSokoNM, btnList})
        w->setEnabled(false);
}

void TFMQBAPSTOCK::rbSokoBetuClick()
{
    Fkanri = 2;
    // Enabled before SetFocus below, because a disabled widget does not accept the focus.
    for (QWidget* w : std::initializer_list<QWidget*>{edtSokoCD, pnlSokoNM, btnList})
        w->setEnabled(true);
    if (Fcode != -1)
        ShowCode(Fcode);
    edtSokoCD->SetFocus();
}

void TFMQBAPSTOCK::edtSokoCDEnter()
{
    FOldValue = edtSokoCD->Text();
}

// Accepts a blank or known code and puts the text from edtSokoCDEnter back for an unknown one.
// Without DMQB_MASTER no code counts as known.
void TFMQBAPSTOCK::edtSokoCDExit()
{
    auto restore = [this] {
        // Blank text and "000000" both convert to 0 and are restored as blank, in line with
        // ShowCode.
        const int old = FOldValue.trimmed().toInt();
        edtSokoCD->SetText(old == 0 ? QString() : FOldValue);
    };
    // F1 moves backwards, so the entry is dropped without being looked up.
    if (LastKey() == VK_F1) {
        restore();
        return;
    }
    const int code = CodeOf(edtSokoCD);
    if (code == -1) {
        pnlSokoNM->SetCaption(QString());
        return;
    }
    QString nm;
    int kind = 0;
    if (DMQB_MASTER && DMQB_MASTER->GetName_SOKOMSTR(code, nm, kind)) {
        pnlSokoNM->SetCaption(nm);
        if (code == 0)
            edtSokoCD->Clear();
        // The accepted text becomes the value to return to if a later entry is refused.
        FOldValue = edtSokoCD->Text();
        return;
    }
    restore();
    // The zero timer runs once the event loop is reached again, when the focus move now in
    // progress is over. Leaving by other means, such as a click, lets the focus go.
    if (LastKey() == VK_RETURN) {
        // An unknown code keeps the focus in the field.
        QTimer::singleShot(0, this, [this] { edtSokoCD->SetFocus(); });
    }
}

void TFMQBAPSTOCK::OpenList()
{
    if (!edtSokoCD->isEnabled())
        return;
    // A blank field gives -1, which is raised to 0 for the list.
    int code = std::max(0, CodeOf(edtSokoCD));
    int r = 0;
    // A hook, if set, replaces the built-in window. Either way code passes in the current choice
    // and, when the answer is 13, brings back the new one.
    if (QBInventoryHooks().SelectSoko) {
        r = QBInventoryHooks().SelectSoko(this, 7u, code);
    } else {
        std::unique_ptr<TFMQBWNSoko> l(TFMWGPR_001::Create<TFMQBWNSoko>(this));
        r = l->Execute({stJisha, stTokui, stSire}, code);
    }
    if (r == 13) {
        ShowCode(code);
        // Keeps the picked code as the value to restore, so that leaving with F1 does not bring
        // back the one before it.
        FOldValue = edtSokoCD->Text();
    }
    edtSokoCD->SetFocus();
}

void TFMQBAPSTOCK::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Shift.Empty()) {
        QWidget* f = focusWidget();
        const bool inCode = f && (f == edtSokoCD || edtSokoCD->isAncestorOf(f));
        if (Key == VK_F2 && inCode) {
            Key = 0;
            OpenList();
            return;
        }
        // The order buttons are the first stop of the dialog, so F1 is used up here and does not
        // go on to the base handler.
        if (Key == VK_F1 && (f == rbOrderCd || f == rbOrderIni || f == rbOrderGr)) {
            Key = 0;
            return;
        }
        // Recorded before the base handler runs: if that moves the focus, edtSokoCDExit is called
        // and reads LastKey.
        if (Key == VK_RETURN || Key == VK_F1)
            SetLastKey(Key);
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBAPSTOCK::btnOKClick()
{
    FOrder = rbOrderIni->Checked() ? QStringLiteral("GOODS_INI")
             : rbOrderGr->Checked() ? QStringLiteral("GOODS_GR")
                                    : QStringLiteral("GOODS_CD");
    FHani = rbHani2->Checked() ? 2 : rbHani3->Checked() ? 3 : 1;
    if (FIsSokoStock) {
        if (rbZensya->Checked()) {
            Fkanri = 1;
        } else {
            const int code = CodeOf(edtSokoCD);
            // Warehouse figures need a code, so the dialog stays open. FOrder and FHani have
            // already changed, but execute does not copy them while RetKey is 0.
            if (code == -1) {
                edtSokoCD->SetFocus();
                return;
            }
            Fkanri = 2;
            Fcode = code;
        }
    } else {
        // Without warehouse stock the answer is 0 whatever the hidden buttons say, and Fcode keeps
        // the value passed in.
        Fkanri = 0;
    }
    RetKey = 13;
    Close();
}
