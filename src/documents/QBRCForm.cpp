/*
 * Lets the user assign a print layout to customers, with one tab for delivery notes and one for
 * invoices. The combo decides which customers the grid lists: FillCombo must run before FillGrid,
 * because LayoutInUse translates the combo's index through slLaySeq. List mirrors the grid, with
 * List[i] on row i + 1, and users with the update right get one more row at the end for entering a
 * code. A single edit, edtCode, is laid over the code cell of the current row, so moves between
 * rows end in PlaceCodeEdit. Changes reach the database through WriteLayout, one customer and one
 * transaction at a time.
 */
#include "documents/QBRCForm.h"
#include "documents/invoices/QBInvoicePrintHooks.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "documents/QBSLNOHINSTYLE.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBExport.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBSLTOKU.h"
#include "util/ssAppDate.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QComboBox>
#include <QTabBar>
#include <QTimer>
#include <memory>

namespace {

const QString kRcFormMenu = QStringLiteral("H1_4");
// Text of combo item 0; FillCombo appends the name of the company's own layout when that layout is
// among the offered ones.
const QString kRcFormOwn = QStringLiteral("(自社設定)　");

// This hook and the two below stand in for a dialog or for the modal loop when set. As function
// statics they are built at first use, so they can be set at any time.
TFMQBRCForm::TSelectFunc& RcFormSelectFunc()
{
    static TFMQBRCForm::TSelectFunc F;
    return F;
}
TFMQBRCForm::TStyleFunc& RcFormStyleFunc()
{
    static TFMQBRCForm::TStyleFunc F;
    return F;
}
TFMQBRCForm::TShowModalFunc& RcFormModalFunc()
{
    static TFMQBRCForm::TShowModalFunc F;
    return F;
}

TFDConnection* RcFormConn()
{
    // Throws when there is no connection, so a caller that has to report the failure itself must
    // call this inside its try block, as WriteLayout does.
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw Exception(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

// Pads with zeros to six digits: 42 becomes 000042.
QString RcFormCode6(int Code) { return QStringLiteral("%1").arg(Code, 6, 10, QLatin1Char('0')); }

} // namespace

void TFMQBRCForm::SetSelectFunc(TSelectFunc Func) { RcFormSelectFunc() = std::move(Func); }
void TFMQBRCForm::SetStyleFunc(TStyleFunc Func) { RcFormStyleFunc() = std::move(Func); }
void TFMQBRCForm::SetShowModalFunc(TShowModalFunc Func) { RcFormModalFunc() = std::move(Func); }

TFMQBRCForm::TFMQBRCForm(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBRCForm"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCForm"));
    SetMenuString(kRcFormMenu);
    SetClientSize(1000, 620);
    tabKind = new QTabBar(this);
    tabKind->setObjectName(QStringLiteral("tabKind"));
    tabKind->addTab(QStringLiteral("納品書"));
    tabKind->addTab(QStringLiteral("請求書"));
    tabKind->setGeometry(8, 72, 300, 28);
    tabKind->setFocusPolicy(Qt::NoFocus);
    lblForm = new TLabel(this, this);
    lblForm->SetCaption(QStringLiteral("印刷フォーム"));
    lblForm->SetBounds(16, 112, 100, 24);
    cmbForm = new QComboBox(this);
    cmbForm->setObjectName(QStringLiteral("cmbForm"));
    cmbForm->setGeometry(120, 108, 420, 28);
    cmbForm->setToolTip(QStringLiteral("印刷フォーム"));
    btnStyle = new TssButton(this, this);
    btnStyle->SetName(QStringLiteral("btnStyle"));
    btnStyle->SetCaption(QStringLiteral("様式選択"));
    btnStyle->SetBounds(552, 106, 110, 32);
    grdCstm = new TssStringGrid(this, this);
    grdCstm->SetName(QStringLiteral("grdCstm"));
    grdCstm->SetColCount(5);
    grdCstm->SetFixedCols(0);
    grdCstm->SetFixedRows(1);
    grdCstm->SetRowCount(2);
    grdCstm->SetDefaultRowHeight(24);
    const int widths[5] = {68, 290, 264, 176, 176};
    const char16_t* titles[5] = {u"コード", u"得意先名", u"営業所名", u"電話番号", u"FAX番号"};
    for (int c = 0; c < 5; ++c) {
        grdCstm->SetColWidths(c, widths[c]);
        grdCstm->SetFixedColAlignment(c, TAlignment::taCenter);
        grdCstm->SetCells(c, 0, QString::fromUtf16(titles[c]));
    }
    grdCstm->SetColAlignment(0, TAlignment::taCenter);
    // Only the code column is chosen, one cell at a time: a click on a
    // customer's other cells chooses the row's code.
    grdCstm->SetOptions(grdCstm->Options() >> goRangeSelect);
    grdCstm->OnSelectCell = [this](TObject*, int ACol, int ARow, bool& CanSelect) {
        if (ACol == 0)
            return;
        // Refusing the cell keeps the column at 0; SetRow then moves the cursor to the clicked row
        // within that column.
        CanSelect = false;
        grdCstm->SetRow(ARow);
    };
    grdCstm->SetBounds(8, 148, 984, 420);
    edtCode = new TEdit(this, grdCstm);
    edtCode->SetName(QStringLiteral("edtCode"));
    edtCode->setToolTip(QStringLiteral("得意先コード"));
    // A customer code: up to six digits, nothing else.
    edtCode->setMaxLength(6);
    edtCode->setInputMask(QString());
    edtCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtCode));
    edtCode->hide();

    cmbForm->installEventFilter(this);
    grdCstm->installEventFilter(this);
    QObject::connect(tabKind, &QTabBar::currentChanged, this, [this](int i) {
        // FFilling is true while code changes the tab or the combo. Only changes made outside such
        // a stretch are handled here and in the combo's handler below.
        if (!FFilling)
            SwitchTab(i);
    });
    QObject::connect(cmbForm, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        if (!FFilling)
            ComboChanged(i);
    });
    btnStyle->OnClick = [this](TObject*) { OpenStyle(); };
    btnF1->OnClick = [this](TObject* S) {
        btnF1Click(S);
        // The click is passed on as an F1 key press, so button and key take the same way back
        // through rows and combo.
        Word k = VK_F1;
        FormKeyDown(this, k, TShiftState());
    };
    // "前頁" and "次頁" page the grid as their keys do.
    for (TssButton* b : {btnF2, btnF3}) {
        const Word key = b == btnF2 ? VK_F2 : VK_F3;
        b->OnClick = [this, key](TObject*) { MoveRow(key); };
    }
    btnF5->OnClick = [this](TObject*) { OpenList(); };
    btnF6->OnClick = [this](TObject*) { SwitchTab((Tab() + 1) % 2); };
    btnF10->OnClick = [this](TObject*) { Close(); };
    btnTb3->OnClick = [this](TObject*) { DeleteRow(); };
    btnTb5->OnClick = [this](TObject*) { ExportGrid(); };
    // Comes last, when all controls and handlers exist.
    DoCreate();
}

TFMQBRCForm::~TFMQBRCForm()
{
    DoDestroy();
}

void TFMQBRCForm::Execute()
{
    // Read once for the whole showing; it decides whether the entry row and the code edit exist.
    // WriteLayout asks for the right again on its own.
    FIsCanUpdate = CanUpdateMenu(kRcFormMenu);
    if (RcFormModalFunc())
        RcFormModalFunc()(this);
    else
        ShowModal();
}

int TFMQBRCForm::Tab() const
{
    // With no current tab the index is -1; answering 0 keeps the result usable as an index into
    // CurrIndex.
    return tabKind->currentIndex() < 0 ? 0 : tabKind->currentIndex();
}

void TFMQBRCForm::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetCaption(QStringLiteral("印刷フォームの設定"));
    BeginControlButtonUpdate();
    ClearControlButtons();
    if (CanOutputMenu(kRcFormMenu))
        SetToolCaption(5, QStringLiteral("ﾌｧｲﾙ切出"));
    EndControlButtonUpdate();
    btnStyle->setVisible(CanUseMenu(QStringLiteral("A3_2")));
}

void TFMQBRCForm::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // Both are read again at each activation, so layouts or customers changed elsewhere show up
    // when the user returns. The remembered combo choice survives through CurrIndex.
    FillCombo();
    FillGrid();
    if (FIsCanUpdate) {
        EnterCombo();
    } else {
        grdCstm->setFocus();
        SetKeys(true);
    }
}

void TFMQBRCForm::SetToolCaption(int No, const QString& Caption)
{
    if (TssButton* b = ControlButton(No)) {
        b->SetCaption(Caption);
        b->SetEnabled(true);
    }
}

void TFMQBRCForm::EnterCombo()
{
    cmbForm->setFocus();
    // Called directly as well as from the FocusIn event, because setFocus sends no event when the
    // combo already has the focus.
    ComboEntered();
}

bool TFMQBRCForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::FocusIn) {
        if (Watched == cmbForm) {
            ComboEntered();
        } else if (Watched == grdCstm) {
            // A click puts the cursor on its row after the focus came:
            // the code edit follows it there.
            QTimer::singleShot(0, this, [this] {
                // The focus may have moved on before this delayed call runs; placing the edit then
                // would pull it back to the grid.
                if (!grdCstm->hasFocus())
                    return;
                if (FIsCanUpdate)
                    PlaceCodeEdit();
                else
                    SetKeys(true);
            });
        }
    }
    return TFMWGPR_011::eventFilter(Watched, Event);
}

void TFMQBRCForm::ComboEntered()
{
    // The code edit belongs to a grid row, so it disappears while the combo is in use.
    edtCode->hide();
    SetKeys(false);
    BeginControlButtonUpdate();
    SetControlButton(3, 0);
    EndControlButtonUpdate();
    DspGuideMessage(QStringLiteral("印刷フォームを選択してください。"));
}

void TFMQBRCForm::SetKeys(bool InGrid)
{
    BeginFunctionButtonUpdate();
    SetFunctionButton(1, InGrid ? 512 : 0);
    SetFunctionButton(2, InGrid ? 536 : 0);
    SetFunctionButton(3, InGrid ? 560 : 0);
    SetFunctionButton(5, 0);
    if (InGrid && FIsCanUpdate) {
        btnF5->SetCaption(QStringLiteral("一覧    "));
        btnF5->SetEnabled(true);
    }
    SetFunctionButton(6, 5501);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    const int row = grdCstm->Row();
    // Delete is offered only for a customer row under a specific layout. With 3 customers, rows 1
    // to 3 pass; on entry row 4 the test is 3 < 3 and fails.
    const bool del = InGrid && FIsCanUpdate && LayoutInUse() != 0 && cmbForm->currentIndex() > 0 && row >= 1
                     && row - 1 < List.size();
    SetControlButton(3, 0);
    if (del)
        SetToolCaption(3, QStringLiteral("削除"));
}

// ---- the combo --------------------------------------------------------------------------

void TFMQBRCForm::FillCombo()
{
    // Clearing the combo and adding its first item both change the index. Without the flag
    // ComboChanged would overwrite CurrIndex with those passing values, and the user's choice
    // would be lost.
    FFilling = true;
    const int tab = Tab();
    cmbForm->clear();
    slLaySeq.clear();
    int own = 0;
    try {
        own = RcFormConn()
                  ->ExecSQLScalar(tab == 0 ? QStringLiteral("SELECT LAYOUT_SEQ FROM QB_DVSTYLE WHERE DENPYO_SEQ = 0 AND "
                                                            "MEISAI_NO = 0")
                                           : QStringLiteral("SELECT LAYOUT_SEQ FROM QB_BLSTYLE WHERE BIL_SEQ = 0"))
                  .toInt();
    } catch (const std::exception&) {
        // A failed read only costs the layout name on item 0; the form goes on as if no own layout
        // were set.
        own = 0;
    }
    // Entry 0 belongs to combo item 0, so that slLaySeq and the combo have the same indexes. The
    // query loop adds one entry to slLaySeq for each name.
    slLaySeq << own;
    QString item0 = kRcFormOwn;
    QStringList names;
    TFDQuery Q;
    Q.Connection = RcFormConn();
    Q.SQL->SetText(QStringLiteral("SELECT LAYOUT_SEQ, LAYOUT_NM FROM QB_PRLAYOUT WHERE KND_LAYOUT = :K AND "
                                  "LAYOUT_SEQ > 0 AND IS_MUKO = 0 AND IS_AVAILABLE = 1 ORDER BY DSP_ORDER, LAYOUT_SEQ"));
    Q.ParamByName(QStringLiteral("K"))->SetAsInteger(tab == 0 ? 1 : 2);
    Q.Open();
    while (!Q.Eof()) {
        const int seq = Q.FieldByName(QStringLiteral("LAYOUT_SEQ"))->GetAsInteger();
        const QString nm = Q.FieldByName(QStringLiteral("LAYOUT_NM"))->GetAsString();
        slLaySeq << seq;
        names << nm;
        if (seq == own)
            item0 = kRcFormOwn + nm;
        Q.Next();
    }
    cmbForm->addItem(item0);
    for (const QString& n : names)
        cmbForm->addItem(n);
    // The list may have become shorter: a remembered index 4 with only 3 items left falls back to
    // item 0.
    const int want = CurrIndex[tab] < cmbForm->count() ? CurrIndex[tab] : 0;
    cmbForm->setCurrentIndex(want);
    CurrIndex[tab] = want;
    FFilling = false;
}

int TFMQBRCForm::LayoutInUse() const
{
    const int i = cmbForm->currentIndex();
    // Item 0 answers 0 and not the own layout's number, because 0 is what a customer row holds
    // when it follows the company setting. With slLaySeq 12, 12, 15, index 2 gives 15 and index 0
    // gives 0.
    if (i <= 0 || i >= slLaySeq.size())
        return 0;
    return slLaySeq[i];
}

void TFMQBRCForm::ComboChanged(int Index)
{
    CurrIndex[Tab()] = Index < 0 ? 0 : Index;
    FillGrid();
}

void TFMQBRCForm::SwitchTab(int Index)
{
    if (!CanChangeFocus())
        return;
    // Keeps setCurrentIndex from calling this method again through the tab bar's signal.
    FFilling = true;
    tabKind->setCurrentIndex(Index);
    FFilling = false;
    // Each tab has its own style menu, so the button's visibility is decided anew on every switch.
    btnStyle->setVisible(CanUseMenu(Index == 0 ? QStringLiteral("A3_2") : QStringLiteral("A4_5")));
    FillCombo();
    FillGrid();
    if (FIsCanUpdate)
        EnterCombo();
}

// ---- the grid ---------------------------------------------------------------------------

QString TFMQBRCForm::CustomerSql(bool OneCode, bool NotOnLayout) const
{
    // Both tabs share one statement and differ only in the column. Listing asks for customers on
    // the layout; adding asks for those not on it, limited to one code. The join keeps the result
    // to customers linked to this menu's link code.
    const QString col = Tab() == 0 ? QStringLiteral("DLV_LAYOUT_SEQ") : QStringLiteral("BIL_LAYOUT_SEQ");
    QString sql = QStringLiteral("SELECT T.CSTM_CD, T.CSTM_NM, T.BRANCH_NM, T.PHONENO, T.FAXNO FROM QB_TOKUMSTR T "
                                 "INNER JOIN QB_TOKULINK L ON T.CSTM_CD = L.CSTM_CD AND L.LINK_CD = :LINK_CD "
                                 "WHERE T.CSTM_CD < 999999 AND T.%1 %2 :LAYOUT")
                      .arg(col, NotOnLayout ? QStringLiteral("<>") : QStringLiteral("="));
    if (OneCode)
        sql += QStringLiteral(" AND T.CSTM_CD = :CSTM_CD");
    return sql + QStringLiteral(" ORDER BY T.CSTM_CD");
}

void TFMQBRCForm::ShowRow(int Row, const TDisp_Rec& R)
{
    grdCstm->SetCells(0, Row, RcFormCode6(R.CSTM_CD));
    grdCstm->SetCells(1, Row, R.CSTM_NM);
    grdCstm->SetCells(2, Row, R.BRANCH_NM);
    grdCstm->SetCells(3, Row, R.PHONENO);
    grdCstm->SetCells(4, Row, R.FAXNO);
}

void TFMQBRCForm::FillGrid()
{
    List.clear();
    TFDQuery Q;
    Q.Connection = RcFormConn();
    Q.SQL->SetText(CustomerSql(false, false));
    Q.ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(GetMenuLinkCode(kRcFormMenu));
    Q.ParamByName(QStringLiteral("LAYOUT"))->SetAsInteger(LayoutInUse());
    Q.Open();
    while (!Q.Eof()) {
        TDisp_Rec r;
        r.CSTM_CD = Q.FieldByName(QStringLiteral("CSTM_CD"))->GetAsInteger();
        r.CSTM_NM = Q.FieldByName(QStringLiteral("CSTM_NM"))->GetAsString().left(32);
        r.BRANCH_NM = Q.FieldByName(QStringLiteral("BRANCH_NM"))->GetAsString().left(32);
        r.PHONENO = Q.FieldByName(QStringLiteral("PHONENO"))->GetAsString().left(20);
        r.FAXNO = Q.FieldByName(QStringLiteral("FAXNO"))->GetAsString().left(20);
        List << r;
        Q.Next();
    }
    // Heading, customers and, with the update right, the entry row: 3 customers make 5 rows. The
    // minimum of 2 keeps one blank row beneath the heading when a read-only list is empty.
    const int rows = 1 + int(List.size()) + (FIsCanUpdate ? 1 : 0);
    grdCstm->SetRowCount(std::max(2, rows));
    // All rows are blanked before filling, so that the entry row and a shorter list show no text
    // of the former contents.
    for (int r = 1; r < grdCstm->RowCount(); ++r)
        for (int c = 0; c < 5; ++c)
            grdCstm->SetCells(c, r, QString());
    for (int i = 0; i < List.size(); ++i)
        ShowRow(i + 1, List[i]);
    grdCstm->SetRow(FIsCanUpdate ? NewRow() : 1);
    grdCstm->SetCol(0);
    edtCode->hide();
}

int TFMQBRCForm::NewRow() const
{
    // Without the update right the answer is -1, which matches no grid row, so comparisons with
    // the current row fail.
    return FIsCanUpdate ? int(List.size()) + 1 : -1;
}

void TFMQBRCForm::PlaceCodeEdit()
{
    if (!FIsCanUpdate)
        return;
    const int row = grdCstm->Row();
    const TRect r = grdCstm->CellRect(0, row);
    edtCode->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    // Rows of listed customers show their code for moving about only; a code can be typed in the
    // entry row alone.
    edtCode->setReadOnly(row != NewRow());
    edtCode->SetText(row == NewRow() ? QString() : grdCstm->Cells(0, row));
    edtCode->show();
    edtCode->setFocus();
    EnterCodeEdit();
}

void TFMQBRCForm::EnterCodeEdit()
{
    // Kept so that F1 can put back what the entry row held when the edit was placed there.
    FOldValue = edtCode->Text();
    SetKeys(true);
    if (grdCstm->Row() == NewRow())
        DspGuideMessage(QStringLiteral("%1を入力してください。").arg(QStringLiteral("得意先コード")));
    else if (cmbForm->currentIndex() > 0)
        DspGuideMessage(QStringLiteral("削除ボタンを押すと、自社で設定した印刷フォームに変更できます。"));
    else
        ClearGuideMessage();
}

void TFMQBRCForm::CodeEntered()
{
    const int row = grdCstm->Row();
    if (row != NewRow()) {
        // On a listed customer Enter simply goes one row down, at most to the last row.
        grdCstm->SetRow(std::min(row + 1, grdCstm->RowCount() - 1));
        PlaceCodeEdit();
        return;
    }
    bool ok = false;
    const int code = edtCode->Text().trimmed().toInt(&ok);
    // An empty text, a code that finds no customer and a failed write all end the same way: the
    // edit is cleared and the user stays in the entry row.
    if (!ok || edtCode->Text().trimmed().isEmpty() || !AddCode(code)) {
        edtCode->SetText(QString());
        PlaceCodeEdit();
        return;
    }
    // AddCode has lengthened the list, so NewRow() is now one row further down.
    grdCstm->SetRow(NewRow());
    PlaceCodeEdit();
}

bool TFMQBRCForm::AddCode(int Code)
{
    if (!FIsCanUpdate)
        return false;
    TFDQuery Q;
    Q.Connection = RcFormConn();
    // Finds a customer only if it is not yet on the layout in use, so a code already listed gives
    // no row and is not added twice.
    Q.SQL->SetText(CustomerSql(true, true));
    Q.ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(GetMenuLinkCode(kRcFormMenu));
    Q.ParamByName(QStringLiteral("LAYOUT"))->SetAsInteger(LayoutInUse());
    Q.ParamByName(QStringLiteral("CSTM_CD"))->SetAsInteger(Code);
    Q.Open();
    if (Q.Eof())
        return false;
    TDisp_Rec r;
    r.CSTM_CD = Q.FieldByName(QStringLiteral("CSTM_CD"))->GetAsInteger();
    r.CSTM_NM = Q.FieldByName(QStringLiteral("CSTM_NM"))->GetAsString().left(32);
    r.BRANCH_NM = Q.FieldByName(QStringLiteral("BRANCH_NM"))->GetAsString().left(32);
    r.PHONENO = Q.FieldByName(QStringLiteral("PHONENO"))->GetAsString().left(20);
    r.FAXNO = Q.FieldByName(QStringLiteral("FAXNO"))->GetAsString().left(20);
    Q.Close();
    // The write comes before the list changes; if it fails, List and grid stay as they were.
    if (!WriteLayout(r.CSTM_CD, LayoutInUse(), true))
        return false;
    // Appended at the end whatever its code; the order by code returns with the next FillGrid.
    List << r;
    // Heading and entry row are the 2. Going from 3 to 4 customers makes 6 rows, with the new
    // customer on row 4 and the entry row on 5.
    grdCstm->SetRowCount(int(List.size()) + 2);
    ShowRow(int(List.size()), r);
    for (int c = 0; c < 5; ++c)
        grdCstm->SetCells(c, NewRow(), QString());
    return true;
}

void TFMQBRCForm::AddCodes(const QList<int>& Codes)
{
    if (!FIsCanUpdate || Codes.isEmpty())
        return;
    // A customer chosen twice is still one customer: listed once, written
    // once.
    QList<int> chosen;
    for (int code : Codes)
        if (!chosen.contains(code))
            chosen << code;
    // Rows are added in code order, while writing keeps the order of choice. Choosing 30, 10, 30
    // lists 10 and then 30, writes 30 and then 10, and logs with 10.
    QList<int> sorted = chosen;
    std::sort(sorted.begin(), sorted.end());
    for (int code : sorted) {
        TFDQuery Q;
        Q.Connection = RcFormConn();
        Q.SQL->SetText(CustomerSql(true, true));
        Q.ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(GetMenuLinkCode(kRcFormMenu));
        Q.ParamByName(QStringLiteral("LAYOUT"))->SetAsInteger(LayoutInUse());
        Q.ParamByName(QStringLiteral("CSTM_CD"))->SetAsInteger(code);
        Q.Open();
        if (Q.Eof())
            continue;
        TDisp_Rec r;
        r.CSTM_CD = code;
        r.CSTM_NM = Q.FieldByName(QStringLiteral("CSTM_NM"))->GetAsString().left(32);
        r.BRANCH_NM = Q.FieldByName(QStringLiteral("BRANCH_NM"))->GetAsString().left(32);
        r.PHONENO = Q.FieldByName(QStringLiteral("PHONENO"))->GetAsString().left(20);
        r.FAXNO = Q.FieldByName(QStringLiteral("FAXNO"))->GetAsString().left(20);
        List << r;
    }
    // Every chosen customer is written, each in its own transaction; a
    // failure does not stop the others. Only the last one logs.
    for (int i = 0; i < chosen.size(); ++i)
        WriteLayout(chosen[i], LayoutInUse(), i == chosen.size() - 1);
    grdCstm->SetRowCount(int(List.size()) + 2);
    for (int i = 0; i < List.size(); ++i)
        ShowRow(i + 1, List[i]);
    for (int c = 0; c < 5; ++c)
        grdCstm->SetCells(c, NewRow(), QString());
    grdCstm->SetRow(NewRow());
}

bool TFMQBRCForm::ResetRow(int Row)
{
    const int i = Row - 1;
    // Repeats the conditions under which SetKeys shows the delete button, since the call can come
    // without that button. Row 1 is List[0], so the heading gives -1 and the entry row gives
    // List.size(); both are refused.
    if (!FIsCanUpdate || LayoutInUse() == 0 || cmbForm->currentIndex() <= 0 || i < 0 || i >= List.size())
        return false;
    const TDisp_Rec r = List[i];
    const QString q = QStringLiteral("%1（%2）の印刷フォームを\n%3に変更しますか？")
                          .arg(r.CSTM_NM, RcFormCode6(r.CSTM_CD), cmbForm->itemText(0));
    if (ConfirmMessage(q, {dbkOk, dbkCancel}, dbkCancel) != dmrOk)
        return false;
    // Layout 0 puts the customer back on the company's setting, so it leaves this list.
    if (!WriteLayout(r.CSTM_CD, 0, true))
        return false;
    List.removeAt(i);
    const int rows = int(List.size()) + 2;
    // Blanked while the grid still has its old number of rows; the rows that remain are filled
    // again below.
    for (int k = 1; k < grdCstm->RowCount(); ++k)
        for (int c = 0; c < 5; ++c)
            grdCstm->SetCells(c, k, QString());
    grdCstm->SetRowCount(rows);
    for (int k = 0; k < List.size(); ++k)
        ShowRow(k + 1, List[k]);
    // The cursor stays on the same row number, now the next customer. Resetting row 3 of 3 leaves
    // 2 customers, and row 3 is then the entry row.
    grdCstm->SetRow(std::min(Row, NewRow()));
    return true;
}

bool TFMQBRCForm::WriteLayout(int Cstm, int Layout, bool Log)
{
    // Customer rows are shared by every workstation: the right of the menu
    // is checked again before each write.
    if (!CanUpdateMenu(kRcFormMenu))
        return false;
    // Declared outside the try block and null until connected, so the handler can tell whether
    // there is a transaction to roll back.
    TFDConnection* C = nullptr;
    try {
        C = RcFormConn();
        C->StartTransaction();
        const QString sql = Tab() == 0 ? QStringLiteral("UPDATE QB_TOKUMSTR SET DLV_LAYOUT_SEQ = :L WHERE CSTM_CD = :C")
                                       : QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_LAYOUT_SEQ = :L WHERE CSTM_CD = :C");
        // A customer another workstation deleted meanwhile is told, not
        // passed over as written.
        if (C->ExecSQL(sql, {Layout, Cstm}) == 0)
            RaiseRowChangedError(sql);
        if (Log) {
            // Logging happens before the commit: if the entry cannot be written, the exception
            // rolls the customer's change back too.
            const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(kRcFormMenu) : 0;
            if (!TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, seq, 7, QString(), GetNow(), 0))
                throw Exception(QStringLiteral("操作ログを書き込めませんでした。"));
        }
        C->Commit();
        return true;
    } catch (const std::exception& E) {
        // Rolled back before the message appears, so no transaction stays open while the user
        // reads it.
        if (C && C->InTransaction())
            C->Rollback();
        WriteErrorLog(this, E);
        const QString msg = TDMQB_MASTER::ExceptionTransactionMessage(E);
        // The message number is found by comparing the whole text. If the wording in
        // ExceptionTransactionMessage changes, it must change here too, or the number becomes 0.
        const int no = msg == QStringLiteral("すでに登録されています。")                           ? 847
                       : msg == QStringLiteral("すでに他のクライアントで修正／削除されています。") ? 848
                                                                                                     : 0;
        ErrorMessage(msg, {dbkOk}, dbkOk, no);
        return false;
    }
}

// ---- commands ---------------------------------------------------------------------------

void TFMQBRCForm::OpenList()
{
    if (!FIsCanUpdate)
        return;
    QList<int> codes;
    Word w = 0;
    if (RcFormSelectFunc()) {
        w = RcFormSelectFunc()(codes);
    } else {
        std::unique_ptr<TFMQBSLTOKU> f(new TFMQBSLTOKU(this));
        TStringList l;
        // A second click on a customer takes it out of the choice again.
        w = f->Execute2(true, QStringLiteral("ALL"), false, &l);
        for (int i = 0; i < l.Count(); ++i)
            codes << l.Strings(i).toInt();
    }
    // 13 is the accepting answer of the choice; after any other answer nothing is added, but the
    // code edit still gets its place back.
    if (w == 13 && !codes.isEmpty())
        AddCodes(codes);
    PlaceCodeEdit();
}

void TFMQBRCForm::OpenStyle()
{
    const int layout = LayoutInUse();
    if (RcFormStyleFunc()) {
        RcFormStyleFunc()(Tab(), layout);
    } else if (Tab() == 0) {
        std::unique_ptr<TFMQBSLNOHINSTYLE> f(new TFMQBSLNOHINSTYLE(this));
        f->iLayout = layout;
        f->Execute();
    } else {
        InvoiceOpenStyle(this, 0, layout);
    }
    // The style dialog can change which layouts exist and which is the company's own, so combo and
    // grid are both read again.
    FillCombo();
    FillGrid();
}

void TFMQBRCForm::DeleteRow()
{
    if (ResetRow(grdCstm->Row()))
        PlaceCodeEdit();
}

void TFMQBRCForm::ExportGrid()
{
    if (!CanOutputMenu(kRcFormMenu))
        return;
    ExportGridText(grdCstm, kRcFormMenu, true, true);
}

void TFMQBRCForm::mnuitmRefreshClick(TObject* /*Sender*/)
{
    // PlaceCodeEdit works only with the update right, and the refresh as a whole is tied to the
    // same right.
    if (!FIsCanUpdate)
        return;
    FillGrid();
    PlaceCodeEdit();
}

void TFMQBRCForm::MoveRow(Word Key)
{
    const int row = grdCstm->Row();
    // At least 1, so the page keys still move when no full row is visible.
    const int page = std::max(1, grdCstm->VisibleRowCount());
    int to = row;
    if (Key == VK_UP)
        to = row - 1;
    else if (Key == VK_DOWN)
        to = row + 1;
    else if (Key == VK_PRIOR || Key == VK_F2)
        to = row - page;
    else if (Key == VK_NEXT || Key == VK_F3)
        to = row + page;
    else if (Key == VK_HOME)
        to = 1;
    else
        to = grdCstm->RowCount() - 1;
    // Targets outside the list stop at its ends: from row 3 with 10 visible rows, page up aims at
    // -7 and lands on row 1. Row 0 is the heading and is never reached.
    grdCstm->SetRow(std::clamp(to, 1, grdCstm->RowCount() - 1));
    if (FIsCanUpdate)
        PlaceCodeEdit();
    else
        grdCstm->setFocus();
}

void TFMQBRCForm::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Ctrl with a function key presses a tool button ("削除", "ﾌｧｲﾙ切出"):
    // the base's, whichever field has the focus.
    if (Key >= VK_F1 && Key <= VK_F10 && !Shift.Empty()) {
        TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
        return;
    }
    const bool inCombo = cmbForm->hasFocus();
    // The edit lies over the grid, so either one having the focus counts as being in the list.
    const bool inCode = edtCode->hasFocus() || grdCstm->hasFocus();
    if (inCombo && Key == VK_RETURN) {
        Key = 0;
        if (FIsCanUpdate) {
            grdCstm->SetRow(NewRow());
            PlaceCodeEdit();
        } else {
            grdCstm->setFocus();
            SetKeys(true);
        }
        return;
    }
    if (inCode) {
        const int row = grdCstm->Row();
        switch (Key) {
        case VK_RETURN:
            Key = 0;
            CodeEntered();
            return;
        case VK_F1:
            Key = 0;
            if (row == NewRow())
                edtCode->SetText(FOldValue);
            // Going back from the first row leads to the combo; from any other row it leads one
            // row up.
            if (row <= 1) {
                EnterCombo();
            } else {
                grdCstm->SetRow(row - 1);
                PlaceCodeEdit();
            }
            return;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
        case VK_F2:
        case VK_F3:
            // MoveRow needs the key to find the direction, so Key is cleared only after the call.
            MoveRow(Key);
            Key = 0;
            return;
        default:
            break;
        }
    }
    if (Key == VK_F6) {
        Key = 0;
        SwitchTab((Tab() + 1) % 2);
        return;
    }
    if (Key == VK_F10) {
        Key = 0;
        Close();
        return;
    }
    // The customer list is tied to the grid; with the focus in the combo F5 goes to the base
    // class.
    if (Key == VK_F5 && inCode && FIsCanUpdate) {
        Key = 0;
        OpenList();
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}
