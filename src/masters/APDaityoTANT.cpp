/*
 * Asks for the range and order of the printed staff list and turns the answers into a bound query
 * for the report. The constructor gives the four code lines their name lookup and picker, and
 * OrderChanged keeps just the pair of the chosen order live. Output checks the output right and
 * both ranges, then hands BuildSql's query and a title to the report through RunDaityoOutput. The
 * lines share FOldText, the text that F1 puts back.
 */
#include "masters/APDaityoTANT.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "masters/PRDaityoTANT.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QGroupBox>

TFMAPDaityoTANT::TFMAPDaityoTANT(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPDaityoTANT"));
    setProperty("QBClassName", QStringLiteral("TFMAPDaityoTANT"));
    SetCaption(QStringLiteral("担当者一覧表"));
    SetClientSize(500, 360);
    grpCond = new QGroupBox(QStringLiteral("出力条件"), this);
    grpCond->setGeometry(8, 8, 484, 300);
    grpTant = new QGroupBox(QStringLiteral("担当者"), grpCond);
    grpTant->setGeometry(8, 22, 468, 96);
    TantStart = TDaityoCodeLine::Make(this, grpTant, QStringLiteral("edtTantStartCD"), QStringLiteral("開始"), 10, 24, 6,
                                      false);
    TantEnd = TDaityoCodeLine::Make(this, grpTant, QStringLiteral("edtTantEndCD"), QStringLiteral("終了"), 10, 58, 6, true);
    grpBumn = new QGroupBox(QStringLiteral("部門"), grpCond);
    grpBumn->setGeometry(8, 126, 468, 96);
    BumnStart = TDaityoCodeLine::Make(this, grpBumn, QStringLiteral("edtBumnStartCD"), QStringLiteral("開始"), 10, 24, 3,
                                      false);
    BumnEnd = TDaityoCodeLine::Make(this, grpBumn, QStringLiteral("edtBumnEndCD"), QStringLiteral("終了"), 10, 58, 3, true);
    rbTant = new TssRadioButton(this, grpCond);
    rbTant->SetName(QStringLiteral("rbTant"));
    rbTant->SetCaption(QStringLiteral("担当者コード順"));
    rbTant->SetBounds(20, 236, 180, 24);
    rbTant->SetChecked(true);
    rbBumn = new TssRadioButton(this, grpCond);
    rbBumn->SetName(QStringLiteral("rbBumn"));
    rbBumn->SetCaption(QStringLiteral("部門コード順"));
    rbBumn->SetBounds(220, 236, 180, 24);
    // The handlers are attached after rbTant is checked, so building the dialog cannot run
    // OrderChanged before the lines have their lookups; FormShow makes the first call.
    rbTant->OnClick = [this](TObject*) { OrderChanged(); };
    rbBumn->OnClick = [this](TObject*) { OrderChanged(); };
    Buttons = TDaityoButtons::Make(this, this, 316, 500);

    // The pointers lead to the member lines, so this wiring has to follow the Make assignments
    // above. l and tant are captured by value because both end with the loop pass.
    for (TDaityoCodeLine* l : Lines()) {
        const bool tant = l == &TantStart || l == &TantEnd;
        l->NameOf = [tant](int Code) {
            QString nm;
            if (tant)
                GetTantoNameOrClear(Code, nm, true);
            else
                GetClssNameOrClear(Code, nm, true);
            return nm;
        };
        l->Pick = [this, l, tant] {
            return (tant ? PickTantoCodeToEdit(l->Edit, this) : PickClssCodeToEdit(l->Edit, this)) == 13;
        };
        l->Wire(FOldText);
    }
    Buttons.Wire(this, [this](int Kind) { return Output(Kind); });
    DoCreate();
}

TFMAPDaityoTANT::~TFMAPDaityoTANT()
{
    DoDestroy();
}

QList<TDaityoCodeLine*> TFMAPDaityoTANT::Lines()
{
    return {&TantStart, &TantEnd, &BumnStart, &BumnEnd};
}

void TFMAPDaityoTANT::Execute()
{
    ShowModal();
}

void TFMAPDaityoTANT::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Each showing starts again in staff order; OrderChanged then empties the department bounds,
    // while the staff lines are not cleared.
    rbTant->SetChecked(true);
    OrderChanged();
    // Without departments the order is locked on staff, so Output cannot pick the department pair.
    if (!IsUseClss()) {
        rbTant->SetEnabled(false);
        rbBumn->SetEnabled(false);
        DisableGroupBoxInputs(grpBumn);
        grpBumn->setEnabled(false);
    }
    Buttons.ShowPdf();
    TantStart.Edit->SetFocus();
}

void TFMAPDaityoTANT::OrderChanged()
{
    const bool byClss = rbBumn->Checked();
    for (TDaityoCodeLine* l : Lines()) {
        // A line is live when its kind matches the order: by department, BumnStart gives true ==
        // true and TantStart false == true. The other pair is emptied, not just greyed, because
        // Output checks both ranges and a leftover reversed one would stop the run.
        const bool on = (l == &BumnStart || l == &BumnEnd) == byClss;
        for (QWidget* w : {static_cast<QWidget*>(l->Edit), static_cast<QWidget*>(l->Name), static_cast<QWidget*>(l->List)})
            w->setEnabled(on);
        l->Edit->SetColor(on ? clWindow : clBtnFace);
        if (on) {
            l->ShowName();
        } else {
            l->Clear();
        }
    }
}

TQBSqlText TFMAPDaityoTANT::BuildSql(bool ByClss, int From, int To, int LinkCd)
{
    TQBSqlText t;
    // The inner join limits the list to staff linked to LinkCd. The left join keeps staff whose
    // department has no master row, until a bound on C.CLSS_CD drops them, since NULL passes no
    // comparison.
    t.Text = QStringLiteral("SELECT T.TANTO_CD, T.TANTO_NM, T.CLSS_CD, C.CLSS_NM FROM QB_TANTMSTR T"
                            " JOIN QB_TANTLINK K ON K.TANTO_CD = T.TANTO_CD AND K.LINK_CD = ")
             + t.AddParam(QStringLiteral("LINK_CD"), LinkCd)
             + QStringLiteral(" LEFT JOIN QB_CLSSMSTR C ON C.CLSS_CD = T.CLSS_CD WHERE T.TANTO_CD <> 999999");
    const QString code = ByClss ? QStringLiteral("C.CLSS_CD") : QStringLiteral("T.TANTO_CD");
    // Zero is a real bound; only a negative value leaves the side open. From 10 and To -1 add the
    // single condition ">= 10".
    if (From >= 0)
        t.Text += QStringLiteral(" AND ") + code + QStringLiteral(" >= ") + t.AddParam(QStringLiteral("CD_S"), From);
    if (To >= 0)
        t.Text += QStringLiteral(" AND ") + code + QStringLiteral(" <= ") + t.AddParam(QStringLiteral("CD_E"), To);
    t.Text += ByClss ? QStringLiteral(" ORDER BY T.CLSS_CD, T.TANTO_CD") : QStringLiteral(" ORDER BY T.TANTO_CD");
    return t;
}

bool TFMAPDaityoTANT::Output(int Kind)
{
    if (!CanOutputMenu(MenuString())) {
        ErrorMessage(QStringLiteral("出力する権限がありません。"));
        return false;
    }
    if (!IsRangeInOrder(TantStart.Text(), TantEnd.Text(), true)) {
        TantStart.Edit->SetFocus();
        return false;
    }
    if (!IsRangeInOrder(BumnStart.Text(), BumnEnd.Text(), true)) {
        BumnStart.Edit->SetFocus();
        return false;
    }
    const bool byClss = rbBumn->Checked();
    const TDaityoCodeLine& s = byClss ? BumnStart : TantStart;
    const TDaityoCodeLine& e = byClss ? BumnEnd : TantEnd;
    const TQBSqlText sql = BuildSql(byClss, s.Code(), e.Code(), TLK_EXEINFO.LinkCd);
    const QString ttl = byClss ? QStringLiteral("(部門コード順)") : QStringLiteral("(担当者コード順)");
    // The lambda holds sql and ttl by reference, so it must run before Output returns.
    return RunDaityoOutput(this, Kind, [&] {
        if (OnRunReport)
            return OnRunReport(sql, ttl);
        TFMPRDaityoTANT report(this);
        report.SetMenuString(MenuString());
        return report.Execute(sql, ttl);
    });
}

void TFMAPDaityoTANT::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = QApplication::focusWidget();
    for (TDaityoCodeLine* l : Lines()) {
        if (f != l->Edit)
            continue;
        // F2 is used up here and does not reach the base class. F1 restores the text but leaves
        // Key as it is, so the base handler still sees it.
        if (Key == VK_F2 && Shift.Empty()) {
            Key = 0;
            l->List->Click();
            return;
        }
        if (Key == VK_F1 && Shift.Empty())
            l->Edit->SetText(FOldText);
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
