/*
 * Builds the receipt-style dialog and carries its settings between the screen, row 0 of
 * QB_PRTSTYLE and the receipt module. Execute reads the update right and shows the dialog; the
 * first activation then loads the row through LoadStyle. OK reaches StoreStyle by way of the base
 * class and StoreInForce, while the preview passes the values on screen to a temporary
 * TDMQBSTRYOSHU and leaves the row alone. Loading, storing and preview share the inherited
 * FOvlColor and FIsCanUpdate, so the right must be known before LoadStyle runs.
 */
#include "documents/QBSLRYOSHUSTYLE2.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssPageControl.h"
#include "shell/QBDBErrors.h"
#include "core/QBMasterRecords.h"
#include "core/TDM_CTRLINFO.h"
#include "documents/QBCaptionSampleTick.h"
#include "documents/TDMQBSTRYOSHU.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QGroupBox>

TFMQBSLRYOSHUSTYLE2::TFMQBSLRYOSHUSTYLE2(TComponent* AOwner) : TFMQBStyleSelect(AOwner)
{
    Retkey = 3;
    // Creates pcStyle and the three pages, so it has to come before anything that takes tsForm,
    // tsKan or tsMsg as a parent. A client area of 640 by 470 gives a page control of 624 by 400,
    // which is why the groups are 596 wide at X 12.
    MakeFrame("FMQBSLRYOSHUSTYLE2", QStringLiteral("領収書様式選択"), 640, 470,
              {{tsForm, "tsForm", QStringLiteral("印刷ﾌｫｰﾑ")},
               {tsKan, "tsKan", QStringLiteral("　鑑部　")},
               {tsMsg, "tsMsg", QStringLiteral("ﾒｯｾｰｼﾞ部")}});
    const TssControlMaker make{this, 30};
    auto label = [this](QWidget* P, const QString& Cap, int X, int Y, int W) {
        auto* l = new TLabel(this, P);
        l->SetCaption(Cap);
        l->setGeometry(X, Y, W, 26);
        return l;
    };
    // Max limits the typing in characters; StoreStyle and LoadStyle cut the text again with limits
    // of their own, so a changed length has to be followed there. Half sets another input mode for
    // the postal code, phone and fax edits.
    auto edit = [this](QWidget* P, const char* Name, int X, int Y, int W, int Max, bool Half = false) {
        auto* e = new TssEdit(this, P);
        e->SetName(QString::fromLatin1(Name));
        e->SetMaxLenMoji(Max);
        if (Half)
            e->SetInputMode(imX_KonzaiHankakuStart);
        e->setGeometry(X, Y, W, 28);
        return e;
    };

    // ---- 印刷ﾌｫｰﾑ ----
    QGroupBox* gOvl = MakeGroup(tsForm, QStringLiteral("フォーム・オーバーレイ"), 12, 12, 596, 70);
    // Besides filling the four members, this gives the base class its own pointers to the panel
    // and the two buttons. ShowColour, ColourToggled and the double click work through those
    // pointers.
    MakeColourRow(make, gOvl, {"ckxColor", "pnlColor", "btnColor", "btnStdColor"}, ckxColor, pnlColor, btnColor,
                  btnStdColor);
    QGroupBox* gFont = MakeGroup(tsForm, QStringLiteral("フォント名"), 12, 92, 596, 70);
    cmbFont = MakeList(gFont, "cmbFont", 12, 28, 240);
    // The Gothic font is added first, so index 0, which LoadStyle selects as the default, means
    // Gothic.
    FillFonts(cmbFont);

    // ---- 鑑部 ----
    gbxItems = MakeGroup(tsKan, QStringLiteral("印刷項目(印刷する項目に　印)"), 12, 8, 596, 66);
    ckxPostMark = make.check(gbxItems, "ckxPostMark", QStringLiteral("〒マーク"), 12, 28, 100);
    ckxPhone = make.check(gbxItems, "ckxPhone", QStringLiteral("得意先電話番号"), 116, 28, 150);
    ckxTanto = make.check(gbxItems, "ckxTanto", QStringLiteral("営業担当者"), 272, 28, 120);
    ckxRcvDay = make.check(gbxItems, "ckxRcvDay", QStringLiteral("入金日"), 398, 28, 90);
    ckxKingaku = make.check(gbxItems, "ckxKingaku", QStringLiteral("金額"), 494, 28, 90);
    QGroupBox* gJisya = MakeGroup(tsKan, QStringLiteral("自社名・住所"), 12, 80, 596, 284);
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
    // The group's labels and edits stand two points smaller than the screen;
    // its caption and button keep the screen's font.
    SetOwnCompanySmaller(gJisya, {btnCopyKihon});

    // ---- ﾒｯｾｰｼﾞ部 ----
    QGroupBox* gMsg = MakeGroup(tsMsg, QStringLiteral("領収書に印刷するメッセージ"), 12, 12, 596, 70);
    edtMsg = edit(gMsg, "edtMsg", 12, 28, 572, 80);

    MakeButtons(make, 424, {"btnPreview", "btnOk", "btnCancel"}, btnPreview, btnOk, btnCancel);

    // The pages' fields in tab order, OK and cancel after the last.
    const std::vector<QWidget*> order = {ckxColor, btnColor, btnStdColor, cmbFont, ckxPostMark, ckxPhone, ckxTanto,
                                         ckxRcvDay, ckxKingaku, btnCopyKihon, edtNm1, edtNm2, edtPostNm, edtDaihyo,
                                         edtPost, edtAdd1, edtAdd2, edtTel, edtFax, edtMsg, btnOk, btnCancel,
                                         btnPreview};
    // Links each neighbouring pair into one focus chain. The base class walks the same chain to
    // find the first and last field of a page, so the order also decides where Enter and F1 turn
    // the page: cmbFont ends tsForm, and Enter there goes on to tsKan.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    btnCopyKihon->OnClick = [this](TObject* S) { btnCopyKihonClick(S); };
    // Must follow MakeColourRow, because it attaches its handler to the sample panel created
    // there.
    PickColourOnDoubleClick();
    // The base class keeps the addresses of both members and writes the edit entered and its text
    // into them; F1 takes the text back from there.
    TrackEditEntry(FsEdit, FEnterText);
}

TFMQBSLRYOSHUSTYLE2::~TFMQBSLRYOSHUSTYLE2() = default;

void TFMQBSLRYOSHUSTYLE2::Execute()
{
    // Set anew for every showing: a dialog that ended with 13 once and is then closed without OK
    // must answer 3 again.
    Retkey = 3;
    // Has to be known before the dialog is shown, since LoadStyle enables the pages and chooses
    // the first focus by it.
    FIsCanUpdate = CanUpdateMenu(QStringLiteral("C2_2"));
    ShowModalKeepingPrinter();
}

void TFMQBSLRYOSHUSTYLE2::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Placed once the dialog's font and style are settled.
    ckxSample = PlaceCaptionSampleTick(gbxItems, ckxSample, this, QStringLiteral("ckxSample"));
}

// Activation can come again while the dialog is open, for example after a message box. FirstShow
// lets just the first one of a showing load the row; another load would discard what the user has
// typed.
void TFMQBSLRYOSHUSTYLE2::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    if (FirstShow())
        LoadStyle();
}

// The edits fill the structure by position. A swapped pair would still compile and would copy a
// text into the wrong field.
TFMQBStyleSelect::TOwnCompanyEdits TFMQBSLRYOSHUSTYLE2::OwnCompany() const
{
    return {edtNm1, edtNm2, edtPostNm, edtDaihyo, edtPost, edtAdd1, edtAdd2, edtTel, edtFax};
}

// Puts the defaults on screen first and then lays the stored row over them. With no row, the boxes
// stay clear, the colour is 0, the font is the first in the list and the texts are empty; after a
// failed read, fields not yet reached keep these defaults.
void TFMQBSLRYOSHUSTYLE2::LoadStyle()
{
    FLoading = true;
    ckxColor->setChecked(false);
    ShowColour(0);
    cmbFont->SetItemIndex(0);
    for (TssCheckBox* c : {ckxPostMark, ckxPhone, ckxTanto, ckxRcvDay, ckxKingaku})
        c->setChecked(false);
    for (TssEdit* e : {edtNm1, edtNm2, edtPostNm, edtDaihyo, edtPost, edtAdd1, edtAdd2, edtTel, edtFax, edtMsg})
        e->SetText(QString());
    try {
        TFDQuery Q;
        Q.Connection = StyleConnection();
        Q.SQL->SetText(QStringLiteral(
            "SELECT RCT_IS_COLOR_OVL, RCT_OVL_COLOR, RCT_FONT, IS_RCT_PRT_POST_MARK, IS_RCT_PRT_PHONE, "
            "IS_RCT_PRT_TANTO, IS_RCT_PRT_RCV_DAY, IS_RCT_PRT_KINGAKU, RCT_JISYA_NM1, RCT_JISYA_NM2, "
            "RCT_JISYA_DAIHYO_POST_NM, RCT_JISYA_DAIHYO_NM, RCT_JISYA_POSTNO, RCT_JISYA_ADDRESS1, RCT_JISYA_ADDRESS2, "
            "RCT_JISYA_PHONENO, RCT_JISYA_FAXNO, RCT_MSG FROM QB_PRTSTYLE WHERE REC_NO = 0"));
        Q.Open();
        if (!Q.Eof()) {
            auto i = [&Q](const char* N) { return Q.FieldByName(QString::fromLatin1(N))->GetAsInteger(); };
            auto s = [&Q](const char* N) { return Q.FieldByName(QString::fromLatin1(N))->GetAsString(); };
            // A box is ticked for the value 1 exactly; another number leaves it clear and is
            // stored as Flag(false) on the next OK.
            ckxColor->setChecked(i("RCT_IS_COLOR_OVL") == 1);
            ShowColour(i("RCT_OVL_COLOR"));
            ShowFont(cmbFont, s("RCT_FONT"));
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
        // The error is shown but not passed on, so the steps below still set the buttons, pages
        // and focus for the user's right.
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
    }
    // Called directly because setChecked sends no signal when the state does not change. A box
    // that was clear and stays clear would otherwise leave the two colour buttons enabled.
    ColourToggled(ckxColor->isChecked());
    ShowRights(btnOk, btnCancel);
    // Without the right the pages are locked and OK is hidden, but the preview stays usable. It
    // therefore takes the focus below, which a field on a disabled page could not.
    for (TssTabSheet* p : {tsForm, tsKan, tsMsg})
        p->setEnabled(FIsCanUpdate);
    pcStyle->SetActivePage(tsForm);
    if (FIsCanUpdate)
        ckxColor->setFocus();
    else
        btnPreview->setFocus();
    FLoading = false;
}

// Asks for the right again at the moment of storing instead of relying on the value read by
// Execute. A false answer makes OkClick keep the dialog open with its settings.
bool TFMQBSLRYOSHUSTYLE2::StoreStyle()
{
    if (!CanUpdateMenu(QStringLiteral("C2_2")))
        return false;
    TFDConnection* C = nullptr;
    try {
        C = StyleConnection();
        // The UPDATE below would change nothing, and raise no error, if row 0 were absent. The row
        // is therefore created first, in a transaction of its own that stays committed even if the
        // update then fails.
        if (C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRTSTYLE WHERE REC_NO = 0")).toInt() == 0) {
            try {
                C->StartTransaction();
                C->ExecSQL(QStringLiteral("INSERT INTO QB_PRTSTYLE (REC_NO) VALUES (0)"));
                C->Commit();
            } catch (const std::exception& E) {
                // The insert reports with its own pair of codes, 590 and 591, and the update with
                // 592 and 593, so the two steps can be told apart.
                ShowStoreError(this, C, E, 590, 591);
                return false;
            }
        }
        C->StartTransaction();
        // The eighteen values go to :A to :R by position, in an order that differs from the
        // screen: the first is ckxTanto, not ckxPostMark. A new column needs its placeholder and
        // its value at the same place in both lists.
        C->ExecSQL(QStringLiteral(
                       "UPDATE QB_PRTSTYLE SET IS_RCT_PRT_TANTO = :A, IS_RCT_PRT_PHONE = :B, IS_RCT_PRT_RCV_DAY = :C, "
                       "IS_RCT_PRT_KINGAKU = :D, IS_RCT_PRT_POST_MARK = :E, RCT_MSG = :F, RCT_JISYA_NM1 = :G, "
                       "RCT_JISYA_NM2 = :H, RCT_JISYA_DAIHYO_POST_NM = :I, RCT_JISYA_DAIHYO_NM = :J, "
                       "RCT_JISYA_POSTNO = :K, RCT_JISYA_ADDRESS1 = :L, RCT_JISYA_ADDRESS2 = :M, "
                       "RCT_JISYA_PHONENO = :N, RCT_JISYA_FAXNO = :O, RCT_FONT = :P, RCT_IS_COLOR_OVL = :Q, "
                       "RCT_OVL_COLOR = :R WHERE REC_NO = 0"),
                   {Flag(ckxTanto->isChecked()), Flag(ckxPhone->isChecked()), Flag(ckxRcvDay->isChecked()),
                    Flag(ckxKingaku->isChecked()), Flag(ckxPostMark->isChecked()), edtMsg->Text().left(80),
                    edtNm1->Text().left(60), edtNm2->Text().left(60), edtPostNm->Text().left(20),
                    edtDaihyo->Text().left(24), edtPost->Text().left(10), edtAdd1->Text().left(40),
                    edtAdd2->Text().left(40), edtTel->Text().left(20), edtFax->Text().left(20), ChosenFont(cmbFont),
                    Flag(ckxColor->isChecked()), FOvlColor});
        LogStore(QStringLiteral("C2_2"), QStringLiteral("領収書様式選択"));
        C->Commit();
        return true;
    } catch (const std::exception& E) {
        ShowStoreError(this, C, E, 592, 593);
        return false;
    }
}

// Takes the values from the controls, not from the row, so the sample shows edits not yet stored.
// The module's fields are written and the dialog is left unchanged.
void TFMQBSLRYOSHUSTYLE2::SettingsInto(TDMQBSTRYOSHU* M) const
{
    M->Prt_Phone = Flag(ckxPhone->isChecked());
    M->Prt_Tanto = Flag(ckxTanto->isChecked());
    M->Prt_RcvDay = Flag(ckxRcvDay->isChecked());
    M->Prt_Kingaku = Flag(ckxKingaku->isChecked());
    M->Prt_YubinMark = Flag(ckxPostMark->isChecked());
    M->IS_COLOR_OVL = Flag(ckxColor->isChecked());
    M->OVL_COLOR = FOvlColor;
    M->Font_Type = ChosenFont(cmbFont);
    QBSetFixed(M->JISYA_NM1, edtNm1->Text());
    QBSetFixed(M->JISYA_NM2, edtNm2->Text());
    QBSetFixed(M->JISYA_POST_NM, edtPostNm->Text());
    QBSetFixed(M->JISYA_DAIHYO_NM, edtDaihyo->Text());
    QBSetFixed(M->JISYA_POST_NO, edtPost->Text());
    QBSetFixed(M->JISYA_ADDRESS1, edtAdd1->Text());
    QBSetFixed(M->JISYA_ADDRESS2, edtAdd2->Text());
    // The prefix is added when the edit holds more than blanks: "03-1234" becomes "TEL:03-1234",
    // while an empty edit gives an empty field instead of a lone "TEL:". The fax follows the same
    // rule.
    QBSetFixed(M->JISYA_TEL_NO, TrimZen(edtTel->Text()).isEmpty() ? QString() : QStringLiteral("TEL:") + edtTel->Text());
    QBSetFixed(M->JISYA_FAX_NO, TrimZen(edtFax->Text()).isEmpty() ? QString() : QStringLiteral("FAX:") + edtFax->Text());
    QBSetFixed(M->JISYA_RYOSHU, edtMsg->Text());
    // This setting has no control on the screen, so it is read afresh from the control data.
    // Without that module M keeps the value it was created with.
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        M->Use_Tanto = DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_TANTO"));
    }
}

void TFMQBSLRYOSHUSTYLE2::PrintSample(int /*Scratch*/)
{
    TDMQBSTRYOSHU M(this);
    SettingsInto(&M);
    M.Sample_Settings_Given = true;
    BeginPreview();
    // The destructor calls EndPreview even when the print throws. Declared after M, it is
    // destroyed first, so the preview ends while the module still exists.
    struct End {
        ~End() { EndPreview(); }
    } end;
    M.ExecuteTestPrint(QStringLiteral("V"));
}

void TFMQBSLRYOSHUSTYLE2::btnCopyKihonClick(TObject* /*Sender*/)
{
    // Overwrites the edits on screen only; the row changes with the next OK, and cancel drops the
    // copied texts.
    CopyOwnCompany(OwnCompany());
}
