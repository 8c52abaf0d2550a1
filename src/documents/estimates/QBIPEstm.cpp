// The estimate input screen: creation, layout, modes, the header and line
// fields, the function keys, storing and deletion.
#include "documents/estimates/QBIPEstm.h"
#include "documents/estimates/QBSLESTMSTYLE.h"

#include "controls/ssSlipControls.h"
#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "documents/estimates/QBAPESTMINFO.h"
#include "documents/estimates/QBCFESTM.h"
#include "documents/estimates/QBMsgAfterEstm.h"
#include "documents/estimates/QBMailEstm.h"
#include "documents/estimates/TDMQBSTESTM.h"
#include "masters/QBSLTANT.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBFolders.h"
#include "shell/QBGridUtils.h"
#include "shell/QBPrintState.h"
#include "shell/QBMessage.h"
#include "shell/QBPdfNames.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "masters/QBWNUNIT.h"
#include "slips/QBCFSURYO.h"
#include "slips/QBIPSuryo.h"
#include "slips/QBRCGOODSPRICE.h"
#include "slips/QBWNPRICE.h"
#include "slips/QBCFTOKUINFO.h"
#include "slips/QBRCSYSCTRL01.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Prepare.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"
#include "util/ssAppDate.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFontInfo>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>
#include <memory>

namespace {

// Marks a line whose tax rate is not settled yet. New and blank lines start with it, and ShowLine
// and the grid drawing leave the rate blank while CMTX_RIT still equals it.
const Currency IekNoRate = Currency::FromRaw(999000);
// Indexed by KND_KAZEI itself. The box cbxKazei lists 課税 first, so its item index is a different
// number: ShowLine and LineFieldExit exchange 0 and 1 and leave 2 alone.
const char* const IekKazei[3] = {"非課税", "課税", "不課税"};


// Makes a header date that starts on its year part and may be left blank. Loaded comes last, as
// the VCL calls it once the properties of a component are in place.
TaaInputDate* IeIpd(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Hint, int X, int Y)
{
    auto* d = new TaaInputDate(Owner, Parent);
    d->SetName(Name);
    d->SetHint(Hint);
    d->SetDisplayFormat(dfNNYYMMDD);
    d->SetSpaceOK(true);
    d->SetInFocus(ifYY);
    d->SetBounds(X, Y, 200, 26);
    d->Loaded();
    return d;
}

// Zero gives "0" and not a blank; callers that want a blank for zero test the value first.
QString IeGak(Currency C) { return FormatFloat(QStringLiteral("#,0"), C.ToDouble()); }

QString IeNum(Currency V, int Keta)
{
    static const char* const pats[5] = {"#,0.####", "#,0.0###", "#,0.00##", "#,0.000#", "#,0.0000"};
    const int k = Keta >= 1 && Keta <= 4 ? Keta : 0;
    QString t = FormatFloat(QString::fromLatin1(pats[k]), V.ToDouble());
    if (t.size() > 13)
        t.remove(QLatin1Char(','));
    return t;
}

// Tells whether the cursor can stop on a field to type. isEnabled is already false under a
// disabled panel, and isVisibleTo looks at visibility within the window, so the answer does not
// depend on the window itself being shown. Widgets that are neither edits nor dates, such as the
// combo boxes, have no read-only state to test.
bool IeWritable(QWidget* W)
{
    if (!W || !W->isEnabled() || !W->isVisibleTo(W->window()))
        return false;
    if (auto* e = dynamic_cast<TssEdit*>(W))
        return !e->isReadOnly();
    if (auto* d = dynamic_cast<TssCustomInputDate*>(W))
        return !d->ReadOnly();
    return true;
}

// Brings a digit count into 0 to 4 for the rounding calls: 3 stays 3, while 5 or -1 becomes 0.
int IeNumKeta(int Keta) { return Keta >= 1 && Keta <= 4 ? Keta : 0; }

} // namespace

// One set of replaceable dialogs for the whole program. A hook that is set runs instead of the
// real dialog and has to give the same codes, since the callers test 13 and 121 without knowing
// which of the two ran.
TQBIPESTMHooks& QBIPESTMHooks()
{
    static TQBIPESTMHooks hooks;
    return hooks;
}

void ResetQBIPESTMHooks() { QBIPESTMHooks() = TQBIPESTMHooks{}; }

// ---- creation ------------------------------------------------------------------------

TFMQBIPESTM::TFMQBIPESTM(TComponent* AOwner) : TFMQBIPSlipFrame(AOwner)
{
    SetName(QStringLiteral("FMQBIPESTM"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPESTM"));
    KeyPreview = true;
    SetClientSize(1024, 720);
    // The two lists belong to the screen until FormDestroy frees them. Calc keeps bare pointers to
    // them and to both records, so everything later refills them in place and does not put other
    // objects there.
    MList = NewMeisaiList();
    OldList = NewMeisaiList();
    TokuList = new TStringList();
    Calc.Slip = &Slip_Rec;
    Calc.OldSlip = &Old_Rec;
    Calc.MList = MList;
    Calc.OldList = OldList;
    pnlForm = SlipCtl::Pnl(this, this, QStringLiteral("pnlForm"), 0, 96, 1024, 540);
    // The fields have to exist before the events are bound to them, and BuildLines also makes the
    // grid and the edit panel that BindLineEvents hooks into.
    BuildHeader();
    BuildLines();
    BuildFooter();
    BindEvents();
    BindLineEvents();
    BindKeyBars([this](int No) { RunKey(No); }, 7, [this](int No) { RunTool(No); });
    mnuitmSettings = new QMenu(QStringLiteral("設定(&T)"), mnuTop);
    mnuTop->insertMenu(mnuitmView->menuAction(), mnuitmSettings);
    mnuitmUserCtrl = mnuitmSettings->addAction(QStringLiteral("ユーザ別制御情報(&U)"));
    connect(mnuitmUserCtrl, &QAction::triggered, this, [this] { RunUserSettings(); });
    // Comes last, when fields, events and menus are in place for whatever the creation event does
    // with them.
    DoCreate();
}

// Called in this destructor and not left to a base class, because there a virtual call would no
// longer reach the FormDestroy of this class.
TFMQBIPESTM::~TFMQBIPESTM() { DoDestroy(); }

void TFMQBIPESTM::FormDestroy(TObject* Sender)
{
    // The caller hears of the closing first, while the records and lists still exist. The grid
    // control then lets go of its list and Calc loses its pointers before the lists are freed, so
    // that neither can reach freed lines.
    if (FOnCloseSlip)
        FOnCloseSlip(this);
    TFMWGPR_011::FormDestroy(Sender);
    if (GridCtrl)
        GridCtrl->SetList(nullptr);
    Calc.MList = Calc.OldList = nullptr;
    MeisaiList_Free(MList);
    MeisaiList_Free(OldList);
    MList = OldList = nullptr;
    delete TokuList;
    TokuList = nullptr;
}

// 受渡期日 and 有効期限 each have two fields at nearly the same place, a date and a free text.
// DispEstimate and EnableFields show one of each pair, so the two are to be moved together.
void TFMQBIPESTM::BuildHeader()
{
    pnlHeader = SlipCtl::Pnl(this, pnlForm, QStringLiteral("pnlHeader"), 4, 0, 1016, 150);
    SlipCtl::Lbl(this, pnlHeader, QString(), QStringLiteral("得意先コード"), 4, 6, 90);
    edtCstmCD = SlipCtl::Edt(this, pnlHeader, QStringLiteral("edtCstmCD"), QStringLiteral("得意先コード"), 96, 4, 70, true, 6);
    edtCstmCD->SetNumFormat(QStringLiteral("000000"));
    edtCstmNM = SlipCtl::Edt(this, pnlHeader, QStringLiteral("edtCstmNM"), QStringLiteral("得意先名"), 170, 4, 300, false, 32);
    edtBranchNM = SlipCtl::Edt(this, pnlHeader, QStringLiteral("edtBranchNM"), QStringLiteral("営業所名"), 474, 4, 240, false, 32);
    SlipCtl::Lbl(this, pnlHeader, QString(), QStringLiteral("担当者コード"), 4, 32, 90);
    edtTantoCD = SlipCtl::Edt(this, pnlHeader, QStringLiteral("edtTantoCD"), QStringLiteral("担当者コード"), 96, 30, 70, true, 6);
    edtTantoCD->SetNumFormat(QStringLiteral("000000"));
    lblTantoNM = SlipCtl::Lbl(this, pnlHeader, QStringLiteral("lblTantoNM"), QString(), 170, 32, 200);
    SlipCtl::Lbl(this, pnlHeader, QString(), QStringLiteral("相手先担当者"), 380, 32, 90);
    edtAiteTanto = SlipCtl::Edt(this, pnlHeader, QStringLiteral("edtAiteTanto"), QStringLiteral("相手先担当者"), 474, 30, 200, false, 24);
    cbxKeisyo = SlipCtl::Cbx(this, pnlHeader, QStringLiteral("cbxKeisyo"), QStringLiteral("敬称"), 678, 30, 70);
    // The item index plus 2 is the stored AITE_KEISHO: 様 is 2, 先生 3, 殿 4 and the blank 5.
    // DispEstimate takes the 2 off and the exit handler adds it, so a title put in the middle
    // would change what stored estimates show.
    for (const char* k : {"様", "先生", "殿", ""})
        cbxKeisyo->AddItem(QString::fromUtf8(k));
    SlipCtl::Lbl(this, pnlHeader, QString(), QStringLiteral("見積書番号"), 4, 58, 90);
    edtEstNo = SlipCtl::Edt(this, pnlHeader, QStringLiteral("edtEstNo"), QStringLiteral("見積書番号"), 96, 56, 70, false, 6);
    edtEstNo->SetInputMode(TInputMode::imX_Hankaku);
    SlipCtl::Lbl(this, pnlHeader, QString(), QStringLiteral("作成日"), 180, 58, 50);
    ipdMakeYMD = IeIpd(this, pnlHeader, QStringLiteral("ipdMakeYMD"), QStringLiteral("作成日"), 232, 55);
    SlipCtl::Lbl(this, pnlHeader, QString(), QStringLiteral("見積件名"), 446, 58, 60);
    edtKenMei = SlipCtl::Edt(this, pnlHeader, QStringLiteral("edtKenMei"), QStringLiteral("見積件名"), 510, 56, 300, false, 32);
    static const char* const titles[4] = {"受渡期日", "受渡場所", "お支払い方法", "有効期限"};
    // Two columns of two: index 3 lands at x 4 + 420 = 424 and y 88 + 28 = 116. SetScreenCaptions
    // replaces these captions with the titles kept in the master.
    for (int i = 0; i < 4; ++i)
        lblCond[i] = SlipCtl::Lbl(this, pnlHeader, QStringLiteral("lblCond%1").arg(i + 1), QString::fromUtf8(titles[i]),
                         4 + (i % 2) * 420, 88 + (i / 2) * 28, 110);
    ipdKijituYMD = IeIpd(this, pnlHeader, QStringLiteral("ipdKijituYMD"), QStringLiteral("受渡期日"), 118, 85);
    edtKijitu = SlipCtl::Edt(this, pnlHeader, QStringLiteral("edtKijitu"), QStringLiteral("受渡期日"), 118, 86, 240, false, 20);
    edtBasyo = SlipCtl::Edt(this, pnlHeader, QStringLiteral("edtBasyo"), QStringLiteral("受渡場所"), 538, 86, 240, false, 20);
    edtHoho = SlipCtl::Edt(this, pnlHeader, QStringLiteral("edtHoho"), QStringLiteral("お支払い方法"), 118, 114, 240, false, 20);
    ipdKigenYMD = IeIpd(this, pnlHeader, QStringLiteral("ipdKigenYMD"), QStringLiteral("有効期限"), 538, 113);
    edtKigen = SlipCtl::Edt(this, pnlHeader, QStringLiteral("edtKigen"), QStringLiteral("有効期限"), 538, 114, 240, false, 20);
    // A child of the window and not of the header, so that DeleteEstimate can centre and raise it
    // over the whole estimate.
    lblDeleted = SlipCtl::Lbl(this, this, QStringLiteral("lblDeleted"), QStringLiteral("削除済"), 412, 330, 200, 60);
    lblDeleted->setAlignment(Qt::AlignCenter);
    lblDeleted->setStyleSheet(QStringLiteral("background-color: red; color: white;"));
    {
        QFont f = lblDeleted->font();
        f.setPointSize(22);
        lblDeleted->setFont(f);
    }
    lblDeleted->hide();
}

void TFMQBIPESTM::BuildLines()
{
    pnlMeisaiALL = SlipCtl::Pnl(this, pnlForm, QStringLiteral("pnlMeisaiALL"), 4, 152, 1016, 250);
    pnlMidasi = SlipCtl::Pnl(this, pnlMeisaiALL, QStringLiteral("pnlMidasi"), 0, 0, 1016, 40);
    pnlMidasi->setAutoFillBackground(true);
    pnlMidasi->setStyleSheet(QStringLiteral("background-color: rgb(115, 62, 138);"));
    const struct {
        const char* Text;
        int X, Y, W;
    } titles[] = {{"行", 2, 10, 22},       {"区分", 26, 2, 96},        {"課税", 26, 21, 70},
                  {"コード", 124, 21, 140}, {"商　品　名", 266, 2, 290}, {"規　　　　格", 266, 21, 170},
                  {"単 位", 560, 2, 60},    {"数　量", 624, 2, 110},     {"売上単価", 624, 21, 120},
                  {"金　　額", 748, 21, 110}, {"税率", 862, 2, 50},       {"消費税額", 914, 2, 90},
                  {"行　　摘　　要", 862, 21, 140}};
    for (const auto& t : titles) {
        TLabel* l = SlipCtl::Lbl(this, pnlMidasi, QString(), QString::fromUtf8(t.Text), t.X, t.Y, t.W, 18);
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    }
    // The entry fields exist once, on pnlLine, for the line being edited. The other rows are
    // painted by OnDrawCell at the same offsets: the goods name stands at x 242, y 1, 290 wide, in
    // both. Whoever moves a field here has to move its painted text there as well.
    MakeLineGrid(pnlMeisaiALL, 0, 42, 206, 45);
    MakeLinePanel(981, 45);
    cbxTrade = SlipCtl::Cbx(this, pnlLine, QStringLiteral("cbxTrade"), QStringLiteral("取引区分"), 2, 1, 96);
    cbxKazei = SlipCtl::Cbx(this, pnlLine, QStringLiteral("cbxKazei"), QStringLiteral("課税区分"), 2, 23, 70);
    for (const char* k : {"課税", "非課税", "不課税"})
        cbxKazei->AddItem(QString::fromUtf8(k));
    edtGoodsCD = SlipCtl::Edt(this, pnlLine, QStringLiteral("edtGoodsCD"), QStringLiteral("商品コード"), 100, 23, 140, false,
                              16);
    SetGoodsCodeInput(edtGoodsCD);
    edtGoodsNM = SlipCtl::Edt(this, pnlLine, QStringLiteral("edtGoodsNM"), QStringLiteral("商品名"), 242, 1, 290, false, 32);
    edtGoodsType = SlipCtl::Edt(this, pnlLine, QStringLiteral("edtGoodsType"), QStringLiteral("規格"), 242, 23, 170, false, 20);
    SetGoodsTypeInput(edtGoodsType);
    edtUnit = SlipCtl::Edt(this, pnlLine, QStringLiteral("edtUnit"), QStringLiteral("単位"), 536, 1, 60, false, 6);
    edtSuu = SlipCtl::Edt(this, pnlLine, QStringLiteral("edtSuu"), QStringLiteral("数量"), 600, 1, 110, true, 8);
    edtPrice1 = SlipCtl::Edt(this, pnlLine, QStringLiteral("edtPrice1"), QStringLiteral("売上単価"), 600, 23, 120, true, 9);
    edtGak = SlipCtl::Edt(this, pnlLine, QStringLiteral("edtGak"), QStringLiteral("金額"), 724, 23, 110, true, 9);
    // Nine whole digits with either sign for quantity, price and amount. SetLineDigits later gives
    // quantity and price the decimals of the line's goods.
    for (TssEdit* e : {edtSuu, edtPrice1, edtGak}) {
        e->SetNumFormat(QStringLiteral("#,0"));
        e->SetNumLimitMin(-999999999.0L);
        e->SetNumLimitMax(999999999.0L);
    }
    lblPrcMark = SlipCtl::Lbl(this, pnlLine, QStringLiteral("lblPrcMark"), QString(), 724, 3, 40);
    lblZeiRit = SlipCtl::Lbl(this, pnlLine, QStringLiteral("lblZeiRit"), QString(), 838, 3, 50);
    lblZeiRit->SetAlignment(TAlignment::taRightJustify);
    lblZeiGak = SlipCtl::Lbl(this, pnlLine, QStringLiteral("lblZeiGak"), QString(), 890, 3, 86);
    lblZeiGak->SetAlignment(TAlignment::taRightJustify);
    edtTekiyo = SlipCtl::Edt(this, pnlLine, QStringLiteral("edtTekiyo"), QStringLiteral("行摘要"), 838, 23, 140, false, 26);

    MakeGridControl();
}

void TFMQBIPESTM::BuildFooter()
{
    pnlFooter = SlipCtl::Pnl(this, pnlForm, QStringLiteral("pnlFooter"), 4, 406, 1016, 128);
    pnlFooter->SetBevelOuter(TPanelBevel::bvLowered);
    SlipCtl::Lbl(this, pnlFooter, QString(), QStringLiteral("在庫数量"), 8, 6, 70);
    lblStockRow = SlipCtl::Lbl(this, pnlFooter, QStringLiteral("lblStockRow"), QString(), 80, 6, 60);
    lblStockSu = SlipCtl::Lbl(this, pnlFooter, QStringLiteral("lblStockSu"), QString(), 144, 6, 170);
    SlipCtl::Lbl(this, pnlFooter, QString(), QStringLiteral("得意先メモ"), 8, 32, 70);
    memMemo = new TMemo(this, pnlFooter);
    memMemo->SetName(QStringLiteral("memMemo"));
    memMemo->SetBounds(80, 30, 260, 66);
    // Shows the three memo lines of the customer and takes no entry, so the Tab key passes it by.
    memMemo->SetReadOnly(true);
    memMemo->SetTabStop(false);
    // AddTotalPair gives back the label of the value, which is stored in the member named by the
    // caller; the caption label needs no further handling.
    auto pair = [this](const QString& Caption, const QString& Name, int X, int Y, TLabel** Value) {
        *Value = AddTotalPair(pnlFooter, Caption, Name, X, Y);
    };
    pair(QStringLiteral("①外税計"), QStringLiteral("lblNukiTotal"), 480, 8, &lblNukiTotal);
    pair(QStringLiteral("②消費税(外税)"), QStringLiteral("lblSotoZeiTotal"), 480, 32, &lblSotoZeiTotal);
    pair(QStringLiteral("③内税計"), QStringLiteral("lblKomiTotal"), 480, 56, &lblKomiTotal);
    pair(QStringLiteral("消費税(内税)"), QStringLiteral("lblUtiZeiTotal"), 480, 80, &lblUtiZeiTotal);
    pair(QStringLiteral("①②③計"), QStringLiteral("lblTotal"), 740, 8, &lblTotal);
    pair(QStringLiteral("内､消費税計"), QStringLiteral("lblZeiTotal"), 740, 32, &lblZeiTotal);
    for (TLabel* l : {lblTotal, lblZeiTotal})
        l->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 229);"));
}

// ---- entry points -----------------------------------------------------------------------

void TFMQBIPESTM::ModelBound()
{
    // Calc works on the newly bound model from here on. The step callbacks of an earlier call are
    // emptied, so a caller's own can be set only after the model is bound, as the two entry points
    // do after TakeCall.
    Calc.Model = DMQBPRMSlip;
    FOnPrevEstm = FOnNextEstm = {};
    FOnPrevEstmWK = FOnNextEstmWK = {};
}

// Shows the screen modeless on the caller's model. An empty callback means there is no list to
// step through: F2 or F3 is then not offered in the view, and MoveEstimate returns without doing
// anything.
void TFMQBIPESTM::ExecuteEstmCR(TDMQBPRMSLIP* Model, TNotifyEvent OnCloseSlip, TEstm_ChangeEvent OnNextEstm,
                                TEstm_ChangeEvent OnPrevEstm)
{
    TakeCall(Model, 0, 0, std::move(OnCloseSlip));
    FOnNextEstm = std::move(OnNextEstm);
    FOnPrevEstm = std::move(OnPrevEstm);
    Show();
}

void TFMQBIPESTM::ExecuteEstmReadDataCR(TDMQBPRMSLIP* Model, TNotifyEvent OnCloseSlip, TWKEstm_ChangeEvent OnNextEstmWK,
                                        TWKEstm_ChangeEvent OnPrevEstmWK)
{
    // Set before the model is taken and the window shown, because much depends on it later: the
    // read goes through ReadEstDataWK, the title names the reading, stepping uses the callbacks
    // that also carry the data number, and the store calls Call_ReadEstmRN.
    FKnd_ReadData = 1;
    TakeCall(Model, 0, 0, std::move(OnCloseSlip));
    FOnNextEstmWK = std::move(OnNextEstmWK);
    FOnPrevEstmWK = std::move(OnPrevEstmWK);
    Show();
}


// ---- life cycle ---------------------------------------------------------------------------

void TFMQBIPESTM::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    // Both kinds become 1 for entry as a date or 2 for free text. Without the settings module the
    // free text is taken.
    SaveKindDLV = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("KND_INP_DLV_YMD")) == 1 ? 1 : 2;
    SaveKindKigen = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("KND_INP_YUKOKIGEN")) == 1 ? 1 : 2;
    // The entry order of the screen. It holds just the date or the text field of each pair, by the
    // kinds read above, so it is built after them.
    FldAllItems = {edtCstmCD, edtCstmNM, edtBranchNM, edtTantoCD, edtAiteTanto, cbxKeisyo, edtEstNo, ipdMakeYMD,
                   edtKenMei, SaveKindDLV == 1 ? static_cast<QWidget*>(ipdKijituYMD) : edtKijitu, edtBasyo, edtHoho,
                   SaveKindKigen == 1 ? static_cast<QWidget*>(ipdKigenYMD) : edtKigen, cbxTrade, cbxKazei,
                   edtGoodsCD, edtGoodsNM, edtGoodsType, edtUnit, edtSuu, edtPrice1, edtGak, edtTekiyo};
    SetShowFonts();
    ClearScreen();
    // Locked until the first activation has loaded an estimate; SetEntryMode unlocks it.
    pnlForm->SetEnabled(false);
}

void TFMQBIPESTM::SetShowFonts()
{
    // The sizes are changed relative to the present ones, so a second run would shrink them again:
    // 10 points less 3 is 7, then 4.
    if (FFontsSet)
        return;
    FFontsSet = true;
    auto resize = [](QWidget* W, int By) {
        QFont f = W->font();
        // QFontInfo gives the size really used, where the font's own point size is -1 when it was
        // set in pixels. One point is the least.
        f.setPointSize(std::max(1, QFontInfo(f).pointSize() + By));
        W->setFont(f);
    };
    resize(cbxTrade, -3);
    resize(cbxKazei, -3);
    resize(cbxKeisyo, -1);
    resize(lblDeleted, 2);
    for (QWidget* w : QList<QWidget*>{edtSuu, edtPrice1, edtGak, lblZeiGak, lblStockSu, lblNukiTotal, lblSotoZeiTotal,
                                      lblKomiTotal, lblUtiZeiTotal, lblTotal, lblZeiTotal}) {
        QFont f = w->font();
        f.setFamilies({MapFontName(QStringLiteral("ＭＳ Ｐゴシック"))});
        w->setFont(f);
    }
}

void TFMQBIPESTM::DispLineStock()
{
    if (!lblStockRow || !lblStockSu)
        return;
    const int row = CurrentRow();
    const bool inLines = InLineArea(QApplication::focusWidget());
    lblStockRow->SetCaption(QStringLiteral("%1行目").arg(row + 1, 2));
    // The stock is shown while the cursor is in the lines and the row holds one. Outside the lines
    // the row number stays and the quantity is blank.
    lblStockSu->SetCaption(inLines && RowHasLine(row) ? IeNum(CurrRec.WKST_STOCK_SU, CurrRec.WKG_UR_SURYO_KETA)
                                                            + QLatin1Char(' ') + FixedToStr(CurrRec.GOODS_UNIT)
                                                      : QString());
}

void TFMQBIPESTM::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // Loading waits for the first activation, when the window is on the screen, since
    // StartSequence may open selection dialogs or close the window again.
    if (FirstActivation())
        StartSequence();
}

void TFMQBIPESTM::ClearScreen()
{
    // Record and lists are emptied in place, as Calc points at them.
    Slip_Rec = TSlip_Rec{};
    MeisaiList_Clear(MList);
    MeisaiList_Clear(OldList);
    CurrRec = TMeisai_Rec{};
    lblDeleted->hide();
    // Item 3 is the blank title.
    cbxKeisyo->SetItemIndex(3);
    lblTantoNM->SetCaption(QString());
    ClearSlipHead({edtCstmCD, edtCstmNM, edtBranchNM, edtTantoCD, edtAiteTanto, edtEstNo, edtKenMei, edtKijitu, edtBasyo,
                   edtHoho, edtKigen},
                  {ipdMakeYMD, ipdKijituYMD, ipdKigenYMD}, memMemo, IsCopyEstm);
    SetScreenCaptions();
    // Forgets the line field noted for the next entry of a row; it belonged to the estimate being
    // cleared.
    PreControl = nullptr;
    ShowFromFirstLine();
    GridCtrl->RefreshAll();
    DispTotals();
}

void TFMQBIPESTM::SetScreenCaptions()
{
    // Without a model the texts are those of a new estimate. For read data the title names the
    // reading, whatever the mode is.
    const TSlip_Mode mode = DMQBPRMSlip ? DMQBPRMSlip->Mode : SMode_New;
    SetCaption(FKnd_ReadData > 0 ? QStringLiteral("見積書の読込")
               : mode == SMode_New ? QStringLiteral("見積書の作成")
                                   : QStringLiteral("見積書の問合せ"));
    if (DMQB_MASTER) {
        const TEstTitles T = DMQB_MASTER->Get_EstTitles();
        const QString t[4] = {FixedToStr(T.EST_TITLE1), FixedToStr(T.EST_TITLE2), FixedToStr(T.EST_TITLE3),
                              FixedToStr(T.EST_TITLE4)};
        QWidget* fields[4][2] = {{ipdKijituYMD, edtKijitu}, {edtBasyo, nullptr}, {edtHoho, nullptr},
                                 {ipdKigenYMD, edtKigen}};
        // Date and text of a pair both get the title as their hint, since either may be the one
        // shown. An empty place in the table is passed over: dynamic_cast of a null pointer gives
        // null.
        for (int i = 0; i < 4; ++i) {
            const QString c = EstConditionTitle(i, t[i]);
            lblCond[i]->SetCaption(c);
            for (QWidget* w : fields[i])
                if (auto* e = dynamic_cast<TssEdit*>(w))
                    e->SetHint(c);
                else if (auto* d = dynamic_cast<TaaInputDate*>(w))
                    d->SetHint(c);
        }
    }
}

// Leaving the present field still runs its exit handler. With the last key set to 0 that counts
// neither as Enter nor as F1, and it happens while the old record is still in place. Only then is
// the screen cleared and loaded again.
void TFMQBIPESTM::Restart()
{
    SetLastKey(0);
    edtNo->SetFocus();
    ClearScreen();
    StartSequence();
}

void TFMQBIPESTM::StartSequence()
{
    // Loads what Mode, Pattern and FKnd_ReadData ask for, copies it to the screen's own record and
    // lines, adds the start values and opens entry or view. It runs at the first activation and
    // through Restart after a store, a copy, a correction, a cancel or a step to another estimate.
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    M->CloseDataSets();
    // Read once for the screen. After that the choice of fields changes when the input settings
    // dialog ends with 13.
    if (!FInputItemsSet) {
        SetInputItems();
        FInputItemsSet = true;
    }
    // A slip already in the model is used as it stands: CopyFromList and CorrectEstimate put it
    // there before they restart. Whoever wants the tables read again calls ClearSlipList first, as
    // MoveEstimate and CancelCorrection do.
    if (M->GetSlipCount() == 0) {
        try {
            if (FKnd_ReadData == 1) {
                M->ReadEstDataWK(M->DataSeq, M->EstSeqNo);
            } else if (FKnd_ReadData == 2) {
                TErrorTypes errors;
                M->MakeReadDataEstm(M->DataSeq, M->EstSeqNo, errors);
            } else if (M->Mode == SMode_New) {
                M->SetDefaultData();
            } else {
                M->ReadEstData(M->EstSeqNo);
            }
        } catch (const std::exception&) {
            ShowMsg(QStringLiteral("すでに削除されています。"));
            FAllowClose = true;
            Close();
            return;
        }
    }
    SlipIndex = 0;
    Slip_Rec = M->GetSlipRec(SlipIndex);
    // The model keeps its own line list. The lines are copied into MList and the pointer in
    // Slip_Rec is cleared, so edits on the screen reach the model only when HandToModel copies
    // them back.
    TObj_List* modelLines = Slip_Rec.Meisai_List;
    MeisaiList_Copy(modelLines, MList);
    Slip_Rec.Meisai_List = nullptr;
    // The delivery-date kind of the input settings holds for what is entered
    // (a correction or a copy); a shown estimate keeps its own.
    if (M->Mode == SMode_New && !IsCopyEstm)
        ApplyNewDefaults();
    else if (M->Mode == SMode_Edit || IsCopyEstm)
        ApplyDeliveryKind();
    Old_Rec = Slip_Rec;
    MeisaiList_Copy(MList, OldList);
    // The delivery date picks the tax rates when there is one, else the creation date.
    // ApplyMakeDate and ApplyDeliveryDate follow the same order.
    M->SetZeiTable(Slip_Rec.DLV_YMD > 0 ? Slip_Rec.DLV_YMD : Slip_Rec.EST_YMD);

    bool close = false;
    // A copy, however it was picked, brings its customer: the entry starts
    // past the staff code.
    const bool copied = M->Mode == SMode_New && IsCopyEstm;
    // The copy flag has done its work once the estimate is loaded. If it stayed set, the next new
    // estimate would be taken for a copy and miss its start values.
    if (M->Mode != SMode_New || IsCopyEstm) {
        IsCopyEstm = false;
        PrepareLoaded();
    } else if (M->Pattern == SPattern_LIST) {
        StartByList();
        // StartByList has no result of its own; it reports that the user left a selection list by
        // setting RetKey to 121.
        close = RetKey == 121;
    } else if (M->Pattern == SPattern_EST) {
        // A successful copy has already called Restart, and with it a whole run of this function.
        // The outer run must stop here, or it would fill in a customer over the copied estimate.
        if (CopyFromList())
            return;
        if (SV_CSTM_CD != 0)
            StartByCode(SV_CSTM_CD);
    } else if (SV_CSTM_CD != 0) {
        StartByCode(SV_CSTM_CD);
    }
    if (close) {
        FAllowClose = true;
        Close();
        return;
    }
    FillTradeCombo();
    DispEstimate();
    GridCtrl->RefreshAll();
    // Keys pressed while the estimate loaded were meant for the one before.
    ClearKeyMessage();
    if (M->Mode == SMode_Disp)
        SetViewMode();
    else
        SetEntryMode(copied);
}

void TFMQBIPESTM::ApplyNewDefaults()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    // The start values of a new estimate. 999999 means no staff, which DispEstimate shows as a
    // blank, and AITE_KEISHO 5 is the blank title. The delivery date starts equal to the creation
    // date when it is entered as a date, else at 0.
    Slip_Rec.EST_YMD = M->Init_YMD;
    Slip_Rec.KND_INP_DLV_YMD = SaveKindDLV;
    Slip_Rec.DLV_YMD = SaveKindDLV == 1 ? M->Init_YMD : 0;
    if (SaveKindKigen == 1)
        StrToFixed(Slip_Rec.YUKO_YMD, 20, ValidityText(M->Init_YMD));
    Slip_Rec.TANTO_CD = 999999;
    Slip_Rec.AITE_KEISHO = 5;
}

void TFMQBIPESTM::ApplyDeliveryKind()
{
    // Brings a correction or copy in line with the present kind of delivery entry. For dates, a
    // missing one becomes the working date and the free text is emptied; for text the date becomes
    // 0, so the creation date decides the tax rates.
    Slip_Rec.KND_INP_DLV_YMD = SaveKindDLV;
    if (SaveKindDLV == 1) {
        if (Slip_Rec.DLV_YMD <= 0)
            Slip_Rec.DLV_YMD = TLK_EXEINFO.WorkYmd;
        StrToFixed(Slip_Rec.DLV_YMD_STR, 20, QString());
    } else {
        Slip_Rec.DLV_YMD = 0;
    }
}

// Starts a new estimate for a customer. A code of 0 or less, 999999 or one the master does not
// know leaves the record untouched, so the entry begins with an empty customer.
void TFMQBIPESTM::StartByCode(int Code)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    TFDQuery* q = nullptr;
    if (Code <= 0 || Code == 999999 || !M->GetQuery_Toku(Code, q))
        return;
    Slip_Rec.CSTM_CD = Code;
    M->SetInfo_Toku(Code, Slip_Rec, true, false);
    // No staff from the customer becomes the code for none.
    Slip_Rec.TANTO_CD = Slip_Rec.TANTO_CD > 0 ? Slip_Rec.TANTO_CD : 999999;
    Slip_Rec.EST_SEQ = 0;
    StrToFixed(Slip_Rec.EST_NO, 6, M->GetEstNo());
    Recalc(-1);
}

// TokuList works as a queue over several estimates. The customers are asked for when it is empty;
// each start takes the first one off, so the restart after a store goes on with the next.
void TFMQBIPESTM::StartByList()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (TokuList->Count() == 0) {
        Word r = 0;
        if (QBIPESTMHooks().SelectCustomerList) {
            QStringList codes;
            r = QBIPESTMHooks().SelectCustomerList(this, codes);
            for (const QString& c : codes)
                TokuList->Add(c);
        } else {
            std::unique_ptr<TFMQBSLTOKU> f(new TFMQBSLTOKU(this));
            f->LK_IsDspF10 = true;
            f->SetLK_APRecord(SLTOKU_AP_Rec);
            r = f->Execute2(true, QStringLiteral("ALL"), true, TokuList);
            SLTOKU_AP_Rec = f->LK_APRecord();
        }
        if (r == 121) {
            RetKey = 121;
            return;
        }
        // Nothing chosen: the pattern drops back to entry by code for the starts that follow, with
        // the last stored customer if there is one.
        if (r != 13 || TokuList->Count() == 0) {
            M->Pattern = SPattern_CODE;
            if (SV_CSTM_CD != 0)
                StartByCode(SV_CSTM_CD);
            return;
        }
    }
    const int code = TokuList->Strings(0).toInt();
    TokuList->Delete(0);
    StartByCode(code);
    TStringList goods;
    // The price side the goods list shows follows the tax method of the customer just taken:
    // KND_CMTX_SHIFT 2 asks for KOMI, other values for NUKI.
    const QString price = Slip_Rec.KND_CMTX_SHIFT == 2 ? QStringLiteral("KOMI") : QStringLiteral("NUKI");
    Word r = 0;
    if (QBIPESTMHooks().SelectGoodsList) {
        QStringList seqs;
        r = QBIPESTMHooks().SelectGoodsList(this, Slip_Rec.CSTM_CD, price, seqs);
        for (const QString& g : seqs)
            goods.Add(g);
    } else {
        std::unique_ptr<TFMQBSLGOODS> g(new TFMQBSLGOODS(this));
        g->LK_IsDspF10 = true;
        g->SetLK_APRecord(SLGOODS_AP_Rec);
        r = g->Execute2(true, QStringLiteral("T"), Slip_Rec.CSTM_CD, QStringLiteral("S"), price, &goods, true);
        SLGOODS_AP_Rec = g->LK_APRecord();
    }
    // The estimate is given up as a whole here, whereas another result than 13 just leaves it
    // without lines.
    if (r == 121) {
        RetKey = 121;
        return;
    }
    if (r != 13)
        return;
    for (int i = 0; i < goods.Count(); ++i) {
        TMeisai_Rec L{};
        L.KND_KAZEI = 1;
        L.CMTX_RIT = IekNoRate;
        L.GOODS_SEQ = goods.Strings(i).toInt();
        M->SetInfo_GoodsBySEQ(L.GOODS_SEQ, L, true);
        // A number that brought no real goods adds no line.
        if (!TEstmCalc::HasRealGoods(L))
            continue;
        StrToFixed(L.INP_GOODS_CD, 16, FixedToStr(L.GOODS_CD));
        L.TRADE_SEQ = Calc.DefaultTradeSeq(L);
        L.KND_KAZEI = L.WKG_KND_UR_KAZEI;
        const int kind = Calc.TradeKind(L.TRADE_SEQ);
        // Trade kinds 2 and 4 are the ones EnableFields allows no quantity for, so a set under
        // them stays a single line without components.
        const bool set = L.WKG_IS_SET_GOODS == 1 && kind != 2 && kind != 4;
        if (set)
            L.KND_SET_GOODS = 1;
        L.MEISAI_NO = MList->Count() + 1;
        MeisaiList_Add(MList, L);
        // Appended at once, so the components stand directly behind their set line before the next
        // goods follow.
        if (set)
            AppendSetParts(MList->Count() - 1);
    }
    // The prices come from the goods first; a set's price rule then clears
    // the side it does not price.
    Recalc(-1);
    for (int i = 0; i < MList->Count(); ++i)
        if (MeisaiList_Get(MList, i).KND_SET_GOODS == 1)
            ApplySetPriceRule(i);
    Recalc(-1);
}

void TFMQBIPESTM::PrepareLoaded()
{
    // Reads the customer and goods facts that are not stored with an estimate, while the stored
    // entries stay as they were. Serves shown, corrected and copied estimates.
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (Slip_Rec.CSTM_CD > 0 && Slip_Rec.CSTM_CD != 999999)
        M->SetInfo_Toku(Slip_Rec.CSTM_CD, Slip_Rec, false, false);
    for (int i = 0; i < MList->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(MList, i);
        if (L.GOODS_SEQ > 0) {
            // SetInfo_GoodsBySEQ writes the goods of today into the line. The copy taken before
            // gives back name, unit, quantity, price, tax and trade kind, so that a later change
            // in the master does not alter the estimate.
            const TMeisai_Rec keep = L;
            M->SetInfo_GoodsBySEQ(L.GOODS_SEQ, L, false);
            // The entered values stay as stored.
            std::copy(std::begin(keep.GOODS_CD), std::end(keep.GOODS_CD), std::begin(L.GOODS_CD));
            std::copy(std::begin(keep.GOODS_NM), std::end(keep.GOODS_NM), std::begin(L.GOODS_NM));
            std::copy(std::begin(keep.GOODS_TYPE), std::end(keep.GOODS_TYPE), std::begin(L.GOODS_TYPE));
            std::copy(std::begin(keep.GOODS_UNIT), std::end(keep.GOODS_UNIT), std::begin(L.GOODS_UNIT));
            L.TRD_SU = keep.TRD_SU;
            L.TRD_PRC1 = keep.TRD_PRC1;
            L.TRD_GAK = keep.TRD_GAK;
            L.CMTX_RIT = keep.CMTX_RIT;
            L.CMTX_GAK = keep.CMTX_GAK;
            L.KND_KAZEI = keep.KND_KAZEI;
            L.KND_CMTX_SHIFT = keep.KND_CMTX_SHIFT;
            L.TRADE_SEQ = keep.TRADE_SEQ;
            L.UR_PRC_CMTX = keep.UR_PRC_CMTX;
            L.IRI_SU = keep.IRI_SU;
        }
        // In the view the tax class comes from the stored line and not from the goods:
        // KND_CMTX_SHIFT 4 marks the line as one whose goods are dealt with tax included.
        if (M->Mode == SMode_Disp) {
            L.WKG_KND_UR_KAZEI = L.KND_KAZEI;
            L.WKG_IS_UTIZEI = L.KND_CMTX_SHIFT == 4 ? 1 : 0;
        }
        // The same marks LineFieldExit sets after typing: quantity, prices and amount count as
        // entered.
        L.WK_IS_SUURYO = L.WK_IS_URI_PRC = L.WK_IS_SI_PRC = L.WK_IS_TRD_GAK = true;
        MeisaiList_Update(MList, i, L);
    }
    // The component quantities of sets are read once the lines are complete. The state for
    // comparison is taken after the customer and goods facts are in, and the calculation runs
    // last.
    ReadSetQuantities(MList);
    Slip_Rec.WKT_IS_JAPAN = M->IsMeisaiJapan_Est(Slip_Rec, MList);
    Old_Rec = Slip_Rec;
    MeisaiList_Copy(MList, OldList);
    Recalc(-1);
}

// ---- entry settings ------------------------------------------------------------------------

void TFMQBIPESTM::SetInputItems()
{
    // Refreshed because SetInputItems also runs after the input settings dialog, whose changes are
    // to show at once.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // Without the settings module the optional fields stay off.
    auto on = [](const char* Column) {
        return DM_CTRLINFO && DM_CTRLINFO->AsInteger(QString::fromLatin1(Column)) == 1;
    };
    // Fields given true cannot be switched off by the settings. The contact person and his title
    // share one switch. Date and text of a pair are both listed here, as FldAllItems already
    // leaves out the one not in use.
    SelectFields({
        {edtCstmCD, true},
        {edtCstmNM, on("IS_INP_EST_CSTM_NM")},
        {edtBranchNM, on("IS_INP_EST_BRANCH_NM")},
        {edtTantoCD, true},
        {edtAiteTanto, on("IS_INP_EST_AITE_TANTO")},
        {cbxKeisyo, on("IS_INP_EST_AITE_TANTO")},
        {edtEstNo, on("IS_INP_EST_NO")},
        {ipdMakeYMD, on("IS_INP_EST_YMD")},
        {edtKenMei, on("IS_INP_EST_KENMEI")},
        {ipdKijituYMD, true},
        {edtKijitu, true},
        {edtBasyo, true},
        {edtHoho, true},
        {ipdKigenYMD, true},
        {edtKigen, true},
        {cbxTrade, true},
        {cbxKazei, on("IS_INP_EST_WTAX")},
        {edtGoodsCD, true},
        {edtGoodsNM, on("IS_INP_EST_GOODS_CD")},
        {edtGoodsType, on("IS_INP_EST_GOODS_TYPE")},
        {edtUnit, on("IS_INP_EST_GOODS_UNIT")},
        {edtSuu, true},
        {edtPrice1, true},
        {edtGak, true},
        {edtTekiyo, on("IS_INP_EST_MEISAI_OTLN")},
    });
    DspFlg_Zeiritu = on("IS_INP_EST_CMTX_RIT");
    IsInp_BaraSu = on("IS_INP_BARA_SU");
}

void TFMQBIPESTM::ConfirmFieldEntered()
{
    ClearGuideMessage();
    SetEntryFunctionKeys();
}

bool TFMQBIPESTM::CanEnterField(QWidget* W) const
{
    return IeWritable(W);
}

// The first field in entry order that is chosen in the settings, can be written to and lies
// outside the line panel. If none qualifies the customer code is given, so the callers get a field
// in any case.
QWidget* TFMQBIPESTM::FirstInputItem() const
{
    for (QWidget* w : FldAllItems)
        if (IsSelectedField(w) && IeWritable(w)
            && !pnlLine->isAncestorOf(w))
            return w;
    return edtCstmCD;
}

// ---- display ---------------------------------------------------------------------------

void TFMQBIPESTM::DispEstimate()
{
    // Fills the header fields from Slip_Rec and writes nothing back. A field whose typed text has
    // not yet gone into the record is overwritten by this.
    const TSlip_Rec& S = Slip_Rec;
    if (S.CSTM_CD > 0)
        edtCstmCD->SetAsInteger(S.CSTM_CD);
    else
        edtCstmCD->SetAsString(QString());
    edtCstmNM->SetAsString(FixedToStr(S.CSTM_NM));
    edtBranchNM->SetAsString(FixedToStr(S.BRANCH_NM));
    // 0 and 999999 both mean no staff and show as a blank.
    if (S.TANTO_CD >= 1 && S.TANTO_CD <= 999998)
        edtTantoCD->SetAsInteger(S.TANTO_CD);
    else
        edtTantoCD->SetAsString(QString());
    lblTantoNM->SetCaption(FixedToStr(S.TANTO_NM));
    edtAiteTanto->SetAsString(FixedToStr(S.AITE_TANTO));
    cbxKeisyo->SetItemIndex(S.AITE_KEISHO >= 2 && S.AITE_KEISHO <= 5 ? S.AITE_KEISHO - 2 : 3);
    edtEstNo->SetAsString(FixedToStr(S.EST_NO));
    SetDate(ipdMakeYMD, S.EST_YMD);
    edtKenMei->SetAsString(FixedToStr(S.EST_KENMEI));
    // A shown estimate decides by what it holds: a stored date is shown as a date even when the
    // settings now ask for text. In entry the setting decides.
    const bool dlvDate = DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp ? S.DLV_YMD > 0 : SaveKindDLV == 1;
    ipdKijituYMD->setVisible(dlvDate);
    edtKijitu->setVisible(!dlvDate);
    SetDate(ipdKijituYMD, S.DLV_YMD);
    edtKijitu->SetAsString(FixedToStr(S.DLV_YMD_STR));
    edtBasyo->SetAsString(FixedToStr(S.DLV_PLACE));
    edtHoho->SetAsString(FixedToStr(S.PAY_STYLE));
    const QString yuko = FixedToStr(S.YUKO_YMD);
    // The validity is stored as text alone. If it reads as a date the view shows the date field;
    // otherwise ValidityToDate gives 0 and the text field is shown.
    const int yukoYmd = ValidityToDate(yuko);
    const bool kigenDate = DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp ? yukoYmd > 0 : SaveKindKigen == 1;
    ipdKigenYMD->setVisible(kigenDate);
    edtKigen->setVisible(!kigenDate);
    SetDate(ipdKigenYMD, yukoYmd);
    edtKigen->SetAsString(yuko);
    memMemo->SetText(QStringList{FixedToStr(S.WKT_MEMO1), FixedToStr(S.WKT_MEMO2), FixedToStr(S.WKT_MEMO3)}.join(
        QLatin1Char('\n')));
    DispTotals();
    sgrMeisai->update();
}

void TFMQBIPESTM::DispTotals()
{
    ShowTotals(Slip_Rec, Slip_Rec.EST_GOKEI_GAK, Slip_Rec.EST_CMTX_GAK);
}

// Writes the date as era, year, month and day in the fixed columns that ValidityToDate reads back;
// the two formats have to change together. No date gives an empty text.
QString TFMQBIPESTM::ValidityText(int Ymd)
{
    if (Ymd <= 0)
        return QString();
    return FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), YmdToDate(Ymd));
}

int TFMQBIPESTM::ValidityToDate(const QString& Text)
{
    // Era name 4 columns, year 2, 年 2, month 2, 月 2, day 2, 日 2: together 16. Another width cannot
    // be a date written by ValidityText and counts as free text.
    if (ByteLength(Text) != 16)
        return 0;
    const QString era = CopyByWidth(Text, 1, 4).trimmed();
    const std::unique_ptr<TStringList> eras = GetEraNameList();
    int idx = -1;
    // The name is looked up in the era list. An unknown one leaves idx at -1, and the text counts
    // as no date.
    for (int i = 0; eras && i < eras->Count(); ++i)
        if (eras->Strings(i) == era)
            idx = i;
    if (idx < 0)
        return 0;
    bool ok1 = false, ok2 = false, ok3 = false;
    // Year, month and day stand at columns 5, 9 and 13. Trimming removes the blank in front of a
    // one-digit number, and a part that is no number makes the whole text no date.
    const int y = CopyByWidth(Text, 5, 2).trimmed().toInt(&ok1);
    const int m = CopyByWidth(Text, 9, 2).trimmed().toInt(&ok2);
    const int d = CopyByWidth(Text, 13, 2).trimmed().toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return 0;
    TDateTime dt = 0;
    // The list counts from 0 and the era number from 1. A day that does not exist in that era is
    // refused here.
    if (!WarekiToDate(idx + 1, y, m, d, dt))
        return 0;
    return DateToYmd(dt);
}

// ---- modes ---------------------------------------------------------------------------------

void TFMQBIPESTM::SetEntryMode(bool Copied)
{
    pnlForm->SetEnabled(true);
    pnlHeader->SetEnabled(true);
    pnlFooter->SetEnabled(true);
    // Comes before the start field is chosen, since FirstInputItem passes over disabled and
    // read-only fields.
    EnableFields();
    GridCtrl->SetEditMode(true);
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    // A correction starts on the first chosen field. A copy, or a start by list or estimate that
    // already has its customer, goes on behind the staff code. Otherwise the customer code is
    // asked for first.
    QWidget* target = edtCstmCD;
    if (M->Mode == SMode_Edit)
        target = FirstInputItem();
    else if ((M->Pattern != SPattern_CODE || Copied) && Slip_Rec.CSTM_CD > 0)
        target = NextInputItem(edtTantoCD);
    FocusEntryField(target, true);
    SetEntryFunctionKeys();
}

void TFMQBIPESTM::SetViewMode()
{
    EnterViewMode(pnlForm, pnlHeader);
    SetViewFunctionKeys();
    GuideForViewing(Slip_Rec.CSTM_CD == 999999, QStringLiteral("見積書"), QStringLiteral("得意先"));
}

// Sets what may be typed, for the header by the settings and for the line fields by CurrRec. It
// has to run again whenever the current line, its trade kind or the customer changes, as LoadLine,
// StoreCurrentLine and ApplyCustomerCode do.
void TFMQBIPESTM::EnableFields()
{
    const bool useTanto = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_TANTO")) == 1;
    edtTantoCD->setEnabled(useTanto);
    const int numbering = DMQBPRMSlip ? DMQBPRMSlip->GetInfoSlipNo(0) : 0;
    // On a machine with PcRole 1 the number can be typed just when the numbering kind is 3; on
    // others it is open.
    edtEstNo->setEnabled(TLK_EXEINFO.PcRole != 1 || numbering == 3);
    ipdKijituYMD->setEnabled(SaveKindDLV == 1);
    edtKijitu->setEnabled(SaveKindDLV != 1);
    ipdKigenYMD->setEnabled(SaveKindKigen == 1);
    edtKigen->setEnabled(SaveKindKigen != 1);
    ipdKijituYMD->setVisible(SaveKindDLV == 1 || (DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp && Slip_Rec.DLV_YMD > 0));
    // isVisibleTo asks whether the date would show inside the header, so the choice is right even
    // while the window is still hidden.
    edtKijitu->setVisible(!ipdKijituYMD->isVisibleTo(pnlHeader));
    if (DMQBPRMSlip && DMQBPRMSlip->Mode != SMode_Disp) {
        ipdKigenYMD->setVisible(SaveKindKigen == 1);
        edtKigen->setVisible(SaveKindKigen != 1);
    }
    // Line fields.
    const int kind = Calc.Model ? Calc.TradeKind(CurrRec.TRADE_SEQ) : 0;
    const bool noQty = kind == 2 || kind == 4;
    // The deleted-goods mark is a goods code too: its goods can no longer be
    // read, so it has no taxable class to allow a change of the line's class.
    const bool goods = !FixedToStr(CurrRec.GOODS_CD).isEmpty();
    edtSuu->SetReadOnly(noQty);
    // Goods dealt with tax included keep the price of the master.
    edtPrice1->SetReadOnly(noQty || CurrRec.WKG_IS_UTIZEI == 1);
    // An amount can be typed while quantity or price is 0, as a lump sum. With 3 at 100 each it
    // follows from the two, and the field is locked.
    edtGak->SetReadOnly(!(CurrRec.TRD_SU == Currency() || CurrRec.TRD_PRC1 == Currency()));
    // A line without goods may take any tax class. With goods, the class can change when they are
    // taxable, are not dealt with tax included, and are not goods that turn 不課税 for this export
    // customer.
    const bool kazeiFree = !goods || (CurrRec.WKG_KND_UR_KAZEI == 1 && CurrRec.WKG_IS_UTIZEI != 1
                                      && !(Slip_Rec.WKT_IS_JAPAN != 1 && CurrRec.WKG_IS_REVERSE_KAZEI_FUKAZEI == 1));
    cbxKazei->setEnabled(kazeiFree);
    SetLineDigits();
}

void TFMQBIPESTM::SetLineDigits()
{
    SetQuantityDecimals(edtSuu, CurrRec.WKG_UR_SURYO_KETA);
    SetPriceDecimals(edtPrice1, CurrRec.WKG_UR_PRICE_KETA, CurrRec.TRD_PRC1);
}

// ---- function keys ------------------------------------------------------------------------

bool TFMQBIPESTM::CanCorrect() const
{
    // Read data counts as correctable up to error number 200; CorrectEstimate applies the same
    // limit to the fresh result, as below 201.
    if (FKnd_ReadData > 0)
        return Slip_Rec.IS_MUKO == 0 && Slip_Rec.KND_TEMPDATA == 1 && Slip_Rec.IS_DATA_UPDATE == 0
               && Slip_Rec.ERROR_NO <= 200;
    if (Slip_Rec.CSTM_CD == 999999 || !CanUpdateMenu(MenuString()))
        return false;
    // With PcRole 1 an estimate can be corrected while KND_TEMPDATA is 1; the list refuses its
    // deletion by the same rule.
    return TLK_EXEINFO.PcRole != 1 || Slip_Rec.KND_TEMPDATA == 1;
}

void TFMQBIPESTM::SetViewFunctionKeys()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    ClearControlButtons();
    const int c = Slip_Rec.CSTM_CD;
    const bool out = CanOutputMenu(MenuString());
    // Either kind of callback makes the step keys available, the plain one or the one for read
    // data. MoveEstimate then picks by FKnd_ReadData.
    SetFunctionButton(2, FOnPrevEstm || FOnPrevEstmWK ? 5102 : 0);
    SetFunctionButton(3, FOnNextEstm || FOnNextEstmWK ? 5205 : 0);
    SetFunctionButton(4, 586);
    SetFunctionButton(5, CanCorrect() ? 5414 : 0);
    // Deletion needs the right to correct and is not offered for read data.
    SetFunctionButton(6, CanCorrect() && FKnd_ReadData == 0 ? 632 : 0);
    SetControlButton(1, c > 0 && c < 999999 ? 3760 : 0);
    SetControlButton(2, c < 999999 && out && DMQB_MASTER && DMQB_MASTER->GetIsUseEMail(TLK_EXEINFO.UserID) ? 914 : 0);
    SetControlButton(3, c < 999999 && CanUseMenu(QStringLiteral("A1_3")) ? 3789 : 0);
    SetControlButton(4, 3819);
    // No PDF is written for a user of a terminal server: it could not be
    // opened where the user sits.
    SetControlButton(5, c >= 1 && c <= 999998 && out && IsPdfOpenAllowed() ? 1011 : 0);
    // The key stays visible but disabled where no PDF can be written.
    if (TssButton* pdf = ControlButton(5); pdf && c >= 1 && c <= 999998 && out && IsPdfOpenAllowed())
        pdf->SetEnabled(IsPdfWriterAvailable());
    SetControlButton(6, c >= 1 && c <= 999998 && out ? 872 : 0);
    SetControlButton(7, c >= 1 && c <= 999998 && out ? 896 : 0);
    EndFunctionButtonUpdate();
}

void TFMQBIPESTM::SetEntryFunctionKeys()
{
    if (!BeginEntryKeys({5617, 728, 731}))
        return;
    const TSlip_Mode mode = DMQBPRMSlip->Mode;
    // The keys depend on the field, so this runs whenever another field is entered or the line
    // changes. RunKey tests the same fields before it acts, so a change of condition belongs in
    // both places.
    QWidget* f = ActiveField();
    ClearControlButtons();
    const bool onNoDateTitle = f == edtEstNo || f == ipdMakeYMD || f == edtKenMei;
    if (f == edtCstmCD || f == edtTantoCD || f == edtGoodsCD || f == edtUnit)
        SetFunctionButton(2, 538);
    else if (f == edtSuu && !edtSuu->isReadOnly())
        SetFunctionButton(2, 5103);
    else if (f == edtPrice1 && SpecialPriceOffered())
        SetFunctionButton(2, 5101);
    else if (onNoDateTitle && mode == SMode_New)
        SetFunctionButton(2, 5100);
    else if (f == edtTekiyo && DspFlg_Zeiritu && TEstmCalc::IsTaxable(CurrRec, Slip_Rec) && CurrRec.WKG_IS_UTIZEI != 1)
        SetFunctionButton(2, 540);
    if (onNoDateTitle)
        SetFunctionButton(3, Slip_Rec.KND_CMTX_SHIFT == 1 ? 5200 : 5201);
    if (InLineArea(f)) {
        // The line menu is offered on every line field, the empty row included, where it can still
        // paste.
        SetFunctionButton(5, 5417);
        // The empty row has no line to delete: only its trade kind copies
        // the line above, its other fields leave F6 unused.
        if (f == cbxTrade && !RowHasLine(CurrentRow()) && CurrentRow() > 0)
            SetFunctionButton(6, 633);
        else if (RowHasLine(CurrentRow()))
            SetFunctionButton(6, 645);
        if (f == edtTekiyo && CurrentRow() > 0)
            SetFunctionButton(8, 5708);
        else if (f == edtPrice1 && CustomerPriceOffered())
            SetFunctionButton(8, 5714);
    }
    const bool out = CanOutputMenu(MenuString());
    SetControlButton(1, Slip_Rec.CSTM_CD > 0 ? 3760 : 0);
    SetControlButton(2, out && DMQB_MASTER && DMQB_MASTER->GetIsUseEMail(TLK_EXEINFO.UserID) ? 914 : 0);
    SetControlButton(3, CanUseMenu(QStringLiteral("A1_3")) ? 3789 : 0);
    SetControlButton(4, 3758);
    const bool pdf = Slip_Rec.CSTM_CD > 0 && out && IsPdfOpenAllowed();
    SetControlButton(5, pdf ? 1011 : 0);
    if (TssButton* b = ControlButton(5); b && pdf)
        b->SetEnabled(IsPdfWriterAvailable());
    SetControlButton(6, Slip_Rec.CSTM_CD > 0 && out ? 872 : 0);
    SetControlButton(7, Slip_Rec.CSTM_CD > 0 && out ? 896 : 0);
    EndFunctionButtonUpdate();
}

// Lets the user pick a stored estimate and starts a new one from it. True means that Restart has
// already loaded the copy and the caller must not go on; false leaves the screen as it was, or
// empty of model data when the picked estimate could not be read.
bool TFMQBIPESTM::CopyFromList()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (!M || M->Mode != SMode_New)
        return false;
    // The present estimate number goes in, so the list can open on that row.
    int seq = Slip_Rec.EST_SEQ;
    int r = 0;
    if (QBIPESTMHooks().SelectEstimate) {
        r = QBIPESTMHooks().SelectEstimate(this, seq);
    } else {
        std::unique_ptr<TFMQBCFESTM> l(new TFMQBCFESTM(this));
        l->SetMenuString(MenuString());
        l->IS_HYOJI_ZEN = 1;
        r = l->execute(seq);
    }
    if (r != 13 || seq == 0)
        return false;
    // The old slip leaves the model before the read, so that the picked estimate is slip 0
    // afterwards.
    M->CloseDataSets();
    M->ClearSlipList();
    try {
        M->ReadEstData(seq);
    } catch (const std::exception&) {
        ShowMsg(QStringLiteral("すでに削除されています。"));
        return false;
    }
    if (M->GetSlipCount() == 0)
        return false;
    // The copy is a new estimate: no key, the next number, not contracted.
    TSlip_Rec rec = M->GetSlipRec(0);
    rec.EST_SEQ = 0;
    rec.IS_TASSEI = 0;
    rec.KND_TEMPDATA = 0;
    StrToFixed(rec.EST_NO, 6, M->GetEstNo());
    M->UpdateSlipRec(0, rec);
    // Set before Restart: StartSequence then keeps the copied values, adds no start values, and
    // begins the entry behind the staff code.
    IsCopyEstm = true;
    Restart();
    return true;
}

void TFMQBIPESTM::RunTool(int No)
{
    const TSlip_Mode mode = DMQBPRMSlip ? DMQBPRMSlip->Mode : SMode_New;
    switch (No) {
    case 1:
        if (Slip_Rec.CSTM_CD != 0) {
            std::unique_ptr<TFMQBCFTOKUINFO> f(new TFMQBCFTOKUINFO(this));
            f->execute(Slip_Rec.CSTM_CD);
        }
        break;
    case 2: MailEstimate(false); break;
    case 3: {
        // The style dialog works on the company connection: the model's
        // datasets are closed first and the screen shown afresh after.
        QPointer<QWidget> back(QApplication::focusWidget());
        if (DMQBPRMSlip)
            DMQBPRMSlip->CloseDataSets();
        if (QBIPESTMHooks().EstmStyle)
            QBIPESTMHooks().EstmStyle(this);
        else
            ExecuteEstimateStyle(this);
        // The style carries the titles of the four conditions, so captions and hints are renewed
        // after the dialog.
        SetScreenCaptions();
        if (back)
            back->setFocus();
        break;
    }
    // Tool 4 has two meanings: in the view it shows the quantities, in entry it opens the input
    // settings. A 13 from the settings changes the fields at once.
    case 4:
        if (mode == SMode_Disp) {
            std::unique_ptr<TFMQBCFSURYO> f(new TFMQBCFSURYO(this));
            f->SetTitleColor(TColor(0x8A3E73));
            f->Execute(Slip_Rec, MList);
        } else {
            QPointer<QWidget> back(QApplication::focusWidget());
            DMQBPRMSlip->CloseDataSets();
            int r = 0;
            if (QBIPESTMHooks().EstmInfo) {
                r = QBIPESTMHooks().EstmInfo(this);
            } else {
                std::unique_ptr<TFMQBAPESTMINFO> f(new TFMQBAPESTMINFO(this));
                r = f->Execute();
            }
            if (r == 13)
                SetInputItems();
            if (back)
                back->setFocus();
        }
        break;
    case 5: PrintEstimate(2); break;
    case 6: PrintEstimate(1); break;
    case 7: PrintEstimate(0); break;
    default: break;
    }
}

// Name X, branch Y and title 様 give 御見積書(X／Y 様); without a branch the slash is left out too. The
// slash is the full-width one, which does not separate folders.
QString TFMQBIPESTM::PdfFileName(const QString& CstmNm, const QString& BranchNm, const QString& Keisyo)
{
    QString name = CstmNm.trimmed();
    if (!BranchNm.trimmed().isEmpty())
        name += QStringLiteral("／") + BranchNm.trimmed();
    return FileNamePart(QStringLiteral("御見積書(%1 %2)").arg(name, Keisyo.trimmed()));
}

// Kind 0 prints on paper, 1 shows a preview and 2 writes a PDF. The estimate is checked and handed
// to the model first, and the report reads it from the model. It need not be stored.
void TFMQBIPESTM::PrintEstimate(int Kind)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (!M || Slip_Rec.CSTM_CD <= 0 || !CanOutputMenu(MenuString()))
        return;
    // A print on paper needs a printer and no other report of the screen
    // printing; the check says why not, and nothing is checked or printed.
    if (Kind == 0 && CheckPrintStart() != 0)
        return;
    // Where the user was: the print leaves the field for the hidden number
    // field, and the user comes back to it (a line to its row).
    const TFieldToReturn was = RememberField();
    if (!PrepareOutput(was))
        return;
    QPointer<QWidget> back = QApplication::focusWidget();
    const QString pdfFile = EstimatePdfFile();
    // On a printer that only writes files the estimate is named as its
    // PDF is.
    const TFilePrinterFileName fileName(pdfFile);
    // No key of the screen works while its report runs.
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    ClearControlButtons();
    EndFunctionButtonUpdate();
    if (Kind == 1) {
        BeginPreview();
    } else if (Kind == 2) {
        BeginPdfOutput(pdfFile);
        // When Get_IsPrtEstHyosi holds, the PDF output is told to expect two reports, so that both
        // go into the one run.
        if (DMQB_MASTER && DMQB_MASTER->Get_IsPrtEstHyosi())
            SetPdfReportCount(2);
    }
    std::unique_ptr<TDMQBSTESTM> D(new TDMQBSTESTM(this));
    try {
        // An error is shown and does not leave the function, so the preview or PDF output begun
        // above is ended and the keys come back in any case.
        D->PrtEstm(M, 1);
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
    }
    if (Kind == 1) {
        EndPreview();
    } else if (Kind == 2) {
        // The file the user chose in the file question, wherever it lies.
        const QString written = GetPdfFileName();
        EndPdfOutput();
        // An old file of the same name says nothing about this run: only a
        // written estimate makes its folder the one proposed next time.
        if (D->RetKey == 13)
            SavePdfFolder(QStringLiteral("ESTM"), written.isEmpty() ? pdfFile : written);
    }
    LastPrintKey = D->RetKey;
    SetModeFunctionKeys();
    // The report's windows (and a viewer opening the file) took the
    // activation: the screen takes it back so that its keys work at once.
    TakeBackFocus(back ? back.data() : static_cast<QWidget*>(edtNo));
    ReturnToField(was);
}

// Notes field and row before the focus moves. The row counts for line fields, because the edit
// panel serves whichever row is current.
TFMQBIPESTM::TFieldToReturn TFMQBIPESTM::RememberField() const
{
    TFieldToReturn r;
    r.Field = ActiveField();
    r.InLines = r.Field && InLineArea(r.Field);
    r.Row = CurrentRow();
    return r;
}

void TFMQBIPESTM::ReturnToField(const TFieldToReturn& Was)
{
    // On the hidden number field the screen would show no field and F4,
    // which stores by entering that field, would do nothing.
    if (!DMQBPRMSlip || DMQBPRMSlip->Mode == SMode_Disp || !isVisible())
        return;
    // A line is entered again through its row, which loads it afresh; a header field gets the
    // focus directly, unless it has been hidden or disabled meanwhile.
    if (Was.InLines)
        GoToGrid(Was.Row);
    else if (Was.Field && Was.Field != edtNo && Was.Field->isVisible() && Was.Field->isEnabled())
        FocusControl(Was.Field);
}

// Stored is true right after a store, when the model already holds the checked estimate and the
// screen is about to restart; then neither the checks nor the return to the field is needed.
void TFMQBIPESTM::MailEstimate(bool Stored)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (!M)
        return;
    // An estimate being typed has its customer checked with the rest below;
    // a stored or shown one always has one.
    if ((Stored || M->Mode == SMode_Disp) && Slip_Rec.CSTM_CD <= 0)
        return;
    // The checks leave the field for the hidden number field; after the
    // draft the user comes back to where the button was pressed.
    const TFieldToReturn was = RememberField();
    // Just stored, the model holds the estimate as it went into the tables.
    if (!Stored && !PrepareOutput(was))
        return;
    TMailEstm mail;
    LastMailKey = mail.Execute(M, EstmEMailKind(), MenuString());
    if (!Stored)
        ReturnToField(was);
}

bool TFMQBIPESTM::CommitFieldForOutput(const TFieldToReturn& Was)
{
    // The exit handler runs while the focus moves and adds to FRefusals when it refuses the value.
    // Count and focus are both tested, since the focus may reach edtNo although the value was
    // refused.
    const int refusals = FRefusals;
    edtNo->SetFocus();
    if (FRefusals == refusals && QApplication::focusWidget() == edtNo)
        return true;
    // The refused value is back in its field; the user goes on there.
    ReturnToField(Was);
    return false;
}

bool TFMQBIPESTM::PrepareOutput(const TFieldToReturn& Was)
{
    if (DMQBPRMSlip->Mode == SMode_Disp) {
        // The shown estimate was completed when it was loaded (the
        // customer's contact address, the goods read again); the model
        // still holds it as read from the tables.
        HandToModel();
        return true;
    }
    // The estimate on screen is checked and handed to the model as for a
    // store, the company's settings applied as the store applies them, so
    // that what goes out before the store is what will be stored; the
    // report prints from its own copy of the lines.
    if (!CommitFieldForOutput(Was) || !CheckEstimate())
        return false;
    // Taxes of the lines are settled and the lines handed over before the company's settings are
    // applied, as those work on the model's copy.
    FinishLines();
    TDMQBPRMSLIP_Prepare(DMQBPRMSlip).SetEstmInfo();
    return true;
}

QString TFMQBIPESTM::EstimatePdfFile() const
{
    // The estimate names its file itself: no company code in front (that
    // is for a name made up when none is given); the cloud edition adds the
    // time, as the files of the same customer would otherwise collide.
    QString base = PdfFileName(FixedToStr(Slip_Rec.CSTM_NM), FixedToStr(Slip_Rec.BRANCH_NM),
                               EstimateCustomerKeisyo(Slip_Rec.CSTM_CD));
    if (IsCloudEdition())
        base += QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    return QDir(GetPdfFolder(QStringLiteral("ESTM"))).filePath(base + QStringLiteral(".pdf"));
}

// Prints the estimate just stored from the model, which still holds it. A failure to print is
// shown and changes nothing about the store.
void TFMQBIPESTM::PrintStored()
{
    const TFilePrinterFileName fileName(EstimatePdfFile());
    std::unique_ptr<TDMQBSTESTM> D(new TDMQBSTESTM(this));
    try {
        D->PrtEstm(DMQBPRMSlip, 1);
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
    }
    // Keeps the result of the report after its object is gone.
    LastPrintKey = D->RetKey;
}

// F1 on the screen from the field F: back to the Enter-key stop before it
// (inside the lines and dates through their own steps first).
void TFMQBIPESTM::StepBack(QWidget* f)
{
    QWidget* prev = nullptr;
    if (f && pnlLine->isAncestorOf(f)) {
        // At the trade kind, or where no earlier field exists on the panel, F1 is handed to the
        // grid, which moves between the rows.
        prev = PrevInputItem(f);
        if (f == cbxTrade || prev == f || !pnlLine->isAncestorOf(prev)) {
            // From the trade kind up to the line above, that line is entered
            // again at its trade kind.
            if (f == cbxTrade && CurrentRow() > 0)
                PreControl = cbxTrade;
            Word k = VK_F1;
            GridCtrl->GridKeyDown(k, TShiftState());
            return;
        }
    } else if (auto* d = dynamic_cast<TaaInputDate*>(f)) {
        // Inside a date F1 walks back through its parts first.
        if (BackInDate(d, QApplication::focusWidget()))
            return;
        prev = PrevInputItem(f);
    } else if (f) {
        prev = PrevInputItem(f);
    }
    if (prev && prev != f) {
        // Going back onto the creation or delivery date lands on its day.
        if (prev == ipdMakeYMD || prev == ipdKijituYMD) {
            auto* d = static_cast<TaaInputDate*>(prev);
            // The start part is set to the day for this one focus and then put back to the year,
            // so that entering the date in the normal way still begins at the year.
            d->SetInFocus(ifDD);
            d->SetFocus();
            d->SetInFocus(ifYY);
        } else
            FocusControl(prev);
    }
}

// All keys of the bar and some calls from the code come through here. A key whose button is
// disabled does nothing, so the key setup decides what is possible. View and entry give the same
// numbers different meanings.
void TFMQBIPESTM::RunKey(int No)
{
    if (!DMQBPRMSlip)
        return;
    const TSlip_Mode mode = DMQBPRMSlip->Mode;
    TssButton* b = FunctionButton(No);
    if (b && !b->isEnabled())
        return;
    if (No >= 2 && No <= 6) {
        // Keys 2 to 6 open dialogs or questions that keep handling events, in which a second press
        // could arrive. The flag drops it; keys 1, 7, 8 and 10 are not held back.
        if (FIsExec)
            return;
        FIsExec = true;
    }
    // The destructor clears the flag on every way out, be it a return or an exception.
    struct Guard {
        TFMQBIPESTM* F;
        int No;
        ~Guard()
        {
            if (No >= 2 && No <= 6)
                F->FIsExec = false;
        }
    } guard{this, No};
    if (mode == SMode_Disp) {
        switch (No) {
        case 2: MoveEstimate(false); break;
        case 3: MoveEstimate(true); break;
        case 4:
            RetKey = 115;
            FAllowClose = true;
            Close();
            break;
        case 5: CorrectEstimate(); break;
        case 6: DeleteEstimate(); break;
        default: break;
        }
        return;
    }
    QWidget* f = ActiveField();
    switch (No) {
    case 1: StepBack(f); break;
    case 2:
        if (f == edtCstmCD)
            OpenCustomerList();
        else if (f == edtGoodsCD)
            OpenGoodsList();
        else if (f == edtTantoCD) {
            std::unique_ptr<TFMQBSLTANT> s(new TFMQBSLTANT(this));
            int code = Slip_Rec.TANTO_CD;
            const Word r = s->Execute(code);
            if (r == 13) {
                edtTantoCD->SetAsInteger(code);
                // Leaving the field as if by Enter makes its exit handler check and take the
                // chosen code, as with a typed one.
                SetLastKey(VK_RETURN);
                FocusControl(NextInputItem(edtTantoCD));
            } else {
                edtTantoCD->SetFocus();
                // F1 inside the list goes on as F1 on the screen.
                if (r == 112)
                    StepBack(edtTantoCD);
            }
        } else if (f == edtUnit) {
            QString unit = edtUnit->AsString();
            std::unique_ptr<TFMQBWNUNIT> u(new TFMQBWNUNIT(this));
            const Word r = u->Execute(unit);
            edtUnit->SetFocus();
            if (r == 13) {
                edtUnit->SetAsString(unit);
                SetLastKey(VK_RETURN);
                FocusControl(NextInputItem(edtUnit));
            }
        } else if (f == edtSuu && !edtSuu->isReadOnly()) {
            OpenQuantityBreakdown();
        } else if (f == edtPrice1 && SpecialPriceOffered()) {
            OpenSpecialPrice();
        } else if (f == edtEstNo || f == ipdMakeYMD || f == edtKenMei) {
            if (mode == SMode_New)
                CopyFromList();
        } else if (f == edtTekiyo && DspFlg_Zeiritu && TEstmCalc::IsTaxable(CurrRec, Slip_Rec)) {
            // The memo typed so far goes into the line with the rate, as the
            // line is drawn again from it; F1 out of the memo then keeps it.
            TakeLineText(edtTekiyo, CurrRec);
            RememberValue(edtTekiyo);
            // The number after the line's present one in the rate table, so that repeated presses
            // walk through the rates.
            const int n = DMQBPRMSlip->GetNextZeiNo(CurrRec.WK_CMTX_NO);
            CurrRec.WK_CMTX_NO = n;
            CurrRec.CMTX_RIT = DMQBPRMSlip->ZeiTbl[n];
            StoreCurrentLine();
        }
        break;
    case 3:
        if (f == edtEstNo || f == ipdMakeYMD || f == edtKenMei)
            SwitchTaxMethod();
        break;
    case 4:
        // Marks the coming visit to edtNo as a request to store. Other code enters the same field
        // just to commit a value.
        IsLastKakunin = true;
        SetLastKey(VK_RETURN);
        // The store starts when the hidden number field is entered; where it
        // has the focus already, it starts now.
        if (edtNo->hasFocus() && DMQBPRMSlip && DMQBPRMSlip->Mode != SMode_Disp) {
            ClearGuideMessage();
            SetEntryFunctionKeys();
            StoreEstimate();
        } else
            edtNo->SetFocus();
        break;
    case 5:
        if (InLineArea(f))
            ShowLineMenu();
        break;
    case 6:
        if (f == cbxTrade && !RowHasLine(CurrentRow()) && CurrentRow() > 0)
            CopyPreviousLine();
        else if (InLineArea(f) && RowHasLine(CurrentRow()))
            DeleteLine(CurrentRow());
        break;
    case 7: CancelCorrection(); break;
    case 8:
        if (f == edtPrice1 && CustomerPriceOffered()) {
            Currency nuki, komi;
            std::unique_ptr<TFMQBRCGOODSPRICE> g(new TFMQBRCGOODSPRICE(this));
            // The price taken over matches the line: with tax for KND_CMTX_SHIFT 2, otherwise
            // without.
            const int kbn = CurrRec.KND_CMTX_SHIFT == 2 ? 2 : 1;
            const Word r = g->Execute(Slip_Rec.CSTM_CD, CurrRec.GOODS_SEQ, kbn, nuki, komi);
            edtPrice1->SetFocus();
            if (r == 13) {
                // The price is put in the field and Enter is pressed for the user, so it goes
                // through the same checks as a typed one.
                edtPrice1->SetAsCurrency(kbn == 2 ? komi : nuki);
                PressEnter();
            }
        } else if (f == edtTekiyo && CurrentRow() > 0 && RowHasLine(CurrentRow() - 1))
            edtTekiyo->SetAsString(FixedToStr(MeisaiList_Get(MList, CurrentRow() - 1).MEISAI_OTLN));
        break;
    case 10:
        RetKey = 121;
        Close();
        break;
    default: break;
    }
}

void TFMQBIPESTM::btnF1Click(TObject* Sender)
{
    TFMWGPR_011::btnF1Click(Sender);
    RunKey(1);
}

// The chosen code is not applied here. The field is filled and left as by Enter, and
// HeaderFieldExit then takes the customer.
void TFMQBIPESTM::OpenCustomerList()
{
    int code = CodeOf(edtCstmCD);
    int r = 0;
    if (QBIPESTMHooks().SelectCustomer) {
        r = QBIPESTMHooks().SelectCustomer(this, code);
    } else {
        std::unique_ptr<TFMQBSLTOKU> f(new TFMQBSLTOKU(this));
        f->SetLK_APRecord(SLTOKU_AP_Rec);
        r = f->Execute(true, QStringLiteral("ALL"), code);
        SLTOKU_AP_Rec = f->LK_APRecord();
    }
    if (r == 13) {
        edtCstmCD->SetAsInteger(code);
        edtCstmCD->SetFocus();
        SetLastKey(VK_RETURN);
        FocusControl(NextInputItem(edtCstmCD));
    } else {
        edtCstmCD->SetFocus();
    }
}

void TFMQBIPESTM::OpenGoodsList()
{
    QString code = edtGoodsCD->AsString();
    const QString price = Slip_Rec.KND_CMTX_SHIFT == 2 ? QStringLiteral("KOMI") : QStringLiteral("NUKI");
    int r = 0;
    if (QBIPESTMHooks().SelectGoods) {
        r = QBIPESTMHooks().SelectGoods(this, Slip_Rec.CSTM_CD, price, code);
    } else {
        std::unique_ptr<TFMQBSLGOODS> f(new TFMQBSLGOODS(this));
        f->SetLK_APRecord(SLGOODS_AP_Rec);
        r = f->Execute(true, QStringLiteral("T"), Slip_Rec.CSTM_CD, QStringLiteral("S"), price, code);
        SLGOODS_AP_Rec = f->LK_APRecord();
    }
    // The focus goes back first, so that PressEnter reaches the goods code field and its exit
    // check expands sets and asks its questions.
    edtGoodsCD->SetFocus();
    if (r == 13) {
        edtGoodsCD->SetAsString(code);
        PressEnter();
    }
}

bool TFMQBIPESTM::CustomerPriceOffered() const
{
    // Without a model no trade kind can be looked up, and 0 stands for none. Goods dealt with tax
    // included and kinds 2 and 4 have no price to look up; the menu rights H3_3 or H3_4 are needed
    // besides.
    const int kind = Calc.Model ? Calc.TradeKind(CurrRec.TRADE_SEQ) : 0;
    return TEstmCalc::HasRealGoods(CurrRec) && CurrRec.WKG_IS_UTIZEI != 1 && kind != 2 && kind != 4
           && (CanUpdateMenu(QStringLiteral("H3_3")) || CanUpdateMenu(QStringLiteral("H3_4")));
}

bool TFMQBIPESTM::SpecialPriceOffered() const
{
    const int kind = Calc.Model ? Calc.TradeKind(CurrRec.TRADE_SEQ) : 0;
    return TEstmCalc::HasRealGoods(CurrRec) && CurrRec.WKG_IS_USE_SPECIAL_PRC == 1 && CurrRec.WKG_IS_UTIZEI != 1
           && kind != 2 && kind != 4;
}

void TFMQBIPESTM::OpenQuantityBreakdown()
{
    if (!edtSuu->isGoodNumeric())
        return;
    // The dialog works on a copy with the quantity as typed so far, which need not be in the line
    // yet. After a cancel the copy is thrown away and the line is unchanged.
    TMeisai_Rec L = CurrRec;
    L.TRD_SU = edtSuu->AsCurrency();
    int keta = IeNumKeta(CurrRec.WKG_UR_SURYO_KETA);
    std::unique_ptr<TFMQBIPSuryo> s(new TFMQBIPSuryo(this));
    // In the colour of the line headings.
    s->SetPanelColor(TColor(0x8A3E73));
    s->SetIsInpIriSu(true);
    s->SetIsInpBaraSu(IsInp_BaraSu);
    const Word r = s->Execute(keta, L);
    edtSuu->SetFocus();
    // The quantity stays in its field to be checked there: the line takes
    // it when the field is left.
    if (r == 13) {
        CurrRec.IRI_SU = L.IRI_SU;
        edtSuu->SetAsCurrency(L.TRD_SU);
    } else if (r == 112) {
        // As F1 on the screen: the field is left backwards and puts its
        // value on entry back. The screen may not have the focus back yet,
        // so the field is named.
        SetLastKey(VK_F1);
        StepBack(edtSuu);
    }
}

void TFMQBIPESTM::OpenSpecialPrice()
{
    Currency price;
    std::unique_ptr<TFMQBWNPRICE> w(new TFMQBWNPRICE(this));
    const Word r = w->Execute(FixedToStr(CurrRec.GOODS_CD), CurrRec.KND_CMTX_SHIFT == 2 || CurrRec.KND_CMTX_SHIFT == 4,
                              price);
    edtPrice1->SetFocus();
    if (r == 13) {
        // A customer with a price rate gets that percentage of the special price: 1,000 at a rate
        // of 80 is 1,000 x 80 / 100 = 800, rounded to the price digits of the goods. The raw
        // values are divided by the scale before they are multiplied.
        if (Slip_Rec.WKT_IS_USE_PRC_RIT == 1)
            price = DMQBPRMSlip->ProcHasuu_Tanka(IeNumKeta(CurrRec.WKG_UR_PRICE_KETA),
                                                 static_cast<long double>(price.Raw()) / Currency::Scale
                                                     * (static_cast<long double>(Slip_Rec.WKT_PRC_RIT.Raw()) / Currency::Scale)
                                                     / 100.0L);
        edtPrice1->SetAsCurrency(price);
        PressEnter();
    } else if (r == 112) {
        // As F1 on the screen: the field is left backwards and puts its
        // value on entry back. The screen may not have the focus back yet,
        // so the field is named.
        SetLastKey(VK_F1);
        StepBack(edtPrice1);
    }
}

// Line operations need the field under edit committed: the focus leaves the
// line for the hidden number field (without messages); false when a field
// kept it or refused its value (a refused field takes the focus back only
// once the events run, so the focus alone does not tell).
bool TFMQBIPESTM::LeaveLineForOperation()
{
    const int refusals = FRefusals;
    SetLastKey(VK_RETURN);
    // Checks made on the way out stay silent, since the user asked for a line operation and not
    // for the next field.
    DontDispMessage = true;
    edtNo->SetFocus();
    DontDispMessage = false;
    // Cleared so that no request to store is left over from this visit to edtNo.
    IsLastKakunin = false;
    if (FRefusals != refusals)
        return false;
    return QApplication::focusWidget() == edtNo || !InLineArea(QApplication::focusWidget());
}

void TFMQBIPESTM::DeleteLine(int Row)
{
    if (!RowHasLine(Row))
        return;
    if (!LeaveLineForOperation())
        return;
    // Asked after the field is left, so that the question is about the line as it will stand. A no
    // goes back to the same row.
    if (ShowMsg(QStringLiteral("%1を削除しますか？").arg(QStringLiteral("%1行目").arg(Row + 1)), true, false) != dmrYes) {
        GoToGrid(Row);
        return;
    }
    // The row marked for copying is forgotten, because the row numbers shift with the deletion.
    // InsertLine does the same.
    FCopyMode = 0;
    FCopyRow = -1;
    // Deleting the set line turns its components into ordinary lines first; they stay in the
    // estimate.
    if (MeisaiList_Get(MList, Row).KND_SET_GOODS == 1)
        DissolveSet(Row);
    MeisaiList_Delete(MList, Row);
    // OldList runs parallel to MList by index, so a line goes out of both. It may be the shorter
    // one, hence the test.
    if (Row < OldList->Count())
        MeisaiList_Delete(OldList, Row);
    Recalc(-1);
    GridCtrl->RefreshAll();
    DispTotals();
    // Row stays on the line that moved up. After the last of 3 lines (index 2) is deleted, the
    // count is 2 and the cursor lands on the empty row at index 2.
    GoToGrid(std::min(Row, MList->Count()));
}

void TFMQBIPESTM::InsertLine(int Row)
{
    if (!RowHasLine(Row))
        return;
    if (!LeaveLineForOperation())
        return;
    FCopyMode = 0;
    FCopyRow = -1;
    // A new line between the components would split the set, as its members are taken from the
    // lines behind the head. The set is dissolved first.
    if (MeisaiList_Get(MList, Row).KND_SET_GOODS == 2) {
        const int head = SetHeadOf(Row);
        if (head >= 0)
            DissolveSet(head);
    }
    // A blank line with the values LoadLine gives an empty row: taxable and without a settled
    // rate.
    TMeisai_Rec L{};
    L.KND_KAZEI = 1;
    L.CMTX_RIT = IekNoRate;
    MeisaiList_Insert(MList, Row, L);
    if (Row <= OldList->Count())
        MeisaiList_Insert(OldList, Row, L);
    Recalc(-1);
    GridCtrl->RefreshAll();
    GoToGrid(Row);
}

void TFMQBIPESTM::CopyPreviousLine()
{
    const int row = CurrentRow();
    if (row <= 0 || RowHasLine(row) || !RowHasLine(row - 1))
        return;
    // The copy of a line entered by goods takes copies of the line's
    // warehouse lines; any other copy starts without any.
    TMeisai_Rec L{};
    // The copy has lists of its own. Both PutLine calls take the line from it, and the lists are
    // then released; CurrRec drops its pointer, because the list belongs to the line in MList.
    MeisaiRec_Copy(MeisaiList_Get(MList, row - 1), L);
    if (Slip_Rec.KND_MEISAI_INP != 1)
        L.Soko_List->Clear();
    L.MEISAI_NO = MList->Count() + 1;
    PutLine(MList, -1, L);
    PutLine(OldList, -1, L);
    MeisaiRec_FreeLists(L);
    CurrRec = MeisaiList_Get(MList, MList->Count() - 1);
    CurrRec.Soko_List = nullptr;
    Recalc(-1);
    GridCtrl->RefreshAll();
    FillTradeCombo();
    ShowLine();
    EnableFields();
    DispTotals();
}


void TFMQBIPESTM::ShowLineMenu()
{
    if (!DMQBPRMSlip || DMQBPRMSlip->Mode == SMode_Disp)
        return;
    const int row = CurrentRow();
    if (row < 0 || row > MList->Count())
        return;
    const bool line = RowHasLine(row);
    // Four entries need a line under the cursor. The third pastes and needs a marked line that
    // still exists, so it also works on the empty row.
    const bool enabled[5] = {line, line, FCopyMode != 0 && RowHasLine(FCopyRow), line, line};
    QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : sgrMeisai;
    OfferLineMenu(enabled, at->mapToGlobal(QPoint(10, 10)), true, QBIPESTMHooks().LineMenu);
}

void TFMQBIPESTM::PasteLine()
{
    const int target = CurrentRow();
    if (FCopyMode == 0 || !RowHasLine(FCopyRow) || target < 0 || target > MList->Count())
        return;
    // Noted with the count before the field is left, as leaving may append the line of the empty
    // row and both answers would change.
    const bool onEmpty = !RowHasLine(target);
    const int before = MList->Count();
    if (onEmpty) {
        // Pasting onto the empty row: what it holds is no line to keep.
        CurrRec = TMeisai_Rec{};
        CurrRec.KND_KAZEI = 1;
        CurrRec.CMTX_RIT = IekNoRate;
        ShowLine();
    }
    if (!LeaveLineForOperation())
        return;
    if (onEmpty && MList->Count() > before) {
        // Leaving the empty row appended its line after all.
        const int last = MList->Count() - 1;
        MeisaiList_Delete(MList, last);
        if (last < OldList->Count())
            MeisaiList_Delete(OldList, last);
    }
    // The grid leaves the row it was on without writing it back: the
    // lines change under it.
    SetLastKey(0);
    // Edit mode goes off so that the grid does not write the old row over the pasted one.
    GridCtrl->SetEditMode(false);
    const int at = PasteMarkedLine(OldList, target);
    Recalc(-1);
    // The pasted line becomes the current one without its warehouse list, which stays with the
    // line in MList.
    CurrRec = MeisaiList_Get(MList, at);
    CurrRec.Soko_List = nullptr;
    GridCtrl->RefreshAll();
    DispTotals();
    GoToGrid(at);
}

void TFMQBIPESTM::RunUserSettings()
{
    if (QBIPESTMHooks().UserSettings) {
        QBIPESTMHooks().UserSettings(this);
    } else {
        std::unique_ptr<TFMQBRCSYSCTRL01> f(new TFMQBRCSYSCTRL01(this));
        f->execute();
    }
    // The e-mail use and kind may have changed: the keys are set up again.
    SetModeFunctionKeys();
}

void TFMQBIPESTM::SetModeFunctionKeys()
{
    if (DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp)
        SetViewFunctionKeys();
    else
        SetEntryFunctionKeys();
}

// ---- keys ---------------------------------------------------------------------------------------

bool TFMQBIPESTM::EntryKeyFirst(QWidget* Focus, Word& Key, TShiftState Shift)
{
    // Ctrl with Insert or Delete works from any line field. Key is set to 0 before the operation,
    // since its question handles events while it is open.
    if ((Key == VK_INSERT || Key == VK_DELETE) && Shift.Contains(ssCtrl) && InLineArea(ActiveField())) {
        const Word k = Key;
        Key = 0;
        if (k == VK_INSERT)
            InsertLine(CurrentRow());
        else
            DeleteLine(CurrentRow());
        return true;
    }
    // A digit in a list box chooses the item at that place, where there
    // is one.
    for (TssComboBox* c : {cbxKeisyo, cbxTrade, cbxKazei}) {
        if (Focus != c || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) || Shift.Contains(ssShift))
            continue;
        // The digit keys and the number pad count alike. Key 2 chooses index 1; a digit beyond the
        // last item is swallowed without changing the choice, and 0 is left to the normal
        // handling.
        const int digit = Key >= '1' && Key <= '9'               ? Key - '0'
                          : Key >= VK_NUMPAD1 && Key <= VK_NUMPAD9 ? Key - VK_NUMPAD0
                                                                   : 0;
        if (digit == 0)
            break;
        Key = 0;
        if (digit <= c->ItemCount())
            c->SetItemIndex(digit - 1);
        return true;
    }
    // Enter inside a date first walks through its parts. After the last part the validity date,
    // the last header field, leads into the first line, and the others to the next field.
    for (TaaInputDate* d : {ipdMakeYMD, ipdKijituYMD, ipdKigenYMD})
        if (EnterInDate(d, Focus, Key, Shift, [this, d] {
                if (d == ipdKigenYMD)
                    GoToGrid(0);
                else
                    FocusControl(NextInputItem(d));
            }))
            return true;
    return false;
}

bool TFMQBIPESTM::EnterOnField(QWidget* F, char16_t& Key)
{
    // The empty trade kind on the empty row ends the entry.
    if (F == cbxTrade && !RowHasLine(CurrentRow()) && cbxTrade->ItemIndex() >= 0
        && TradeSeqOf(cbxTrade, TradeSeqList) == 0) {
        Key = 0;
        RunKey(4);
        return true;
    }
    if (F == edtKigen) {
        // The text form of the validity is the last header field as well, so Enter goes on to the
        // first line.
        Key = 0;
        GoToGrid(0);
        return true;
    }
    return false;
}

// A date is a group of part fields. The focus goes to its year part directly, and other widgets
// are left to the frame.
void TFMQBIPESTM::FocusControl(QWidget* W)
{
    if (auto* d = dynamic_cast<TaaInputDate*>(W)) {
        d->YearEdit()->SetFocus();
        return;
    }
    TFMQBIPSlipFrame::FocusControl(W);
}

int TFMQBIPESTM::ShowMsg(const QString& Text, bool YesNo, bool DefaultYes)
{
    // Gives the frame its button set and default. For a single OK the third argument has no
    // effect.
    return YesNo ? TFMQBIPSlipFrame::ShowMsg(Text, kBtnYesNo, DefaultYes ? kDefYes : kDefNo)
                 : TFMQBIPSlipFrame::ShowMsg(Text, kBtnOk, kDefOk);
}

// ---- header fields ---------------------------------------------------------------------------

void TFMQBIPESTM::BindEvents()
{
    for (TssEdit* e : {edtCstmCD, edtCstmNM, edtBranchNM, edtTantoCD, edtAiteTanto, edtEstNo, edtKenMei, edtKijitu,
                       edtBasyo, edtHoho, edtKigen}) {
        QWidget* w = e;
        e->OnEnter = [this, w](TObject*) { FieldEnter(w); };
        e->OnExit = [this, w](TObject*) { HeaderFieldExit(w); };
    }
    for (TaaInputDate* d : {ipdMakeYMD, ipdKijituYMD, ipdKigenYMD}) {
        QWidget* w = d;
        d->OnEnter = [this, w, d](TObject*) {
            // The date on entry is kept apart from OldValue, so that a refused date can be put
            // back as a number.
            OldDate = DateOf(d);
            FieldEnter(w);
        };
        d->OnExit = [this, w](TObject*) { HeaderFieldExit(w); };
    }
    cbxKeisyo->OnEnter = [this](TObject*) { FieldEnter(cbxKeisyo); };
    cbxKeisyo->OnExit = [this](TObject*) {
        // Written on leaving and not in the view, where the box may show the blank item for a
        // stored value outside 2 to 5.
        if (DMQBPRMSlip && DMQBPRMSlip->Mode != SMode_Disp)
            Slip_Rec.AITE_KEISHO = cbxKeisyo->ItemIndex() + 2;
    };
    BindConfirmField();
    // The footer's stock follows the focus into and out of the lines.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
        if (Now && isAncestorOf(Now))
            DispLineStock();
    });
}

// Takes the value of the field being left into Slip_Rec. The customer code is checked first, even
// for F1, as nothing can go on without a customer. For the others F1 puts the old text back; a
// refused value is replaced by the old one.
void TFMQBIPESTM::HeaderFieldExit(QWidget* W)
{
    if (FieldStepsOff())
        return;
    const bool f1 = LastKey() == VK_F1;
    const bool byEnter = LastKey() == VK_RETURN;
    if (W == edtCstmCD) {
        const int code = CodeOf(edtCstmCD);
        // The same customer again needs no new read. Code 0 is not let through here, although an
        // empty record also holds 0.
        if (code == Slip_Rec.CSTM_CD && code > 0)
            return;
        if (!ApplyCustomerCode(code)) {
            // Code that moves the focus to commit a field compares this count before and after,
            // which tells it of a refusal even before the focus has come back.
            ++FRefusals;
            RestoreCode(edtCstmCD);
            // A valid customer is needed before anything else.
            QPointer<TssEdit> c(edtCstmCD);
            QMetaObject::invokeMethod(
                this, [c] { if (c && c->isEnabled()) c->SetFocus(); }, Qt::QueuedConnection);
        }
        return;
    }
    if (f1) {
        RestoreValue(W);
        return;
    }
    // After Enter the cursor returns to the refused field. If the user left by mouse or another
    // key, he goes where he wanted and just the old value comes back. The call is queued because
    // the focus change is still under way here.
    auto refuse = [this, byEnter](QWidget* Field) {
        ++FRefusals;
        if (byEnter) {
            QPointer<QWidget> p(Field);
            QMetaObject::invokeMethod(
                this, [this, p] { if (p) FocusControl(p); }, Qt::QueuedConnection);
        }
    };
    if (W == edtCstmNM)
        StrToFixed(Slip_Rec.CSTM_NM, 32, edtCstmNM->AsString());
    else if (W == edtBranchNM)
        StrToFixed(Slip_Rec.BRANCH_NM, 32, edtBranchNM->AsString());
    else if (W == edtAiteTanto)
        StrToFixed(Slip_Rec.AITE_TANTO, 32, edtAiteTanto->AsString());
    else if (W == edtEstNo)
        StrToFixed(Slip_Rec.EST_NO, 6, edtEstNo->AsString());
    else if (W == edtKenMei)
        StrToFixed(Slip_Rec.EST_KENMEI, 32, edtKenMei->AsString());
    else if (W == edtKijitu)
        StrToFixed(Slip_Rec.DLV_YMD_STR, 20, edtKijitu->AsString());
    else if (W == edtBasyo)
        StrToFixed(Slip_Rec.DLV_PLACE, 20, edtBasyo->AsString());
    else if (W == edtHoho)
        StrToFixed(Slip_Rec.PAY_STYLE, 20, edtHoho->AsString());
    else if (W == edtKigen)
        StrToFixed(Slip_Rec.YUKO_YMD, 20, edtKigen->AsString());
    else if (W == edtTantoCD) {
        // The staff code is put back from OldValue, the text the field had on entry.
        if (!ApplyStaffText(edtTantoCD->AsString())) {
            edtTantoCD->SetAsString(OldValue.toString());
            refuse(edtTantoCD);
        }
    } else if (W == ipdMakeYMD) {
        if (!ApplyMakeDate(DateOf(ipdMakeYMD))) {
            SetDate(ipdMakeYMD, OldDate);
            refuse(ipdMakeYMD);
        }
    } else if (W == ipdKijituYMD) {
        if (!ApplyDeliveryDate(DateOf(ipdKijituYMD))) {
            SetDate(ipdKijituYMD, OldDate);
            refuse(ipdKijituYMD);
        }
    } else if (W == ipdKigenYMD) {
        if (!ApplyValidityDate(DateOf(ipdKigenYMD), byEnter)) {
            SetDate(ipdKigenYMD, OldDate);
            refuse(ipdKigenYMD);
        }
    }
}

// Takes a customer into the estimate: the record gets his data, the lines their tax class, and
// everything is calculated and shown again. False leaves Slip_Rec unchanged.
bool TFMQBIPESTM::ApplyCustomerCode(int Code)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    TFDQuery* q = nullptr;
    if (Code == 0 || Code == 999999 || !M->GetQuery_Toku(Code, q))
        return false;
    // Where LinkCd is 0 or more, a newly chosen customer also has to be found by the link query.
    // The customer the estimate already has is not held to that.
    if (Code != Slip_Rec.CSTM_CD && TLK_EXEINFO.LinkCd >= 0 && !M->GetQuery_TokuLink(Code, q))
        return false;
    const int oldJapan = Slip_Rec.WKT_IS_JAPAN;
    const bool changed = Code != Slip_Rec.CSTM_CD;
    Slip_Rec.CSTM_CD = Code;
    M->SetInfo_Toku(Code, Slip_Rec, changed, false);
    if (Slip_Rec.TANTO_CD <= 0)
        Slip_Rec.TANTO_CD = 999999;
    // Matters when the change goes between a domestic and an export customer.
    if (Slip_Rec.WKT_IS_JAPAN != oldJapan) {
        // The lines whose goods turn 不課税 for export follow the customer.
        for (int i = 0; i < MList->Count(); ++i) {
            TMeisai_Rec L = MeisaiList_Get(MList, i);
            // Passed over are goods that are not taxable in the first place, goods dealt with tax
            // included, and goods not marked to turn 不課税 for export.
            if (L.WKG_KND_UR_KAZEI == 0 || L.WKG_KND_UR_KAZEI == 2 || L.WKG_IS_UTIZEI == 1
                || L.WKG_IS_REVERSE_KAZEI_FUKAZEI != 1)
                continue;
            // An export customer turns the class to 2, a domestic one turns 2 back to 1. A line
            // set to 非課税 by hand stays so for a domestic customer.
            if (Slip_Rec.WKT_IS_JAPAN != 1 && L.KND_KAZEI != 2)
                L.KND_KAZEI = 2;
            else if (Slip_Rec.WKT_IS_JAPAN == 1 && L.KND_KAZEI == 2)
                L.KND_KAZEI = 1;
            MeisaiList_Update(MList, i, L);
        }
    }
    Recalc(-1);
    // A new estimate gets its number with the customer, unless one has been typed.
    if (M->Mode == SMode_New && FixedToStr(Slip_Rec.EST_NO).isEmpty())
        StrToFixed(Slip_Rec.EST_NO, 6, M->GetEstNo());
    DispEstimate();
    EnableFields();
    GridCtrl->RefreshAll();
    return true;
}

bool TFMQBIPESTM::ApplyStaffText(const QString& Text)
{
    const QString t = Text.trimmed();
    // An empty field means no staff and is passed on as 999999, while that code typed as such is
    // refused.
    const int code = t.isEmpty() ? 0 : t.toInt();
    if (code == 999999 || code < 0 || !TakeStaff(Slip_Rec, code == 0 ? 999999 : code))
        return false;
    DispEstimate();
    return true;
}

bool TFMQBIPESTM::ApplyMakeDate(int Ymd)
{
    if (Ymd <= 0)
        return false;
    const int before = Slip_Rec.EST_YMD;
    Slip_Rec.EST_YMD = Ymd;
    // With a delivery date the creation date has no say in the tax rates, and the table stays.
    if (Slip_Rec.DLV_YMD <= 0) {
        const bool oldTable = DMQB_MASTER && before > 0 ? DMQB_MASTER->SelectZeirituTable(before) : true;
        DMQBPRMSlip->SetZeiTable(Ymd);
        const bool newTable = DMQB_MASTER ? DMQB_MASTER->SelectZeirituTable(Ymd) : true;
        // The rates of the lines are renewed when the two dates fall into different rate tables.
        // SetZeiTable has loaded the new one before, as RenewRates reads from it.
        if (before > 0 && oldTable != newTable)
            RenewRates(QStringLiteral("作成日"));
    }
    Recalc(-1);
    DispEstimate();
    GridCtrl->RefreshAll();
    return true;
}

bool TFMQBIPESTM::ApplyDeliveryDate(int Ymd)
{
    if (Ymd <= 0)
        return false;
    // Until now the rates followed the old delivery date or, without one, the creation date; that
    // date is compared with the new one.
    const int before = Slip_Rec.DLV_YMD > 0 ? Slip_Rec.DLV_YMD : Slip_Rec.EST_YMD;
    Slip_Rec.DLV_YMD = Ymd;
    DMQBPRMSlip->SetZeiTable(Ymd);
    if (DMQB_MASTER && before > 0 && DMQB_MASTER->SelectZeirituTable(before) != DMQB_MASTER->SelectZeirituTable(Ymd))
        RenewRates(QStringLiteral("引渡期日"));
    Recalc(-1);
    DispEstimate();
    GridCtrl->RefreshAll();
    return true;
}

bool TFMQBIPESTM::ApplyValidityDate(int Ymd, bool ByEnter)
{
    if (Ymd <= 0)
        return false;
    // The creation date itself is accepted as the last day, an earlier one is not. The message
    // comes only after Enter, but the refusal holds in either case.
    if (Ymd < Slip_Rec.EST_YMD) {
        if (ByEnter)
            ShowMsg(QStringLiteral("有効期限には作成日以前の日付は入力できません。"));
        return false;
    }
    StrToFixed(Slip_Rec.YUKO_YMD, 20, ValidityText(Ymd));
    Recalc(-1);
    DispTotals();
    return true;
}

void TFMQBIPESTM::RenewRates(const QString& Field)
{
    bool any = false;
    for (int i = 0; i < MList->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(MList, i);
        // Lines whose goods name a fixed place in the rate table, and not a rate chosen by hand,
        // follow the date. Places outside 1 to 5 are left alone.
        if (!TEstmCalc::IsTaxable(L, Slip_Rec) || L.WKG_IS_USE_UR_CMTX_NO != 1)
            continue;
        const int n = L.WKG_UR_CMTX_NO;
        if (n < 1 || n > 5)
            continue;
        L.CMTX_RIT = DMQBPRMSlip->ZeiTbl[n];
        L.WK_CMTX_NO = n;
        MeisaiList_Update(MList, i, L);
        // The user is told when a line with an amount changed; a new rate on a line of 0 does not
        // alter the total.
        if (L.TRD_GAK != Currency())
            any = true;
    }
    if (any)
        InfoMessage(QStringLiteral("「%1」を変更したことで消費税率を「日付判定」する商品の\n税率が変わります。\n変更後の税率で、消費税額を再計算します。").arg(Field));
}

void TFMQBIPESTM::SwitchTaxMethod()
{
    if (!CommitField())
        return;
    // Changes between the methods 1 and 2; any other value becomes 1. The whole estimate is
    // calculated again, since prices and taxes of the lines depend on it.
    Slip_Rec.KND_CMTX_SHIFT = Slip_Rec.KND_CMTX_SHIFT == 1 ? 2 : 1;
    Recalc(-1);
    DispEstimate();
    GridCtrl->RefreshAll();
    SetEntryFunctionKeys();
}

void TFMQBIPESTM::Recalc(int Index)
{
    // Index is the line that changed, -1 stands for the whole estimate. Record and lines are then
    // copied as the old state, so the next calculation compares with this result.
    Calc.Recalc(Index);
    Old_Rec = Slip_Rec;
    MeisaiList_Copy(MList, OldList);
}

// Commits the field under edit without leaving it: its exit check runs.
bool TFMQBIPESTM::CommitField()
{
    QWidget* f = ActiveField();
    if (!f)
        return true;
    if (pnlLine->isAncestorOf(f)) {
        LineFieldExit(f);
        return true;
    }
    HeaderFieldExit(f);
    return true;
}

// ---- lines ------------------------------------------------------------------------------------

void TFMQBIPESTM::FillTradeCombo()
{
    FillTradeKinds(cbxTrade, TradeSeqList, 0, CurrRec.TRADE_SEQ);
}

// Brings a row into CurrRec and onto the edit panel. Beyond the last line, or for a new row, a
// blank line is made that joins MList when StoreCurrentLine accepts it.
void TFMQBIPESTM::LoadLine(int ARow, bool IsNew)
{
    if (IsNew || !RowHasLine(ARow)) {
        CurrRec = TMeisai_Rec{};
        CurrRec.KND_KAZEI = 1;
        CurrRec.CMTX_RIT = IekNoRate;
    } else {
        CurrRec = MeisaiList_Get(MList, ARow);
        // CurrRec is a working copy. The warehouse list belongs to the line in MList, and a second
        // pointer to it could outlive the line.
        CurrRec.Soko_List = nullptr;
    }
    // The edit panel takes the colour of its row, as the grid draws it.
    pnlLine->SetColor(ARow % 2 == 1 ? TColor(16250871) : clWhite);
    FillTradeCombo();
    ShowLine();
    EnableFields();
    DispLineStock();
}

void TFMQBIPESTM::KeepEditedLine(int ARow)
{
    // The line being left is written back to MList by the frame.
    KeepLine(MList, ARow, CurrRec, nullptr);
}

QWidget* TFMQBIPESTM::EnterLineCell(int)
{
    // A line without a trade kind begins there. Otherwise a field noted in PreControl comes first,
    // once; on a new estimate with goods the setting picks goods code, name or unit. The remaining
    // case is the trade kind.
    QWidget* target = cbxTrade;
    if (CurrRec.TRADE_SEQ != 0 && PreControl)
        target = PreControl;
    else if (CurrRec.TRADE_SEQ != 0 && DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_New
             && !FixedToStr(CurrRec.GOODS_CD).isEmpty())
        target = FirstGoodsLineField(DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("KND_FIRST_INP_EST_MEISAI")) : 1,
                                     edtGoodsCD, edtGoodsNM, edtUnit);
    PreControl = nullptr;
    return target;
}

void TFMQBIPESTM::BindLineEvents()
{
    BindRowEvents();
    BindGridKeys([this] {
        // Going up from the first line leads back to the validity, the last header field. As a
        // date it is entered on its day, the part next to the lines.
        if (SaveKindKigen == 1) {
            ipdKigenYMD->SetInFocus(ifDD);
            ipdKigenYMD->DayEdit()->SetFocus();
        } else {
            edtKigen->SetFocus();
        }
    });
    for (TssEdit* e : {edtGoodsCD, edtGoodsNM, edtGoodsType, edtUnit, edtSuu, edtPrice1, edtGak, edtTekiyo}) {
        QWidget* w = e;
        e->OnEnter = [this, w](TObject*) {
            FieldEnter(w);
            // The quantity breakdown of goods in cases and the special
            // prices open by themselves where the settings ask for it.
            QPointer<TFMQBIPESTM> self(this);
            if (w == edtSuu && !edtSuu->isReadOnly() && CurrRec.TRD_SU == Currency() && CurrRec.IRI_SU != Currency())
                QMetaObject::invokeMethod(
                    this, [self] { if (self && self->edtSuu->hasFocus()) self->OpenQuantityBreakdown(); },
                    Qt::QueuedConnection);
            // The special-price list opens for every goods where the
            // settings ask for it (its F5 registers a first special price).
            if (w == edtPrice1 && !edtPrice1->isReadOnly() && DM_CTRLINFO
                && DM_CTRLINFO->AsInteger(QStringLiteral("IS_AUTO_PRC_LIST")) == 1)
                QMetaObject::invokeMethod(
                    this, [self] { if (self && self->edtPrice1->hasFocus()) self->OpenSpecialPrice(); },
                    Qt::QueuedConnection);
            if (w == edtGak) {
                // Discounts and returns are typed as positive amounts.
                const int kind = Calc.TradeKind(CurrRec.TRADE_SEQ);
                // A stored -500 is shown as 500 for typing. OldValue takes the same text, or
                // leaving the field without a change would look like an entry.
                if ((kind == 2 || kind == 3) && CurrRec.TRD_GAK != Currency()) {
                    edtGak->SetAsCurrency(-CurrRec.TRD_GAK);
                    OldValue = edtGak->AsString();
                }
            }
        };
        e->OnExit = [this, w](TObject*) { LineFieldExit(w); };
    }
    for (TssComboBox* c : {cbxTrade, cbxKazei}) {
        QWidget* w = c;
        c->OnEnter = [this, w](TObject*) { FieldEnter(w); };
        c->OnExit = [this, w](TObject*) { LineFieldExit(w); };
    }
    BindGridEnter();
    sgrMeisai->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
        const int row = LineMenuRowAt(Button, X, Y);
        if (row < 0)
            return;
        // The grid takes the focus and moves to the clicked row first, so that the menu works on
        // that line and not on the one edited before.
        sgrMeisai->SetFocus();
        GridCtrl->SetCellPos(1, row);
        ShowLineMenu();
    };
    sgrMeisai->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        TCanvas& cv = sgrMeisai->Canvas();
        if (!BeginLineCell(cv, ACol, ARow, Rect))
            return;
        const TMeisai_Rec L = MeisaiList_Get(MList, ARow);
        const bool disp = DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp;
        auto at = [&](int X, int Y, int W, const QString& T, bool Right) {
            const int x = Rect.Left + X + (Right ? W - cv.TextWidth(T) - 3 : 2);
            cv.TextRect(TRect{Rect.Left + X, Rect.Top + Y, Rect.Left + X + W, Rect.Top + Y + 21}, x, Rect.Top + Y + 2, T);
        };
        at(2, 1, 96, DMQBPRMSlip ? DMQBPRMSlip->GetTradeSNM(L.TRADE_SEQ) : QString(), false);
        at(2, 23, 70, L.KND_KAZEI >= 0 && L.KND_KAZEI <= 2 ? QString::fromUtf8(IekKazei[L.KND_KAZEI]) : QString(), false);
        // The view shows the code as it was entered, the entry shows the code of the goods.
        const QString code = FixedToStr(disp ? L.INP_GOODS_CD : L.GOODS_CD);
        if (FixedToStr(L.GOODS_CD) == EstmDeletedGoodsMark())
            cv.Font.Color = clRed;
        at(100, 23, 140, code, false);
        cv.Font.Color = clWindowText;
        at(242, 1, 290, FixedToStr(L.GOODS_NM), false);
        at(242, 23, 170, FixedToStr(L.GOODS_TYPE), false);
        at(536, 1, 60, FixedToStr(L.GOODS_UNIT), false);
        if (L.TRD_SU != Currency())
            at(600, 1, 110, IeNum(L.TRD_SU, L.WKG_UR_SURYO_KETA), true);
        if (L.TRD_PRC1 != Currency())
            at(600, 23, 120, IeNum(L.TRD_PRC1, L.WKG_UR_PRICE_KETA), true);
        if ((L.KND_CMTX_SHIFT == 2 || L.KND_CMTX_SHIFT == 4) && L.TRD_PRC1 != Currency()) {
            // Blue marks goods that are dealt with tax included; other prices with tax carry the
            // same mark in the normal colour.
            if (L.WKG_IS_UTIZEI == 1)
                cv.Font.Color = clBlue;
            at(724, 1, 40, QStringLiteral("内税"), false);
            cv.Font.Color = clWindowText;
        }
        at(724, 23, 110, IeGak(L.TRD_GAK), true);
        const bool taxable = TEstmCalc::IsTaxable(L, Slip_Rec);
        // A taxable line whose rate is still the no-rate value shows none.
        if (taxable && L.CMTX_RIT != IekNoRate)
            at(838, 1, 50, FormatFloat(QStringLiteral("#,0.0"), L.CMTX_RIT.ToDouble()) + QStringLiteral("%"), true);
        if (taxable && L.WKG_IS_UTIZEI == 1)
            at(890, 1, 86, IeGak(L.CMTX_GAK), true);
        at(838, 23, 140, FixedToStr(L.MEISAI_OTLN), false);
    };
}

void TFMQBIPESTM::ShowLine()
{
    const TMeisai_Rec& L = CurrRec;
    // A line without a trade kind, the empty row's too, shows the empty
    // item: Enter on it there ends the entry.
    int idx = -1;
    for (size_t i = 0; i < TradeSeqList.size(); ++i)
        if (TradeSeqList[i] == L.TRADE_SEQ)
            idx = int(i);
    // With no match idx is -1 and the box shows no item at all.
    cbxTrade->SetItemIndex(idx);
    // Class 1 is item 0, class 0 is item 1 and class 2 is item 2; another value shows no choice.
    cbxKazei->SetItemIndex(L.KND_KAZEI == 1 ? 0 : L.KND_KAZEI == 0 ? 1 : L.KND_KAZEI == 2 ? 2 : -1);
    edtGoodsCD->SetAsString(FixedToStr(L.GOODS_CD));
    edtGoodsNM->SetAsString(FixedToStr(L.GOODS_NM));
    edtGoodsType->SetAsString(FixedToStr(L.GOODS_TYPE));
    edtUnit->SetAsString(FixedToStr(L.GOODS_UNIT));
    // The fields take the line's digits and formats before their values (a
    // price too wide with the separators is shown without them).
    SetLineDigits();
    if (L.TRD_SU != Currency())
        edtSuu->SetAsCurrency(L.TRD_SU);
    else
        edtSuu->SetAsString(QString());
    if (L.TRD_PRC1 != Currency())
        edtPrice1->SetAsCurrency(L.TRD_PRC1);
    else
        edtPrice1->SetAsString(QString());
    // A line, or an amount already entered, shows its 0. On the untouched empty row the field
    // stays blank.
    if (RowHasLine(CurrentRow()) || L.WK_IS_TRD_GAK)
        edtGak->SetAsCurrency(L.TRD_GAK);
    else
        edtGak->SetAsString(QString());
    edtTekiyo->SetAsString(FixedToStr(L.MEISAI_OTLN));
    const bool taxable = TEstmCalc::IsTaxable(L, Slip_Rec);
    lblPrcMark->SetCaption((L.KND_CMTX_SHIFT == 2 || L.KND_CMTX_SHIFT == 4) && L.TRD_PRC1 != Currency()
                               ? QStringLiteral("内税")
                               : QString());
    TFont mark = lblPrcMark->Font();
    mark.Color = L.WKG_IS_UTIZEI == 1 ? clBlue : clWindowText;
    lblPrcMark->SetFont(mark);
    lblZeiRit->SetCaption(taxable && L.CMTX_RIT != IekNoRate
                              ? FormatFloat(QStringLiteral("#,0.0"), L.CMTX_RIT.ToDouble()) + QStringLiteral("%")
                              : QString());
    lblZeiGak->SetCaption(taxable && L.WKG_IS_UTIZEI == 1 ? IeGak(L.CMTX_GAK) : QString());
}

// Puts CurrRec where it belongs and shows the result. An existing row is replaced; on the empty
// row a line with goods and trade kind is appended, or with Append one that is not blank;
// otherwise the values are calculated in CurrRec alone.
void TFMQBIPESTM::StoreCurrentLine(bool Append)
{
    const int row = CurrentRow();
    if (RowHasLine(row)) {
        TMeisai_Rec stored = MeisaiList_Get(MList, row);
        TMeisai_Rec copy = CurrRec;
        // CurrRec has no warehouse list, so the one of the stored line is carried over. Without
        // this step the update would lose it.
        copy.Soko_List = stored.Soko_List;
        MeisaiList_Update(MList, row, copy);
        Recalc(row);
        // The calculation works on MList, so the finished values are read back into the working
        // copy.
        CurrRec = MeisaiList_Get(MList, row);
        CurrRec.Soko_List = nullptr;
    } else if ((Append && !IsBlankLine(CurrRec)) || (CurrRec.TRADE_SEQ != 0 && TEstmCalc::HasRealGoods(CurrRec))) {
        TMeisai_Rec copy = CurrRec;
        copy.Soko_List = nullptr;
        copy.MEISAI_NO = MList->Count() + 1;
        MeisaiList_Add(MList, copy);
        Recalc(MList->Count() - 1);
        CurrRec = MeisaiList_Get(MList, MList->Count() - 1);
        CurrRec.Soko_List = nullptr;
        // A new line means a new empty row below it, for which the whole grid is set up again.
        GridCtrl->RefreshAll();
    } else {
        Calc.CalcLine(row, CurrRec);
    }
    DispTotals();
    ShowLine();
    EnableFields();
    sgrMeisai->update();
}

// Takes a goods code into the current line and adds the components of a set. On false the caller
// puts the old code back in the field; CurrRec has not been changed by then, apart from nothing
// but the text shown.
bool TFMQBIPESTM::ApplyGoodsCode(const QString& Code)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    QString code = Code.trimmed();
    if (code.isEmpty() || code == EstmDeletedGoodsMark())
        return false;
    if (DMQB_MASTER) {
        QString all;
        // A short form is filled up to the whole code, which is shown in the field before the
        // master is asked. If nothing comes back the code stays as typed.
        const QString full = DMQB_MASTER->ChangeAutoGoodsCD(code, all);
        if (!full.isEmpty())
            code = full;
    }
    edtGoodsCD->SetAsString(code);
    TFDQuery* q = nullptr;
    if (!M->GetQuery_Goods(code, q))
        return false;
    // The refusal says why however the field is left; only Enter keeps
    // the cursor there.
    if (Slip_Rec.WKT_IS_JAPAN != 1 && SlipCol_Int(q, "IS_UTIZEI") == 1) {
        ShowMsg(QStringLiteral("輸出取引では、常に内税で取引する商品は入力できません。"));
        return false;
    }
    // Entering the same code again reads the goods once more but asks no questions and does not
    // expand a set a second time.
    const bool changed = code != FixedToStr(CurrRec.GOODS_CD);
    const int row = CurrentRow();
    const int kind = Calc.TradeKind(CurrRec.TRADE_SEQ);
    const bool lastRow = row >= MList->Count() - 1;
    // A set brings its components right after it: only the last line or
    // the empty row may take one.
    if (changed && SlipCol_Int(q, "IS_SET_GOODS") == 1 && kind != 2 && kind != 4 && !lastRow)
        return false;
    if (changed && TLK_EXEINFO.LinkCd >= 0 && !M->GetQuery_GoodsLink(code, q))
        return false;
    // Other goods on a set line: its old components become ordinary lines before the new goods
    // move in.
    if (changed && CurrRec.KND_SET_GOODS == 1 && RowHasLine(row))
        DissolveSet(row);
    StrToFixed(CurrRec.GOODS_CD, 16, code);
    StrToFixed(CurrRec.INP_GOODS_CD, 16, code);
    M->SetInfo_Goods(code, CurrRec, changed);
    if (CurrRec.TRADE_SEQ == 0)
        CurrRec.TRADE_SEQ = Calc.DefaultTradeSeq(CurrRec);
    if (changed) {
        // The amount of the former goods no longer counts as entered.
        CurrRec.WK_IS_TRD_GAK = false;
        auto on = [](const char* Column) {
            return DM_CTRLINFO && DM_CTRLINFO->AsInteger(QString::fromLatin1(Column)) == 1;
        };
        const QString ask = QStringLiteral("既に入力した%1と商品マスタに登録されている%1が異なっています。\n"
                                           "商品マスタに登録されている%1に変更しますか？");
        // Asked when the setting wants it, the line is no return (kind 3) and the goods suggest
        // another trade kind. Yes takes over the one of the goods.
        const int def = Calc.DefaultTradeSeq(CurrRec);
        if (on("IS_CHK_TRADE_SEQ") && Calc.TradeKind(CurrRec.TRADE_SEQ) != 3 && def != CurrRec.TRADE_SEQ
            && ShowMsg(ask.arg(QStringLiteral("取引区分")), true, true) == dmrYes) {
            CurrRec.TRADE_SEQ = def;
            StrToFixed(CurrRec.WK_TRADE_WTAX, 3, QString());
        }
        const int gk = CurrRec.WKG_KND_UR_KAZEI;
        if (on("IS_CHK_KND_KAZEI") && CurrRec.WKG_IS_UTIZEI != 1 && gk != 0 && gk != 2 && gk != CurrRec.KND_KAZEI
            && (Slip_Rec.WKT_IS_JAPAN == 1 || CurrRec.WKG_IS_REVERSE_KAZEI_FUKAZEI != 1)
            && ShowMsg(ask.arg(QStringLiteral("課税区分")), true, true) == dmrYes)
            CurrRec.KND_KAZEI = gk;
    }
    // Looked up again, as the answer above may have changed the trade kind, and with it whether a
    // set is expanded.
    const int k2 = Calc.TradeKind(CurrRec.TRADE_SEQ);
    const bool expand = changed && CurrRec.WKG_IS_SET_GOODS == 1 && k2 != 2 && k2 != 4;
    if (expand)
        CurrRec.KND_SET_GOODS = 1;
    FillTradeCombo();
    // On the empty row this appends the line. The components are added after it, since they need
    // the index of an existing set line.
    StoreCurrentLine();
    if (expand && RowHasLine(row))
        ExpandSetGoods(row);
    // A code typed on the empty row made it a line: its stock shows.
    DispLineStock();
    return true;
}

void TFMQBIPESTM::ExpandSetGoods(int HeadIndex)
{
    // Components go in first and all prices are calculated, then the price rule clears one side,
    // and the second calculation brings amounts and totals in line with the zeros.
    AppendSetParts(HeadIndex);
    Recalc(-1);
    ApplySetPriceRule(HeadIndex);
    Recalc(-1);
    const TMeisai_Rec now = MeisaiList_Get(MList, HeadIndex);
    // The current line is read back, because the rule may have cleared the prices of the set line
    // itself.
    CurrRec = now;
    CurrRec.Soko_List = nullptr;
    GridCtrl->RefreshAll();
    DispTotals();
    ShowLine();
}

void TFMQBIPESTM::AppendSetParts(int HeadIndex)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    const TMeisai_Rec head = MeisaiList_Get(MList, HeadIndex);
    std::vector<TSetPart> parts;
    ReadSetParts(head.GOODS_SEQ, parts);
    // Components of a returned set take the trade kind of the return; otherwise each gets the one
    // its own goods suggest.
    const bool headReturn = Calc.TradeKind(head.TRADE_SEQ) == 3;
    for (const TSetPart& p : parts) {
        TMeisai_Rec m{};
        m.KND_KAZEI = 1;
        m.CMTX_RIT = IekNoRate;
        M->SetInfo_GoodsBySEQ(p.Seq, m, true);
        if (!TEstmCalc::HasRealGoods(m))
            continue;
        StrToFixed(m.INP_GOODS_CD, 16, FixedToStr(m.GOODS_CD));
        // The number per set is kept on the component, so that a later change of the set's
        // quantity can be worked out from it.
        m.WKS_GOODS_SU = p.Su;
        m.KND_SET_GOODS = 2;
        m.TRADE_SEQ = headReturn ? head.TRADE_SEQ : Calc.DefaultTradeSeq(m);
        m.KND_KAZEI = m.WKG_KND_UR_KAZEI;
        m.TRD_SU = M->ProcHasuu_Suu(IeNumKeta(m.WKG_UR_SURYO_KETA), static_cast<long double>(p.Su.Raw()) / Currency::Scale);
        m.WK_IS_SUURYO = true;
        m.MEISAI_NO = MList->Count() + 1;
        MeisaiList_Add(MList, m);
    }
}

// The set's price definition: 2 prices the components only (the set line
// is 0), 1 the set line only (its components are 0).
void TFMQBIPESTM::ApplySetPriceRule(int HeadIndex)
{
    const TMeisai_Rec head = MeisaiList_Get(MList, HeadIndex);
    // The zeros are marked as entered prices and amounts, the same marks that typing sets.
    auto clear = [](TMeisai_Rec& l) {
        l.TRD_PRC1 = Currency();
        l.TRD_PRC2 = Currency();
        l.TRD_GAK = Currency();
        l.WK_IS_URI_PRC = l.WK_IS_SI_PRC = l.WK_IS_TRD_GAK = true;
    };
    if (head.WKG_KND_SET_GOODS_PRC_DEF == 2) {
        TMeisai_Rec l = head;
        clear(l);
        MeisaiList_Update(MList, HeadIndex, l);
    } else if (head.WKG_KND_SET_GOODS_PRC_DEF == 1) {
        ForSetMembers(MList, HeadIndex, clear);
    }
}

void TFMQBIPESTM::DissolveSet(int HeadIndex)
{
    // Ends the membership in MList. If the set line is the current one, CurrRec is corrected too,
    // or storing it would bring the set back.
    ReleaseSetLines(MList, HeadIndex, true);
    if (HeadIndex == CurrentRow())
        CurrRec.KND_SET_GOODS = 0;
}

// Each component gets the set's quantity times its number per set: 3 sets with 2 pieces each give
// 6, rounded to the quantity digits of the component. Kinds 2 and 4 have no quantity and are
// passed over.
void TFMQBIPESTM::SpreadSetQuantity(int HeadIndex)
{
    const TMeisai_Rec head = MeisaiList_Get(MList, HeadIndex);
    ForSetMembers(MList, HeadIndex, [this, &head](TMeisai_Rec& l) {
        const int k = Calc.TradeKind(l.TRADE_SEQ);
        if (k == 2 || k == 4)
            return;
        l.TRD_SU = DMQBPRMSlip->ProcHasuu_Suu(IeNumKeta(l.WKG_UR_SURYO_KETA),
                                              static_cast<long double>(head.TRD_SU.Raw()) / Currency::Scale
                                                  * (static_cast<long double>(l.WKS_GOODS_SU.Raw()) / Currency::Scale));
        l.WK_IS_SUURYO = true;
    });
    Recalc(-1);
    GridCtrl->RefreshAll();
    DispTotals();
}

void TFMQBIPESTM::ShowAmountInOwnSign()
{
    // A discount or return typed positive shows its own sign again.
    const int kind = Calc.TradeKind(CurrRec.TRADE_SEQ);
    if ((kind == 2 || kind == 3) && CurrRec.TRD_GAK != Currency())
        edtGak->SetAsCurrency(CurrRec.TRD_GAK);
}

// Takes the value of the line field being left into CurrRec and stores the line. Unchanged values
// end early, so that just passing through a line does not calculate it again.
void TFMQBIPESTM::LineFieldExit(QWidget* W)
{
    bool byEnter = false;
    if (!BeginLineExit(W, byEnter)) {
        // F1 put back the text the amount was entered with, a discount's or
        // return's turned positive: it shows the line's own sign again.
        if (W == edtGak && LastKey() == VK_F1 && !FieldStepsOff())
            ShowAmountInOwnSign();
        return;
    }
    if (W == cbxTrade) {
        const int seq = TradeSeqOf(cbxTrade, TradeSeqList);
        if (seq == CurrRec.TRADE_SEQ)
            return;
        CurrRec.TRADE_SEQ = seq;
        // The text belongs to the former trade kind and is emptied with it.
        StrToFixed(CurrRec.WK_TRADE_WTAX, 3, QString());
        StoreCurrentLine();
        // A set is returned whole: its components follow it into the return.
        const int row = CurrentRow();
        if (CurrRec.KND_SET_GOODS == 1 && RowHasLine(row) && Calc.TradeKind(seq) == 3) {
            // CurrRec is then read again from MList, since the calculation over all lines may have
            // changed the set line too.
            ForSetMembers(MList, row, [seq](TMeisai_Rec& l) { l.TRADE_SEQ = seq; });
            Recalc(-1);
            CurrRec = MeisaiList_Get(MList, row);
            CurrRec.Soko_List = nullptr;
            GridCtrl->RefreshAll();
            DispTotals();
        }
        return;
    }
    if (W == cbxKazei) {
        const int i = cbxKazei->ItemIndex();
        // Back from the item order to the class: items 0, 1, 2 are classes 1, 0, 2. With no item
        // chosen the class stays.
        const int k = i == 0 ? 1 : i == 1 ? 0 : i == 2 ? 2 : CurrRec.KND_KAZEI;
        if (k == CurrRec.KND_KAZEI)
            return;
        CurrRec.KND_KAZEI = k;
        StoreCurrentLine();
        return;
    }
    auto* e = dynamic_cast<TssEdit*>(W);
    if (!e)
        return;
    if (e->AsString() == OldValue.toString()) {
        if (W == edtGak)
            ShowAmountInOwnSign();
        return;
    }
    if (W == edtGoodsCD) {
        if (!ApplyGoodsCode(edtGoodsCD->AsString())) {
            // Counted like a refused header field, so that LeaveLineForOperation and the output
            // checks notice it.
            ++FRefusals;
            edtGoodsCD->SetAsString(OldValue.toString());
            if (byEnter) {
                QPointer<TssEdit> p(edtGoodsCD);
                QMetaObject::invokeMethod(this, [p] { if (p) p->SetFocus(); }, Qt::QueuedConnection);
            }
        }
        return;
    }
    if (TakeLineText(W, CurrRec)) {
        // A text of the line: stored below.
    } else if (W == edtSuu) {
        CurrRec.TRD_SU = edtSuu->AsCurrency();
        CurrRec.WK_IS_SUURYO = true;
        // The set line is stored first, because SpreadSetQuantity reads the new quantity from
        // MList.
        if (CurrRec.KND_SET_GOODS == 1 && RowHasLine(CurrentRow())) {
            StoreCurrentLine();
            SpreadSetQuantity(CurrentRow());
            return;
        }
    } else if (W == edtPrice1) {
        CurrRec.TRD_PRC1 = edtPrice1->AsCurrency();
        CurrRec.WK_IS_URI_PRC = true;
    } else if (W == edtGak) {
        const int kind = Calc.TradeKind(CurrRec.TRADE_SEQ);
        const Currency v = edtGak->AsCurrency();
        // Kinds 2 and 3 are kept as negative amounts: 500 typed is stored as -500, and
        // StoreCurrentLine shows it with its sign.
        CurrRec.TRD_GAK = kind == 2 || kind == 3 ? -v : v;
        CurrRec.WK_IS_TRD_GAK = true;
    }
    StoreCurrentLine();
}

// ---- storing -----------------------------------------------------------------------------------

bool TFMQBIPESTM::CheckEstimate()
{
    // Checks the whole estimate before a store or an output. The first fault found is reported,
    // the cursor goes to its field or line, and the result is false; the tax rates are the
    // exception, as they are gathered over all lines first.
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    TFDQuery* q = nullptr;
    auto invalid = [this](const QString& What, QWidget* Focus) {
        ShowMsg(QStringLiteral("無効な%1が入力されています。").arg(What));
        FocusControl(Focus);
        return false;
    };
    if (Slip_Rec.CSTM_CD == 0 || Slip_Rec.CSTM_CD == 999999 || !M->GetQuery_Toku(Slip_Rec.CSTM_CD, q))
        return invalid(QStringLiteral("取引先コード"), edtCstmCD);
    const bool useTanto = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_TANTO")) == 1;
    // Staff codes 0 and 999999 mean none and are not looked up.
    if (useTanto && Slip_Rec.TANTO_CD != 999999 && Slip_Rec.TANTO_CD != 0 && !M->GetQuery_Tanto(Slip_Rec.TANTO_CD, q))
        return invalid(QStringLiteral("担当者コード"), edtTantoCD);
    if (SaveKindDLV == 1 && Slip_Rec.DLV_YMD <= 0)
        return invalid(QStringLiteral("日付"), ipdKijituYMD);
    // Validity text that does not read as a date gives 0 and so fails here too, as 0 lies before
    // any creation date.
    if (SaveKindKigen == 1 && ValidityToDate(FixedToStr(Slip_Rec.YUKO_YMD)) < Slip_Rec.EST_YMD) {
        ShowMsg(QStringLiteral("有効期限には作成日以前の日付は入力できません。"));
        FocusControl(ipdKigenYMD);
        return false;
    }
    if (MList->Count() == 0) {
        ShowMsg(QStringLiteral("明細が入力されていません。"));
        GoToGrid(0);
        return false;
    }
    QStringList rates;
    int firstRate = -1;
    for (int i = 0; i < MList->Count(); ++i) {
        const TMeisai_Rec L = MeisaiList_Get(MList, i);
        auto fail = [this, i](const QString& Text) {
            ShowMsg(Text);
            GoToGrid(i);
            return false;
        };
        Currency g = L.TRD_GAK;
        if (!M->CheckGak(g) || !M->CheckLineProduct(L))
            return fail(QStringLiteral("%1が有効桁数を超えています。").arg(QStringLiteral("金額(数量×単価)の自動計算の結果")));
        if (L.TRADE_SEQ == 0)
            return fail(QStringLiteral("%1を入力してください。").arg(QStringLiteral("取引区分")));
        if (FixedToStr(L.GOODS_CD) == EstmDeletedGoodsMark())
            return fail(QStringLiteral("削除済み商品が入力されたままでは更新できません。\r該当する明細行を削除してください。"));
        if (Slip_Rec.WKT_IS_JAPAN != 1 && L.WKG_IS_UTIZEI == 1)
            return fail(QStringLiteral("輸出取引では、常に内税で取引する商品は入力できません。"));
        const QString code = FixedToStr(L.GOODS_CD);
        // The goods are looked up once more, as they may have been deleted, or changed to tax
        // included, since the line was typed.
        if (code.isEmpty() || !M->GetQuery_Goods(code, q)
            || (Slip_Rec.WKT_IS_JAPAN != 1 && SlipCol_Int(q, "IS_UTIZEI") == 1))
            return fail(QStringLiteral("%1を入力してください。").arg(QStringLiteral("商品コード")));
        if (TEstmCalc::IsTaxable(L, Slip_Rec) && M->SearchZeiNo(L.CMTX_RIT) == 0) {
            // The rate is brought to a width of 5, so that the sort by text below is one by value:
            // " 8.0%" comes before "10.0%". Each rate is listed once.
            const QString r = QStringLiteral("%1").arg(FormatFloat(QStringLiteral("0.0"), L.CMTX_RIT.ToDouble()) + QStringLiteral("%"), 5);
            if (!rates.contains(r))
                rates << r;
            if (firstRate < 0)
                firstRate = i;
        }
    }
    if (!rates.isEmpty()) {
        rates.sort();
        QString list;
        for (const QString& r : rates)
            list += QStringLiteral("・") + r + QStringLiteral("\r\n");
        const QString menu = QStringLiteral("%1 %2").arg(GetMenuCaptionNo(QStringLiteral("H5_4"), TLK_EXEINFO.Edition)).arg(QStringLiteral("消費税情報"));
        if (!DontDispMessage) {
            NowDispDialog = true;
            ErrorMessage(QStringLiteral("以下の税率は使用できません。\n%1\n上記税率を使用する場合は、「基本情報」タブ「%2」で\n税率テーブルに上記税率を登録してください。")
                             .arg(list, menu),
                         {dbkOk}, dbkOk, 976);
            NowDispDialog = false;
        }
        // The row is entered at the memo field, where F2 changes the rate of the line.
        PreControl = edtTekiyo;
        GoToGrid(firstRate);
        return false;
    }
    // Each line may fit while the sum does not, so the two net sums and the total are tested as
    // well.
    for (Currency v : {Slip_Rec.SOTO_TRD_GAK, Slip_Rec.UTI_TRD_GAK, Slip_Rec.EST_GOKEI_GAK}) {
        Currency c = v;
        if (!M->CheckGak(c)) {
            ShowMsg(QStringLiteral("伝票合計の金額が有効桁数を超えています。"));
            FocusControl(edtCstmCD);
            return false;
        }
    }
    return true;
}

void TFMQBIPESTM::FinishLines()
{
    // The line taxes are settled before the lines are copied; what is done to MList afterwards
    // would not reach the model.
    Calc.SettleLineTaxes();
    Calc.SetTradeTypes();
    HandToModel();
}

void TFMQBIPESTM::HandToModel()
{
    // Copies the lines into the list the model already has and hands the record over with that
    // list. The screen's Slip_Rec keeps its null pointer, and MList stays separate.
    TSlip_Rec S = Slip_Rec;
    TSlip_Rec modelRec = DMQBPRMSlip->GetSlipRec(SlipIndex);
    MeisaiList_Copy(MList, modelRec.Meisai_List);
    S.Meisai_List = modelRec.Meisai_List;
    DMQBPRMSlip->UpdateSlipRec(SlipIndex, S);
}

void TFMQBIPESTM::StoreEstimate()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    IsLastKakunin = false;
    // The questions below handle events, so a second store could start while one is open. The
    // local object clears the flag on every way out.
    if (FStoring)
        return;
    FStoring = true;
    struct Reset {
        bool& B;
        ~Reset() { B = false; }
    } reset{FStoring};
    // The field under edit has been left (the focus is on edtNo): its
    // value is in the record.
    if (!CheckEstimate())
        return;
    // A blank number is let through in two cases: with PcRole 1 unless the numbering kind is 3,
    // and in edition 4 with kind 1. Elsewhere it has to be typed.
    const bool peerFree = TLK_EXEINFO.PcRole == 1 && M->GetInfoSlipNo(0) != 3;
    const bool ed4Free = TLK_EXEINFO.Edition == 4 && M->GetInfoSlipNo(0) == 1;
    if (!peerFree && !ed4Free && FixedToStr(Slip_Rec.EST_NO).trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("%1を入力してください。").arg(QStringLiteral("見積書番号")));
        FocusControl(NextInputItem(cbxKeisyo));
        return;
    }
    bool stored = false;
    TFDQuery* q = nullptr;
    int storedTassei = 0, storedDlv = 0;
    // The estimate is overwritten when it is a correction, still has the number FOld_EstNo noted
    // at its start, and is still in the table. A changed number therefore stores a separate
    // estimate.
    if (M->Mode == SMode_Edit && FixedToStr(Slip_Rec.EST_NO) == FOld_EstNo
        && M->GetQuery_EstmBySeq(Slip_Rec.EST_SEQ, q)) {
        stored = true;
        storedTassei = SlipCol_Int(q, "IS_TASSEI");
        storedDlv = SlipCol_Int(q, "DLV_YMD");
    }
    // A new estimate is not contracted, even if the one it came from was.
    if (!stored)
        Slip_Rec.IS_TASSEI = 0;
    if (stored && storedTassei != 1) {
        if (ShowMsg(QStringLiteral("当見積書の内容を上書きして保存します。\nよろしいですか？"), true, true) != dmrYes) {
            FocusControl(NextInputItem(cbxKeisyo));
            return;
        }
    } else if (stored) {
        const int st = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
        // A contracted estimate may not have its delivery date moved to before st, nor moved at
        // all when the stored date lies before st. An unchanged date passes both tests.
        if (storedDlv != Slip_Rec.DLV_YMD) {
            if (Slip_Rec.DLV_YMD > 0 && Slip_Rec.DLV_YMD < st) {
                ShowMsg(QStringLiteral("当見積書は売上成約済みとなっています。\nそのため、入力された受渡期日では保存で\nきません。\n但し、見積書番号を変更することにより、\n別の見積書として保存することは可能です。"));
                FocusControl(ipdKijituYMD);
                return;
            }
            if (storedDlv > 0 && storedDlv < st) {
                ShowMsg(QStringLiteral("当見積書は売上成約済みとなっています。\nそのため、当見積書は修正できません。\n但し、見積書番号を変更することにより、\n別の見積書として保存することは可能です。"));
                FocusControl(NextInputItem(cbxKeisyo));
                return;
            }
        }
        if (ShowMsg(QStringLiteral("当見積書の内容を上書きして保存します。\nよろしいですか？\nなお、当見積書は売上成約済みとなっています。\n当見積書を上書きしても、当見積書から計上した\n売上伝票には反映されません。\n該当する売上伝票をご確認ください。"),
                    true, true)
            != dmrYes) {
            FocusControl(NextInputItem(cbxKeisyo));
            return;
        }
    }

    // Printing is offered unless the data was read in; mailing also needs e-mail to be in use and
    // of kind 1.
    const bool useMail = DMQB_MASTER && DMQB_MASTER->GetIsUseEMail(TLK_EXEINFO.UserID);
    const bool mailKind1 = EstmEMailKind() == 1;
    int pattern = 0;
    int r = 0;
    const bool dispPrint = FKnd_ReadData == 0;
    const bool dispMail = FKnd_ReadData == 0 && useMail && mailKind1;
    NowDispDialog = true;
    if (QBIPESTMHooks().AfterEstm) {
        r = QBIPESTMHooks().AfterEstm(this, dispPrint, dispMail, pattern);
    } else {
        std::unique_ptr<TFMQBMsgAfterEstm> f(new TFMQBMsgAfterEstm(this));
        r = f->Execute(dispPrint, dispMail, pattern);
    }
    NowDispDialog = false;
    // 13 stores and 27 gives up the input. Anything else returns to the first field with the
    // estimate as it is.
    if (r == 0 || (r != 13 && r != 27)) {
        FocusControl(FirstInputItem());
        return;
    }
    if (r == 13) {
        // The taxes are settled and the lines handed over before the datasets are closed and the
        // store is called, as the model stores its own copy.
        FinishLines();
        M->CloseDataSets();
        bool ok = false;
        // Read data has its own store; otherwise an existing estimate is replaced and a new one
        // added.
        if (FKnd_ReadData > 0)
            ok = M->Call_ReadEstmRN();
        else if (stored)
            ok = M->Call_EstmCR();
        else
            ok = M->Call_EstmRN();
        LastStoreCommitted = ok;
        if (!ok) {
            // The model has said why; the estimate stays on the screen for
            // another try.
            FocusControl(FirstInputItem());
            return;
        }
        FIsRN = true;
        // Patterns 2 and 4 print, 3 and 4 mail, so 4 does both. It happens before AfterStored
        // clears the model they read from.
        if (pattern == 2 || pattern == 4)
            PrintStored();
        if ((pattern == 3 || pattern == 4) && useMail)
            MailEstimate(true);
    }
    AfterStored(r == 13, r == 27);
}

void TFMQBIPESTM::AfterStored(bool /*Stored*/, bool /*Abandoned*/)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    // Kept because Restart sets up the screen again and may put another message in its place.
    const QString guide = GuideMessage();
    if (FKnd_ReadData == 2) {
        FAllowClose = true;
        Close();
        return;
    }
    if (M->Mode == SMode_Edit) {
        // After a correction the estimate is shown as stored: with the slips cleared,
        // StartSequence reads it from the tables.
        M->Mode = SMode_Disp;
        M->ClearSlipList();
    } else if (M->Mode == SMode_New) {
        // The customer is remembered, and the next new estimate entered by code starts with him.
        SV_CSTM_CD = Slip_Rec.CSTM_CD;
        M->ClearSlipList();
    }
    Restart();
    if (!guide.isEmpty())
        DspGuideMessage(guide);
}

// Deletes the estimate on the screen and leaves it there under a mark, so the user can still see
// it and step on.
void TFMQBIPESTM::DeleteEstimate()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    TFDQuery* q = nullptr;
    if (Slip_Rec.EST_SEQ == 0 || !M->GetQuery_EstmBySeq(Slip_Rec.EST_SEQ, q)) {
        ShowMsg(QStringLiteral("すでに削除されています。"));
        return;
    }
    const int st = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
    const int dlv = SlipCol_Int(q, "DLV_YMD");
    // A contracted estimate whose delivery date lies before st stays.
    if (SlipCol_Int(q, "IS_TASSEI") == 1 && dlv > 0 && dlv < st) {
        ShowMsg(QStringLiteral("%1は削除できません。").arg(QStringLiteral("当見積書")));
        return;
    }
    if (ShowMsg(QStringLiteral("この見積書データを削除しますか？"), true, true) != dmrYes)
        return;
    M->CloseDataSets();
    // Gone meanwhile (another workstation deleted it while the question was
    // up): nothing is left to delete, but the estimate shown is a deleted one.
    if (M->GetQuery_EstmBySeq(Slip_Rec.EST_SEQ, q)) {
        // The slip in the model gets the number of the estimate on the screen before the deletion
        // is called on the model. If that fails, the mark is not shown.
        TSlip_Rec S = M->GetSlipRec(SlipIndex);
        S.EST_SEQ = Slip_Rec.EST_SEQ;
        M->UpdateSlipRec(SlipIndex, S);
        if (!M->Call_EstmDL())
            return;
        FIsRN = true;
    }
    // In the middle of the window as it is now, whatever size the user gave it.
    lblDeleted->move(rect().center() - lblDeleted->rect().center());
    lblDeleted->raise();
    lblDeleted->show();
}

// Goes from the view to a correction. The estimate is read afresh into the model, so the
// correction starts from what the tables hold now and not from what was shown.
void TFMQBIPESTM::CorrectEstimate()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    // StoreEstimate compares with this number to tell overwriting from storing under a new one.
    FOld_EstNo = FixedToStr(Slip_Rec.EST_NO);
    if (FKnd_ReadData > 0) {
        TErrorTypes errors;
        // Complete enough data (a result below 201) goes into correction. Otherwise the mode
        // stays, and the restart shows the estimate as before.
        if (M->MakeReadDataEstm(Slip_Rec.DATA_SEQ, Slip_Rec.EST_SEQ, errors) < 201)
            M->Mode = SMode_Edit;
        else
            ShowMsg(QStringLiteral("この伝票は不完全データとなるため訂正できません。"));
        SlipIndex = 0;
        Restart();
        return;
    }
    TFDQuery* q = nullptr;
    if (!M->GetQuery_EstmBySeq(Slip_Rec.EST_SEQ, q)) {
        ShowMsg(QStringLiteral("すでに削除されています。"));
        return;
    }
    try {
        M->ReadEstData(Slip_Rec.EST_SEQ);
    } catch (const std::exception&) {
        ShowMsg(QStringLiteral("すでに削除されています。"));
        return;
    }
    M->EstSeqNo = Slip_Rec.EST_SEQ;
    SlipIndex = 0;
    M->Mode = SMode_Edit;
    Restart();
}

// Gives up the changes. Clearing the slips makes Restart read the stored estimate again and show
// it; a screen opened for reading kind 2 has no view to return to and closes.
void TFMQBIPESTM::CancelCorrection()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (M->Mode != SMode_Edit)
        return;
    if (FKnd_ReadData == 2) {
        FAllowClose = true;
        Close();
        return;
    }
    SlipIndex = 0;
    M->Mode = SMode_Disp;
    M->ClearSlipList();
    Restart();
}

void TFMQBIPESTM::MoveEstimate(bool Next)
{
    if (FKnd_ReadData == 1) {
        TWKEstm_ChangeEvent& wk = Next ? FOnNextEstmWK : FOnPrevEstmWK;
        if (!wk)
            return;
        int data = DMQBPRMSlip->DataSeq;
        int seq = Slip_Rec.EST_SEQ;
        bool eof = false;
        wk(data, seq, eof);
        // 0 means the caller has nothing to show, and the step ends without a message. At the end
        // of the list the message is given and the present estimate stays.
        if (seq <= 0)
            return;
        if (eof) {
            InfoMessage(QStringLiteral("該当する%1がありません。").arg(QStringLiteral("見積書")));
            return;
        }
        DMQBPRMSlip->DataSeq = data;
        DMQBPRMSlip->EstSeqNo = seq;
        DMQBPRMSlip->Mode = SMode_Disp;
        DMQBPRMSlip->ClearSlipList();
        Restart();
        return;
    }
    TEstm_ChangeEvent& cb = Next ? FOnNextEstm : FOnPrevEstm;
    if (!cb)
        return;
    int seq = Slip_Rec.EST_SEQ;
    bool eof = false;
    TFDQuery* q = nullptr;
    // Estimates deleted meanwhile are still in the caller's list. The loop asks for the next
    // number until one is found in the table, or the list ends.
    for (;;) {
        cb(seq, eof);
        if (seq <= 0)
            return;
        if (eof) {
            InfoMessage(QStringLiteral("該当する%1がありません。").arg(QStringLiteral("見積書")));
            return;
        }
        if (DMQBPRMSlip->GetQuery_EstmBySeq(seq, q))
            break;
    }
    // Number, mode and an empty slip list are what StartSequence needs to read the estimate for
    // viewing. The step also takes a corrected screen back to the view.
    DMQBPRMSlip->EstSeqNo = seq;
    SlipIndex = 0;
    DMQBPRMSlip->Mode = SMode_Disp;
    DMQBPRMSlip->ClearSlipList();
    Restart();
}

// ---- closing ---------------------------------------------------------------------------------------


void TFMQBIPESTM::FormClose(TObject* Sender, TCloseAction& Action)
{
    // The permission to close counts for one closing and has to be given again for the next.
    FAllowClose = false;
    TFMWGPR_011::FormClose(Sender, Action);
}
