/*
 * Builds the dialog that chooses how estimates and their cover sheets are printed, and stores the
 * choice in QB_ESSTYLE and QB_PRLAYOUT. Row 0 of QB_ESSTYLE is the style in force, rows above 0
 * belong to single layouts, and negative rows serve a preview. The constructor lays out four
 * pages, the first activation fills the layout lists and calls ShowStyle, and SaveStyle writes the
 * controls back in one transaction. FLaySeq, FIsCstm, FHasOverlay and FOvlColor carry the shown
 * layout from ShowStyle to ApplyEnables and SaveStyle. A preview needs SaveStyle with the scratch
 * number before PrintSample prints from those rows.
 */
#include "documents/estimates/QBSLESTMSTYLE.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssPageControl.h"
#include "controls/ssSysWrappers.h"
#include "documents/QBCaptionSampleTick.h"
#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "documents/estimates/TDMQBSTESTM.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/print/Printers.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "report/ssqrprntr.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <QGroupBox>
#include <QLabel>
#include <memory>

namespace {

// Holds the replaceable sample printer. The function-local static is built at the first call, so
// it can be set at any time without depending on the order in which static objects are
// initialised.
TFMQBSLESTMSTYLE::TTestPrintFunc& EsStyleTestPrintFunc()
{
    static TFMQBSLESTMSTYLE::TTestPrintFunc F;
    return F;
}

// The fixed estimate form, whose own style row is row 1.
constexpr int kEsFixedLayout = 900005;
// Row number reserved in QB_ESSTYLE: SaveStyle gives other layouts rows from 2 upwards, because
// the fixed form reads its real style from this row.
constexpr int kEsFixedRow = 1;
// The light grey of controls that cannot be changed for a user's layout.
constexpr int kEsGrey = 15658734;

} // namespace

// Process-wide, not per dialog. An empty function brings back the TDMQBSTESTM route in
// PrintSample.
void TFMQBSLESTMSTYLE::SetTestPrintFunc(TTestPrintFunc Func) { EsStyleTestPrintFunc() = std::move(Func); }

// Builds all controls without touching the database; their contents come with the first
// FormActivate. The lengths given to the edits (12 for condition captions, 18 for the goods
// heading) are repeated as left(12) and left(18) in SaveStyle, so change both together.
TFMQBSLESTMSTYLE::TFMQBSLESTMSTYLE(TComponent* AOwner) : TFMQBStyleSelect(AOwner)
{
    MakeFrame("FMQBSLESTMSTYLE", QStringLiteral("見積書様式選択"), 760, 560,
              {{Pages[0], "tsForm", QStringLiteral("印刷ﾌｫｰﾑ")},
               {Pages[1], "tsSize", QStringLiteral("文字ｻｲｽﾞ")},
               {Pages[2], "tsKagami", QStringLiteral("　鑑部　")},
               {Pages[3], "tsMeisai", QStringLiteral("明細部")}});
    const TssControlMaker make{this, 30};

    // ---- 印刷ﾌｫｰﾑ ----
    QGroupBox* gEst = MakeGroup(Pages[0], QStringLiteral("見積書"), 12, 8, 716, 104);
    make.label(gEst, QStringLiteral("印刷ﾌｫｰﾑ"), 12, 28, 120);
    cbxLayoutName = MakeList(gEst, "cbxLayoutName", 140, 26, 420);
    make.label(gEst, QStringLiteral("見積書を印刷するプリンタ"), 12, 64, 200);
    pnlPrt1 = MakePanel(gEst, "pnlPrt1", 216, 62, 360);
    btnPrt1 = make.button(gEst, "btnPrt1", QStringLiteral("ﾌﾟﾘﾝﾀ選択"), 586, 60, 110);
    QGroupBox* gHyosi = MakeGroup(Pages[0], QStringLiteral("見積書表紙"), 12, 120, 716, 104);
    chkHyosi = make.check(gHyosi, "chkHyosi", QStringLiteral("印刷する"), 12, 28, 120);
    cbxHyosiLayoutName = MakeList(gHyosi, "cbxHyosiLayoutName", 140, 26, 420);
    make.label(gHyosi, QStringLiteral("表紙を印刷するプリンタ"), 12, 64, 200);
    pnlPrt2 = MakePanel(gHyosi, "pnlPrt2", 216, 62, 360);
    btnPrt2 = make.button(gHyosi, "btnPrt2", QStringLiteral("ﾌﾟﾘﾝﾀ選択"), 586, 60, 110);
    QGroupBox* gOvl = MakeGroup(Pages[0], QStringLiteral("フォーム・オーバーレイ"), 12, 232, 716, 64);
    MakeColourRow(make, gOvl, {"chxIsColorOvl", "pnlOvlColor", "btnSelOvlColor", "btnDefOvlColor"}, chxIsColorOvl, pnlOvlColor, btnSelOvlColor, btnDefOvlColor);

    // ---- 文字ｻｲｽﾞ ----
    cmbFont = MakeFontRow(make, Pages[1], 280);
    const QString points = QStringLiteral(" ﾎﾟｲﾝﾄ");
    cmbSuryoSize = MakeSizeRow(make, Pages[1], "cmbSuryoSize", QStringLiteral("数量・単価・金額（標準10ﾎﾟｲﾝﾄ）"), 280, 52,
                               points);
    cmbOtlnSize = MakeSizeRow(make, Pages[1], "cmbOtlnSize", QStringLiteral("備考　　　　　　（標準 7ﾎﾟｲﾝﾄ）"), 280, 90,
                              points);
    cmbOthSize = MakeSizeRow(make, Pages[1], "cmbOthSize", QStringLiteral("商品名・単位　　（標準 9ﾎﾟｲﾝﾄ）"), 280, 128,
                             points);

    // ---- 鑑部 ----
    QGroupBox* gMidasi = MakeGroup(Pages[2], QStringLiteral("印刷項目(印刷する項目に　印)"), 12, 8, 300, 210);
    // Kept because FormShow places the sample tick in this group's caption, which contains a gap
    // for it.
    gbxItems[0] = gMidasi;
    chxPostMark = make.check(gMidasi, "chxPostMark", QStringLiteral("〒マーク"), 12, 26, 270);
    chxTanto = make.check(gMidasi, "chxTanto", QStringLiteral("営業担当者名"), 12, 62, 270);
    chxUkewatasi = make.check(gMidasi, "chxUkewatasi", QStringLiteral("引渡期日"), 12, 98, 270);
    chxTotalZero = make.check(gMidasi, "chxTotalZero", QStringLiteral("見積金額合計 0円の場合の「0」表示"), 12, 134, 280);
    chxKeisho = make.check(gMidasi, "chxKeisho", QStringLiteral("得意先の敬称を常に表示する"), 12, 170, 280);
    QGroupBox* gTitle = MakeGroup(Pages[2], QStringLiteral("見積書条件欄の見出し"), 12, 226, 300, 230);
    const char* titleNames[4] = {"edtTitle1", "edtTitle2", "edtTitle3", "edtTitle4"};
    const QString rows[4] = {QStringLiteral("１行目"), QStringLiteral("２行目"), QStringLiteral("３行目"),
                             QStringLiteral("４行目")};
    for (int i = 0; i < 4; ++i) {
        make.label(gTitle, rows[i], 12, 28 + 34 * i, 70);
        edtTitle[i] = make.edit(gTitle, titleNames[i], 90, 26 + 34 * i, 190, 12);
    }
    make.label(gTitle, QStringLiteral("上記の項目はすべての"), 12, 166, 280);
    make.label(gTitle, QStringLiteral("印刷フォームに適用さ"), 12, 186, 280);
    make.label(gTitle, QStringLiteral("れます。"), 12, 206, 280);
    QGroupBox* gJisha = MakeGroup(Pages[2], QStringLiteral("自社名・住所"), 320, 8, 408, 448);
    // Makes one captioned row of the own-company group and returns its edit. The caption sits 2
    // pixels below the edit's top: Y 96 puts the label at 98. Width is 300 unless a row passes its
    // own, such as 120 for the postal code.
    auto jRow = [&](const QString& Cap, const char* Name, int Y, int Len, int W = 300) {
        make.label(gJisha, Cap, 12, Y + 2, 80);
        return make.edit(gJisha, Name, 92, Y, W, Len);
    };
    edtZisha1 = jRow(QStringLiteral("自社名"), "edtZisha1", 26, 40);
    // Second line of the company name. It has no caption of its own, so it is made directly
    // instead of through jRow.
    edtZisha2 = make.edit(gJisha, "edtZisha2", 92, 60, 300, 40);
    edtDaihyoPost = jRow(QStringLiteral("役職"), "edtDaihyoPost", 96, 20);
    edtDaihyo = jRow(QStringLiteral("代表者"), "edtDaihyo", 130, 24);
    edtPost = jRow(QStringLiteral("〒"), "edtPost", 164, 8, 120);
    edtAdd1 = jRow(QStringLiteral("住所１"), "edtAdd1", 198, 40);
    edtAdd2 = jRow(QStringLiteral("住所２"), "edtAdd2", 232, 40);
    edtTel = jRow(QStringLiteral("TEL"), "edtTel", 266, 20, 200);
    edtFax = jRow(QStringLiteral("FAX"), "edtFax", 300, 20, 200);
    btnKihon = make.button(gJisha, "btnKihon", QStringLiteral("基本情報から複写"), 92, 340, 200);
    SetOwnCompanySmaller(gJisha, {btnKihon});
    // Postal code and numbers start in half-width input; full-width
    // characters can still be typed.
    for (TssEdit* e : {edtPost, edtTel, edtFax})
        e->SetInputMode(imX_KonzaiHankakuStart);

    // ---- 明細部 ----
    QGroupBox* gMeisai = MakeGroup(Pages[3], QStringLiteral("印刷項目(印刷する項目に　印)"), 12, 8, 420, 220);
    gbxItems[1] = gMeisai;
    chxZeikubun = make.check(gMeisai, "chxZeikubun", QStringLiteral("備考欄の外税内税区分"), 12, 26, 390);
    chxSetGoods = make.check(gMeisai, "chxSetGoods", QStringLiteral("単価金額 0円のセット構成商品"), 12, 62, 390);
    chxMeisaiCmtx = make.check(gMeisai, "chxMeisaiCmtx", QStringLiteral("備考欄の消費税率"), 12, 98, 390);
    chxZero = make.check(gMeisai, "chxZero", QStringLiteral("金額 0円の場合の「0」表示"), 12, 134, 390);
    chxMeisaiOtln = make.check(gMeisai, "chxMeisaiOtln", QStringLiteral("行摘要"), 12, 170, 390);
    QGroupBox* gHead = MakeGroup(Pages[3], QStringLiteral("見出し"), 12, 236, 716, 100);
    const QString heads[7] = {QStringLiteral("行"),   QString(),           QStringLiteral("数量"), QStringLiteral("単位"),
                              QStringLiteral("単価"), QStringLiteral("金額"), QStringLiteral("備考")};
    // Each column starts where the one before ends: 12 + 40 = 52, 52 + 240 = 292, 292 + 80 = 372.
    // The last ends at 632 + 72 = 704, which leaves 12 pixels in the 716 wide group. A changed
    // width means moving every later start.
    const int hx[7] = {12, 52, 292, 372, 432, 532, 632}, hw[7] = {40, 240, 80, 60, 100, 100, 72};
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(heads[i], gHead);
        l->setGeometry(hx[i], 28, hw[i], 28);
        l->setAlignment(Qt::AlignCenter);
        // Dark green headings with white text.
        l->setStyleSheet(QStringLiteral("background-color: rgb(9, 89, 48); color: white;"));
    }
    // Lies over the second heading, whose text is empty for this reason. The heading covers 52 to
    // 292 and the edit 56 to 288, so a 4 pixel green border shows on both sides. It is made after
    // the labels and therefore stacks above them.
    edtGoodsTitle = make.edit(gHead, "edtGoodsTitle", 56, 28, 232, 18);

    MakeButtons(make, 512, {"btnPreView", "btnOK", "BtnCancel"}, btnPreView, btnOK, BtnCancel);
    btnKihon->OnClick = [this](TObject* S) { btnKihonClick(S); };
    // Works on the panel of the estimate's printer; SaveStyle later hands the same panel to
    // WriteFieldPrinter.
    btnPrt1->OnClick = [this](TObject*) { ChoosePrinter(pnlPrt1, false); };
    btnPrt2->OnClick = [this](TObject*) { ChoosePrinter(pnlPrt2, false); };
    // Also fires when ShowStyle changes the tick, at a point where the layout row has not been
    // read yet. The ApplyEnables call at the end of ShowStyle then sets the final state.
    QObject::connect(chkHyosi, &QCheckBox::toggled, this, [this](bool) { ApplyEnables(); });
    PickColourOnDoubleClick();
    // Qt emits activated for a choice by the user, not for an index set by the program, so
    // ShowStyle can select the item without starting another layout change.
    QObject::connect(cbxLayoutName, qOverload<int>(&QComboBox::activated), this, [this](int) { cbxLayoutNameClick(); });
    QObject::connect(cbxHyosiLayoutName, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { cbxHyosiLayoutNameClick(); });
    TrackEditEntry(FsEdit, OldValue);
}

TFMQBSLESTMSTYLE::~TFMQBSLESTMSTYLE() = default;

// Returns Retkey, preset to 3 so that a dialog closed without setting another result reports 3.
// The right is read before the dialog shows, because FormActivate and ApplyEnables both depend on
// it.
int TFMQBSLESTMSTYLE::Execute()
{
    Retkey = 3;
    FIsCanUpdate = CanUpdateMenu(QStringLiteral("A1_3"));
    ShowRights(btnOK, BtnCancel);
    ShowModalKeepingPrinter();
    return Retkey;
}

void TFMQBSLESTMSTYLE::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Placed once the dialog's font and style are settled.
    for (int i = 0; i < 2; ++i)
        chxSample[i] = PlaceCaptionSampleTick(gbxItems[i], chxSample[i], this, QStringLiteral("chxSample%1").arg(i + 1));
}

// Loads the data once, at the first activation. The lock for users without the update right works
// on the direct children of each page; disabling a group box disables what is inside it. Combining
// with isEnabled keeps controls disabled that ApplyEnables has already switched off.
void TFMQBSLESTMSTYLE::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // The window is activated again after a message or another window closes; loading again then
    // would overwrite unsaved input.
    if (!FirstShow())
        return;
    try {
        // Must come before ShowStyle, which looks up its layouts in FSeqList and FHyosiSeqList.
        FillLayoutLists();
        // 0 asks for the style in force, whatever its layout.
        ShowStyle(0);
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
    }
    // Without the update right the dialog only shows.
    for (TssTabSheet* p : Pages)
        for (QWidget* w : p->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            w->setEnabled(FIsCanUpdate && w->isEnabled());
    // Preview stays available without the update right.
    btnPreView->setEnabled(true);
    pcStyle->SetActivePage(Pages[0]);
    const QList<QWidget*> c = PageControls(0);
    if (!c.isEmpty())
        c.first()->setFocus();
    else
        BtnCancel->setFocus();
}

// Fills both lists in one pass: 0 selects the estimate layouts, 1 the cover sheets. The sequence
// lists run parallel to the combo box items, so entry i is the layout of item i; ShowStyle,
// HyosiLayout and cbxLayoutNameClick all rely on this.
void TFMQBSLESTMSTYLE::FillLayoutLists()
{
    for (int hyosi : {0, 1}) {
        QList<int>& seqs = hyosi ? FHyosiSeqList : FSeqList;
        seqs.clear();
        for (const TLayoutNm_Rec& r :
             ReadLayouts(hyosi ? cbxHyosiLayoutName : cbxLayoutName, QStringLiteral("KND_LAYOUT = 6 AND IS_HYOSI = %1").arg(hyosi)))
            seqs << r.L_Seq;
    }
}

// Layout number of the selected cover sheet, or 0 when nothing is selected. Callers take 0 as no
// layout: the printer field is shown empty, and SaveStyle skips the cover's colour and printer.
int TFMQBSLESTMSTYLE::HyosiLayout() const
{
    const int i = cbxHyosiLayoutName->ItemIndex();
    return i >= 0 && i < FHyosiSeqList.size() ? FHyosiSeqList[i] : 0;
}

// Loads one style into the controls. Layout 0 means the style in force; another number means the
// first row above 0 of that layout, falling back to row 0. It replaces everything on the pages,
// including input not yet stored.
void TFMQBSLESTMSTYLE::ShowStyle(int Layout)
{
    // While this is set, cbxHyosiLayoutNameClick does nothing; the printer fields are filled near
    // the end of this method.
    FLoading = true;
    TFDConnection* C = StyleConnection();
    TFDQuery Q;
    Q.Connection = C;
    // Runs a statement on the shared query and tells whether it gave a row. Opening the next
    // statement discards the last result, so the style columns must all be read before the layout
    // row is opened. The parameter :L is set only when a value is passed.
    auto open = [&Q](const QString& Sql, const QVariantList& V) {
        Q.Close();
        Q.SQL->SetText(Sql);
        if (!V.isEmpty())
            Q.ParamByName(QStringLiteral("L"))->SetAsInteger(V.first().toInt());
        Q.Open();
        return !Q.Eof();
    };
    // A layout without a row of its own shows the style in force.
    bool found = Layout != 0
                     && open(QStringLiteral("SELECT * FROM QB_ESSTYLE WHERE LAYOUT_SEQ = :L AND EST_SEQ > 0 "
                                            "ORDER BY EST_SEQ"),
                             {Layout});
    if (!found)
        found = open(QStringLiteral("SELECT * FROM QB_ESSTYLE WHERE EST_SEQ = 0"), {});
    // Default applies when no style row was found at all, not to a single column that is empty.
    auto num = [&Q, found](const char* c, int Default = 0) {
        return found ? Q.FieldByName(QString::fromLatin1(c))->GetAsInteger() : Default;
    };
    auto text = [&Q, found](const char* c) {
        return found ? Q.FieldByName(QString::fromLatin1(c))->GetAsString().trimmed() : QString();
    };
    // A layout asked for keeps its number even if the values came from row 0, so storing later
    // creates a row for that layout.
    FLaySeq = Layout != 0 ? Layout : num("LAYOUT_SEQ");
    // The stored layout may no longer be in the list. The fixed form takes its place if it is
    // listed or the list is empty; otherwise the first entry does. With 900010 and 900020 listed
    // and 900030 stored, the result is 900010.
    if (FLaySeq == 0 || !FSeqList.contains(FLaySeq))
        FLaySeq = FSeqList.contains(kEsFixedLayout) || FSeqList.isEmpty() ? kEsFixedLayout : FSeqList.first();
    cbxLayoutName->SetItemIndex(int(FSeqList.indexOf(FLaySeq)));
    // indexOf gives -1 for an unknown cover layout. The first cover is then selected, or nothing
    // if there are none.
    const int hy = int(FHyosiSeqList.indexOf(num("HYOSI_LAYOUT_SEQ")));
    cbxHyosiLayoutName->SetItemIndex(hy >= 0 ? hy : (FHyosiSeqList.isEmpty() ? -1 : 0));
    chkHyosi->setChecked(num("IS_EST_PRT_HYOSI") == 1);
    ShowFont(cmbFont, text("EST_FONT"));
    ShowSize(cmbSuryoSize, num("EST_SURYO_FONT_SIZE", 10), 10);
    ShowSize(cmbOtlnSize, num("EST_MEISAI_OTLN_FONT_SIZE", 7), 7);
    ShowSize(cmbOthSize, num("EST_OTH_FONT_SIZE", 9), 9);
    chxPostMark->setChecked(num("IS_EST_PRT_POST_MARK") == 1);
    chxTanto->setChecked(num("IS_EST_PRT_TANTO") == 1);
    chxUkewatasi->setChecked(num("IS_EST_PRT_UKEWATASI") == 1);
    // The column says to suppress the zero while the tick says to show it, so the value is
    // reversed: 0 is ticked, 1 is not. With no style row num gives 0, which also ticks it.
    // IS_EST_ZERO_SUP works the same way, and SaveStyle reverses both again.
    chxTotalZero->setChecked(num("IS_EST_TOTAL_ZERO_SUP") == 0);
    chxKeisho->setChecked(num("IS_EST_PRT_KEISHO") == 1);
    const char* titles[4] = {"EST_TITLE1", "EST_TITLE2", "EST_TITLE3", "EST_TITLE4"};
    // A style never stored starts from the usual captions.
    for (int i = 0; i < 4; ++i)
        edtTitle[i]->SetText(found ? text(titles[i]) : EstConditionTitle(i, QString()));
    ShowOwnCompany(OwnCompany(), QStringLiteral("EST_"),
                   [&text](const QString& Column) { return text(Column.toLatin1().constData()); });
    chxZeikubun->setChecked(num("IS_EST_PRT_ZEIKUBUN") == 1);
    chxSetGoods->setChecked(num("IS_EST_PRT_SET_GOODS") == 1);
    chxMeisaiCmtx->setChecked(num("IS_EST_PRT_MEISAI_CMTX") == 1);
    chxZero->setChecked(num("IS_EST_ZERO_SUP") == 0);
    chxMeisaiOtln->setChecked(num("IS_EST_PRT_MEISAI_OTLN") == 1);
    edtGoodsTitle->SetText(text("EST_GOODS_NM_TITLE"));
    // The layout row.
    FIsCstm = false;
    // Reset first, so that a missing layout row does not leave the state of the layout shown
    // before.
    FHasOverlay = false;
    bool colour = false;
    FOvlColor = 0;
    if (open(QStringLiteral("SELECT IS_CSTM_FORM, FORM_OVERLAY, IS_COLOR_OVL, OVL_COLOR FROM QB_PRLAYOUT "
                            "WHERE LAYOUT_SEQ = :L"),
             {FLaySeq})) {
        // Fields are read by position, so their order must match the column list of the SELECT.
        FIsCstm = Q.Fields(0)->GetAsInteger() == 1;
        // A background form counts only if the column is neither NULL nor zero bytes long.
        FHasOverlay = !Q.Fields(1)->GetIsNull() && !Q.Fields(1)->GetValue().toByteArray().isEmpty();
        colour = Q.Fields(2)->GetAsInteger() == 1;
        FOvlColor = Q.Fields(3)->GetAsInteger();
    }
    chxIsColorOvl->setChecked(FHasOverlay && colour);
    ShowColour(FOvlColor);
    ShowLayoutPrinter(pnlPrt1, FLaySeq);
    // Uses the cover combo box, so its index has to be set by now.
    ShowLayoutPrinter(pnlPrt2, HyosiLayout());
    FLoading = false;
    // Comes last because it depends on FIsCstm, FHasOverlay and the ticks set above.
    ApplyEnables();
}

// Sets enabled states and background colours from the update right and the shown layout. Fonts,
// sizes and part of the ticks are locked for a layout with IS_CSTM_FORM = 1; the zero, set
// component and caption settings stay open for it. Call it again after changing any of the flags
// it reads.
void TFMQBSLESTMSTYLE::ApplyEnables()
{
    const bool edit = FIsCanUpdate;
    const QString white = QStringLiteral("background-color: white;");
    const QString grey = ColorCss(kEsGrey);
    for (TComboBox* c : {cmbFont, cmbSuryoSize, cmbOtlnSize, cmbOthSize}) {
        c->setEnabled(edit && !FIsCstm);
        c->setStyleSheet(FIsCstm ? grey : white);
    }
    for (TssCheckBox* b : {chxPostMark, chxTanto, chxUkewatasi, chxKeisho, chxZeikubun, chxMeisaiOtln, chxMeisaiCmtx})
        b->setEnabled(edit && !FIsCstm);
    cbxHyosiLayoutName->setEnabled(edit && chkHyosi->isChecked());
    cbxHyosiLayoutName->setStyleSheet(chkHyosi->isChecked() ? white : grey);
    chxIsColorOvl->setEnabled(edit && FHasOverlay);
    btnSelOvlColor->setEnabled(edit && chxIsColorOvl->isChecked());
    btnDefOvlColor->setEnabled(edit && chxIsColorOvl->isChecked());
}

// Shows an empty name when there is no layout or no master module, and reads the printer
// otherwise.
void TFMQBSLESTMSTYLE::ShowLayoutPrinter(TPanel* Field, int Layout)
{
    ShowPrinter(Field, DMQB_MASTER && Layout != 0 ? QBFixedText(ReadPrinter(6, Layout).SOFU_PRINTER) : QString());
}

// The members are filled by position, so the order here decides which edit goes with which company
// column when showing, storing and copying.
TFMQBStyleSelect::TOwnCompanyEdits TFMQBSLESTMSTYLE::OwnCompany() const
{
    return {edtZisha1, edtZisha2, edtDaihyoPost, edtDaihyo, edtPost, edtAdd1, edtAdd2, edtTel, edtFax};
}

// Text for a question before printing or storing, empty when there is nothing to ask. Only the
// fixed form is checked, and only sizes above the standard count: quantity at 10 points passes, at
// 11 it asks.
QString TFMQBSLESTMSTYLE::SizeWarning() const
{
    if (FLaySeq != kEsFixedLayout)
        return QString();
    if (SizeOf(cmbSuryoSize, 10) > 10 || SizeOf(cmbOtlnSize, 7) > 7 || SizeOf(cmbOthSize, 9) > 9)
        return QStringLiteral("指定された印刷文字サイズでは、文字が切れる可能性があります。\nよろしいですか？");
    return QString();
}

// Writes the controls either to scratch rows for a preview or to the real style rows, and returns
// false after reporting an error. Everything runs in one transaction, so style, layout and colour
// changes are committed together.
bool TFMQBSLESTMSTYLE::SaveStyle(int Seq)
{
    // Numbers below -1 are preview sessions: -2 writes scratch rows, while 0 or -1 would store the
    // real style.
    const bool preview = Seq < -1;
    TFDConnection* C = nullptr;
    try {
        C = StyleConnection();
        C->StartTransaction();
        const int hyosiLayout = HyosiLayout();
        QList<QPair<QString, QVariant>> cols = {
            {QStringLiteral("IS_EST_PRT_HYOSI"), Flag(chkHyosi->isChecked())},
            {QStringLiteral("HYOSI_LAYOUT_SEQ"), hyosiLayout},
            {QStringLiteral("EST_FONT"), ChosenFont(cmbFont)},
            {QStringLiteral("EST_SURYO_FONT_SIZE"), SizeOf(cmbSuryoSize, 10)},
            {QStringLiteral("EST_MEISAI_OTLN_FONT_SIZE"), SizeOf(cmbOtlnSize, 7)},
            {QStringLiteral("EST_OTH_FONT_SIZE"), SizeOf(cmbOthSize, 9)},
            {QStringLiteral("IS_EST_PRT_POST_MARK"), Flag(chxPostMark->isChecked())},
            {QStringLiteral("IS_EST_PRT_TANTO"), Flag(chxTanto->isChecked())},
            {QStringLiteral("IS_EST_PRT_UKEWATASI"), Flag(chxUkewatasi->isChecked())},
            {QStringLiteral("IS_EST_TOTAL_ZERO_SUP"), Flag(!chxTotalZero->isChecked())},
            {QStringLiteral("IS_EST_PRT_KEISHO"), Flag(chxKeisho->isChecked())},
            {QStringLiteral("EST_TITLE1"), edtTitle[0]->Text().left(12)},
            {QStringLiteral("EST_TITLE2"), edtTitle[1]->Text().left(12)},
            {QStringLiteral("EST_TITLE3"), edtTitle[2]->Text().left(12)},
            {QStringLiteral("EST_TITLE4"), edtTitle[3]->Text().left(12)},
            {QStringLiteral("IS_EST_PRT_ZEIKUBUN"), Flag(chxZeikubun->isChecked())},
            {QStringLiteral("IS_EST_PRT_SET_GOODS"), Flag(chxSetGoods->isChecked())},
            {QStringLiteral("IS_EST_PRT_MEISAI_CMTX"), Flag(chxMeisaiCmtx->isChecked())},
            {QStringLiteral("IS_EST_ZERO_SUP"), Flag(!chxZero->isChecked())},
            {QStringLiteral("IS_EST_PRT_MEISAI_OTLN"), Flag(chxMeisaiOtln->isChecked())},
            {QStringLiteral("EST_GOODS_NM_TITLE"), edtGoodsTitle->Text().left(18)}};
        AddOwnCompanyColumns(cols, QStringLiteral("EST_"), OwnCompany());
        QVariantList values;
        // SetList gives the assignments and puts their values into the list in the same order.
        // Each UPDATE below appends its WHERE value at the end, since that parameter comes last in
        // the statement.
        const QString assign = SetList(cols, values);
        auto exists = [C](int EstSeq) {
            return C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_ESSTYLE WHERE EST_SEQ = :S"), {EstSeq}).toInt()
                   > 0;
        };
        // Inserts just the two key columns when the row is missing and leaves an existing row as
        // it is, including its LAYOUT_SEQ. The UPDATE that follows fills in the rest.
        auto ensureRow = [&](int EstSeq, int Layout) {
            if (!exists(EstSeq))
                C->ExecSQL(QStringLiteral("INSERT INTO QB_ESSTYLE (EST_SEQ, LAYOUT_SEQ) VALUES (:S, :L)"), {EstSeq, Layout});
        };
        if (preview) {
            // The sample prints from this session's rows only.
            ensureRow(Seq, Seq);
            // A copy, so that the WHERE value is not added to the shared list.
            QVariantList v = values;
            v << Seq;
            C->ExecSQL(QStringLiteral("UPDATE QB_ESSTYLE SET %1 WHERE EST_SEQ = :PRM_SEQ").arg(assign), v);
            const bool layoutRow =
                C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :L"), {Seq}).toInt() > 0;
            const bool source =
                C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :L"), {FLaySeq}).toInt()
                > 0;
            if (source)
                DMQB_MASTER->Copy_PRLAYOUT(FLaySeq, Seq, layoutRow);
            else if (!layoutRow)
                C->ExecSQL(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, IS_VRM_FORM) VALUES (:L, 6, 1)"),
                           {Seq});
            // Has to follow the copy, which brings the stored colour settings of the shown layout;
            // the choice in the dialog then replaces them.
            C->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_COLOR_OVL = :C, OVL_COLOR = :O WHERE LAYOUT_SEQ = :L"),
                       {Flag(chxIsColorOvl->isChecked() && FHasOverlay), FOvlColor, Seq});
            // The sample prints on the printer shown, stored where the
            // report looks for it (per computer on a server).
            if (DMQB_MASTER)
                WriteFieldPrinter(6, FLaySeq, Seq, pnlPrt1);
        } else {
            ensureRow(0, FLaySeq);
            // Needed even after ensureRow, which does not alter an existing row 0. It also makes
            // row 0 match the layout condition of the large UPDATE below.
            C->ExecSQL(QStringLiteral("UPDATE QB_ESSTYLE SET LAYOUT_SEQ = :L WHERE EST_SEQ = 0"), {FLaySeq});
            // The layout's own row: the fixed form prints from row 1.
            if (FLaySeq == kEsFixedLayout) {
                // An existing row 1 is tied to the fixed form again, in case it carries another
                // layout number; otherwise the large UPDATE would miss it.
                if (exists(kEsFixedRow))
                    C->ExecSQL(QStringLiteral("UPDATE QB_ESSTYLE SET LAYOUT_SEQ = :L WHERE EST_SEQ = :S"),
                               {kEsFixedLayout, kEsFixedRow});
                else
                    ensureRow(kEsFixedRow, kEsFixedLayout);
            } else if (C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_ESSTYLE WHERE LAYOUT_SEQ = :L AND EST_SEQ > 0"),
                                        {FLaySeq})
                           .toInt()
                       == 0) {
                // Row 1 stays the fixed form's.
                const int next = std::max(
                    kEsFixedRow + 1,
                    C->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(EST_SEQ), 0) FROM QB_ESSTYLE")).toInt() + 1);
                // With no row above 0 the maximum is 0 and the new row becomes 2, not 1. With a
                // maximum of 4 it becomes 5.
                ensureRow(next, FLaySeq);
            }
            // The layout condition reaches both row 0 and the layout's own row, so the style in
            // force and the layout's style get the same values. EST_SEQ >= 0 keeps negative
            // preview rows out.
            QVariantList v = values;
            v << FLaySeq;
            C->ExecSQL(QStringLiteral("UPDATE QB_ESSTYLE SET %1 WHERE LAYOUT_SEQ = :PRM_LAYOUT AND EST_SEQ >= 0").arg(assign),
                       v);
            // The condition captions belong to every layout.
            C->ExecSQL(QStringLiteral("UPDATE QB_ESSTYLE SET EST_TITLE1 = :T1, EST_TITLE2 = :T2, EST_TITLE3 = :T3, "
                                      "EST_TITLE4 = :T4"),
                       {edtTitle[0]->Text().left(12), edtTitle[1]->Text().left(12), edtTitle[2]->Text().left(12),
                        edtTitle[3]->Text().left(12)});
            // A layout without a background form never prints in colour.
            const int colour = Flag(chxIsColorOvl->isChecked() && FHasOverlay);
            C->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_COLOR_OVL = :C, OVL_COLOR = :O WHERE LAYOUT_SEQ = :L"),
                       {colour, FOvlColor, FLaySeq});
            // The cover sheet gets the same colour setting as the estimate; whether colour is
            // allowed is decided by the estimate layout's background form alone.
            if (hyosiLayout != 0)
                C->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_COLOR_OVL = :C, OVL_COLOR = :O WHERE LAYOUT_SEQ = :L"),
                           {colour, FOvlColor, hyosiLayout});
            for (const auto& [layout, field] : {std::pair<int, TPanel*>{FLaySeq, pnlPrt1}, {hyosiLayout, pnlPrt2}}) {
                if (layout == 0 || !DMQB_MASTER)
                    continue;
                // Source and target are the same layout here, whereas a preview passes the scratch
                // number as target.
                WriteFieldPrinter(6, layout, layout, field);
            }
            LogStore(QStringLiteral("A1_3"), QStringLiteral("見積書様式選択"));
        }
        // Preview rows are committed too, so they stay in the table until they are deleted;
        // ScratchDeletes supplies the statement for the style row.
        C->Commit();
    } catch (const std::exception& E) {
        // A duplicate or a row changed elsewhere names its error number.
        FailStore(E, C, 572, 573);
        return false;
    }
    return true;
}

// The page is brought to the front first, so that the focus lands on a visible control.
void TFMQBSLESTMSTYLE::ShowSizeControls()
{
    pcStyle->SetActivePage(Pages[1]);
    cmbOthSize->setFocus();
}

// The parameter :S takes the scratch number that SaveStyle used as EST_SEQ.
QStringList TFMQBSLESTMSTYLE::ScratchDeletes() const
{
    return {QStringLiteral("DELETE FROM QB_ESSTYLE WHERE EST_SEQ = :S")};
}

// Passes the scratch number twice, as style row and as layout row, because SaveStyle files both
// under the same number. Errors are caught here and shown, so EndPreview still runs after a failed
// print.
void TFMQBSLESTMSTYLE::PrintSample(int Scratch)
{
    BeginPreview();
    try {
        if (EsStyleTestPrintFunc()) {
            EsStyleTestPrintFunc()(Scratch, Scratch);
        } else {
            std::unique_ptr<TDMQBSTESTM> D(new TDMQBSTESTM(this));
            D->TestPrint(false, Scratch, Scratch);
        }
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
    }
    EndPreview();
}

void TFMQBSLESTMSTYLE::btnKihonClick(TObject* /*Sender*/)
{
    CopyOwnCompany(OwnCompany());
}

// Without a valid selection the current layout is passed as the chosen one, which amounts to no
// change. LayoutChosen also gets the current layout and its list index for comparison.
void TFMQBSLESTMSTYLE::cbxLayoutNameClick()
{
    const int i = cbxLayoutName->ItemIndex();
    LayoutChosen(cbxLayoutName, i >= 0 && i < FSeqList.size() ? FSeqList[i] : FLaySeq, FLaySeq,
                 int(FSeqList.indexOf(FLaySeq)));
}

// Shows a failed load as a message instead of letting the exception leave the event handling.
void TFMQBSLESTMSTYLE::ShowLayout(int Layout)
{
    try {
        ShowStyle(Layout);
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
    }
}

// Refreshes just the cover's printer field; choosing another cover does not reload the style, so
// input on the pages is kept.
void TFMQBSLESTMSTYLE::cbxHyosiLayoutNameClick()
{
    if (!FLoading)
        ShowLayoutPrinter(pnlPrt2, HyosiLayout());
}

// Runs the dialog for one call and returns its result. The unique_ptr destroys it on return, even
// though it has an Owner, so no dialog stays behind with the owner.
int ExecuteEstimateStyle(TComponent* Owner)
{
    std::unique_ptr<TFMQBSLESTMSTYLE> f(new TFMQBSLESTMSTYLE(Owner));
    return f->Execute();
}
