// The stock slip inputs: creation, layout, start, display and the modes.
#include "inventory/QBIPNyuSyuBase.h"

#include "controls/ssSlipControls.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "inventory/QBInventoryHooks.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QApplication>
#include <algorithm>
#include <QMetaObject>

namespace {

using SlipCtl::Lbl;
using SlipCtl::Pnl;

// A Format makes a whole-number field of Digits digits. Without one the edit takes text and Digits
// is its greatest length in characters.
TssEdit* Edt(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Hint, int X, int Y, int W,
             int Digits, const QString& Format = QString())
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetHint(Hint);
    e->SetBounds(X, Y, W, 22);
    if (!Format.isEmpty()) {
        e->SetInputMode(TInputMode::imNumeric);
        e->SetMaxLenSeisu(Digits);
        e->SetMaxLenSyosu(0);
        e->SetMaxLenMoji(Digits);
        e->SetNumSpaceOK(true);
        e->SetNumFormat(Format);
    } else {
        e->SetMaxLenMoji(Digits);
    }
    return e;
}


} // namespace

// The order counts. Family is set before the Build methods, which branch on it, pnlForm is made
// before the panels it holds, and the events are bound once the controls exist. qryDispSlip gets
// no owner because the unique_ptr deletes it, and an owner would delete it a second time.
TFMQBIPNyuSyuBase::TFMQBIPNyuSyuBase(TComponent* AOwner, TNyuSyuFamily AFamily)
    : TFMQBIPSlipFrame(AOwner), Family(AFamily)
{
    KeyPreview = true;
    MList = NewMeisaiList();
    CurrSokoList = NewSokoList();
    qryDispSlip = std::make_unique<TFDQuery>(nullptr);
    pnlForm = Pnl(this, this, QStringLiteral("pnlForm"), 0, 96, 1024, 520);
    BuildHead();
    BuildLines();
    BuildFooter();
    BindEvents();
    BindLineEvents();
    SetClientSize(1024, 700);
}

// Takes the form apart in dependency order: first the flag and the focus watch, so that focus
// changes during the teardown no longer reach the form, then the grid control's hold on the line
// list, and the lists themselves after the close callback has run.
TFMQBIPNyuSyuBase::~TFMQBIPNyuSyuBase()
{
    FDestroying = true;
    QObject::disconnect(FFocusWatch);
    // The grid control must let go of the list before MeisaiList_Free, or it would be left
    // pointing at freed lines.
    if (GridCtrl)
        GridCtrl->SetList(nullptr);
    if (FOnCloseSlip) {
        // Moved out of the member before the call, so the callback cannot be started again through
        // the form while it runs.
        TNotifyEvent cb = std::move(FOnCloseSlip);
        cb(this);
    }
    MeisaiRec_FreeLists(CurrRec);
    MeisaiList_Free(MList);
    MList = nullptr;
    delete CurrSokoList;
    CurrSokoList = nullptr;
}

// ---- what the family member tells ----------------------------------------------------

int TFMQBIPNyuSyuBase::StartKind() const
{
    switch (Family) {
    case TNyuSyuFamily::Nyuko: return 13;
    case TNyuSyuFamily::Syuko: return 12;
    default: return 17;
    }
}

// The kind behind an entry of the slip type box: 0 is the ordinary slip, 1 the return. The entries
// have to be added in this order in BuildHead, and DispSlip uses ComboKind(1) to find the entry
// for a loaded slip.
int TFMQBIPNyuSyuBase::ComboKind(int Item) const
{
    if (Family == TNyuSyuFamily::Nyuko)
        return Item == 1 ? 14 : 13;
    return Item == 1 ? 11 : 12;
}

QString TFMQBIPNyuSyuBase::WindowCaption(int Mode) const
{
    // The row is the family's numeric value and the column the mode: input, inquiry, correction.
    // Reordering the family enum would mix up the captions. Modes outside 0 to 2 take the nearest
    // column.
    static const char* const captions[3][3] = {
        {"仕入先からの入庫・取引の入力", "仕入先からの入庫伝票の問合せ", "仕入先からの入庫・取引の訂正"},
        {"得意先への出庫・取引の入力", "得意先への出庫伝票の問合せ", "得意先への出庫・取引の訂正"},
        {"倉庫間振替", "倉庫間振替伝票の問合せ", "倉庫間振替の訂正"}};
    return QString::fromUtf8(captions[int(Family)][std::clamp(Mode, 0, 2)]);
}

QString TFMQBIPNyuSyuBase::StatusCaption(int Kind) const
{
    switch (Kind) {
    case 11: return QStringLiteral("出庫返品（入庫）伝票");
    case 12: return QStringLiteral("出庫伝票");
    case 13: return QStringLiteral("入庫伝票");
    case 14: return QStringLiteral("入庫返品（出庫）伝票");
    default: return QStringLiteral("倉庫間振替伝票");
    }
}

QString TFMQBIPNyuSyuBase::DateCaption(int Kind) const
{
    if (Family == TNyuSyuFamily::Furikae)
        return QStringLiteral("振替日");
    // The wording follows the direction of the goods, not the family. Kind 11, a return of issued
    // goods, brings goods in and is worded like receipt 13, while return 14 sends goods out like
    // issue 12. SuuCaption and HeadColor split the kinds the same way.
    return Kind == 13 || Kind == 11 ? QStringLiteral("受入日") : QStringLiteral("振出日");
}

QString TFMQBIPNyuSyuBase::SuuCaption(int Kind) const
{
    if (Family == TNyuSyuFamily::Furikae)
        return QStringLiteral("振替数量");
    return Kind == 13 || Kind == 11 ? QStringLiteral("入庫数量") : QStringLiteral("出庫数量");
}

TColor TFMQBIPNyuSyuBase::HeadColor(int Kind) const
{
    // Red sits in the lowest byte: (179, 71, 89) becomes 179 + 71 * 256 + 89 * 65536 = 5851059.
    // SetCaptions takes the bytes apart in the same order.
    auto rgb = [](int R, int G, int B) { return TColor(R + G * 256 + B * 65536); };
    if (Family == TNyuSyuFamily::Furikae)
        return rgb(179, 71, 89);
    return Kind == 13 || Kind == 11 ? rgb(89, 60, 18) : rgb(4, 75, 89);
}

// The number series StartWithPartner passes to GetSlipNo, one for each family.
int TFMQBIPNyuSyuBase::NumberingKind() const
{
    switch (Family) {
    case TNyuSyuFamily::Nyuko: return 6;
    case TNyuSyuFamily::Syuko: return 5;
    default: return 7;
    }
}

QString TFMQBIPNyuSyuBase::RightsMenuId() const
{
    switch (Family) {
    case TNyuSyuFamily::Nyuko: return QStringLiteral("Y2_5");
    case TNyuSyuFamily::Syuko: return QStringLiteral("Y2_6");
    default: return QStringLiteral("Y2_7");
    }
}

QString TFMQBIPNyuSyuBase::PartnerWord() const
{
    return IsToku() ? QStringLiteral("得意先") : QStringLiteral("仕入先");
}

int TFMQBIPNyuSyuBase::LineKeta(const TMeisai_Rec& L) const
{
    // A transfer uses the larger of the sales and purchase decimals: 0 and 2 give 2, so no digits
    // are lost whichever side keeps the finer unit.
    switch (Family) {
    case TNyuSyuFamily::Nyuko: return L.WKG_SI_SURYO_KETA;
    case TNyuSyuFamily::Syuko: return L.WKG_UR_SURYO_KETA;
    default: return std::max(L.WKG_UR_SURYO_KETA, L.WKG_SI_SURYO_KETA);
    }
}

TkndSuryo TFMQBIPNyuSyuBase::SuryoMode() const
{
    // Decided by the slip's current kind, so it changes when a slip turns into a return. Among the
    // transfer kinds just 15 gives the receiving mode; 16, 17 and any unknown kind take the
    // default.
    switch (Slip_Rec.KND_DENPYO_INP) {
    case 13: return srNyuko;
    case 14: return srNyukoMod;
    case 12: return srSyuko;
    case 11: return srSyukoMod;
    case 15: return srFuriUke;
    default: return srFuriFuri;
    }
}

// ---- layout ------------------------------------------------------------------------

void TFMQBIPNyuSyuBase::BuildHead()
{
    pnlHead = Pnl(this, pnlForm, QStringLiteral("pnlHead"), 4, 0, 1016, 96);
    const QString six = QStringLiteral("000000");
    // A transfer gets the two warehouse fields, the other families the slip type box and the
    // partner. Later code tests these pointers instead of the family, so a control must be made in
    // its own branch alone.
    if (Family == TNyuSyuFamily::Furikae) {
        pnlSokoCD = Pnl(this, pnlHead, QStringLiteral("pnlSokoCD"), 0, 0, 640, 52);
        Lbl(this, pnlSokoCD, QString(), QStringLiteral("振出倉庫"), 4, 4, 70);
        edtFriSokoCD = Edt(this, pnlSokoCD, QStringLiteral("edtFriSokoCD"), QStringLiteral("振出倉庫とする倉庫コード"), 78,
                           2, 70, 6, six);
        lblFriSokoNM = Lbl(this, pnlSokoCD, QStringLiteral("lblFriSokoNM"), QString(), 152, 4, 220);
        Lbl(this, pnlSokoCD, QString(), QStringLiteral("在庫数量"), 380, 4, 64);
        lblStockFriRow = Lbl(this, pnlSokoCD, QStringLiteral("lblStockFriRow"), QStringLiteral("行目"), 448, 4, 60);
        lblStockFri = Lbl(this, pnlSokoCD, QStringLiteral("lblStockFri"), QString(), 512, 4, 120);
        Lbl(this, pnlSokoCD, QString(), QStringLiteral("受入倉庫"), 4, 28, 70);
        edtUkeSokoCD = Edt(this, pnlSokoCD, QStringLiteral("edtUkeSokoCD"), QStringLiteral("受入倉庫とする倉庫コード"), 78,
                           26, 70, 6, six);
        lblUkeSokoNM = Lbl(this, pnlSokoCD, QStringLiteral("lblUkeSokoNM"), QString(), 152, 28, 220);
        Lbl(this, pnlSokoCD, QString(), QStringLiteral("在庫数量"), 380, 28, 64);
        lblStockUkeRow = Lbl(this, pnlSokoCD, QStringLiteral("lblStockUkeRow"), QStringLiteral("行目"), 448, 28, 60);
        lblStockUke = Lbl(this, pnlSokoCD, QStringLiteral("lblStockUke"), QString(), 512, 28, 120);
    } else {
        Lbl(this, pnlHead, QString(), QStringLiteral("伝票区分"), 4, 4, 70);
        cmbDenpyoKubun = new TssComboBox(this, pnlHead);
        cmbDenpyoKubun->SetName(QStringLiteral("cmbDenpyoKubun"));
        cmbDenpyoKubun->SetStyle(csDropDownList);
        cmbDenpyoKubun->SetBounds(78, 2, 150, 22);
        // Ordinary slip first, return second, as ComboKind expects.
        if (Family == TNyuSyuFamily::Nyuko) {
            cmbDenpyoKubun->SetHint(QStringLiteral("仕入先からの入庫の伝票区分"));
            cmbDenpyoKubun->AddItem(QStringLiteral("入庫伝票"));
            cmbDenpyoKubun->AddItem(QStringLiteral("入庫返品(出庫)"));
        } else {
            cmbDenpyoKubun->SetHint(QStringLiteral("得意先への出庫の伝票区分"));
            cmbDenpyoKubun->AddItem(QStringLiteral("出庫伝票"));
            cmbDenpyoKubun->AddItem(QStringLiteral("出庫返品(入庫)"));
        }
        lblCstmT = Lbl(this, pnlHead, QString(), PartnerWord(), 4, 28, 70);
        edtCstmCD = Edt(this, pnlHead, QStringLiteral("edtCstmCD"), PartnerWord() + QStringLiteral("コード"), 78, 26, 70,
                        6, six);
        lblCstmNM = Lbl(this, pnlHead, QStringLiteral("lblCstmNM"), QString(), 152, 28, 300);
        lblBranchNM = Lbl(this, pnlHead, QStringLiteral("lblBranchNM"), QString(), 456, 28, 200);
    }
    const int y3 = 52;
    Lbl(this, pnlHead, QString(), Family == TNyuSyuFamily::Furikae ? QStringLiteral("　担当者") : QStringLiteral("担当者"),
        4, y3 + 2, 70);
    edtTantoCD = Edt(this, pnlHead, QStringLiteral("edtTantoCD"), QStringLiteral("担当者コード"), 78, y3, 70, 6, six);
    lblTantoNM = Lbl(this, pnlHead, QStringLiteral("lblTantoNM"), QString(), 152, y3 + 2, 200);
    Lbl(this, pnlHead, QString(), QStringLiteral("部門"), 360, y3 + 2, 40);
    edtClssCD = Edt(this, pnlHead, QStringLiteral("edtClssCD"), QStringLiteral("部門コード"), 404, y3, 50, 3,
                    QStringLiteral("000"));
    lblClssNM = Lbl(this, pnlHead, QStringLiteral("lblClssNM"), QString(), 458, y3 + 2, 180);
    Lbl(this, pnlHead, QString(), QStringLiteral("伝票番号"), 700, 4, 70);
    Lbl(this, pnlHead, QString(), QStringLiteral("No."), 774, 4, 26);
    // Made without a number format because the slip number is kept as a text of six characters. It
    // is aligned right to look like a number.
    edtSlipNo = Edt(this, pnlHead, QStringLiteral("edtSlipNo"), QStringLiteral("伝票番号"), 804, 2, 80, 6);
    edtSlipNo->SetInputMode(TInputMode::imX_Hankaku);
    edtSlipNo->SetAlignment(TAlignment::taRightJustify);
    lblYMD = Lbl(this, pnlHead, QStringLiteral("lblYMD"), QString(), 700, 28, 70);
    ipdYMD = new TaaInputDate(this, pnlHead);
    ipdYMD->SetName(QStringLiteral("ipdYMD"));
    ipdYMD->SetHint(QStringLiteral("日付"));
    ipdYMD->SetDisplayFormat(dfNNYYMMDD);
    // An era date or a Western one: the era part offers "西暦" first.
    ipdYMD->SetSeiWaExchange(true);
    ipdYMD->SetSpaceOK(true);
    ipdYMD->SetInFocus(ifYY);
    ipdYMD->SetBounds(774, 24, 220, 30);
    // VCL runs Loaded after a form's stored properties have been read. This control is built in
    // code, so the call is made by hand, once its properties are set.
    ipdYMD->Loaded();
    lblSlipStatus = Lbl(this, pnlHead, QStringLiteral("lblSlipStatus"), QString(), 700, 54, 240);
    lblHenpin = Lbl(this, pnlHead, QStringLiteral("lblHenpin"), QStringLiteral("返品"), 950, 54, 50);
    lblHenpin->setStyleSheet(QStringLiteral("color: red;"));
    lblHenpin->hide();
}

void TFMQBIPNyuSyuBase::BuildLines()
{
    pnlMidasi = Pnl(this, pnlForm, QStringLiteral("pnlMidasi"), 4, 100, 1016, 22);
    pnlMidasi->setAutoFillBackground(true);
    struct T {
        const char* Text;
        int X, W;
    };
    // The titles stand 25 pixels to the right of their edits in pnlLine: the code edit is at 2 and
    // its title at 27, the name edit at 146 and its title at 171. Moving an edit means moving its
    // title as well, and the quantity and memo titles follow the same rule.
    static const T titles[] = {{"行", 0, 23},       {"コード", 27, 140},   {"商　品　名", 171, 290},
                               {"規　　　　格", 465, 170}, {"単 位", 639, 56}};
    for (const auto& t : titles)
        Lbl(this, pnlMidasi, QString(), QString::fromUtf8(t.Text), t.X, 1, t.W)->setStyleSheet(QStringLiteral("color: white;"));
    lblSuuTitle = Lbl(this, pnlMidasi, QStringLiteral("lblSuuTitle"), QString(), 699, 1, 120);
    lblSuuTitle->setStyleSheet(QStringLiteral("color: white;"));
    lblTekiyoTitle = Lbl(this, pnlMidasi, QStringLiteral("lblTekiyoTitle"), QStringLiteral("行　　摘　　要"),
                         kMemoLeft + 25, 1, 180);
    lblTekiyoTitle->setStyleSheet(QStringLiteral("color: white;"));
    MakeLineGrid(pnlForm, 4, 122, 300, 21);
    MakeLinePanel(990, 21);
    edtGoodsCD = Edt(this, pnlLine, QStringLiteral("edtGoodsCD"), QStringLiteral("商品コード"), 2, 0, 140, 16);
    SetGoodsCodeInput(edtGoodsCD);
    edtGoodsNM = Edt(this, pnlLine, QStringLiteral("edtGoodsNM"), QStringLiteral("商品名"), 146, 0, 290, 32);
    edtGoodsType = Edt(this, pnlLine, QStringLiteral("edtGoodsType"), QStringLiteral("規格"), 440, 0, 170, 20);
    edtUnit = Edt(this, pnlLine, QStringLiteral("edtUnit"), QStringLiteral("単位"), 614, 0, 56, 6);
    // These three just show what belongs to the goods code. They are disabled and outside the tab
    // order, and StartSlip leaves them out of the input items.
    for (TssEdit* e : {edtGoodsNM, edtGoodsType, edtUnit}) {
        e->SetReadOnly(true);
        e->SetEnabled(false);
        e->SetTabStop(false);
    }
    edtSuu = new TssEdit(this, pnlLine);
    edtSuu->SetName(QStringLiteral("edtSuu"));
    edtSuu->SetHint(Family == TNyuSyuFamily::Furikae ? QStringLiteral("振出倉庫から受入倉庫への振替数量")
                                                     : QStringLiteral("数量"));
    edtSuu->SetBounds(674, 0, 120, 21);
    edtSuu->SetInputMode(TInputMode::imNumeric);
    edtSuu->SetAlignment(TAlignment::taRightJustify);
    edtSuu->SetNumSpaceOK(true);
    // Starts with eight whole digits and no decimals.
    edtSuu->SetMaxLenSeisu(8);
    edtSuu->SetMaxLenSyosu(0);
    edtSuu->SetMaxLenMoji(8);
    edtSuu->SetNumFormat(QStringLiteral("#,0"));
    pnlTekiyo = Pnl(this, pnlLine, QStringLiteral("pnlTekiyo"), kMemoLeft, 0, kMemoWidth, 21);
    edtTekiyo = Edt(this, pnlTekiyo, QStringLiteral("edtTekiyo"), QStringLiteral("行摘要"), 0, 0, kMemoWidth, 40);
    edtTekiyo->SetInputMode(TInputMode::imX_Konzai);
    SetMemoOpen(false);

    // Comes last, when the grid, the line panel and the line's edits have been made.
    MakeGridControl();
}

void TFMQBIPNyuSyuBase::BuildFooter()
{
    pnlFooter = Pnl(this, pnlForm, QStringLiteral("pnlFooter"), 4, 428, 1016, 80);
    pnlFooter->SetBevelOuter(TPanelBevel::bvLowered);
    // A transfer shows stock beside its two warehouses in the head, so it gets no stock labels
    // here. ShowStockFooter and SetDispMode therefore test these pointers before using them.
    if (Family != TNyuSyuFamily::Furikae) {
        lblStockTitle = Lbl(this, pnlFooter, QStringLiteral("lblStockTitle"), QStringLiteral("在庫数量"), 4, 4, 70);
        lblStockRow = Lbl(this, pnlFooter, QStringLiteral("lblStockRow"), QString(), 80, 4, 60);
        lblStockSu = Lbl(this, pnlFooter, QStringLiteral("lblStockSu"), QString(), 144, 4, 200);
    }
    Lbl(this, pnlFooter, QString(), QStringLiteral("伝票摘要"), 4, 32, 70);
    edtOTLN = Edt(this, pnlFooter, QStringLiteral("edtOTLN"), QStringLiteral("伝票摘要"), 80, 30, 520, 52);
    edtOTLN->SetInputMode(TInputMode::imX_Konzai);
    lblInpTantoT = Lbl(this, pnlFooter, QString(), QStringLiteral("入力担当"), 620, 32, 70);
    lblInpTanto = Lbl(this, pnlFooter, QStringLiteral("lblInpTanto"), QString(), 694, 32, 200);
}

// ---- start -------------------------------------------------------------------------

void TFMQBIPNyuSyuBase::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    if (cmbDenpyoKubun)
        cmbDenpyoKubun->SetItemIndex(0);
    // Nothing can be entered between showing the window and loading the slip. SetEditMode or
    // SetDispMode enables the panel again.
    pnlForm->SetEnabled(false);
    // The window never shows the base form's caption, not even for the
    // moment before the slip is loaded.
    SetCaptions();
}

void TFMQBIPNyuSyuBase::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    StartSlip();
}

// Brings the model's first slip into the form. An empty model is filled first, by reading
// Denpyo_ID for display or with defaults otherwise. A model that already holds a slip is used as
// it stands.
void TFMQBIPNyuSyuBase::LoadSlipFromModel()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (M->GetSlipCount() == 0) {
        if (M->Mode == SMode_Disp)
            M->Read_NSSlipData(M->Denpyo_ID);
        else
            M->SetDefaultData();
    }
    const TSlip_Rec s = M->GetSlipRec(0);
    // The record copy carries the model's list pointers. The form keeps its own line list and
    // drops Tegata_List, so that it does not hold lists belonging to the model; the lines are
    // copied into MList.
    TObj_List* keep = Slip_Rec.Meisai_List;
    Slip_Rec = s;
    Slip_Rec.Meisai_List = keep;
    Slip_Rec.Tegata_List = nullptr;
    MeisaiList_Copy(s.Meisai_List, MList);
}

// Fills in what the slip does not store, from the masters. Mark is set for slips that will be
// entered or corrected and flags their lines' quantities as present; a slip that is just displayed
// is not marked. Partner codes of 0 or less and 999999 are not looked up.
void TFMQBIPNyuSyuBase::RefreshFromMasters(bool Mark)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (Family == TNyuSyuFamily::Nyuko && Slip_Rec.CSTM_CD > 0 && Slip_Rec.CSTM_CD != 999999)
        M->SetInfo_Sire(Slip_Rec.CSTM_CD, Slip_Rec, false);
    else if (Family == TNyuSyuFamily::Syuko && Slip_Rec.CSTM_CD > 0 && Slip_Rec.CSTM_CD != 999999)
        M->SetInfo_Toku(Slip_Rec.CSTM_CD, Slip_Rec, false, false);
    if (Family == TNyuSyuFamily::Furikae) {
        // A transfer shows and stores its warehouses' names as stored; only
        // their kinds, which the stock figures need, come from the master.
        const TSlip_Rec stored = Slip_Rec;
        if (Slip_Rec.FRI_SOKO_CD)
            M->SetInfo_Soko(true, Slip_Rec.FRI_SOKO_CD, Slip_Rec, false);
        if (Slip_Rec.UKE_SOKO_CD)
            M->SetInfo_Soko(false, Slip_Rec.UKE_SOKO_CD, Slip_Rec, false);
        std::copy(std::begin(stored.FRI_SOKO_NM), std::end(stored.FRI_SOKO_NM), std::begin(Slip_Rec.FRI_SOKO_NM));
        std::copy(std::begin(stored.UKE_SOKO_NM), std::end(stored.UKE_SOKO_NM), std::begin(Slip_Rec.UKE_SOKO_NM));
    }
    // Remembers the last set head met on the way down, so components must follow their head in the
    // list. A component with no head before it is left as it is.
    TMeisai_Rec head{};
    for (int i = 0; i < MList->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(MList, i);
        if (L.GOODS_SEQ > 0)
            M->SetInfo_GoodsBySEQ(L.GOODS_SEQ, L, false);
        if (Mark)
            L.WK_IS_SUURYO = true;
        // A component reads its quantity per set from its head's set.
        if (L.KND_SET_GOODS == 1)
            head = L;
        else if (L.KND_SET_GOODS == 2 && head.GOODS_SEQ > 0) {
            TFDQuery* q = nullptr;
            if (M->GetQuery_GodsSet(head.GOODS_SEQ, q)) {
                // Searches the head's set for this component. If the set does not contain it,
                // WKS_GOODS_SU keeps the value it had.
                for (q->First(); !q->Eof(); q->Next())
                    if (q->FieldByName(QStringLiteral("GOODS_SEQ"))->GetAsInteger() == L.GOODS_SEQ) {
                        L.WKS_GOODS_SU = SlipQtyFromColumn(q->FieldByName(QStringLiteral("GOODS_SU"))->GetAsLargeInt());
                        break;
                    }
            }
        }
        // L is a copy of the line, so without this write the looked-up values would be lost.
        MeisaiList_Update(MList, i, L);
    }
}

// Starts a slip in any mode: load it, put in the defaults of a new one, show it, let the start
// method choose partner or goods, then show it again and switch to display or entry. It runs for
// the first slip and again from ResetSlip for the following ones.
void TFMQBIPNyuSyuBase::StartSlip()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (!M)
        return;
    M->CloseDataSets();
    // Done once per form. The order of FldAllItems is significant: FirstInputItem walks it and
    // takes the first usable field. IsInp_BaraSu is read just here, so a later change of that
    // setting does not reach an open form.
    if (!FInputItemsSet) {
        FInputItemsSet = true;
        if (Family == TNyuSyuFamily::Furikae)
            FldAllItems = {edtFriSokoCD, edtUkeSokoCD, edtTantoCD, edtClssCD, edtSlipNo,
                           ipdYMD,       edtGoodsCD,   edtSuu,     edtTekiyo, edtOTLN};
        else
            FldAllItems = {cmbDenpyoKubun, edtCstmCD, edtTantoCD, edtClssCD, edtSlipNo,
                           ipdYMD,         edtGoodsCD, edtSuu,    edtTekiyo, edtOTLN};
        FldSelItems = FldAllItems;
        DM_CTRLINFO->Refresh();
        IsInp_BaraSu = DM_CTRLINFO->AsInteger(QStringLiteral("IS_INP_BARA_SU")) == 1;
    }
    LoadSlipFromModel();
    // 999 and 999999 stand for no section and no person in charge: DispSlip shows them blank and
    // SetEditMode looks for them to place the cursor. A copied slip skips this and keeps the
    // values it was copied with.
    if (M->Mode == SMode_New && !IsCopyDenpyo) {
        Slip_Rec.TRD_YMD = M->Init_YMD;
        Slip_Rec.CLSS_CD = 999;
        Slip_Rec.TANTO_CD = 999999;
        Slip_Rec.KND_MEISAI_INP = 1;
        Slip_Rec.KND_DENPYO_INP = StartKind();
    }
    // The lists a start may open (the goods of a transfer, the partners
    // and goods of the list method) show over a window that already names
    // the slip and its date.
    DispSlip();
    // A copied or corrected slip is refreshed and recalculated. A displayed one is refreshed but
    // not recalculated. A new one goes to the start of its family or entry pattern.
    if (IsCopyDenpyo || M->Mode == SMode_Edit) {
        RefreshFromMasters(true);
        RecalcSlip();
    } else if (M->Mode == SMode_Disp) {
        RefreshFromMasters(false);
    } else if (Family == TNyuSyuFamily::Furikae) {
        StartTransfer();
    } else if (M->Pattern == SPattern_LIST) {
        StartByList();
    } else {
        StartByCode();
    }
    // The selection lists can ask for the slip to be closed by setting IsCloseSlip. Nothing below
    // may run after that.
    if (CloseIfAsked())
        return;
    // Every slip starts on its first line, and so does the stock line's row
    // (with the line editing off, the move enters and leaves no line).
    GridCtrl->SetEditMode(false);
    sgrMeisai->SetRow(0);
    sgrMeisai->SetTopRow(0);
    // Needs the row set just before, since the stock shown belongs to the current line.
    DispLineStock();
    // Shown a second time because the start may have filled in the partner, the slip number and
    // lines since the first display.
    DispSlip();
    if (M->Mode == SMode_Disp)
        SetDispMode();
    else
        SetEditMode();
}

// Puts the partner into a new slip, with the customer or supplier data that belongs to it, then
// takes a slip number and recalculates.
void TFMQBIPNyuSyuBase::StartWithPartner(int Code)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    Slip_Rec.CSTM_CD = Code;
    if (IsToku())
        M->SetInfo_Toku(Code, Slip_Rec, true, false);
    else
        M->SetInfo_Sire(Code, Slip_Rec, true);
    // The number is fetched here, when the partner is known. A start that gets no partner takes no
    // number at this point.
    StrToFixed(Slip_Rec.SLIP_NO, 6, M->GetSlipNo(NumberingKind()));
    RecalcSlip();
}

// Lets the user choose several goods and adds them as lines. Side and Code name the partner whose
// goods are offered; a transfer passes an empty side and 0.
void TFMQBIPNyuSyuBase::AddGoodsFromList(const QString& Side, int Code, const QString& Kind)
{
    DMQBPRMSlip->CloseDataSets();
    int r = 0;
    // An installed hook takes the place of the selection window. Both ways deliver a result code
    // and the chosen goods in GoodsList, so the handling below is the same.
    if (QBInventoryHooks().SelectGoodsList) {
        r = QBInventoryHooks().SelectGoodsList(this, Side, Code, GoodsList);
    } else {
        std::unique_ptr<TFMQBSLGOODS> f(new TFMQBSLGOODS(this));
        f->SetLK_APRecord(SLGOODS_AP_Rec);
        f->LK_IsDspF10 = true;
        // Goes both ways: it carries the goods chosen so far into the window and brings the new
        // choice back.
        TStringList seqs;
        for (const QString& s : GoodsList)
            seqs.Add(s);
        r = f->Execute2(true, Side, Code, Kind, QString(), &seqs, true);
        // Kept in the form and handed to the window again at its next opening.
        SLGOODS_AP_Rec = f->LK_APRecord();
        GoodsList.clear();
        for (int i = 0; i < seqs.Count(); ++i)
            GoodsList << seqs.Strings(i);
    }
    // 121 asks for the slip to be closed, which StartSlip carries out through CloseIfAsked. 13
    // accepts the choice, and any other result leaves the slip without new lines.
    if (r == 121) {
        IsCloseSlip = true;
        return;
    }
    if (r == 13)
        AddListedGoods(GoodsList);
    GoodsList.clear();
}

void TFMQBIPNyuSyuBase::StartByCode()
{
    // Without a preset partner the slip stays empty and entry starts at the slip type box.
    if (SV_CSTM_CD != 0)
        StartWithPartner(SV_CSTM_CD);
}

// Works through a list of partners, one for each slip. The selection opens just when the list is
// empty: after three partners are chosen, this slip takes the first and the next two new slips
// take the others without asking.
void TFMQBIPNyuSyuBase::StartByList()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (PartnerList.isEmpty()) {
        M->CloseDataSets();
        int r = 0;
        if (QBInventoryHooks().SelectPartners) {
            r = QBInventoryHooks().SelectPartners(this, IsToku(), PartnerList);
        } else {
            TStringList codes;
            if (IsToku()) {
                std::unique_ptr<TFMQBSLTOKU> f(new TFMQBSLTOKU(this));
                f->SetLK_APRecord(SLTOKU_AP_Rec);
                f->LK_IsDspF10 = true;
                r = f->Execute2(true, QStringLiteral("ALL"), true, &codes);
                SLTOKU_AP_Rec = f->LK_APRecord();
            } else {
                std::unique_ptr<TFMQBSLSIIRE> f(new TFMQBSLSIIRE(this));
                f->SetLK_APRecord(SLSIIRE_AP_Rec);
                f->LK_IsDspF10 = true;
                r = f->Execute2(true, QStringLiteral("ALL"), &codes, true);
                SLSIIRE_AP_Rec = f->LK_APRecord();
            }
            if (r == 13)
                for (int i = 0; i < codes.Count(); ++i)
                    PartnerList << codes.Strings(i);
        }
        if (r == 121) {
            IsCloseSlip = true;
            return;
        }
        // Without an accepted choice, partners already put into the list by a hook are dropped as
        // well.
        if (r != 13)
            PartnerList.clear();
    }
    // No partner was chosen, so the model's pattern changes to entry by code. The change stays,
    // and following slips start by code too.
    if (PartnerList.isEmpty()) {
        M->Pattern = SPattern_CODE;
        StartByCode();
        return;
    }
    // Taken out of the list, so the next slip gets the next partner.
    const int code = PartnerList.takeFirst().toInt();
    StartWithPartner(code);
    // The goods of the slip, chosen together.
    AddGoodsFromList(IsToku() ? QStringLiteral("T") : QStringLiteral("S"), code, QStringLiteral("R"));
}

void TFMQBIPNyuSyuBase::StartTransfer()
{
    AddGoodsFromList(QString(), 0, QStringLiteral("S"));
}

// Clears the form for the next slip and starts it, keeping the window, the grid and the line list
// object.
void TFMQBIPNyuSyuBase::ResetSlip()
{
    SetLastKey(0);
    // The focus leaves the current field while the old records are still there, before they are
    // cleared below.
    edtNo->SetFocus();
    // The record's lists have to be freed before it is overwritten, since the assignment would
    // lose the pointers to them.
    MeisaiRec_FreeLists(CurrRec);
    CurrRec = TMeisai_Rec{};
    CurrSokoList->Clear();
    MeisaiList_Clear(MList);
    // A fresh TSlip_Rec would drop the form's own list, so the pointer is carried over the reset.
    TObj_List* keep = Slip_Rec.Meisai_List;
    Slip_Rec = TSlip_Rec{};
    Slip_Rec.Meisai_List = keep;
    Slip_Rec.KND_DENPYO_INP = StartKind();
    Slip_Rec.KND_MEISAI_INP = 1;
    ResetEntryState();
    SetMemoOpen(false);
    // An emptied model makes LoadSlipFromModel set the defaults of a new slip. A corrected or
    // copied slip stays in the model and is loaded again from there.
    if (DMQBPRMSlip->Mode != SMode_Edit && !IsCopyDenpyo)
        DMQBPRMSlip->ClearSlipList();
    GridCtrl->SetEditMode(false);
    GridCtrl->RefreshAll();
    StartSlip();
}

// ---- display ----------------------------------------------------------------------

void TFMQBIPNyuSyuBase::SetCaptions()
{
    const int kind = Slip_Rec.KND_DENPYO_INP;
    const int mode = DMQBPRMSlip ? int(DMQBPRMSlip->Mode) : 0;
    SetCaption(WindowCaption(mode));
    lblYMD->SetCaption(DateCaption(kind));
    lblSuuTitle->SetCaption(SuuCaption(kind));
    const TColor c = HeadColor(kind);
    // Writes the colour's bytes as red, green, blue in two hex digits each: (89, 60, 18) gives
    // #593c12, and a 4 gives 04, not 4.
    const QString css = QStringLiteral("background-color: #%1%2%3;")
                            .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
                            .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                            .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
    pnlMidasi->setStyleSheet(css);
    lblHenpin->setVisible(Family != TNyuSyuFamily::Furikae && IsReturnKind(kind));
    // A displayed slip takes its status text and colour from the model, and an empty text hides
    // the label. In the other modes the label names the kind of slip on the title row's colour.
    if (mode == SMode_Disp) {
        TColor color = 0;
        const QString text = DMQBPRMSlip->GetStatusCaptionNyuSyu(Slip_Rec, color);
        lblSlipStatus->SetCaption(text);
        lblSlipStatus->setVisible(!text.isEmpty());
        lblSlipStatus->setStyleSheet(QStringLiteral("color: #%1%2%3;")
                                         .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
                                         .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                                         .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0')));
    } else {
        lblSlipStatus->SetCaption(StatusCaption(kind));
        lblSlipStatus->setVisible(true);
        lblSlipStatus->setStyleSheet(QStringLiteral("color: white;") + css);
        // Wide enough for the longest kind in the label's own font: the
        // transfer has one kind, with a shorter caption.
        const int widths = Family == TNyuSyuFamily::Furikae ? 18 : 24;
        lblSlipStatus->resize(lblSlipStatus->fontMetrics().horizontalAdvance(QLatin1Char('W')) * widths,
                              lblSlipStatus->height());
    }
}

// Copies Slip_Rec into the head and footer fields. It does not write to the record, so StartSlip
// can call it more than once.
void TFMQBIPNyuSyuBase::DispSlip()
{
    const bool disp = DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp;
    // A code shows in its format's digits ("000012", "007"), as the
    // purchase slip shows it.
    auto code = [](TssEdit* E, int C, bool Shown) {
        if (Shown)
            E->SetAsInteger(C);
        else
            E->SetAsString(QString());
    };
    if (cmbDenpyoKubun)
        cmbDenpyoKubun->SetItemIndex(Slip_Rec.KND_DENPYO_INP == ComboKind(1) ? 1 : 0);
    if (edtCstmCD) {
        // A displayed slip shows the codes in its DSP_ fields, an entered one the codes being
        // worked with. The warehouses, the person in charge and the section below follow the same
        // rule.
        const int c = disp ? Slip_Rec.DSP_CSTM_CD : Slip_Rec.CSTM_CD;
        if (c > 0)
            edtCstmCD->SetAsInteger(c);
        else
            edtCstmCD->SetAsString(QString());
        lblCstmNM->SetCaption(FixedToStr(Slip_Rec.CSTM_NM));
        lblBranchNM->SetCaption(FixedToStr(Slip_Rec.BRANCH_NM));
    }
    if (edtFriSokoCD) {
        const int f = disp ? Slip_Rec.DSP_FRI_SOKO_CD : Slip_Rec.FRI_SOKO_CD;
        const int u = disp ? Slip_Rec.DSP_UKE_SOKO_CD : Slip_Rec.UKE_SOKO_CD;
        if (f > 0)
            edtFriSokoCD->SetAsInteger(f);
        else
            edtFriSokoCD->SetAsString(QString());
        lblFriSokoNM->SetCaption(FixedToStr(Slip_Rec.FRI_SOKO_NM));
        if (u > 0)
            edtUkeSokoCD->SetAsInteger(u);
        else
            edtUkeSokoCD->SetAsString(QString());
        lblUkeSokoNM->SetCaption(FixedToStr(Slip_Rec.UKE_SOKO_NM));
    }
    const int tanto = disp ? Slip_Rec.DSP_TANTO_CD : Slip_Rec.TANTO_CD;
    code(edtTantoCD, tanto, tanto > 0 && tanto != 999999);
    lblTantoNM->SetCaption(tanto == 999999 ? QString() : FixedToStr(Slip_Rec.TANTO_NM));
    const int clss = disp ? Slip_Rec.DSP_CLSS_CD : Slip_Rec.CLSS_CD;
    // Section 0 is a valid code and is shown as "000", while a person code of 0 counts as empty.
    code(edtClssCD, clss, clss >= 0 && clss != 999);
    lblClssNM->SetCaption(clss == 999 ? QString() : FixedToStr(Slip_Rec.CLSS_NM));
    edtSlipNo->SetAsString(FixedToStr(Slip_Rec.SLIP_NO));
    if (Slip_Rec.TRD_YMD > 0)
        ipdYMD->Date()->SetSeirekiINT(Slip_Rec.TRD_YMD);
    else
        ipdYMD->Clear();
    edtOTLN->SetAsString(FixedToStr(Slip_Rec.DENPYO_OTLN));
    lblInpTanto->SetCaption(disp ? FixedToStr(Slip_Rec.INP_ID) : QString());
    lblInpTantoT->setVisible(disp);
    lblInpTanto->setVisible(disp);
    // Comes after the slip type box has been set, and brings titles and colours in line with the
    // slip's kind.
    SetCaptions();
    sgrMeisai->update();
}

// Reads the settings again for each slip, so switching the use of persons or sections on or off
// takes effect with the next one.
void TFMQBIPNyuSyuBase::EnableFields()
{
    DM_CTRLINFO->Refresh();
    edtTantoCD->SetEnabled(DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_TANTO")) == 1);
    edtClssCD->SetEnabled(DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_CLSS")) == 1);
}

// Opens the form for entry and undoes what SetDispMode may have switched off: the head, the slip
// memo, the stock labels and the selection of whole rows.
void TFMQBIPNyuSyuBase::SetEditMode()
{
    pnlForm->SetEnabled(true);
    pnlHead->SetEnabled(true);
    pnlFooter->SetEnabled(true);
    // The slip memo was made read-only on its own while the slip was shown.
    edtOTLN->SetEnabled(true);
    if (lblStockRow)
        pnlFooter->setVisible(true);
    ShowStockFooter(true);
    // Must come before the first field is chosen, because FirstInputItem skips disabled fields.
    EnableFields();
    GridCtrl->SetEditMode(true);
    sgrMeisai->SetOptions(sgrMeisai->Options() >> goRowSelect);
    GridCtrl->RefreshAll();
    SetMemoOpen(false);
    QWidget* first = nullptr;
    // A corrected slip starts at its first usable field, a new one at the first thing still open.
    // A slip begun from the list with a partner and a person but section 999 gets the field after
    // edtTantoCD; when the section is known too, entry goes on after it.
    if (DMQBPRMSlip->Mode == SMode_Edit) {
        first = FirstInputItem();
    } else if (Family == TNyuSyuFamily::Furikae) {
        // Kinds 16 and 17 need the issuing warehouse first, kind 15 the receiving one.
        const int k = Slip_Rec.KND_DENPYO_INP;
        if ((k == 16 || k == 17) && Slip_Rec.FRI_SOKO_CD == 0)
            first = edtFriSokoCD;
        else if (k == 15 && Slip_Rec.UKE_SOKO_CD == 0)
            first = edtUkeSokoCD;
        else if (Slip_Rec.CLSS_CD == 999)
            first = NextInputItem(edtTantoCD);
        else
            first = NextInputItem(edtClssCD);
    } else if (DMQBPRMSlip->Pattern == SPattern_CODE || Slip_Rec.CSTM_CD == 0) {
        first = cmbDenpyoKubun;
    } else if (Slip_Rec.TANTO_CD == 999999) {
        first = NextInputItem(edtCstmCD);
    } else if (Slip_Rec.CLSS_CD == 999) {
        first = NextInputItem(edtTantoCD);
    } else {
        first = NextInputItem(edtClssCD);
    }
    // The focus is set now and checked once more from the event queue, for the case that the
    // window has no focused widget by then. QPointer turns null if the field has been deleted in
    // the meantime, and a focus placed elsewhere is left alone.
    QPointer<QWidget> f(first);
    FocusControl(first);
    QMetaObject::invokeMethod(
        this, [this, f] { if (f && isVisible() && !QApplication::focusWidget()) FocusControl(f); }, Qt::QueuedConnection);
    SetFunctionKeys();
}

void TFMQBIPNyuSyuBase::SetDispMode()
{
    // The form panel is enabled but the head and the slip memo are not, so the lines can still be
    // browsed while nothing can be changed.
    pnlForm->SetEnabled(true);
    pnlHead->SetEnabled(false);
    edtOTLN->SetEnabled(false);
    if (lblStockRow) {
        // Emptied as well as hidden, so that figures of an earlier line do not show up when the
        // labels return.
        lblStockRow->SetCaption(QString());
        lblStockSu->SetCaption(QString());
    }
    ShowStockFooter(false);
    GridCtrl->SetEditMode(false);
    // Whole rows are marked while viewing. SetEditMode takes the option back, as entry works on
    // single cells.
    sgrMeisai->SetOptions(sgrMeisai->Options() << goRowSelect);
    GridCtrl->RefreshAll();
    sgrMeisai->SetRow(0);
    edtNo->setText(QString());
    // The head and the memo are disabled, so the focus is given to edtNo.
    edtNo->SetFocus();
    GuideForViewing(Family != TNyuSyuFamily::Furikae && Slip_Rec.CSTM_CD == 999999, QStringLiteral("伝票"), PartnerWord());
    SetFunctionKeys();
}

void TFMQBIPNyuSyuBase::ShowStockFooter(bool On)
{
    // The labels do not exist for a transfer, where the loop does nothing.
    for (TLabel* l : {lblStockTitle, lblStockRow, lblStockSu})
        if (l)
            l->setVisible(On);
}

QWidget* TFMQBIPNyuSyuBase::FirstInputItem() const
{
    // In Qt a widget also counts as disabled or hidden when a panel around it is, so the panels
    // must be enabled before this is called. The result is null when no field qualifies.
    for (QWidget* w : FldAllItems)
        if (IsSelectedField(w) && w->isEnabled()
            && w->isVisible())
            return w;
    return nullptr;
}
