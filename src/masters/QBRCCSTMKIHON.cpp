/*
 * Builds and runs the basic-data page of a trading partner, one template serving both customer and
 * supplier records. The constructor creates the controls and hangs the behaviour on them: a
 * handler takes a local copy of the record, changes it and gives it back, and the controls are
 * then refilled from the record by DspKoumoku. OldValue holds what the focused field had on entry,
 * so that F1 or a refused input can put it back. Name and branch need more than that one value,
 * because emptying them by key changes the record before the field is left. The list buttons and
 * the two corporate number searches write to the record in the same way, outside the field cycle.
 */
#include "masters/QBRCCSTMKIHON.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssKanaConv.h"
#include "masters/QBDMCstm.h"
#include "masters/QBRCCSTMKIHONS.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TFMWGPR_011.h"
#include "util/ssAppDate.h"
#include "util/ssDate.h"
#include "util/ssStrUtils.h"

#include <QRegularExpressionValidator>
#include <QApplication>
#include <algorithm>
#include <iterator>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>

namespace {

// What differs between the two sides.
QString kihonSide(const TLK_TokuRec*) { return QStringLiteral("得意先"); }
// The pointer only selects the overload. Callers pass a null TRec pointer and it is never read.
QString kihonSide(const TLK_SiireRec*) { return QStringLiteral("仕入先"); }
// Returns a reference, so the same call reads and stores the code. It needs a record that is not
// const, which is why DspKoumoku works on a copy.
int32_t& kihonStaff(TLK_TokuRec& R) { return R.CSTM_Rec.UR_STAFF_CD; }
int32_t& kihonStaff(TLK_SiireRec& R) { return R.CSTM_Rec.SI_STAFF_CD; }
QString& kihonStaffNm(TLK_TokuRec& R) { return R.UR_TANTO_NM; }
QString& kihonStaffNm(TLK_SiireRec& R) { return R.SI_TANTO_NM; }
QString& kihonDeptNm(TLK_TokuRec& R) { return R.UR_BUMON_NM; }
QString& kihonDeptNm(TLK_SiireRec& R) { return R.SI_BUMON_NM; }
bool kihonExistName(TDMQBRcCstm* DM, const TLK_TokuRec*, const QString& N, const QString& B, int& Code)
{
    return DM->ExistToriName(N, B, Code);
}
// Code is filled for the caller, which shows it in the duplicate question.
bool kihonExistName(TDMQBRcCstm* DM, const TLK_SiireRec*, const QString& N, const QString& B, int& Code)
{
    return DM->ExistToriName2(N, B, Code);
}
bool kihonCorporate(TDMQBRcCstm* DM, TLK_TokuRec& R, const QString& Mode, bool Out)
{
    return DM->SetCorporateInfo_Toku(R, Mode, Out);
}
bool kihonCorporate(TDMQBRcCstm* DM, TLK_SiireRec& R, const QString& Mode, bool Out)
{
    return DM->SetCorporateInfo_Sire(R, Mode, Out);
}

constexpr int kihonMsgList = 538;     // "一覧"
constexpr int kihonMsgEditEnd = 587;  // "修正終了"
constexpr int kihonMsgEntryEnd = 588; // "登録終了"

int kihonDateOf(TaaInputDate* D)
{
    return D->EnteredYmd();
}

// 0 is how the record says "no date". It clears the control instead of being set as a date.
void kihonShowDate(TaaInputDate* D, int Ymd)
{
    if (Ymd != 0)
        D->Date()->SetSeirekiINT(Ymd);
    else
        D->Clear();
}

// The control is made in code, so Loaded is called here by hand, after the format, the permission
// to stay blank and the bounds are set.
TaaInputDate* kihonDate(TComponent* Owner, QWidget* P, const QString& Name, int L, int T, const QString& Hint)
{
    auto* d = new TaaInputDate(Owner, P);
    d->SetName(Name);
    d->SetDisplayFormat(dfNNYYMMDD);
    d->SetSpaceOK(true);
    d->SetBounds(L, T, 200, 26);
    d->Loaded();
    d->SetHint(Hint);
    return d;
}

TssButton* kihonButton(TComponent* Owner, QWidget* P, const QString& Name, const QString& Caption, int L, int T,
                       int W)
{
    auto* b = new TssButton(Owner, P);
    b->SetName(Name);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 24);
    return b;
}

} // namespace

// All controls are created before any handler is attached. The order matters for the date and code
// tables further down, which copy the control pointers at that moment; a control created later
// would be bound as whatever its member held before.
template <class TRec>
TFRMRcKihonT<TRec>::TFRMRcKihonT(TComponent* AOwner, QWidget* AParent) : TFRMRcCstmTab<TRec>(AOwner, AParent)
{
    const QString side = kihonSide(static_cast<TRec*>(nullptr));
    this->SetName(std::is_same_v<TRec, TLK_TokuRec> ? QStringLiteral("FRMRcKihon") : QStringLiteral("FRMRcKinonS"));
    this->SetBounds(0, 0, 960, 450);
    this->PnlAll->SetBounds(0, 0, 960, 450);
    QWidget* all = this->PnlAll;

    gbTrihikisaki = this->MakeGroup(all, QStringLiteral("gbTrihikisaki"), QString(), 8, 4, 600, 440);
    QWidget* g = gbTrihikisaki;
    // Labels start at 10 and are mostly 95 wide, so they end at 105, just short of the fields at
    // 110.
    const int lx = 10, fx = 110;
    this->MakeLabel(g, QStringLiteral("法人番号"), lx, 16, 95);
    // Thirteen digits kept as typed (never reformatted as a number); no
    // other character can be typed.
    edtCorporateNo = this->MakeTextEdit(g, QStringLiteral("edtCorporateNo"), imX_Hankaku, 13, fx, 16, 130,
                                        QString());
    // The pattern also matches an empty text, so a number can be erased again. The validator is a
    // child of the edit and is deleted with it.
    edtCorporateNo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,13}")), edtCorporateNo));
    btnCorporateNo = kihonButton(this, g, QStringLiteral("btnCorporateNo"), QStringLiteral("← %1名・住所").arg(side),
                                 250, 16, 180);
    lblToriName = this->MakeLabel(g, QStringLiteral("%1名").arg(side), lx, 46, 95);
    edtToriName = new TssKanaEdit(this, g);
    edtToriName->SetName(QStringLiteral("edtToriName"));
    edtToriName->SetInputMode(imX_Konzai);
    edtToriName->SetMaxLenMoji(32);
    edtToriName->SetBounds(fx, 46, 320, 24);
    edtToriName->SetHint(QStringLiteral("取引先名"));
    this->MakeLabel(g, QStringLiteral("ﾌﾘｶﾞﾅ"), lx, 74, 95);
    edtToriFuri = this->MakeTextEdit(g, QStringLiteral("edtToriFuri"), imX_Kana, 32, fx, 74, 320,
                                     QStringLiteral("取引先名のﾌﾘｶﾞﾅ"));
    // The name edit sends its reading to this field, and leaving the name stores both texts
    // together.
    edtToriName->SetKanaOut(edtToriFuri);
    this->MakeLabel(g, QStringLiteral("頭文字"), lx, 102, 95);
    edtKasira = this->MakeTextEdit(g, QStringLiteral("edtKasira"), imX_Kana, 2, fx, 102, 40, QString());
    this->MakeLabel(g, QStringLiteral("略　称"), 180, 102, 60);
    edtRyakusyo = this->MakeTextEdit(g, QStringLiteral("edtRyakusyo"), imX_Konzai, 16, 250, 102, 180,
                                     QStringLiteral("取引先の略称"));
    this->MakeLabel(g, QStringLiteral("営業所名"), lx, 130, 95);
    edtEigyo = new TssKanaEdit(this, g);
    edtEigyo->SetName(QStringLiteral("edtEigyo"));
    edtEigyo->SetInputMode(imX_Konzai);
    edtEigyo->SetMaxLenMoji(32);
    edtEigyo->SetBounds(fx, 130, 320, 24);
    this->MakeLabel(g, QStringLiteral("ﾌﾘｶﾞﾅ"), lx, 158, 95);
    edtEigyoFuri = this->MakeTextEdit(g, QStringLiteral("edtEigyoFuri"), imX_Kana, 32, fx, 158, 320,
                                      QStringLiteral("営業所名のﾌﾘｶﾞﾅ"));
    edtEigyo->SetKanaOut(edtEigyoFuri);
    this->MakeLabel(g, QStringLiteral("敬　称"), lx, 186, 95);
    // The position in this list is what gets stored, counted from 1: 御中 is 1, 様 is 2, and (なし) is
    // 5. Reordering or inserting entries would change the meaning of records already stored.
    cmbKeisyo = this->MakeList(g, QStringLiteral("cmbKeisyo"),
                               {QStringLiteral("御中"), QStringLiteral("様"), QStringLiteral("先生"),
                                QStringLiteral("殿"), QStringLiteral("(なし)")},
                               fx, 186, 100, QString());
    this->MakeLabel(g, QStringLiteral("登録日"), lx, 214, 95);
    ipdTradeYMD = kihonDate(this, g, QStringLiteral("ipdTradeYMD"), fx, 214, QString());
    this->MakeLabel(g, QStringLiteral("設立日"), lx, 244, 95);
    ipdSeturitubi = kihonDate(this, g, QStringLiteral("ipdSeturitubi"), fx, 244, QString());
    this->MakeLabel(g, QStringLiteral("内訳書"), lx, 274, 95);
    // Stored as text, not as a position, so the entries may be reordered without touching existing
    // records.
    cmbUtiwkesyo = this->MakeCombo(g, QStringLiteral("cmbUtiwkesyo"),
                                   {QStringLiteral("得意先"), QStringLiteral("仕入先"), QStringLiteral("関係会社"),
                                    QStringLiteral("役員"), QStringLiteral("株主"), QStringLiteral("従業員")},
                                   20, fx, 274, 200, QString(), TImeMode::imOpen);
    this->MakeLabel(g, QStringLiteral("代表者"), lx, 304, 50);
    this->MakeLabel(g, QStringLiteral("肩　書"), 60, 304, 50);
    cmbKatagaki = this->MakeCombo(g, QStringLiteral("cmbKatagaki"),
                                  {QStringLiteral("会長"), QStringLiteral("社長"), QStringLiteral("支店長"),
                                   QStringLiteral("所長"), QStringLiteral("専務"), QStringLiteral("常務"),
                                   QStringLiteral("部長"), QStringLiteral("課長"), QStringLiteral("代表取締役社長")},
                                  20, fx, 304, 200, QStringLiteral("代表者の肩書"), TImeMode::imOpen);
    this->MakeLabel(g, QStringLiteral("氏　名"), 60, 332, 50);
    edtName = this->MakeTextEdit(g, QStringLiteral("edtName"), imX_Konzai, 24, fx, 332, 240,
                                 QStringLiteral("代表者の氏名"));
    this->MakeLabel(g, QStringLiteral("生年月日"), 40, 360, 70);
    ipdBirth = kihonDate(this, g, QStringLiteral("ipdBirth"), fx, 360, QStringLiteral("代表者の生年月日"));
    lblOld = this->MakeLabel(g, QStringLiteral("    歳"), 320, 360, 80);
    this->MakeLabel(g, QStringLiteral("性　別"), 60, 390, 50);
    // The order is tied to the stored flag: 男 at index 0 is stored as 1, 女 at index 1 as 0.
    cmbSex = this->MakeList(g, QStringLiteral("cmbSex"), {QStringLiteral("男"), QStringLiteral("女")}, fx, 390, 60,
                            QString());

    gbTanto = this->MakeGroup(all, QStringLiteral("gbTanto"), QStringLiteral("当方担当者"), 620, 4, 330, 90);
    // 999999 can be typed but not kept: the exit handler refuses it, so 999998 is the highest code
    // that is looked up.
    edtTantoCode = this->MakeNumEdit(gbTanto, QStringLiteral("edtTantoCode"), 6, 0, 999999, QStringLiteral("000000"),
                                     10, 24, 80, QStringLiteral("担当者コード"));
    // The list buttons are no tab stops, but a click on one takes the focus,
    // so the field being typed in is left (and stored) before the list opens.
    btnTanto = kihonButton(this, gbTanto, QStringLiteral("btnTanto"), QStringLiteral("一覧"), 95, 24, 50);
    btnTanto->SetTabStop(false);
    pnlTantoName = this->MakeDisplay(gbTanto, QStringLiteral("pnlTantoName"), 10, 56, 150, TAlignment::taLeftJustify);
    pnlBumonName = this->MakeDisplay(gbTanto, QStringLiteral("pnlBumonName"), 168, 56, 150, TAlignment::taLeftJustify);

    gbTiiki = this->MakeGroup(all, QStringLiteral("gbTiiki"), QStringLiteral("地域"), 620, 104, 330, 90);
    edtTiiki = this->MakeNumEdit(gbTiiki, QStringLiteral("edtTiiki"), 3, 0, 999, QStringLiteral("000"), 10, 24, 50,
                                 QStringLiteral("地域コード"));
    btnTiiki = kihonButton(this, gbTiiki, QStringLiteral("btnTiiki"), QStringLiteral("一覧"), 65, 24, 50);
    btnTiiki->SetTabStop(false);
    pnlTiikiName = this->MakeDisplay(gbTiiki, QStringLiteral("pnlTiikiName"), 10, 56, 308, TAlignment::taLeftJustify);

    // ---- the corporate number (its own cycle: no redisplay) ----
    edtCorporateNo->OnEnter = [this](TObject* Sender) {
        this->OldValue = FixedToStr(this->TakeRec().CSTM_Rec.CORPORATE_NO);
        this->Guide(Sender);
    };
    edtCorporateNo->OnExit = [this](TObject*) {
        // F1 is tested first, so a half-typed number is dropped without being checked.
        if (this->LastKeyIsF1()) {
            edtCorporateNo->SetText(this->OldValue.toString());
            return;
        }
        const QString no = edtCorporateNo->Text().trimmed();
        if (no == this->OldValue.toString())
            return;
        // An empty number skips the check and erases the stored one. A number that fails the check
        // is replaced by the old one and the focus is pulled back, with the record untouched.
        if (!no.isEmpty() && !this->FDM->CheckCorporateNo(no)) {
            edtCorporateNo->SetText(this->OldValue.toString());
            edtCorporateNo->SetFocus();
            return;
        }
        TRec r = this->TakeRec();
        StrToFixed(r.CSTM_Rec.CORPORATE_NO, 13, no);
        this->GiveRec(r);
        // The search waits for the event loop, so it runs after the focus change is finished and
        // not in the middle of it. It starts only while the name is empty, so a number typed for a
        // partner already named does not replace that name. With the page as context, a pending
        // call is dropped if the page is destroyed.
        if (!no.isEmpty() && edtToriName->Text().isEmpty())
            QTimer::singleShot(0, this, [this] { SearchByNumber(); });
    };
    // Enter takes the search button out of the tab order, so that it moves from the number to the
    // name. Entering the name puts the button back.
    edtCorporateNo->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
        if (Key == VK_RETURN)
            btnCorporateNo->SetTabStop(false);
    };
    btnCorporateNo->OnEnter = [this](TObject*) {
        // The form keeps its last key across a click, so only an Enter that
        // is moving the focus right now passes the button.
        if (TWinControl::KeyBeingRouted() == VK_RETURN) {
            // Enter in the number moves on to the name.
            RcCstmFocusNextAfter(btnCorporateNo);
            return;
        }
        if (TFMWGPR_011* f = this->Form())
            f->DspGuideMessage(QStringLiteral("登録済みの%1名・住所から法人番号を検索する場合は、当ボタンをクリックしてください。")
                                   .arg(kihonSide(static_cast<TRec*>(nullptr))));
    };
    btnCorporateNo->OnExit = [this](TObject*) { this->ClearGuide(); };
    btnCorporateNo->OnClick = [this](TObject*) { btnCorporateNoClick(); };

    // ---- the name ----
    edtToriName->OnEnter = [this](TObject* Sender) {
        // The whole record is kept, not just the name, because emptying the name by key also
        // clears the reading, initial and short name in the record.
        FNameEntryRec = this->TakeRec();
        this->OldValue = FixedToStr(FNameEntryRec.CSTM_Rec.CSTM_NM);
        // Undoes what Enter in the corporate number switched off.
        btnCorporateNo->SetTabStop(true);
        this->Guide(Sender);
    };
    edtToriName->OnExit = [this](TObject*) {
        // Copies four fields into the current record instead of giving back the whole snapshot, so
        // anything else changed in the record since entry is kept.
        auto putBack = [this] {
            // The name, reading, initial and short name of the entry.
            TRec r = this->TakeRec();
            std::copy(std::begin(FNameEntryRec.CSTM_Rec.CSTM_NM), std::end(FNameEntryRec.CSTM_Rec.CSTM_NM),
                      std::begin(r.CSTM_Rec.CSTM_NM));
            std::copy(std::begin(FNameEntryRec.CSTM_Rec.CSTM_KANA), std::end(FNameEntryRec.CSTM_Rec.CSTM_KANA),
                      std::begin(r.CSTM_Rec.CSTM_KANA));
            std::copy(std::begin(FNameEntryRec.CSTM_Rec.CSTM_INITIAL), std::end(FNameEntryRec.CSTM_Rec.CSTM_INITIAL),
                      std::begin(r.CSTM_Rec.CSTM_INITIAL));
            std::copy(std::begin(FNameEntryRec.CSTM_Rec.CSTM_NM2), std::end(FNameEntryRec.CSTM_Rec.CSTM_NM2),
                      std::begin(r.CSTM_Rec.CSTM_NM2));
            this->GiveRec(r);
        };
        try {
            if (this->LastKeyIsF1()) {
                edtToriName->SetText(this->OldValue.toString());
                putBack();
            } else if (edtToriName->Text().isEmpty()) {
                // An empty name is never stored: Enter keeps the focus (the
                // key handler has erased the name already); any other way
                // out gets the name of the entry back.
                edtToriName->SetText(this->OldValue.toString());
                if (this->LastKeyIsEnter())
                    edtToriName->SetFocus();
                else
                    putBack();
            } else {
                TRec r = this->TakeRec();
                const QString name = edtToriName->Text();
                // Asked only for a new entry whose name differs from the record. Passing through
                // the field without a change asks nothing.
                if (this->Mode() == IsNew && name != FixedToStr(r.CSTM_Rec.CSTM_NM)
                    && !AskDuplicate(name, FixedToStr(r.CSTM_Rec.BRANCH_NM))) {
                    edtToriName->SetText(QString());
                    edtToriFuri->SetText(QString());
                    edtToriName->SetFocus();
                }
                // Reads the edits again instead of using the name above: after a "no" they are
                // empty, and the record must be emptied with them.
                StrToFixed(r.CSTM_Rec.CSTM_NM, 32, edtToriName->Text());
                StrToFixed(r.CSTM_Rec.CSTM_KANA, 40, edtToriFuri->Text());
                // A short name already there is kept; only an empty one is derived from the name.
                if (edtRyakusyo->Text().isEmpty())
                    StrToFixed(r.CSTM_Rec.CSTM_NM2, 20, DeriveShortName(edtToriName->Text()));
                this->GiveRec(r);
            }
        } catch (...) {
            // Even when storing fails, the page, the heading and F4 are brought back in line with
            // the record before the error goes on.
            NameRedisplay(true);
            throw;
        }
        NameRedisplay(true);
    };
    // Runs after each key and acts once the edit is empty: reading, initial and short name belong
    // to the name and go with it at once, not only when the field is left. While NowDispFlg is
    // set, nothing is erased.
    edtToriName->OnKeyUp = [this](TObject*, Word&, TShiftState) {
        if (!edtToriName->Text().isEmpty() || this->NowDispFlg)
            return;
        TRec r = this->TakeRec();
        StrToFixed(r.CSTM_Rec.CSTM_NM, 32, QString());
        StrToFixed(r.CSTM_Rec.CSTM_KANA, 40, QString());
        StrToFixed(r.CSTM_Rec.CSTM_INITIAL, 2, QString());
        StrToFixed(r.CSTM_Rec.CSTM_NM2, 20, QString());
        this->GiveRec(r);
        this->DspKoumoku(this->TakeRec());
    };

    // ---- reading, initial, short name ----
    this->BindField(
        edtToriFuri, [](const TRec& r) { return QVariant(FixedToStr(r.CSTM_Rec.CSTM_KANA)); },
        [this](const QVariant& v) { edtToriFuri->SetText(v.toString()); },
        [this](TRec& r) {
            StrToFixed(r.CSTM_Rec.CSTM_KANA, 40, edtToriFuri->Text());
            // Only Enter fills in a missing initial, with the first two characters of the reading
            // just stored: ﾔﾏﾀﾞ gives ﾔﾏ. Leaving by another key or a click keeps it empty.
            if (this->LastKeyIsEnter() && edtKasira->Text().isEmpty())
                StrToFixed(r.CSTM_Rec.CSTM_INITIAL, 2, FixedToStr(r.CSTM_Rec.CSTM_KANA).left(2));
            return true;
        });
    // The three functions passed to BindField read the value from the record, show a value in the
    // control and store the control's text. The last returns false when it refuses the input.
    this->BindField(
        edtKasira, [](const TRec& r) { return QVariant(FixedToStr(r.CSTM_Rec.CSTM_INITIAL)); },
        [this](const QVariant& v) { edtKasira->SetText(v.toString()); },
        [this](TRec& r) {
            const QString t = edtKasira->Text();
            // The initial must be half-width. A full-width text is erased and the focus kept, and
            // the record keeps its old initial.
            if (IsZenkakuString(t)) {
                QApplication::beep();
                edtKasira->SetText(QString());
                edtKasira->SetFocus();
                return false;
            }
            StrToFixed(r.CSTM_Rec.CSTM_INITIAL, 2, t);
            return true;
        });
    this->BindField(
        edtRyakusyo, [](const TRec& r) { return QVariant(FixedToStr(r.CSTM_Rec.CSTM_NM2)); },
        [this](const QVariant& v) { edtRyakusyo->SetText(v.toString()); },
        [this](TRec& r) {
            StrToFixed(r.CSTM_Rec.CSTM_NM2, 20, edtRyakusyo->Text());
            return true;
        });

    // ---- the branch ----
    edtEigyo->OnEnter = [this](TObject* Sender) {
        const TRec r = this->TakeRec();
        this->OldValue = FixedToStr(r.CSTM_Rec.BRANCH_NM);
        // OldValue has room for the branch name only, so its reading is kept in a member of its
        // own.
        FBranchEntryKana = FixedToStr(r.CSTM_Rec.BRANCH_KANA);
        this->Guide(Sender);
    };
    // Follows the same pattern as leaving the name, except that an empty branch is valid and may
    // be stored.
    edtEigyo->OnExit = [this](TObject*) {
        try {
            if (this->LastKeyIsF1()) {
                // The key that emptied the edit has cleared the record's
                // branch; F1 leaves both as they were on entry.
                edtEigyo->SetText(this->OldValue.toString());
                TRec r = this->TakeRec();
                StrToFixed(r.CSTM_Rec.BRANCH_NM, 32, this->OldValue.toString());
                StrToFixed(r.CSTM_Rec.BRANCH_KANA, 40, FBranchEntryKana);
                this->GiveRec(r);
            } else {
                // Left empty by a click, not by a key: only the branch name
                // goes, its reading stays as it was.
                if (edtEigyo->Text().isEmpty() && TWinControl::KeyBeingRouted() == 0)
                    edtEigyoFuri->SetText(FBranchEntryKana);
                TRec r = this->TakeRec();
                const QString branch = edtEigyo->Text();
                const QString name = FixedToStr(r.CSTM_Rec.CSTM_NM);
                // The question concerns the pair of name and branch, so it is skipped when both
                // are empty. A branch erased by key is already empty in the record, so it counts
                // as unchanged and asks nothing.
                if (this->Mode() == IsNew && (!name.isEmpty() || !branch.isEmpty())
                    && branch != FixedToStr(r.CSTM_Rec.BRANCH_NM) && !AskDuplicate(name, branch)) {
                    edtEigyo->SetText(QString());
                    edtEigyoFuri->SetText(QString());
                    edtEigyo->SetFocus();
                }
                // After a "no" both edits are empty, so the branch and its reading are cleared in
                // the record as well.
                StrToFixed(r.CSTM_Rec.BRANCH_NM, 32, edtEigyo->Text());
                StrToFixed(r.CSTM_Rec.BRANCH_KANA, 40, edtEigyoFuri->Text());
                this->GiveRec(r);
            }
        } catch (...) {
            NameRedisplay(false);
            throw;
        }
        NameRedisplay(false);
    };
    // Like the key handler of the name, but it clears only the branch and its reading; the name
    // and what belongs to it stay.
    edtEigyo->OnKeyUp = [this](TObject*, Word&, TShiftState) {
        if (!edtEigyo->Text().isEmpty() || this->NowDispFlg)
            return;
        TRec r = this->TakeRec();
        StrToFixed(r.CSTM_Rec.BRANCH_NM, 32, QString());
        StrToFixed(r.CSTM_Rec.BRANCH_KANA, 40, QString());
        this->GiveRec(r);
        this->DspKoumoku(this->TakeRec());
    };
    this->BindField(
        edtEigyoFuri, [](const TRec& r) { return QVariant(FixedToStr(r.CSTM_Rec.BRANCH_KANA)); },
        [this](const QVariant& v) { edtEigyoFuri->SetText(v.toString()); },
        [this](TRec& r) {
            StrToFixed(r.CSTM_Rec.BRANCH_KANA, 40, edtEigyoFuri->Text());
            return true;
        });

    // ---- honorific, dates, heading, representative ----
    this->BindField(
        cmbKeisyo, [](const TRec& r) { return QVariant(r.CSTM_Rec.KND_KEISHO); },
        [this](const QVariant& v) { cmbKeisyo->SetItemIndex(v.toInt() - 1); },
        [this](TRec& r) {
            // No selection is index -1, which is stored as 0; a stored 0 is shown as no selection
            // again.
            r.CSTM_Rec.KND_KEISHO = cmbKeisyo->ItemIndex() + 1;
            return true;
        });
    // Field returns a reference into the record it is given, so one function serves for both
    // reading and storing a date.
    struct TDateField {
        TaaInputDate* Edit;
        int32_t& (*Field)(TRec&);
    };
    const TDateField dates[] = {
        {ipdTradeYMD, [](TRec& r) -> int32_t& { return r.CSTM_Rec.TRADE_YMD; }},
        {ipdSeturitubi, [](TRec& r) -> int32_t& { return r.CSTM_Rec.START_YMD; }},
        {ipdBirth, [](TRec& r) -> int32_t& { return r.CSTM_Rec.BOSS_BIRTH_YMD; }},
    };
    // The control and the function are copied into locals and captured by value. The handlers run
    // long after this table is gone, so capturing d by reference would leave them pointing at
    // nothing.
    for (const TDateField& d : dates) {
        TaaInputDate* edit = d.Edit;
        auto field = d.Field;
        // The cast is needed only because the shared function takes a record that is not const;
        // nothing is written through it here.
        this->BindField(
            edit, [field](const TRec& r) { return QVariant(field(const_cast<TRec&>(r))); },
            [edit](const QVariant& v) { kihonShowDate(edit, v.toInt()); },
            [edit, field](TRec& r) {
                field(r) = kihonDateOf(edit);
                return true;
            });
    }
    this->BindField(
        cmbUtiwkesyo, [](const TRec& r) { return QVariant(FixedToStr(r.CSTM_Rec.UTIWAKE)); },
        [this](const QVariant& v) { cmbUtiwkesyo->SetText(v.toString()); },
        [this](TRec& r) {
            StrToFixed(r.CSTM_Rec.UTIWAKE, 20, cmbUtiwkesyo->Text());
            return true;
        });
    this->BindField(
        cmbKatagaki, [](const TRec& r) { return QVariant(FixedToStr(r.CSTM_Rec.BOSS_POSITION_NM)); },
        [this](const QVariant& v) { cmbKatagaki->SetText(v.toString()); },
        [this](TRec& r) {
            StrToFixed(r.CSTM_Rec.BOSS_POSITION_NM, 20, cmbKatagaki->Text());
            return true;
        });
    this->BindField(
        edtName, [](const TRec& r) { return QVariant(FixedToStr(r.CSTM_Rec.BOSS_NM)); },
        [this](const QVariant& v) { edtName->SetText(v.toString()); },
        [this](TRec& r) {
            StrToFixed(r.CSTM_Rec.BOSS_NM, 24, edtName->Text());
            return true;
        });
    this->BindField(
        cmbSex, [](const TRec& r) { return QVariant(r.CSTM_Rec.KND_MAN); },
        [this](const QVariant& v) { cmbSex->SetItemIndex(v.toInt() != 0 ? 0 : 1); },
        [this](TRec& r) {
            // Only index 1 gives 0. No selection (-1) is stored as 1, the same as index 0.
            r.CSTM_Rec.KND_MAN = cmbSex->ItemIndex() == 1 ? 0 : 1;
            return true;
        });

    // ---- staff and region codes ----
    struct TCodeField {
        // Staff and region share one set of handlers. Limit is both the end of the range and a
        // second way to say "no code", next to 0: 999999 for staff, 999 for a region.
        TssEdit* Edit;
        TssButton* Button;
        int Limit;
        bool Staff;
    };
    for (const TCodeField& c : {TCodeField{edtTantoCode, btnTanto, 999999, true},
                                TCodeField{edtTiiki, btnTiiki, 999, false}}) {
        // Locals for the handlers to capture by value, since the table entry ends with the loop.
        TssEdit* edit = c.Edit;
        TssButton* button = c.Button;
        const int limit = c.Limit;
        const bool staff = c.Staff;
        edit->OnEnter = [this, edit, button, staff](TObject* Sender) {
            TRec r = this->TakeRec();
            // The code comes from the record, not the edit, so a blank field still yields 0 or the
            // limit as its old value.
            this->OldValue = staff ? kihonStaff(r) : r.CSTM_Rec.CSTM_CAT;
            this->Guide(Sender);
            // The F2 caption follows the button: it is offered only where the list button can be
            // used.
            if (button->isEnabled())
                if (TFMWGPR_011* f = this->Form())
                    f->SetFunctionButton(2, kihonMsgList);
        };
        edit->OnExit = [this, edit, limit, staff](TObject*) {
            bool refused = false;
            try {
                if (this->LastKeyIsF1()) {
                    // Only the edit is put back. Typing alone does not change the record, so it
                    // needs no restoring here.
                    const int old = this->OldValue.toInt();
                    if (old == 0 || old == limit)
                        edit->SetText(QString());
                    else
                        edit->SetAsInteger(old);
                } else {
                    const QString text = edit->Text().trimmed();
                    // Blank and a typed 0 both give 0 here but part ways below: blank clears the
                    // code, while 0 is looked up like other numbers.
                    const int code = text.isEmpty() ? 0 : edit->AsInteger();
                    const int old = this->OldValue.toInt();
                    // Puts the old code back in the edit and decides about the focus. With
                    // KeepOnEnter false the focus always stays. With true it stays only after
                    // Enter, so a click elsewhere leaves the field with its old code.
                    auto refuse = [&](bool KeepOnEnter) {
                        if (old == 0 || old == limit)
                            edit->SetText(QString());
                        else
                            edit->SetAsInteger(old);
                        // The redisplay at the end must know that the field is still active, hence
                        // the flag. In the unknown code case the last key is also reset, so the
                        // Enter just handled is not taken into account a second time.
                        if (!KeepOnEnter || this->LastKeyIsEnter()) {
                            refused = true;
                            edit->SetFocus();
                            if (KeepOnEnter)
                                if (TFMWGPR_011* f = this->Form())
                                    f->SetLastKey(0);
                        }
                    };
                    TRec r = this->TakeRec();
                    // Checked before the lookup. For a region, 999 is refused at once and 998 is
                    // still looked up.
                    if (code >= limit) {
                        refuse(false);
                    } else if (text.isEmpty()) {
                        // The names are cleared together with the code: the display takes them
                        // from the record and does not look them up, so an old name would stay on
                        // the page.
                        if (staff) {
                            kihonStaff(r) = 0;
                            kihonStaffNm(r).clear();
                            kihonDeptNm(r).clear();
                        } else {
                            r.CSTM_Rec.CSTM_CAT = 0;
                            r.TIIKI_NM.clear();
                        }
                        this->GiveRec(r);
                    } else {
                        QString n1, n2;
                        // n2 is the department of a staff member. A region has none, so it stays
                        // empty there and is not used.
                        const bool found = staff ? this->FDM->ExistTanCode(code, n1, n2, code != old)
                                                 : this->FDM->ExistTiikiCode(code, n1, code != old);
                        if (found) {
                            if (staff) {
                                kihonStaff(r) = code;
                                kihonStaffNm(r) = n1;
                                kihonDeptNm(r) = n2;
                            } else {
                                r.CSTM_Rec.CSTM_CAT = code;
                                r.TIIKI_NM = n1;
                            }
                            this->GiveRec(r);
                        } else {
                            refuse(true);
                        }
                    }
                }
            } catch (...) {
                this->DspKoumoku(this->TakeRec());
                throw;
            }
            // Shows the record again on every normal way out, so a refused code disappears and the
            // name panels match the stored code.
            this->DspKoumoku(this->TakeRec());
            // After a refusal the focus is back in this field, so its F2 caption and guide text
            // must stay.
            if (!refused) {
                if (TFMWGPR_011* f = this->Form())
                    f->SetFunctionButton(2, 0);
                this->ClearGuide();
            }
        };
    }
    btnTanto->OnClick = [this](TObject*) { btnTantoClick(); };
    btnTiiki->OnClick = [this](TObject*) { btnTiikiClick(); };
}

template <class TRec>
void TFRMRcKihonT<TRec>::Initialize()
{
    TFRMRcCstmTab<TRec>::Initialize();
    // Allows the corporate number searches again whenever the page is initialized.
    FIsExec = false;
}

// Dates are compared as year-month-day integers, so plain > gives calendar order. With today at
// 20241231, a birth date of 20250101 gives the text without a number.
template <class TRec>
QString TFRMRcKihonT<TRec>::AgeText(int BirthYmd, int TodayYmd)
{
    // A birth date after today is a negative difference, even within a year.
    if (BirthYmd > TodayYmd)
        return QStringLiteral("   歳");
    return QStringLiteral("%1 歳").arg(WholeYearsBetween(BirthYmd, TodayYmd));
}

// Removes the company form wherever it stands in the name: 株式会社山田商店 and 山田商店株式会社 both become 山田商店.
// A name made up of nothing else gives an empty short name.
template <class TRec>
QString TFRMRcKihonT<TRec>::DeriveShortName(const QString& Name)
{
    QString s = Name;
    // The bracketed forms are listed with full-width and half-width brackets, since each is
    // matched as it is written.
    for (const QString& w : {QStringLiteral("株式会社"), QStringLiteral("有限会社"), QStringLiteral("（株）"),
                             QStringLiteral("（有）"), QStringLiteral("(株)"), QStringLiteral("(有)")})
        ReplaceAllStr(s, w, QString());
    // Trimming comes after the removal, because taking out 株式会社 can leave a space at the edge.
    // Cutting comes last, so the removed words use up none of the 16 columns.
    return CopyByWidth(TrimZen(s), 1, 16);
}

// Fills the page from ARec alone. The staff, department and region names are taken from it as they
// are, so code that changes one of these codes must set its name too.
template <class TRec>
void TFRMRcKihonT<TRec>::DspKoumoku(const TRec& ARec)
{
    // Filling goes through GuardedDisplay, because setting these texts is not typing by the user.
    this->GuardedDisplay([&] {
        const auto& c = ARec.CSTM_Rec;
        // A company may have its own word for the region; a blank one falls back to 地域.
        gbTiiki->setTitle(ARec.QB_CATEGORY_NM.trimmed().isEmpty() ? QStringLiteral("地域") : ARec.QB_CATEGORY_NM);
        edtCorporateNo->SetText(FixedToStr(c.CORPORATE_NO));
        edtToriName->SetText(FixedToStr(c.CSTM_NM));
        edtToriFuri->SetText(FixedToStr(c.CSTM_KANA));
        edtKasira->SetText(FixedToStr(c.CSTM_INITIAL));
        edtEigyo->SetText(FixedToStr(c.BRANCH_NM));
        edtEigyoFuri->SetText(FixedToStr(c.BRANCH_KANA));
        edtRyakusyo->SetText(FixedToStr(c.CSTM_NM2));
        cmbKeisyo->SetItemIndex(c.KND_KEISHO - 1);
        kihonShowDate(ipdSeturitubi, c.START_YMD);
        kihonShowDate(ipdTradeYMD, c.TRADE_YMD);
        cmbUtiwkesyo->SetText(FixedToStr(c.UTIWAKE));
        cmbKatagaki->SetText(FixedToStr(c.BOSS_POSITION_NM));
        edtName->SetText(FixedToStr(c.BOSS_NM));
        cmbSex->SetItemIndex(c.KND_MAN != 0 ? 0 : 1);
        if (c.BOSS_BIRTH_YMD != 0) {
            ipdBirth->Date()->SetSeirekiINT(c.BOSS_BIRTH_YMD);
            // The age is not stored. It is worked out from the PC date at each display.
            lblOld->SetCaption(AgeText(c.BOSS_BIRTH_YMD, DateToYmd(GetPcDate())));
        } else {
            ipdBirth->Clear();
            lblOld->SetCaption(QStringLiteral("   歳"));
        }
        // A copy, because the staff helpers hand out references that can be written to and ARec is
        // const.
        TRec r = ARec;
        const int staff = kihonStaff(r);
        // Both values for "no code" are shown as an empty field, never as 000000 or 999999.
        if (staff != 0 && staff != 999999)
            edtTantoCode->SetAsInteger(staff);
        else
            edtTantoCode->SetText(QString());
        pnlTantoName->SetCaption(kihonStaffNm(r));
        pnlBumonName->SetCaption(kihonDeptNm(r));
        if (c.CSTM_CAT != 0 && c.CSTM_CAT != 999)
            edtTiiki->SetAsInteger(c.CSTM_CAT);
        else
            edtTiiki->SetText(QString());
        pnlTiikiName->SetCaption(ARec.TIIKI_NM);
        // A list button works only where the company uses the code, and
        // only while the page takes input.
        const bool input = this->PnlAll->isEnabled();
        // Decided at each display, since the handlers redisplay the page often and the buttons
        // must not come back to life while it is only being shown.
        btnTanto->SetEnabled(ARec.IS_USE_QBTANTO && input);
        btnTiiki->SetEnabled(ARec.IS_USE_QBCATEGORY && input);
    });
}

// The base class goes first, then the three buttons are switched off whatever codes the company
// uses.
template <class TRec>
void TFRMRcKihonT<TRec>::SetDspKoumokuEnabled(const TRec& ARec)
{
    TFRMRcCstmTab<TRec>::SetDspKoumokuEnabled(ARec);
    btnTanto->SetEnabled(false);
    btnTiiki->SetEnabled(false);
    btnCorporateNo->SetEnabled(false);
}

// The counterpart for input. The corporate number button is always available here, while each list
// button depends on whether the company uses that code.
template <class TRec>
void TFRMRcKihonT<TRec>::SetInpKoumokuEnabled(const TRec& ARec)
{
    TFRMRcCstmTab<TRec>::SetInpKoumokuEnabled(ARec);
    btnCorporateNo->SetEnabled(true);
    btnTanto->SetEnabled(ARec.IS_USE_QBTANTO);
    btnTiiki->SetEnabled(ARec.IS_USE_QBCATEGORY);
}

// F2 acts on the field that has the focus and does nothing elsewhere. Unlike a click on the
// button, it opens the list without the field being left first.
template <class TRec>
void TFRMRcKihonT<TRec>::Input_btnF2Click()
{
    TFMWGPR_011* f = this->Form();
    if (!f)
        return;
    TWinControl* active = f->ActiveControl();
    // The list also when the company keeps no staff or region codes: only
    // its button and the F2 caption are not offered then.
    if (active == edtTantoCode)
        btnTantoClick();
    else if (active == edtTiiki)
        btnTiikiClick();
}

// The list works on a text that goes in as the present code and comes back as the chosen one. A
// choice is looked up, stored with its names and shown, and the focus returns to the code field
// whether or not something was chosen.
template <class TRec>
void TFRMRcKihonT<TRec>::btnTantoClick()
{
    TRec r = this->TakeRec();
    QString code = QString::number(kihonStaff(r));
    // The list is reached through a hook that may not be set; then nothing is chosen. Only the
    // result 13 counts as a choice.
    if (QBReportCondsPickList && QBReportCondsPickList(QStringLiteral("TFMQBSLTANT"), this, code) == 13) {
        const int chosen = code.toInt();
        QString n1, n2;
        // The list returns only a code. This lookup supplies the staff and department names, and a
        // code that is not found is not stored.
        if (this->FDM->ExistTanCode(chosen, n1, n2, true)) {
            // Taken again, so that the copy from before the list opened does not overwrite the
            // record as it is now.
            r = this->TakeRec();
            kihonStaff(r) = chosen;
            kihonStaffNm(r) = n1;
            kihonDeptNm(r) = n2;
            this->GiveRec(r);
            // After F2 the field may never have lost the focus, so its enter handler does not run
            // again. Without this line, F1 would show the code from before the choice.
            this->OldValue = chosen;
        }
    }
    // Also runs after a cancelled list: digits typed but not stored give way to the code in the
    // record.
    this->DspKoumoku(this->TakeRec());
    edtTantoCode->SetFocus();
}

// Same course as the staff list, but only one name comes with the code.
template <class TRec>
void TFRMRcKihonT<TRec>::btnTiikiClick()
{
    TRec r = this->TakeRec();
    QString code = QString::number(r.CSTM_Rec.CSTM_CAT);
    if (QBReportCondsPickList && QBReportCondsPickList(QStringLiteral("TFMWNCATEGORY"), this, code) == 13) {
        const int chosen = code.toInt();
        QString n;
        if (this->FDM->ExistTiikiCode(chosen, n, true)) {
            r = this->TakeRec();
            r.CSTM_Rec.CSTM_CAT = chosen;
            r.TIIKI_NM = n;
            this->GiveRec(r);
            this->OldValue = chosen;
        }
    }
    this->DspKoumoku(this->TakeRec());
    edtTiiki->SetFocus();
}

// Search started by the button. FIsExec is shared with SearchByNumber, so a second click or a
// pending number search cannot start while one is running. The flag is released on errors too;
// otherwise neither search would run again until Initialize.
template <class TRec>
void TFRMRcKihonT<TRec>::btnCorporateNoClick()
{
    if (FIsExec)
        return;
    FIsExec = true;
    try {
        TRec r = this->TakeRec();
        // The helper fills the local copy, and only a true result is given back to the page.
        if (kihonCorporate(this->FDM, r, QStringLiteral("S2"), FIsCanOutPut)) {
            this->GiveRec(r);
            this->DspKoumoku(this->TakeRec());
            this->FHost->DspCstmName(this->FHost->GetCstmName(this->TakeRec()));
            edtToriName->SetFocus();
        } else {
            // Nothing was taken over, so the controls are simply set back to the record.
            this->DspKoumoku(this->TakeRec());
        }
    } catch (...) {
        FIsExec = false;
        throw;
    }
    FIsExec = false;
}

// Runs from the timer set when the corporate number is left. By then the focus may already be in
// the name, whose enter handler has taken its snapshot of the still empty name; a hit therefore
// has to renew that snapshot. Without a hit, record and page stay as they are.
template <class TRec>
void TFRMRcKihonT<TRec>::SearchByNumber()
{
    // The call comes delayed, so the state is checked now and not when the timer was set. Without
    // a host there is no heading to update.
    if (!this->FHost || FIsExec)
        return;
    FIsExec = true;
    try {
        TRec r = this->TakeRec();
        if (kihonCorporate(this->FDM, r, QStringLiteral("S1"), FIsCanOutPut)) {
            this->GiveRec(r);
            // The found name is what a name left by F1 or empty gets back.
            FNameEntryRec = this->TakeRec();
            this->DspKoumoku(this->TakeRec());
            this->FHost->DspCstmName(this->FHost->GetCstmName(this->TakeRec()));
            // With the found name selected, typing replaces it instead of adding to it.
            if (edtToriName->hasFocus())
                edtToriName->selectAll();
        }
    } catch (...) {
        FIsExec = false;
        throw;
    }
    FIsExec = false;
}

// Common end of leaving the name or the branch, after errors as well. One copy of the record feeds
// both the page and the heading, so they cannot differ.
template <class TRec>
void TFRMRcKihonT<TRec>::NameRedisplay(bool WithF4)
{
    const TRec r = this->TakeRec();
    this->DspKoumoku(r);
    if (this->FHost)
        this->FHost->DspCstmName(this->FHost->GetCstmName(r));
    // Only the name decides whether F4 is offered, so the branch leaves it alone.
    if (WithF4)
        if (TFMWGPR_011* f = this->Form()) {
            // A partner without a name cannot be stored, in any mode: F4 disappears
            // until a name is typed back.
            const int caption = this->Mode() == IsNew ? kihonMsgEntryEnd : kihonMsgEditEnd;
            f->SetFunctionButton(4, FixedToStr(r.CSTM_Rec.CSTM_NM).isEmpty() ? 0 : caption);
        }
    this->ClearGuide();
}

// True means "go on", either because no such partner exists or because the user accepts a second
// one. On false the callers empty their field and keep the focus.
template <class TRec>
bool TFRMRcKihonT<TRec>::AskDuplicate(const QString& Name, const QString& Branch)
{
    int code = 0;
    if (!kihonExistName(this->FDM, static_cast<TRec*>(nullptr), Name, Branch, code))
        return true;
    // The code of the partner found is padded to six digits, so 123 appears as 000123.
    const QString text = QStringLiteral("同じ%1が既に登録されています。\nこのまま登録しますか？\n%2")
                             .arg(QStringLiteral("取引先名"))
                             .arg(code, 6, 10, QLatin1Char('0'));
    // Yes is the default button; any answer other than yes counts as a refusal.
    return ConfirmMessage(text, {dbkYes, dbkNo}, dbkYes) == dmrYes;
}

// The member functions are defined in this source file, so both versions have to be instantiated
// here for other units to link. A further record type would need its own line and its own set of
// the helper overloads above.
template class TFRMRcKihonT<TLK_TokuRec>;
template class TFRMRcKihonT<TLK_SiireRec>;
