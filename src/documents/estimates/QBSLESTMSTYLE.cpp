#include "documents/estimates/QBSLESTMSTYLE.h"
#include "documents/QBOwnCompanyBlock.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssPageControl.h"
#include "controls/ssSysWrappers.h"
#include "documents/QBCaptionSampleTick.h"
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

#include <QApplication>
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRandomGenerator>
#include <memory>

namespace {

TFMQBSLESTMSTYLE::TConfirmFunc& EsStyleConfirmFunc()
{
    static TFMQBSLESTMSTYLE::TConfirmFunc F;
    return F;
}

TFMQBSLESTMSTYLE::TTestPrintFunc& EsStyleTestPrintFunc()
{
    static TFMQBSLESTMSTYLE::TTestPrintFunc F;
    return F;
}

TFMQBSLESTMSTYLE::TColorPickFunc& EsStyleColorPickFunc()
{
    static TFMQBSLESTMSTYLE::TColorPickFunc F;
    return F;
}

TFDConnection* EsStyleConnection()
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw Exception(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

// The fixed estimate form, whose own style row is row 1.
constexpr int kEsFixedLayout = 900005;
constexpr int kEsFixedRow = 1;
// The light grey of controls that cannot be changed for a user's layout.
constexpr int kEsGrey = 15658734;

QString EsColorCss(int Colour)
{
    // TColor is 0x00BBGGRR.
    return QStringLiteral("background-color: rgb(%1, %2, %3);")
        .arg(Colour & 0xFF)
        .arg((Colour >> 8) & 0xFF)
        .arg((Colour >> 16) & 0xFF);
}

QGroupBox* EsGroup(QWidget* Parent, const QString& Caption, int X, int Y, int W, int H)
{
    auto* g = new QGroupBox(Caption, Parent);
    g->setGeometry(X, Y, W, H);
    return g;
}

int EsFlag(bool On) { return On ? 1 : 0; }

const char16_t* const kEsFonts[2] = {u"ＭＳ ゴシック", u"ＭＳ 明朝"};

} // namespace

void TFMQBSLESTMSTYLE::SetConfirmFunc(TConfirmFunc Func) { EsStyleConfirmFunc() = std::move(Func); }
void TFMQBSLESTMSTYLE::SetTestPrintFunc(TTestPrintFunc Func) { EsStyleTestPrintFunc() = std::move(Func); }
void TFMQBSLESTMSTYLE::SetColorPickFunc(TColorPickFunc Func) { EsStyleColorPickFunc() = std::move(Func); }

bool TFMQBSLESTMSTYLE::Confirm(const QString& Text)
{
    if (EsStyleConfirmFunc())
        return EsStyleConfirmFunc()(Text);
    return ConfirmMessage(Text, {dbkYes, dbkNo}, dbkYes) == dmrYes;
}

TFMQBSLESTMSTYLE::TFMQBSLESTMSTYLE(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBSLESTMSTYLE"));
    SetCaption(QStringLiteral("見積書様式選択"));
    SetClientSize(760, 560);
    pcStyle = new TssPageControl(this, this);
    pcStyle->SetName(QStringLiteral("pcStyle"));
    pcStyle->setGeometry(8, 8, 744, 490);
    const TssControlMaker make{this, 30};
    const char* names[4] = {"tsForm", "tsSize", "tsKagami", "tsMeisai"};
    const QString caps[4] = {QStringLiteral("印刷ﾌｫｰﾑ"), QStringLiteral("文字ｻｲｽﾞ"), QStringLiteral("　鑑部　"),
                             QStringLiteral("明細部")};
    for (int i = 0; i < 4; ++i)
        Pages[i] = make.page(pcStyle, names[i], caps[i]);
    auto combo = [this](QWidget* P, const char* Name, int X, int Y, int W) {
        auto* c = new TComboBox(this, P);
        c->SetName(QString::fromLatin1(Name));
        c->SetStyle(TComboBoxStyle::csDropDownList);
        c->setGeometry(X, Y, W, 28);
        return c;
    };
    auto panel = [this](QWidget* P, const char* Name, int X, int Y, int W) {
        auto* p = new TPanel(this, P);
        p->SetName(QString::fromLatin1(Name));
        p->setGeometry(X, Y, W, 28);
        return p;
    };

    // ---- 印刷ﾌｫｰﾑ ----
    QGroupBox* gEst = EsGroup(Pages[0], QStringLiteral("見積書"), 12, 8, 716, 104);
    make.label(gEst, QStringLiteral("印刷ﾌｫｰﾑ"), 12, 28, 120);
    cbxLayoutName = combo(gEst, "cbxLayoutName", 140, 26, 420);
    make.label(gEst, QStringLiteral("見積書を印刷するプリンタ"), 12, 64, 200);
    pnlPrt1 = panel(gEst, "pnlPrt1", 216, 62, 360);
    btnPrt1 = make.button(gEst, "btnPrt1", QStringLiteral("ﾌﾟﾘﾝﾀ選択"), 586, 60, 110);
    QGroupBox* gHyosi = EsGroup(Pages[0], QStringLiteral("見積書表紙"), 12, 120, 716, 104);
    chkHyosi = make.check(gHyosi, "chkHyosi", QStringLiteral("印刷する"), 12, 28, 120);
    cbxHyosiLayoutName = combo(gHyosi, "cbxHyosiLayoutName", 140, 26, 420);
    make.label(gHyosi, QStringLiteral("表紙を印刷するプリンタ"), 12, 64, 200);
    pnlPrt2 = panel(gHyosi, "pnlPrt2", 216, 62, 360);
    btnPrt2 = make.button(gHyosi, "btnPrt2", QStringLiteral("ﾌﾟﾘﾝﾀ選択"), 586, 60, 110);
    QGroupBox* gOvl = EsGroup(Pages[0], QStringLiteral("フォーム・オーバーレイ"), 12, 232, 716, 64);
    chxIsColorOvl = make.check(gOvl, "chxIsColorOvl", QStringLiteral("カラーで印刷する"), 12, 26, 200);
    pnlOvlColor = panel(gOvl, "pnlOvlColor", 220, 24, 80);
    btnSelOvlColor = make.button(gOvl, "btnSelOvlColor", QStringLiteral("色選択"), 310, 24, 90);
    btnDefOvlColor = make.button(gOvl, "btnDefOvlColor", QStringLiteral("標準色"), 410, 24, 90);

    // ---- 文字ｻｲｽﾞ ----
    make.label(Pages[1], QStringLiteral("フォント名"), 12, 14, 260);
    cmbFont = combo(Pages[1], "cmbFont", 280, 12, 220);
    for (const char16_t* f : kEsFonts)
        cmbFont->AddItem(QString::fromUtf16(f));
    auto sizeRow = [&](const char* Name, const QString& Cap, int Y) {
        make.label(Pages[1], Cap, 12, Y + 2, 264);
        TComboBox* c = combo(Pages[1], Name, 280, Y, 160);
        for (int s = 7; s <= 12; ++s)
            c->AddItem(QStringLiteral("%1 ﾎﾟｲﾝﾄ").arg(s));
        return c;
    };
    cmbSuryoSize = sizeRow("cmbSuryoSize", QStringLiteral("数量・単価・金額（標準10ﾎﾟｲﾝﾄ）"), 52);
    cmbOtlnSize = sizeRow("cmbOtlnSize", QStringLiteral("備考　　　　　　（標準 7ﾎﾟｲﾝﾄ）"), 90);
    cmbOthSize = sizeRow("cmbOthSize", QStringLiteral("商品名・単位　　（標準 9ﾎﾟｲﾝﾄ）"), 128);

    // ---- 鑑部 ----
    QGroupBox* gMidasi = EsGroup(Pages[2], QStringLiteral("印刷項目(印刷する項目に　印)"), 12, 8, 300, 210);
    gbxItems[0] = gMidasi;
    chxPostMark = make.check(gMidasi, "chxPostMark", QStringLiteral("〒マーク"), 12, 26, 270);
    chxTanto = make.check(gMidasi, "chxTanto", QStringLiteral("営業担当者名"), 12, 62, 270);
    chxUkewatasi = make.check(gMidasi, "chxUkewatasi", QStringLiteral("引渡期日"), 12, 98, 270);
    chxTotalZero = make.check(gMidasi, "chxTotalZero", QStringLiteral("見積金額合計 0円の場合の「0」表示"), 12, 134, 280);
    chxKeisho = make.check(gMidasi, "chxKeisho", QStringLiteral("得意先の敬称を常に表示する"), 12, 170, 280);
    QGroupBox* gTitle = EsGroup(Pages[2], QStringLiteral("見積書条件欄の見出し"), 12, 226, 300, 230);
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
    QGroupBox* gJisha = EsGroup(Pages[2], QStringLiteral("自社名・住所"), 320, 8, 408, 448);
    auto jRow = [&](const QString& Cap, const char* Name, int Y, int Len, int W = 300) {
        make.label(gJisha, Cap, 12, Y + 2, 80);
        return make.edit(gJisha, Name, 92, Y, W, Len);
    };
    edtZisha1 = jRow(QStringLiteral("自社名"), "edtZisha1", 26, 40);
    edtZisha2 = make.edit(gJisha, "edtZisha2", 92, 60, 300, 40);
    edtDaihyoPost = jRow(QStringLiteral("役職"), "edtDaihyoPost", 96, 20);
    edtDaihyo = jRow(QStringLiteral("代表者"), "edtDaihyo", 130, 24);
    edtPost = jRow(QStringLiteral("〒"), "edtPost", 164, 8, 120);
    edtAdd1 = jRow(QStringLiteral("住所１"), "edtAdd1", 198, 40);
    edtAdd2 = jRow(QStringLiteral("住所２"), "edtAdd2", 232, 40);
    edtTel = jRow(QStringLiteral("TEL"), "edtTel", 266, 20, 200);
    edtFax = jRow(QStringLiteral("FAX"), "edtFax", 300, 20, 200);
    btnKihon = make.button(gJisha, "btnKihon", QStringLiteral("基本情報から複写"), 92, 340, 200);
    // The own company's labels and edits are set 2 points smaller than the
    // form so its long names and addresses fit.
    for (QWidget* w : gJisha->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != btnKihon) {
            QFont f = w->font();
            if (font().pointSizeF() > 2)
                f.setPointSizeF(font().pointSizeF() - 2);
            else if (font().pixelSize() > 3)
                f.setPixelSize(font().pixelSize() - 3);
            w->setFont(f);
        }
    for (TssEdit* e : {edtPost, edtTel, edtFax})
        e->setInputMethodHints(Qt::ImhPreferLatin);

    // ---- 明細部 ----
    QGroupBox* gMeisai = EsGroup(Pages[3], QStringLiteral("印刷項目(印刷する項目に　印)"), 12, 8, 420, 220);
    gbxItems[1] = gMeisai;
    chxZeikubun = make.check(gMeisai, "chxZeikubun", QStringLiteral("備考欄の外税内税区分"), 12, 26, 390);
    chxSetGoods = make.check(gMeisai, "chxSetGoods", QStringLiteral("単価金額 0円のセット構成商品"), 12, 62, 390);
    chxMeisaiCmtx = make.check(gMeisai, "chxMeisaiCmtx", QStringLiteral("備考欄の消費税率"), 12, 98, 390);
    chxZero = make.check(gMeisai, "chxZero", QStringLiteral("金額 0円の場合の「0」表示"), 12, 134, 390);
    chxMeisaiOtln = make.check(gMeisai, "chxMeisaiOtln", QStringLiteral("行摘要"), 12, 170, 390);
    QGroupBox* gHead = EsGroup(Pages[3], QStringLiteral("見出し"), 12, 236, 716, 100);
    const QString heads[7] = {QStringLiteral("行"),   QString(),           QStringLiteral("数量"), QStringLiteral("単位"),
                              QStringLiteral("単価"), QStringLiteral("金額"), QStringLiteral("備考")};
    const int hx[7] = {12, 52, 292, 372, 432, 532, 632}, hw[7] = {40, 240, 80, 60, 100, 100, 72};
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(heads[i], gHead);
        l->setGeometry(hx[i], 28, hw[i], 28);
        l->setAlignment(Qt::AlignCenter);
        // Dark green headings with white text.
        l->setStyleSheet(QStringLiteral("background-color: rgb(9, 89, 48); color: white;"));
    }
    edtGoodsTitle = make.edit(gHead, "edtGoodsTitle", 56, 28, 232, 18);

    btnPreView = make.button(this, "btnPreView", QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), 8, 512, 110);
    btnOK = make.button(this, "btnOK", QStringLiteral("ＯＫ"), 522, 512, 110);
    BtnCancel = make.button(this, "BtnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 642, 512, 110);

    btnOK->OnClick = [this](TObject* S) { btnOKClick(S); };
    BtnCancel->OnClick = [this](TObject* S) { BtnCancelClick(S); };
    btnPreView->OnClick = [this](TObject* S) { btnPreViewClick(S); };
    btnKihon->OnClick = [this](TObject* S) { btnKihonClick(S); };
    btnPrt1->OnClick = [this](TObject*) { PrinterButtonClick(pnlPrt1); };
    btnPrt2->OnClick = [this](TObject*) { PrinterButtonClick(pnlPrt2); };
    QObject::connect(chxIsColorOvl, &QCheckBox::toggled, this, [this](bool) { ApplyEnables(); });
    QObject::connect(chkHyosi, &QCheckBox::toggled, this, [this](bool) { ApplyEnables(); });
    auto pickColour = [this] {
        const QColor now(FOvlColor & 0xFF, (FOvlColor >> 8) & 0xFF, (FOvlColor >> 16) & 0xFF);
        const QColor c = EsStyleColorPickFunc() ? EsStyleColorPickFunc()(now) : QColorDialog::getColor(now, this);
        if (c.isValid()) {
            FOvlColor = c.red() | (c.green() << 8) | (c.blue() << 16);
            pnlOvlColor->setStyleSheet(EsColorCss(FOvlColor));
        }
    };
    btnSelOvlColor->OnClick = [pickColour](TObject*) { pickColour(); };
    // A double-click on the sample picks a colour too, while the colour
    // choice is open to this user.
    pnlOvlColor->OnDblClick = [this, pickColour](TObject*) {
        if (btnSelOvlColor->isEnabled())
            pickColour();
    };
    btnDefOvlColor->OnClick = [this](TObject*) {
        FOvlColor = int(GetOverlayColor());
        pnlOvlColor->setStyleSheet(EsColorCss(FOvlColor));
    };
    QObject::connect(cbxLayoutName, qOverload<int>(&QComboBox::activated), this, [this](int) { cbxLayoutNameClick(); });
    QObject::connect(cbxHyosiLayoutName, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { cbxHyosiLayoutNameClick(); });
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
        TssEdit* e = nullptr;
        for (QWidget* w = Now; w && !e; w = w->parentWidget())
            e = dynamic_cast<TssEdit*>(w);
        if (e && e != FsEdit && isAncestorOf(e)) {
            FsEdit = e;
            OldValue = e->Text();
        }
    });
}

TFMQBSLESTMSTYLE::~TFMQBSLESTMSTYLE() = default;

int TFMQBSLESTMSTYLE::Execute()
{
    TPrinter* P = Printer();
    const int printer = P ? P->PrinterIndex() : -1;
    Retkey = 3;
    FIsCanUpdate = CanUpdateMenu(QStringLiteral("A1_3"));
    btnOK->setVisible(FIsCanUpdate);
    BtnCancel->SetCaption(FIsCanUpdate ? QStringLiteral("ｷｬﾝｾﾙ") : QStringLiteral("確認終了"));
    FShownOnce = false;
    ShowModal();
    if (TPrinter* Q = Printer(); Q && printer >= 0 && printer < Q->Printers().size())
        Q->SetPrinterIndex(printer);
    return Retkey;
}

void TFMQBSLESTMSTYLE::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Placed once the dialog's font and style are settled.
    for (int i = 0; i < 2; ++i)
        chxSample[i] = PlaceCaptionSampleTick(gbxItems[i], chxSample[i], this, QStringLiteral("chxSample%1").arg(i + 1));
}

void TFMQBSLESTMSTYLE::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    if (FShownOnce)
        return;
    FShownOnce = true;
    try {
        FillLayoutLists();
        ShowStyle(0);
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
    }
    // Without the update right the dialog only shows.
    for (TssTabSheet* p : Pages)
        for (QWidget* w : p->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            w->setEnabled(FIsCanUpdate && w->isEnabled());
    btnPreView->setEnabled(true);
    pcStyle->SetActivePage(Pages[0]);
    const QList<QWidget*> c = PageControls(0);
    if (!c.isEmpty())
        c.first()->setFocus();
    else
        BtnCancel->setFocus();
}

void TFMQBSLESTMSTYLE::FillLayoutLists()
{
    TFDConnection* C = EsStyleConnection();
    for (int hyosi : {0, 1}) {
        TComboBox* box = hyosi ? cbxHyosiLayoutName : cbxLayoutName;
        QList<int>& seqs = hyosi ? FHyosiSeqList : FSeqList;
        box->Clear();
        seqs.clear();
        TFDQuery Q;
        Q.Connection = C;
        Q.SQL->SetText(QStringLiteral("SELECT LAYOUT_NM, LAYOUT_SEQ FROM QB_PRLAYOUT WHERE KND_LAYOUT = 6 AND "
                                      "IS_HYOSI = :H AND LAYOUT_SEQ > 0 AND IS_AVAILABLE = 1 ORDER BY DSP_ORDER, LAYOUT_SEQ"));
        Q.ParamByName(QStringLiteral("H"))->SetAsInteger(hyosi);
        Q.Open();
        for (; !Q.Eof(); Q.Next()) {
            box->AddItem(Q.Fields(0)->GetAsString());
            seqs << Q.Fields(1)->GetAsInteger();
        }
    }
}

int TFMQBSLESTMSTYLE::SizeOf(const TComboBox* C, int Standard) const
{
    const int i = C->ItemIndex();
    return i >= 0 && i < 6 ? i + 7 : Standard;
}

void TFMQBSLESTMSTYLE::SetSize(TComboBox* C, int Value, int Standard)
{
    C->SetItemIndex((Value >= 7 && Value <= 12 ? Value : Standard) - 7);
}

int TFMQBSLESTMSTYLE::HyosiLayout() const
{
    const int i = cbxHyosiLayoutName->ItemIndex();
    return i >= 0 && i < FHyosiSeqList.size() ? FHyosiSeqList[i] : 0;
}

void TFMQBSLESTMSTYLE::ShowStyle(int Layout)
{
    FLoading = true;
    TFDConnection* C = EsStyleConnection();
    TFDQuery Q;
    Q.Connection = C;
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
    auto num = [&Q, found](const char* c, int Default = 0) {
        return found ? Q.FieldByName(QString::fromLatin1(c))->GetAsInteger() : Default;
    };
    auto text = [&Q, found](const char* c) {
        return found ? Q.FieldByName(QString::fromLatin1(c))->GetAsString().trimmed() : QString();
    };
    FLaySeq = Layout != 0 ? Layout : num("LAYOUT_SEQ");
    if (FLaySeq == 0 || !FSeqList.contains(FLaySeq))
        FLaySeq = FSeqList.contains(kEsFixedLayout) || FSeqList.isEmpty() ? kEsFixedLayout : FSeqList.first();
    cbxLayoutName->SetItemIndex(int(FSeqList.indexOf(FLaySeq)));
    const int hy = int(FHyosiSeqList.indexOf(num("HYOSI_LAYOUT_SEQ")));
    cbxHyosiLayoutName->SetItemIndex(hy >= 0 ? hy : (FHyosiSeqList.isEmpty() ? -1 : 0));
    chkHyosi->setChecked(num("IS_EST_PRT_HYOSI") == 1);
    const int font = cmbFont->Items().indexOf(text("EST_FONT"));
    cmbFont->SetItemIndex(font >= 0 ? font : 0);
    SetSize(cmbSuryoSize, num("EST_SURYO_FONT_SIZE", 10), 10);
    SetSize(cmbOtlnSize, num("EST_MEISAI_OTLN_FONT_SIZE", 7), 7);
    SetSize(cmbOthSize, num("EST_OTH_FONT_SIZE", 9), 9);
    chxPostMark->setChecked(num("IS_EST_PRT_POST_MARK") == 1);
    chxTanto->setChecked(num("IS_EST_PRT_TANTO") == 1);
    chxUkewatasi->setChecked(num("IS_EST_PRT_UKEWATASI") == 1);
    chxTotalZero->setChecked(num("IS_EST_TOTAL_ZERO_SUP") == 0);
    chxKeisho->setChecked(num("IS_EST_PRT_KEISHO") == 1);
    const char* titles[4] = {"EST_TITLE1", "EST_TITLE2", "EST_TITLE3", "EST_TITLE4"};
    for (int i = 0; i < 4; ++i)
        edtTitle[i]->SetText(text(titles[i]));
    edtZisha1->SetText(text("EST_JISYA_NM1"));
    edtZisha2->SetText(text("EST_JISYA_NM2"));
    edtDaihyoPost->SetText(text("EST_JISYA_DAIHYO_POST_NM"));
    edtDaihyo->SetText(text("EST_JISYA_DAIHYO_NM"));
    edtPost->SetText(text("EST_JISYA_POSTNO"));
    edtAdd1->SetText(text("EST_JISYA_ADDRESS1"));
    edtAdd2->SetText(text("EST_JISYA_ADDRESS2"));
    edtTel->SetText(text("EST_JISYA_PHONENO"));
    edtFax->SetText(text("EST_JISYA_FAXNO"));
    chxZeikubun->setChecked(num("IS_EST_PRT_ZEIKUBUN") == 1);
    chxSetGoods->setChecked(num("IS_EST_PRT_SET_GOODS") == 1);
    chxMeisaiCmtx->setChecked(num("IS_EST_PRT_MEISAI_CMTX") == 1);
    chxZero->setChecked(num("IS_EST_ZERO_SUP") == 0);
    chxMeisaiOtln->setChecked(num("IS_EST_PRT_MEISAI_OTLN") == 1);
    edtGoodsTitle->SetText(text("EST_GOODS_NM_TITLE"));
    // The layout row.
    FIsCstm = false;
    FHasOverlay = false;
    bool colour = false;
    FOvlColor = 0;
    if (open(QStringLiteral("SELECT IS_CSTM_FORM, FORM_OVERLAY, IS_COLOR_OVL, OVL_COLOR FROM QB_PRLAYOUT "
                            "WHERE LAYOUT_SEQ = :L"),
             {FLaySeq})) {
        FIsCstm = Q.Fields(0)->GetAsInteger() == 1;
        FHasOverlay = !Q.Fields(1)->GetIsNull() && !Q.Fields(1)->GetValue().toByteArray().isEmpty();
        colour = Q.Fields(2)->GetAsInteger() == 1;
        FOvlColor = Q.Fields(3)->GetAsInteger();
    }
    chxIsColorOvl->setChecked(FHasOverlay && colour);
    pnlOvlColor->setStyleSheet(EsColorCss(FOvlColor));
    ShowPrinter(pnlPrt1, FLaySeq);
    ShowPrinter(pnlPrt2, HyosiLayout());
    FLoading = false;
    ApplyEnables();
}

void TFMQBSLESTMSTYLE::ApplyEnables()
{
    const bool edit = FIsCanUpdate;
    const QString white = QStringLiteral("background-color: white;");
    const QString grey = EsColorCss(kEsGrey);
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

void TFMQBSLESTMSTYLE::ShowPrinter(TPanel* Field, int Layout)
{
    TPrinter* P = Printer();
    const QStringList known = P ? P->Printers() : QStringList();
    QString name;
    if (DMQB_MASTER && Layout != 0) {
        TPrinter_Rec R;
        R.KND_FORM = 6;
        R.LAYOUT_SEQ = Layout;
        DMQB_MASTER->GetPrinter(R);
        name = QBFixedText(R.SOFU_PRINTER);
    }
    if (name.isEmpty() || !known.contains(name))
        name = P ? known.value(P->PrinterIndex()) : QString();
    Field->SetCaption(QStringLiteral(" ") + name);
}

QString TFMQBSLESTMSTYLE::FieldPrinter(const TPanel* Field)
{
    QString s = Field->Caption();
    if (s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    return s.left(64);
}

QString TFMQBSLESTMSTYLE::SizeWarning() const
{
    if (FLaySeq != kEsFixedLayout)
        return QString();
    if (SizeOf(cmbSuryoSize, 10) > 10 || SizeOf(cmbOtlnSize, 7) > 7 || SizeOf(cmbOthSize, 9) > 9)
        return QStringLiteral("指定された印刷文字サイズでは、文字が切れる可能性があります。\nよろしいですか？");
    return QString();
}

bool TFMQBSLESTMSTYLE::SaveStyle(int Seq)
{
    const bool preview = Seq < -1;
    TFDConnection* C = nullptr;
    try {
        C = EsStyleConnection();
        C->StartTransaction();
        const int hyosiLayout = HyosiLayout();
        const QList<QPair<QString, QVariant>> cols = {
            {QStringLiteral("IS_EST_PRT_HYOSI"), EsFlag(chkHyosi->isChecked())},
            {QStringLiteral("HYOSI_LAYOUT_SEQ"), hyosiLayout},
            {QStringLiteral("EST_FONT"), cmbFont->Items().value(std::max(0, cmbFont->ItemIndex()))},
            {QStringLiteral("EST_SURYO_FONT_SIZE"), SizeOf(cmbSuryoSize, 10)},
            {QStringLiteral("EST_MEISAI_OTLN_FONT_SIZE"), SizeOf(cmbOtlnSize, 7)},
            {QStringLiteral("EST_OTH_FONT_SIZE"), SizeOf(cmbOthSize, 9)},
            {QStringLiteral("IS_EST_PRT_POST_MARK"), EsFlag(chxPostMark->isChecked())},
            {QStringLiteral("IS_EST_PRT_TANTO"), EsFlag(chxTanto->isChecked())},
            {QStringLiteral("IS_EST_PRT_UKEWATASI"), EsFlag(chxUkewatasi->isChecked())},
            {QStringLiteral("IS_EST_TOTAL_ZERO_SUP"), EsFlag(!chxTotalZero->isChecked())},
            {QStringLiteral("IS_EST_PRT_KEISHO"), EsFlag(chxKeisho->isChecked())},
            {QStringLiteral("EST_TITLE1"), edtTitle[0]->Text().left(12)},
            {QStringLiteral("EST_TITLE2"), edtTitle[1]->Text().left(12)},
            {QStringLiteral("EST_TITLE3"), edtTitle[2]->Text().left(12)},
            {QStringLiteral("EST_TITLE4"), edtTitle[3]->Text().left(12)},
            {QStringLiteral("EST_JISYA_NM1"), edtZisha1->Text().left(40)},
            {QStringLiteral("EST_JISYA_NM2"), edtZisha2->Text().left(40)},
            {QStringLiteral("EST_JISYA_DAIHYO_POST_NM"), edtDaihyoPost->Text().left(20)},
            {QStringLiteral("EST_JISYA_DAIHYO_NM"), edtDaihyo->Text().left(24)},
            {QStringLiteral("EST_JISYA_POSTNO"), edtPost->Text().left(8)},
            {QStringLiteral("EST_JISYA_ADDRESS1"), edtAdd1->Text().left(40)},
            {QStringLiteral("EST_JISYA_ADDRESS2"), edtAdd2->Text().left(40)},
            {QStringLiteral("EST_JISYA_PHONENO"), edtTel->Text().left(20)},
            {QStringLiteral("EST_JISYA_FAXNO"), edtFax->Text().left(20)},
            {QStringLiteral("IS_EST_PRT_ZEIKUBUN"), EsFlag(chxZeikubun->isChecked())},
            {QStringLiteral("IS_EST_PRT_SET_GOODS"), EsFlag(chxSetGoods->isChecked())},
            {QStringLiteral("IS_EST_PRT_MEISAI_CMTX"), EsFlag(chxMeisaiCmtx->isChecked())},
            {QStringLiteral("IS_EST_ZERO_SUP"), EsFlag(!chxZero->isChecked())},
            {QStringLiteral("IS_EST_PRT_MEISAI_OTLN"), EsFlag(chxMeisaiOtln->isChecked())},
            {QStringLiteral("EST_GOODS_NM_TITLE"), edtGoodsTitle->Text().left(18)}};
        QStringList sets;
        QVariantList values;
        for (const auto& [name, value] : cols) {
            sets << QStringLiteral("%1 = :P%2").arg(name).arg(sets.size());
            values << value;
        }
        const QString assign = sets.join(QStringLiteral(", "));
        auto exists = [C](int EstSeq) {
            return C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_ESSTYLE WHERE EST_SEQ = :S"), {EstSeq}).toInt()
                   > 0;
        };
        auto ensureRow = [&](int EstSeq, int Layout) {
            if (!exists(EstSeq))
                C->ExecSQL(QStringLiteral("INSERT INTO QB_ESSTYLE (EST_SEQ, LAYOUT_SEQ) VALUES (:S, :L)"), {EstSeq, Layout});
        };
        if (preview) {
            // The sample prints from this session's rows only.
            ensureRow(Seq, Seq);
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
            C->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_COLOR_OVL = :C, OVL_COLOR = :O, SOFU_PRINTER = :P "
                                      "WHERE LAYOUT_SEQ = :L"),
                       {EsFlag(chxIsColorOvl->isChecked() && FHasOverlay), FOvlColor, FieldPrinter(pnlPrt1), Seq});
        } else {
            ensureRow(0, FLaySeq);
            C->ExecSQL(QStringLiteral("UPDATE QB_ESSTYLE SET LAYOUT_SEQ = :L WHERE EST_SEQ = 0"), {FLaySeq});
            // The layout's own row: the fixed form prints from row 1.
            if (FLaySeq == kEsFixedLayout) {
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
                ensureRow(next, FLaySeq);
            }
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
            const int colour = EsFlag(chxIsColorOvl->isChecked() && FHasOverlay);
            C->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_COLOR_OVL = :C, OVL_COLOR = :O WHERE LAYOUT_SEQ = :L"),
                       {colour, FOvlColor, FLaySeq});
            if (hyosiLayout != 0)
                C->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_COLOR_OVL = :C, OVL_COLOR = :O WHERE LAYOUT_SEQ = :L"),
                           {colour, FOvlColor, hyosiLayout});
            for (const auto& [layout, field] : {std::pair<int, TPanel*>{FLaySeq, pnlPrt1}, {hyosiLayout, pnlPrt2}}) {
                if (layout == 0 || !DMQB_MASTER)
                    continue;
                TPrinter_Rec P;
                P.KND_FORM = 6;
                P.LAYOUT_SEQ = layout;
                DMQB_MASTER->GetPrinter(P);
                QBSetFixed(P.SOFU_PRINTER, FieldPrinter(field));
                P.KND_FORM = 6;
                P.LAYOUT_SEQ = layout;
                if (!DMQB_MASTER->SetPrinter(P))
                    throw Exception(QStringLiteral("プリンタの設定を保存できませんでした。"));
            }
            if (TCICManager* mgr = TSingleton::GetCICManager()) {
                const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(QStringLiteral("A1_3")) : 0;
                mgr->WriteLog(TLK_EXEINFO.UserID, seq, 7, QStringLiteral("見積書様式選択"), GetNow(), 0);
            }
        }
        C->Commit();
    } catch (const std::exception& E) {
        if (DMQB_MASTER)
            DMQB_MASTER->Exception_Transaction(E, C);
        else if (C && C->InTransaction())
            C->Rollback();
        return false;
    }
    return true;
}

void TFMQBSLESTMSTYLE::btnOKClick(TObject* /*Sender*/)
{
    if (!FIsCanUpdate)
        return;
    const QString w = SizeWarning();
    if (!w.isEmpty() && !Confirm(w)) {
        pcStyle->SetActivePage(Pages[1]);
        cmbOthSize->setFocus();
        return;
    }
    // A failed store keeps the dialog open with the user's settings.
    if (!SaveStyle(0))
        return;
    Retkey = 13;
    SetModalResult(mrOk);
    Close();
}

void TFMQBSLESTMSTYLE::BtnCancelClick(TObject* /*Sender*/)
{
    Retkey = 3;
    SetModalResult(mrCancel);
    Close();
}

int TFMQBSLESTMSTYLE::SessionScratchSeq()
{
    static const int seq = -int(QRandomGenerator::global()->bounded(1000, 2000000000));
    return seq;
}

void TFMQBSLESTMSTYLE::DropScratch(int Scratch)
{
    if (Scratch >= -1)
        return;
    TFDConnection* C = nullptr;
    try {
        C = EsStyleConnection();
        C->StartTransaction();
        C->ExecSQL(QStringLiteral("DELETE FROM QB_ESSTYLE WHERE EST_SEQ = :S"), {Scratch});
        C->ExecSQL(QStringLiteral("DELETE FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {Scratch});
        C->Commit();
    } catch (const std::exception& E) {
        if (DMQB_MASTER)
            DMQB_MASTER->Exception_Transaction(E, C);
    }
}

void TFMQBSLESTMSTYLE::btnPreViewClick(TObject* /*Sender*/)
{
    const int scratch = SessionScratchSeq();
    if (!SaveStyle(scratch)) {
        DropScratch(scratch);
        return;
    }
    BeginPreview();
    try {
        if (EsStyleTestPrintFunc()) {
            EsStyleTestPrintFunc()(scratch, scratch);
        } else {
            std::unique_ptr<TDMQBSTESTM> D(new TDMQBSTESTM(this));
            D->TestPrint(false, scratch, scratch);
        }
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
    }
    EndPreview();
    DropScratch(scratch);
}

void TFMQBSLESTMSTYLE::btnKihonClick(TObject* /*Sender*/)
{
    const TOwnCompanyBlock B = ReadOwnCompanyBlock();
    edtZisha1->SetText(B.Nm1);
    edtZisha2->SetText(QString());
    edtDaihyoPost->SetText(B.DaihyoPostNm);
    edtDaihyo->SetText(B.DaihyoNm);
    edtPost->SetText(B.PostNo);
    edtAdd1->SetText(B.Address1);
    edtAdd2->SetText(B.Address2);
    edtTel->SetText(B.PhoneNo);
    edtFax->SetText(B.FaxNo);
}

void TFMQBSLESTMSTYLE::cbxLayoutNameClick()
{
    if (FLoading)
        return;
    const int i = cbxLayoutName->ItemIndex();
    if (i < 0 || i >= FSeqList.size() || FSeqList[i] == FLaySeq)
        return;
    const int next = FSeqList[i];
    // Only a user with the update right is asked to store.
    if (FIsCanUpdate && Confirm(QStringLiteral("更新しますか？")))
        SaveStyle(0);
    try {
        ShowStyle(next);
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
    }
}

void TFMQBSLESTMSTYLE::cbxHyosiLayoutNameClick()
{
    if (!FLoading)
        ShowPrinter(pnlPrt2, HyosiLayout());
}

void TFMQBSLESTMSTYLE::PrinterButtonClick(TPanel* Field)
{
    TPrinter* P = GetRefreshedPrinter();
    if (!P)
        return;
    const int keep = P->PrinterIndex();
    const int i = P->Printers().indexOf(FieldPrinter(Field));
    if (i >= 0)
        P->SetPrinterIndex(i);
    TssPrinterSetupDialog d(this);
    d.PrinterName = P->Printers().value(P->PrinterIndex());
    if (d.Execute()) {
        const int j = P->Printers().indexOf(d.PrinterName);
        if (j >= 0)
            P->SetPrinterIndex(j);
        Field->SetCaption(QStringLiteral(" ") + P->Printers().value(P->PrinterIndex()));
    }
    if (keep >= 0 && keep < P->Printers().size())
        P->SetPrinterIndex(keep);
}

QList<QWidget*> TFMQBSLESTMSTYLE::PageControls(int Page) const
{
    QList<QWidget*> out;
    QWidget* page = Pages[Page];
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page) && !out.contains(w))
            out << w;
    }
    return out;
}

int TFMQBSLESTMSTYLE::ActivePageIndex() const
{
    for (int i = 0; i < 4; ++i)
        if (pcStyle->ActivePage() == Pages[i])
            return i;
    return 0;
}

void TFMQBSLESTMSTYLE::TurnPage(bool Forward)
{
    const int i = (ActivePageIndex() + (Forward ? 1 : 3)) % 4;
    pcStyle->SetActivePage(Pages[i]);
    const QList<QWidget*> c = PageControls(i);
    if (!c.isEmpty())
        (Forward ? c.first() : c.last())->setFocus();
}

void TFMQBSLESTMSTYLE::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F6 && Shift.Empty()) {
        Key = 0;
        TurnPage(true);
        return;
    }
    const int page = ActivePageIndex();
    const QList<QWidget*> controls = PageControls(page);
    QWidget* f = focusWidget();
    for (QWidget* w = f; w && w != this; w = w->parentWidget())
        if (controls.contains(w) || dynamic_cast<TssEdit*>(w)) {
            f = w;
            break;
        }
    if (Key == VK_F1 && Shift.Empty()) {
        // Leaving an edit with F1 puts back the text it had on entry.
        if (auto* e = dynamic_cast<TssEdit*>(f); e && e == FsEdit)
            e->SetText(OldValue);
        if (!controls.isEmpty() && f == controls.first() && page != 0) {
            Key = 0;
            TurnPage(false);
            return;
        }
    } else if (Key == VK_RETURN && Shift.Empty() && page != 3 && !controls.isEmpty() && f == controls.last()
               && !dynamic_cast<TButton*>(f)) {
        Key = 0;
        TurnPage(true);
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

int ExecuteEstimateStyle(TComponent* Owner)
{
    std::unique_ptr<TFMQBSLESTMSTYLE> f(new TFMQBSLESTMSTYLE(Owner));
    return f->Execute();
}
