/*
 * Builds the settlement-terms page, for receipts on a customer record or payments on a supplier
 * record, from one template. Overloaded accessors hide the differing field names, and IsToku
 * selects the controls that only one side has. The constructor creates the controls and then binds
 * each input to a record field. DspKoumoku is the way back: it fills the page from a record and
 * decides what is enabled and which method pane is visible. Shares make the round trip in the
 * open: take the host's record, check, store, give it back, display again.
 */
#include "masters/QBRCCSTMNYUKIN.h"

#include "controls/ssCheckBox.h"
#include "controls/ssColorButton.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "masters/QBDMCstm.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TFMWGPR_011.h"

#include <QGroupBox>
#include <tuple>

namespace {

// The fields that the two sides name differently.
int32_t& stClose1(TQB_Toku_Rec& R) { return R.RCV_CLOSE1; }
// The accessors return references, so one call serves for reading and for writing, and the record
// type picks the overload. The supplier has one closing condition, which stands opposite the
// customer's first.
int32_t& stClose1(TQB_Siire_Rec& R) { return R.PAY_CLOSE; }
int32_t& stSight1(TQB_Toku_Rec& R) { return R.RCV_SIGHT1; }
int32_t& stSight1(TQB_Siire_Rec& R) { return R.PAY_SIGHT; }
int32_t& stDay1(TQB_Toku_Rec& R) { return R.RCV_DAY1; }
int32_t& stDay1(TQB_Siire_Rec& R) { return R.PAY_DAY; }
int32_t& stDrftDay(TQB_Toku_Rec& R) { return R.RCV_DRFT_DAY; }
int32_t& stDrftDay(TQB_Siire_Rec& R) { return R.PAY_DRFT_DAY; }
int32_t& stCharge(TQB_Toku_Rec& R) { return R.IS_RCV_AITE_CHARGE; }
int32_t& stCharge(TQB_Siire_Rec& R) { return R.IS_PAY_AITE_CHARGE; }
int32_t& stHoliday(TQB_Toku_Rec& R) { return R.KND_RCV_HOLIDAY; }
int32_t& stHoliday(TQB_Siire_Rec& R) { return R.KND_PAY_HOLIDAY; }
int32_t& stRate(TQB_Toku_Rec& R) { return R.IS_RCV_RATE; }
int32_t& stRate(TQB_Siire_Rec& R) { return R.IS_PAY_RATE; }
Currency& stMaxGak(TQB_Toku_Rec& R) { return R.RCV_MAX_GAK; }
Currency& stMaxGak(TQB_Siire_Rec& R) { return R.PAY_MAX_GAK; }
int32_t& stKnd1(TQB_Toku_Rec& R) { return R.KND_RCV1; }
int32_t& stKnd1(TQB_Siire_Rec& R) { return R.KND_PAY1; }
int32_t& stKnd2(TQB_Toku_Rec& R) { return R.KND_RCV2; }
int32_t& stKnd2(TQB_Siire_Rec& R) { return R.KND_PAY2; }
int32_t& stOver(TQB_Toku_Rec& R) { return R.RCV_OVERPAYSELKND; }
int32_t& stOver(TQB_Siire_Rec& R) { return R.PAY_OVERPAYSELKND; }
// K is 1 to 3 for the shares the user types; any other value reaches the fourth share, which is
// worked out from the rest. Shares are stored in hundredths of a percent, so 25 % is 2500.
int32_t& stRit(TQB_Toku_Rec& R, int K)
{
    return K == 1 ? R.RCV_1111_RIT : K == 2 ? R.RCV_1112_RIT : K == 3 ? R.RCV_AUTO_RIT : R.RCV_DRFT_RIT;
}
int32_t& stRit(TQB_Siire_Rec& R, int K)
{
    return K == 1 ? R.PAY_1111_RIT : K == 2 ? R.PAY_1112_RIT : K == 3 ? R.PAY_AUTO_RIT : R.PAY_DRFT_RIT;
}
// Picks the data module's check by record type. V is the typed whole percent for share K, R still
// holds the shares as they were before it, and Rest comes back as the percentage for the fourth
// share.
bool stCheck(TDMQBRcCstm* DM, int K, int V, const TLK_TokuRec& R, int& Rest)
{
    return DM->CheckWariai(0, K, V, R, Rest);
}
bool stCheck(TDMQBRcCstm* DM, int K, int V, const TLK_SiireRec& R, int& Rest)
{
    return DM->CheckWariai2(0, K, V, R, Rest);
}

// The list position is the stored value: 0 is the current month, 1 the next, up to 6. Reordering
// or inserting entries would change the meaning of records already stored.
const QStringList& stMonthItems()
{
    static const QStringList items{QStringLiteral("当月"),     QStringLiteral("翌月"),     QStringLiteral("２か月後"),
                                   QStringLiteral("３か月後"), QStringLiteral("４か月後"), QStringLiteral("５か月後"),
                                   QStringLiteral("６か月後")};
    return items;
}

// A frameless panel that takes no focus, used only to group controls. Two of them lie on the same
// spot, so that one can be shown in place of the other.
TPanel* stPanel(TComponent* Owner, QWidget* P, const QString& Name, int L, int T, int W, int H)
{
    auto* p = new TPanel(Owner, P);
    p->SetName(Name);
    p->SetBevelOuter(TPanelBevel::bvNone);
    p->SetBounds(L, T, W, H);
    p->setFocusPolicy(Qt::NoFocus);
    return p;
}

// An empty edit counts as 0 and is not handed to the integer conversion.
int stNumber(const TssEdit* E)
{
    return E->Text().trimmed().isEmpty() ? 0 : E->AsInteger();
}

} // namespace

// Display form of a stored day: 0 is blank, 1 to 29 are shown as digits, and everything else, such
// as 30 or the stored 99, appears as the month end.
template <class TRec>
QString TFRMRcSettleT<TRec>::DayText(int Day)
{
    if (Day == 0)
        return QString();
    if (Day >= 1 && Day <= 29)
        return QString::number(Day);
    return TFRMRcCstmBase::MonthEndText();
}

// Reverse of DayText for typed text, except that it never returns 0: empty text, "0", "30" and
// words all give 99, the month end. A caller for whom empty means "none" must test for that first,
// as BindClosing does for the second condition.
template <class TRec>
int TFRMRcSettleT<TRec>::DayValue(const QString& Text)
{
    bool ok = false;
    const int v = Text.trimmed().toInt(&ok);
    return ok && v >= 1 && v <= 29 ? v : 99;
}

// Creates the controls first and binds them afterwards, because the binding calls need the
// finished control pointers. No record is shown here; that is left to DspKoumoku.
template <class TRec>
TFRMRcSettleT<TRec>::TFRMRcSettleT(TComponent* AOwner, QWidget* AParent) : TFRMRcCstmTab<TRec>(AOwner, AParent)
{
    this->SetName(IsToku ? QStringLiteral("FRMRcNyukin") : QStringLiteral("FRMRcCstmPay"));
    this->SetBounds(0, 0, 960, 450);
    this->PnlAll->SetBounds(0, 0, 960, 450);
    QWidget* all = this->PnlAll;
    const QString dayWord = IsToku ? QStringLiteral("日回収") : QStringLiteral("日支払");

    // ---- the agreed terms ----
    auto* gYaku = this->MakeGroup(all, QStringLiteral("gbYakujo"), QStringLiteral("約定"), 8, 4, 470, IsToku ? 126 : 96);
    auto dayEdit = [this](QWidget* P, const QString& Name, int L, int T, const QString& Hint) {
        return this->MakeDayEdit(P, Name, L, T, 40, Hint);
    };
    this->MakeLabel(gYaku, QStringLiteral("１．"), 10, 22, 30);
    edtSime1 = dayEdit(gYaku, IsToku ? QStringLiteral("edtSime1") : QStringLiteral("edtSime"), 40, 22,
                       QStringLiteral("締日"));
    this->MakeLabel(gYaku, QStringLiteral("日締め"), 84, 22, 56);
    cmbSaito1 = this->MakeList(gYaku, IsToku ? QStringLiteral("cmbSaito1") : QStringLiteral("cmbSaito"),
                               stMonthItems(), 144, 22, 100, IsToku ? QStringLiteral("回収月") : QStringLiteral("支払月"));
    edtKaisyuDay1 = dayEdit(gYaku, IsToku ? QStringLiteral("edtKaisyuDay1") : QStringLiteral("edtPayDay"), 250, 22,
                            IsToku ? QStringLiteral("回収日") : QStringLiteral("支払日"));
    this->MakeLabel(gYaku, dayWord, 294, 22, 56);
    // Top of the next row. The customer's second condition moves it down by 28, so the note-days
    // row sits at 84 there and at 56 for the supplier, which is why the group is 126 or 96 high.
    int y = 50;
    if constexpr (IsToku) {
        this->MakeLabel(gYaku, QStringLiteral("２．"), 10, y, 30);
        edtSime2 = dayEdit(gYaku, QStringLiteral("edtSime2"), 40, y, QStringLiteral("締日"));
        this->MakeLabel(gYaku, QStringLiteral("日締め"), 84, y, 56);
        cmbSaito2 = this->MakeList(gYaku, QStringLiteral("cmbSaito2"), stMonthItems(), 144, y, 100,
                                   QStringLiteral("回収月"));
        edtKaisyuDay2 = dayEdit(gYaku, QStringLiteral("edtKaisyuDay2"), 250, y, QStringLiteral("回収日"));
        this->MakeLabel(gYaku, dayWord, 294, y, 56);
        y += 28;
    }
    this->MakeLabel(gYaku, QStringLiteral("手形日数"), 10, y + 6, 80);
    edtTegata = this->MakeNumEdit(gYaku, QStringLiteral("edtTegata"), 3, 0, 999, QStringLiteral("0."), 94, y + 6, 50,
                                  QStringLiteral("手形日数"));
    this->MakeLabel(gYaku, QStringLiteral("日"), 148, y + 6, 20);

    // ---- fee, transfer kind, holidays ----
    y = IsToku ? 136 : 106;
    auto* gFee = this->MakeGroup(all, QStringLiteral("gbFee"), QStringLiteral("振込手数料"), 8, y, 230, 56);
    rbSenpo = this->MakeRadio(gFee, QStringLiteral("rbSenpo"), QStringLiteral("先方負担"), 10, 22, 100,
                              QStringLiteral("振込手数料"));
    rbTouho = this->MakeRadio(gFee, QStringLiteral("rbTouho"), QStringLiteral("当方負担"), 116, 22, 100,
                              QStringLiteral("振込手数料"));
    // Only the supplier page has these two buttons, so other code that touches them must stand
    // under the same IsToku condition.
    if constexpr (!IsToku) {
        auto* gKind = this->MakeGroup(all, QStringLiteral("gbFurikomi"), QStringLiteral("振込指定区分"), 248, y, 230, 56);
        rbBunsyo = this->MakeRadio(gKind, QStringLiteral("rbBunsyo"), QStringLiteral("文書"), 10, 22, 90,
                                   QStringLiteral("振込指定区分"));
        rbDensin = this->MakeRadio(gKind, QStringLiteral("rbDensin"), QStringLiteral("電信"), 116, 22, 90,
                                   QStringLiteral("振込指定区分"));
    }
    y += 62;
    auto* gHol = this->MakeGroup(all, QStringLiteral("gbHoliday"),
                                 IsToku ? QStringLiteral("金融機関が休日の場合の入金日")
                                        : QStringLiteral("金融機関が休日の場合の支払日"),
                                 8, y, 470, 56);
    const QString holHint = IsToku ? QStringLiteral("金融機関が休日の場合の入金日") : QStringLiteral("金融機関が休日の場合の支払日");
    rbZenEigyo = this->MakeRadio(gHol, QStringLiteral("rbZenEigyo"), QStringLiteral("前営業日"), 10, 22, 110, holHint);
    rbYotei = this->MakeRadio(gHol, QStringLiteral("rbYotei"), QStringLiteral("予定日通り"), 130, 22, 120, holHint);
    rbYokuEigyo = this->MakeRadio(gHol, QStringLiteral("rbYokuEigyo"), QStringLiteral("翌営業日"), 260, 22, 110, holHint);
    if constexpr (!IsToku) {
        y += 62;
        this->MakeLabel(all, QStringLiteral("振込手数料の計算方法"), 16, y, 160);
        cmbFEECALCKND = this->MakeList(all, QStringLiteral("cmbFEECALCKND"),
                                       {QStringLiteral("据置型"), QStringLiteral("未満手数料加算型"),
                                        QStringLiteral("以上手数料加算型")},
                                       180, y, 180, QStringLiteral("振込手数料の計算方法"));
        btnGuide = this->MakeGuideButton(all, QStringLiteral("btnGuide"), QStringLiteral("解説"), 370, y, 80);
    }

    // ---- the methods ----
    auto* gHou = this->MakeGroup(all, QStringLiteral("gbHouhou"),
                                 IsToku ? QStringLiteral("回収方法") : QStringLiteral("支払方法"), 490, 4, 460, 200);
    const QString houHint = IsToku ? QStringLiteral("回収方法") : QStringLiteral("支払方法");
    auto* pPair = stPanel(this, gHou, QStringLiteral("pnlRatePair"), 10, 22, 440, 26);
    rbGak = this->MakeRadio(pPair, IsToku ? QStringLiteral("rbRcvGak") : QStringLiteral("rbPayGak"),
                            QStringLiteral("金額で決定"), 0, 1, 120, houHint);
    rbRit = this->MakeRadio(pPair, IsToku ? QStringLiteral("rbRcvRit") : QStringLiteral("rbPayRit"),
                            QStringLiteral("割合で決定"), 130, 1, 120, houHint);
    // Has the same bounds as pnlRit below. DspKoumoku shows one of the two according to the
    // amount-or-share flag.
    pnlGak = stPanel(this, gHou, IsToku ? QStringLiteral("pnlRcvGak") : QStringLiteral("pnlPayGak"), 10, 52, 440, 140);
    const QStringList methods = IsToku ? QStringList{QStringLiteral("現金"), QStringLiteral("預金入金"),
                                                     QStringLiteral("自動集金"), QStringLiteral("手形・電債")}
                                       : QStringList{QStringLiteral("現金支払"), QStringLiteral("預金振込"),
                                                     QStringLiteral("自動引落"), QStringLiteral("手形・電債")};
    edtMaxGak = this->MakeAmountEdit(pnlGak, QStringLiteral("edtMaxGak"), 0, 2, 140, QStringLiteral("円までの額"));
    this->MakeLabel(pnlGak, QStringLiteral("円までの額"), 146, 2, 90);
    cmbHou1 = this->MakeList(pnlGak, IsToku ? QStringLiteral("cmbRcvhou1") : QStringLiteral("cmbPayhou1"), methods, 240,
                             2, 140, houHint);
    cmbOverPaySelKnd = this->MakeList(pnlGak, QStringLiteral("cmbOverPaySelKnd"),
                                      {QStringLiteral("円を超える額"), QStringLiteral("円超は全額")}, 146, 34, 130,
                                      QStringLiteral("限度額を超える額の扱い"));
    cmbHou2 = this->MakeList(pnlGak, IsToku ? QStringLiteral("cmbRcvhou2") : QStringLiteral("cmbPayhou2"), methods, 282,
                             34, 140, houHint);
    pnlMaxGak = this->MakeDisplay(pnlGak, QStringLiteral("pnlMaxGak"), 0, 34, 140, TAlignment::taRightJustify);
    pnlRit = stPanel(this, gHou, IsToku ? QStringLiteral("pnlRcvRit") : QStringLiteral("pnlPayRit"), 10, 52, 440, 140);
    const QString rit1 = IsToku ? QStringLiteral("現金入金") : QStringLiteral("現金支払");
    const QString rit2 = IsToku ? QStringLiteral("預金入金") : QStringLiteral("預金支払");
    const QString rit3 = IsToku ? QStringLiteral("自動集金") : QStringLiteral("自動引落");
    int ry = 2;
    // The tuples carry the addresses of the member pointers, so the assignment through edit sets
    // edtRit1 to edtRit3 themselves. Rows are 28 apart, at 2, 30 and 58, which leaves ry at 86 for
    // the fourth share.
    for (auto [edit, caption, name] : {std::tuple{&edtRit1, rit1, QStringLiteral("edtRit1")},
                                       std::tuple{&edtRit2, rit2, QStringLiteral("edtRit2")},
                                       std::tuple{&edtRit3, rit3, QStringLiteral("edtRit3")}}) {
        this->MakeLabel(pnlRit, caption, 0, ry, 100);
        *edit = this->MakeNumEdit(pnlRit, name, 3, 0, 100, QStringLiteral("0."), 104, ry, 50, caption);
        this->MakeLabel(pnlRit, QStringLiteral("％"), 158, ry, 24);
        ry += 28;
    }
    this->MakeLabel(pnlRit, QStringLiteral("手形・電債"), 0, ry, 100);
    // A display, not an edit: the fourth share is whatever the three typed ones leave.
    pnlRit4 = this->MakeDisplay(pnlRit, QStringLiteral("pnlRit4"), 104, ry, 50, TAlignment::taRightJustify);
    this->MakeLabel(pnlRit, QStringLiteral("％"), 158, ry, 24);

    // ---- the field cycles ----
    BindClosing(edtSime1, false);
    BindDay(edtKaisyuDay1, [](TRec& r) -> int32_t& { return stDay1(r.CSTM_Rec); });
    // Binds a list whose position is stored unchanged. Field is a plain function pointer copied
    // into the closures, since they outlive this constructor. The const_cast is needed only
    // because the accessors take a non-const record; the reading side changes nothing.
    auto bindMonth = [this](TssComboBox* Box, int32_t& (*Field)(TRec&)) {
        this->BindField(
            Box, [Field](const TRec& r) { return QVariant(Field(const_cast<TRec&>(r))); },
            [Box](const QVariant& v) { Box->SetItemIndex(v.toInt()); },
            [Box, Field](TRec& r) {
                Field(r) = Box->ItemIndex();
                return true;
            });
    };
    bindMonth(cmbSaito1, [](TRec& r) -> int32_t& { return stSight1(r.CSTM_Rec); });
    if constexpr (IsToku) {
        // The second condition exists for customers only; the flag makes BindClosing use the
        // second set of fields and lets the day be emptied.
        BindClosing(edtSime2, true);
        bindMonth(cmbSaito2, [](TRec& r) -> int32_t& { return r.CSTM_Rec.RCV_SIGHT2; });
        BindDay(edtKaisyuDay2, [](TRec& r) -> int32_t& { return r.CSTM_Rec.RCV_DAY2; });
    }
    this->BindField(
        edtTegata, [](const TRec& r) { return QVariant(stDrftDay(const_cast<TRec&>(r).CSTM_Rec)); },
        [this](const QVariant& v) {
            // Zero days are shown as blank, and a blank is stored as zero again through stNumber.
            if (v.toInt() == 0)
                edtTegata->SetText(QString());
            else
                edtTegata->SetAsInteger(v.toInt());
        },
        [this](TRec& r) {
            stDrftDay(r.CSTM_Rec) = stNumber(edtTegata);
            return true;
        });
    this->BindField(
        edtMaxGak, [](const TRec& r) { return QVariant(stMaxGak(const_cast<TRec&>(r).CSTM_Rec).ToDouble()); },
        [this](const QVariant& v) { edtMaxGak->SetAsCurrency(Currency(v.toDouble())); },
        [this](TRec& r) {
            // An emptied amount is stored as zero.
            stMaxGak(r.CSTM_Rec) = edtMaxGak->Text().trimmed().isEmpty() ? Currency() : edtMaxGak->AsCurrency();
            return true;
        });
    // Methods are stored from 1 while the list counts from 0: the last entry, position 3, is
    // stored as 4. A stored 0 gives position -1, no selection, and no selection is stored as 0
    // again.
    auto bindMethod = [this](TssComboBox* Box, int32_t& (*Field)(TRec&)) {
        this->BindField(
            Box, [Field](const TRec& r) { return QVariant(Field(const_cast<TRec&>(r))); },
            [Box](const QVariant& v) { Box->SetItemIndex(v.toInt() - 1); },
            [Box, Field](TRec& r) {
                Field(r) = Box->ItemIndex() + 1;
                return true;
            });
    };
    bindMethod(cmbHou1, [](TRec& r) -> int32_t& { return stKnd1(r.CSTM_Rec); });
    bindMethod(cmbHou2, [](TRec& r) -> int32_t& { return stKnd2(r.CSTM_Rec); });
    // Not a month, but it is also stored as its plain list position: 0 for the part above the
    // limit, 1 for the whole amount once the limit is passed.
    bindMonth(cmbOverPaySelKnd, [](TRec& r) -> int32_t& { return stOver(r.CSTM_Rec); });
    BindRatio(edtRit1, 1);
    BindRatio(edtRit2, 2);
    BindRatio(edtRit3, 3);

    // ---- the radio groups: the flag, the page again, the button's hint ----
    auto bindRadio = [this](TssRadioButton* Button, std::function<void(TRec&)> Store, bool WithGuide) {
        // BindClick must come first, because the handler it installs is picked up next and
        // wrapped. The wrapper stores the choice and then shows the button's hint, unless the page
        // is just being displayed.
        this->BindClick(Button, Store);
        const TNotifyEvent click = Button->OnClick;
        Button->OnClick = [this, click, Button, WithGuide](TObject* Sender) {
            click(Sender);
            if (WithGuide && !this->NowDispFlg)
                this->Guide(Button);
        };
    };
    // 1 means the other party bears the transfer fee, 0 that we do. The buttons of a group share
    // one store function that reads the state of the group, so it does not matter which of them
    // was clicked.
    auto fee = [this](TRec& r) { stCharge(r.CSTM_Rec) = rbTouho->Checked() ? 0 : 1; };
    bindRadio(rbSenpo, fee, true);
    bindRadio(rbTouho, fee, true);
    // 0 is the planned day, 1 the business day before, 2 the business day after.
    auto holiday = [this](TRec& r) { stHoliday(r.CSTM_Rec) = rbYotei->Checked() ? 0 : rbZenEigyo->Checked() ? 1 : 2; };
    bindRadio(rbZenEigyo, holiday, true);
    bindRadio(rbYotei, holiday, true);
    bindRadio(rbYokuEigyo, holiday, true);
    // 0 decides the method by amount, 1 by shares; the display that follows swaps the panes
    // accordingly.
    auto rate = [this](TRec& r) { stRate(r.CSTM_Rec) = rbGak->Checked() ? 0 : 1; };
    bindRadio(rbGak, rate, true);
    bindRadio(rbRit, rate, true);
    if constexpr (!IsToku) {
        // 0 is by document, 1 by wire. These two buttons are bound without a hint.
        auto kind = [this](TRec& r) { r.CSTM_Rec.KND_FURIKOMI = rbBunsyo->Checked() ? 0 : 1; };
        bindRadio(rbBunsyo, kind, false);
        bindRadio(rbDensin, kind, false);
        this->BindField(
            cmbFEECALCKND, [](const TRec& r) { return QVariant(r.CSTM_Rec.FEECALCKND); },
            [this](const QVariant& v) { cmbFEECALCKND->SetItemIndex(v.toInt() == 1 || v.toInt() == 2 ? v.toInt() : 0); },
            [this](TRec& r) {
                const int i = cmbFEECALCKND->ItemIndex();
                // Only 1 and 2 are kept. Anything else, including the -1 of an empty list, is
                // stored as 0, the first entry.
                r.CSTM_Rec.FEECALCKND = i == 1 || i == 2 ? i : 0;
                return true;
            });
    }
}

template <class TRec>
void TFRMRcSettleT<TRec>::ShowDay(TssEdit* Edit, int Day)
{
    Edit->SetText(DayText(Day));
}

// Binds a day that has no empty state: leaving the edit blank stores 99, the month end.
template <class TRec>
void TFRMRcSettleT<TRec>::BindDay(TssEdit* Edit, int32_t& (*Field)(TRec&))
{
    this->BindField(
        Edit, [Field](const TRec& r) { return QVariant(Field(const_cast<TRec&>(r))); },
        [Edit](const QVariant& v) { Edit->SetText(DayText(v.toInt())); },
        [Edit, Field](TRec& r) {
            Field(r) = DayValue(Edit->Text());
            return true;
        });
    // Entered, the day shows the stored day (the edit reads the month end as
    // 0 while it has the focus), selected, so that what is typed replaces it.
    const TNotifyEvent enter = Edit->OnEnter;
    // Wraps the handler that BindField installed. That one has to run first, because the text is
    // then rebuilt from OldValue.
    Edit->OnEnter = [this, Edit, enter](TObject* Sender) {
        enter(Sender);
        Edit->SetText(DayText(this->OldValue.toInt()));
        Edit->selectAll();
    };
}

// Binds a closing day, on which the rest of its condition depends: the store function can clear
// the whole second condition or supply a missing settlement day. Second matters on the customer
// page only.
template <class TRec>
void TFRMRcSettleT<TRec>::BindClosing(TssEdit* Edit, bool Second)
{
    auto close = [Second](TRec& r) -> int32_t& {
        if constexpr (IsToku)
            return Second ? r.CSTM_Rec.RCV_CLOSE2 : r.CSTM_Rec.RCV_CLOSE1;
        else
            return stClose1(r.CSTM_Rec);
    };
    auto day = [Second](TRec& r) -> int32_t& {
        if constexpr (IsToku)
            return Second ? r.CSTM_Rec.RCV_DAY2 : r.CSTM_Rec.RCV_DAY1;
        else
            return stDay1(r.CSTM_Rec);
    };
    this->BindField(
        Edit, [close](const TRec& r) { return QVariant(close(const_cast<TRec&>(r))); },
        [Edit](const QVariant& v) { Edit->SetText(DayText(v.toInt())); },
        [Edit, Second, close, day](TRec& r) {
            // Only the second condition can be removed by emptying its day. Month and day are
            // cleared with it, so that no remainder of the condition stays in the record. An
            // emptied first closing day falls through and becomes 99.
            if constexpr (IsToku) {
                if (Second && Edit->Text().trimmed().isEmpty()) {
                    // No second condition.
                    r.CSTM_Rec.RCV_CLOSE2 = 0;
                    r.CSTM_Rec.RCV_SIGHT2 = 0;
                    r.CSTM_Rec.RCV_DAY2 = 0;
                    return true;
                }
            }
            close(r) = DayValue(Edit->Text());
            // A condition needs a settlement day. With 20 typed as the closing day and no day
            // stored yet, the record gets 20 and 99, and the page shows the month end.
            if (day(r) == 0)
                day(r) = 99;
            return true;
        });
    // Both handlers are copied before they are replaced; the new ones call the copies.
    const TNotifyEvent enter = Edit->OnEnter;
    const TNotifyEvent exit = Edit->OnExit;
    Edit->OnEnter = [this, Edit, enter](TObject* Sender) {
        enter(Sender);
        Edit->SetText(DayText(this->OldValue.toInt()));
        Edit->selectAll();
    };
    // The re-display may just have enabled the month list: Enter goes there.
    Edit->OnExit = [this, Edit, exit](TObject* Sender) {
        // Read before the bound exit runs, so that nothing done in there can alter the answer.
        // With F1 the focus is left alone.
        const bool f1 = this->LastKeyIsF1();
        exit(Sender);
        if (!f1 && this->FHost)
            this->FHost->ChangeFocus(Edit);
    };
}

// Written by hand instead of through BindField, because one entry changes two fields and the check
// can refuse it. OldValue holds the stored hundredths here, not the percent on screen.
template <class TRec>
void TFRMRcSettleT<TRec>::BindRatio(TssEdit* Edit, int Kind)
{
    Edit->OnEnter = [this, Kind](TObject* Sender) {
        TRec r = this->TakeRec();
        this->OldValue = stRit(r.CSTM_Rec, Kind);
        this->Guide(Sender);
    };
    Edit->OnExit = [this, Edit, Kind](TObject*) {
        // Puts back the share from before the entry: a stored 2500 is shown as 25.
        auto back = [this, Edit] { Edit->SetAsInteger(this->OldValue.toInt() / 100); };
        bool refused = false;
        try {
            if (this->LastKeyIsF1()) {
                back();
            } else {
                // Works on a local record. The host sees the change only through GiveRec, so a
                // refused share leaves the host's record as it was.
                TRec r = this->TakeRec();
                const int v = stNumber(Edit);
                int rest = 0;
                if (!stCheck(this->FDM, Kind, v, r, rest)) {
                    // The three typed shares may not pass 100 %.
                    back();
                    refused = true;
                    Edit->SetFocus();
                } else {
                    // If 30 is typed and the check returns a rest of 70, the record gets 3000 here
                    // and 7000 in the fourth share. Both are stored together so that the shares
                    // keep adding up.
                    stRit(r.CSTM_Rec, Kind) = v * 100;
                    stRit(r.CSTM_Rec, 4) = rest * 100;
                    this->GiveRec(r);
                }
            }
        } catch (...) {
            // After an exception the page is brought back in line with the host's record before
            // the error goes on to the caller.
            this->DspKoumoku(this->TakeRec());
            throw;
        }
        // Runs after F1, a refusal and a stored value alike; it is also what refreshes the fourth
        // share's display.
        this->DspKoumoku(this->TakeRec());
        // After a refusal the focus is back in this edit, so its hint stays.
        if (!refused)
            this->ClearGuide();
    };
}

// Shows the whole record inside GuardedDisplay and sets the dependent enabled states from the same
// values, so the two cannot drift apart.
template <class TRec>
void TFRMRcSettleT<TRec>::DspKoumoku(const TRec& ARec)
{
    this->GuardedDisplay([&] {
        // A copy, because the accessors want a non-const record; the caller's record is not
        // touched.
        TRec rec = ARec;
        auto& c = rec.CSTM_Rec;
        // Closing day 0 means that there is no condition. Settlement day and month are then blank
        // and disabled, and the closing day has to be entered first.
        const bool first = stClose1(c) != 0;
        if (first) {
            ShowDay(edtSime1, stClose1(c));
            ShowDay(edtKaisyuDay1, stDay1(c));
            cmbSaito1->SetItemIndex(stSight1(c));
        } else {
            edtSime1->SetText(QString());
            edtKaisyuDay1->SetText(QString());
            cmbSaito1->SetItemIndex(-1);
        }
        edtKaisyuDay1->SetEnabled(first);
        cmbSaito1->SetEnabled(first);
        if constexpr (IsToku) {
            const bool second = c.RCV_CLOSE2 != 0;
            // The second closing day can be entered as soon as the first condition exists; its
            // month and day wait for the second closing day itself.
            edtSime2->SetEnabled(first);
            if (second) {
                ShowDay(edtSime2, c.RCV_CLOSE2);
                ShowDay(edtKaisyuDay2, c.RCV_DAY2);
                cmbSaito2->SetItemIndex(c.RCV_SIGHT2);
            } else {
                edtSime2->SetText(QString());
                edtKaisyuDay2->SetText(QString());
                cmbSaito2->SetItemIndex(-1);
            }
            edtKaisyuDay2->SetEnabled(second);
            cmbSaito2->SetEnabled(second);
        }
        if (stDrftDay(c) == 0)
            edtTegata->SetText(QString());
        else
            edtTegata->SetAsInteger(stDrftDay(c));

        // Only 1 counts as borne by the other party; any other stored value is shown as borne by
        // us.
        const bool senpo = stCharge(c) == 1;
        rbSenpo->SetChecked(senpo);
        rbTouho->SetChecked(!senpo);
        if constexpr (!IsToku) {
            // The fee calculation applies only when the other party bears the fee. Otherwise the
            // list is disabled and blank, while the stored kind stays in the record.
            cmbFEECALCKND->SetEnabled(senpo);
            cmbFEECALCKND->SetItemIndex(!senpo ? -1 : c.FEECALCKND == 1 || c.FEECALCKND == 2 ? c.FEECALCKND : 0);
            rbDensin->SetChecked(c.KND_FURIKOMI != 0);
            rbBunsyo->SetChecked(c.KND_FURIKOMI == 0);
        }
        const int hol = stHoliday(c);
        rbYotei->SetChecked(hol == 0);
        rbZenEigyo->SetChecked(hol == 1);
        // Takes every value other than 0 and 1, so one button of the group is checked whatever the
        // record holds.
        rbYokuEigyo->SetChecked(hol != 0 && hol != 1);

        edtMaxGak->SetAsCurrency(stMaxGak(c));
        // Repeats the limit at the start of the second row, so that it reads as a sentence with
        // the list beside it; 1500000 appears as 1,500,000.
        pnlMaxGak->SetCaption(FormatFloat(QStringLiteral("###,###,##0"), stMaxGak(c).ToDouble()));
        cmbHou1->SetItemIndex(stKnd1(c) - 1);
        cmbHou2->SetItemIndex(stKnd2(c) - 1);
        // Hundredths back to whole percent; the integer division drops any fraction.
        edtRit1->SetAsInteger(stRit(c, 1) / 100);
        edtRit2->SetAsInteger(stRit(c, 2) / 100);
        edtRit3->SetAsInteger(stRit(c, 3) / 100);
        pnlRit4->SetCaption(QString::number(stRit(c, 4) / 100));

        // Buttons and panes are set from one flag. As the panes overlap, exactly one of them must
        // be visible.
        const bool byRate = stRate(c) != 0;
        rbRit->SetChecked(byRate);
        rbGak->SetChecked(!byRate);
        pnlRit->SetVisible(byRate);
        pnlGak->SetVisible(!byRate);
        cmbOverPaySelKnd->SetItemIndex(stOver(c));
    });
}

// The member bodies are in this source file, so the two record types are instantiated here. A
// further record type would need its own line as well as its own set of accessors and stCheck.
template class TFRMRcSettleT<TLK_TokuRec>;
template class TFRMRcSettleT<TLK_SiireRec>;
