/*
 * Lets the user choose the delivery slip's form and edit its style, then stores both. Execute
 * opens the dialog, and the first activation runs LoadStyle, which reads one style row joined to
 * its layout row, fills the five pages and enables what that kind of form supports. iDot,
 * iVRM_Form, iGyo and FStoredSizes, set there, steer the later methods, so loading has to come
 * before SizeWarning or StoreStyle. StoreStyle writes the controls back under a layout number; a
 * negative number gets a style row of its own, which the statements of ScratchDeletes can remove.
 * Trade names travel separately, in lists matched by position.
 */
#include "documents/QBSLNOHINSTYLE.h"

#include "controls/ssControlMaker.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssPageControl.h"
#include "controls/ssSysWrappers.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "documents/QBCaptionSampleTick.h"
#include "documents/TDMQBSTNOHIN.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/print/Printers.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "report/ssqrprntr.h"
#include "shell/QBDBErrors.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <QGroupBox>
#include <memory>
#include <vector>

// Builds the controls and wires their events, without reading any style. Captions and lists that
// depend on the form, such as the size rows, stay empty here until LoadStyle knows the layout.
TFMQBSLNOHINSTYLE::TFMQBSLNOHINSTYLE(TComponent* AOwner) : TFMQBLayoutStyleSelect(AOwner)
{
    Retkey = 3;
    // LoadStyle locks the pages by index 0 to 4 when the user may not update, so a page added or
    // removed here changes that loop too.
    MakeFrame("FMQBSLNOHINSTYLE", QStringLiteral("納品書様式選択"), 760, 560,
              {{tsForm, "tsForm", QStringLiteral("印刷フォーム")},
               {tsJisya, "tsJisya", QStringLiteral("自社名・住所")},
               {tsSize, "tsSize", QStringLiteral("文字ｻｲｽﾞ")},
               {tsMeisai, "tsMeisai", QStringLiteral("明細部")},
               {tsGokei, "tsGokei", QStringLiteral("合計・ﾒｯｾｰｼﾞ部")}});
    const TssControlMaker make{this, 30};

    // ---- 印刷フォーム ----
    make.label(tsForm, QStringLiteral("印刷フォーム"), 12, 12, 110);
    cmbLayout = MakeList(tsForm, "cmbLayout", 126, 10, 360);
    auto* gSet = MakeGroup(tsForm, QStringLiteral("印刷する納品書のパターン"), 12, 46, 716, 184);
    rbSet1 = make.radio(gSet, "rbSet1", QStringLiteral("納品書＋受領書＋控＋請求明細書"), 12, 24, 300);
    rbSet2 = make.radio(gSet, "rbSet2", QStringLiteral("納品書＋控"), 12, 52, 300);
    rbSet3 = make.radio(gSet, "rbSet3", QStringLiteral("納品書＋受領書"), 12, 80, 300);
    ckxBilCstm = make.check(gSet, "ckxBilCstm", QStringLiteral("請求明細書は請求先に送付"), 12, 112, 300);
    const char* titleNames[4] = {"edtTitle1", "edtTitle2", "edtTitle3", "edtTitle4"};
    const char16_t* marks[4] = {u"①", u"②", u"③", u"④"};
    // Rows are 34 apart: the marks stand at 24, 58, 92 and 126, each edit 2 higher. Index i is
    // also the title's number less one, which LoadStyle and StoreStyle use for DLV_TITLE1 to
    // DLV_TITLE4.
    for (int i = 0; i < 4; ++i) {
        lblTitleMark[i] = make.label(gSet, QString::fromUtf16(marks[i]), 330, 24 + i * 34, 24);
        edtTitle[i] = make.edit(gSet, titleNames[i], 356, 22 + i * 34, 240, 20);
    }
    btnStdTitle = make.button(gSet, "btnStdTitle", QStringLiteral("標準に戻す"), 606, 22, 100);
    auto* gPaper = MakeGroup(tsForm, QStringLiteral("印刷用紙"), 12, 236, 716, 90);
    rbPre = make.radio(gPaper, "rbPre", QStringLiteral("ﾌﾟﾚ印刷用紙"), 12, 24, 160);
    rbBlank = make.radio(gPaper, "rbBlank", QStringLiteral("白紙(ﾌｫｰﾑ･ｵｰﾊﾞｰﾚｲ印刷)"), 190, 24, 280);
    pnlPrinter = MakePanel(gPaper, "pnlPrinter", 12, 54, 460);
    btnPrinter = make.button(gPaper, "btnPrinter", QStringLiteral("ﾌﾟﾘﾝﾀ選択"), 482, 52, 110);
    auto* gColor = MakeGroup(tsForm, QStringLiteral("フォームの色"), 12, 332, 716, 64);
    MakeColourRow(make, gColor, {"ckxColor", "pnlColor", "btnColor", "btnStdColor"}, ckxColor, pnlColor, btnColor,
                  btnStdColor);

    // ---- 自社名・住所 ----
    make.label(tsJisya, QStringLiteral("自社名・住所"), 12, 8, 200);
    MakeOwnCompanyRows(make, tsJisya,
                       {&edtJNm1, &edtJNm2, &edtDaihyoPost, &edtDaihyo, &edtJPost, &edtJAdd1, &edtJAdd2, &edtJTel, &edtJFax},
                       {"edtJNm1", "edtJNm2", "edtDaihyoPost", "edtDaihyo", "edtJPost", "edtJAdd1", "edtJAdd2", "edtJTel",
                        "edtJFax"},
                       36, 68, 102);
    ckxJisyaOvl = make.check(tsJisya, "ckxJisyaOvl", QStringLiteral("ﾌﾟﾚ印刷用紙には印刷しない"), 12, 274, 300);
    btnCopyKihon = make.button(tsJisya, "btnCopyKihon", QStringLiteral("基本情報から複写"), 560, 34, 160);
    make.label(tsJisya, QStringLiteral("納品日の見出し"), 12, 318, 130);
    edtNohinbi = make.edit(tsJisya, "edtNohinbi", 146, 316, 160, 8);
    ckxPost = make.check(tsJisya, "ckxPost", QStringLiteral("〒マーク"), 12, 356, 160);
    ckxPhone = make.check(tsJisya, "ckxPhone", QStringLiteral("得意先の電話番号"), 180, 356, 200);
    ckxTanto = make.check(tsJisya, "ckxTanto", QStringLiteral("営業担当者"), 390, 356, 160);

    // ---- 文字ｻｲｽﾞ ----
    // The sizes a form offers are listed by SetSizeLists.
    cmbFont = MakeFontRow(make, tsSize, 240);
    // The captions are empty because they name the standard size, which differs between forms;
    // SetSizeLists writes them through the label pointers taken here.
    cmbOthSize = MakeSizeRow(make, tsSize, "cmbOthSize", QString(), 240, 56, QString(), 0, &lblOthSize);
    cmbSuryoSize = MakeSizeRow(make, tsSize, "cmbSuryoSize", QString(), 240, 94, QString(), 0, &lblSuryoSize);
    cmbOtlnSize = MakeSizeRow(make, tsSize, "cmbOtlnSize", QString(), 240, 132, QString(), 0, &lblOtlnSize);

    // ---- 明細部 ----
    make.label(tsMeisai, QStringLiteral("見出し"), 12, 12, 80);
    edtGoodsTitle = make.edit(tsMeisai, "edtGoodsTitle", 96, 10, 260, 18);
    gbxItems = MakeGroup(tsMeisai, QStringLiteral("印刷項目(印刷する項目に　印)"), 12, 46, 716, 200);
    QGroupBox* gItems = gbxItems;
    ckxGoodsCd = make.check(gItems, "ckxGoodsCd", QStringLiteral("商品コード"), 12, 24, 220);
    ckxTrade = make.check(gItems, "ckxTrade", QStringLiteral("取引区分"), 12, 54, 220);
    ckxPrc = make.check(gItems, "ckxPrc", QStringLiteral("「納品書」の単価・金額"), 12, 84, 220);
    ckxUtiSoto = make.check(gItems, "ckxUtiSoto", QStringLiteral("単価欄の外税内税区分"), 12, 114, 220);
    ckxSetGoods = make.check(gItems, "ckxSetGoods", QStringLiteral("単価金額 0円のセット構成商品"), 12, 144, 260);
    ckxMeisaiCmtx = make.check(gItems, "ckxMeisaiCmtx", QStringLiteral("備考欄の消費税率"), 300, 24, 220);
    ckxMeisaiOtln = make.check(gItems, "ckxMeisaiOtln", QStringLiteral("行摘要"), 300, 54, 220);
    ckxZero = make.check(gItems, "ckxZero", QStringLiteral("金額 0円の場合の「0」表示"), 300, 84, 260);
    ckxShokei = make.check(gItems, "ckxShokei", QStringLiteral("伝票小計（外税品計）"), 300, 114, 260);
    ckxShohyo = make.check(gItems, "ckxShohyo", QStringLiteral("証憑書番号欄"), 540, 24, 160);
    ckxTantoInkan = make.check(gItems, "ckxTantoInkan", QStringLiteral("担当"), 540, 54, 160);
    // A group of exclusive choices one below the other, 30 apart.
    struct TChoice {
        // A reference to the member pointer, so that the helper below can put the button it makes
        // straight into the dialog's field.
        TRadioButton*& Button;
        const char* Name;
        QString Caption;
    };
    // Buttons land at 24, 54 and 84, so two choices fit a box 90 high and three need 120. The
    // boxes are 230 wide and start at 12, 252 and 492, which leaves a gap of 10 between them.
    auto choices = [this, &make](const QString& Caption, int X, int H, std::initializer_list<TChoice> Choices) {
        QGroupBox* g = MakeGroup(tsMeisai, Caption, X, 254, 230, H);
        int y = 24;
        for (const TChoice& c : Choices) {
            c.Button = make.radio(g, c.Name, c.Caption, 12, y, 180);
            y += 30;
        }
        return g;
    };
    gbxSuryoPos = choices(QStringLiteral("数量等の印刷位置"), 12, 90,
                          {{rbSuryoUp, "rbSuryoUp", QStringLiteral("上段")}, {rbSuryoDown, "rbSuryoDown", QStringLiteral("下段")}});
    gbxUnit = choices(QStringLiteral("単位"), 252, 120,
                      {{rbUnit1, "rbUnit1", QStringLiteral("商品名欄")},
                       {rbUnit2, "rbUnit2", QStringLiteral("数量欄")},
                       {rbUnit3, "rbUnit3", QStringLiteral("印刷しない")}});
    gbxDotShokei = choices(QStringLiteral("伝票小計"), 492, 120,
                           {{rbShokei1, "rbShokei1", QStringLiteral("備考欄")},
                            {rbShokei2, "rbShokei2", QStringLiteral("商品名欄")},
                            {rbShokei0, "rbShokei0", QStringLiteral("印刷しない")}});

    // ---- 合計・ﾒｯｾｰｼﾞ部 ----
    make.label(tsGokei, QStringLiteral("消費税(商品名欄)"), 12, 12, 220);
    edtCmtxTitle = make.edit(tsGokei, "edtCmtxTitle", 236, 10, 400, 26);
    make.label(tsGokei, QStringLiteral("消費税一括転嫁の場合の案内文"), 12, 48, 220);
    edtIkkatu = make.edit(tsGokei, "edtIkkatu", 236, 46, 480, 46);
    make.label(tsGokei, QStringLiteral("メッセージ（摘要の下）"), 12, 84, 220);
    edtDlvMsg = make.edit(tsGokei, "edtDlvMsg", 236, 82, 480, 80);
    auto* gTrade = MakeGroup(tsGokei, QStringLiteral("取引区分名"), 12, 120, 716, 320);
    grdTrade = MakeTradeGrid(gTrade, "grdTrade", 12, 24, 420, 284);
    btnTradeChange = make.button(gTrade, "btnTradeChange", QStringLiteral("変更"), 446, 24, 100);

    MakeButtons(make, 510, {"btnPreview", "btnOk", "btnCancel"}, btnPreview, btnOk, btnCancel);
    btnCopyKihon->OnClick = [this](TObject* S) { btnCopyKihonClick(S); };
    btnTradeChange->OnClick = [this](TObject* S) { btnTradeChangeClick(S); };
    btnPrinter->OnClick = [this](TObject* S) { btnPrinterClick(S); };
    // Puts back the titles of the set now ticked; the set itself stays as it is. Neither of the
    // first two ticked means set 3, the same reading as in StoreStyle.
    btnStdTitle->OnClick = [this](TObject*) {
        StandardTitles(rbSet1->Checked() ? 1 : rbSet2->Checked() ? 2 : 3);
    };
    // clicked comes from the user only, not from SetChecked. LoadStyle can therefore tick a set
    // without the standard titles replacing the stored ones, while a click does replace them.
    QObject::connect(rbSet1, &QRadioButton::clicked, this, [this] { SetSet(1, true); });
    QObject::connect(rbSet2, &QRadioButton::clicked, this, [this] { SetSet(2, true); });
    QObject::connect(rbSet3, &QRadioButton::clicked, this, [this] { SetSet(3, true); });
    // activated is likewise raised by the user's choice only, so the SetItemIndex call in
    // LoadStyle does not start another layout change. It is raised even when the same item is
    // picked again.
    QObject::connect(cmbLayout, qOverload<int>(&QComboBox::activated), this, [this](int) { cmbLayoutChange(); });
    // The copy button stands beside the name lines: it comes before them,
    // so Enter walks the block's fields without pressing it.
    const std::vector<QWidget*> jisya = {btnCopyKihon, edtJNm1,  edtJNm2,     edtDaihyoPost, edtDaihyo,
                                         edtJPost,     edtJAdd1, edtJAdd2,    edtJTel,       edtJFax,
                                         ckxJisyaOvl,  edtNohinbi, ckxPost,   ckxPhone,      ckxTanto};
    // Each call links one neighbouring pair, so the loop starts at 1 and the 15 controls give 14
    // links. A control left out of the list would fall outside this chain.
    for (std::size_t i = 1; i < jisya.size(); ++i)
        setTabOrder(jisya[i - 1], jisya[i]);
    PickColourOnDoubleClick();
    TrackEditEntry(FsEdit, FEnterText);
}

TFMQBSLNOHINSTYLE::~TFMQBSLNOHINSTYLE() = default;

void TFMQBSLNOHINSTYLE::Execute()
{
    StartOnLayout();
    // Read before the dialog shows, because LoadStyle runs at the first activation and locks the
    // pages when this is false.
    FIsCanUpdate = CanUpdateMenu(QStringLiteral("A3_2"));
    ShowModalKeepingPrinter();
}

void TFMQBSLNOHINSTYLE::FormShow(TObject* Sender)
{
    TFMQBLayoutStyleSelect::FormShow(Sender);
    // Placed once the dialog's font and style are settled.
    ckxSample = PlaceCaptionSampleTick(gbxItems, ckxSample, this, QStringLiteral("ckxSample"));
}

void TFMQBSLNOHINSTYLE::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // A dialog is activated again whenever it gets the focus back, for example after a message
    // box. Loading then would overwrite what the user has typed but not stored.
    if (!FirstShow())
        return;
    LoadStyle();
}

// The entries of Layouts stand in the order of the items of cmbLayout: LoadStyle uses an index
// into the one as an item index of the other. Changing only one of them would select the wrong
// form.
void TFMQBSLNOHINSTYLE::LoadLayouts()
{
    Layouts = ReadLayouts(cmbLayout, QStringLiteral("IS_MUKO = 0 AND KND_LAYOUT = 1"));
}

// Set 1 fills all four titles. Set 2 uses only the first two, delivery slip and file copy, and any
// other value gives delivery slip and receipt. Titles ③ and ④ are emptied for the two-part sets so
// that no old text is stored with them.
void TFMQBSLNOHINSTYLE::StandardTitles(int Set)
{
    const QString t1 = QStringLiteral("納  品  書"), t2 = QStringLiteral("受  領  書");
    edtTitle[0]->SetText(t1);
    if (Set == 1) {
        edtTitle[1]->SetText(t2);
        edtTitle[2]->SetText(QStringLiteral("納 品 書（控）"));
        edtTitle[3]->SetText(QStringLiteral("請 求 明 細 書"));
    } else {
        edtTitle[1]->SetText(Set == 2 ? QStringLiteral("納 品 書（控）") : t2);
        edtTitle[2]->SetText(QString());
        edtTitle[3]->SetText(QString());
    }
}

// Makes the buttons, titles and billing tick agree with one set. Any value but 1 or 2 counts as
// set 3, so the 0 that LoadStyle gets when no row is found ticks 納品書＋受領書. With Standard false the
// titles in use are left alone, as LoadStyle fills them itself right afterwards.
void TFMQBSLNOHINSTYLE::SetSet(int Set, bool Standard)
{
    rbSet1->SetChecked(Set == 1);
    rbSet2->SetChecked(Set == 2);
    rbSet3->SetChecked(Set != 1 && Set != 2);
    // Titles ③ and ④ with their marks belong to the four-part set only.
    for (int i = 2; i < 4; ++i) {
        edtTitle[i]->setVisible(Set == 1);
        lblTitleMark[i]->setVisible(Set == 1);
    }
    // The billing tick concerns the fourth part, so it is open only in set 1, and not on
    // dot-matrix forms. This reads iDot, which must already belong to the form being shown.
    ckxBilCstm->setEnabled(Set == 1 && iDot == 0);
    if (Set != 1) {
        ckxBilCstm->setChecked(false);
        edtTitle[2]->SetText(QString());
        edtTitle[3]->SetText(QString());
    }
    if (Standard)
        StandardTitles(Set);
}

// Mode is the form's KND_GYO_SU; LoadStyle passes 1 for dot-matrix and designed forms whatever
// their own value. It decides the standard size named in the captions and how far the lists for
// names and remarks reach: 12 points for 1, 11 for 2, 8 for the rest. The quantity list reaches 12
// in each mode.
void TFMQBSLNOHINSTYLE::SetSizeLists(int Mode)
{
    const QString std1 = Mode == 1 || Mode == 2 ? QStringLiteral(" 9") : QStringLiteral(" 8");
    lblOthSize->setText(QStringLiteral("商品名・単位　　（標準%1ﾎﾟｲﾝﾄ）").arg(std1));
    lblSuryoSize->setText(QStringLiteral("数量・単価・金額（標準%1ﾎﾟｲﾝﾄ）").arg(std1));
    lblOtlnSize->setText(QStringLiteral("備考　　　　　　（標準 7ﾎﾟｲﾝﾄ）"));
    auto fill = [](TComboBox* C, int Max) {
        const int keep = C->ItemIndex();
        C->Clear();
        // The lists start at 7 points without gaps, so the item index is the size less 7.
        // SelectFontSize relies on this.
        for (int s = 7; s <= Max; ++s)
            C->AddItem(QStringLiteral("%1ﾎﾟｲﾝﾄ").arg(s, 2, 10, QLatin1Char(' ')));
        // Refilling clears the selection, so the old index is put back, cut to the new last item.
        // With 12 points chosen (index 5) and a new maximum of 8, min(5, 1) selects 8 points. No
        // selection stays no selection.
        C->SetItemIndex(keep < 0 ? -1 : std::min(keep, Max - 7));
    };
    const int nameMax = Mode == 1 ? 12 : Mode == 2 ? 11 : 8;
    fill(cmbOthSize, nameMax);
    fill(cmbOtlnSize, nameMax);
    fill(cmbSuryoSize, 12);
}

// Sizes 7 to 11 map to index 0 to 4, and any other value, 0 included, counts as 12 points. The
// index is then cut to the last item: size 10 gives index 3, but in a list of 7 and 8 points it
// selects 8. The list must be filled first, as an empty one is left alone.
void TFMQBSLNOHINSTYLE::SelectFontSize(TComboBox* C, int Size)
{
    const int n = int(C->Items().size());
    if (n == 0)
        return;
    const int idx = (Size >= 7 && Size <= 11) ? Size - 7 : 12 - 7;
    C->SetItemIndex(std::min(idx, n - 1));
}

// Fills the lists behind the trade name grid for one name group. slTrdSeqGen, slTrdNMUri and
// slDspNMUri run in parallel: number, short name and printed name of the same cash kind. Credit
// kinds keep their numbers only, since they have no names of their own to edit.
void TFMQBSLNOHINSTYLE::LoadTradeNames(int GrSeq)
{
    FTrdGrSeq = GrSeq;
    slTrdSeqGen.clear();
    slTrdSeqKake.clear();
    slTrdNMUri.clear();
    slDspNMUri.clear();
    TFDConnection* C = StyleConnection();
    TFDQuery Q;
    Q.Connection = C;
    // The sort order fixes the positions in both lists, and TradeGroupFor pairs cash and credit
    // kinds by position. Another order would give credit kinds the wrong names.
    Q.SQL->SetText(QStringLiteral("SELECT TRADE_SEQ, TRADE_SNM2, KND_SEL_TRADE FROM QB_TRADKIND WHERE KND_SEL_TRADE IN (1, 2) "
                                  "ORDER BY KND_SEL_TRADE, DSP_ORDER, TRADE_SEQ"));
    Q.Open();
    for (; !Q.Eof(); Q.Next()) {
        const QString seq = Q.FieldByName(QStringLiteral("TRADE_SEQ"))->GetAsString();
        if (Q.FieldByName(QStringLiteral("KND_SEL_TRADE"))->GetAsInteger() == 1) {
            slTrdSeqGen << seq;
            slTrdNMUri << Q.FieldByName(QStringLiteral("TRADE_SNM2"))->GetAsString();
        } else {
            slTrdSeqKake << seq;
        }
    }
    Q.Close();
    // The last credit kind gets no printed name.
    if (!slTrdSeqKake.isEmpty())
        slTrdSeqKake.removeLast();
    // The grid shows the two name lists side by side, so one printed name is added for each cash
    // kind, in the order of slTrdSeqGen.
    for (const QString& seq : slTrdSeqGen)
        slDspNMUri << PrintedTradeName(C, 1, GrSeq, seq.toInt());
    ShowTradeNames(grdTrade, slTrdNMUri, slDspNMUri);
}

// Fills the whole dialog from the first row the query returns. The form's kind is settled first
// (iDot, iVRM_Form, iGyo, FHasOverlay), because the size lists, the set and nearly all the
// enabling below depend on it.
void TFMQBSLNOHINSTYLE::LoadStyle()
{
    FLoading = true;
    TFDConnection* C = StyleConnection();
    TFDQuery Q;
    Q.Connection = C;
    // After a change of layout the style comes from the rows of iCurrLayout with DENPYO_SEQ above
    // 0, the lowest first. Otherwise it is the row with DENPYO_SEQ 0, the style in current use,
    // and that row tells which layout is current.
    if (iChangeLay != 0) {
        Q.SQL->SetText(QStringLiteral("SELECT PR.IS_DOT, PR.IS_VRM_FORM, PR.IS_COLOR_OVL, PR.OVL_COLOR, CASE WHEN "
                                      "PR.FORM_OVERLAY IS NULL THEN 0 ELSE 1 END AS HAS_OVL, DV.* FROM QB_PRLAYOUT PR, "
                                      "QB_DVSTYLE DV WHERE PR.LAYOUT_SEQ = DV.LAYOUT_SEQ AND DV.LAYOUT_SEQ = :L AND "
                                      "PR.IS_AVAILABLE = 1 AND PR.IS_MUKO = 0 AND DV.DENPYO_SEQ > 0 ORDER BY DV.DENPYO_SEQ"));
        Q.ParamByName(QStringLiteral("L"))->SetAsInteger(iCurrLayout);
    } else {
        Q.SQL->SetText(QStringLiteral("SELECT PR.IS_DOT, PR.IS_VRM_FORM, PR.IS_COLOR_OVL, PR.OVL_COLOR, CASE WHEN "
                                      "PR.FORM_OVERLAY IS NULL THEN 0 ELSE 1 END AS HAS_OVL, DV.* FROM QB_PRLAYOUT PR, "
                                      "QB_DVSTYLE DV WHERE PR.LAYOUT_SEQ = DV.LAYOUT_SEQ AND DV.DENPYO_SEQ = 0 AND "
                                      "DV.MEISAI_NO = 0"));
    }
    Q.Open();
    auto I = [&Q](const char* N) { return Q.Eof() ? 0 : Q.FieldByName(QString::fromLatin1(N))->GetAsInteger(); };
    auto S = [&Q](const char* N) { return Q.Eof() ? QString() : Q.FieldByName(QString::fromLatin1(N))->GetAsString(); };
    if (iChangeLay == 0 && !Q.Eof())
        iCurrLayout = I("LAYOUT_SEQ");
    iDot = I("IS_DOT");
    iVRM_Form = I("IS_VRM_FORM");
    iGyo = I("KND_GYO_SU");
    // The fixed forms draw their sheet themselves.
    FHasOverlay = I("HAS_OVL") == 1 || (iDot == 0 && iVRM_Form == 1);
    LoadTradeNames(I("TRD_GR_SEQ"));
    if (Layouts.empty())
        LoadLayouts();
    for (std::size_t i = 0; i < Layouts.size(); ++i)
        if (Layouts[i].L_Seq == iCurrLayout)
            cmbLayout->SetItemIndex(int(i));
    // With iLayout set, the dialog is bound to that one layout. StoreStyle tests the same field
    // before it makes another layout the current one.
    cmbLayout->setEnabled(iLayout == 0);
    // These two flags are independent. maker marks the fixed forms, whose fonts and items can be
    // set here; dot marks dot-matrix forms. A form with both has its own limits, such as trade
    // names of 4 characters.
    const bool maker = iVRM_Form == 1;
    const bool dot = iDot != 0;
    for (QRadioButton* r : {rbSet1, rbSet2, rbSet3})
        r->setEnabled(!dot);
    // Dot-matrix forms are held to set 3 whatever is stored. The titles and the billing tick are
    // loaded after this call because SetSet clears some of them.
    SetSet(dot ? 3 : I("KND_DLV_SET"), false);
    ckxBilCstm->setChecked(I("IS_PRT_BIL_CSTM") == 1);
    const char* tcols[4] = {"DLV_TITLE1", "DLV_TITLE2", "DLV_TITLE3", "DLV_TITLE4"};
    for (int i = 0; i < 4; ++i) {
        edtTitle[i]->SetText(S(tcols[i]));
        edtTitle[i]->setEnabled(!dot);
    }
    btnStdTitle->setEnabled(!dot);
    ShowFont(cmbFont, S("DLV_FONT"));
    FStoredSizes = {I("OTH_FONT_SIZE"), I("SURYO_FONT_SIZE"), I("MEISAI_OTLN_FONT_SIZE")};
    if (maker) {
        // The lists are filled before sizes are selected, since SelectFontSize cuts to the items
        // present. For a form with iGyo 3 the name list ends at 8 points, so a stored 10 shows as
        // 8 and is stored as 8 on the next "ＯＫ".
        SetSizeLists(dot ? 1 : iGyo);
        SelectFontSize(cmbOthSize, FStoredSizes[0]);
        SelectFontSize(cmbSuryoSize, FStoredSizes[1]);
        SelectFontSize(cmbOtlnSize, FStoredSizes[2]);
    } else {
        // A designed form prints in its own fonts: the lists show the sizes
        // stored, which cannot be changed here and are stored again as read.
        SetSizeLists(1);
        TComboBox* lists[3] = {cmbOthSize, cmbSuryoSize, cmbOtlnSize};
        for (int i = 0; i < 3; ++i) {
            TComboBox* c = lists[i];
            // Outside 7 to 12 nothing is selected; SelectFontSize would show such a size as 12
            // points.
            if (FStoredSizes[i] >= 7 && FStoredSizes[i] <= 12)
                SelectFontSize(c, FStoredSizes[i]);
            else
                c->SetItemIndex(-1);
        }
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cmbFont, cmbOthSize, cmbSuryoSize, cmbOtlnSize})
        w->setEnabled(maker);
    ckxPost->setChecked(I("IS_PRT_POST") == 1);
    ckxPhone->setChecked(I("IS_PRT_PHONENO") == 1);
    ckxTanto->setChecked(I("IS_PRT_TANTO") == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{ckxPost, ckxPhone, ckxTanto})
        w->setEnabled(maker);
    ckxJisyaOvl->setEnabled(maker && !dot);
    // The tick is shown only where it can be changed, so for designed and dot-matrix forms it is
    // off, and StoreStyle then writes 0.
    ckxJisyaOvl->setChecked(maker && !dot && I("IS_PRT_JISYA_WITH_OVL") == 1);
    // The helper asks for columns by QString while S takes a C string. The temporary from toLatin1
    // lives until S has returned, so the pointer stays valid during the lookup.
    ShowOwnCompany(OwnCompany(), QString(), [&S](const QString& Column) { return S(Column.toLatin1().constData()); });
    edtNohinbi->SetText(S("NOHINBI_TITLE"));
    edtGoodsTitle->SetText(S("GOODS_NM_TITLE"));
    edtCmtxTitle->SetText(S("CMTX_TITLE"));
    edtIkkatu->SetText(S("SEIKYU_IKKATU_MSG"));
    edtDlvMsg->SetText(S("DLV_MSG"));
    edtDlvMsg->setEnabled(!(maker && dot));
    ckxShohyo->setChecked(I("IS_PRT_SHOHYO") == 1);
    ckxTantoInkan->setChecked(I("IS_PRT_TANTO_INKAN") == 1);
    ckxShohyo->setEnabled(maker && !dot);
    ckxTantoInkan->setEnabled(maker && !dot);
    ckxGoodsCd->setChecked(I("IS_PRT_GOODS_CD") == 1);
    ckxTrade->setChecked(I("IS_PRT_TRADE") == 1);
    ckxPrc->setChecked(I("IS_PRT_PRC") == 1);
    ckxUtiSoto->setChecked(I("IS_PRT_UTI_SOTO") == 1);
    ckxSetGoods->setChecked(I("IS_PRT_SET_GOODS") == 1);
    ckxMeisaiCmtx->setChecked(I("IS_PRT_MEISAI_CMTX") == 1);
    ckxMeisaiOtln->setChecked(I("IS_PRT_MEISAI_OTLN") == 1);
    // The column says that zeros are suppressed and the tick that they are printed, so the value
    // is turned round here and again in StoreStyle.
    ckxZero->setChecked(I("IS_ZERO_SUP") == 0);
    ckxShokei->setChecked(I("IS_PRT_SHOKEI") == 1);
    rbSuryoUp->SetChecked(I("KND_SURYO_POS") != 2);
    rbSuryoDown->SetChecked(I("KND_SURYO_POS") == 2);
    const int unit = I("KND_SP_UNIT");
    rbUnit1->SetChecked(unit != 2 && unit != 3);
    rbUnit2->SetChecked(unit == 2);
    rbUnit3->SetChecked(unit == 3);
    // One column serves two controls. Dot-matrix forms use the value 0, 1 or 2 through these
    // buttons, the others only 0 or 1 through ckxShokei; a 2 therefore leaves that tick off.
    // StoreStyle reads whichever control belongs to the form.
    const int sk = I("IS_PRT_SHOKEI");
    rbShokei1->SetChecked(sk == 1);
    rbShokei2->SetChecked(sk == 2);
    rbShokei0->SetChecked(sk != 1 && sk != 2);
    // Which items a form offers.
    if (!dot) {
        // Both branches set the visibility of all three boxes, so nothing remains from a form of
        // the other kind loaded before.
        gbxSuryoPos->setVisible(maker);
        rbSuryoUp->setEnabled(maker);
        rbSuryoDown->setEnabled(maker);
        gbxUnit->setVisible(false);
        gbxDotShokei->setVisible(false);
        for (QWidget* w : std::initializer_list<QWidget*>{ckxGoodsCd, ckxTrade, ckxUtiSoto, ckxMeisaiCmtx, ckxShokei,
                                                          ckxMeisaiOtln})
            w->setEnabled(maker);
        // These three can be changed on designed forms as well, unlike the items above.
        for (QWidget* w : std::initializer_list<QWidget*>{ckxPrc, ckxSetGoods, ckxZero})
            w->setEnabled(true);
    } else {
        // The subtotal is chosen among the buttons of "伝票小計" here.
        ckxPrc->setEnabled(false);
        ckxUtiSoto->setEnabled(false);
        ckxShokei->setEnabled(false);
        gbxSuryoPos->setVisible(false);
        gbxUnit->setVisible(true);
        gbxDotShokei->setVisible(true);
        // Layouts 8 and 9 show the stored unit choice but do not let it be changed.
        const bool unitOk = maker && iCurrLayout != 8 && iCurrLayout != 9;
        for (QWidget* w : std::initializer_list<QWidget*>{rbUnit1, rbUnit2, rbUnit3})
            w->setEnabled(unitOk);
        for (QWidget* w : std::initializer_list<QWidget*>{ckxGoodsCd, ckxTrade, ckxMeisaiCmtx, ckxMeisaiOtln, rbShokei1,
                                                          rbShokei2, rbShokei0})
            w->setEnabled(maker);
    }
    // Paper and printer of this computer.
    const TPrinter_Rec P = ReadPrinter(1, iCurrLayout);
    // Blank paper needs a form that can be drawn onto it. Without one the dialog shows preprinted
    // paper even if this computer's record says blank, and StoreStyle then records preprinted.
    rbBlank->SetChecked(P.IS_PRT_OVL_SOFU == 1 && FHasOverlay);
    rbPre->SetChecked(!(P.IS_PRT_OVL_SOFU == 1 && FHasOverlay));
    rbBlank->setEnabled(FHasOverlay);
    const QString printer = QBFixedText(P.SOFU_PRINTER);
    // With no printer name recorded, the printer selected at the moment stays selected and is the
    // one shown below.
    if (!printer.isEmpty()) {
        int idx = -1;
        SelectPrinter(printer, idx);
    }
    // Printer() can be null, and then the panel is left as it is. value() gives an empty text for
    // an index outside the list, so a missing printer shows as a blank.
    if (TPrinter* Pr = Printer())
        pnlPrinter->SetCaption(QStringLiteral(" ") + Pr->Printers().value(Pr->PrinterIndex()));
    ckxColor->setEnabled(FHasOverlay);
    ckxColor->setChecked(FHasOverlay && I("IS_COLOR_OVL") == 1);
    ShowColour(I("OVL_COLOR"));
    btnColor->setEnabled(ckxColor->isChecked());
    btnStdColor->setEnabled(ckxColor->isChecked());
    btnTradeChange->setVisible(TLK_EXEINFO.PcRole != 1);
    if (!FIsCanUpdate)
        for (int i = 0; i < 5; ++i)
            pcStyle->Pages(i)->setEnabled(false);
    ShowRights(btnOk, btnCancel);
    FLoading = false;
}

// Returns the question to ask before storing, or an empty text if the sizes fit. The limits are
// the standard sizes SetSizeLists names: 9 points for dot-matrix forms and iGyo 1 or 2, otherwise
// 8, and 7 for remarks. With iGyo 3, a quantity size of 9 brings the question; with iGyo 1 it does
// not. Designed forms have no sizes to choose and never ask.
QString TFMQBSLNOHINSTYLE::SizeWarning() const
{
    if (iVRM_Form != 1)
        return QString();
    const int limit = (iDot != 0 || iGyo == 1 || iGyo == 2) ? 9 : 8;
    if (FontSizeOf(cmbOthSize) <= limit && FontSizeOf(cmbSuryoSize) <= limit && FontSizeOf(cmbOtlnSize) <= 7)
        return QString();
    return QStringLiteral("指定された印刷文字サイズでは、文字が切れる可能性があります。\nよろしいですか？");
}

int TFMQBSLNOHINSTYLE::TradeGroupFor(TFDConnection* Conn, int Target)
{
    // The credit kinds print the names of the cash kinds, position by
    // position.
    return StoreTradeNames(
        Conn, 1, Target,
        [Conn, Target] {
            // Looks up the name group that Target's styles already use, taking the lowest
            // DENPYO_SEQ above 0, the same row LoadStyle reads after a change of layout.
            return Conn->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 TRD_GR_SEQ FROM QB_DVSTYLE WHERE LAYOUT_SEQ = :L AND "
                                                      "DENPYO_SEQ > 0 ORDER BY DENPYO_SEQ"),
                                       {Target})
                .toInt();
        },
        {{&slTrdSeqGen, &slDspNMUri}}, {{&slTrdSeqGen, &slDspNMUri}, {&slTrdSeqKake, &slDspNMUri}});
}

// Writes style, trade names, paper, printer and colour under Target and returns whether that
// succeeded; a failure is reported here. Zero or more is a layout number. A negative Target gets a
// style row of its own and leaves the rows of real layouts alone.
bool TFMQBSLNOHINSTYLE::StoreStyle(int Target)
{
    // Declared outside the try block so that the handler can pass it on; it is still null there if
    // StyleConnection itself threw.
    TFDConnection* C = nullptr;
    try {
        C = StyleConnection();
        C->StartTransaction();
        const int g = TradeGroupFor(C, Target);
        const int set = rbSet1->Checked() ? 1 : rbSet2->Checked() ? 2 : 3;
        // The line layout belongs to the maker's forms, dot-matrix ones
        // included, and is kept as read; the designed forms have none.
        int gyo = 1;
        // Values 1 to 3 are kept and anything else becomes 4, so a stored 0 is written as 4.
        // SetSizeLists treats 3 and 4 alike.
        if (iVRM_Form == 1)
            gyo = (iGyo >= 1 && iGyo <= 3) ? iGyo : 4;
        const int shokei = iDot != 0 ? (rbShokei1->Checked() ? 1 : rbShokei2->Checked() ? 2 : 0)
                                     : (ckxShokei->isChecked() ? 1 : 0);
        // Each pair is a column and its new value. The lengths given to left are the input limits
        // set in the constructor; keep the two equal, or text the user could type would be cut
        // without notice.
        QList<QPair<QString, QVariant>> cols = {
            {QStringLiteral("LAYOUT_SEQ"), Target},
            {QStringLiteral("KND_GYO_SU"), gyo},
            {QStringLiteral("KND_DLV_SET"), set},
            {QStringLiteral("IS_PRT_BIL_CSTM"), set == 1 && ckxBilCstm->isChecked() ? 1 : 0},
            {QStringLiteral("DLV_TITLE1"), edtTitle[0]->Text().left(20)},
            {QStringLiteral("DLV_TITLE2"), edtTitle[1]->Text().left(20)},
            {QStringLiteral("DLV_TITLE3"), edtTitle[2]->Text().left(20)},
            {QStringLiteral("DLV_TITLE4"), edtTitle[3]->Text().left(20)},
            {QStringLiteral("DLV_FONT"), ChosenFont(cmbFont)},
            {QStringLiteral("OTH_FONT_SIZE"), iVRM_Form == 1 ? FontSizeOf(cmbOthSize) : FStoredSizes[0]},
            {QStringLiteral("SURYO_FONT_SIZE"), iVRM_Form == 1 ? FontSizeOf(cmbSuryoSize) : FStoredSizes[1]},
            {QStringLiteral("MEISAI_OTLN_FONT_SIZE"), iVRM_Form == 1 ? FontSizeOf(cmbOtlnSize) : FStoredSizes[2]},
            {QStringLiteral("IS_PRT_POST"), ckxPost->isChecked() ? 1 : 0},
            {QStringLiteral("IS_PRT_PHONENO"), ckxPhone->isChecked() ? 1 : 0},
            {QStringLiteral("IS_PRT_TANTO"), ckxTanto->isChecked() ? 1 : 0},
            {QStringLiteral("NOHINBI_TITLE"), edtNohinbi->Text().left(8)},
            {QStringLiteral("IS_PRT_JISYA_WITH_OVL"), ckxJisyaOvl->isChecked() ? 1 : 0},
            {QStringLiteral("IS_PRT_GOODS_CD"), ckxGoodsCd->isChecked() ? 1 : 0},
            {QStringLiteral("IS_PRT_TRADE"), ckxTrade->isChecked() ? 1 : 0},
            {QStringLiteral("IS_PRT_PRC"), ckxPrc->isChecked() ? 1 : 0},
            {QStringLiteral("IS_PRT_UTI_SOTO"), ckxUtiSoto->isChecked() ? 1 : 0},
            {QStringLiteral("IS_PRT_SET_GOODS"), ckxSetGoods->isChecked() ? 1 : 0},
            {QStringLiteral("IS_PRT_MEISAI_CMTX"), ckxMeisaiCmtx->isChecked() ? 1 : 0},
            {QStringLiteral("IS_PRT_MEISAI_OTLN"), ckxMeisaiOtln->isChecked() ? 1 : 0},
            {QStringLiteral("IS_ZERO_SUP"), ckxZero->isChecked() ? 0 : 1},
            {QStringLiteral("IS_PRT_SHOKEI"), shokei},
            {QStringLiteral("KND_SURYO_POS"), rbSuryoDown->Checked() ? 2 : 1},
            {QStringLiteral("KND_SP_UNIT"), rbUnit2->Checked() ? 2 : rbUnit3->Checked() ? 3 : 1},
            {QStringLiteral("GOODS_NM_TITLE"), edtGoodsTitle->Text().left(18)},
            {QStringLiteral("CMTX_TITLE"), edtCmtxTitle->Text().left(26)},
            {QStringLiteral("TRD_GR_SEQ"), g},
            {QStringLiteral("IS_PRT_SHOHYO"), ckxShohyo->isChecked() ? 1 : 0},
            {QStringLiteral("IS_PRT_TANTO_INKAN"), ckxTantoInkan->isChecked() ? 1 : 0},
            {QStringLiteral("SEIKYU_IKKATU_MSG"), edtIkkatu->Text().left(46)},
            {QStringLiteral("DLV_MSG"), edtDlvMsg->Text().left(80)},
        };
        AddOwnCompanyColumns(cols, QString(), OwnCompany());
        QVariantList values;
        // assign holds one placeholder per column, and values the data in the same order. Each
        // UPDATE below appends its key to a copy, because the key's placeholder stands last in the
        // statement. Own-company columns must be in cols before this point.
        const QString assign = SetList(cols, values);
        // RDB$DATABASE is Firebird's one-row system table, so the SELECT yields one row, or none
        // if the style row exists. Storing twice under the same negative number therefore inserts
        // once and the UPDATE below does the rest. The three values serve S, L and S2.
        if (Target < 0)
            C->ExecSQL(QStringLiteral("INSERT INTO QB_DVSTYLE (DENPYO_SEQ, MEISAI_NO, LAYOUT_SEQ) SELECT :S, 0, :L FROM "
                                      "RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM QB_DVSTYLE WHERE DENPYO_SEQ = :S2 "
                                      "AND MEISAI_NO = 0)"),
                       {Target, Target, Target});
        // For a real layout this updates the row with DENPYO_SEQ 0. Since LAYOUT_SEQ is among the
        // columns, storing layout 5 also makes 5 the form LoadStyle opens with next time. A
        // negative Target updates its own row instead.
        if (iLayout == 0 || Target < 0) {
            QVariantList v = values;
            v << (Target < 0 ? Target : 0);
            C->ExecSQL(QStringLiteral("UPDATE QB_DVSTYLE SET %1 WHERE DENPYO_SEQ = :DSEQ AND MEISAI_NO = 0").arg(assign), v);
        }
        // All rows of the layout take the same style, the current row included if it belongs to
        // this layout. Rows with a negative DENPYO_SEQ are kept out by the condition.
        if (Target >= 0) {
            QVariantList v = values;
            v << Target;
            C->ExecSQL(QStringLiteral("UPDATE QB_DVSTYLE SET %1 WHERE LAYOUT_SEQ = :LSEQ AND DENPYO_SEQ >= 0").arg(assign), v);
        }
        // The last argument tells whether Target already has a layout row. The call stands before
        // the colour UPDATE below, which changes only an existing row of Target.
        DMQB_MASTER->Copy_PRLAYOUT(
            iCurrLayout, Target,
            C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :L"), {Target}).toInt() > 0);
        // Starts from the record of the layout on screen, so fields not set here carry over, and
        // then files it under Target. Without a printer the name is stored empty.
        TPrinter_Rec P = ReadPrinter(1, iCurrLayout);
        QBSetFixed(P.SOFU_PRINTER, Printer() ? Printer()->Printers().value(Printer()->PrinterIndex()) : QString());
        P.IS_PRT_OVL_SOFU = rbBlank->Checked() ? 1 : 0;
        P.LAYOUT_SEQ = Target;
        WritePrinter(P);
        C->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_COLOR_OVL = :C, OVL_COLOR = :O WHERE LAYOUT_SEQ = :L"),
                   {ckxColor->isChecked() ? 1 : 0, FOvlColor, Target});
        if (Target >= 0)
            LogStore(QStringLiteral("A3_2"), QStringLiteral("納品書様式選択"));
        C->Commit();
        return true;
    } catch (const std::exception& E) {
        // The style's own error numbers tell the support desk which store
        // failed.
        ShowStoreError(this, C, E, 588, 589);
        return false;
    }
}

void TFMQBSLNOHINSTYLE::ShowSizeControls()
{
    // The page is switched first, because a control on a page that is not showing cannot take the
    // keyboard focus.
    pcStyle->SetActivePage(tsSize);
    cmbOthSize->setFocus();
}

// These undo a store under a negative number: the style row with that DENPYO_SEQ, and the trade
// names filed under the same number. Each statement takes that number as its single parameter.
QStringList TFMQBSLNOHINSTYLE::ScratchDeletes() const
{
    return {QStringLiteral("DELETE FROM QB_DVSTYLE WHERE DENPYO_SEQ = :S"),
            QStringLiteral("DELETE FROM QB_TRADNAME WHERE KND_DOC = 1 AND TRD_GR_SEQ = :S")};
}

// StoreStyle writes a negative Target into both DENPYO_SEQ and LAYOUT_SEQ of its row, so one
// number serves for both arguments. M exists only during this call.
void TFMQBSLNOHINSTYLE::PrintSample(int Scratch)
{
    TDMQBSTNOHIN M(this);
    M.MakeTestPrintData(Scratch, Scratch);
    M.ExecutePreview(false, true);
}

QWidget* TFMQBSLNOHINSTYLE::LayoutChoice() const
{
    return cmbLayout;
}

// The edits are matched by position, in the order the constructor gives to MakeOwnCompanyRows.
// Loading, storing and copying all use this list, so swapping two entries would mix up their
// contents everywhere.
TFMQBStyleSelect::TOwnCompanyEdits TFMQBSLNOHINSTYLE::OwnCompany() const
{
    return {edtJNm1, edtJNm2, edtDaihyoPost, edtDaihyo, edtJPost, edtJAdd1, edtJAdd2, edtJTel, edtJFax};
}

void TFMQBSLNOHINSTYLE::btnCopyKihonClick(TObject* /*Sender*/)
{
    CopyOwnCompany(OwnCompany());
}

void TFMQBSLNOHINSTYLE::btnTradeChangeClick(TObject* /*Sender*/)
{
    // Names may have 4 characters on the fixed dot-matrix forms and 6 on all others. StoreStyle
    // later writes slDspNMUri through TradeGroupFor.
    EditTradeNames(slTrdNMUri, slDspNMUri, (iVRM_Form == 1 && iDot != 0) ? 4 : 6, grdTrade);
}

// The choice is kept in the shared printer object, and StoreStyle takes the name from there. A
// name not in the printer list leaves the selection unchanged. The caption is renewed even after a
// cancel.
void TFMQBSLNOHINSTYLE::btnPrinterClick(TObject* /*Sender*/)
{
    TPrinter* P = GetRefreshedPrinter();
    if (!P)
        return;
    TssPrinterSetupDialog d(this);
    d.PrinterName = P->Printers().value(P->PrinterIndex());
    if (d.Execute()) {
        const int i = P->Printers().indexOf(d.PrinterName);
        if (i >= 0)
            P->SetPrinterIndex(i);
    }
    pnlPrinter->SetCaption(QStringLiteral(" ") + P->Printers().value(P->PrinterIndex()));
}

void TFMQBSLNOHINSTYLE::cmbLayoutChange()
{
    // Layouts is handed over with the list because the picked item's position is what leads to its
    // layout number.
    LayoutChosen(cmbLayout, Layouts, iCurrLayout);
}
