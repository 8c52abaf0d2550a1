/*
 * Prints the customer or supplier list, with mode 100 meaning customers and other modes suppliers.
 * Execute offers ranges of staff, category and partner codes, while Execute_DelCstm hides them and
 * prints exactly the codes of a given list. FormShow fits captions and groups to the mode and the
 * company settings, and the range fields show the name behind each code through ShowName.
 * prcPrtOrPrev checks the input, has BuildSql make the query with bound values, and runs the
 * matching report. A negative code stands for an empty field throughout, that is, for no limit.
 */
#include "masters/QBAPDaityoFirm.h"
#include "masters/QBCstmListCommon.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssEditCode.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBPRDaityoSire.h"
#include "masters/QBPRDaityoToku.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBPR_001.h"
#include "report/QBReportConds.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QGroupBox>
#include <memory>

TFMAPDaityoFirm::TFMAPDaityoFirm(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPDaityoFirm"));
    setProperty("QBClassName", QStringLiteral("TFMAPDaityoFirm"));
    SetClientSize(600, 470);
    pnlTitle = new TPanel(this, this);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlTitle->SetBounds(8, 8, 584, 28);
    grbSort = new QGroupBox(QStringLiteral("出力順番"), this);
    grbSort->setGeometry(8, 42, 584, 56);
    auto radio = [this](const QString& Name, int X, int W) {
        auto* r = new TssRadioButton(this, grbSort);
        r->SetName(Name);
        r->SetBounds(X, 22, W, 24);
        return r;
    };
    ragFirmCD = radio(QStringLiteral("ragFirmCD"), 12, 150);
    ragHeadChr = radio(QStringLiteral("ragHeadChr"), 166, 110);
    ragHeadChr->SetCaption(QStringLiteral("頭文字順"));
    ragTantCD = radio(QStringLiteral("ragTantCD"), 280, 110);
    ragTantCD->SetCaption(QStringLiteral("担当者順"));
    ragAreaCD = radio(QStringLiteral("ragAreaCD"), 394, 180);
    auto group = [this](const QString& Title, int Y) {
        auto* g = new QGroupBox(Title, this);
        g->setGeometry(8, Y, 584, 96);
        return g;
    };
    grbTant = group(QStringLiteral("担当者"), 104);
    grbArea = group(QString(), 204);
    grbFirm = group(QString(), 304);
    // Builds one line of a range group and returns its controls through the references. Digits
    // sets the limits, format and width together: 6 allows 0 to 999999 shown as 000000, and other
    // values 0 to 999 shown as 000.
    auto row = [this](QGroupBox* G, const QString& Name, int Y, int Digits, const QString& Caption, TssEdit*& E,
                      TLabel*& Nm, TssButton*& Btn, bool End) {
        auto* cap = new TLabel(this, G);
        cap->SetCaption(Caption);
        cap->SetBounds(12, Y + 3, 40, 18);
        E = new TssEdit(this, G);
        E->SetName(Name);
        E->SetInputMode(imNumeric);
        E->SetMaxLenSeisu(Digits);
        E->SetMaxLenSyosu(0);
        E->SetMaxLenMoji(Digits);
        E->SetNumSpaceOK(true);
        E->SetNumLimitMin(0);
        E->SetNumLimitMax(Digits == 6 ? 999999 : 999);
        E->SetNumFormat(Digits == 6 ? QStringLiteral("000000") : QStringLiteral("000"));
        E->SetAlignment(TAlignment::taRightJustify);
        E->SetBounds(56, Y, Digits == 6 ? 70 : 44, 24);
        // The tag marks the end field of a range. ShowName reads it to choose between the words
        // for "from the first" and "to the last" when the field is empty.
        E->Tag = End ? 99 : 0;
        Nm = new TLabel(this, G);
        Nm->SetBounds(132, Y + 3, 250, 18);
        Btn = new TssButton(this, G);
        Btn->SetCaption(QStringLiteral("一覧"));
        Btn->SetBounds(510, Y - 1, 60, 26);
        // The button is left out of the tab order, so the keyboard walks from code to code. F2 in
        // the field presses it instead.
        Btn->SetTabStop(false);
    };
    row(grbTant, QStringLiteral("edtTantStartCD"), 22, 6, QStringLiteral("開始"), edtTantStartCD, lblTantStartNM, btnTantStart, false);
    row(grbTant, QStringLiteral("edtTantEndCD"), 56, 6, QStringLiteral("終了"), edtTantEndCD, lblTantEndNM, btnTantEnd, true);
    row(grbArea, QStringLiteral("edtAreaStartCD"), 22, 3, QStringLiteral("開始"), edtAreaStartCD, lblAreaStartNM, btnAreaStart, false);
    row(grbArea, QStringLiteral("edtAreaEndCD"), 56, 3, QStringLiteral("終了"), edtAreaEndCD, lblAreaEndNM, btnAreaEnd, true);
    row(grbFirm, QStringLiteral("edtFirmStartCD"), 22, 6, QStringLiteral("開始"), edtFirmStartCD, lblFirmStartNM, btnFirmStart, false);
    row(grbFirm, QStringLiteral("edtFirmEndCD"), 56, 6, QStringLiteral("終了"), edtFirmEndCD, lblFirmEndNM, btnFirmEnd, true);
    pnlBnssStartNM = new TLabel(this, grbFirm);
    pnlBnssStartNM->SetBounds(386, 25, 120, 18);
    pnlBnssEndNM = new TLabel(this, grbFirm);
    pnlBnssEndNM->SetBounds(386, 59, 120, 18);
    auto button = [this](const QString& Name, const QString& Caption, int X) {
        auto* b = new TssButton(this, this);
        b->SetName(Name);
        b->SetCaption(Caption);
        b->SetBounds(X, 420, 104, 32);
        return b;
    };
    btnPrint = button(QStringLiteral("btnPrint"), QStringLiteral("印刷開始"), 152);
    btnPrev = button(QStringLiteral("btnPrev"), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), 264);
    btnCancel = button(QStringLiteral("btnCancel"), QStringLiteral("ｷｬﾝｾﾙ"), 376);
    btnSkyPDF = button(QStringLiteral("btnSkyPDF"), QStringLiteral("PDF"), 488);

    // A code field and its 一覧 button are one range: the value F1 puts back is
    // the one the field had when the range was entered, so a click on the
    // button (which takes the focus) and the way back to the field are no
    // leaving and entering.
    const std::pair<TssEdit*, TssButton*> ranges[] = {{edtTantStartCD, btnTantStart}, {edtTantEndCD, btnTantEnd},
                                                      {edtAreaStartCD, btnAreaStart}, {edtAreaEndCD, btnAreaEnd},
                                                      {edtFirmStartCD, btnFirmStart}, {edtFirmEndCD, btnFirmEnd}};
    for (const auto& [e, b] : ranges) {
        // The pointers are copied into the handlers, because the local table of ranges is gone
        // once the constructor ends.
        auto enter = [this, e = e](TObject*) {
            // Coming back from the button to its own field is no new entry, so oldValue keeps the
            // code from before the first edit.
            if (FRangeIn == e)
                return;
            FRangeIn = e;
            oldValue = CodeOf(e);
        };
        auto exit = [this, e = e, b = b](TObject*) {
            // The focus has already moved when this runs, so the focused widget tells whether the
            // range is really being left.
            QWidget* to = QApplication::focusWidget();
            if (to == e || to == b)
                return;
            FRangeIn = nullptr;
            // Leaving with F1 undoes the edit. If the field held 12 on entry and 15 was typed, 12
            // comes back, and a field that was empty is emptied again.
            if (LastKey() == VK_F1)
                e->SetText(oldValue < 0 ? QString() : QString::number(oldValue));
            // Comes after a possible restore, so the name belongs to the code that stays in the
            // field.
            ShowName(e);
        };
        e->OnEnter = enter;
        b->OnEnter = enter;
        e->OnExit = exit;
        b->OnExit = exit;
    }
    // Opens the list for the kind of field: 0 staff, 1 category, otherwise partners, where the
    // mode decides between customers and suppliers.
    auto pick = [this](TssEdit* E, int Kind) {
        int r = 0;
        if (Kind == 0)
            r = PickTantoCodeToEdit(E, this);
        else if (Kind == 1)
            r = PickCategoryCodeToEdit(E, this);
        else
            r = PickCstmCodeToEdit(E, FMode == 100, this);
        // The focus returns to the field before its value is read, and the handlers above treat
        // this as staying in the same range.
        E->SetFocus();
        if (r == 13 || E == edtFirmEndCD) {
            ShowName(E);
            // The picked code becomes the value that F1 puts back, so a later F1 does not undo the
            // pick.
            oldValue = CodeOf(E);
        }
    };
    // The handlers hold their own copy of pick, which is a local of the constructor.
    btnTantStart->OnClick = [=, this](TObject*) { pick(edtTantStartCD, 0); };
    btnTantEnd->OnClick = [=, this](TObject*) { pick(edtTantEndCD, 0); };
    btnAreaStart->OnClick = [=, this](TObject*) { pick(edtAreaStartCD, 1); };
    btnAreaEnd->OnClick = [=, this](TObject*) { pick(edtAreaEndCD, 1); };
    btnFirmStart->OnClick = [=, this](TObject*) { pick(edtFirmStartCD, 2); };
    btnFirmEnd->OnClick = [=, this](TObject*) { pick(edtFirmEndCD, 2); };
    btnPrint->OnClick = [this](TObject*) { prcPrtOrPrev(0); };
    btnPrev->OnClick = [this](TObject*) { prcPrtOrPrev(1); };
    btnSkyPDF->OnClick = [this](TObject*) { prcPrtOrPrev(2); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}

TFMAPDaityoFirm::~TFMAPDaityoFirm()
{
    DoDestroy();
}

// The mode and the deletion flag must be set before ShowModal, since FormShow takes its captions
// from them.
void TFMAPDaityoFirm::Execute(int LK_Mode)
{
    FMode = LK_Mode;
    FIsDel = false;
    FList = nullptr;
    ShowModal();
}

// Shows only the output order and the buttons. The three range groups are hidden, the buttons move
// up to 105 and the form shrinks to a height of 150. LK_List is kept as a pointer and read again
// at each output, so it must live until the dialog closes.
void TFMAPDaityoFirm::Execute_DelCstm(int LK_Mode, TStringList* LK_List)
{
    FMode = LK_Mode;
    FIsDel = true;
    FList = LK_List;
    for (QGroupBox* g : {grbTant, grbArea, grbFirm})
        g->setVisible(false);
    for (TssButton* b : {btnPrint, btnPrev, btnCancel, btnSkyPDF})
        b->SetTop(105);
    SetClientSize(600, 150);
    ShowModal();
}

void TFMAPDaityoFirm::FormShow(TObject* Sender)
{
    QString cat;
    if (DM_CTRLINFO) {
        // The category name is read afresh, because it serves as the title of the group and as
        // part of the sort caption, and SortTitle later prints that caption.
        DM_CTRLINFO->Refresh();
        cat = DM_CTRLINFO->CatNm();
    }
    grbArea->setTitle(cat);
    ragAreaCD->SetCaption(cat + QStringLiteral("順"));
    TFMWGPR_031::FormShow(Sender);
    const bool toku = FMode == 100;
    QString caption = toku ? QStringLiteral("得意先一覧表") : QStringLiteral("仕入先一覧表");
    if (FIsDel)
        caption = QStringLiteral("削除") + caption;
    SetCaption(caption);
    pnlTitle->SetCaption(caption);
    grbFirm->setTitle(toku ? QStringLiteral("得意先") : QStringLiteral("仕入先"));
    ragFirmCD->SetCaption(toku ? QStringLiteral("得意先コード順") : QStringLiteral("仕入先コード順"));
    if (FIsDel)
        btnCancel->SetCaption(QStringLiteral("閉じる"));
    btnSkyPDF->setVisible(IsPdfOpenAllowed());
    btnSkyPDF->SetEnabled(IsPdfWriterAvailable());
    // Fills the name boxes at the start, so that empty fields already read as open ends of their
    // ranges.
    for (TssEdit* e : {edtTantStartCD, edtTantEndCD, edtAreaStartCD, edtAreaEndCD, edtFirmStartCD, edtFirmEndCD})
        ShowName(e);
    ragFirmCD->SetChecked(true);
    // A group the company does not use is greyed whole: its name boxes lose
    // their " 最初から" and " 最後まで" with the codes.
    auto disableNames = [](std::initializer_list<TLabel*> Names) {
        for (TLabel* l : Names) {
            l->SetCaption(QString());
            l->setEnabled(false);
        }
    };
    // Must follow the ShowName loop above, which would otherwise write the open-end words into the
    // boxes again. Sort and prcPrtOrPrev check the disabled state too, so an unused group has no
    // effect on the output.
    if (!IsUseTanto()) {
        DisableGroupBoxInputs(grbTant);
        disableNames({lblTantStartNM, lblTantEndNM});
        ragTantCD->SetEnabled(false);
    }
    if (!IsUseCategory()) {
        DisableGroupBoxInputs(grbArea);
        disableNames({lblAreaStartNM, lblAreaEndNM});
        ragAreaCD->SetEnabled(false);
    }
    ragFirmCD->SetFocus();
}

// Finds the labels that belong to the field and writes the name for its code. Only the two partner
// fields have a second label for the branch.
void TFMAPDaityoFirm::ShowName(TssEdit* E)
{
    TLabel* nm = E == edtTantStartCD ? lblTantStartNM
                 : E == edtTantEndCD ? lblTantEndNM
                 : E == edtAreaStartCD ? lblAreaStartNM
                 : E == edtAreaEndCD ? lblAreaEndNM
                 : E == edtFirmStartCD ? lblFirmStartNM
                                       : lblFirmEndNM;
    TLabel* br = E == edtFirmStartCD ? pnlBnssStartNM : E == edtFirmEndCD ? pnlBnssEndNM : nullptr;
    const int code = CodeOf(E);
    // An empty field is an open end, not an unknown code, and so gets words of its own.
    if (code < 0) {
        nm->SetCaption(E->Tag == 99 ? QStringLiteral(" 最後まで") : QStringLiteral(" 最初から"));
        if (br)
            br->SetCaption(QString());
        return;
    }
    QString name, branch;
    bool found = false;
    if (E == edtTantStartCD || E == edtTantEndCD)
        found = GetTantoNameOrClear(code, name, true);
    else if (E == edtAreaStartCD || E == edtAreaEndCD)
        found = GetCategoryNameOrClear(code, name, true);
    else if (DMQB_MASTER)
        found = FMode == 100 ? DMQB_MASTER->GetName_TOKUMSTR(code, name, branch, true)
                             : DMQB_MASTER->GetName_SIREMSTR(code, name, branch, true);
    // A code that is not found clears the name but stays in the field, where it still works as a
    // limit.
    nm->SetCaption(found ? QStringLiteral(" ") + name : QString());
    if (br)
        br->SetCaption(found ? QStringLiteral(" ") + branch : QString());
}

// Turns the radio buttons into the number that BuildSql and SortTitle understand. A checked but
// disabled button does not count and gives 0, the code order.
int TFMAPDaityoFirm::Sort() const
{
    if (ragHeadChr->Checked())
        return 1;
    if (ragTantCD->Checked() && ragTantCD->isEnabled())
        return 2;
    if (ragAreaCD->Checked() && ragAreaCD->isEnabled())
        return 3;
    return 0;
}

QString TFMAPDaityoFirm::SortTitle() const
{
    switch (Sort()) {
    case 1:
        return QStringLiteral("(頭文字順)");
    case 2:
        return QStringLiteral("(担当者コード順)");
    case 3:
        // Takes the button's caption, since the category's name is set by the company. The default
        // case does the same for the customer or supplier wording.
        return QStringLiteral("(") + ragAreaCD->Caption() + QStringLiteral(")");
    default:
        return QStringLiteral("(") + ragFirmCD->Caption() + QStringLiteral(")");
    }
}

// Builds the query from its arguments alone and reads no control. A limit below zero is left out.
// With DelList given, the limits are ignored and the listed codes decide.
TQBSqlText TFMAPDaityoFirm::BuildSql(int Mode, int LinkCd, int TantoS, int TantoE, int CatS, int CatE, int FirmS,
                                     int FirmE, int Sort, const QStringList* DelList)
{
    const bool toku = Mode == 100;
    TQBSqlText t;
    // The staff member's department gets an alias of its own, which keeps it apart from the
    // columns that M.* brings in.
    t.Text = QStringLiteral("SELECT M.*, T.TANTO_NM, T.CLSS_CD AS TANTO_CLSS_CD, C.CLSS_NM, A.CSTM_CAT_NM");
    if (toku)
        t.Text += QStringLiteral(", (SELECT FIRST 1 B.BANK_NAME FROM QB_BANKMSTR B WHERE B.BANK_SEQ = "
                                 "M.FURIKOMI_IRAI_BANK_SEQ ORDER BY B.BANK_HIST_SEQ DESC) AS BANK_NAME");
    // The left joins keep partners that have no staff member, department or category. The last
    // join is an inner one, so only partners present in the link table under the given LINK_CD are
    // listed.
    t.Text += QStringLiteral(" FROM %1 M LEFT JOIN QB_TANTMSTR T ON T.TANTO_CD = M.TANTO_CD LEFT JOIN QB_CLSSMSTR C ON "
                             "C.CLSS_CD = T.CLSS_CD LEFT JOIN QB_CATEMSTR A ON A.CSTM_CAT = M.CSTM_CAT JOIN %2 K ON "
                             "K.CSTM_CD = M.CSTM_CD AND K.LINK_CD = ")
                  .arg(CstmSide(toku).MasterTable, CstmSide(toku).LinkTable)
              + t.AddParam(QStringLiteral("LINK_CD"), LinkCd);
    if (DelList) {
        // Exactly the listed partners; an empty list lists nothing (never
        // every partner).
        QStringList marks;
        // Entries that are not numbers are skipped, and the index keeps the parameter names apart.
        // The list "12", "x", "30" gives CD0 = 12 and CD2 = 30.
        for (int i = 0; i < DelList->size(); ++i) {
            bool ok = false;
            const int code = DelList->at(i).trimmed().toInt(&ok);
            if (ok)
                marks << t.AddParam(QStringLiteral("CD%1").arg(i), code);
        }
        t.Text += marks.isEmpty() ? QStringLiteral(" WHERE 1 = 0")
                                  : QStringLiteral(" WHERE M.CSTM_CD IN (%1)").arg(marks.join(QStringLiteral(", ")));
    } else {
        // This fixed condition leaves out code 999999 and also lets each limit below simply begin
        // with AND.
        t.Text += QStringLiteral(" WHERE M.CSTM_CD <> 999999");
        // Adds one limit, unless its value is negative. TantoS = 5 with TantoE = -1 gives only
        // TANTO_CD >= 5. A limit on a column also drops the rows where it is NULL, since such a
        // comparison is not true in SQL.
        auto cond = [&t](const char* Col, const char* Op, const char* Name, int V) {
            if (V >= 0)
                t.Text += QStringLiteral(" AND M.%1 %2 ").arg(QLatin1String(Col), QLatin1String(Op))
                          + t.AddParam(QLatin1String(Name), V);
        };
        cond("TANTO_CD", ">=", "TANTO_S", TantoS);
        cond("TANTO_CD", "<=", "TANTO_E", TantoE);
        cond("CSTM_CAT", ">=", "CAT_S", CatS);
        cond("CSTM_CAT", "<=", "CAT_E", CatE);
        cond("CSTM_CD", ">=", "FIRM_S", FirmS);
        cond("CSTM_CD", "<=", "FIRM_E", FirmE);
    }
    // The partner code comes second in the other orders, so partners with the same initial, staff
    // member or category stand in a fixed sequence.
    switch (Sort) {
    case 1:
        t.Text += QStringLiteral(" ORDER BY M.INITIAL_WORD, M.CSTM_CD");
        break;
    case 2:
        t.Text += QStringLiteral(" ORDER BY M.TANTO_CD, M.CSTM_CD");
        break;
    case 3:
        t.Text += QStringLiteral(" ORDER BY M.CSTM_CAT, M.CSTM_CD");
        break;
    default:
        t.Text += QStringLiteral(" ORDER BY M.CSTM_CD");
    }
    return t;
}

// The one way to all three outputs: 1 is the preview, 2 the PDF, anything else the printer. It
// returns false without running a report if the permission is missing or a range is the wrong way
// round.
bool TFMAPDaityoFirm::prcPrtOrPrev(int Kind)
{
    if (!CanOutputMenu(MenuString())) {
        ErrorMessage(QStringLiteral("出力する権限がありません。"));
        return false;
    }
    if (!FIsDel) {
        const std::pair<TssEdit*, TssEdit*> ranges[3] = {
            {edtTantStartCD, edtTantEndCD}, {edtAreaStartCD, edtAreaEndCD}, {edtFirmStartCD, edtFirmEndCD}};
        for (const auto& r : ranges)
            if (!IsRangeInOrder(r.first->Text().trimmed(), r.second->Text().trimmed(), true)) {
                // The first range that fails gets the focus, and later ones are not checked. The
                // deletion list skips the test because its range fields are hidden.
                r.first->SetFocus();
                return false;
            }
    }
    // Stays empty if no list was handed over, and BuildSql then selects no partner at all.
    QStringList del;
    if (FIsDel && FList)
        for (int i = 0; i < FList->Count(); ++i)
            del << FList->Strings(i);
    // A group that is greyed or not in use passes -1 for both ends, so codes left in its fields do
    // not narrow the list.
    const bool useTanto = grbTant->isEnabled() && !FIsDel, useCat = grbArea->isEnabled() && !FIsDel;
    const TQBSqlText sql =
        BuildSql(FMode, TLK_EXEINFO.LinkCd, useTanto ? CodeOf(edtTantStartCD) : -1, useTanto ? CodeOf(edtTantEndCD) : -1,
                 useCat ? CodeOf(edtAreaStartCD) : -1, useCat ? CodeOf(edtAreaEndCD) : -1,
                 FIsDel ? -1 : CodeOf(edtFirmStartCD), FIsDel ? -1 : CodeOf(edtFirmEndCD), Sort(), FIsDel ? &del : nullptr);
    const QString ttl = SortTitle();
    auto run = [&] {
        // OnRunReport, when set, takes the place of the report and gets the finished query, so the
        // checks and the query building above still run.
        if (OnRunReport)
            return OnRunReport(sql, ttl, FIsDel);
        std::unique_ptr<TFMPRDaityoFirmBase> r;
        if (FMode == 100)
            r.reset(TFMQBPR_001::Create<TFMPRDaityoToku>(this));
        else
            r.reset(TFMQBPR_001::Create<TFMPRDaityoSire>(this));
        r->SetMenuString(MenuString());
        // Set before Execute, so that the report knows it prints the deletion list when it starts.
        r->IsDel = FIsDel;
        return r->Execute(sql, ttl);
    };
    bool ok = false;
    if (Kind == 1) {
        BeginPreview();
        ok = run();
        EndPreview();
    } else if (Kind == 2) {
        BeginPdfOutput();
        ok = run();
        EndPdfOutput();
    } else {
        ok = run();
        // Printing the deletion list closes the dialog whatever the result. After a preview or a
        // PDF it stays open, so the list can still be printed.
        if (FIsDel)
            Close();
    }
    return ok;
}

void TFMAPDaityoFirm::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F2 && Shift.Empty()) {
        QWidget* f = QApplication::focusWidget();
        const std::pair<TssEdit*, TssButton*> map[6] = {{edtTantStartCD, btnTantStart}, {edtTantEndCD, btnTantEnd},
                                                        {edtAreaStartCD, btnAreaStart}, {edtAreaEndCD, btnAreaEnd},
                                                        {edtFirmStartCD, btnFirmStart}, {edtFirmEndCD, btnFirmEnd}};
        for (const auto& m : map)
            if (f == m.first) {
                // F2 goes through the button's own click, so it does the same as the mouse. With
                // the focus outside the six code fields, the key goes on to the base form.
                Key = 0;
                m.second->Click();
                return;
            }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
