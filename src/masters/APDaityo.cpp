/*
 * Runs the range dialog for the printed lists of four masters, with FMode as the one switch that
 * picks the name lookup, the pick list, the titles and the SQL. Execute has to store the mode
 * before the dialog is shown, because FormShow builds its texts from it. From then on the two code
 * lines call back into NameOf and Pick, and the buttons call Output, which turns the range into a
 * bound statement and hands it to the report. In NameOf, Pick and BuildSql a mode other than 100,
 * 200 or 300 means warehouses.
 */
#include "masters/APDaityo.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/PRDaityo.h"
#include "masters/QBWNSoko.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QGroupBox>
#include <memory>

TFMAPDaityo::TFMAPDaityo(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPDaityo"));
    setProperty("QBClassName", QStringLiteral("TFMAPDaityo"));
    SetClientSize(480, 200);
    grpCond = new QGroupBox(QStringLiteral("出力条件"), this);
    grpCond->setGeometry(8, 8, 464, 100);
    Start = TDaityoCodeLine::Make(this, grpCond, QStringLiteral("edtStartCD"), QStringLiteral("開始"), 12, 26, 3, false);
    End = TDaityoCodeLine::Make(this, grpCond, QStringLiteral("edtEndCD"), QStringLiteral("終了"), 12, 60, 3, true);
    Buttons = TDaityoButtons::Make(this, this, 156, 480);
    // The callbacks keep the pointer l, which points at the members Start and End, so they hold as
    // long as the form does. Both lines are wired to the one FOldText, the text that FormKeyDown
    // puts back on F1.
    for (TDaityoCodeLine* l : {&Start, &End}) {
        l->NameOf = [this](int Code) { return NameOf(Code); };
        l->Pick = [this, l] { return Pick(l->Edit); };
        l->Wire(FOldText);
    }
    Buttons.Wire(this, [this](int Kind) { return Output(Kind); });
    // Comes last, when the controls and their callbacks exist.
    DoCreate();
}

TFMAPDaityo::~TFMAPDaityo()
{
    // Called here because the members of this class are still alive in this body; in a base
    // destructor they would be gone already.
    DoDestroy();
}

void TFMAPDaityo::Execute(int LK_Mode)
{
    FMode = LK_Mode;
    // Warehouse codes run up to six digits, so both lines are widened before the dialog opens.
    if (FMode == 400) {
        Start.SetDigits(6);
        End.SetDigits(6);
    }
    ShowModal();
}

QString TFMAPDaityo::NameOf(int Code) const
{
    QString nm;
    switch (FMode) {
    case 100:
        GetGoodsGrNameOrClear(Code, nm, true);
        break;
    case 200:
        GetClssNameOrClear(Code, nm, true);
        break;
    case 300:
        GetCategoryNameOrClear(Code, nm, true);
        break;
    default: {
        int knd = 0;
        // Without the master module, or when the code is not found, the name is emptied. The kind
        // in knd is fetched only because the call asks for it.
        if (!DMQB_MASTER || !DMQB_MASTER->GetName_SOKOMSTR(Code, nm, knd))
            nm.clear();
    }
    }
    return nm;
}

bool TFMAPDaityo::Pick(TssEdit* Edit)
{
    switch (FMode) {
    case 100:
        return PickGoodsGrCodeToEdit(Edit, this) == 13;
    case 200:
        return PickClssCodeToEdit(Edit, this) == 13;
    case 300:
        return PickCategoryCodeToEdit(Edit, this) == 13;
    default: {
        std::unique_ptr<TFMQBWNSoko> list(new TFMQBWNSoko(this));
        bool ok = false;
        int code = Edit->Text().trimmed().toInt(&ok);
        // Text that is not a number, an empty field included, opens the list at code 0.
        if (!ok)
            code = 0;
        if (list->Execute(TSokoTypes{stJisha, stTokui, stSire}, code) != 13)
            return false;
        // The code is padded with zeros to six digits: 42 is written as 000042.
        Edit->SetText(QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')));
        return true;
    }
    }
}

void TFMAPDaityo::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // FAreaNM must be filled before the title and the word below are made from it. Without the
    // control module it keeps its former value.
    if (DM_CTRLINFO)
        FAreaNM = DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")).trimmed();
    const QString word = TFMPRDaityo::ModeWord(FMode, FAreaNM);
    SetCaption(TFMPRDaityo::DocumentTitle(FMode, FAreaNM));
    grpCond->setTitle(word);
    Start.ShowName();
    End.ShowName();
    Buttons.ShowPdf();
    Start.Edit->SetFocus();
}

// Each case supplies a statement that already has a WHERE, so the limits can be appended with AND,
// and names its columns CD and NM alike. With mode 100, From 5 and To -1, the text gains "AND
// M.GOODS_GR >= " with 5 bound as CD_S, no upper limit, and the order by M.GOODS_GR.
TQBSqlText TFMAPDaityo::BuildSql(int Mode, int From, int To, int LinkCd)
{
    TQBSqlText t;
    QString code;
    switch (Mode) {
    case 100:
        code = QStringLiteral("M.GOODS_GR");
        t.Text = QStringLiteral("SELECT M.GOODS_GR AS CD, M.GOODS_GR_NM AS NM FROM QB_GODSGRUP M"
                                " JOIN QB_GDGRLINK K ON K.GOODS_GR = M.GOODS_GR AND K.LINK_CD = ")
                 + t.AddParam(QStringLiteral("LINK_CD"), LinkCd) + QStringLiteral(" WHERE M.GOODS_GR <> 999");
        break;
    case 200:
        code = QStringLiteral("M.CLSS_CD");
        t.Text = QStringLiteral("SELECT M.CLSS_CD AS CD, M.CLSS_NM AS NM FROM QB_CLSSMSTR M"
                                " JOIN QB_CLSSLINK K ON K.CLSS_CD = M.CLSS_CD AND K.LINK_CD = ")
                 + t.AddParam(QStringLiteral("LINK_CD"), LinkCd) + QStringLiteral(" WHERE M.CLSS_CD <> 999");
        break;
    case 300:
        code = QStringLiteral("M.CSTM_CAT");
        t.Text = QStringLiteral("SELECT M.CSTM_CAT AS CD, M.CSTM_CAT_NM AS NM FROM QB_CATEMSTR M"
                                " JOIN QB_CATELINK K ON K.CSTM_CAT = M.CSTM_CAT AND K.LINK_CD = ")
                 + t.AddParam(QStringLiteral("LINK_CD"), LinkCd) + QStringLiteral(" WHERE M.CSTM_CAT <> 999");
        break;
    // Warehouses have no link rows, so LinkCd is not used here. The LEFT JOINs keep a warehouse
    // whose CSTM_CD matches no customer or supplier; its TOKU_NM or SIRE_NM is then null.
    default:
        code = QStringLiteral("M.SOKO_CD");
        t.Text = QStringLiteral("SELECT M.SOKO_CD AS CD, M.SOKO_NM AS NM, M.KND_SOKO AS KND, M.CSTM_CD,"
                                " T.CSTM_NM AS TOKU_NM, S.CSTM_NM AS SIRE_NM FROM QB_SOKOMSTR M"
                                " LEFT JOIN QB_TOKUMSTR T ON T.CSTM_CD = M.CSTM_CD"
                                " LEFT JOIN QB_SIREMSTR S ON S.CSTM_CD = M.CSTM_CD"
                                " WHERE M.SOKO_CD > 0 AND M.SOKO_CD < 999999");
        break;
    }
    // The test is against 0 and not for a positive value, so a typed 0 is a real limit and only a
    // negative number leaves the end open.
    if (From >= 0)
        t.Text += QStringLiteral(" AND ") + code + QStringLiteral(" >= ") + t.AddParam(QStringLiteral("CD_S"), From);
    if (To >= 0)
        t.Text += QStringLiteral(" AND ") + code + QStringLiteral(" <= ") + t.AddParam(QStringLiteral("CD_E"), To);
    t.Text += QStringLiteral(" ORDER BY ") + code;
    return t;
}

bool TFMAPDaityo::Output(int Kind)
{
    if (!CanOutputMenu(MenuString())) {
        ErrorMessage(QStringLiteral("出力する権限がありません。"));
        return false;
    }
    if (!IsRangeInOrder(Start.Text(), End.Text(), true)) {
        Start.Edit->SetFocus();
        return false;
    }
    const TQBSqlText sql = BuildSql(FMode, Start.Code(), End.Code(), TLK_EXEINFO.LinkCd);
    // The lambda holds sql by reference, so it must run before Output returns. When OnRunReport is
    // set it takes the place of the report, which is then not even created.
    return RunDaityoOutput(this, Kind, [&] {
        if (OnRunReport)
            return OnRunReport(sql, FMode, FAreaNM);
        TFMPRDaityo report(this);
        report.SetMenuString(MenuString());
        return report.Execute(sql, FMode, FAreaNM);
    });
}

void TFMAPDaityo::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = QApplication::focusWidget();
    if (Key == VK_F2 && Shift.Empty()) {
        for (TDaityoCodeLine* l : {&Start, &End}) {
            if (f == l->Edit) {
                // The key is cleared and the method returns, so the base class does not act on an
                // F2 that has opened a list.
                Key = 0;
                l->List->Click();
                return;
            }
        }
    }
    // Key is left set, so the base class still handles F1 after the text is back. The cast holds
    // because f has just been compared with the two edits.
    if (Key == VK_F1 && Shift.Empty()) {
        // Leaving with F1 puts back the value the field had on entry.
        if (f == Start.Edit || f == End.Edit)
            static_cast<TssEdit*>(f)->SetText(FOldText);
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
