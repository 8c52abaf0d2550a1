/*
 * Runs one condition dialog in two ways. From the print menu, the remembered conditions are
 * loaded, and a press of print, preview or PDF copies the fields into FAPMikeijyoRec, stores them
 * and runs the report. From the inquiry, OK copies the fields and closes. Execute prepares the
 * record, the month list and the layout before ShowModal, and FormShow then carries the record
 * into the controls. The radio handlers overwrite the fields that depend on them, so the radios
 * have to be set before the codes. The closing day and both codes share FOldValue, the text on
 * entry that F1 brings back.
 */
#include "reports/QBAPMikeijyo.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssMonthDayEdit.h"
#include "controls/ssMsgBar.h"
#include "core/TDMQBSTINFO.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBAPPartnerRange.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRMikeijyo.h"
#include "shell/QBCommon.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <algorithm>
#include <memory>
#include <tuple>

namespace {

// One replacement for the whole program, not one per dialog. Being a local static it is built on
// the first call, so SetRunFunc can be used at any time, even during static initialisation.
TFMAPMikeijyo::TRunFunc& MikeijyoRunFunc()
{
    static TFMAPMikeijyo::TRunFunc f;
    return f;
}

// An id without a text in the string resources falls back to the given caption, so a button never
// ends up blank for want of a resource.
QString ApmStr(int Id, const char16_t* Fallback)
{
    const QString s = LoadStr(Id);
    return s.isEmpty() ? QString::fromUtf16(Fallback) : s;
}

// The number in a code field, -1 when it holds none.
int ApmCode(const TssEdit* E)
{
    bool ok = false;
    const int v = E->Text().trimmed().toInt(&ok);
    return ok ? v : -1;
}

QString ApmName(const QString& Name)
{
    return QStringLiteral(" ") + Name;
}

// The stored day shown in the day field: "末" for the month end.
QString ApmDayText(int Day)
{
    return Day == 99 ? TssMonthDayEdit::MonthEndText() : QString::number(Day);
}

} // namespace

// Names the section under which the print menu's conditions are stored. With another text here,
// the conditions saved so far would no longer be found.
const QString TFMAPMikeijyo::SectionName = QStringLiteral("TFMAPMikeijyo");

// Position 0 of the list stands for processing index FirstIdx, so whoever reads the choice back
// has to add the same FirstIdx. Without DM_MOSINFO the box is left empty.
void FillMikeijyoMonths(TssComboBox* Box, int FirstIdx)
{
    Box->Clear();
    if (!DM_MOSINFO)
        return;
    DM_MOSINFO->Refresh();
    const QStringList items = ProcMonthItems(FirstIdx, DM_MOSINFO->Tougetu());
    Box->SetItems(items);
    if (items.isEmpty())
        return;
    // Turns the processing index of the opening date into a list position: with FirstIdx 48, index
    // 50 becomes position 2. An index below 48 turns negative and is caught by the range check
    // below, as is the -1 used when there is no opening date.
    const int idx = StartUpYmd() > 0 ? DM_MOSINFO->DateToProcIdx(StartUpYmd()) - FirstIdx : -1;
    // The month the company was opened in; when the list does not hold it,
    // nothing is chosen and the table stays empty until the user picks one.
    Box->SetItemIndex(idx >= 0 && idx < items.size() ? idx : -1);
}

bool ReadMikeijyoConditions(const QString& Section, TAPMikeijyoRec& Rec)
{
    bool any = false;
    // A missing key and a text that is no number both give the default. The flag any is raised by
    // a key that does hold a number, so a single readable key is enough for the function to return
    // true.
    auto num = [&](const char* Key, int Default) {
        bool ok = false;
        const int v = ReadCompanyIni(Section, QLatin1String(Key)).trimmed().toInt(&ok);
        any = any || ok;
        return ok ? v : Default;
    };
    // The kind is forced into 1 to 3, the values the three closing day radios stand for: a stored
    // 0 becomes 1 and a stored 7 becomes 3.
    Rec.SimebiKbn = std::clamp(num("SimebiKbn", 1), 1, 3);
    Rec.Simebi = num("Simebi", 20);
    Rec.TotalOnly = num("TotalOnly", 0) != 0;
    Rec.StartTokuiCd = num("StartTokuiCd", -1);
    // Stored settings name the end customer code so.
    Rec.EndTokuiCd = num("EndTantoCd", -1);
    Rec.IkkatuOnly = num("IkkatuOnly", 1) != 0;
    Rec.SortMode = num("SortMode", 0) == 1 ? mkjKashira : mkjCode;
    Rec.AscendSort = num("AscendSort", 1) != 0;
    return any;
}

// Keys and number forms have to match ReadMikeijyoConditions, including the odd key of the end
// code. The month is not stored; the dialog picks it anew from the opening date.
void WriteMikeijyoConditions(const QString& Section, const TAPMikeijyoRec& Rec)
{
    auto put = [&](const char* Key, int V) { WriteCompanyIni(Section, QLatin1String(Key), QString::number(V)); };
    put("SimebiKbn", Rec.SimebiKbn);
    put("Simebi", Rec.Simebi);
    put("TotalOnly", Rec.TotalOnly ? 1 : 0);
    put("StartTokuiCd", Rec.StartTokuiCd);
    put("EndTantoCd", Rec.EndTokuiCd);
    put("IkkatuOnly", Rec.IkkatuOnly ? 1 : 0);
    put("SortMode", static_cast<int>(Rec.SortMode));
    put("AscendSort", Rec.AscendSort ? 1 : 0);
}

// The function set here takes the place of the built-in report for every dialog opened later or
// already open. An empty function brings the built-in report back, because RunReport tests it
// before use.
void TFMAPMikeijyo::SetRunFunc(TRunFunc Func)
{
    MikeijyoRunFunc() = std::move(Func);
}

TFMAPMikeijyo::TFMAPMikeijyo(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPMikeijyo"));
    setProperty("QBClassName", QStringLiteral("TFMAPMikeijyo"));
    auto label = [this](QWidget* Parent, const QString& Caption, int X, int Y, int W) {
        return NewDialogLabel(this, Parent, Caption, X, Y, W);
    };
    auto radio = [this](QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W) {
        return NewDialogRadio(this, Parent, Name, Caption, X, Y, W);
    };
    auto button = [this](QWidget* Parent, const QString& Name, int X, int Y, int W) {
        return NewDialogButton(this, Parent, Name, QString(), X, Y, W);
    };
    auto code = [this](QWidget* Parent, const QString& Name, int X, int Y) {
        return NewDialogCodeEdit(this, Parent, Name, X, Y);
    };

    // The notice stands in a message bar, its picture beside the two lines.
    pnlMsg = new TaaMessageBar(this, this);
    pnlMsg->SetName(QStringLiteral("pnlMsg"));
    pnlMsg->SetImageType(TssMsgBarImageType::itHeart);
    pnlMsg->SetCaption(QStringLiteral("フルメニュー「基本情報」タブのメニュー「5 得意先の非表示設定」に\n"
                                      "おいて、非表示に設定している得意先についても出力します。"));
    pnlMsg->hide();

    gbKikan = new QGroupBox(QStringLiteral("年月指定"), this);
    cbxKikan = new TssComboBox(this, gbKikan);
    cbxKikan->SetName(QStringLiteral("cbxKikan"));
    cbxKikan->SetStyle(csDropDownList);
    cbxKikan->SetBounds(12, 22, 200, 26);

    gbSimebi = new QGroupBox(QStringLiteral("得意先の締日指定"), this);
    rdbOtherSime = radio(gbSimebi, QStringLiteral("rdbOtherSime"), QStringLiteral("自社の財務締日と異なる請求締日"), 12, 22, 300);
    rdbAllSime = radio(gbSimebi, QStringLiteral("rdbAllSime"), QStringLiteral("すべての請求締日"), 12, 48, 300);
    rdbSpecificSime = radio(gbSimebi, QStringLiteral("rdbSpecificSime"), QStringLiteral("締日を指定"), 12, 74, 120);
    edtSimebi = new TssMonthDayEdit(this, gbSimebi);
    edtSimebi->SetName(QStringLiteral("edtSimebi"));
    edtSimebi->SetBounds(136, 74, 40, 24);
    edtSimebi->Loaded();
    label(gbSimebi, QStringLiteral("日"), 180, 77, 20);

    gbArea = new QGroupBox(QStringLiteral("出力方法"), this);
    rdbTotalOnly = radio(gbArea, QStringLiteral("rdbTotalOnly"), QStringLiteral("全社合計のみ出力"), 12, 22, 180);
    rdbTokui = radio(gbArea, QStringLiteral("rdbTokui"), QStringLiteral("得意先別に出力"), 200, 22, 180);
    const QString list = ApmStr(923, u"一覧");
    label(gbArea, QStringLiteral("開始"), 30, 55, 36);
    edtStartTokuiCd = code(gbArea, QStringLiteral("edtStartTokuiCd"), 70, 52);
    pnlStartTokui = label(gbArea, QString(), 144, 55, 270);
    pnlStartTokui->SetName(QStringLiteral("pnlStartTokui"));
    btnStartTokui = button(gbArea, QStringLiteral("btnStartTokui"), 424, 51, 60);
    label(gbArea, QStringLiteral("終了"), 30, 85, 36);
    edtEndTokuiCd = code(gbArea, QStringLiteral("edtEndTokuiCd"), 70, 82);
    pnlEndTokui = label(gbArea, QString(), 144, 85, 270);
    pnlEndTokui->SetName(QStringLiteral("pnlEndTokui"));
    btnEndTokui = button(gbArea, QStringLiteral("btnEndTokui"), 424, 81, 60);
    btnStartTokui->SetCaption(list);
    btnEndTokui->SetCaption(list);

    gbSort = new QGroupBox(QStringLiteral("表示順番"), this);
    cbxSortMode = new TssComboBox(this, gbSort);
    cbxSortMode->SetName(QStringLiteral("cbxSortMode"));
    cbxSortMode->SetStyle(csDropDownList);
    cbxSortMode->SetBounds(12, 24, 200, 26);
    rbAsc = radio(gbSort, QStringLiteral("rbAsc"), QStringLiteral("昇順"), 240, 25, 80);
    rbDsc = radio(gbSort, QStringLiteral("rbDsc"), QStringLiteral("降順"), 330, 25, 80);

    chkIkkatuOnly = NewDialogCheck(this, this, QStringLiteral("chkIkkatuOnly"), 16, 0, 480);
    chkIkkatuOnly->SetCaption(QStringLiteral("消費税転嫁方式が請求時一括転嫁の得意先のみ出力する"));

    btnSkyPDF = button(this, QStringLiteral("btnSkyPDF"), 0, 0, 100);
    btnSkyPDF->Tag = 1;
    btnRead = button(this, QStringLiteral("btnRead"), 0, 0, 100);
    btnRead->Tag = 2;
    btnOK = button(this, QStringLiteral("btnOK"), 0, 0, 100);
    btnOK->Tag = 3;
    btnCancel = button(this, QStringLiteral("btnCancel"), 0, 0, 100);
    btnCancel->Tag = 4;
    btnSkyPDF->OnClick = [this](TObject*) { btnSkyPDFClick(); };
    btnRead->OnClick = [this](TObject*) { btnOKClick(2); };
    btnOK->OnClick = [this](TObject*) { btnOKClick(3); };
    // Cancel bypasses btnOKClick, so fields edited since the last print are neither copied into
    // the record nor stored.
    btnCancel->OnClick = [this](TObject*) {
        FKey = 3;
        Close();
    };

    // toggled fires for the button that goes off as well as for the one that comes on. Acting on
    // On alone runs the handler once per change, for the button now chosen.
    for (TssRadioButton* r : {rdbTotalOnly, rdbTokui})
        QObject::connect(r, &QAbstractButton::toggled, this, [this](bool On) {
            if (On)
                AreaClick();
        });
    for (TssRadioButton* r : {rdbOtherSime, rdbAllSime, rdbSpecificSime})
        QObject::connect(r, &QAbstractButton::toggled, this, [this](bool On) {
            if (On)
                SimeClick();
        });
    edtSimebi->OnEnter = [this](TObject*) { SimebiEnter(); };
    edtSimebi->OnExit = [this](TObject*) { SimebiExit(); };
    for (TssEdit* e : {edtStartTokuiCd, edtEndTokuiCd})
        e->OnEnter = [this, e](TObject*) { FOldValue = e->Text(); };
    edtStartTokuiCd->OnExit = [this](TObject*) { CodeExit(true); };
    edtEndTokuiCd->OnExit = [this](TObject*) { CodeExit(false); };
    btnStartTokui->OnClick = [this](TObject*) { PickCode(true); };
    btnEndTokui->OnClick = [this](TObject*) { PickCode(false); };
    DoCreate();
}

TFMAPMikeijyo::~TFMAPMikeijyo()
{
    DoDestroy();
}

// ---- properties ---------------------------------------------------------------

int TFMAPMikeijyo::YYYYMM() const
{
    // FViewStartIdx has to be the index the list was filled from; another value would shift the
    // chosen month by the difference.
    return ChosenProcYM(cbxKikan, FViewStartIdx);
}

int TFMAPMikeijyo::SimebiKbn() const
{
    if (rdbOtherSime->Checked())
        return 1;
    if (rdbAllSime->Checked())
        return 2;
    if (rdbSpecificSime->Checked())
        return 3;
    // Reached only when no closing day radio is checked. FormShow checks one of them before the
    // user can press a button.
    return 0;
}

int TFMAPMikeijyo::Simebi() const
{
    const QString t = edtSimebi->Text().trimmed();
    bool ok = false;
    const int d = t.toInt(&ok);
    // 99 is the code for the month end. An empty field, the month end text, unreadable text, 0 and
    // days from 30 up give it, so 29 stays 29 while 30 and 31 become 99. Under the other two
    // closing day choices SimeClick has emptied the field, and the record then also gets 99.
    if (t.isEmpty() || TssMonthDayEdit::IsMonthEnd(t) || !ok || d == 0 || d >= 30)
        return 99;
    return d;
}

bool TFMAPMikeijyo::TotalOnly() const
{
    return rdbTotalOnly->Checked();
}

bool TFMAPMikeijyo::TokuiSitei() const
{
    return rdbTokui->Checked();
}

int TFMAPMikeijyo::StartTokuiCd() const
{
    // -1 means the field is empty, an open end of the range. Under the company total the field
    // holds 000000, which gives 0 and not -1.
    return ApmCode(edtStartTokuiCd);
}

int TFMAPMikeijyo::EndTokuiCd() const
{
    return ApmCode(edtEndTokuiCd);
}

bool TFMAPMikeijyo::IkkatuOnly() const
{
    return chkIkkatuOnly->Checked();
}

int TFMAPMikeijyo::SortMode() const
{
    return cbxSortMode->ItemIndex();
}

bool TFMAPMikeijyo::AscendSort() const
{
    return rbAsc->Checked();
}

// ---- opening ---------------------------------------------------------------------

void TFMAPMikeijyo::SetKikanVisible()
{
    // The notice appears only when the control record could be reached and its switch is 0.
    // Without DM_CTRLINFO it stays hidden and the groups move up.
    const bool showMsg = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_TOKU_GEPO")) == 0;
    int y = 8;
    pnlMsg->setVisible(showMsg);
    if (showMsg) {
        pnlMsg->SetBounds(12, y, 500, 40);
        y += 46;
    }
    gbKikan->setVisible(FFromMenu);
    gbKikan->setGeometry(8, y, 504, 56);
    // The print layout; without the month the groups below it close up, and
    // the check box and the buttons stand further off their neighbours.
    const int simebiTop = FFromMenu ? y + 62 : y + 62 - 50;
    const int groupGap = 10;
    const int checkGap = FFromMenu ? 10 : 25;
    gbSimebi->setGeometry(8, simebiTop, 504, 106);
    gbArea->setGeometry(8, gbSimebi->y() + gbSimebi->height() + groupGap, 504, 118);
    gbSort->setGeometry(8, gbArea->y() + gbArea->height() + groupGap, 504, 62);
    chkIkkatuOnly->setGeometry(16, gbSort->y() + gbSort->height() + checkGap, 480, 24);
    y = chkIkkatuOnly->y() + (FFromMenu ? 40 : chkIkkatuOnly->height() + 25);
    // The buttons start at y and the window ends 40 pixels below that. Without the notice, the
    // menu layout puts the groups at 70, 186 and 314, the check box at 386 and the buttons at 426,
    // giving a height of 466; the inquiry layout gives 440. The notice adds 46 to either.
    const int height = y + 40;
    SetClientSize(520, height);
    btnSkyPDF->SetBounds(84, y, 100, 32);
    btnRead->SetBounds(192, y, 100, 32);
    btnOK->SetBounds(300, y, 100, 32);
    btnCancel->SetBounds(408, y, 100, 32);
}

Word TFMAPMikeijyo::Execute(TAPMikeijyoRec& LK_APMikeijyo, bool LK_FromMenu)
{
    FFromMenu = LK_FromMenu;
    FViewStartIdx = 48;
    FAPMikeijyoRec = LK_APMikeijyo;
    SetCaption(QStringLiteral("未計上消費税等計算表条件指定"));
    // 3 is preset so that closing the window in any way other than OK from the inquiry counts as
    // cancel.
    FKey = 3;
    FOldValue.clear();
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    if (FFromMenu) {
        // Stored conditions replace those the caller passed in, and keys not stored take the
        // reader's defaults. The month in the record stays as passed until a button is pressed.
        ReadMikeijyoConditions(SectionName, FAPMikeijyoRec);
        FillMikeijyoMonths(cbxKikan, FViewStartIdx);
    }
    SetKikanVisible();
    ShowModal();
    // In print mode every print already took the conditions.
    if (FKey == 13 || FFromMenu)
        LK_APMikeijyo = FAPMikeijyoRec;
    return FKey;
}

void TFMAPMikeijyo::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    if (FFromMenu) {
        btnRead->SetCaption(ApmStr(973, u"印刷開始"));
        btnOK->SetCaption(ApmStr(937, u"ﾌﾟﾚﾋﾞｭｰ"));
        btnSkyPDF->SetCaption(ApmStr(1011, u"PDF"));
        btnSkyPDF->setVisible(IsPdfOpenAllowed());
        btnSkyPDF->SetEnabled(IsPdfWriterAvailable());
        btnRead->show();
    } else {
        btnOK->SetCaption(ApmStr(920, u"ＯＫ"));
        btnRead->hide();
        btnSkyPDF->hide();
    }
    btnCancel->SetCaption(ApmStr(921, u"ｷｬﾝｾﾙ"));
    const TAPMikeijyoRec& c = FAPMikeijyoRec;
    rdbTokui->SetChecked(true);
    // Called directly because checking a radio that is already checked fires no toggled signal.
    // Without the call, a second showing could keep the codes of the one before.
    AreaClick();
    cbxSortMode->Clear();
    cbxSortMode->AddItem(MikeijyoSortCaptions[0]);
    cbxSortMode->AddItem(MikeijyoSortCaptions[1]);
    // Has to be set before the radios below, since SimeClick fills the day field from OldSimebi. A
    // day stored with another closing kind is dropped, so choosing the specific day later starts
    // with an empty field.
    OldSimebi = c.SimebiKbn == 3 ? ApmDayText(c.Simebi) : QString();
    (c.SimebiKbn == 2 ? rdbAllSime : c.SimebiKbn == 3 ? rdbSpecificSime : rdbOtherSime)->SetChecked(true);
    SimeClick();
    rdbTotalOnly->SetChecked(c.TotalOnly);
    rdbTokui->SetChecked(!c.TotalOnly);
    AreaClick();
    cbxSortMode->SetItemIndex(c.SortMode == mkjKashira ? 1 : 0);
    rbAsc->SetChecked(c.AscendSort);
    rbDsc->SetChecked(!c.AscendSort);
    chkIkkatuOnly->SetChecked(c.IkkatuOnly);
    // The remembered codes are shown also under "全社合計のみ出力" (then 0
    // and 999999, with their names).
    for (auto [edit, pnl, cd] : {std::tuple{edtStartTokuiCd, pnlStartTokui, c.StartTokuiCd},
                                 std::tuple{edtEndTokuiCd, pnlEndTokui, c.EndTokuiCd}}) {
        // An open end stays empty and keeps the first or last caption AreaClick has just given it.
        // The codes are filled in only here because AreaClick clears both fields.
        if (cd == -1)
            continue;
        edit->SetAsInteger(cd);
        QString nm;
        GetTokuNameOrClear(cd, nm);
        pnl->SetCaption(ApmName(nm));
    }
}

// ---- fields --------------------------------------------------------------------------

void TFMAPMikeijyo::AreaClick()
{
    // Switching the output method discards the codes typed so far: the customer range starts
    // empty, which means open at both ends, and the company total shows the fixed range 000000 to
    // 999999 in disabled colours.
    const bool tokui = rdbTokui->Checked();
    for (TssEdit* e : {edtStartTokuiCd, edtEndTokuiCd}) {
        SetRangeInput(e, tokui);
        e->Clear();
    }
    btnStartTokui->SetEnabled(tokui);
    btnEndTokui->SetEnabled(tokui);
    const TColor back = tokui ? static_cast<TColor>(0x00FFFFFF) : static_cast<TColor>(0x00EEEEEE);
    pnlStartTokui->SetColor(back);
    pnlEndTokui->SetColor(back);
    if (tokui) {
        pnlStartTokui->SetCaption(RangeFirstCaption);
        pnlEndTokui->SetCaption(RangeLastCaption);
    } else {
        edtStartTokuiCd->SetText(QStringLiteral("000000"));
        edtEndTokuiCd->SetText(QStringLiteral("999999"));
        pnlStartTokui->SetCaption(QString());
        pnlEndTokui->SetCaption(QString());
    }
}

void TFMAPMikeijyo::SimeClick()
{
    const bool on = rdbSpecificSime->Checked();
    SetRangeInput(edtSimebi, on);
    // The day is only hidden while another choice is active: OldSimebi keeps it, and choosing the
    // specific day again puts it back.
    edtSimebi->SetText(on ? OldSimebi : QString());
}

void TFMAPMikeijyo::SimebiEnter()
{
    FOldValue = edtSimebi->Text();
}

void TFMAPMikeijyo::SimebiExit()
{
    // A day field left empty falls back to the last remembered day, so clearing it does not select
    // the month end unless nothing was remembered.
    if (edtSimebi->Text().trimmed().isEmpty())
        edtSimebi->SetText(OldSimebi);
    // Remembered as typed: the F1 restore and the "末" below only change
    // what the field shows now.
    OldSimebi = edtSimebi->Text();
    if (LastKey() == VK_F1 && edtSimebi->Text() != FOldValue)
        edtSimebi->SetText(FOldValue);
    bool ok = false;
    const int d = edtSimebi->Text().trimmed().toInt(&ok);
    // 0 and 32 to 99 are shown as the month end. 30 and 31 stay as typed, though Simebi() reports
    // them as 99 too. The month end text itself is no number and passes through unchanged.
    if (ok && (d == 0 || (d >= 32 && d <= 99)))
        edtSimebi->SetText(QStringLiteral("末"));
}

void TFMAPMikeijyo::CodeExit(bool IsStart)
{
    // Under the company total the fields hold the fixed range, which F1 must not overwrite with an
    // older code.
    if (!rdbTokui->Checked())
        return;
    TssEdit* e = IsStart ? edtStartTokuiCd : edtEndTokuiCd;
    if (LastKey() == VK_F1 && e->Text() != FOldValue)
        e->SetText(FOldValue);
    ShowCodeName(IsStart);
}

void TFMAPMikeijyo::ShowCodeName(bool IsStart)
{
    // Keeps the captions blank under the company total, where AreaClick has emptied them.
    if (!rdbTokui->Checked())
        return;
    TssEdit* e = IsStart ? edtStartTokuiCd : edtEndTokuiCd;
    TLabel* pnl = IsStart ? pnlStartTokui : pnlEndTokui;
    if (e->Text().trimmed().isEmpty()) {
        pnl->SetCaption(IsStart ? RangeFirstCaption : RangeLastCaption);
        return;
    }
    QString nm;
    GetTokuNameOrClear(ApmCode(e), nm);
    pnl->SetCaption(ApmName(nm));
}

void TFMAPMikeijyo::PickCode(bool IsStart)
{
    TssEdit* e = IsStart ? edtStartTokuiCd : edtEndTokuiCd;
    // Chosen or not, the list hands the focus back to its code.
    PickCstmCodeToEdit(e, true, this);
    // Back from the list button the code is entered again and takes the
    // pick as its code of entry; F2 never left it, so F1 still puts back
    // the code it had when the user came into it.
    e->SetFocus();
    ShowCodeName(IsStart);
}

void TFMAPMikeijyo::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F2 && Shift.Empty()) {
        // F2 in a code field acts as a click on the list button beside it. While that button is
        // disabled, under the company total, the key goes on to the base class like any other.
        QWidget* f = focusWidget();
        for (auto [e, b] : {std::pair{edtStartTokuiCd, btnStartTokui}, std::pair{edtEndTokuiCd, btnEndTokui}})
            if (f == e && b->isEnabled()) {
                // Clearing the key marks it as handled, so nothing after this handler acts on the
                // same F2.
                Key = 0;
                b->Click();
                return;
            }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// ---- buttons ----------------------------------------------------------------------------

void TFMAPMikeijyo::btnOKClick(int Tag)
{
    const int st = StartTokuiCd();
    const int ed = EndTokuiCd();
    // Only a range with both ends filled can be reversed: 500 to 100 sends the focus to the start
    // code and leaves record and stored conditions untouched. Equal codes pass and select one
    // customer, and an end left at -1 is not compared.
    if (st != -1 && ed != -1 && ed < st) {
        edtStartTokuiCd->SetFocus();
        return;
    }
    TAPMikeijyoRec& r = FAPMikeijyoRec;
    // The inquiry shows no month box, so the month it passed in has to stay as it is.
    if (FFromMenu)
        r.YYYYMM = YYYYMM();
    r.SimebiKbn = SimebiKbn();
    r.Simebi = Simebi();
    r.TotalOnly = TotalOnly();
    r.StartTokuiCd = st;
    r.EndTokuiCd = ed;
    r.IkkatuOnly = IkkatuOnly();
    r.SortMode = SortMode() == 1 ? mkjKashira : mkjCode;
    r.AscendSort = AscendSort();
    if (!FFromMenu) {
        FKey = 13;
        Close();
        return;
    }
    // Stored before the report runs, so the conditions are remembered even if RunReport then
    // refuses the output.
    WriteMikeijyoConditions(SectionName, r);
    RunReport(Tag);
}

void TFMAPMikeijyo::btnSkyPDFClick()
{
    // No PDF output is opened for a role that may not output here.
    if (!CanOutputMenu(OutputMenu()))
        return;
    BeginPdfOutput(QString());
    // The destructor ends the PDF output on every way out, including the early return of
    // btnOKClick on a reversed range and an exception from the report. Otherwise the next print
    // would still find it open.
    struct TEnd {
        TFMAPMikeijyo* F;
        ~TEnd() { F->EndPdfOutput(); }
    } end{this};
    btnOKClick(1);
}

QString TFMAPMikeijyo::OutputMenu() const
{
    // A dialog opened without a menu id is checked against the right of E6_4.
    return MenuString().isEmpty() ? QStringLiteral("E6_4") : MenuString();
}

void TFMAPMikeijyo::RunReport(int Tag)
{
    // Print and preview meet the output right for the first time here; for PDF it repeats the
    // check made before the output was opened.
    if (!CanOutputMenu(OutputMenu()))
        return;
    if (MikeijyoRunFunc()) {
        MikeijyoRunFunc()(this, FAPMikeijyoRec, Tag);
        return;
    }
    // Only 3 asks for a preview. Print and PDF both pass false here and differ in that
    // btnSkyPDFClick has opened the PDF output beforehand.
    PrintWithPreview(Tag == 3, [&] {
        // A new report is built for each run and deleted when the block ends, so repeated prints
        // from the open dialog do not pile up reports until it closes.
        std::unique_ptr<TFMPRMikeijyo> r(TFMQBPR_001::Create<TFMPRMikeijyo>(this));
        r->Execute(true, FAPMikeijyoRec);
    });
}
