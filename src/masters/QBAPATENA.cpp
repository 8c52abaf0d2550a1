/*
 * Gathers the conditions for printing address labels and passes them to the style dialog. Execute
 * sets the partner kind and shows the form modally, FormShow resets the other choices, OpenList
 * fills CodeList, and PrintClick turns the radio buttons into a code list and a sort number. The
 * toggle handlers keep CodeList and the radio buttons in step, and FOpening stops OpenList from
 * starting itself again. The partner list and the style dialog can each be replaced by a function
 * that all instances share.
 */
#include "masters/QBAPATENA.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBPSATENA.h"
#include "masters/QBSLSIIRE.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "masters/QBSLTOKU.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <memory>

namespace {

// Built on first use, so a function can be set before a form exists. While it is empty, OpenList
// shows the real partner lists.
TFMAPATENA::TPickFunc& PickFunc()
{
    static TFMAPATENA::TPickFunc f;
    return f;
}

TFMAPATENA::TStyleFunc& StyleFunc()
{
    static TFMAPATENA::TStyleFunc f;
    return f;
}

} // namespace

void TFMAPATENA::SetPickFunc(TPickFunc Func)
{
    PickFunc() = std::move(Func);
}

void TFMAPATENA::SetStyleFunc(TStyleFunc Func)
{
    StyleFunc() = std::move(Func);
}

TFMAPATENA::TFMAPATENA(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPATENA"));
    setProperty("QBClassName", QStringLiteral("TFMAPATENA"));
    SetClientSize(440, 330);
    auto* g1 = new QGroupBox(QStringLiteral("ラベルの種類"), this);
    g1->setGeometry(8, 8, 424, 56);
    rabToku = new TssRadioButton(this, g1);
    rabToku->SetName(QStringLiteral("rabToku"));
    rabToku->SetCaption(QStringLiteral("得意先用"));
    rabToku->SetBounds(16, 24, 120, 24);
    rabSire = new TssRadioButton(this, g1);
    rabSire->SetName(QStringLiteral("rabSire"));
    rabSire->SetCaption(QStringLiteral("仕入先用"));
    rabSire->SetBounds(160, 24, 120, 24);
    auto* g2 = new QGroupBox(QStringLiteral("取引先"), this);
    g2->setGeometry(8, 70, 424, 56);
    rabAll = new TssRadioButton(this, g2);
    rabAll->SetName(QStringLiteral("rabAll"));
    rabAll->SetCaption(QStringLiteral("すべて"));
    rabAll->SetBounds(16, 24, 100, 24);
    rabSelect = new TssRadioButton(this, g2);
    rabSelect->SetName(QStringLiteral("rabSelect"));
    rabSelect->SetCaption(QStringLiteral("一覧より選択"));
    rabSelect->SetBounds(160, 24, 130, 24);
    btnList = new TssButton(this, g2);
    btnList->SetName(QStringLiteral("btnList"));
    btnList->SetCaption(QStringLiteral("一覧"));
    btnList->SetBounds(300, 22, 60, 26);
    btnList->SetTabStop(false);
    auto* g3 = new QGroupBox(QStringLiteral("出力順番"), this);
    g3->setGeometry(8, 132, 424, 120);
    const char16_t* sorts[4] = {u"取引先順", u"頭文字順", u"担当者順", u""};
    for (int i = 0; i < 4; ++i) {
        rabSort[i] = new TssRadioButton(this, g3);
        rabSort[i]->SetName(QStringLiteral("rabSort%1").arg(i + 1));
        rabSort[i]->SetCaption(QString::fromUtf16(sorts[i]));
        rabSort[i]->SetBounds(16 + (i % 2) * 200, 24 + (i / 2) * 40, 180, 24);
    }
    btnPrint = new TssButton(this, this);
    btnPrint->SetName(QStringLiteral("btnPrint"));
    btnPrint->SetCaption(QStringLiteral("印刷"));
    btnPrint->SetBounds(216, 282, 104, 32);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(328, 282, 104, 32);
    // Only a switch made on the shown form opens the list. OpenList checks this button itself, and
    // FOpening keeps that from opening the list a second time.
    QObject::connect(rabSelect, &QAbstractButton::toggled, this, [this](bool On) {
        if (On && !FOpening && isVisible())
            OpenList();
    });
    QObject::connect(rabAll, &QAbstractButton::toggled, this, [this](bool On) {
        if (On)
            CodeList.clear();
    });
    // Picked codes belong to one partner kind. A change of kind therefore goes back to rabAll,
    // whose handler empties CodeList, so customer codes are not printed as supplier codes.
    for (TssRadioButton* r : {rabToku, rabSire})
        QObject::connect(r, &QAbstractButton::toggled, this, [this](bool On) {
            if (On && !rabAll->Checked())
                rabAll->SetChecked(true);
        });
    btnList->OnClick = [this](TObject*) { OpenList(); };
    btnPrint->OnClick = [this](TObject*) { PrintClick(); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}

TFMAPATENA::~TFMAPATENA()
{
    DoDestroy();
}

void TFMAPATENA::Execute(bool LK_TOKU)
{
    (LK_TOKU ? rabToku : rabSire)->SetChecked(true);
    ShowModal();
}

void TFMAPATENA::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    SetCaption(QStringLiteral("宛名ラベルの印刷"));
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // The constructor leaves this caption blank because the category name comes from the control
    // record, which has just been refreshed.
    rabSort[3]->SetCaption((DM_CTRLINFO ? DM_CTRLINFO->CatNm() : QString()) + QStringLiteral("順"));
    rabAll->SetChecked(true);
    rabSort[0]->SetChecked(true);
    rabSort[2]->SetEnabled(IsUseTanto());
    rabSort[3]->SetEnabled(IsUseCategory());
    rabAll->SetFocus();
}

void TFMAPATENA::OpenList()
{
    if (FOpening)
        return;
    FOpening = true;
    const bool toku = rabToku->Checked();
    // The list works on a copy, so leaving it without choosing keeps the earlier selection.
    QStringList codes = CodeList;
    int key = 0;
    if (PickFunc())
        key = PickFunc()(this, toku, codes);
    else {
        TStringList list;
        for (const QString& c : codes)
            list.Add(c);
        if (toku) {
            std::unique_ptr<TFMQBSLTOKU> f(TFMWGPR_001::Create<TFMQBSLTOKU>(this));
            key = f->Execute2(false, QStringLiteral("ALL"), true, &list);
        } else {
            std::unique_ptr<TFMQBSLSIIRE> f(TFMWGPR_001::Create<TFMQBSLSIIRE>(this));
            key = f->Execute2(false, QStringLiteral("ALL"), &list, true);
        }
        codes.clear();
        for (int i = 0; i < list.Count(); ++i)
            codes << list.Strings(i);
    }
    if (key == 13)
        CodeList = codes;
    // Runs after a cancel too: earlier codes keep rabSelect checked, while an empty set falls back
    // to rabAll, so the selection does not stay checked with nothing in it. FOpening must still be
    // set here.
    if (!CodeList.isEmpty()) {
        rabSelect->SetChecked(true);
        rabSelect->SetFocus();
    } else {
        rabAll->SetChecked(true);
        rabAll->SetFocus();
    }
    FOpening = false;
}

void TFMAPATENA::PrintClick()
{
    if (rabSelect->Checked() && CodeList.isEmpty()) {
        btnList->SetFocus();
        return;
    }
    // The sort number is the button's index plus one, so rabSort[2] gives 3. A disabled order does
    // not count and leaves 1.
    int sort = 1;
    for (int i = 0; i < 4; ++i)
        if (rabSort[i]->Checked() && rabSort[i]->isEnabled())
            sort = i + 1;
    // An empty list stands for all partners, which is why an empty selection was turned back
    // above.
    const QStringList codes = rabSelect->Checked() ? CodeList : QStringList();
    if (StyleFunc()) {
        StyleFunc()(this, rabToku->Checked(), codes, sort);
        return;
    }
    std::unique_ptr<TFMPSATENA> f(new TFMPSATENA(this));
    f->Execute(rabToku->Checked(), codes, sort);
}

void TFMAPATENA::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // F2 also reopens the list while rabSelect is already checked, when no toggle would fire. Key
    // is cleared first so that the key counts as handled.
    if (Key == VK_F2 && Shift.Empty() && QApplication::focusWidget() == rabSelect) {
        Key = 0;
        OpenList();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
