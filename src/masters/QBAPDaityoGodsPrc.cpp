/*
 * Lets the user pick a goods code range or a customer code range and lists the unit prices inside
 * it as print, preview, PDF or a text export. The two radio buttons decide which range is live,
 * and ragCstmClick switches the group boxes and empties the one not in use. CurrentSql turns the
 * fields into one statement through BuildSql, so the report and the export read the same rows in
 * the same order. Leaving a field, choosing from a list or switching the radios refreshes the name
 * panels through ShowGoods or ShowCstm. FormKeyDown, the OnEnter handlers and those two methods
 * share oldValue and the last key to make F1 restore a field.
 */
#include "masters/QBAPDaityoGodsPrc.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssEditCode.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "masters/QBDaityoParts.h"
#include "masters/QBDMTOKUTAN.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBExport.h"
#include "shell/QBDBErrors.h"
#include "shell/QBMessage.h"
#include "shell/QBDialogs.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QGroupBox>

namespace {

// All three channels are 238, so the colour is the same grey whichever end red sits at.
constexpr TColor kPrcLightGrey = static_cast<TColor>(238 | (238 << 8) | (238 << 16));

TPanel* PrcPanel(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y, int W)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetName(Name);
    p->SetBevelOuter(TPanelBevel::bvLowered);
    p->Alignment = TAlignment::taLeftJustify;
    p->SetBounds(X, Y, W, 24);
    return p;
}

TssButton* PrcButton(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W,
                     int H = 24)
{
    auto* b = new TssButton(Owner, Parent);
    b->SetName(Name);
    b->SetCaption(Caption);
    b->SetBounds(X, Y, W, H);
    return b;
}

// Pads a customer code to six digits, the format the customer edits use: 123 becomes "000123". A
// longer number is not cut.
QString PrcSix(int Cd)
{
    return QStringLiteral("%1").arg(Cd, 6, 10, QLatin1Char('0'));
}

} // namespace

TFMAPDaityoGodsPrc::TFMAPDaityoGodsPrc(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPDaityoGodsPrc"));
    setProperty("QBClassName", QStringLiteral("TFMAPDaityoGodsPrc"));
    SetCaption(QStringLiteral("得意先別商品単価一覧表"));
    SetClientSize(760, 330);

    ragGods = new TssRadioButton(this, this);
    ragGods->SetName(QStringLiteral("ragGods"));
    ragGods->SetCaption(QStringLiteral("商品コードごと"));
    ragGods->SetBounds(10, 8, 200, 22);
    grbGods = new QGroupBox(QStringLiteral("商品"), this);
    grbGods->setGeometry(10, 32, 740, 80);
    ragToku = new TssRadioButton(this, this);
    ragToku->SetName(QStringLiteral("ragToku"));
    ragToku->SetCaption(QStringLiteral("得意先コードごと"));
    ragToku->SetBounds(10, 118, 200, 22);
    grbFirm = new QGroupBox(QStringLiteral("得意先"), this);
    grbFirm->setGeometry(10, 142, 740, 80);

    // Builds one range line. E, P1, P2 and B are references to the member pointers, so each call
    // fills four members; the OnEnter loop below copies the edit pointers and has to come after
    // all four calls.
    auto row = [this](QGroupBox* G, int Y, const QString& Cap, TssEdit*& E, TPanel*& P1, TPanel*& P2, TssButton*& B,
                      const QString& Suffix, bool Goods) {
        auto* l = new TLabel(this, G);
        l->SetCaption(Cap);
        l->SetBounds(10, Y + 3, 40, 20);
        E = new TssEdit(this, G);
        E->SetName((Goods ? QStringLiteral("edtGoods") : QStringLiteral("edtCstm")) + Suffix);
        if (Goods) {
            E->SetInputMode(imX_Hankaku);
            E->SetMaxLenMoji(16);
            E->SetHint(QStringLiteral("商品コード"));
        } else {
            // Up to six digits without decimals. Blank has to stay allowed, because a blank field
            // means that end of the range is open.
            E->SetInputMode(imNumeric);
            E->SetMaxLenSeisu(6);
            E->SetMaxLenSyosu(0);
            E->SetMaxLenMoji(6);
            E->SetNumFormat(QStringLiteral("000000"));
            E->SetNumSpaceOK(true);
            E->SetHint(QStringLiteral("得意先コード"));
        }
        E->SetBounds(50, Y, Goods ? 150 : 80, 24);
        // The first panel starts 4 pixels after the edit: 50 + 150 + 4 = 204 for goods, 50 + 80 +
        // 4 = 134 for customers. The second panel's widths make up the difference, 468 + 200 and
        // 398 + 270 both ending at 668, so the buttons line up at 672.
        const int x = Goods ? 204 : 134;
        P1 = PrcPanel(this, G, (Goods ? QStringLiteral("pnlGoodsNm") : QStringLiteral("pnlCstmNm")) + Suffix, x, Y, 260);
        P2 = PrcPanel(this, G, (Goods ? QStringLiteral("pnlGoodsType") : QStringLiteral("pnlBranch")) + Suffix, x + 264, Y,
                      Goods ? 200 : 270);
        B = PrcButton(this, G, (Goods ? QStringLiteral("btnGoods") : QStringLiteral("btnCstm")) + Suffix, QStringLiteral("一覧"),
                      672, Y, 56);
        // A click on the button leaves the focus in the edit, so opening the list does not run the
        // edit's OnExit first.
        B->setFocusPolicy(Qt::NoFocus);
    };
    row(grbGods, 20, QStringLiteral("開始"), edtGoodsS, pnlGoodsNmS, pnlGoodsTypeS, btnGoodsS, QStringLiteral("S"), true);
    row(grbGods, 48, QStringLiteral("終了"), edtGoodsE, pnlGoodsNmE, pnlGoodsTypeE, btnGoodsE, QStringLiteral("E"), true);
    row(grbFirm, 20, QStringLiteral("開始"), edtCstmS, pnlCstmNmS, pnlBranchS, btnCstmS, QStringLiteral("S"), false);
    row(grbFirm, 48, QStringLiteral("終了"), edtCstmE, pnlCstmNmE, pnlBranchE, btnCstmE, QStringLiteral("E"), false);

    btnSkyPDF = PrcButton(this, this, QStringLiteral("btnSkyPDF"), QStringLiteral("PDF"), 10, 280, 104, 34);
    btnPrint = PrcButton(this, this, QStringLiteral("btnPrint"), QStringLiteral("印刷開始"), 310, 280, 104, 34);
    btnPreview = PrcButton(this, this, QStringLiteral("btnPreview"), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), 422, 280, 104, 34);
    btnKR = PrcButton(this, this, QStringLiteral("btnKR"), QStringLiteral("ﾌｧｲﾙ切出"), 534, 280, 104, 34);
    btnCancel = PrcButton(this, this, QStringLiteral("btnCancel"), QStringLiteral("ｷｬﾝｾﾙ"), 646, 280, 104, 34);

    // Never shown; btnKRClick fills it as the buffer that the export reads.
    sgrExport = new TssStringGrid(this, this);
    sgrExport->SetName(QStringLiteral("sgrExport"));
    sgrExport->hide();

    ragGods->OnClick = [this](TObject*) { ragCstmClick(); };
    ragToku->OnClick = [this](TObject*) { ragCstmClick(); };
    // Remembers the text each field was entered with. One oldValue serves all four edits, since
    // only one has the focus at a time.
    for (TssEdit* e : {edtGoodsS, edtGoodsE, edtCstmS, edtCstmE})
        e->OnEnter = [this, e](TObject*) { oldValue = e->Text(); };
    edtGoodsS->OnExit = [this](TObject*) { ShowGoods(edtGoodsS, pnlGoodsNmS, pnlGoodsTypeS, true); };
    edtGoodsE->OnExit = [this](TObject*) { ShowGoods(edtGoodsE, pnlGoodsNmE, pnlGoodsTypeE, false); };
    edtCstmS->OnExit = [this](TObject*) { ShowCstm(edtCstmS, pnlCstmNmS, pnlBranchS, true); };
    edtCstmE->OnExit = [this](TObject*) { ShowCstm(edtCstmE, pnlCstmNmE, pnlBranchE, false); };
    // A chosen code is the row's code from then on: F1 out of the row
    // puts it back, not the one the row was entered with.
    auto pickGoods = [this](TssEdit* E, TPanel* N, TPanel* T, bool S) {
        if (PickGoodsCodeToEdit(E, this) == 13) {
            ShowGoods(E, N, T, S);
            oldValue = E->Text();
        }
        // The focus returns to the edit whether or not a code was chosen. On any result but 13 the
        // panels and oldValue stay as they were.
        E->SetFocus();
    };
    auto pickCstm = [this](TssEdit* E, TPanel* N, TPanel* B, bool S) {
        if (PickCstmCodeToEdit(E, true, this) == 13) {
            ShowCstm(E, N, B, S);
            oldValue = E->Text();
        }
        E->SetFocus();
    };
    btnGoodsS->OnClick = [=, this](TObject*) { pickGoods(edtGoodsS, pnlGoodsNmS, pnlGoodsTypeS, true); };
    btnGoodsE->OnClick = [=, this](TObject*) { pickGoods(edtGoodsE, pnlGoodsNmE, pnlGoodsTypeE, false); };
    btnCstmS->OnClick = [=, this](TObject*) { pickCstm(edtCstmS, pnlCstmNmS, pnlBranchS, true); };
    btnCstmE->OnClick = [=, this](TObject*) { pickCstm(edtCstmE, pnlCstmNmE, pnlBranchE, false); };
    btnPrint->OnClick = [this](TObject*) { prcPrtOrPrev(0); };
    btnPreview->OnClick = [this](TObject*) { prcPrtOrPrev(1); };
    btnSkyPDF->OnClick = [this](TObject*) { prcPrtOrPrev(2); };
    btnKR->OnClick = [this](TObject*) { btnKRClick(); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    // Each call places its second widget after its first, so the chain has to be built from front
    // to back. The PDF button comes last although it stands leftmost.
    setTabOrder(ragGods, grbGods);
    setTabOrder(grbGods, ragToku);
    setTabOrder(ragToku, grbFirm);
    setTabOrder(grbFirm, btnPrint);
    setTabOrder(btnPrint, btnPreview);
    setTabOrder(btnPreview, btnKR);
    setTabOrder(btnKR, btnCancel);
    setTabOrder(btnCancel, btnSkyPDF);
    DoCreate();
}

TFMAPDaityoGodsPrc::~TFMAPDaityoGodsPrc()
{
    DoDestroy();
}

// LK_GROUP_BY has to be set before this call to have an effect, as FormShow reads it to choose the
// starting radio button.
void TFMAPDaityoGodsPrc::Execute()
{
    ShowModal();
}

void TFMAPDaityoGodsPrc::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    btnSkyPDF->setVisible(IsPdfOpenAllowed());
    btnSkyPDF->SetEnabled(IsPdfWriterAvailable());
    (LK_GROUP_BY == KND_GR_TOKU ? ragToku : ragGods)->SetChecked(true);
    // Called directly so that the boxes are set up without relying on SetChecked to raise OnClick.
    // It also has to precede SetFocus, because an edit inside a disabled group box cannot take the
    // focus.
    ragCstmClick();
    (LK_GROUP_BY == KND_GR_TOKU ? edtCstmS : edtGoodsS)->SetFocus();
}

// Enables one side and blanks the other. The blanking matters beyond looks: CurrentSql passes the
// goods fields in both modes, so a goods code left behind would silently narrow a list by
// customer. Clicking the radio button that is already chosen keeps the codes typed on its side.
void TFMAPDaityoGodsPrc::ragCstmClick()
{
    const bool goods = !ragToku->Checked();
    auto setBox = [](QGroupBox* G, bool On, const QList<TssEdit*>& Edits, const QList<TPanel*>& Panels,
                     const QList<TssButton*>& Buttons) {
        G->setEnabled(On);
        for (TssEdit* e : Edits) {
            if (!On)
                e->SetText(QString());
            e->SetColor(On ? clWhite : kPrcLightGrey);
        }
        // Captions are cleared on both sides; the calls at the end fill in those of the active
        // side again, "最初から" and "最後まで" for blank fields.
        for (TPanel* p : Panels) {
            p->SetCaption(QString());
            p->SetColor(On ? clWhite : kPrcLightGrey);
        }
        for (TssButton* b : Buttons)
            b->SetEnabled(On);
    };
    setBox(grbGods, goods, {edtGoodsS, edtGoodsE}, {pnlGoodsNmS, pnlGoodsTypeS, pnlGoodsNmE, pnlGoodsTypeE},
           {btnGoodsS, btnGoodsE});
    setBox(grbFirm, !goods, {edtCstmS, edtCstmE}, {pnlCstmNmS, pnlBranchS, pnlCstmNmE, pnlBranchE}, {btnCstmS, btnCstmE});
    if (goods) {
        ShowGoods(edtGoodsS, pnlGoodsNmS, pnlGoodsTypeS, true);
        ShowGoods(edtGoodsE, pnlGoodsNmE, pnlGoodsTypeE, false);
    } else {
        ShowCstm(edtCstmS, pnlCstmNmS, pnlBranchS, true);
        ShowCstm(edtCstmE, pnlCstmNmE, pnlBranchE, false);
    }
}

// Fills the name and type panels for the code in E; Start only chooses the wording for a blank
// field. A code that is not found blanks the panels but is not refused, so a range may begin or
// end at a code that does not exist.
void TFMAPDaityoGodsPrc::ShowGoods(TssEdit* E, TPanel* Nm, TPanel* Type, bool Start)
{
    // F1 is the last key only while FormKeyDown runs the base handler. A field entered with "A100"
    // and changed to "B2" goes back to "A100" if it is left during that time, and the lookup below
    // then uses the restored code.
    if (LastKey() == VK_F1)
        E->SetText(oldValue);
    const QString code = E->Text().trimmed();
    if (code.isEmpty()) {
        Nm->SetCaption(Start ? QStringLiteral(" 最初から") : QStringLiteral(" 最後まで"));
        Type->SetCaption(QString());
        return;
    }
    int seq = 0;
    QString nm, type;
    if (DMQB_MASTER && DMQB_MASTER->GetName_GODSMSTR(code, seq, nm, type, true)) {
        Nm->SetCaption(QStringLiteral(" ") + nm);
        Type->SetCaption(QStringLiteral(" ") + type);
    } else {
        Nm->SetCaption(QString());
        Type->SetCaption(QString());
    }
}

void TFMAPDaityoGodsPrc::ShowCstm(TssEdit* E, TPanel* Nm, TPanel* Br, bool Start)
{
    if (LastKey() == VK_F1)
        E->SetText(oldValue);
    const int cd = CodeOf(E);
    // A negative result counts as no bound, just as in BuildSql, while 0 is looked up as a code.
    if (cd < 0) {
        Nm->SetCaption(Start ? QStringLiteral(" 最初から") : QStringLiteral(" 最後まで"));
        Br->SetCaption(QString());
        return;
    }
    QString nm, br;
    if (DMQB_MASTER && DMQB_MASTER->GetName_TOKUMSTR(cd, nm, br, true)) {
        Nm->SetCaption(QStringLiteral(" ") + nm);
        Br->SetCaption(QStringLiteral(" ") + br);
    } else {
        Nm->SetCaption(QString());
        Br->SetCaption(QString());
    }
}

// Inner joins drop a price whose goods or customer is missing or has no link row for LinkCd. A
// NULL IS_UTIZEI fails the <> 1 test as well, so such goods are left out.
TQBSqlText TFMAPDaityoGodsPrc::BuildSql(const QString& GoodsFrom, const QString& GoodsTo, int CstmFrom, int CstmTo, int Mode,
                                        int LinkCd)
{
    TQBSqlText t;
    t.Text = QStringLiteral("SELECT P.CSTM_CD, P.GOODS_SEQ, P.KOMI_PRC, P.NUKI_PRC, P.UPD_YMD, G.GOODS_CD, G.GOODS_NM,"
                            " G.GOODS_TYPE, G.UR_PRICE_KETA, T.CSTM_NM, T.BRANCH_NM FROM QB_GODSPRCE P"
                            " JOIN QB_GODSMSTR G ON G.GOODS_SEQ = P.GOODS_SEQ"
                            " JOIN QB_TOKUMSTR T ON T.CSTM_CD = P.CSTM_CD"
                            " JOIN QB_GODSLINK GL ON GL.GOODS_SEQ = G.GOODS_SEQ AND GL.LINK_CD = ") +
             t.AddParam(QStringLiteral("LINK1"), LinkCd) +
             QStringLiteral(" JOIN QB_TOKULINK TL ON TL.CSTM_CD = T.CSTM_CD AND TL.LINK_CD = ") +
             t.AddParam(QStringLiteral("LINK2"), LinkCd) + QStringLiteral(" WHERE G.IS_UTIZEI <> 1");
    // Both ends are inclusive and independent. CstmFrom 100 with CstmTo -1 adds only "P.CSTM_CD >=
    // " with 100 bound; a CstmFrom of 0 still adds a condition.
    if (CstmFrom >= 0)
        t.Text += QStringLiteral(" AND P.CSTM_CD >= ") + t.AddParam(QStringLiteral("CS"), CstmFrom);
    if (CstmTo >= 0)
        t.Text += QStringLiteral(" AND P.CSTM_CD <= ") + t.AddParam(QStringLiteral("CE"), CstmTo);
    if (!GoodsFrom.isEmpty())
        t.Text += QStringLiteral(" AND G.GOODS_CD >= ") + t.AddParam(QStringLiteral("GS"), GoodsFrom);
    if (!GoodsTo.isEmpty())
        t.Text += QStringLiteral(" AND G.GOODS_CD <= ") + t.AddParam(QStringLiteral("GE"), GoodsTo);
    t.Text += Mode == 2 ? QStringLiteral(" ORDER BY P.CSTM_CD, G.GOODS_CD") : QStringLiteral(" ORDER BY G.GOODS_CD, P.CSTM_CD");
    return t;
}

// Heading and rows test Mode in the same way, which keeps the columns under their titles: mode 2
// puts the customer's two fields before the three for goods, any other mode after them, and the
// two prices come last. With no prices the result is still the heading row.
QList<QStringList> TFMAPDaityoGodsPrc::ExportRows(const QList<TDaityoGodsPrc_Rec>& Rows, int Mode)
{
    QList<QStringList> out;
    const QStringList goodsHead{QStringLiteral("商品コード"), QStringLiteral("商品名"), QStringLiteral("規格")};
    const QStringList cstmHead{QStringLiteral("得意先ｺｰﾄﾞ"), QStringLiteral("得意先名")};
    const QStringList priceHead{QStringLiteral("税抜き単価"), QStringLiteral("税込み単価")};
    out << (Mode == 2 ? cstmHead + goodsHead + priceHead : goodsHead + cstmHead + priceHead);
    for (const TDaityoGodsPrc_Rec& r : Rows) {
        const QStringList g{r.GOODS_CD, r.GOODS_NM, r.GOODS_TYPE};
        const QStringList c{PrcSix(r.CSTM_CD), TFMPRDaityoGodsPrc::CstmName(r)};
        const QStringList p{TFMPRDaityoGodsPrc::PriceText(r, r.NUKI_PRC, false), TFMPRDaityoGodsPrc::PriceText(r, r.KOMI_PRC, false)};
        out << (Mode == 2 ? c + g + p : g + c + p);
    }
    return out;
}

int TFMAPDaityoGodsPrc::Mode() const
{
    return ragToku->Checked() ? 2 : 1;
}

// Customer codes count in mode 2 only. The goods codes go in unconditionally and rely on
// ragCstmClick having emptied them when customers are chosen.
TQBSqlText TFMAPDaityoGodsPrc::CurrentSql() const
{
    const int mode = Mode();
    return BuildSql(edtGoodsS->Text().trimmed(), edtGoodsE->Text().trimmed(), mode == 2 ? CodeOf(edtCstmS) : -1,
                    mode == 2 ? CodeOf(edtCstmE) : -1, mode, TLK_EXEINFO.LinkCd);
}

bool TFMAPDaityoGodsPrc::prcPrtOrPrev(int Kind)
{
    if (!CanOutputMenu(MenuString())) {
        ErrorMessage(QStringLiteral("出力する権限がありません。"));
        return false;
    }
    if (!IsRangeInOrder(edtGoodsS->Text().trimmed(), edtGoodsE->Text().trimmed(), false)) {
        edtGoodsS->SetFocus();
        return false;
    }
    if (!IsRangeInOrder(edtCstmS->Text().trimmed(), edtCstmE->Text().trimmed(), true)) {
        edtCstmS->SetFocus();
        return false;
    }
    const int mode = Mode();
    const QString ttl = mode == 2 ? QStringLiteral("(得意先コード順)") : QStringLiteral("(商品コード順)");
    const TQBSqlText sql = CurrentSql();
    // Holds sql, ttl and mode by reference, so it must not be kept beyond this call. OnRunReport,
    // when set, takes the place of the real report.
    auto run = [&] {
        if (OnRunReport)
            return OnRunReport(sql, ttl, mode);
        TFMPRDaityoGodsPrc report(this);
        report.SetMenuString(MenuString());
        return report.Execute(sql, ttl, mode);
    };
    return RunDaityoOutput(this, Kind, run);
}

bool TFMAPDaityoGodsPrc::btnKRClick()
{
    if (!CanOutputMenu(MenuString())) {
        ErrorMessage(QStringLiteral("出力する権限がありません。"));
        return false;
    }
    // Loaded completely before the grid is touched, so a failed query shows its message and leaves
    // the grid as it was.
    QList<QStringList> rows;
    try {
        rows = ExportRows(TFMPRDaityoGodsPrc::LoadRows(CurrentSql()), Mode());
    } catch (const std::exception& E) {
        QBErrorBox(TokuTan::ErrorText(E));
        return false;
    }
    sgrExport->SetColCount(7);
    // The count includes the heading, so it is at least 1.
    sgrExport->SetRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 7; ++c)
            sgrExport->SetCells(c, r, rows.at(r).value(c));
    return ExportGridText(sgrExport, MenuString(), true, true);
}

void TFMAPDaityoGodsPrc::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = QApplication::focusWidget();
    // Plain F2 presses the list button of the edit holding the focus and uses up the key. With the
    // focus elsewhere it goes on to the base handler.
    if (Key == VK_F2 && Shift.Empty()) {
        TssButton* b = f == edtGoodsS ? btnGoodsS : f == edtGoodsE ? btnGoodsE : f == edtCstmS ? btnCstmS
                                                                   : f == edtCstmE ? btnCstmE : nullptr;
        if (b) {
            Key = 0;
            b->Click();
            return;
        }
    }
    if (Key == VK_F1 && Shift.Empty())
        SetLastKey(VK_F1);
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
    // Cleared straight after the base handler; otherwise the next ordinary exit from a field would
    // also undo what was typed.
    SetLastKey(0);
}
