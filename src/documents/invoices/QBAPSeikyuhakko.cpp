/*
 * Collects the conditions of an invoice run in a set of working fields and hands them to the
 * engine behind FDM. Execute keeps the engine and its date and shows the form; activation then
 * loads the other fields from the engine and sets the radios to match. From there the radio and
 * date handlers keep the fields in step with the screen, so setting a radio from code also changes
 * fields. The confirm and print buttons both run FirstChecks, AskZuiji and CopyToEngine in that
 * order, so the engine receives checked values. DspOK and FInActivation mark the stretches where
 * code, not the user, is moving the controls.
 */
#include "documents/invoices/QBAPSeikyuhakko.h"

#include "controls/ssButtons.h"
#include "controls/ssInputDate.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDM_MOSINFO.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "documents/invoices/QBInvoicePrintHooks.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBDateExit.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBSLTOKU.h"
#include "util/ssWareki.h"

#include <QDate>
#include <QGroupBox>
#include <memory>

namespace {

// Holds the replacement for the customer list in a function-local static, built on first use. The
// reference is used both to set it and to call it; while it is empty, OpenCustomerList falls back
// to TFMQBSLTOKU.
TFMQBAPSeikyuhakko::TCustomerListFunc& HakkoCustomerListFunc()
{
    static TFMQBAPSeikyuhakko::TCustomerListFunc F;
    return F;
}

// Qt makes radio buttons with the same parent exclude one another, so Parent decides which choices
// form one set. Passing the wrong group box would silently join two independent choices.
TRadioButton* HakkoRadio(TComponent* Owner, QWidget* Parent, const char* Name, const QString& Caption, int X, int Y,
                         int W = 200)
{
    auto* r = new TRadioButton(Owner, Parent);
    r->SetName(QString::fromLatin1(Name));
    r->SetCaption(Caption);
    r->setGeometry(X, Y, W, 24);
    return r;
}

QGroupBox* HakkoGroup(QWidget* Parent, const QString& Caption, int X, int Y, int W, int H)
{
    auto* g = new QGroupBox(Caption, Parent);
    g->setGeometry(X, Y, W, H);
    return g;
}

} // namespace

// Replaces the list for every instance of the dialog, since the stored function is shared. Passing
// an empty function brings the built-in list back.
void TFMQBAPSeikyuhakko::SetCustomerListFunc(TCustomerListFunc Func) { HakkoCustomerListFunc() = std::move(Func); }

TFMQBAPSeikyuhakko::TFMQBAPSeikyuhakko(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPSeikyuhakko"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPSeikyuhakko"));
    SetClientSize(473, 409);

    grxKOUSIN = HakkoGroup(this, QStringLiteral("請求書発行区分"), 8, 6, 457, 52);
    rabMiinsatsu = HakkoRadio(this, grxKOUSIN, "rabMiinsatsu", QStringLiteral("未印刷分"), 16, 22);
    rabSashikae = HakkoRadio(this, grxKOUSIN, "rabSashikae", QStringLiteral("差し替え印刷分"), 230, 22);
    // Takes the same rectangle as grxKOUSIN. FirstActivation shows exactly one of the two,
    // depending on whether the run is a check run.
    grxJIZEN = HakkoGroup(this, QStringLiteral("帳表種類"), 8, 6, 457, 52);
    rabIchiran = HakkoRadio(this, grxJIZEN, "rabIchiran", QStringLiteral("請求一覧表(事前確認用)"), 16, 22, 210);
    rabSeikyu = HakkoRadio(this, grxJIZEN, "rabSeikyu", QStringLiteral("請求書(事前確認用)"), 230, 22, 210);

    grxkubun = HakkoGroup(this, QStringLiteral("印刷区分"), 8, 62, 457, 76);
    rabShimePrt = HakkoRadio(this, grxkubun, "rabShimePrt", QStringLiteral("締日印刷"), 16, 20, 110);
    rabZuiPrt = HakkoRadio(this, grxkubun, "rabZuiPrt", QStringLiteral("随時印刷"), 16, 46, 110);
    lblShimebi = new TLabel(this, grxkubun);
    lblShimebi->setObjectName(QStringLiteral("lblShimebi"));
    lblShimebi->setGeometry(128, 20, 320, 24);

    grxShimebi = HakkoGroup(this, QStringLiteral("請求締日"), 8, 142, 457, 58);
    idShimebi = new TaaInputDate(this, grxShimebi);
    idShimebi->SetName(QStringLiteral("idShimebi"));
    idShimebi->SetDisplayFormat(dfNNYYMMDD);
    idShimebi->SetSpaceOK(true);
    // The closing date offers the new era, Meiji, Taisho, Showa and Heisei.
    idShimebi->SetNengoOptions(TssNengoOptions{noNewNengo, noMeiji, noTaisho, noShowa, noHeisei});
    idShimebi->SetBounds(16, 22, 200, 28);
    idShimebi->Loaded();

    grxShitei = HakkoGroup(this, QStringLiteral("請求先"), 8, 204, 457, 52);
    rabAll = HakkoRadio(this, grxShitei, "rabAll", QStringLiteral("すべて"), 16, 22, 110);
    rabSentaku = HakkoRadio(this, grxShitei, "rabSentaku", QStringLiteral("一覧より選択"), 140, 22, 150);
    btnichiran = new TssButton(this, grxShitei);
    btnichiran->SetName(QStringLiteral("btnichiran"));
    btnichiran->SetCaption(QStringLiteral("一覧"));
    btnichiran->SetBounds(300, 18, 80, 28);
    // Without focus the button is skipped by Tab and a click leaves the focus where it was. The
    // keyboard way to the same list is F2 on rabSentaku, handled in FormKeyDown.
    btnichiran->setFocusPolicy(Qt::NoFocus);

    grxPrtCurr = HakkoGroup(this, QStringLiteral("出力順番"), 8, 260, 457, 52);
    rabTCDCurr = HakkoRadio(this, grxPrtCurr, "rabTCDCurr", QStringLiteral("得意先コード順"), 16, 22, 140);
    rabHeadCurr = HakkoRadio(this, grxPrtCurr, "rabHeadCurr", QStringLiteral("頭文字順"), 160, 22, 120);
    rabTanCurr = HakkoRadio(this, grxPrtCurr, "rabTanCurr", QStringLiteral("担当者コード順"), 290, 22, 150);

    auto btn = [this](const char* Name, int Msg, int X, int Y, int W) {
        auto* b = new TssButton(this, this);
        b->SetName(QString::fromLatin1(Name));
        b->SetCaption(LoadStr(Msg));
        b->SetBounds(X, Y, W, 34);
        return b;
    };
    btnYoushiki = btn("btnYoushiki", 971, 8, 320, 108);
    btnPrtStr = btn("btnPrtStr", 984, 124, 320, 108);
    btnKakunin = btn("btnKakunin", 972, 240, 320, 108);
    btnCancel = btn("btnCancel", 921, 357, 320, 108);
    // Message number 0 is only a filler here; the caption is set directly on the next line.
    btnRealPrt = btn("btnRealPrt", 0, 124, 364, 341);
    btnRealPrt->SetCaption(QStringLiteral("この条件で本番用を印刷"));

    // Tab order: kind, print kind, date, customers, order, the buttons.
    setTabOrder(rabMiinsatsu, rabSashikae);
    setTabOrder(rabIchiran, rabSeikyu);
    setTabOrder(rabSeikyu, rabShimePrt);
    setTabOrder(rabSashikae, rabShimePrt);
    setTabOrder(rabShimePrt, rabZuiPrt);
    setTabOrder(rabZuiPrt, idShimebi);
    setTabOrder(idShimebi, rabAll);
    setTabOrder(rabAll, rabSentaku);
    setTabOrder(rabSentaku, rabTCDCurr);
    setTabOrder(rabTCDCurr, rabHeadCurr);
    setTabOrder(rabHeadCurr, rabTanCurr);
    setTabOrder(rabTanCurr, btnPrtStr);
    setTabOrder(btnPrtStr, btnKakunin);
    setTabOrder(btnKakunin, btnCancel);
    setTabOrder(btnCancel, btnYoushiki);
    setTabOrder(btnYoushiki, btnRealPrt);

    // toggled fires for the button going off as well as the one coming on, and also when code
    // changes the state, so these handlers act only on On. It does not fire when a button is
    // already checked, which is why FirstActivation sometimes calls the click methods itself.
    QObject::connect(rabMiinsatsu, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            MiinsatsuClick();
    });
    QObject::connect(rabSashikae, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            SashikaeClick();
    });
    // Both check-run reports set FiPKbn to 1, so DateCheck really tests the date for them; it
    // accepts everything when FiPKbn is 2.
    QObject::connect(rabIchiran, &QRadioButton::toggled, this, [this](bool On) {
        if (On) {
            FiTyoHyo = 1;
            FiPKbn = 1;
        }
    });
    QObject::connect(rabSeikyu, &QRadioButton::toggled, this, [this](bool On) {
        if (On) {
            FiTyoHyo = 2;
            FiPKbn = 1;
        }
    });
    QObject::connect(rabShimePrt, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            ShimePrtClick();
    });
    QObject::connect(rabZuiPrt, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            ZuiPrtClick();
    });
    // Choosing all customers drops the selected codes at once, even when code makes the choice.
    // Code that still needs the list must copy it first, as btnRealPrtClick does.
    QObject::connect(rabAll, &QRadioButton::toggled, this, [this](bool On) {
        if (On) {
            FslList.clear();
            FiCKbn = 1;
        }
    });
    // Uses clicked, not toggled, because clicked comes only from the user: Select(rabSentaku) must
    // not open the list. As a result nothing here sets FiCKbn to 2; whoever selects this radio
    // from code has to see to that.
    QObject::connect(rabSentaku, &QRadioButton::clicked, this, [this] { OpenCustomerList(); });
    QObject::connect(rabTCDCurr, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            FiKOdr = 1;
    });
    QObject::connect(rabHeadCurr, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            FiKOdr = 2;
    });
    QObject::connect(rabTanCurr, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            FiKOdr = 3;
    });
    btnichiran->OnClick = [this](TObject*) { OpenCustomerList(); };
    btnKakunin->OnClick = [this](TObject*) { btnKakuninClick(); };
    btnPrtStr->OnClick = [this](TObject*) { btnPrtStrClick(); };
    btnRealPrt->OnClick = [this](TObject*) { btnRealPrtClick(); };
    btnCancel->OnClick = [this](TObject*) { btnCancelClick(); };
    btnYoushiki->OnClick = [this](TObject*) { btnYoushikiClick(); };
    // Remembers the date on entry so that DateExit can put it back when the field is left with F1.
    idShimebi->OnEnter = [this](TObject*) { FiF1 = ShownDate(); };
    idShimebi->OnExit = [this](TObject*) { DateExit(); };
    // F1 leaving the era part leaves the whole field backwards.
    WatchDateF1Exit(this, idShimebi, FwExit);

    // Comes after the last widget and handler are set up, so whatever it triggers finds them in
    // place.
    DoCreate();
    // Coming back from the list releases the customers its run locked; the
    // partners this workstation's slips hold while typed stay theirs.
    if (DMQB_LOCK)
        DMQB_LOCK->UnLockCstm_MENU(QStringLiteral("SEIMN"), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
}

TFMQBAPSeikyuhakko::~TFMQBAPSeikyuhakko()
{
    DoDestroy();
}

// The pointer is kept and not deleted here, so the engine must outlive its use by the dialog. With
// a null engine the form still appears, with the issuing caption and date 0, but FirstActivation
// and the accepting buttons do nothing. The fields are set before Show because activation reads
// FiSeikyuDate.
void TFMQBAPSeikyuhakko::Execute(TDMQBDMSEIKYU* LK_DMSEIKYU)
{
    FDM = LK_DMSEIKYU;
    const bool jizen = FDM && FDM->sSeikyuMenu == QLatin1String("JIZEN");
    SetCaption(jizen ? QStringLiteral("請求書の事前確認") : QStringLiteral("請求書の印刷"));
    FiSeikyuDate = FDM ? FDM->iSeikyuDate : 0;
    FiSvDate = FiSeikyuDate;
    DspOK = true;
    RetKey = 0;
    Show();
}

// ---- dates ---------------------------------------------------------------------

bool TFMQBAPSeikyuhakko::ShimebiOf(int Ymd, QString& Label, int& Shimebi, int& ShimeSt, int& NewYmd)
{
    // Splits the number into its parts: 20240530 gives 2024, 5 and 30. Zero or a day such as
    // 20230230 is not a valid QDate, and the method returns before touching any output.
    const QDate d(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
    if (!d.isValid())
        return false;
    const int day = d.day(), m = d.month();
    NewYmd = Ymd;
    ShimeSt = 0;
    const QString dayLabel = QStringLiteral(" %1日締の請求先分を印刷").arg(day);
    const QString endLabel = QStringLiteral(" 末日締の請求先分を印刷");
    // February ends early, so its last day also stands for the closing days it lacks. 20230228
    // gives 99 with ShimeSt 28, and 20240229 gives 99 with ShimeSt 29, but 20240228 is an ordinary
    // day 28 with ShimeSt 0.
    if (m == 2) {
        if (QDate::isLeapYear(d.year()) && day == 29) {
            Label = QStringLiteral(" 29、末日締の請求先分を印刷");
            Shimebi = 99;
            ShimeSt = 29;
        } else if (!QDate::isLeapYear(d.year()) && day == 28) {
            Label = QStringLiteral(" 28、29、末日締の請求先分を印刷");
            Shimebi = 99;
            ShimeSt = 28;
        } else {
            Label = dayLabel;
            Shimebi = day;
        }
    } else if (day <= 29) {
        Label = dayLabel;
        Shimebi = day;
    } else {
        // Only days 30 and 31 get here, and both count as month end. 20240430 stays as it is,
        // while 20240530 becomes 202405 * 100 + 31 = 20240531.
        Label = endLabel;
        Shimebi = 99;
        if (d.daysInMonth() == 31)
            NewYmd = Ymd / 100 * 100 + 31;
    }
    return true;
}

// Zero is the one signal for no usable date; callers test for it before calculating with the
// result.
int TFMQBAPSeikyuhakko::ShownDate() const
{
    auto* d = idShimebi;
    if (!d->isEntered() || !d->Date()->IsGoodYMD())
        return 0;
    return d->Date()->SeirekiINT();
}

void TFMQBAPSeikyuhakko::ShowDate(int Ymd)
{
    idShimebi->ShowYmd(Ymd);
}

// More than a test: it may clear the field, put the last accepted date back and move the focus. A
// date outside the processing range only returns false, so DateExit and FirstChecks restore the
// date themselves.
bool TFMQBAPSeikyuhakko::DateCheck()
{
    // Replacement prints run with the date field cleared and disabled, so there is nothing to
    // test.
    if (FiPKbn == 2)
        return true;
    if (!idShimebi->isEntered() && idShimebi->Text().trimmed().isEmpty()) {
        idShimebi->Clear();
        idShimebi->setFocus();
        return false;
    }
    const int v = ShownDate();
    if (v == 0) {
        ShowDate(FiSeikyuDate);
        idShimebi->setFocus();
        return false;
    }
    // Without DM_MOSINFO these limits let any real date through. Both ends of the range are
    // included.
    int st = 0, ed = 99999999;
    if (DM_MOSINFO) {
        st = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
        ed = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    }
    return v >= st && v <= ed;
}

// Derives label, closing day and widening kind from the date on screen; FiShimebi and FiShimeSt
// are filled directly through the references. With no usable date everything keeps its former
// value. Running it twice is harmless, because a date moved to the 31st stays there.
void TFMQBAPSeikyuhakko::CalcShimebiLabel()
{
    QString label;
    int newYmd = 0;
    const int v = ShownDate();
    if (v == 0 || !ShimebiOf(v, label, FiShimebi, FiShimeSt, newYmd))
        return;
    lblShimebi->SetCaption(label);
    if (newYmd != v)
        ShowDate(newYmd);
    FiSeikyuDate = newYmd;
}

// Accepts or undoes the date when the field is left. FwExit holds the last key, and VK_F1 means
// the user went backwards. FirstActivation and btnRealPrtClick also call this directly after
// setting FwExit to 13, which makes it a normal forward exit.
void TFMQBAPSeikyuhakko::DateExit()
{
    if (FiPKbn == 2)
        return;
    const bool backwards = FwExit == VK_F1;
    if (DateCheck()) {
        FiSeikyuDate = ShownDate();
        if (!backwards) {
            FiF1 = FiSeikyuDate;
            // Without closing-day printing there is no closing day, so an older value must not
            // reach the engine.
            if (!rabShimePrt->Checked())
                FiShimebi = 0;
        } else {
            // Leaving backwards keeps the date the field had when entered.
            ShowDate(FiF1);
            FiSeikyuDate = FiF1;
        }
        // Runs after the date is settled in both directions, so the label and closing day match
        // the date that stays on screen.
        if (rabShimePrt->Checked())
            CalcShimebiLabel();
        FwExit = 0;
        return;
    }
    ShowDate(FiSeikyuDate);
    idShimebi->setFocus();
}

// ---- radios ---------------------------------------------------------------------

void TFMQBAPSeikyuhakko::Select(TRadioButton* R)
{
    R->setAutoExclusive(true);
    R->SetChecked(true);
}

// Qt refuses to uncheck the checked button of an auto-exclusive set, so exclusivity is lifted for
// the moment of the change. This is how a group comes to have no choice at all. The handlers
// ignore the off signal, so fields such as FiShimeKbn are not touched.
void TFMQBAPSeikyuhakko::Deselect(TRadioButton* R)
{
    R->setAutoExclusive(false);
    R->SetChecked(false);
    R->setAutoExclusive(true);
}

// Turns the dialog to unprinted invoices and brings back the date and print kind kept in FiSvDate
// and FiSvKbn. Those two must therefore be right before rabMiinsatsu is selected.
void TFMQBAPSeikyuhakko::MiinsatsuClick()
{
    // The controls are listed one by one because SashikaeClick disables them individually, and in
    // Qt such a widget stays disabled when only its group box is enabled again.
    for (QWidget* w : {static_cast<QWidget*>(idShimebi), static_cast<QWidget*>(rabShimePrt),
                       static_cast<QWidget*>(rabZuiPrt), static_cast<QWidget*>(grxShimebi),
                       static_cast<QWidget*>(grxkubun), static_cast<QWidget*>(grxShitei),
                       static_cast<QWidget*>(rabAll), static_cast<QWidget*>(rabSentaku),
                       static_cast<QWidget*>(btnichiran)})
        w->setEnabled(true);
    if (!DspOK) {
        if (!FslList.isEmpty())
            Select(rabSentaku);
        else
            Select(rabAll);
    }
    idShimebi->SetInnerColor(clWhite);
    FiTyoHyo = 3;
    FiPKbn = 1;
    // The date has to be back on screen before the print kind is selected below, since
    // ShimePrtClick works out the closing day from the shown date.
    ShowDate(FiSvDate);
    FiSeikyuDate = FiSvDate;
    // Any saved value other than 2, including the 0 left by a replacement print, selects
    // closing-day printing.
    if (FiSvKbn == 2)
        Select(rabZuiPrt);
    else
        Select(rabShimePrt);
}

// Turns the dialog to replacement prints, which take neither date, print kind nor customer choice.
void TFMQBAPSeikyuhakko::SashikaeClick()
{
    FiTyoHyo = 3;
    FiPKbn = 2;
    // Date and print kind are saved before they are cleared below, so that MiinsatsuClick can
    // restore them.
    FiSvDate = FiSeikyuDate;
    FiSvKbn = FiShimeKbn;
    FiShimeKbn = 0;
    grxShitei->setEnabled(false);
    Deselect(rabAll);
    Deselect(rabSentaku);
    rabAll->setEnabled(false);
    rabSentaku->setEnabled(false);
    btnichiran->setEnabled(false);
    idShimebi->Clear();
    idShimebi->setEnabled(false);
    grxShimebi->setEnabled(false);
    Deselect(rabShimePrt);
    Deselect(rabZuiPrt);
    rabShimePrt->setEnabled(false);
    rabZuiPrt->setEnabled(false);
    grxkubun->setEnabled(false);
    idShimebi->SetInnerColor(RGB(238, 238, 238));
    lblShimebi->SetCaption(QString());
}

// Also reached through Select. The date must already be shown, or CalcShimebiLabel leaves the
// previous closing day standing.
void TFMQBAPSeikyuhakko::ShimePrtClick()
{
    CalcShimebiLabel();
    FiShimeKbn = 1;
}

void TFMQBAPSeikyuhakko::ZuiPrtClick()
{
    lblShimebi->SetCaption(QString());
    FiShimeKbn = 2;
    FiShimebi = 0;
    FiShimeSt = 0;
}

// ---- activation -----------------------------------------------------------------

void TFMQBAPSeikyuhakko::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    FirstActivation();
}

// Despite its name it runs on each activation, and again from btnRealPrtClick to rebuild the
// dialog for issuing. It reloads the working fields from the engine, except FiSeikyuDate, which
// comes from Execute or the button. Without an engine it does nothing.
void TFMQBAPSeikyuhakko::FirstActivation()
{
    if (!FDM)
        return;
    // Keeps OpenCustomerList from opening while the controls are being set.
    FInActivation = true;
    FDM->iBilIndex = 0;
    btnYoushiki->setVisible(CanUseMenu(QStringLiteral("A4_5")));
    btnPrtStr->setVisible(CanOutputMenu(MenuString()));

    FiTyoHyo = FDM->iTyohyoType;
    FiPKbn = FDM->iPrtKbn;
    FiShimeKbn = FDM->iSimebiKbn;
    FiShimebi = FDM->iSimebi;
    FiShimeSt = FDM->iSimeSt;
    FiCKbn = FDM->iCstmSelKbn;
    FiKOdr = FDM->iKbnOdr;
    FslList = FDM->slCstmCD;

    const bool jizen = FDM->sSeikyuMenu == QLatin1String("JIZEN");
    if (jizen) {
        btnRealPrt->setVisible(CanOutputMenu(MenuString()));
        grxKOUSIN->setVisible(false);
        grxKOUSIN->setEnabled(false);
        grxJIZEN->setVisible(true);
        grxJIZEN->setEnabled(true);
        if (FiTyoHyo == 2)
            Select(rabSeikyu);
        else
            Select(rabIchiran);
        // Set by hand as well, because selecting a radio that is already checked fires no handler.
        // An engine value of 3 from an issuing run, for example, becomes 1 here.
        if (FiTyoHyo != 2)
            FiTyoHyo = 1;
        FiPKbn = 1;
        ShowDate(FiSeikyuDate);
    } else {
        btnRealPrt->setVisible(false);
        FiTyoHyo = 0;
        grxJIZEN->setVisible(false);
        grxJIZEN->setEnabled(false);
        grxKOUSIN->setVisible(true);
        grxKOUSIN->setEnabled(true);
        if (FiPKbn == 2) {
            if (rabSashikae->Checked())
                SashikaeClick();
            else
                Select(rabSashikae);
            idShimebi->Clear();
        } else {
            // MiinsatsuClick shows FiSvDate and follows FiSvKbn, so the loaded values are put
            // there first; otherwise it would bring back older ones.
            FiSvDate = FiSeikyuDate;
            FiSvKbn = FiShimeKbn;
            if (rabMiinsatsu->Checked())
                MiinsatsuClick();
            else
                Select(rabMiinsatsu);
            ShowDate(FiSeikyuDate);
        }
    }

    // Any key but F1 would do: the DateExit below must take the loaded date and not fall back to
    // FiF1.
    FwExit = 13;
    DspOK = false;
    if (FiPKbn != 2) {
        DateExit();
        if (FiShimeKbn == 2)
            Select(rabZuiPrt);
        else
            Select(rabShimePrt);
        if (FiCKbn == 2 && !FslList.isEmpty())
            Select(rabSentaku);
        else
            Select(rabAll);
    }
    switch (FiKOdr) {
    case 2: Select(rabHeadCurr); break;
    case 3: Select(rabTanCurr); break;
    default: Select(rabTCDCurr); break;
    }
    // Needed when rabShimePrt was already checked, since Select then fires no handler and the
    // label would not follow the loaded date.
    if (rabShimePrt->Checked())
        CalcShimebiLabel();

    const bool dateOn = FDM->iPrtKbn != 2;
    grxShimebi->setEnabled(dateOn);
    grxkubun->setEnabled(dateOn);
    if (FDM->iPrtKbn != 1 && FDM->iPrtKbn != 2) {
        grxShitei->setEnabled(true);
        grxPrtCurr->setEnabled(true);
    }
    DspOK = true;
    if (jizen)
        (FDM->iTyohyoType == 2 ? rabSeikyu : rabIchiran)->setFocus();
    else
        (FiPKbn == 2 ? rabSashikae : rabMiinsatsu)->setFocus();
    FInActivation = false;
}

// ---- customer list ----------------------------------------------------------------

void TFMQBAPSeikyuhakko::OpenCustomerList()
{
    // Ignores requests made while code is still setting the controls.
    if (!DspOK || FInActivation)
        return;
    TStringList codes(FslList);
    if (HakkoCustomerListFunc()) {
        HakkoCustomerListFunc()(this, &codes);
    } else {
        std::unique_ptr<TFMQBSLTOKU> f(new TFMQBSLTOKU(this));
        f->Execute2(false, QStringLiteral("SEI"), false, &codes);
    }
    FslList.clear();
    for (int i = 0; i < codes.Count(); ++i)
        FslList << codes.Strings(i);
    DspOK = false;
    if (!FslList.isEmpty()) {
        Select(rabSentaku);
        rabSentaku->setFocus();
        // Set here because rabSentaku has no toggled handler; in the other branch the handler of
        // rabAll sets 1.
        FiCKbn = 2;
    } else {
        Select(rabAll);
        rabAll->setFocus();
    }
    DspOK = true;
}

// ---- accepting ------------------------------------------------------------------------

bool TFMQBAPSeikyuhakko::FirstChecks()
{
    if (!DateCheck()) {
        ShowDate(FiSeikyuDate);
        idShimebi->setFocus();
        return false;
    }
    if (FiPKbn != 2) {
        FiSeikyuDate = ShownDate();
        // The closing day always follows the date shown.
        if (rabShimePrt->Checked())
            CalcShimebiLabel();
        // Tests the date after a possible move to month end, so 20240530 with closing-day printing
        // is tested as 20240531.
        if (FDM && !FDM->CheckKWDate(FiSeikyuDate)) {
            ErrorMessage(QStringLiteral("ＫＷ２と連動できない日付です。請求書は印刷できません。"), {dbkOk}, dbkOk, 40);
            return false;
        }
    }
    // A selection without codes falls back to all customers but still refuses, so that nobody
    // prints for everyone without having seen the change.
    if (rabSentaku->Checked() && FslList.isEmpty()) {
        DspOK = false;
        Select(rabAll);
        rabAll->setFocus();
        DspOK = true;
        return false;
    }
    return true;
}

// Asks only when any-time printing is combined with all customers; every other combination passes
// without a question. False means the user declined.
bool TFMQBAPSeikyuhakko::AskZuiji()
{
    if (!(rabZuiPrt->Checked() && rabAll->Checked()))
        return true;
    QString when;
    // If the date cannot be formatted, when stays empty and the question is still asked, just
    // without a date.
    try {
        when = FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), YmdToDate(FiSeikyuDate));
    } catch (const std::exception&) {
    }
    QString text = LoadStr(4616);
    text.replace(QStringLiteral("%s"), when);
    return ConfirmMessage(text, {dbkYes, dbkNo}, dbkYes) == dmrYes;
}

// The one place where the accepted fields go back to the engine. It does not test FDM, so callers
// must.
void TFMQBAPSeikyuhakko::CopyToEngine()
{
    FDM->iTyohyoType = FiTyoHyo;
    FDM->iPrtKbn = FiPKbn;
    FDM->iSeikyuDate = FiSeikyuDate;
    FDM->iSimebiKbn = FiShimeKbn;
    FDM->iCstmSelKbn = FiCKbn;
    FDM->iSimebi = FiShimebi;
    FDM->iSimeSt = FiShimeSt;
    FDM->iKbnOdr = FiKOdr;
    // Codes go along only with a selection; for all customers the engine gets an empty list, not
    // leftovers.
    FDM->slCstmCD = FiCKbn == 2 ? FslList : QStringList();
}

void TFMQBAPSeikyuhakko::btnKakuninClick()
{
    // The order matters: the engine is tested first, and the question comes last because it quotes
    // the date that FirstChecks has settled.
    if (!FDM || !FirstChecks() || !AskZuiji())
        return;
    CopyToEngine();
    FDM->bRefreshBil = true;
    // Set before closing so that Return already gives the answer when the form goes away.
    RetKey = 13;
    Close();
}

// Prints with the dialog left open, so RetKey is not set here.
void TFMQBAPSeikyuhakko::btnPrtStrClick()
{
    if (!FDM || !FirstChecks() || !AskZuiji())
        return;
    CopyToEngine();
    // A check run turned into the real run prints as the real run: under
    // "A4_3", with its customers locked before anything is issued.
    if (bIsChangeA4_3) {
        const QString real = QStringLiteral("A4_3");
        SetMenuString(real);
        // The owner is renamed only if it is a TFMWGPR_001; for any other owner, or none, the cast
        // gives null and the step is skipped.
        if (auto* owner = dynamic_cast<TFMWGPR_001*>(Owner()))
            owner->SetMenuString(real);
        FDM->SetMenuString(real);
    }
    ChangeButtons(false);
    // The destructor turns the buttons back on however the method ends, including by an exception
    // from printing.
    struct Restore {
        TFMQBAPSeikyuhakko* F;
        ~Restore() { F->ChangeButtons(true); }
    } restore{this};
    FDM->bRefreshBil = true;
    InvoiceExecutePrint(FDM, true, 0);
}

// Prints nothing itself: it switches the open dialog from check run to issuing and carries the
// conditions over. The user still has to press one of the accepting buttons.
void TFMQBAPSeikyuhakko::btnRealPrtClick()
{
    if (!FDM)
        return;
    bIsChangeA4_3 = true;
    // The screen state is copied first because FirstActivation and the radio handlers below
    // overwrite these fields.
    const int date = ShownDate();
    const bool shime = rabShimePrt->Checked();
    const bool all = rabAll->Checked();
    const int order = FiKOdr;
    const QStringList codes = FslList;
    // Any value but JIZEN sends FirstActivation down its issuing branch, and print kind 1 makes it
    // choose unprinted invoices.
    FDM->sSeikyuMenu = QStringLiteral("KOUSIN");
    FDM->iPrtKbn = 1;
    SetCaption(QStringLiteral("請求書の印刷"));
    FDM->iSeikyuDate = date > 0 ? date : FiSeikyuDate;
    FiSeikyuDate = FDM->iSeikyuDate;
    FDM->iSimebiKbn = shime ? 1 : 2;
    FDM->iCstmSelKbn = all ? 1 : 2;
    FDM->iKbnOdr = order;
    FDM->slCstmCD = codes;
    FirstActivation();
    DspOK = false;
    ShowDate(date > 0 ? date : FiSeikyuDate);
    Select(shime ? rabShimePrt : rabZuiPrt);
    Select(all ? rabAll : rabSentaku);
    switch (order) {
    case 2: Select(rabHeadCurr); break;
    case 3: Select(rabTanCurr); break;
    default: Select(rabTCDCurr); break;
    }
    FwExit = 13;
    DateExit();
    // Comes after the radios, because selecting rabAll clears FslList. FiCKbn is set by hand since
    // rabSentaku has no handler that would do it.
    FslList = codes;
    FiCKbn = all ? 1 : 2;
    DspOK = true;
}

// Closes without CopyToEngine, so changes still held in the working fields do not reach the
// engine.
void TFMQBAPSeikyuhakko::btnCancelClick()
{
    RetKey = 3;
    Close();
}

void TFMQBAPSeikyuhakko::btnYoushikiClick()
{
    InvoiceOpenStyle(this, 0);
}

void TFMQBAPSeikyuhakko::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Noted before the base class handles the key, so that if the key moves the focus out of the
    // date field, DateExit already knows which key it was.
    if (Key != 0)
        FwExit = Key;
    if (Key == VK_F2 && Shift.Empty() && rabSentaku->hasFocus()) {
        // Clearing Key marks F2 as used; the base handler is not called for it.
        Key = 0;
        OpenCustomerList();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
