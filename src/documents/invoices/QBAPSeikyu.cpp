/*
 * Edits how invoices, the invoice lists and the two transfer forms are printed. FormShow makes
 * sure the style rows exist and LoadStyle fills the nine pages; ApplyStyleKind then enables and
 * shows what the kind of layout allows. SaveStyle is the way back for both a real store, with
 * number 0, and a sample, with a negative number whose rows PrintSample prints from and
 * ScratchDeletes lists for removal. The layout's own values come from QB_BLSTYLE and QB_PRLAYOUT,
 * the settings shared by all layouts from QB_PRTSTYLE, and two choices from the company INI.
 * iCurrLayout, iVRM_Form, iDot and iKnd_Bil_Style, set by LoadStyle, steer the other methods.
 */
#include "documents/invoices/QBAPSeikyu.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "documents/QBCaptionSampleTick.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssPageControl.h"
#include "controls/ssSysWrappers.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "documents/TDMQBSTFURIKOMI.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "documents/invoices/QBInvoicePrintHooks.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/print/Printers.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "report/ssqrprntr.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"

#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <memory>

namespace {

// An empty function means PrintSample prints for real; a function set here is called in its place,
// with the page and the scratch number.
TFMQBAPSeikyu::TTestPrintFunc& SeikyuTestPrintFunc()
{
    static TFMQBAPSeikyu::TTestPrintFunc F;
    return F;
}

const QString kApSeikyuIniSection = QStringLiteral("FMQBAPSeikyu");

// A pair of exclusive choices in a group of their own.
void Pair(const TssControlMaker& Make, QWidget* Parent, const QString& Caption, int X, int Y, const char* N1,
          const QString& C1, TRadioButton*& R1, const char* N2, const QString& C2, TRadioButton*& R2)
{
    // Radio buttons under one parent exclude each other, so each pair needs a box of its own.
    // Placed straight on the page, the four pairs of the payment slip would allow a single choice
    // among all eight buttons.
    QGroupBox* g = TFMQBStyleSelect::MakeGroup(Parent, Caption, X, Y, 340, 60);
    R1 = Make.radio(g, N1, C1, 12, 26, 150);
    R2 = Make.radio(g, N2, C2, 170, 26, 150);
}

} // namespace

void TFMQBAPSeikyu::SetTestPrintFunc(TTestPrintFunc Func) { SeikyuTestPrintFunc() = std::move(Func); }

// Builds the controls and connects them; the values come with the first show. A position in Pages
// is also the page number used elsewhere: Execute, FormActivate and PrintSample take 7 as the
// transfer request and 8 as the payment slip, so the order here must not change on its own.
TFMQBAPSeikyu::TFMQBAPSeikyu(TComponent* AOwner) : TFMQBLayoutStyleSelect(AOwner)
{
    MakeFrame("FMQBAPSeikyu", QStringLiteral("請求書様式選択"), 800, 600,
              {{Pages[0], "tsForm", QStringLiteral("印刷ﾌｫｰﾑ")},
               {Pages[1], "tsSize", QStringLiteral("文字ｻｲｽﾞ")},
               {Pages[2], "tsJoken", QStringLiteral("印刷条件")},
               {Pages[3], "tsKagami", QStringLiteral("鑑部")},
               {Pages[4], "tsMeisai", QStringLiteral("明細部")},
               {Pages[5], "tsMsg", QStringLiteral("ﾒｯｾｰｼﾞ部")},
               {Pages[6], "tsList", QStringLiteral("請求一覧表")},
               {Pages[7], "tsFuri", QStringLiteral("振込依頼書")},
               {Pages[8], "tsHarai", QStringLiteral("払込取扱票")}});
    const TssControlMaker make{this, 30};

    // ---- 印刷ﾌｫｰﾑ ----
    gbxLayout = MakeGroup(Pages[0], QStringLiteral("印刷フォーム"), 12, 8, 756, 64);
    CbxLayoutName = MakeList(gbxLayout, "CbxLayoutName", 12, 26, 420);
    // The paper and printer of the copy sent and of the copy kept; N the
    // names' suffixes.
    auto paper = [this, &make](const QString& Caption, int Y, const QString& N, const QString& Printer,
                               TRadioButton*& Pre, TRadioButton*& Blank, TPanel*& Panel, TssButton*& Button, int No) {
        QGroupBox* g = MakeGroup(Pages[0], Caption, 12, Y, 756, 100);
        // The text behind qPrintable lives until the end of the statement, so the name has to be
        // taken over within the call. "Sofu" gives rbSofuPre and rbSofuBlank.
        Pre = make.radio(g, qPrintable(QStringLiteral("rb%1Pre").arg(N)), QStringLiteral("ﾌﾟﾚ印刷用紙"), 12, 24, 160);
        Blank = make.radio(g, qPrintable(QStringLiteral("rb%1Blank").arg(N)), QStringLiteral("白紙（ﾌｫｰﾑ･ｵｰﾊﾞｰﾚｲ印刷）"),
                           190, 24, 300);
        make.label(g, Printer, 12, 60, 200);
        Panel = MakePanel(g, qPrintable(QStringLiteral("pnlPrt%1").arg(No)), 216, 58, 400);
        Button = make.button(g, qPrintable(QStringLiteral("btnPrt%1").arg(No)), QStringLiteral("ﾌﾟﾘﾝﾀ選択"), 626, 56, 110);
    };
    paper(QStringLiteral("印刷用紙(送付用)"), 80, QStringLiteral("Sofu"), QStringLiteral("送付用を印刷するプリンタ"),
          rbSofuPre, rbSofuBlank, pnlPrt1, btnPrt1, 1);
    paper(QStringLiteral("印刷用紙(控え用)"), 188, QStringLiteral("Hikae"), QStringLiteral("控えを印刷するプリンタ"),
          rbHikaePre, rbHikaeBlank, pnlPrt2, btnPrt2, 2);
    QGroupBox* gOvl = MakeGroup(Pages[0], QStringLiteral("フォーム・オーバーレイ"), 12, 296, 756, 64);
    MakeColourRow(make, gOvl, {"chxIsColorOvl", "pnlOvlColor", "btnSelOvlColor", "btnDefOvlColor"}, chxIsColorOvl, pnlOvlColor, btnSelOvlColor, btnDefOvlColor);
    PickColourOnDoubleClick();

    // ---- 文字ｻｲｽﾞ ----
    cmbFont = MakeFontRow(make, Pages[1], 280);
    const QString points = QStringLiteral("ﾎﾟｲﾝﾄ");
    cmbKagamiSize = MakeSizeRow(make, Pages[1], "cmbKagamiSize", QString(), 280, 56, points, 2, &lblKagamiSize);
    cmbOthSize = MakeSizeRow(make, Pages[1], "cmbOthSize", QString(), 280, 94, points, 2, &lblOthSize);
    cmbOtlnSize = MakeSizeRow(make, Pages[1], "cmbOtlnSize", QString(), 280, 132, points, 2, &lblOtlnSize);
    cmbNumSize = MakeSizeRow(make, Pages[1], "cmbNumSize", QString(), 280, 170, points, 2, &lblNumSize);
    // The four size rows above were made without a caption. This gives them one until
    // ApplyStyleKind knows the kind of the loaded layout.
    ShowSizeCaptions(false);

    // ---- 印刷条件 ----
    QGroupBox* gZero = MakeGroup(Pages[2], QStringLiteral("印刷条件"), 12, 8, 756, 150);
    chxPrtZero = make.check(gZero, "chxPrtZero", QStringLiteral("請求高 0円の請求書を出力する"), 12, 26, 400);
    int y = 58;
    for (const char* t : {"請求高 0円で、かつ請求期間内に取引", "がない場合、上記の設定にかかわらず", "請求書は出力されません。"}) {
        make.label(gZero, QString::fromUtf8(t), 36, y, 500);
        y += 26;
    }
    QGroupBox* gKosin = MakeGroup(Pages[2], QStringLiteral("残高更新"), 12, 166, 756, 240);
    chxIncludeNoBilPrt = make.check(gKosin, "chxIncludeNoBilPrt",
                                    QStringLiteral("請求書を印刷しない設定の得意先も更新\nする"), 12, 26, 420);
    // The caption has a line break and needs room for two lines.
    chxIncludeNoBilPrt->setMinimumHeight(44);
    chxIncludeNoBilPrt->resize(420, 44);
    y = 78;
    for (const char* t : {"請求書を印刷しないと設定している得意", "先の残高を更新する場合は、チェックを", "つけて下さい。",
                          "締日印刷の場合は、得意先情報で設定し", "た締日が請求締日に一致する得意先のみ",
                          "残高を更新します。"}) {
        make.label(gKosin, QString::fromUtf8(t), 36, y, 500);
        y += 26;
    }

    // ---- 鑑部 ----
    QGroupBox* gKItems = MakeGroup(Pages[3], QStringLiteral("印刷項目(印刷する項目に　印)"), 12, 8, 756, 120);
    // The three item boxes are kept because PlaceSampleChecks later puts a sample tick into the
    // caption of each.
    gbxItems[0] = gKItems;
    chxMaisu = make.check(gKItems, "chxMaisu", QStringLiteral("「別紙請求明細書」枚数"), 12, 24, 240);
    chxPostMark = make.check(gKItems, "chxPostMark", QStringLiteral("〒マーク"), 12, 52, 240);
    chxPhone = make.check(gKItems, "chxPhone", QStringLiteral("得意先の電話番号"), 12, 80, 240);
    chxBilTerm = make.check(gKItems, "chxBilTerm", QStringLiteral("請求期間"), 260, 24, 240);
    chxTanto = make.check(gKItems, "chxTanto", QStringLiteral("営業担当者"), 260, 52, 240);
    chxRcvNe = make.check(gKItems, "chxRcvNe", QStringLiteral("入金値引額"), 260, 80, 240);
    chxCmtxBetu = make.check(gKItems, "chxCmtxBetu", QStringLiteral("今回お買上高の税率別表示"), 508, 24, 240);
    QGroupBox* gJisya = MakeGroup(Pages[3], QStringLiteral("自社名"), 12, 134, 756, 270);
    // Two lists that go by position: each pointer receives the edit made with the name at the same
    // place. OwnCompany returns the same nine edits in the same order.
    MakeOwnCompanyRows(make, gJisya,
                       {&edtZisha1, &edtZisha2, &edtDaihyoPost, &edtDaihyo, &edtPost, &edtAdd1, &edtAdd2, &edtTel, &edtFax},
                       {"edtZisha1", "edtZisha2", "edtDaihyoPost", "edtDaihyo", "edtPost", "edtAdd1", "edtAdd2", "edtTel",
                        "edtFax"},
                       24, 54, 88);
    // The postal code takes single-byte characters only.
    edtPost->SetInputMode(imX_Hankaku);
    btnKihon = make.button(gJisya, "btnKihon", QStringLiteral("基本情報から複写"), 560, 22, 170);
    // Taken after the name lines.
    setTabOrder(edtZisha2, btnKihon);
    chxJisyaOvl = make.check(gJisya, "chxJisyaOvl", QStringLiteral("ﾌﾟﾚ印刷用紙には印刷しない"), 560, 224, 190);
    SetOwnCompanySmaller(gJisya, {btnKihon, chxJisyaOvl});
    make.label(Pages[3], QStringLiteral("あいさつ文（宛名欄の下）"), 12, 414, 200);
    edtKagamiMsg = make.edit(Pages[3], "edtKagamiMsg", 216, 412, 550, 64);
    make.label(Pages[3], QStringLiteral("見出し"), 12, 448, 200);
    edtKagamiTitle = make.edit(Pages[3], "edtKagamiTitle", 216, 446, 400, 50);
    edtKagamiTitle->setAlignment(Qt::AlignHCenter);

    // ---- 明細部 ----
    QGroupBox* gMItems = MakeGroup(Pages[4], QStringLiteral("印刷項目(印刷する項目に　印)"), 12, 4, 756, 148);
    gbxItems[1] = gMItems;
    chxSlipNo = make.check(gMItems, "chxSlipNo", QStringLiteral("伝票番号"), 12, 20, 240);
    chxTradeNm = make.check(gMItems, "chxTradeNm", QStringLiteral("取引区分名（売上取引）"), 12, 44, 240);
    chxGoodsCd = make.check(gMItems, "chxGoodsCd", QStringLiteral("商品コード"), 12, 68, 240);
    chxZero = make.check(gMItems, "chxZero", QStringLiteral("金額 0円の場合の「0」表示"), 12, 92, 240);
    chxRcvMinus = make.check(gMItems, "chxRcvMinus", QStringLiteral("入金額の「-」(ﾏｲﾅｽ)符号"), 12, 116, 240);
    chxRcvDetail = make.check(gMItems, "chxRcvDetail", QStringLiteral("取引区分名（入金取引）"), 260, 20, 240);
    chxUtiSoto = make.check(gMItems, "chxUtiSoto", QStringLiteral("単価欄の外税内税区分"), 260, 44, 240);
    chxMeisaiCmtx = make.check(gMItems, "chxMeisaiCmtx", QStringLiteral("備考欄の消費税率"), 260, 68, 240);
    chxMeisaiOtln = make.check(gMItems, "chxMeisaiOtln", QStringLiteral("行摘要"), 260, 92, 240);
    chxSetGoods = make.check(gMItems, "chxSetGoods", QStringLiteral("単価金額 0円のセット構成商品"), 260, 116, 240);
    chxKotokuiKei = make.check(gMItems, "chxKotokuiKei", QStringLiteral("親子請求の子得意先別売上小計"), 508, 20, 244);
    chxKotokuiPage = make.check(gMItems, "chxKotokuiPage", QStringLiteral("親子請求の子得意先別改頁"), 508, 44, 244);
    chxUnit = make.check(gMItems, "chxUnit", QStringLiteral("数量欄の単位"), 508, 68, 244);
    // In the next three groups the boxes are members, since ApplyStyleKind enables or hides them
    // as a whole.
    gbxDenpyoKei = MakeGroup(Pages[4], QStringLiteral("伝票計金額"), 12, 156, 370, 56);
    rbKei1 = make.radio(gbxDenpyoKei, "rbKei1", QStringLiteral("備考欄"), 12, 24, 100);
    rbKei2 = make.radio(gbxDenpyoKei, "rbKei2", QStringLiteral("金額欄"), 124, 24, 100);
    rbKei3 = make.radio(gbxDenpyoKei, "rbKei3", QStringLiteral("印刷しない"), 236, 24, 120);
    gbxGoodsPos = MakeGroup(Pages[4], QStringLiteral("商品名の印刷"), 398, 156, 370, 56);
    rbGoodsUp = make.radio(gbxGoodsPos, "rbGoodsUp", QStringLiteral("上段"), 12, 24, 100);
    rbGoodsDown = make.radio(gbxGoodsPos, "rbGoodsDown", QStringLiteral("下段"), 124, 24, 100);
    gbxHeadMeisai = MakeGroup(Pages[4], QStringLiteral("見出し"), 12, 216, 756, 60);
    edtDlvTitle1 = make.edit(gbxHeadMeisai, "edtDlvTitle1", 12, 24, 90, 6);
    make.label(gbxHeadMeisai, QStringLiteral("伝票No.　区　分"), 108, 26, 130);
    edtGoodsTitle = make.edit(gbxHeadMeisai, "edtGoodsTitle", 244, 24, 170, 14);
    make.label(gbxHeadMeisai, QStringLiteral("数　量　単 位　単　価　金　額　備　考"), 420, 26, 330);
    // Lies on the same spot as gbxHeadMeisai. ApplyStyleKind shows one of the two or neither, and
    // SaveStyle takes the date heading from the box that belongs to the kind of invoice.
    gbxHeadGokei = MakeGroup(Pages[4], QStringLiteral("見出し"), 12, 216, 756, 60);
    edtDlvTitle2 = make.edit(gbxHeadGokei, "edtDlvTitle2", 12, 24, 90, 6);
    make.label(gbxHeadGokei, QStringLiteral("伝票No.　区　分　摘　　　　　　要"), 108, 26, 250);
    edtOkaiageTitle = make.edit(gbxHeadGokei, "edtOkaiageTitle", 364, 24, 170, 14);
    make.label(gbxHeadGokei, QStringLiteral("ご入金額　備　考"), 540, 26, 200);
    // Colours the fixed headings between the edits like a printed title bar. It runs once both
    // boxes are filled, because it finds the labels that exist at this moment.
    for (QLabel* l : gbxHeadMeisai->findChildren<QLabel*>() + gbxHeadGokei->findChildren<QLabel*>())
        l->setStyleSheet(QStringLiteral("color: white; background-color: rgb(9, 89, 48);"));
    gbxDspNm = MakeGroup(Pages[4], QStringLiteral("伝票区分名"), 12, 280, 250, 60);
    lblDspUri = make.label(gbxDspNm, QStringLiteral("売上"), 8, 26, 36);
    edtDspUri = make.edit(gbxDspNm, "edtDspUri", 44, 24, 74, 6);
    lblDspNyu = make.label(gbxDspNm, QStringLiteral("入金"), 126, 26, 36);
    edtDspNyu = make.edit(gbxDspNm, "edtDspNyu", 162, 24, 74, 6);
    QGroupBox* gCmtx = MakeGroup(Pages[4], QStringLiteral("消費税(商品名欄)"), 270, 280, 498, 60);
    make.label(gCmtx, QStringLiteral("外税"), 8, 26, 40);
    edtSotoTitle = make.edit(gCmtx, "edtSotoTitle", 48, 24, 190, 28);
    make.label(gCmtx, QStringLiteral("内税"), 250, 26, 40);
    edtUtiTitle = make.edit(gCmtx, "edtUtiTitle", 290, 24, 190, 28);
    // One box for sales and one for receipts, built alike; the grid and the button go back through
    // the two references.
    auto tradeGrid = [this, &make](int X, const char* Grid, const char* Btn, QTableWidget*& G, TssButton*& B) {
        QGroupBox* box = MakeGroup(Pages[4], QStringLiteral("取引区分名"), X, 344, 374, 150);
        G = MakeTradeGrid(box, Grid, 8, 22, 260, 120);
        B = make.button(box, Btn, QStringLiteral("変更"), 276, 22, 90);
        return box;
    };
    gbxTrdUri = tradeGrid(12, "grdTrdUri", "btnChgDspNM1", grdTrdUri, btnChgDspNM1);
    gbxTrdNyu = tradeGrid(394, "grdTrdNyu", "btnChgDspNM2", grdTrdNyu, btnChgDspNM2);

    // ---- ﾒｯｾｰｼﾞ部 ----
    QGroupBox* gMsg = MakeGroup(Pages[5], QStringLiteral("印刷項目(印刷する項目に　印)"), 12, 8, 756, 64);
    gbxItems[2] = gMsg;
    chxKouza = make.check(gMsg, "chxKouza", QStringLiteral("振込口座"), 12, 26, 200);
    chxTantoInkan = make.check(gMsg, "chxTantoInkan", QStringLiteral("押印欄の見出し"), 230, 26, 200);
    chxShohyo = make.check(gMsg, "chxShohyo", QStringLiteral("証憑書番号"), 450, 26, 200);
    QGroupBox* gBank = MakeGroup(Pages[5], QStringLiteral("振込口座"), 12, 80, 756, 170);
    const char* bankNames[3] = {"cbx1", "cbx2", "cbx3"};
    // Pointers to the members, so that the loop can fill cbx1 to cbx3. The full-width digits
    // follow each other in Unicode, which makes '１' + 2 a '３'.
    TComboBox** banks[3] = {&cbx1, &cbx2, &cbx3};
    for (int i = 0; i < 3; ++i) {
        make.label(gBank, QStringLiteral("%1．").arg(QChar(u'１' + i)), 12, 26 + i * 36, 30);
        TComboBox* c = MakeList(gBank, bankNames[i], 46, 24 + i * 36, 600);
        c->setToolTip(QStringLiteral("請求書に印刷する振込口座"));
        *banks[i] = c;
    }
    make.label(gBank, QStringLiteral("上記の設定はすべての印刷フォームに適用されます。"), 46, 134, 500);
    make.label(Pages[5], QStringLiteral("メッセージ(銀行口座の下)"), 12, 264, 220);
    edtBilMsg = make.edit(Pages[5], "edtBilMsg", 12, 292, 740, 80);

    // ---- 請求一覧表 ----
    QGroupBox* gKari = MakeGroup(Pages[6], QStringLiteral("事前確認用"), 12, 8, 370, 230);
    Pair(make, gKari, QStringLiteral("「今回請求高」が 0円の請求先"), 12, 24, "rbZeroKariPrt", QStringLiteral("印刷する"),
         rbZeroKariPrt, "rbZeroKariNo", QStringLiteral("印刷しない"), rbZeroKariNo);
    Pair(make, gKari, QStringLiteral("担当者ごとの改頁"), 12, 92, "rbTantoKariYes", QStringLiteral("改頁する"),
         rbTantoKariYes, "rbTantoKariNo", QStringLiteral("改頁しない"), rbTantoKariNo);
    Pair(make, gKari, QStringLiteral("入金値引額"), 12, 160, "rbNebikiKariPrt", QStringLiteral("印刷する"),
         rbNebikiKariPrt, "rbNebikiKariNo", QStringLiteral("印刷しない"), rbNebikiKariNo);
    QGroupBox* gHozon = MakeGroup(Pages[6], QStringLiteral("保存用"), 398, 8, 370, 230);
    Pair(make, gHozon, QStringLiteral("すべての印刷項目が 0円の請求先"), 12, 24, "rbZeroHozonPrt",
         QStringLiteral("印刷する"), rbZeroHozonPrt, "rbZeroHozonNo", QStringLiteral("印刷しない"), rbZeroHozonNo);
    Pair(make, gHozon, QStringLiteral("担当者ごとの改頁"), 12, 92, "rbTantoHozonYes", QStringLiteral("改頁する"),
         rbTantoHozonYes, "rbTantoHozonNo", QStringLiteral("改頁しない"), rbTantoHozonNo);
    Pair(make, gHozon, QStringLiteral("入金値引額"), 12, 160, "rbNebikiHozonPrt", QStringLiteral("印刷する"),
         rbNebikiHozonPrt, "rbNebikiHozonNo", QStringLiteral("印刷しない"), rbNebikiHozonNo);

    // ---- 振込依頼書 ----
    make.label(Pages[7], QStringLiteral("加入者名"), 12, 14, 100);
    edtFuriNm = make.edit(Pages[7], "edtFuriNm", 116, 12, 480, 60);
    btnFuriKihon = make.button(Pages[7], "btnFuriKihon", QStringLiteral("基本情報から複写"), 606, 10, 170);
    make.label(Pages[7], QStringLiteral("１６文字を超える場合は文字サイズが小さくなります。"), 116, 44, 480);
    Pair(make, Pages[7], QStringLiteral("金額"), 12, 80, "rbFuriKinPrt", QStringLiteral("印刷する"), rbFuriKinPrt,
         "rbFuriKinNo", QStringLiteral("印刷しない"), rbFuriKinNo);
    make.label(Pages[7], QStringLiteral("振込依頼書を印刷するプリンタ"), 12, 156, 240);
    pnlPrtSL1 = MakePanel(Pages[7], "pnlPrtSL1", 256, 154, 380);
    btnPrtSL1 = make.button(Pages[7], "btnPrtSL1", QStringLiteral("ﾌﾟﾘﾝﾀ選択"), 646, 152, 110);

    // ---- 払込取扱票 ----
    make.label(Pages[8], QStringLiteral("加入者名"), 12, 14, 100);
    edtHaraNm1 = make.edit(Pages[8], "edtHaraNm1", 116, 12, 420, 40);
    edtHaraNm2 = make.edit(Pages[8], "edtHaraNm2", 116, 44, 420, 40);
    btnHaraKihon = make.button(Pages[8], "btnHaraKihon", QStringLiteral("基本情報から複写"), 606, 10, 170);
    QGroupBox* gOtln = MakeGroup(Pages[8], QStringLiteral("払込取扱票の通信欄"), 12, 78, 560, 226);
    const char* otlnNames[5] = {"edtHaraOtln1", "edtHaraOtln2", "edtHaraOtln3", "edtHaraOtln4", "edtHaraOtln5"};
    for (int i = 0; i < 5; ++i) {
        make.label(gOtln, QStringLiteral("%1行目").arg(QChar(u'１' + i)), 12, 26 + i * 32, 60);
        edtHaraOtln[i] = make.edit(gOtln, otlnNames[i], 76, 24 + i * 32, 470, 50);
    }
    // The sixth line is fixed text and has no edit. Its top of 186 continues the spacing of the
    // loop, 26 + 5 * 32.
    make.label(gOtln, QStringLiteral("６行目"), 12, 186, 60);
    make.label(gOtln, QStringLiteral(" 得意先コード　　請求年月日"), 76, 186, 470);
    Pair(make, Pages[8], QStringLiteral("金額"), 12, 310, "rbHaraKinPrt", QStringLiteral("印刷する"), rbHaraKinPrt,
         "rbHaraKinNo", QStringLiteral("印刷しない"), rbHaraKinNo);
    Pair(make, Pages[8], QStringLiteral("口座番号"), 400, 310, "rbHaraKozaPrt", QStringLiteral("印刷する"),
         rbHaraKozaPrt, "rbHaraKozaNo", QStringLiteral("印刷しない"), rbHaraKozaNo);
    Pair(make, Pages[8], QStringLiteral("得意先の営業所名"), 12, 374, "rbBranchPrt", QStringLiteral("印刷する"),
         rbBranchPrt, "rbBranchNo", QStringLiteral("印刷しない"), rbBranchNo);
    Pair(make, Pages[8], QStringLiteral("用紙方向"), 400, 374, "rbOrientH", QStringLiteral("横"), rbOrientH,
         "rbOrientV", QStringLiteral("縦"), rbOrientV);
    make.label(Pages[8], QStringLiteral("払込取扱票を印刷するプリンタ"), 12, 448, 240);
    pnlPrtSL2 = MakePanel(Pages[8], "pnlPrtSL2", 256, 446, 380);
    btnSLPrt2 = make.button(Pages[8], "btnSLPrt2", QStringLiteral("ﾌﾟﾘﾝﾀ選択"), 646, 444, 110);

    MakeButtons(make, 552, {"btnPreView", "btnOK", "BtnCancel"}, btnPreView, btnOK, BtnCancel);
    btnKihon->OnClick = [this](TObject* S) { btnKihonClick(S); };
    // Fills the edit alone; nothing is stored until SaveStyle runs.
    btnFuriKihon->OnClick = [this](TObject*) { edtFuriNm->SetText(TLK_EXEINFO.TradeName()); };
    btnHaraKihon->OnClick = [this](TObject*) {
        // Full-width characters count two columns; one across the border of
        // the two lines falls into neither.
        edtHaraNm1->SetText(CopyByWidth(TLK_EXEINFO.TradeName(), 1, 40));
        // Takes up to 24 columns from column 41. A name of 25 full-width characters is 50 columns
        // wide: 20 characters go to the first line and the other five to this one. What lies
        // beyond column 64 is dropped.
        edtHaraNm2->SetText(CopyByWidth(TLK_EXEINFO.TradeName(), 41, 24));
    };
    btnChgDspNM1->OnClick = [this](TObject*) { btnChgDspNMClick(true); };
    btnChgDspNM2->OnClick = [this](TObject*) { btnChgDspNMClick(false); };
    // The panel shows the printer selected after the dialog, chosen or not.
    btnPrt1->OnClick = [this](TObject*) { ChoosePrinter(pnlPrt1, true); };
    btnPrt2->OnClick = [this](TObject*) { ChoosePrinter(pnlPrt2, true); };
    btnPrtSL1->OnClick = [this](TObject*) { ChoosePrinter(pnlPrtSL1, true); };
    btnSLPrt2->OnClick = [this](TObject*) { ChoosePrinter(pnlPrtSL2, true); };
    // activated comes from the user's choice and not from SetItemIndex, so LoadStyle can select
    // the current layout without starting another change of layout.
    QObject::connect(CbxLayoutName, qOverload<int>(&QComboBox::activated), this, [this](int) { CbxLayoutNameClick(); });
    TrackEditEntry(FsEdit, FsWK);
}

TFMQBAPSeikyu::~TFMQBAPSeikyu() = default;

// Page 0 to 8 opens on that page if it is visible. The update right is set before the form is
// shown, because LoadStyle, run by FormShow, enables or locks the pages by it.
int TFMQBAPSeikyu::Execute(int LK_PAGE)
{
    FiPage = LK_PAGE;
    Retkey = 0;
    StartOnLayout();
    // The invoice style menu's right decides, whoever opened the screen.
    FIsCanUpdate = CanUpdateMenu(QStringLiteral("A4_5"));
    ShowModalKeepingPrinter();
    return Retkey;
}

void TFMQBAPSeikyu::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // The rest is for the first show; a later one would load the stored values over what the user
    // has entered.
    if (!FirstShow())
        return;
    PlaceSampleChecks();
    // The rows numbered 0 hold the settings in force. They are created before LoadStyle reads
    // them, otherwise a new database would have nothing to show.
    EnsureStyleRows(0);
    LoadStyle();
    // The engine's switch of the balance update is no style column: shown
    // once, so a change of layout keeps the user's tick.
    {
        TDMQBDMSEIKYU engine(nullptr);
        chxIncludeNoBilPrt->setChecked(engine.bUpdNoBilPrt);
    }
    // The range is tested before the index is used. A page hidden by LoadStyle, such as 7 when the
    // screen was opened for one layout, is not selected.
    if (FiPage >= 0 && FiPage < 9 && Pages[FiPage]->TabVisible())
        pcStyle->SetActivePage(Pages[FiPage]);
}

void TFMQBAPSeikyu::PlaceSampleChecks()
{
    for (int i = 0; i < 3; ++i)
        chxSample[i] = PlaceCaptionSampleTick(gbxItems[i], chxSample[i], this, QStringLiteral("chxSample%1").arg(i + 1));
}

void TFMQBAPSeikyu::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // The two transfer pages take the focus on their name field. Otherwise it goes to the layout
    // list, and where that is locked, to the chosen paper.
    if (FiPage == 7 && Pages[7]->TabVisible())
        edtFuriNm->setFocus();
    else if (FiPage == 8 && Pages[8]->TabVisible())
        edtHaraNm1->setFocus();
    else if (CbxLayoutName->isEnabled() && gbxLayout->isEnabled())
        CbxLayoutName->setFocus();
    else
        (rbSofuBlank->Checked() ? rbSofuBlank : rbSofuPre)->setFocus();
}

// Makes sure QB_BLSTYLE and QB_PRTSTYLE each have a row with this number: 0 for the settings in
// force, a negative one for a sample. LoadStyle and SaveStyle build on these rows, as SaveStyle
// updates them and does not insert. A failure is reported here and not passed on to the caller.
void TFMQBAPSeikyu::EnsureStyleRows(int Seq)
{
    struct Step {
        const char* Select;
        const char* Insert;
        int DupCode, LockCode;
    };
    const Step steps[2] = {
        {"SELECT COUNT(*) FROM QB_BLSTYLE WHERE BIL_SEQ = :PRM_SEQ", "INSERT INTO QB_BLSTYLE (BIL_SEQ) VALUES (:PRM_SEQ)",
         34, 35},
        {"SELECT COUNT(*) FROM QB_PRTSTYLE WHERE REC_NO = :PRM_REC", "INSERT INTO QB_PRTSTYLE (REC_NO) VALUES (:PRM_REC)",
         36, 37},
    };
    for (const Step& s : steps) {
        // Declared outside the try so that the catch can hand it to FailStore; it is still null if
        // getting the connection is what failed.
        TFDConnection* C = nullptr;
        try {
            C = StyleConnection();
            // An existing row is left before a transaction begins, so there is nothing to end on
            // this path.
            if (C->ExecSQLScalar(QString::fromLatin1(s.Select), {Seq}).toInt() > 0)
                continue;
            C->StartTransaction();
            // Gives the key alone; the other columns get what the table defines for them.
            C->ExecSQL(QString::fromLatin1(s.Insert), {Seq});
            C->Commit();
        } catch (const std::exception& E) {
            // Reported; the next row is still looked at.
            FailStore(E, C, s.DupCode, s.LockCode);
        }
    }
}

// Fills four pairs of lists that belong together by position: number and name of each trade kind,
// and the printed name beside them. The grids, the name editor and the storing rely on equal
// lengths and equal order. Group 0 means that no printed names are stored.
void TFMQBAPSeikyu::LoadTradeNames(int GrSeq)
{
    TFDConnection* C = StyleConnection();
    // Reads one side: 2 fills the sales lists, 4 the receipts lists. TRADE_SEQ as the second sort
    // key keeps the order the same on each load when DSP_ORDER is equal.
    auto kinds = [C](int Sel, QStringList& Seqs, QStringList& Names) {
        Seqs.clear();
        Names.clear();
        TFDQuery Q;
        Q.Connection = C;
        Q.SQL->SetText(QStringLiteral("SELECT TRADE_SEQ, TRADE_SNM2 FROM QB_TRADKIND WHERE KND_SEL_TRADE = :K "
                                      "ORDER BY DSP_ORDER, TRADE_SEQ"));
        Q.ParamByName(QStringLiteral("K"))->SetAsInteger(Sel);
        Q.Open();
        for (; !Q.Eof(); Q.Next()) {
            Seqs << Q.FieldByName(QStringLiteral("TRADE_SEQ"))->GetAsString();
            Names << Q.FieldByName(QStringLiteral("TRADE_SNM2"))->GetAsString();
        }
    };
    kinds(2, slTrdSeqUri, slTrdNMUri);
    kinds(4, slTrdSeqNyu, slTrdNMNyu);
    // The last sales kind (the tax line) gets no printed name.
    if (!slTrdSeqUri.isEmpty()) {
        // Both lists lose their last entry together, or the names would no longer match the
        // numbers.
        slTrdSeqUri.removeLast();
        slTrdNMUri.removeLast();
    }
    // A stored name of a kind not offered is neither shown nor kept.
    auto names = [C, GrSeq](const QStringList& Seqs) {
        QStringList out;
        for (const QString& seq : Seqs)
            out << PrintedTradeName(C, 2, GrSeq, seq.toInt());
        return out;
    };
    slDspNMUri = GrSeq == 0 ? QStringList() : names(slTrdSeqUri);
    slDspNMNyu = GrSeq == 0 ? QStringList() : names(slTrdSeqNyu);
    // Pads with blanks until each kind has an entry. With group 0 and five sales kinds, the empty
    // list grows to five empty names.
    while (slDspNMUri.size() < slTrdSeqUri.size())
        slDspNMUri << QString();
    while (slDspNMNyu.size() < slTrdSeqNyu.size())
        slDspNMNyu << QString();
    ShowTradeNames(grdTrdUri, slTrdNMUri, slDspNMUri);
    ShowTradeNames(grdTrdNyu, slTrdNMNyu, slDspNMNyu);
}

// The one table that ties a check box to its QB_BLSTYLE column. LoadStyle and SaveStyle both walk
// it, so a new flag needs one entry here. chxZero is not in it, as its column has the opposite
// sense and is handled separately.
QList<std::pair<TssCheckBox*, const char*>> TFMQBAPSeikyu::FlagBoxes() const
{
    return {
        {chxPrtZero, "IS_PRT_ZERO"},         {chxMaisu, "IS_PRT_MAISU"},           {chxPostMark, "IS_PRT_POST_MARK"},
        {chxPhone, "IS_PRT_PHONENO"},        {chxBilTerm, "IS_PRT_BIL_TERM"},      {chxTanto, "IS_PRT_TANTO"},
        {chxRcvNe, "IS_PRT_RCV_NE"},         {chxCmtxBetu, "IS_PRT_CMTX_BETU"},    {chxJisyaOvl, "IS_PRT_JISYA_WITH_OVL"},
        {chxSlipNo, "IS_PRT_SLIP_NO"},       {chxTradeNm, "IS_PRT_TRADE_NM"},      {chxGoodsCd, "IS_PRT_GOODS_CD"},
        {chxRcvMinus, "IS_PRT_RCV_MINUS"},   {chxRcvDetail, "IS_PRT_RCV_DETAIL"},  {chxUtiSoto, "IS_PRT_UTI_SOTO"},
        {chxMeisaiCmtx, "IS_PRT_MEISAI_CMTX"}, {chxMeisaiOtln, "IS_PRT_MEISAI_OTLN"}, {chxSetGoods, "IS_PRT_SET_GOODS"},
        {chxKotokuiKei, "IS_PRT_KOTOKUI_KEI"}, {chxKotokuiPage, "IS_KOTOKUI_KAIPAGE"}, {chxUnit, "IS_PRT_UNIT"},
        {chxKouza, "IS_PRT_KOUZA"},          {chxTantoInkan, "IS_PRT_TANTO_INKAN"}, {chxShohyo, "IS_PRT_SHOHYO"},
    };
}

// The members are set by position, in the order in which the constructor made the edits. The
// second one is Nm2, which btnKihonClick sets to null.
TFMQBStyleSelect::TOwnCompanyEdits TFMQBAPSeikyu::OwnCompany() const
{
    return {edtZisha1, edtZisha2, edtDaihyoPost, edtDaihyo, edtPost, edtAdd1, edtAdd2, edtTel, edtFax};
}

// Fills the whole screen from the database, on the first show for the style in force and, with
// iChangeLay set, for the layout just chosen. The order counts: the flags of the layout are read
// first, then the values are shown, and ApplyStyleKind comes after the check boxes because it may
// untick one.
void TFMQBAPSeikyu::LoadStyle()
{
    // Set for the whole load and cleared at its end, marking changes of the controls as coming
    // from here.
    FLoading = true;
    TFDConnection* C = StyleConnection();
    TFDQuery Q;
    Q.Connection = C;
    // The join gives a row only for an available layout that is not marked IS_MUKO. HAS_OVL tells
    // whether there is an overlay without fetching it.
    const QString cols = QStringLiteral(
        "SELECT PR.IS_DOT, PR.IS_VRM_FORM, PR.IS_COLOR_OVL, PR.OVL_COLOR, CASE WHEN PR.FORM_OVERLAY IS NULL THEN 0 "
        "ELSE 1 END AS HAS_OVL, BL.* FROM QB_PRLAYOUT PR JOIN QB_BLSTYLE BL ON PR.LAYOUT_SEQ = BL.LAYOUT_SEQ WHERE "
        "PR.IS_AVAILABLE = 1 AND PR.IS_MUKO = 0 AND ");
    if (iChangeLay != 0) {
        // Looks at the layout's regular rows, leaving out the row in force and those of samples.
        // If there are several, the one with the lowest BIL_SEQ is shown.
        Q.SQL->SetText(cols + QStringLiteral("BL.LAYOUT_SEQ = :L AND BL.BIL_SEQ > 0 ORDER BY BL.BIL_SEQ"));
        Q.ParamByName(QStringLiteral("L"))->SetAsInteger(iCurrLayout);
    } else {
        Q.SQL->SetText(cols + QStringLiteral("BL.BIL_SEQ = 0"));
    }
    Q.Open();
    // Without a row these two give 0 and an empty text, so the screen shows default choices and
    // does not fail. They read Q directly and are used up to Q.Close() below.
    auto I = [&Q](const char* N) { return Q.Eof() ? 0 : Q.FieldByName(QString::fromLatin1(N))->GetAsInteger(); };
    auto S = [&Q](const char* N) { return Q.Eof() ? QString() : Q.FieldByName(QString::fromLatin1(N))->GetAsString(); };
    if (iChangeLay == 0)
        iCurrLayout = I("LAYOUT_SEQ");
    iVRM_Form = I("IS_VRM_FORM");
    iDot = I("IS_DOT");
    iKnd_Bil_Style = I("KND_BIL_STYLE");
    FHasOverlay = I("HAS_OVL") == 1;
    LoadTradeNames(I("TRD_GR_SEQ"));
    // Read once; loading another layout keeps the list.
    if (LayoutNmList.empty())
        LayoutNmList = ReadLayouts(CbxLayoutName, QStringLiteral("IS_MUKO = 0 AND KND_LAYOUT = 2"), 40);
    CbxLayoutName->SetItemIndex(-1);
    // The index was set to -1 just before, so a layout missing from the list leaves no entry
    // selected and not the previous one.
    for (std::size_t i = 0; i < LayoutNmList.size(); ++i)
        if (LayoutNmList[i].L_Seq == iCurrLayout && !Q.Eof())
            CbxLayoutName->SetItemIndex(int(i));
    // Opened for one given layout, the list is locked, and the size page, the invoice list page
    // and the two transfer pages are hidden.
    const bool layoutMode = iLayout != 0;
    gbxLayout->setEnabled(!layoutMode);
    for (int p : {1, 6, 7, 8})
        Pages[p]->SetTabVisible(!layoutMode);

    // Overlay colour.
    chxIsColorOvl->setEnabled(FHasOverlay);
    // Without an overlay the tick is off whatever the column says; SaveStyle applies the same
    // condition when it stores.
    chxIsColorOvl->setChecked(FHasOverlay && I("IS_COLOR_OVL") == 1);
    ShowColour(I("OVL_COLOR"));
    btnSelOvlColor->setEnabled(chxIsColorOvl->isChecked());
    btnDefOvlColor->setEnabled(chxIsColorOvl->isChecked());

    // Fonts: anything but the gothic font reads as mincho; sizes outside
    // 7..12 read as the standard.
    cmbFont->SetItemIndex(S("BIL_FONT") == GothicFont() ? 0 : 1);
    ShowSize(cmbKagamiSize, I("KAGAMI_FONT_SIZE"), 9);
    ShowSize(cmbOthSize, I("OTH_FONT_SIZE"), 9);
    ShowSize(cmbNumSize, I("NUM_FONT_SIZE"), 10);
    ShowSize(cmbOtlnSize, I("MEISAI_OTLN_FONT_SIZE"), 7);

    for (const auto& b : FlagBoxes())
        b.first->setChecked(I(b.second) == 1);
    // The column says that zeros are suppressed while the box says that they are printed, so the
    // sense is turned around here and again in SaveStyle.
    chxZero->setChecked(I("IS_ZERO_SUP") == 0);
    const int kei = I("KND_PRT_DENPYO_KEI");
    rbKei2->SetChecked(kei == 2);
    rbKei3->SetChecked(kei == 3);
    // Any value other than 2 and 3 counts as the first choice, so one button is always on.
    rbKei1->SetChecked(kei != 2 && kei != 3);
    rbGoodsDown->SetChecked(I("KND_GOODS_NM_POS") == 2);
    rbGoodsUp->SetChecked(I("KND_GOODS_NM_POS") != 2);
    ShowOwnCompany(OwnCompany(), QString(), [&S](const QString& Column) { return S(Column.toLatin1().constData()); });
    // The two date headings share DLV_YMD_TITLE. Both edits get the text, and SaveStyle stores the
    // one that belongs to the kind of invoice.
    const std::pair<TssEdit*, const char*> edits[] = {
        {edtKagamiMsg, "KAGAMI_MSG"},      {edtKagamiTitle, "KAGAMI_TITLE"}, {edtDlvTitle1, "DLV_YMD_TITLE"},
        {edtDlvTitle2, "DLV_YMD_TITLE"},   {edtGoodsTitle, "GOODS_NM_TITLE"}, {edtOkaiageTitle, "MEISAI_OKAIAGE_TITLE"},
        {edtDspUri, "DSP_NM_URI"},         {edtDspNyu, "DSP_NM_NYU"},       {edtSotoTitle, "SOTO_CMTX_TITLE"},
        {edtUtiTitle, "UTI_CMTX_TITLE"},   {edtBilMsg, "BIL_MSG"},
    };
    for (const auto& e : edits)
        e.first->SetText(S(e.second));

    // Enabling by layout.
    const bool fixed = iVRM_Form != 0;
    const bool dot = iDot != 0;
    // These settings can be changed only while iVRM_Form is not 0. They are disabled but keep the
    // stored values, which SaveStyle writes back unchanged.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbFont, cmbKagamiSize, cmbOthSize, cmbNumSize, cmbOtlnSize,
                                                      chxMaisu, chxPostMark, chxPhone, chxBilTerm, chxTanto, chxRcvNe,
                                                      chxKouza})
        w->setEnabled(fixed);
    chxCmtxBetu->setEnabled(true);
    chxJisyaOvl->setEnabled(fixed && !dot);
    // Unlike the boxes that are merely disabled, this one is also unticked, so the next store
    // writes it as off.
    if (!(fixed && !dot))
        chxJisyaOvl->setChecked(false);
    const bool fixedDot = fixed && dot;
    for (QWidget* w : std::initializer_list<QWidget*>{edtKagamiTitle, edtKagamiMsg, gbxHeadMeisai, gbxHeadGokei})
        w->setEnabled(!fixedDot);
    chxTantoInkan->setEnabled(fixed && !dot);
    chxShohyo->setEnabled(fixed && !dot);
    // Layout 20 keeps the message open although the other texts of such a layout are locked.
    edtBilMsg->setEnabled(!fixedDot || iCurrLayout == 20);
    ApplyStyleKind();

    // Paper and printers of the invoice.
    const TPrinter_Rec P = ReadPrinter(2, iCurrLayout);
    // Without an overlay the blank-paper choice cannot be made but the
    // stored one is kept.
    rbSofuBlank->setEnabled(FHasOverlay);
    // Any value other than 1 counts as pre-printed paper, also when none has been stored.
    rbSofuBlank->SetChecked(P.IS_PRT_OVL_SOFU == 1);
    rbSofuPre->SetChecked(P.IS_PRT_OVL_SOFU != 1);
    ShowPrinter(pnlPrt1, QBFixedText(P.SOFU_PRINTER));
    // With iDot set there is no separate choice for the copy kept: its controls are locked and its
    // printer is left blank. SaveStyle then stores the paper and printer of the copy sent for
    // both.
    if (!dot) {
        rbHikaePre->setEnabled(true);
        rbHikaeBlank->setEnabled(FHasOverlay);
        btnPrt2->setEnabled(true);
        rbHikaeBlank->SetChecked(P.IS_PRT_OVL_HIKAE == 1);
        rbHikaePre->SetChecked(P.IS_PRT_OVL_HIKAE != 1);
        ShowPrinter(pnlPrt2, QBFixedText(P.HIKAE_PRINTER));
    } else {
        rbHikaePre->setEnabled(false);
        rbHikaeBlank->setEnabled(false);
        btnPrt2->setEnabled(false);
        pnlPrt2->SetCaption(QString());
    }

    // Bank accounts: the same entries in the three lists, "no account"
    // last; a number no longer in the table shows that entry.
    TStringList bankNames, bankSeqs;
    DMQB_MASTER->GetBankInfo(&bankNames, &bankSeqs);
    BankSeqList.clear();
    for (int i = 0; i < bankSeqs.Count(); ++i)
        BankSeqList << bankSeqs.Strings(i);
    // The "0" stands at the same place as the blank item added to each list below. With accounts 3
    // and 7 the numbers are "3", "7", "0": a stored 7 selects index 1, and a stored 5, not found,
    // falls to index 2, the blank one.
    BankSeqList << QStringLiteral("0");
    const char* bankCols[3] = {"BANK_SEQ1", "BANK_SEQ2", "BANK_SEQ3"};
    TComboBox* banks[3] = {cbx1, cbx2, cbx3};
    for (int b = 0; b < 3; ++b) {
        banks[b]->Clear();
        for (int i = 0; i < bankNames.Count(); ++i)
            banks[b]->AddItem(bankNames.Strings(i));
        banks[b]->AddItem(QString());
        const int idx = BankSeqList.indexOf(QString::number(I(bankCols[b])));
        banks[b]->SetItemIndex(idx < 0 ? int(BankSeqList.size()) - 1 : idx);
    }
    Q.Close();

    // The invoice list and transfer forms: always the settings in force.
    TFDQuery R;
    R.Connection = C;
    // Row 0 is read whichever layout is shown, as these settings do not belong to a layout.
    R.SQL->SetText(QStringLiteral("SELECT * FROM QB_PRTSTYLE WHERE REC_NO = 0"));
    R.Open();
    auto RI = [&R](const char* N) { return R.Eof() ? 0 : R.FieldByName(QString::fromLatin1(N))->GetAsInteger(); };
    auto RS = [&R](const char* N) { return R.Eof() ? QString() : R.FieldByName(QString::fromLatin1(N))->GetAsString(); };
    auto pair = [](TRadioButton* One, TRadioButton* Other, bool FirstOn) {
        One->SetChecked(FirstOn);
        Other->SetChecked(!FirstOn);
    };
    // The two zero columns say "suppress", so here the "印刷しない" button comes first. A value of 0,
    // or no row, means that these customers are printed.
    pair(rbZeroKariNo, rbZeroKariPrt, RI("IS_BIL_PRT_ZERO_SUP_KARI") != 0);
    pair(rbTantoKariYes, rbTantoKariNo, RI("IS_BIL_PRT_TANTO_KARI") == 1);
    pair(rbNebikiKariPrt, rbNebikiKariNo, RI("IS_BIL_PRT_NEBIKI_KARI") == 1);
    pair(rbZeroHozonNo, rbZeroHozonPrt, RI("IS_BIL_PRT_ZERO_SUP_HOZON") != 0);
    pair(rbTantoHozonYes, rbTantoHozonNo, RI("IS_BIL_PRT_TANTO_HOZON") == 1);
    pair(rbNebikiHozonPrt, rbNebikiHozonNo, RI("IS_BIL_PRT_NEBIKI_HOZON") == 1);
    pair(rbFuriKinPrt, rbFuriKinNo, RI("IS_FURI_PRT_KINGAKU") == 1);
    pair(rbHaraKinPrt, rbHaraKinNo, RI("IS_HARA_PRT_KINGAKU") == 1);
    pair(rbHaraKozaPrt, rbHaraKozaNo, RI("IS_HARA_PRT_KOZA") == 1);
    edtFuriNm->SetText(RS("FURI_JISYA_NM1"));
    edtHaraNm1->SetText(RS("HARA_JISYA_NM1"));
    edtHaraNm2->SetText(RS("HARA_JISYA_NM2"));
    const char* otln[5] = {"HARA_OTLN1", "HARA_OTLN2", "HARA_OTLN3", "HARA_OTLN4", "HARA_OTLN5"};
    for (int i = 0; i < 5; ++i)
        edtHaraOtln[i]->SetText(RS(otln[i]));
    R.Close();
    // The branch name is printed only for "1", and the form is upright only for "V"; a key that
    // has not been written yet gives no branch name and landscape.
    pair(rbBranchPrt, rbBranchNo, ReadCompanyIni(kApSeikyuIniSection, QStringLiteral("IsPrt_Branch_Harai")) == QLatin1String("1"));
    pair(rbOrientV, rbOrientH, ReadCompanyIni(kApSeikyuIniSection, QStringLiteral("PRT_HARA_ORIENTATION")) == QLatin1String("V"));
    // Kind 3 is the printer of the transfer request and 4 that of the payment slip. Both are read
    // with layout 0, as they do not depend on the invoice layout.
    for (int kind : {3, 4})
        ShowPrinter(kind == 3 ? pnlPrtSL1 : pnlPrtSL2, QBFixedText(ReadPrinter(kind, 0).SOFU_PRINTER));

    // A peer PC does not rename trade kinds.
    btnChgDspNM1->setVisible(TLK_EXEINFO.PcRole != 1);
    btnChgDspNM2->setVisible(TLK_EXEINFO.PcRole != 1);
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    ShowRights(btnOK, BtnCancel);
    // Without the right to update the pages can still be looked at. Disabling the sheet locks its
    // controls as well, whatever was enabled one by one above.
    for (TssTabSheet* p : Pages)
        p->setEnabled(FIsCanUpdate);
    FLoading = false;
}

// Sets what can be seen and changed from three values of the loaded layout. Kind 2 is the detailed
// invoice and 3 the one with totals; any other kind has neither. For kind 3 with iVRM_Form set,
// chxSlipNo is open, chxTradeNm is locked and the totals heading is shown. Disabling leaves a
// value as it is, so SaveStyle still writes it.
void TFMQBAPSeikyu::ApplyStyleKind()
{
    const bool fixed = iVRM_Form != 0;
    const bool dot = iDot != 0;
    const int k = iKnd_Bil_Style;
    const bool detailed = k == 2, totals = k == 3;
    auto en = [](QWidget* W, bool On) { W->setEnabled(On); };
    en(chxSlipNo, (detailed || totals) && fixed);
    en(chxTradeNm, detailed && fixed);
    // Unticked as well as locked: a tick left over from the stored row would otherwise be saved
    // again without the user being able to remove it.
    if (totals && fixed)
        chxTradeNm->setChecked(false);
    en(chxGoodsCd, detailed && fixed);
    en(chxZero, detailed || totals);
    en(chxRcvMinus, detailed || totals);
    en(chxRcvDetail, (detailed || totals) && fixed);
    en(chxUtiSoto, detailed && fixed && !dot);
    en(chxMeisaiCmtx, detailed && fixed);
    en(chxMeisaiOtln, detailed && fixed);
    en(chxSetGoods, detailed);
    en(chxKotokuiKei, detailed || totals);
    en(chxKotokuiPage, detailed || totals);
    chxUnit->setVisible(fixed && dot);
    // The box is visible for every layout with both flags set, but can be changed only on the
    // detailed layout 17.
    en(chxUnit, detailed && fixed && dot && iCurrLayout == 17);
    gbxDenpyoKei->setEnabled(detailed && fixed);
    gbxGoodsPos->setVisible(detailed);
    gbxGoodsPos->setEnabled(detailed && fixed);
    // Only one of these two conditions can be true, which keeps the boxes sharing one spot from
    // being shown together.
    gbxHeadMeisai->setVisible(detailed);
    gbxHeadGokei->setVisible(totals);
    gbxDspNm->setVisible(detailed || totals);
    // A caption goes with its edit, so a shown field always says which name it holds.
    auto showNamed = [](QWidget* Caption, QWidget* Edit, bool On) {
        Caption->setVisible(On);
        Edit->setVisible(On);
    };
    // Detailed invoices name their sales by trade kind in the grid, so the single sales name is
    // for totals invoices; the receipts name serves both.
    showNamed(lblDspUri, edtDspUri, totals);
    showNamed(lblDspNyu, edtDspNyu, detailed || totals);
    gbxTrdUri->setVisible(detailed);
    gbxTrdNyu->setVisible(detailed || totals);
    ShowSizeCaptions(totals);
}

// Totals invoices name their own amounts; detailed and cover-only ones show
// the captions as designed.
void TFMQBAPSeikyu::ShowSizeCaptions(bool Totals)
{
    // Only the wording differs. The standard sizes 9, 9, 7 and 10 are the same in both and must
    // agree with the numbers LoadStyle, SizeWarning and SaveStyle use.
    if (Totals) {
        lblKagamiSize->setText(QStringLiteral("鑑部の金額　　　　（標準 9ﾎﾟｲﾝﾄ）"));
        lblOthSize->setText(QStringLiteral("商品名・規格　　　（標準 9ﾎﾟｲﾝﾄ）"));
        lblOtlnSize->setText(QStringLiteral("備考　　　　　　　（標準 7ﾎﾟｲﾝﾄ）"));
        lblNumSize->setText(QStringLiteral("お買上高・ご入金高（標準10ﾎﾟｲﾝﾄ）"));
    } else {
        lblKagamiSize->setText(QStringLiteral("鑑部の金額　　　（標準 9ﾎﾟｲﾝﾄ）"));
        lblOthSize->setText(QStringLiteral("商品名・規格　　（標準 9ﾎﾟｲﾝﾄ）"));
        lblOtlnSize->setText(QStringLiteral("備考　　　　　　（標準 7ﾎﾟｲﾝﾄ）"));
        lblNumSize->setText(QStringLiteral("数量・単価・金額（標準10ﾎﾟｲﾝﾄ）"));
    }
}

// Returns the question to put to the user, or an empty text if there is nothing to ask. Where
// iVRM_Form is 0 the sizes cannot be changed and there is no warning.
QString TFMQBAPSeikyu::SizeWarning() const
{
    if (iVRM_Form == 0)
        return QString();
    // Each size has its own limit: 10 passes for the numbers, but 8 is already too large for the
    // notes, whose limit is 7. One size over its limit is enough.
    if (FontSizeOf(cmbKagamiSize, 9) <= 9 && FontSizeOf(cmbOthSize, 9) <= 9 && FontSizeOf(cmbOtlnSize, 7) <= 7
        && FontSizeOf(cmbNumSize, 10) <= 10)
        return QString();
    return QStringLiteral("指定された印刷文字サイズでは、文字が切れる可能性があります。\nよろしいですか？");
}

int TFMQBAPSeikyu::SelectedBankSeq(const TComboBox* C) const
{
    // value() also covers an index of -1 or one past the end, so a list without a selection gives
    // 0, the same as the blank entry.
    return BankSeqList.value(C->ItemIndex(), QStringLiteral("0")).toInt();
}

// Stores the printed trade names and returns the group number that goes into TRD_GR_SEQ. Kind 1
// shows no such names and gets 0. A sample hands on its own negative number, the one by which
// ScratchDeletes clears QB_TRADNAME.
int TFMQBAPSeikyu::DecideTradeNameGroup(TFDConnection* Conn, int Layout, int PreviewSeq)
{
    if (iKnd_Bil_Style == 1)
        return 0;
    const QList<TTradeNames> lists = {{&slTrdSeqUri, &slDspNMUri}, {&slTrdSeqNyu, &slDspNMNyu}};
    // A new group is numbered inside the caller's transaction, after its
    // lock row.
    return StoreTradeNames(
        Conn, 2, PreviewSeq < 0 ? PreviewSeq : 0,
        [Conn, Layout] {
            // Finds the group that the layout's regular rows use now. The row in force and those
            // of samples do not count, and a layout without a row gives 0.
            return Conn->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 TRD_GR_SEQ FROM QB_BLSTYLE WHERE BIL_SEQ > 0 AND "
                                                      "LAYOUT_SEQ = :L ORDER BY BIL_SEQ"),
                                       {Layout})
                .toInt();
        },
        lists, lists);
}

// Writes the screen to the database in one transaction and returns whether that worked. Seq 0 is
// the real store; a negative Seq is a sample, which writes to rows under its own number. Both take
// the same path so that the sample shows what would be stored; the differences hang on preview.
bool TFMQBAPSeikyu::SaveStyle(int Seq, int Layout)
{
    const bool preview = Seq < 0;
    // Runs before the transaction below because it starts and commits its own. Without the rows
    // the updates by Seq would change nothing and report no error.
    EnsureStyleRows(Seq);
    TFDConnection* C = nullptr;
    try {
        C = StyleConnection();
        C->StartTransaction();
        if (!preview && DMQB_LOCK
            && !DMQB_LOCK->TakeDummyOrAsk(C, 1, QStringLiteral("A4_5"), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID,
                                          QStringLiteral("他のクライアントで処理中です。再試行しますか？")))
            return false;
        // Has to come before the columns are put together, as the group number is one of them.
        const int g = DecideTradeNameGroup(C, Layout, preview ? Seq : 0);
        const int bank[3] = {SelectedBankSeq(cbx1), SelectedBankSeq(cbx2), SelectedBankSeq(cbx3)};
        int hist[3] = {};
        // Each account is stored together with its history number. The blank choice, account 0,
        // finds no such row and gets 0.
        for (int i = 0; i < 3; ++i)
            hist[i] = C->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 BANK_HIST_SEQ FROM QB_BANKMSTR WHERE BANK_SEQ = :B"),
                                       {bank[i]})
                          .toInt();
        // Both edits were loaded from the same column, but only the one for this kind can have
        // been changed by the user.
        const QString dlvTitle = iKnd_Bil_Style == 2 ? edtDlvTitle1->Text() : edtDlvTitle2->Text();
        // LAYOUT_SEQ must stay the first entry, since the second update below replaces v[0]. The
        // lengths given to left() are the ones the edits were made with in the constructor, so a
        // text that fits its edit is stored whole.
        QList<QPair<QString, QVariant>> cols = {
            {QStringLiteral("LAYOUT_SEQ"), Layout},
            {QStringLiteral("BIL_FONT"), cmbFont->ItemIndex() == 0 ? GothicFont() : MinchoFont()},
            {QStringLiteral("KAGAMI_FONT_SIZE"), FontSizeOf(cmbKagamiSize, 9)},
            {QStringLiteral("NUM_FONT_SIZE"), FontSizeOf(cmbNumSize, 10)},
            {QStringLiteral("MEISAI_OTLN_FONT_SIZE"), FontSizeOf(cmbOtlnSize, 7)},
            {QStringLiteral("OTH_FONT_SIZE"), FontSizeOf(cmbOthSize, 9)},
            {QStringLiteral("KAGAMI_MSG"), edtKagamiMsg->Text().left(64)},
            {QStringLiteral("KAGAMI_TITLE"), edtKagamiTitle->Text().left(50)},
            {QStringLiteral("IS_ZERO_SUP"), Flag(!chxZero->isChecked())},
            {QStringLiteral("KND_PRT_DENPYO_KEI"), rbKei2->Checked() ? 2 : rbKei3->Checked() ? 3 : 1},
            {QStringLiteral("DLV_YMD_TITLE"), dlvTitle.left(6)},
            {QStringLiteral("GOODS_NM_TITLE"), edtGoodsTitle->Text().left(14)},
            {QStringLiteral("TRD_GR_SEQ"), g},
            {QStringLiteral("SOTO_CMTX_TITLE"), edtSotoTitle->Text().left(28)},
            {QStringLiteral("UTI_CMTX_TITLE"), edtUtiTitle->Text().left(28)},
            {QStringLiteral("BIL_MSG"), edtBilMsg->Text().left(80)},
            {QStringLiteral("MEISAI_OKAIAGE_TITLE"), edtOkaiageTitle->Text().left(14)},
            {QStringLiteral("KND_BIL_STYLE"), iKnd_Bil_Style},
            {QStringLiteral("KND_GOODS_NM_POS"), rbGoodsDown->Checked() ? 2 : 1},
            {QStringLiteral("DSP_NM_URI"), edtDspUri->Text().left(6)},
            {QStringLiteral("DSP_NM_NYU"), edtDspNyu->Text().left(6)},
        };
        // Locked boxes are stored too, with the value LoadStyle gave them.
        for (const auto& b : FlagBoxes())
            cols.append({QString::fromLatin1(b.second), Flag(b.first->isChecked())});
        AddOwnCompanyColumns(cols, QString(), OwnCompany());
        QVariantList values;
        // The values come in the order of the assignments, so the value for the WHERE clause is
        // added after them.
        const QString assign = SetList(cols, values);
        // Opened for one given layout, a real store does not write to the row in force by its
        // number; that row changes below only if it uses this layout.
        if (iLayout == 0 || preview) {
            QVariantList v = values;
            v << Seq;
            C->ExecSQL(QStringLiteral("UPDATE QB_BLSTYLE SET %1 WHERE BIL_SEQ = :PRM_SEQ").arg(assign), v);
        }
        if (!preview) {
            // Every style row of the layout receives the settings: its own
            // row and the usual one when it uses the same layout.
            QVariantList v = values;
            // The first value is LAYOUT_SEQ, see the list above.
            v[0] = iCurrLayout;
            v << Layout;
            C->ExecSQL(QStringLiteral("UPDATE QB_BLSTYLE SET %1 WHERE LAYOUT_SEQ = :PRM_LAYOUT").arg(assign), v);
        } else {
            // The sample prints under a layout number of its own, so the current layout is copied
            // to it. The count tells the copy whether that row is already there.
            const bool exists =
                C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :L"), {Layout})
                    .toInt()
                > 0;
            DMQB_MASTER->Copy_PRLAYOUT(iCurrLayout, Layout, exists);
        }

        // The invoice list and transfer-form settings: a preview's go to
        // its session's row, which the transfer forms' sample reads.
        const int rec = Seq;
        // The values are matched by position: :A1 to :A9, :B1 to :B8 and :R last. A column added
        // here needs its value at the same place in the list. For the two zero settings the
        // "印刷しない" button gives 1, as in LoadStyle.
        C->ExecSQL(QStringLiteral("UPDATE QB_PRTSTYLE SET IS_BIL_PRT_ZERO_SUP_KARI = :A1, IS_BIL_PRT_TANTO_KARI = :A2, "
                                  "IS_BIL_PRT_NEBIKI_KARI = :A3, IS_BIL_PRT_ZERO_SUP_HOZON = :A4, "
                                  "IS_BIL_PRT_TANTO_HOZON = :A5, IS_BIL_PRT_NEBIKI_HOZON = :A6, IS_HARA_PRT_KOZA = :A7, "
                                  "IS_FURI_PRT_KINGAKU = :A8, FURI_JISYA_NM1 = :A9, HARA_OTLN1 = :B1, HARA_OTLN2 = :B2, "
                                  "HARA_OTLN3 = :B3, HARA_OTLN4 = :B4, HARA_OTLN5 = :B5, HARA_JISYA_NM1 = :B6, "
                                  "HARA_JISYA_NM2 = :B7, IS_HARA_PRT_KINGAKU = :B8 WHERE REC_NO = :R"),
                   {Flag(rbZeroKariNo->Checked()), Flag(rbTantoKariYes->Checked()), Flag(rbNebikiKariPrt->Checked()),
                    Flag(rbZeroHozonNo->Checked()), Flag(rbTantoHozonYes->Checked()), Flag(rbNebikiHozonPrt->Checked()),
                    Flag(rbHaraKozaPrt->Checked()), Flag(rbFuriKinPrt->Checked()), edtFuriNm->Text().left(60),
                    edtHaraOtln[0]->Text().left(50), edtHaraOtln[1]->Text().left(50), edtHaraOtln[2]->Text().left(50),
                    edtHaraOtln[3]->Text().left(50), edtHaraOtln[4]->Text().left(50), edtHaraNm1->Text().left(40),
                    edtHaraNm2->Text().left(40), Flag(rbHaraKinPrt->Checked()), rec});

        if (!preview) {
            // Starts from the stored record so that the fields not on this screen keep their
            // values; only the printers, the paper choices and the layout are replaced.
            TPrinter_Rec P = ReadPrinter(2, iCurrLayout);
            QBSetFixed(P.SOFU_PRINTER, FieldPrinter(pnlPrt1));
            P.IS_PRT_OVL_SOFU = Flag(rbSofuBlank->Checked());
            if (iDot != 0) {
                // One printer and one paper for both copies, as the controls of the copy kept are
                // locked for such a layout.
                QBSetFixed(P.HIKAE_PRINTER, FieldPrinter(pnlPrt1));
                P.IS_PRT_OVL_HIKAE = P.IS_PRT_OVL_SOFU;
            } else {
                QBSetFixed(P.HIKAE_PRINTER, FieldPrinter(pnlPrt2));
                P.IS_PRT_OVL_HIKAE = Flag(rbHikaeBlank->Checked());
            }
            P.LAYOUT_SEQ = Layout;
            WritePrinter(P);
        }
        for (int kind : {3, 4}) {
            // Kinds 3 and 4 are the two transfer forms. Again the stored record is read first and
            // only the printer name is replaced.
            TPrinter_Rec F = ReadPrinter(kind, 0);
            QBSetFixed(F.SOFU_PRINTER, FieldPrinter(kind == 3 ? pnlPrtSL1 : pnlPrtSL2));
            F.WK_REC_NO = rec;
            // A server keys this computer's printer rows by layout, not by
            // settings row: a preview's go under its session number, which
            // the sample reads and the clean-up removes, so the record in
            // use keeps its printer.
            if (preview)
                F.LAYOUT_SEQ = Seq;
            if (!DMQB_MASTER->SetPrinter(F))
                throw Exception(QStringLiteral("プリンタの設定を保存できませんでした。"));
        }
        // A layout without an overlay is never printed in colour.
        C->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_COLOR_OVL = :C, OVL_COLOR = :O WHERE LAYOUT_SEQ = :L"),
                   {Flag(chxIsColorOvl->isChecked() && FHasOverlay), FOvlColor, Layout});

        if (preview) {
            // The sample prints with these accounts; the rows in force and
            // the customers keep theirs.
            C->ExecSQL(QStringLiteral("UPDATE QB_BLSTYLE SET BANK_SEQ1 = :B1, BANK_SEQ2 = :B2, BANK_SEQ3 = :B3, "
                                      "BANK_HIST_SEQ1 = :H1, BANK_HIST_SEQ2 = :H2, BANK_HIST_SEQ3 = :H3 WHERE BIL_SEQ = :S"),
                       {bank[0], bank[1], bank[2], hist[0], hist[1], hist[2], Seq});
        } else {
            // There is no WHERE on purpose: the accounts apply to all layouts, as the note on the
            // message page tells the user. Each style row gets the same three.
            C->ExecSQL(QStringLiteral("UPDATE QB_BLSTYLE SET BANK_SEQ1 = :B1, BANK_SEQ2 = :B2, BANK_SEQ3 = :B3, "
                                      "BANK_HIST_SEQ1 = :H1, BANK_HIST_SEQ2 = :H2, BANK_HIST_SEQ3 = :H3"),
                       {bank[0], bank[1], bank[2], hist[0], hist[1], hist[2]});
            // Customers with accounts of their own, where IS_BANK_KOBETU is not 0, keep them; the
            // others follow the common choice.
            C->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_BANK_NO1 = :B1, BIL_BANK_NO2 = :B2, BIL_BANK_NO3 = :B3 "
                                      "WHERE IS_BANK_KOBETU = 0"),
                       {bank[0], bank[1], bank[2]});
            // The menu the screen was opened from decides the name in the log: A5_1 and A5_2 are
            // logged as the transfer request style, everything else as the invoice style. Without
            // a menu, A4_5 is used.
            const QString menu = sMenuId.isEmpty() ? QStringLiteral("A4_5") : sMenuId;
            const bool furi = menu == QLatin1String("A5_1") || menu == QLatin1String("A5_2");
            LogStore(menu, furi ? QStringLiteral("振込依頼書様式選択") : QStringLiteral("請求書様式選択"));
        }
        C->Commit();
    } catch (const std::exception& E) {
        // Everything since the start of the transaction is left uncommitted, and the INI keys
        // below are not reached.
        FailStore(E, C, 38, 39);
        return false;
    }
    if (!preview) {
        // Not part of the transaction: written once the rows are.
        WriteCompanyIni(kApSeikyuIniSection, QStringLiteral("IsPrt_Branch_Harai"),
                        rbBranchPrt->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
        WriteCompanyIni(kApSeikyuIniSection, QStringLiteral("PRT_HARA_ORIENTATION"),
                        rbOrientV->Checked() ? QStringLiteral("V") : QStringLiteral("H"));
    }
    return true;
}

void TFMQBAPSeikyu::ShowSizeControls()
{
    // The page comes first, since a control on a hidden page cannot take the focus.
    pcStyle->SetActivePage(Pages[1]);
    cmbKagamiSize->setFocus();
}

void TFMQBAPSeikyu::AfterOkStore()
{
    // A short-lived engine does the storing, the counterpart of the reading in FormShow. The
    // setting is no column of the style and so is not part of SaveStyle.
    TDMQBDMSEIKYU engine(nullptr);
    engine.SetIncludeNoBilPrt(QStringLiteral("KOUSIN"), chxIncludeNoBilPrt->isChecked());
}

// One statement for each table in which a sample files rows under its own number, each with that
// number as its one parameter. A further table filled by SaveStyle for a sample needs its
// statement here, or its rows stay behind. KND_DOC = 2 leaves the names of other documents alone.
QStringList TFMQBAPSeikyu::ScratchDeletes() const
{
    return {QStringLiteral("DELETE FROM QB_BLSTYLE WHERE BIL_SEQ = :S"),
            QStringLiteral("DELETE FROM QB_PRTSTYLE WHERE REC_NO = :S"),
            QStringLiteral("DELETE FROM QB_TRADNAME WHERE KND_DOC = 2 AND TRD_GR_SEQ = :S")};
}

// Prints from the rows SaveStyle wrote under the number in Scratch, so these must exist first. The
// open page decides what is printed: 7 the transfer request, 8 the payment slip, any other the
// invoice.
void TFMQBAPSeikyu::PrintSample(int Scratch)
{
    // The settings in force, the customers' accounts and the INI keys stay
    // as they are.
    int page = 0;
    for (int i = 0; i < 9; ++i)
        if (pcStyle->ActivePage() == Pages[i])
            page = i;
    BeginPreview();
    try {
        if (SeikyuTestPrintFunc()) {
            SeikyuTestPrintFunc()(this, page, Scratch);
        } else if (page == 7 || page == 8) {
            TDMQBSTFURIKOMI M(this);
            // Both numbers are the scratch one, because SaveStyle filed the settings row and the
            // printer record under it.
            M.TestRecNo = Scratch;
            M.TestLayoutSeq = Scratch;
            // The two choices live in the company settings, which a preview
            // leaves alone: the form takes them from the screen.
            M.TestHaraLandscape = rbOrientV->Checked();
            M.TestHaraPrtBranch = rbBranchPrt->Checked();
            // Page 7 becomes form 1 and page 8 form 2.
            M.ExecuteTestPrint(page == 7 ? 1 : 2);
        } else {
            InvoiceExecuteTestPrint(this, Scratch, Scratch);
        }
    } catch (...) {
        // Ends the preview on the way out of an error as well, so that each BeginPreview has its
        // EndPreview; the error then goes on to the caller.
        EndPreview();
        throw;
    }
    EndPreview();
}

void TFMQBAPSeikyu::btnKihonClick(TObject* /*Sender*/)
{
    // The second name line stays as it is.
    TOwnCompanyEdits e = OwnCompany();
    e.Nm2 = nullptr;
    CopyOwnCompany(e);
}

void TFMQBAPSeikyu::btnChgDspNMClick(bool Sales)
{
    // Names, printed names and grid must come from the same side, sales or receipts. The number is
    // 4 for the sales names of a layout with both flags set and 6 in all other cases.
    EditTradeNames(Sales ? slTrdNMUri : slTrdNMNyu, Sales ? slDspNMUri : slDspNMNyu,
                   Sales && iVRM_Form != 0 && iDot != 0 ? 4 : 6, Sales ? grdTrdUri : grdTrdNyu);
}

void TFMQBAPSeikyu::CbxLayoutNameClick()
{
    LayoutChosen(CbxLayoutName, LayoutNmList, iCurrLayout);
}

QList<TssTabSheet*> TFMQBAPSeikyu::KeyPages() const
{
    return QList<TssTabSheet*>(std::begin(Pages), std::end(Pages));
}

QWidget* TFMQBAPSeikyu::LayoutChoice() const
{
    return CbxLayoutName;
}

int ExecuteInvoiceStyle(TComponent* Owner, int Page, int Layout)
{
    std::unique_ptr<TFMQBAPSeikyu> f(new TFMQBAPSeikyu(Owner));
    // Set before Execute because LoadStyle reads it while the form is being shown; 0 leaves the
    // layout to the user. The form is destroyed on return, after its result has been taken.
    f->iLayout = Layout;
    return f->Execute(Page);
}
