#include "documents/QBSLRYOSHUSTYLE2.h"
#include "documents/QBOwnCompanyBlock.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssControlMaker.h"
#include "controls/ssButtons.h"
#include "core/QBMasterRecords.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssPageControl.h"
#include "core/QBDBErrors.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "documents/TDMQBSTRYOSHU.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"

#include <QColorDialog>
#include <QGroupBox>

namespace {

const char16_t* const kRyoStyleGothic = u"ＭＳ ゴシック";
const char16_t* const kRyoStyleMincho = u"ＭＳ 明朝";

TFDConnection* RyoStyleConnection()
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw Exception(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

QString RyoStyleCss(int Colour)
{
    return QStringLiteral("background-color: rgb(%1, %2, %3);")
        .arg(Colour & 0xFF)
        .arg((Colour >> 8) & 0xFF)
        .arg((Colour >> 16) & 0xFF);
}

} // namespace

TFMQBSLRYOSHUSTYLE2::TFMQBSLRYOSHUSTYLE2(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBSLRYOSHUSTYLE2"));
    SetCaption(QStringLiteral("領収書様式選択"));
    SetClientSize(640, 470);
    pcStyle = new TssPageControl(this, this);
    pcStyle->SetName(QStringLiteral("pcStyle"));
    pcStyle->setGeometry(8, 8, 624, 400);
    const TssControlMaker make{this, 30};
    tsForm = make.page(pcStyle, "tsForm", QStringLiteral("印刷ﾌｫｰﾑ"));
    tsKan = make.page(pcStyle, "tsKan", QStringLiteral("　鑑部　"));
    tsMsg = make.page(pcStyle, "tsMsg", QStringLiteral("ﾒｯｾｰｼﾞ部"));
    // The own-company group is set two points smaller than the screen.
    QFont small = font();
    if (small.pointSize() > 4)
        small.setPointSize(small.pointSize() - 2);
    auto label = [this, &small](QWidget* P, const QString& Cap, int X, int Y, int W) {
        auto* l = new TLabel(this, P);
        l->SetCaption(Cap);
        l->setGeometry(X, Y, W, 26);
        l->setFont(small);
        return l;
    };
    auto edit = [this, &small](QWidget* P, const char* Name, int X, int Y, int W, int Max, bool Half = false) {
        auto* e = new TssEdit(this, P);
        e->SetName(QString::fromLatin1(Name));
        e->SetMaxLenMoji(Max);
        if (Half)
            e->SetInputMode(TInputMode(0));
        e->setGeometry(X, Y, W, 28);
        e->setFont(small);
        e->OnEnter = [this, e](TObject*) { FEnterText = e->Text(); };
        return e;
    };

    // ---- 印刷ﾌｫｰﾑ ----
    auto* gOvl = new QGroupBox(QStringLiteral("フォーム・オーバーレイ"), tsForm);
    gOvl->setGeometry(12, 12, 596, 70);
    ckxColor = make.check(gOvl, "ckxColor", QStringLiteral("カラーで印刷する"), 12, 28, 180);
    pnlColor = new TPanel(this, gOvl);
    pnlColor->SetName(QStringLiteral("pnlColor"));
    pnlColor->setGeometry(200, 26, 70, 28);
    btnColor = make.button(gOvl, "btnColor", QStringLiteral("色選択"), 282, 26, 90);
    btnStdColor = make.button(gOvl, "btnStdColor", QStringLiteral("標準色"), 382, 26, 90);
    auto* gFont = new QGroupBox(QStringLiteral("フォント名"), tsForm);
    gFont->setGeometry(12, 92, 596, 70);
    cmbFont = new TComboBox(this, gFont);
    cmbFont->SetName(QStringLiteral("cmbFont"));
    cmbFont->SetStyle(TComboBoxStyle::csDropDownList);
    cmbFont->setGeometry(12, 28, 240, 28);
    cmbFont->AddItem(QString::fromUtf16(kRyoStyleGothic));
    cmbFont->AddItem(QString::fromUtf16(kRyoStyleMincho));

    // ---- 鑑部 ----
    auto* gItems = new QGroupBox(QStringLiteral("印刷項目(印刷する項目に　印)"), tsKan);
    gItems->setGeometry(12, 8, 596, 66);
    // The sample box in the gap of the caption shows what a tick means.
    ckxSample = make.check(tsKan, "ckxSample", QString(), 12 + 176, 4, 22);
    ckxSample->setChecked(true);
    ckxSample->setFocusPolicy(Qt::NoFocus);
    ckxSample->setAttribute(Qt::WA_TransparentForMouseEvents);
    ckxPostMark = make.check(gItems, "ckxPostMark", QStringLiteral("〒マーク"), 12, 28, 100);
    ckxPhone = make.check(gItems, "ckxPhone", QStringLiteral("得意先電話番号"), 116, 28, 150);
    ckxTanto = make.check(gItems, "ckxTanto", QStringLiteral("営業担当者"), 272, 28, 120);
    ckxRcvDay = make.check(gItems, "ckxRcvDay", QStringLiteral("入金日"), 398, 28, 90);
    ckxKingaku = make.check(gItems, "ckxKingaku", QStringLiteral("金額"), 494, 28, 90);
    auto* gJisya = new QGroupBox(QStringLiteral("自社名・住所"), tsKan);
    gJisya->setGeometry(12, 80, 596, 284);
    gJisya->setFont(small);
    label(gJisya, QStringLiteral("自社名"), 12, 26, 70);
    edtNm1 = edit(gJisya, "edtNm1", 86, 24, 420, 40);
    edtNm2 = edit(gJisya, "edtNm2", 86, 56, 420, 40);
    label(gJisya, QStringLiteral("役職"), 12, 90, 70);
    edtPostNm = edit(gJisya, "edtPostNm", 86, 88, 200, 20);
    label(gJisya, QStringLiteral("代表者"), 296, 90, 60);
    edtDaihyo = edit(gJisya, "edtDaihyo", 360, 88, 220, 24);
    label(gJisya, QStringLiteral("〒"), 12, 122, 70);
    edtPost = edit(gJisya, "edtPost", 86, 120, 110, 8, true);
    label(gJisya, QStringLiteral("住所１"), 12, 154, 70);
    edtAdd1 = edit(gJisya, "edtAdd1", 86, 152, 420, 40);
    label(gJisya, QStringLiteral("住所２"), 12, 186, 70);
    edtAdd2 = edit(gJisya, "edtAdd2", 86, 184, 420, 40);
    label(gJisya, QStringLiteral("TEL"), 12, 218, 70);
    edtTel = edit(gJisya, "edtTel", 86, 216, 200, 20, true);
    label(gJisya, QStringLiteral("FAX"), 296, 218, 60);
    edtFax = edit(gJisya, "edtFax", 360, 216, 200, 20, true);
    btnCopyKihon = make.button(gJisya, "btnCopyKihon", QStringLiteral("基本情報から複写"), 396, 248, 180);

    // ---- ﾒｯｾｰｼﾞ部 ----
    auto* gMsg = new QGroupBox(QStringLiteral("領収書に印刷するメッセージ"), tsMsg);
    gMsg->setGeometry(12, 12, 596, 70);
    edtMsg = edit(gMsg, "edtMsg", 12, 28, 572, 80);
    edtMsg->setFont(font());

    btnPreview = make.button(this, "btnPreview", QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), 8, 424, 110);
    btnOk = make.button(this, "btnOk", QStringLiteral("ＯＫ"), 400, 424, 110);
    btnCancel = make.button(this, "btnCancel", LoadStr(921), 520, 424, 110);

    FPageFields = {{ckxColor, btnColor, btnStdColor, cmbFont},
                   {ckxPostMark, ckxPhone, ckxTanto, ckxRcvDay, ckxKingaku, btnCopyKihon, edtNm1, edtNm2, edtPostNm,
                    edtDaihyo, edtPost, edtAdd1, edtAdd2, edtTel, edtFax},
                   {edtMsg}};
    for (const auto& fields : FPageFields)
        for (std::size_t i = 1; i < fields.size(); ++i)
            setTabOrder(fields[i - 1], fields[i]);
    setTabOrder(FPageFields[0].back(), FPageFields[1].front());
    setTabOrder(FPageFields[1].back(), FPageFields[2].front());
    setTabOrder(FPageFields[2].back(), btnOk);
    setTabOrder(btnOk, btnCancel);
    setTabOrder(btnCancel, btnPreview);

    btnOk->OnClick = [this](TObject* S) { btnOkClick(S); };
    btnCancel->OnClick = [this](TObject* S) { btnCancelClick(S); };
    btnPreview->OnClick = [this](TObject* S) { btnPreviewClick(S); };
    btnCopyKihon->OnClick = [this](TObject* S) { btnCopyKihonClick(S); };
    QObject::connect(ckxColor, &QCheckBox::toggled, this, [this](bool On) {
        btnColor->setEnabled(On);
        btnStdColor->setEnabled(On);
    });
    btnColor->OnClick = [this](TObject*) {
        const QColor c = QColorDialog::getColor(QColor(FOvlColor & 0xFF, (FOvlColor >> 8) & 0xFF, (FOvlColor >> 16) & 0xFF),
                                                this);
        if (c.isValid())
            SetColour(c.red() | (c.green() << 8) | (c.blue() << 16));
    };
    btnStdColor->OnClick = [this](TObject*) { SetColour(int(GetOverlayColor())); };
    pnlColor->installEventFilter(this);
}

TFMQBSLRYOSHUSTYLE2::~TFMQBSLRYOSHUSTYLE2() = default;

void TFMQBSLRYOSHUSTYLE2::SetColour(int Colour)
{
    FOvlColor = Colour;
    pnlColor->setStyleSheet(RyoStyleCss(Colour));
}

void TFMQBSLRYOSHUSTYLE2::Execute()
{
    FIsCanUpdate = CanUpdateMenu(QStringLiteral("C2_2"));
    FShownOnce = false;
    ShowModal();
}

void TFMQBSLRYOSHUSTYLE2::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    if (FShownOnce)
        return;
    FShownOnce = true;
    LoadStyle();
}

void TFMQBSLRYOSHUSTYLE2::LoadStyle()
{
    ckxColor->setChecked(false);
    SetColour(0);
    cmbFont->SetItemIndex(0);
    for (TssCheckBox* c : {ckxPostMark, ckxPhone, ckxTanto, ckxRcvDay, ckxKingaku})
        c->setChecked(false);
    for (TssEdit* e : {edtNm1, edtNm2, edtPostNm, edtDaihyo, edtPost, edtAdd1, edtAdd2, edtTel, edtFax, edtMsg})
        e->SetText(QString());
    try {
        TFDQuery Q;
        Q.Connection = RyoStyleConnection();
        Q.SQL->SetText(QStringLiteral(
            "SELECT RCT_IS_COLOR_OVL, RCT_OVL_COLOR, RCT_FONT, IS_RCT_PRT_POST_MARK, IS_RCT_PRT_PHONE, "
            "IS_RCT_PRT_TANTO, IS_RCT_PRT_RCV_DAY, IS_RCT_PRT_KINGAKU, RCT_JISYA_NM1, RCT_JISYA_NM2, "
            "RCT_JISYA_DAIHYO_POST_NM, RCT_JISYA_DAIHYO_NM, RCT_JISYA_POSTNO, RCT_JISYA_ADDRESS1, RCT_JISYA_ADDRESS2, "
            "RCT_JISYA_PHONENO, RCT_JISYA_FAXNO, RCT_MSG FROM QB_PRTSTYLE WHERE REC_NO = 0"));
        Q.Open();
        if (!Q.Eof()) {
            auto i = [&Q](const char* N) { return Q.FieldByName(QString::fromLatin1(N))->GetAsInteger(); };
            auto s = [&Q](const char* N) { return Q.FieldByName(QString::fromLatin1(N))->GetAsString(); };
            ckxColor->setChecked(i("RCT_IS_COLOR_OVL") == 1);
            SetColour(i("RCT_OVL_COLOR"));
            const QString f = s("RCT_FONT");
            cmbFont->SetItemIndex(f == QString::fromUtf16(kRyoStyleMincho) ? 1 : 0);
            ckxPostMark->setChecked(i("IS_RCT_PRT_POST_MARK") == 1);
            ckxPhone->setChecked(i("IS_RCT_PRT_PHONE") == 1);
            ckxTanto->setChecked(i("IS_RCT_PRT_TANTO") == 1);
            ckxRcvDay->setChecked(i("IS_RCT_PRT_RCV_DAY") == 1);
            ckxKingaku->setChecked(i("IS_RCT_PRT_KINGAKU") == 1);
            edtNm1->SetText(CopyByWidth(s("RCT_JISYA_NM1"), 1, 60));
            edtNm2->SetText(CopyByWidth(s("RCT_JISYA_NM2"), 1, 60));
            edtPostNm->SetText(s("RCT_JISYA_DAIHYO_POST_NM").left(20));
            edtDaihyo->SetText(s("RCT_JISYA_DAIHYO_NM").left(24));
            edtPost->SetText(s("RCT_JISYA_POSTNO").left(8));
            edtAdd1->SetText(s("RCT_JISYA_ADDRESS1").left(40));
            edtAdd2->SetText(s("RCT_JISYA_ADDRESS2").left(40));
            edtTel->SetText(s("RCT_JISYA_PHONENO").left(20));
            edtFax->SetText(s("RCT_JISYA_FAXNO").left(20));
            edtMsg->SetText(CopyByWidth(s("RCT_MSG"), 1, 80));
        }
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
    }
    btnColor->setEnabled(ckxColor->isChecked());
    btnStdColor->setEnabled(ckxColor->isChecked());
    btnOk->setVisible(FIsCanUpdate);
    btnCancel->SetCaption(FIsCanUpdate ? LoadStr(921) : QStringLiteral("確認終了"));
    tsForm->setEnabled(FIsCanUpdate);
    tsKan->setEnabled(FIsCanUpdate);
    tsMsg->setEnabled(FIsCanUpdate);
    pcStyle->SetActivePage(tsForm);
    if (FIsCanUpdate)
        ckxColor->setFocus();
    else
        btnPreview->setFocus();
}

bool TFMQBSLRYOSHUSTYLE2::StoreStyle()
{
    if (!CanUpdateMenu(QStringLiteral("C2_2")))
        return false;
    TFDConnection* C = nullptr;
    try {
        C = RyoStyleConnection();
        if (C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRTSTYLE WHERE REC_NO = 0")).toInt() == 0) {
            try {
                C->StartTransaction();
                C->ExecSQL(QStringLiteral("INSERT INTO QB_PRTSTYLE (REC_NO) VALUES (0)"));
                C->Commit();
            } catch (const std::exception& E) {
                ShowStoreError(this, C, E, 590, 591);
                return false;
            }
        }
        C->StartTransaction();
        C->ExecSQL(QStringLiteral(
                       "UPDATE QB_PRTSTYLE SET IS_RCT_PRT_TANTO = :A, IS_RCT_PRT_PHONE = :B, IS_RCT_PRT_RCV_DAY = :C, "
                       "IS_RCT_PRT_KINGAKU = :D, IS_RCT_PRT_POST_MARK = :E, RCT_MSG = :F, RCT_JISYA_NM1 = :G, "
                       "RCT_JISYA_NM2 = :H, RCT_JISYA_DAIHYO_POST_NM = :I, RCT_JISYA_DAIHYO_NM = :J, "
                       "RCT_JISYA_POSTNO = :K, RCT_JISYA_ADDRESS1 = :L, RCT_JISYA_ADDRESS2 = :M, "
                       "RCT_JISYA_PHONENO = :N, RCT_JISYA_FAXNO = :O, RCT_FONT = :P, RCT_IS_COLOR_OVL = :Q, "
                       "RCT_OVL_COLOR = :R WHERE REC_NO = 0"),
                   {ckxTanto->isChecked() ? 1 : 0, ckxPhone->isChecked() ? 1 : 0, ckxRcvDay->isChecked() ? 1 : 0,
                    ckxKingaku->isChecked() ? 1 : 0, ckxPostMark->isChecked() ? 1 : 0, edtMsg->Text().left(80),
                    edtNm1->Text().left(60), edtNm2->Text().left(60), edtPostNm->Text().left(20),
                    edtDaihyo->Text().left(24), edtPost->Text().left(10), edtAdd1->Text().left(40),
                    edtAdd2->Text().left(40), edtTel->Text().left(20), edtFax->Text().left(20),
                    cmbFont->ItemIndex() == 1 ? QString::fromUtf16(kRyoStyleMincho) : QString::fromUtf16(kRyoStyleGothic),
                    ckxColor->isChecked() ? 1 : 0, FOvlColor});
        if (TCICManager* mgr = TSingleton::GetCICManager()) {
            const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(QStringLiteral("C2_2")) : 0;
            mgr->WriteLog(TLK_EXEINFO.UserID, seq, 7, QStringLiteral("領収書様式選択"), GetNow(), 0);
        }
        C->Commit();
        return true;
    } catch (const std::exception& E) {
        ShowStoreError(this, C, E, 592, 593);
        return false;
    }
}

void TFMQBSLRYOSHUSTYLE2::SettingsInto(TDMQBSTRYOSHU* M) const
{
    M->Prt_Phone = ckxPhone->isChecked() ? 1 : 0;
    M->Prt_Tanto = ckxTanto->isChecked() ? 1 : 0;
    M->Prt_RcvDay = ckxRcvDay->isChecked() ? 1 : 0;
    M->Prt_Kingaku = ckxKingaku->isChecked() ? 1 : 0;
    M->Prt_YubinMark = ckxPostMark->isChecked() ? 1 : 0;
    M->IS_COLOR_OVL = ckxColor->isChecked() ? 1 : 0;
    M->OVL_COLOR = FOvlColor;
    M->Font_Type = cmbFont->ItemIndex() == 1 ? QString::fromUtf16(kRyoStyleMincho) : QString::fromUtf16(kRyoStyleGothic);
    QBSetFixed(M->JISYA_NM1, edtNm1->Text());
    QBSetFixed(M->JISYA_NM2, edtNm2->Text());
    QBSetFixed(M->JISYA_POST_NM, edtPostNm->Text());
    QBSetFixed(M->JISYA_DAIHYO_NM, edtDaihyo->Text());
    QBSetFixed(M->JISYA_POST_NO, edtPost->Text());
    QBSetFixed(M->JISYA_ADDRESS1, edtAdd1->Text());
    QBSetFixed(M->JISYA_ADDRESS2, edtAdd2->Text());
    QBSetFixed(M->JISYA_TEL_NO, TrimZen(edtTel->Text()).isEmpty() ? QString() : QStringLiteral("TEL:") + edtTel->Text());
    QBSetFixed(M->JISYA_FAX_NO, TrimZen(edtFax->Text()).isEmpty() ? QString() : QStringLiteral("FAX:") + edtFax->Text());
    QBSetFixed(M->JISYA_RYOSHU, edtMsg->Text());
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        M->Use_Tanto = DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_TANTO"));
    }
}

void TFMQBSLRYOSHUSTYLE2::btnOkClick(TObject* /*Sender*/)
{
    // A failed store keeps the screen open with the input on it.
    if (!StoreStyle())
        return;
    ReturnKey = 13;
    SetModalResult(mrOk);
    Close();
}

void TFMQBSLRYOSHUSTYLE2::btnCancelClick(TObject* /*Sender*/)
{
    ReturnKey = 3;
    SetModalResult(mrCancel);
    Close();
}

void TFMQBSLRYOSHUSTYLE2::btnPreviewClick(TObject* /*Sender*/)
{
    TDMQBSTRYOSHU M(this);
    SettingsInto(&M);
    M.Sample_Settings_Given = true;
    BeginPreview();
    struct End {
        ~End() { EndPreview(); }
    } end;
    M.ExecuteTestPrint(QStringLiteral("V"));
}

void TFMQBSLRYOSHUSTYLE2::btnCopyKihonClick(TObject* /*Sender*/)
{
    const TOwnCompanyBlock B = ReadOwnCompanyBlock();
    edtNm1->SetText(B.Nm1);
    edtNm2->SetText(QString());
    edtPostNm->SetText(B.DaihyoPostNm);
    edtDaihyo->SetText(B.DaihyoNm);
    edtPost->SetText(B.PostNo);
    edtAdd1->SetText(B.Address1);
    edtAdd2->SetText(B.Address2);
    edtTel->SetText(B.PhoneNo);
    edtFax->SetText(B.FaxNo);
}

void TFMQBSLRYOSHUSTYLE2::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = focusWidget();
    int page = -1;
    for (int i = 0; i < 3; ++i)
        if (pcStyle->ActivePage() == pcStyle->Pages(i))
            page = i;
    if (Key == VK_F6 && Shift.Empty()) {
        pcStyle->SetActivePage(pcStyle->Pages((page + 1) % 3));
        Key = 0;
        return;
    }
    if (page >= 0 && Shift.Empty()) {
        const auto& fields = FPageFields[std::size_t(page)];
        if (Key == VK_F1) {
            if (auto* e = dynamic_cast<TssEdit*>(f))
                e->SetText(FEnterText);
        }
        if (Key == VK_RETURN && page < 2 && f == fields.back() && !dynamic_cast<TButton*>(f)) {
            pcStyle->SetActivePage(pcStyle->Pages(page + 1));
            FPageFields[std::size_t(page + 1)].front()->setFocus();
            Key = 0;
            return;
        }
        if (Key == VK_F1 && page > 0 && f == fields.front()) {
            pcStyle->SetActivePage(pcStyle->Pages(page - 1));
            FPageFields[std::size_t(page - 1)].back()->setFocus();
            Key = 0;
            return;
        }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
