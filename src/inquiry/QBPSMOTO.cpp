/*
 * Lets the user choose which partner ledgers to print, for which partners, dates and print kind,
 * and passes the choice to the data module DMQBSTMOTO. Execute sets the side (customers or
 * suppliers) and the defaults and shows the form; the first FormActivate then loads them into the
 * controls. Changing a print kind or a ledger check box adjusts the dates and the other choices
 * through ChangePrtKind and ChangeChohyo. The three output buttons meet in btnPrintClick, which
 * has CheckAndSet write the conditions back before the data module prints. FSetting marks the
 * times when code, not the user, sets the partner choice, so that the partner list does not open
 * by itself.
 */
#include "inquiry/QBPSMOTO.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssControlMaker.h"
#include "controls/ssInputDate.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/QBPSMOTOSTYLE.h"
#include "inquiry/TDMQBSTMOTO.h"
#include "masters/QBSLSIIRE.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"
#include "masters/QBSLTOKU.h"

#include <QGroupBox>
#include <memory>

namespace {

// Held in a function so that it is built on first use, even when SetListFunc is called during
// static initialisation. One value serves all instances of the form.
TFMQBPSMOTO::TListFunc& MotoListFunc()
{
    static TFMQBPSMOTO::TListFunc F;
    return F;
}

// Only the exact text "1" switches a setting on; an empty value or any other text is off.
bool MotoKeyOn(const QString& Section, const char* Key)
{
    return ReadCompanyIni(Section, QString::fromLatin1(Key)) == QLatin1String("1");
}

} // namespace

// The function given here takes the place of the built-in partner lists in OpenList; an empty one
// brings them back. It gets the codes chosen so far and must return 13 for its changes to be taken
// over.
void TFMQBPSMOTO::SetListFunc(TListFunc Func)
{
    MotoListFunc() = std::move(Func);
}

int TFMQBPSMOTO::DateOf(TaaInputDate* D)
{
    return D->EnteredYmd();
}

void TFMQBPSMOTO::ShowDate(TaaInputDate* D, int Ymd)
{
    D->ShowYmd(Ymd);
}

// Builds the controls and connects their handlers but checks nothing yet. The first state is set
// in FormActivate, where these handlers already react to it.
TFMQBPSMOTO::TFMQBPSMOTO(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBPSMOTO"));
    SetCaption(QStringLiteral("得意先元帳の印刷"));
    SetClientSize(640, 360);
    // Enter walks on over the buttons as over the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    DMQBSTMOTO = new TDMQBSTMOTO(this);
    const TssControlMaker make{this, 34};
    gbxChohyo = new QGroupBox(QStringLiteral("帳表の選択"), this);
    gbxChohyo->setGeometry(12, 10, 300, 100);
    ckxNoSokatu = make.check(gbxChohyo, "ckxNoSokatu", QStringLiteral("得意先元帳"), 14, 26, 130);
    cbxSelectMoto = new TComboBox(this, gbxChohyo);
    cbxSelectMoto->SetName(QStringLiteral("cbxSelectMoto"));
    cbxSelectMoto->SetStyle(TComboBoxStyle::csDropDownList);
    cbxSelectMoto->setGeometry(150, 24, 130, 28);
    ckxYesSokatu = make.check(gbxChohyo, "ckxYesSokatu", QStringLiteral("得意先元帳（総括表）"), 14, 62, 260);

    gbxPrtKind = new QGroupBox(QStringLiteral("印刷区分"), this);
    gbxPrtKind->setGeometry(328, 10, 300, 100);
    rabAtOnce = make.radio(gbxPrtKind, "rabAtOnce", QStringLiteral("一括印刷"), 14, 26, 120);
    rabNoPrinted = make.radio(gbxPrtKind, "rabNoPrinted", QStringLiteral("未印刷分"), 150, 26, 120);
    rabReprint = make.radio(gbxPrtKind, "rabReprint", QStringLiteral("再印刷"), 14, 62, 100);
    lblKakko1 = make.label(gbxPrtKind, QStringLiteral("（"), 110, 62, 16);
    cbxEditedOnly = make.check(gbxPrtKind, "cbxEditedOnly", QStringLiteral("訂正分のみ"), 126, 62, 120);
    lblKakko2 = make.label(gbxPrtKind, QStringLiteral("）"), 248, 62, 16);

    gbxCstm = new QGroupBox(QStringLiteral("得意先"), this);
    gbxCstm->setGeometry(12, 118, 300, 100);
    rabAll = make.radio(gbxCstm, "rabAll", QStringLiteral("すべて"), 14, 26, 120);
    rabSelected = make.radio(gbxCstm, "rabSelected", QStringLiteral("一覧から選択"), 14, 62, 150);
    btnItiran = make.button(gbxCstm, "btnItiran", QStringLiteral("一覧"), 180, 58, 90);
    // Reached by a click but not by Tab, which is why it is also absent from the tab order below.
    btnItiran->setFocusPolicy(Qt::ClickFocus);

    gbxOrder = new QGroupBox(QStringLiteral("出力順番"), this);
    gbxOrder->setGeometry(328, 118, 300, 100);
    rabCliantOrder = make.radio(gbxOrder, "rabCliantOrder", QStringLiteral("得意先コード順"), 14, 26, 200);
    rabInitialOrder = make.radio(gbxOrder, "rabInitialOrder", QStringLiteral("頭文字順"), 14, 62, 200);

    gbxDate = new QGroupBox(QStringLiteral("日付"), this);
    gbxDate->setGeometry(12, 226, 616, 70);
    idSymd = new TaaInputDate(this, gbxDate);
    idSymd->SetName(QStringLiteral("idSymd"));
    idSymd->SetDisplayFormat(dfNNYYMMDD);
    idSymd->SetSpaceOK(true);
    idSymd->SetBounds(14, 28, 200, 28);
    idSymd->Loaded();
    lblKara = make.label(gbxDate, QStringLiteral("～"), 224, 30, 50);
    idEymd = new TaaInputDate(this, gbxDate);
    idEymd->SetName(QStringLiteral("idEymd"));
    idEymd->SetDisplayFormat(dfNNYYMMDD);
    idEymd->SetSpaceOK(true);
    idEymd->SetBounds(280, 28, 200, 28);
    idEymd->Loaded();

    btnStyle = make.button(this, "btnStyle", QStringLiteral("様式選択"), 12, 310, 110);
    btnSkyPDF = make.button(this, "btnSkyPDF", QStringLiteral("PDF"), 134, 310, 110);
    btnPrint = make.button(this, "btnPrint", QStringLiteral("印刷開始"), 270, 310, 110);
    btnPreview = make.button(this, "btnPreview", QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), 392, 310, 110);
    btnCancel = make.button(this, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 514, 310, 110);

    QWidget* order[] = {ckxNoSokatu, cbxSelectMoto, ckxYesSokatu, rabAtOnce,  rabNoPrinted, rabReprint,
                        cbxEditedOnly, rabAll,     rabSelected,  rabCliantOrder, rabInitialOrder, idSymd,
                        idEymd,      btnPrint,   btnPreview,   btnCancel,  btnStyle,    btnSkyPDF};
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i - 1], order[i]);

    // A change of radio button fires toggled twice, for the one going off and the one going on.
    // Acting only on the latter runs ChangePrtKind once for a change.
    QObject::connect(rabAtOnce, &QRadioButton::toggled, this, [this](bool On) { if (On) ChangePrtKind(); });
    QObject::connect(rabNoPrinted, &QRadioButton::toggled, this, [this](bool On) { if (On) ChangePrtKind(); });
    QObject::connect(rabReprint, &QRadioButton::toggled, this, [this](bool On) { if (On) ChangePrtKind(); });
    // Printing corrected ledgers only goes with all partners: it moves the choice to rabAll and
    // locks the selection. Taking the check off unlocks it again, also when ChangePrtKind does so.
    QObject::connect(cbxEditedOnly, &QCheckBox::toggled, this, [this](bool On) {
        if (On)
            rabAll->SetChecked(true);
        rabSelected->setEnabled(!On);
        btnItiran->setEnabled(!On);
    });
    QObject::connect(ckxNoSokatu, &QCheckBox::toggled, this, [this](bool) { ChangeChohyo(); });
    QObject::connect(ckxYesSokatu, &QCheckBox::toggled, this, [this](bool) { ChangeChohyo(); });
    // "すべて" chosen in any way (a click, the keys, "訂正分のみ", an empty
    // choice from the list) forgets the partners picked.
    QObject::connect(rabAll, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            CodeList.clear();
    });
    // Only the choice opens the list: a click or Space on "一覧から選択"
    // already chosen leaves it shut ("一覧" and F2 open it again).
    rabSelected->OnChosen(this, [this] {
        // OpenList and FormActivate check this button themselves with FSetting on; without the
        // test OpenList would start itself again.
        if (!FSetting)
            OpenList();
    });
    btnItiran->OnClick = [this](TObject*) { OpenList(); };
    // The number is the output: 0 printer, 1 preview, 2 PDF.
    btnPrint->OnClick = [this](TObject*) { btnPrintClick(0); };
    btnPreview->OnClick = [this](TObject*) { btnPrintClick(1); };
    btnSkyPDF->OnClick = [this](TObject*) { btnPrintClick(2); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    btnStyle->OnClick = [this](TObject*) {
        std::unique_ptr<TFMQBPSMOTOSTYLE> s(new TFMQBPSMOTOSTYLE(this));
        s->SetMenuString(MenuString());
        s->Execute(DMQBSTMOTO->IS_TOKUISAKI == 1);
        // The captions depend on a system setting, so they are read and built again once the style
        // dialog has been closed.
        if (TLK_EXEINFO.PcRole == 1 && DMQBSTMOTO->IS_TOKUISAKI == 1)
            RenameCaptions();
    };
    // Every control remembers both dates when it is entered; leaving it
    // backwards with F1 puts them back (a print kind chosen there set its
    // own dates meanwhile). An arrow onto a print kind chooses it before
    // the focus arrives: the dates it found are those before the key.
    // The key that leaves the control decides, not the form's last key: an
    // F1 pressed before and a click elsewhere keep the dates.
    TWinControl* controls[] = {ckxNoSokatu, cbxSelectMoto, ckxYesSokatu, rabAtOnce, rabNoPrinted, rabReprint,
                               cbxEditedOnly, rabAll, rabSelected, btnItiran, rabCliantOrder, rabInitialOrder,
                               idSymd, idEymd, btnPrint, btnPreview, btnCancel, btnStyle, btnSkyPDF};
    for (TWinControl* c : controls) {
        c->OnEnter = [this](TObject*) {
            const Word key = TWinControl::KeyBeingRouted();
            const bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
            BefSymd = arrow && FKeyDates ? FKeySymd : DateOf(idSymd);
            BefEymd = arrow && FKeyDates ? FKeyEymd : DateOf(idEymd);
        };
        c->OnExit = [this](TObject*) {
            if (TWinControl::KeyBeingRouted() == VK_F1) {
                ShowDate(idSymd, BefSymd);
                ShowDate(idEymd, BefEymd);
            }
        };
    }
}

TFMQBPSMOTO::~TFMQBPSMOTO() = default;

// Any menu but "URIAGE" opens the supplier side. The caller has to set the menu string beforehand,
// as it is passed on to the data module here. The values set are only the starting choice;
// CheckAndSet overwrites them from the controls before printing.
void TFMQBPSMOTO::Execute(const QString& LK_MENU, bool LK_DENCHO)
{
    const bool toku = LK_MENU == QLatin1String("URIAGE");
    sMojiretu = toku ? QStringLiteral("得意先") : QStringLiteral("仕入先");
    sSectionName = TFMQBPSMOTOSTYLE::SectionOf(toku);
    FIsPeerToku = TLK_EXEINFO.PcRole == 1 && toku;
    isDencho = LK_DENCHO;
    TDMQBSTMOTO* d = DMQBSTMOTO;
    d->SetMenuString(MenuString());
    d->IS_TOKUISAKI = toku ? 1 : 0;
    d->KND_CHOHYO = -1;
    d->IS_PRT_SOKATU = false;
    // Print kinds are 1 for all at once, 2 for those not yet printed and 3 for a reprint.
    d->KND_PRT = 2;
    d->IS_ONLY_TEISEI = false;
    d->IS_CSTM_ALL = true;
    d->LIST_CSTM_CD.clear();
    d->ST_TRD_YMD = d->ED_TRD_YMD = 0;
    d->ORDER = QStringLiteral("CSTM_CD");
    d->IS_PRT_11 = d->IS_PRT_10 = d->IS_PRT_01 = true;
    d->IS_PRT_00 = false;
    RenameCaptions();
    // Cleared before Show, so that the activation that follows loads the defaults into the
    // controls.
    FActivated = false;
    Show();
}

// Starts from the fixed texts and not from the captions on screen, so it can be called again after
// a setting has changed. With PcRole 1, 得意先元帳 becomes 得意先別取引明細表, or 請求先別取引明細表 on the customer side
// unless IS_TOTAL_BY_BILCSTM is "0". The partner box and the code order keep the plain side word
// in either case.
void TFMQBPSMOTO::RenameCaptions()
{
    QString word = sMojiretu;
    if (FIsPeerToku && ReadSystemIni(QStringLiteral("TorihikiMeisaihyo"), QStringLiteral("IS_TOTAL_BY_BILCSTM")) !=
                           QLatin1String("0"))
        word = QStringLiteral("請求先");
    auto side = [&](QString s) {
        s.replace(QStringLiteral("請求先"), word);
        s.replace(QStringLiteral("得意先"), word);
        s.replace(QStringLiteral("仕入先"), word);
        if (TLK_EXEINFO.PcRole == 1)
            s.replace(QStringLiteral("元帳"), QStringLiteral("別取引明細表"));
        return s;
    };
    SetCaption(side(QStringLiteral("得意先元帳の印刷")));
    ckxNoSokatu->SetCaption(side(QStringLiteral("得意先元帳")));
    ckxYesSokatu->SetCaption(side(QStringLiteral("得意先元帳（総括表）")));
    gbxCstm->setTitle(sMojiretu);
    rabCliantOrder->SetCaption(sMojiretu + QStringLiteral("コード順"));
}

void TFMQBPSMOTO::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Needs sSectionName, which Execute sets before Show. CheckAndSet later reads its print
    // settings from the same section.
    TFMQBPSMOTOSTYLE::WriteDefaults(sSectionName);
}

void TFMQBPSMOTO::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // A window is activated again each time the user comes back to it, for instance from the
    // partner list. Without this test the choices made so far would fall back to the defaults.
    if (FActivated)
        return;
    FActivated = true;
    FSetting = true;
    TDMQBSTMOTO* d = DMQBSTMOTO;
    btnSkyPDF->setVisible(IsPdfOpenAllowed());
    btnSkyPDF->setEnabled(IsPdfWriterAvailable());
    cbxSelectMoto->Clear();
    cbxSelectMoto->AddItem(QStringLiteral("明細型"));
    cbxSelectMoto->AddItem(QStringLiteral("合計型"));
    cbxSelectMoto->SetItemIndex(0);
    ckxNoSokatu->SetChecked(true);
    ckxYesSokatu->SetChecked(d->IS_PRT_SOKATU);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // Kept for CheckAndSet, where it marks the earliest period a date may lie in.
    if (DMQB_MASTER)
        FViewStartIdx = DMQB_MASTER->GetViewStartIdx();
    // Each side has its own control value, and 0 limits the form to printing all at once. Without
    // control data 1 is assumed, which leaves the other print kinds open.
    const int manage = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(d->IS_TOKUISAKI == 1 ? QStringLiteral("IS_PRT_MT_TOKU")
                                                                                 : QStringLiteral("IS_PRT_MT_SIRE"))
                                   : 1;
    bAtOnce_Only = isDencho || TLK_EXEINFO.PcRole == 1 || manage == 0;
    if (bAtOnce_Only) {
        rabAtOnce->SetChecked(true);
        rabNoPrinted->setEnabled(false);
        rabReprint->setEnabled(false);
        cbxEditedOnly->setEnabled(false);
        // The box was checked above and stays so while locked, so the ledger itself is always part
        // of the print in this mode; with PcRole 1 the summary choice is locked too.
        ckxNoSokatu->setEnabled(false);
        if (TLK_EXEINFO.PcRole == 1)
            ckxYesSokatu->setEnabled(false);
    } else {
        (d->KND_PRT == 1 ? rabAtOnce : d->KND_PRT == 3 ? rabReprint : rabNoPrinted)->SetChecked(true);
    }
    // Called directly because a radio button that is already checked sends no toggled signal, and
    // the dates would then stay unset.
    ChangePrtKind();
    // Has to follow ChangePrtKind, which takes this check off for two of the three print kinds.
    cbxEditedOnly->SetChecked(d->IS_ONLY_TEISEI);
    (d->IS_CSTM_ALL ? rabAll : rabSelected)->SetChecked(true);
    (d->ORDER == QLatin1String("INITIAL_WORD") ? rabInitialOrder : rabCliantOrder)->SetChecked(true);
    FSetting = false;
    // A disabled control cannot take the focus, so in the restricted mode it goes to the ledger
    // type instead.
    if (ckxNoSokatu->isEnabled())
        ckxNoSokatu->setFocus();
    else
        cbxSelectMoto->setFocus();
}

// The first date field has a different role for each kind: the start of a period when printing all
// at once, the last day for those not yet printed, and empty and locked for a reprint. CheckAndSet
// reads it in the same way. Dates typed before are replaced, which is why F1 has to bring them
// back.
void TFMQBPSMOTO::ChangePrtKind()
{
    const int work = TLK_EXEINFO.WorkYmd;
    // A date that cannot be typed in is shown grey, an open one white.
    auto paint = [](TaaInputDate* D, bool Open) { D->SetColor(Open ? clWindow : RGB(238, 238, 238)); };
    if (rabAtOnce->Checked()) {
        lblKara->SetCaption(QStringLiteral("～"));
        idSymd->setEnabled(true);
        paint(idSymd, true);
        paint(idEymd, true);
        idEymd->setVisible(true);
        idEymd->setEnabled(true);
        if (DM_MOSINFO) {
            // Proposes the first and last day of the period found for the working date; without
            // period data the fields keep what they show.
            const int idx = DM_MOSINFO->DateToProcIdx(work);
            ShowDate(idSymd, DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD")));
            ShowDate(idEymd, DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD")));
        }
        cbxEditedOnly->SetChecked(false);
        cbxEditedOnly->setEnabled(false);
    } else if (rabNoPrinted->Checked()) {
        lblKara->SetCaption(QStringLiteral("まで"));
        idSymd->setEnabled(true);
        paint(idSymd, true);
        ShowDate(idSymd, work);
        idEymd->setVisible(false);
        cbxEditedOnly->SetChecked(false);
        cbxEditedOnly->setEnabled(false);
    } else if (rabReprint->Checked()) {
        lblKara->SetCaption(QString());
        // The emptied date keeps the newest era, as a date typed later
        // would most likely be.
        idSymd->Clear();
        idSymd->SetInputNengoIndex(GetEraCount());
        // The locked field also tells CheckAndSet that there is no date to check.
        idSymd->setEnabled(false);
        idEymd->setEnabled(false);
        paint(idSymd, false);
        paint(idEymd, false);
        idEymd->setVisible(false);
        cbxEditedOnly->setEnabled(!bAtOnce_Only);
    }
}

void TFMQBPSMOTO::ChangeChohyo()
{
    // The ledger type matters only while the ledger is checked, so otherwise Tab and clicks pass
    // it by.
    cbxSelectMoto->setFocusPolicy(ckxNoSokatu->Checked() ? Qt::StrongFocus : Qt::NoFocus);
    if (bAtOnce_Only)
        return;
    // The summary alone cannot be printed by "not yet printed". Disabling a checked radio button
    // does not uncheck it, so the choice is moved to the reprint, which in turn resets the dates
    // through ChangePrtKind.
    if (!ckxNoSokatu->Checked() && ckxYesSokatu->Checked()) {
        const bool was = rabNoPrinted->Checked();
        rabNoPrinted->setEnabled(false);
        if (was)
            rabReprint->SetChecked(true);
    } else {
        rabAtOnce->setEnabled(true);
        rabNoPrinted->setEnabled(true);
    }
}

// The list opens with the codes chosen so far, and any result but 13 leaves them unchanged. The
// radio button then follows the codes: cancelling with three partners chosen keeps the selection,
// while cancelling with none goes back to all partners.
void TFMQBPSMOTO::OpenList()
{
    TStringList codes;
    for (const QString& c : CodeList)
        codes.Add(c);
    Word r;
    const bool toku = DMQBSTMOTO->IS_TOKUISAKI == 1;
    if (MotoListFunc())
        r = MotoListFunc()(this, toku, &codes);
    else
        r = RunPartnerList(toku, &codes);
    if (r == 13) {
        CodeList.clear();
        for (int i = 0; i < codes.Count(); ++i)
            CodeList << codes.Strings(i);
    }
    FSetting = true;
    if (!CodeList.isEmpty()) {
        rabSelected->SetChecked(true);
        rabSelected->setFocus();
    } else {
        rabAll->SetChecked(true);
        rabAll->setFocus();
    }
    FSetting = false;
}

// The two lists take the codes at different positions of Execute2, last for customers and third
// for suppliers.
Word TFMQBPSMOTO::RunPartnerList(bool Toku, TStringList* Codes)
{
    if (Toku) {
        std::unique_ptr<TFMQBSLTOKU> l(new TFMQBSLTOKU(this));
        return l->Execute2(false, QStringLiteral("ALL"), false, Codes);
    }
    std::unique_ptr<TFMQBSLSIIRE> l(new TFMQBSLSIIRE(this));
    return l->Execute2(false, QStringLiteral("ALL"), Codes, false);
}

void TFMQBPSMOTO::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // An arrow on a print kind chooses the next before the focus moves.
    const bool arrow = Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
    // Worked out anew on each key, so that dates noted for an earlier arrow are not used for a
    // later one. They must be read before the base class handles the key, because the choice it
    // moves changes the dates.
    FKeyDates = arrow && (rabAtOnce->hasFocus() || rabNoPrinted->hasFocus() || rabReprint->hasFocus());
    if (FKeyDates) {
        FKeySymd = DateOf(idSymd);
        FKeyEymd = DateOf(idEymd);
    }
    if (Key == VK_F2 && rabSelected->hasFocus()) {
        // Clearing the key and returning keeps the base class from handling F2 as well.
        Key = 0;
        OpenList();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBPSMOTO::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_031::FormClose(Sender, Action);
    // The form deletes itself after closing, so it has to be created with new and the caller must
    // not use its pointer afterwards.
    Action = TCloseAction::caFree;
}

// Checks first and writes afterwards: on false the data module still holds its earlier conditions
// and the focus is on the field to correct.
bool TFMQBPSMOTO::CheckAndSet()
{
    if (!ckxNoSokatu->Checked() && !ckxYesSokatu->Checked()) {
        ckxNoSokatu->setFocus();
        return false;
    }
    const int st = DateOf(idSymd), ed = DateOf(idEymd);
    // The field is locked only for a reprint, which takes no date from the user. For all at once
    // both dates are needed and the end may equal the start but not precede it.
    if (idSymd->isEnabled()) {
        bool ok = true;
        if (rabAtOnce->Checked())
            ok = st > 0 && ed > 0 && ed >= st;
        else if (rabNoPrinted->Checked())
            ok = st > 0;
        // Both data modules are read again first, so that the limits are current. The first date
        // must lie between the start of the earliest viewable period and the end of period 62.
        if (ok && DM_MOSINFO) {
            DM_MOSINFO->Refresh();
            if (DM_CTRLINFO)
                DM_CTRLINFO->Refresh();
            ok = st <= DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD")) &&
                 st >= DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("ST_YMD"));
        }
        if (!ok) {
            ErrorMessage(QStringLiteral("日付の指定に誤りがあります。"), {dbkOk}, dbkOk, 357);
            idSymd->setFocus();
            return false;
        }
    }
    TDMQBSTMOTO* d = DMQBSTMOTO;
    const bool peerByCstm = FIsPeerToku && ReadSystemIni(QStringLiteral("TorihikiMeisaihyo"),
                                                         QStringLiteral("IS_TOTAL_BY_BILCSTM")) == QLatin1String("0");
    // 1 is the detailed and 2 the total type, and -1 means no ledger, only the summary. Customers
    // under PcRole 1 with IS_TOTAL_BY_BILCSTM at "0" add 2, so the total type becomes 2 + 2 = 4.
    if (!ckxNoSokatu->Checked())
        d->KND_CHOHYO = -1;
    else
        d->KND_CHOHYO = (cbxSelectMoto->ItemIndex() == 1 ? 2 : 1) + (peerByCstm ? 2 : 0);
    d->IS_PRT_SOKATU = ckxYesSokatu->Checked();
    d->IS_CSTM_ALL = rabAll->Checked();
    d->LIST_CSTM_CD = d->IS_CSTM_ALL ? QStringList() : CodeList;
    d->ORDER = rabInitialOrder->Checked() ? QStringLiteral("INITIAL_WORD") : QStringLiteral("CSTM_CD");
    d->IS_PRT_11 = true;
    // The first of the four flags is always on; the other three and the layout options come from
    // the company settings, read at each print so that a change in the style dialog counts at
    // once.
    d->IS_PRT_10 = MotoKeyOn(sSectionName, "IS_PRT_10");
    d->IS_PRT_01 = MotoKeyOn(sSectionName, "IS_PRT_01");
    d->IS_PRT_00 = MotoKeyOn(sSectionName, "IS_PRT_00");
    d->IS_GENURI_ARI = MotoKeyOn(sSectionName, "IS_GENURI_ARI");
    d->IS_PRT_VLINE = MotoKeyOn(sSectionName, "IS_PRT_VLINE");
    d->IS_ZEINUKI_PRT = MotoKeyOn(sSectionName, "IS_ZEINUKI_PRT");
    if (rabAtOnce->Checked()) {
        d->KND_PRT = 1;
        d->ST_TRD_YMD = st;
        d->ED_TRD_YMD = ed;
    } else if (rabNoPrinted->Checked()) {
        d->KND_PRT = 2;
        // The start is left open with 0, and the date typed in the first field serves as the end.
        d->ST_TRD_YMD = 0;
        d->ED_TRD_YMD = st;
    } else {
        d->KND_PRT = 3;
        d->ST_TRD_YMD = 0;
        // A reprint has no typed date and reaches up to the working date.
        d->ED_TRD_YMD = TLK_EXEINFO.WorkYmd;
    }
    d->IS_ONLY_TEISEI = cbxEditedOnly->Checked();
    return true;
}

// Goes on only when the printer, the right to print and the conditions have passed in this order,
// so the conditions are not written for a user who may not print.
void TFMQBPSMOTO::btnPrintClick(int Output)
{
    // The two printer tests run only in the cloud edition with the printer check switched on;
    // elsewhere the evaluation stops before them.
    if (ChecksCloudPrinter() && IsCloudEdition() && (!WaitForPrinterDriver() || !CheckRemotePrinter()))
        return;
    if (!CanOutputMenu(MenuString().isEmpty() ? QStringLiteral("E1_2") : MenuString())) {
        WarningMessage(QStringLiteral("印刷する権限がありません。"));
        return;
    }
    if (!CheckAndSet())
        return;
    if (Output == 1) {
        // The preview state is ended on both ways out. Otherwise an exception would leave it on,
        // and the next print would run as a preview.
        BeginPreview();
        try {
            DMQBSTMOTO->ExecuteSiteiPrint();
        } catch (...) {
            EndPreview();
            throw;
        }
        EndPreview();
    } else if (Output == 2) {
        BeginPdfOutput();
        // Ledger and summary together make two reports for one PDF output, so the number is
        // announced before the first of them starts.
        if (DMQBSTMOTO->KND_CHOHYO != -1 && DMQBSTMOTO->IS_PRT_SOKATU)
            SetPdfReportCount(2);
        try {
            DMQBSTMOTO->ExecuteSiteiPrint();
        } catch (...) {
            EndPdfOutput();
            throw;
        }
        EndPdfOutput();
    } else {
        DMQBSTMOTO->ExecuteSiteiPrint();
    }
}
