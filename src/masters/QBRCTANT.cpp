/*
 * Lets a user enter, change, delete, export and print the staff members of QB_TANTMSTR. ReadList
 * fills Rows and the grid, ShowRow copies one row into the fields, and StoreEntry writes the
 * fields back in one transaction. On Enter FieldKey applies the rules of LeaveField; for other
 * ways out of a field WatchExit does, and FKeyLeave keeps the two from applying them twice.
 * EntryChecks tests the code and the department once more just before a store. Staff code 999999
 * is kept out of the list, and department 999 means none and is shown as an empty field.
 */
#include "masters/QBRCTANT.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssKanaConv.h"
#include "controls/ssMsgBar.h"
#include "controls/ssPostEdit.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_CTRLINFONumber.h"
#include "masters/APDaityoTANT.h"
#include "masters/QBMasterStore.h"
#include "masters/QBWNCLSS.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssDate.h"

#include <QApplication>
#include <QMetaObject>
#include <QScopeGuard>
#include <memory>

// ---- the input definition ------------------------------------------------------

TFMAPTANTINFO::TFMAPTANTINFO(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPTANTINFO"));
    setProperty("QBClassName", QStringLiteral("TFMAPTANTINFO"));
    SetCaption(QStringLiteral("入力定義"));
    SetClientSize(420, 200);
    rbSimple = new TssRadioButton(this, this);
    rbSimple->SetName(QStringLiteral("rbSimple"));
    rbSimple->SetCaption(QStringLiteral("簡易入力"));
    rbSimple->SetBounds(24, 16, 300, 24);
    rbAll = new TssRadioButton(this, this);
    rbAll->SetName(QStringLiteral("rbAll"));
    rbAll->SetCaption(QStringLiteral("詳細入力（全項目入力）"));
    rbAll->SetBounds(24, 44, 300, 24);
    mesBar = new TaaMessageBar(this, this);
    mesBar->SetName(QStringLiteral("mesBar"));
    mesBar->SetCaption(QStringLiteral("簡易入力を選択すると｢氏名｣､｢ﾌﾘｶﾞﾅ｣､｢頭文字｣､\n｢所属部門｣のみの入力となります。"));
    mesBar->SetBounds(16, 78, 388, 48);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(200, 150, 96, 30);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(304, 150, 96, 30);
    btnOK->OnClick = [this](TObject*) {
        RetKey = 13;
        Close();
    };
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 3;
        Close();
    };
    DoCreate();
}

TFMAPTANTINFO::~TFMAPTANTINFO()
{
    DoDestroy();
}

// LK_InputAll is both the choice shown at the start and the result. It changes when the dialog
// ends with OK and keeps its value otherwise.
Word TFMAPTANTINFO::Execute(bool& LK_InputAll)
{
    (LK_InputAll ? rbAll : rbSimple)->SetChecked(true);
    // Set before the dialog opens, so closing the window without pressing a button counts as
    // cancel.
    RetKey = 3;
    ShowModal();
    if (RetKey == 13)
        LK_InputAll = rbAll->Checked();
    return RetKey;
}

// ---- the staff master -----------------------------------------------------------

namespace {

// ReadList reads these by position (TANTO_CD is 0, TELNO1 11, DRIVEKND 20), so a column added in
// the middle shifts the indexes there. The separator has to be a comma and one blank, because
// ReadList puts the table alias in by replacing exactly that text.
const char* const kTantColumns = "TANTO_CD, TANTO_NM, CLSS_CD, KANA, KANAINITIAL, KYUSEI, SEX, BIRTHDAY, ADDRESSNO, "
                                 "ADDRESS1, ADDRESS2, TELNO1, TELNO2, TELNO3, MOBILETELNO1, MOBILETELNO2, MOBILETELNO3, "
                                 "EMAILADDRESS, MOBILEADDRESS, DRIVELICENSE, DRIVEKND";

} // namespace

// Builds the entry panel from top to bottom, with y as the top of the current line. The handlers
// are attached last, since they need the fields to exist.
TFMQBRCTANT::TFMQBRCTANT(TComponent* AOwner)
    : TFMQBRCListMaster(AOwner, QStringLiteral("TFMQBRCTANT"), QStringLiteral("dbgTant"),
                        {{QStringLiteral("コード"), 64}, {QStringLiteral("担当者名"), 220}}, 560)
{
    SetCaption(QStringLiteral("担当者"));
    // A second name for the base class's grid, not a second grid.
    dbgTant = Grid;
    QWidget* p = pnlEdit;
    int y = 12;
    auto label = [this, p](const QString& Caption, int X, int Y, int W = 80) {
        auto* l = new TLabel(this, p);
        l->SetCaption(Caption);
        l->SetBounds(X, Y + 3, W, 18);
        return l;
    };
    auto edit = [this, p](const QString& Name, const QString& Hint, TInputMode Mode, int Len, int X, int Y, int W) {
        auto* e = new TssEdit(this, p);
        e->SetName(Name);
        e->SetHint(Hint);
        e->SetInputMode(Mode);
        e->SetMaxLenMoji(Len);
        e->SetBounds(X, Y, W, 24);
        return e;
    };
    // A whole number with leading zeros: the format repeats the digit 0 Digits times, so with 6
    // the staff code 12 appears as 000012. The field may stay empty, which for the department
    // means none.
    auto numeric = [this, p](const QString& Name, const QString& Hint, int Digits, int X, int Y, int W) {
        auto* e = new TssEdit(this, p);
        e->SetName(Name);
        e->SetHint(Hint);
        e->SetInputMode(imNumeric);
        e->SetMaxLenSeisu(Digits);
        e->SetMaxLenSyosu(0);
        e->SetMaxLenMoji(Digits);
        e->SetNumSpaceOK(true);
        e->SetNumFormat(QString(Digits, QLatin1Char('0')));
        e->SetBounds(X, Y, W, 24);
        return e;
    };
    label(QStringLiteral("担 当 者"), 12, y);
    edtCode = numeric(QStringLiteral("edtCode"), QStringLiteral("担当者コード"), 6, 100, y, 70);
    edtName = new TssKanaEdit(this, p);
    edtName->SetName(QStringLiteral("edtName"));
    edtName->SetHint(QStringLiteral("担当者名"));
    edtName->SetInputMode(imX_Konzai);
    edtName->SetMaxLenMoji(24);
    edtName->SetBounds(178, y, 260, 24);
    y += 30;
    label(QStringLiteral("フリガナ"), 12, y);
    edtKana = edit(QStringLiteral("edtKana"), QStringLiteral("フリガナ"), imX_Kana, 24, 100, y, 260);
    edtName->SetKanaOut(edtKana);
    y += 30;
    label(QStringLiteral("頭 文 字"), 12, y);
    edtInitial = edit(QStringLiteral("edtInitial"), QStringLiteral("頭文字"), imX_Kana, 2, 100, y, 40);
    label(QStringLiteral("（旧姓："), 180, y);
    edtKyusei = edit(QStringLiteral("edtKyusei"), QStringLiteral("旧姓"), imX_Konzai, 20, 256, y, 200);
    y += 30;
    label(QStringLiteral("性　別"), 12, y);
    // The pair gets a panel of its own because Qt radio buttons exclude each other among the
    // children of one parent. On the common panel, choosing a sex would clear the choice for the
    // driving licence.
    auto* sex = new TPanel(this, p);
    sex->SetBounds(100, y, 200, 26);
    rbMan = new TssRadioButton(this, sex);
    rbMan->SetName(QStringLiteral("rbMan"));
    rbMan->SetCaption(QStringLiteral("男性"));
    rbMan->SetHint(QStringLiteral("性別"));
    rbMan->SetBounds(0, 2, 80, 22);
    rbWoman = new TssRadioButton(this, sex);
    rbWoman->SetName(QStringLiteral("rbWoman"));
    rbWoman->SetCaption(QStringLiteral("女性"));
    rbWoman->SetHint(QStringLiteral("性別"));
    rbWoman->SetBounds(90, 2, 80, 22);
    y += 30;
    label(QStringLiteral("生年月日"), 12, y);
    ipdBirth = new TaaInputDate(this, p);
    ipdBirth->SetName(QStringLiteral("ipdBirth"));
    ipdBirth->SetDisplayFormat(dfNNYYMMDD);
    ipdBirth->SetSpaceOK(true);
    ipdBirth->SetBounds(100, y, 200, 26);
    // A date that does not exist is put back when left (LeaveField), and a
    // move by Tab or a click goes on: the control itself would hold the
    // focus on it.
    ipdBirth->SetDateCheck(false);
    ipdBirth->Loaded();
    ipdBirth->SetHint(QStringLiteral("生年月日"));
    lblAge = label(QStringLiteral("（　　歳 ）"), 310, y, 100);
    y += 30;
    label(QStringLiteral("住　所"), 12, y);
    edtYubin = new TssEditZip7(this, p);
    edtYubin->SetName(QStringLiteral("edtYubin"));
    edtYubin->SetHint(QStringLiteral("郵便番号"));
    edtYubin->SetAddrChgMsg(QStringLiteral("住所を変更しますか？"));
    edtYubin->SetZip7ChgMsg(QStringLiteral("郵便番号を変更しますか？"));
    edtYubin->SetBounds(100, y, 100, 24);
    y += 28;
    edtAdd1 = edit(QStringLiteral("edtAdd1"), QStringLiteral("住所"), imX_Konzai, 40, 100, y, 420);
    edtYubin->SetAddressEdit(edtAdd1);
    y += 28;
    edtAdd2 = edit(QStringLiteral("edtAdd2"), QStringLiteral("住所"), imX_Konzai, 40, 100, y, 420);
    y += 30;
    label(QStringLiteral("電話番号"), 12, y);
    edtTel11 = edit(QStringLiteral("edtTel11"), QStringLiteral("電話番号"), imX_Hankaku, 6, 100, y, 70);
    edtTel12 = edit(QStringLiteral("edtTel12"), QStringLiteral("電話番号"), imX_Hankaku, 4, 176, y, 56);
    edtTel13 = edit(QStringLiteral("edtTel13"), QStringLiteral("電話番号"), imX_Hankaku, 4, 238, y, 56);
    y += 30;
    label(QStringLiteral("携帯電話"), 12, y);
    edtTel21 = edit(QStringLiteral("edtTel21"), QStringLiteral("携帯電話番号"), imX_Hankaku, 6, 100, y, 70);
    edtTel22 = edit(QStringLiteral("edtTel22"), QStringLiteral("携帯電話番号"), imX_Hankaku, 4, 176, y, 56);
    edtTel23 = edit(QStringLiteral("edtTel23"), QStringLiteral("携帯電話番号"), imX_Hankaku, 4, 238, y, 56);
    y += 30;
    label(QStringLiteral("Ｅメール"), 12, y);
    edtEmail = edit(QStringLiteral("edtEmail"), QStringLiteral("Ｅメールアドレス"), imX_Hankaku, 128, 100, y, 420);
    y += 30;
    label(QStringLiteral("携帯ﾒｰﾙ"), 12, y);
    edtKeitaiMail = edit(QStringLiteral("edtKeitaiMail"), QStringLiteral("携帯メールアドレス"), imX_Hankaku, 128, 100, y, 420);
    y += 30;
    label(QStringLiteral("運転免許"), 12, y);
    auto* lic = new TPanel(this, p);
    lic->SetBounds(100, y, 110, 26);
    rbAri = new TssRadioButton(this, lic);
    rbAri->SetName(QStringLiteral("rbAri"));
    rbAri->SetCaption(QStringLiteral("有"));
    rbAri->SetHint(QStringLiteral("運転免許の有無"));
    rbAri->SetBounds(0, 2, 50, 22);
    rbNasi = new TssRadioButton(this, lic);
    rbNasi->SetName(QStringLiteral("rbNasi"));
    rbNasi->SetCaption(QStringLiteral("無"));
    rbNasi->SetHint(QStringLiteral("運転免許の有無"));
    rbNasi->SetBounds(56, 2, 50, 22);
    label(QStringLiteral("（種類等："), 216, y);
    edtLicense = edit(QStringLiteral("edtLicense"), QStringLiteral("免許の種類等"), imX_Konzai, 40, 296, y, 300);
    // The kind is entered only with "有", however the choice comes about:
    // a click, a key, or the choice given back by F1.
    QObject::connect(rbAri, &QAbstractButton::toggled, this, [this](bool Has) { edtLicense->SetEnabled(Has); });
    y += 30;
    label(QStringLiteral("所属部門"), 12, y);
    edtClssCD = numeric(QStringLiteral("edtClssCD"), QStringLiteral("部門コード"), 3, 100, y, 50);
    pnlClss = label(QString(), 156, y, 260);
    pnlClss->SetName(QStringLiteral("pnlClss"));
    btnClss = new TssButton(this, p);
    btnClss->SetName(QStringLiteral("btnClss"));
    btnClss->SetCaption(QStringLiteral("一覧"));
    btnClss->SetBounds(420, y - 1, 60, 26);
    btnClss->setFocusPolicy(Qt::NoFocus); // F2 and the mouse: Tab goes from field to field
    btnClss->OnClick = [this](TObject*) { PickClss(); };

    // FieldOrder returns the member pointers as they are now, so this loop has to stay behind the
    // creation of the last field.
    for (QWidget* w : FieldOrder())
        WatchField(w);
    // The field rules hold however the field is left, not only by Enter.
    WatchExit(edtCode);
    // The code, the birth date and the department are the fields whose value LeaveField can
    // refuse. The kana field is not watched, as its rule works on Enter alone.
    WatchExit(ipdBirth);
    WatchExit(edtClssCD);
    // The postal code offered from a changed address line.
    edtYubin->ChainReverseLookup(edtAdd1);
    // Remembers the department on entering the field, so that LeaveField can put it back and can
    // tell whether it was changed. The handler installed before is kept and runs first; a plain
    // assignment would drop it.
    edtClssCD->OnEnter = [this, previous = edtClssCD->OnEnter](TObject* Sender) {
        if (previous)
            previous(Sender);
        FClssOnEntry = ClssOf();
    };
    // EnteredYmd gives 0 when there is no whole date, so a remembered 0 later means that the field
    // is cleared instead of restored.
    ipdBirth->OnEnter = [this, previous = ipdBirth->OnEnter](TObject* Sender) {
        if (previous)
            previous(Sender);
        FBirthOnEntry = ipdBirth->EnteredYmd();
    };
    // A key pressed into an empty name starts a new name: the reading and
    // the initial of the old one go.
    edtName->OnKeyDown = [this, previous = edtName->OnKeyDown](TObject* Sender, Word& Key, TShiftState Shift) {
        if (edtName->Text().isEmpty()) {
            edtKana->SetText(QString());
            edtInitial->SetText(QString());
        }
        if (previous)
            previous(Sender, Key, Shift);
    };
    // FormClose writes this setting back. The text 1 means full input, any other text simple
    // input.
    InputAll = ReadSystemIni(QStringLiteral("TFMQBRCTANT"), QStringLiteral("INPUT")) == QLatin1String("1");
    SetClientSize(960, 700);
    DoCreate();
}

TFMQBRCTANT::~TFMQBRCTANT()
{
    DoDestroy();
}

QString TFMQBRCTANT::MenuIdOf()
{
    return GetProgramVariant() != 0 ? QStringLiteral("C3") : QStringLiteral("H6_1");
}

// LK_Code receives FCode whatever value Run returns.
Word TFMQBRCTANT::Execute(bool LK_Mode, int& LK_Code)
{
    const Word r = Run(LK_Mode, MenuIdOf());
    LK_Code = FCode;
    return r;
}

// No birth date (0) or one after today gives the blank form. Otherwise the years are padded to
// three places, so 34 appears as "（ 34歳 ）" and the width stays the same up to 999.
QString TFMQBRCTANT::AgeText(int BirthYmd, int TodayYmd)
{
    if (BirthYmd <= 0 || BirthYmd > TodayYmd)
        return QStringLiteral("（　　歳 ）");
    return QStringLiteral("（%1歳 ）").arg(WholeYearsBetween(BirthYmd, TodayYmd), 3);
}

// One list serves the steps of Neighbour, the WatchField calls of the constructor and the enabling
// in BeginEntry. Both buttons of a radio pair are in it; Neighbour takes out the one not chosen.
QList<QWidget*> TFMQBRCTANT::FieldOrder() const
{
    return {edtCode,  edtName,  edtKana,  edtInitial, edtKyusei,     rbMan,    rbWoman, ipdBirth,   edtYubin,
            edtAdd1,  edtAdd2,  edtTel11, edtTel12,   edtTel13,      edtTel21, edtTel22, edtTel23,  edtEmail,
            edtKeitaiMail, rbAri, rbNasi, edtLicense, edtClssCD};
}

// Rows, Codes and the grid have to stay in step: entry i of the lists is grid row i + 1. Rows is
// emptied here but Codes is just appended to, so Codes must be empty when this is called.
void TFMQBRCTANT::ReadList()
{
    QList<TRow>& rows = Rows;
    rows.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    // Each column gets the alias T: "TANTO_CD, TANTO_NM" becomes "T.TANTO_CD, T.TANTO_NM". Without
    // it TANTO_CD would be ambiguous, as QB_TANTLINK has a column of that name too. The join
    // limits the list to staff linked to the login user's group.
    q.SQL->SetText(QStringLiteral("SELECT T.") + QString::fromLatin1(kTantColumns).replace(QStringLiteral(", "), QStringLiteral(", T."))
                   + QStringLiteral(" FROM QB_TANTMSTR T JOIN QB_TANTLINK K ON K.TANTO_CD = T.TANTO_CD AND K.LINK_CD = :L"
                                    " WHERE T.TANTO_CD <> 999999 ORDER BY T.TANTO_CD"));
    q.ParamByName(QStringLiteral("L"))->AsInteger = TLK_EXEINFO.LinkCd;
    q.Open();
    while (!q.Eof()) {
        auto S = [&q](int i) { return q.Fields(i)->GetAsString(); };
        auto I = [&q](int i) { return q.Fields(i)->GetAsInteger(); };
        TRow r;
        r.TANTO_CD = I(0);
        r.TANTO_NM = S(1);
        r.CLSS_CD = I(2);
        r.KANA = S(3);
        r.KANAINITIAL = S(4);
        r.KYUSEI = S(5);
        r.SEX = I(6);
        r.BIRTHDAY = I(7);
        r.ADDRESSNO = S(8);
        r.ADDRESS1 = S(9);
        r.ADDRESS2 = S(10);
        // Columns 11 to 13 are the parts of the telephone number, 14 to 16 those of the mobile
        // number.
        for (int i = 0; i < 3; ++i) {
            r.TEL[i] = S(11 + i);
            r.MOBILE[i] = S(14 + i);
        }
        r.EMAILADDRESS = S(17);
        r.MOBILEADDRESS = S(18);
        r.DRIVELICENSE = I(19);
        r.DRIVEKND = S(20);
        rows << r;
        q.Next();
    }
    q.Close();
    // One title row and at least one row below it: no staff member gives 2 rows, 3 staff members
    // give 4.
    dbgTant->SetRowCount(std::max<int>(int(rows.size()), 1) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        Codes << rows[i].TANTO_CD;
        dbgTant->SetCells(0, i + 1, QStringLiteral("%1").arg(rows[i].TANTO_CD, 6, 10, QLatin1Char('0')));
        dbgTant->SetCells(1, i + 1, rows[i].TANTO_NM);
    }
}

// An index outside the list, such as the -1 from BeginEntry, shows an empty entry. In that case
// has keeps the code and the department blank, where formatting the numbers of an empty row would
// show digits.
void TFMQBRCTANT::ShowRow(int Index)
{
    const QList<TRow>& rows = Rows;
    const TRow r = Index >= 0 && Index < rows.size() ? rows[Index] : TRow();
    const bool has = Index >= 0 && Index < rows.size();
    edtCode->SetText(has ? QStringLiteral("%1").arg(r.TANTO_CD, 6, 10, QLatin1Char('0')) : QString());
    edtName->SetText(r.TANTO_NM);
    edtKana->SetText(r.KANA);
    edtInitial->SetText(r.KANAINITIAL);
    edtKyusei->SetText(r.KYUSEI);
    (r.SEX != 0 ? rbWoman : rbMan)->SetChecked(true);
    if (r.BIRTHDAY > 0)
        ipdBirth->Date()->SetSeirekiINT(r.BIRTHDAY);
    else
        ipdBirth->Clear();
    ShowAge();
    edtYubin->SetZip7(r.ADDRESSNO);
    edtAdd1->SetText(r.ADDRESS1);
    edtAdd2->SetText(r.ADDRESS2);
    TssEdit* tel[6] = {edtTel11, edtTel12, edtTel13, edtTel21, edtTel22, edtTel23};
    for (int i = 0; i < 3; ++i) {
        tel[i]->SetText(r.TEL[i]);
        tel[3 + i]->SetText(r.MOBILE[i]);
    }
    edtEmail->SetText(r.EMAILADDRESS);
    edtKeitaiMail->SetText(r.MOBILEADDRESS);
    (r.DRIVELICENSE != 0 ? rbNasi : rbAri)->SetChecked(true);
    edtLicense->SetText(r.DRIVEKND);
    // Set here as well as by the toggled signal, because the signal does not fire when the button
    // was already the chosen one. 0 means that a licence is held, so its kind can be entered.
    edtLicense->SetEnabled(r.DRIVELICENSE == 0);
    // Department 999 is shown as an empty field, which ClssOf turns back into 999.
    edtClssCD->SetText(has && r.CLSS_CD != 999 ? QStringLiteral("%1").arg(r.CLSS_CD, 3, 10, QLatin1Char('0')) : QString());
    // A department that no longer resolves shows empty; one stored with an
    // empty name still is the staff member's department.
    if (!ShowClssName() && has)
        edtClssCD->SetText(QString());
}

void TFMQBRCTANT::ShowAge()
{
    const int birth = ipdBirth->EnteredYmd();
    lblAge->SetCaption(AgeText(birth, DateToYmd(GetPcDate())));
}

// Empty or non-numeric text gives 999, no department. A typed 999 gives the same number, so a
// caller that must tell the two apart has to look at the text, as LeaveField does.
int TFMQBRCTANT::ClssOf() const
{
    bool ok = false;
    const int v = edtClssCD->Text().trimmed().toInt(&ok);
    return ok ? v : 999;
}

// The result tells whether the department resolves, not whether its name has any text. On a miss
// the caption is emptied, so the name of an earlier code does not stay beside the field.
bool TFMQBRCTANT::ShowClssName()
{
    QString nm;
    const int code = ClssOf();
    const bool resolves = code != 999 && DMQB_MASTER && DMQB_MASTER->GetName_CLSSMSTR(code, nm, false);
    if (!resolves)
        nm.clear();
    pnlClss->SetCaption(nm);
    return resolves;
}

// A new entry starts empty at the code. A change starts at the name, because the code is the key
// StoreEntry updates by and stays locked.
void TFMQBRCTANT::BeginEntry(bool IsNew)
{
    for (QWidget* w : FieldOrder())
        w->setEnabled(true);
    if (IsNew) {
        ShowRow(-1);
        rbMan->SetChecked(true);
        rbAri->SetChecked(true);
        edtLicense->SetEnabled(true);
        edtCode->SetEnabled(true);
        edtCode->SetFocus();
    } else {
        // The loop above enabled every field, so the licence kind has to be locked again for a
        // staff member without a licence.
        edtLicense->SetEnabled(rbAri->Checked());
        edtCode->SetEnabled(false);
        edtName->SetFocus();
        edtName->selectAll();
    }
}

// SyuseiFlg is 0 for a new entry. In a change edtCode is disabled, so the name is the first field
// that can take the focus.
bool TFMQBRCTANT::IsFirstField(QWidget* W) const
{
    return SyuseiFlg == 0 ? W == edtCode : W == edtName;
}

void TFMQBRCTANT::SetEntryTools()
{
    btnTb4->SetCaption(QStringLiteral("入力定義"));
    btnTb4->SetVisible(true);
    btnTb4->SetEnabled(true);
    // The dialog writes straight into InputAll. Neighbour reads it at each step, so a new choice
    // holds from the next key on.
    btnTb4->OnClick = [this](TObject*) {
        std::unique_ptr<TFMAPTANTINFO> d(new TFMAPTANTINFO(this));
        d->Execute(InputAll);
    };
    const bool onClss = QApplication::focusWidget() == edtClssCD;
    if (onClss)
        SetFunctionButton(2, 538);
    // FEntry is looked at when the button is pressed, not when the handler is set, so one handler
    // serves both states: the department list during an entry, a page up in the grid otherwise.
    btnF2->OnClick = [this](TObject*) {
        if (FEntry)
            PickClss();
        else
            SendKey(dbgTant, VK_PRIOR, {});
    };
}

// Accepts 1 to 999999 when QB_TANTMSTR has no such row. The count covers the whole table and not
// just the user's group, so a code held by a staff member the user does not see in the list is
// taken as well. Empty text fails the conversion and is not free.
bool TFMQBRCTANT::IsFreeCode(const QString& Text)
{
    bool ok = false;
    const int code = Text.trimmed().toInt(&ok);
    if (!ok || code < 1 || code > 999999)
        return false;
    return MasterStoreConn()
               ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_TANTMSTR WHERE TANTO_CD = :C"), {code})
               .toInt()
           == 0;
}

void TFMQBRCTANT::PickClss()
{
    if (!FEntry)
        return;
    std::unique_ptr<TFMQBWNCLSS> list(new TFMQBWNCLSS(this));
    // The list is given the current department, 999 for none. The field changes when the list ends
    // with 13; the focus goes back to it in either case.
    int code = ClssOf();
    if (list->Execute(code) == 13) {
        edtClssCD->SetText(QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')));
        ShowClssName();
    }
    edtClssCD->SetFocus();
}

// The rules of a field being left; false when the value was refused (the
// field emptied or its previous value back). ByEnter: the reading fills
// the initial only then.
bool TFMQBRCTANT::LeaveField(QWidget* F, bool ByEnter)
{
    // A change skips this rule, since the staff member's own code is in the table and would count
    // as taken.
    if (F == edtCode && SyuseiFlg == 0) {
        if (IsFreeCode(edtCode->Text()))
            return true;
        edtCode->SetText(QString());
        return false;
    }
    // An initial already entered is kept. With the reading "ｱｲｳ" an empty initial becomes "ｱｲ".
    if (F == edtKana && ByEnter && edtInitial->Text().isEmpty() && !edtKana->Text().isEmpty())
        edtInitial->SetText(edtKana->Text().left(2));
    if (F == ipdBirth) {
        // A date typed only in part is no date either: only a blank field
        // or a whole valid date is left as it is.
        if (!ipdBirth->IsBlank() && ipdBirth->EnteredYmd() == 0) {
            // The date held on entry comes back, or the field is cleared if there was none. The
            // age is then worked out again, as it may have followed the refused value.
            if (FBirthOnEntry > 0)
                ipdBirth->Date()->SetSeirekiINT(FBirthOnEntry);
            else
                ipdBirth->Clear();
            ShowAge();
            return false;
        }
        ShowAge();
    }
    // Blank is valid. Other text must be a number from 0 to 998 with a row in QB_CLSSMSTR, so a
    // typed 999 is refused although blank is read as 999 too. An unchanged department passes
    // without the group check, so a staff member whose department lies outside the user's group
    // can still be edited.
    if (F == edtClssCD) {
        const QString text = edtClssCD->Text().trimmed();
        const int code = ClssOf();
        bool valid = text.isEmpty();
        if (!valid && code >= 0 && code <= 998) {
            TFDConnection* c = MasterStoreConn();
            valid = c->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_CLSSMSTR WHERE CLSS_CD = :C"), {code}).toInt() > 0;
            // A changed department must be one the user's link group sees.
            if (valid && code != FClssOnEntry)
                valid = IsClssVisible(code);
        }
        if (!valid) {
            // A remembered 5 comes back as 005, and 999 as an empty field.
            edtClssCD->SetText(FClssOnEntry == 999 ? QString() : QStringLiteral("%1").arg(FClssOnEntry, 3, 10, QLatin1Char('0')));
            ShowClssName();
            return false;
        }
        ShowClssName();
    }
    return true;
}

// Finds the field to go to from From, with Step 1 for forward and -1 for back. Past the last field
// that is btnOK. Before the first field, or from a widget that is not in the order, the result is
// null.
QWidget* TFMQBRCTANT::Neighbour(QWidget* From, int Step) const
{
    QList<QWidget*> order = FieldOrder();
    // One stop for each pair of radio buttons: the chosen one.
    order.removeAll(rbMan->Checked() ? static_cast<QWidget*>(rbWoman) : static_cast<QWidget*>(rbMan));
    order.removeAll(rbAri->Checked() ? static_cast<QWidget*>(rbNasi) : static_cast<QWidget*>(rbAri));
    // A disabled field cannot take the focus, so with "無" chosen the step goes from the radio
    // button straight to the department.
    if (!edtLicense->isEnabled())
        order.removeAll(edtLicense);
    // The focus may sit on the button that is not chosen. That one was taken out above and would
    // not be found, so the chosen one is used in its place.
    if (From == rbWoman || From == rbMan)
        From = rbMan->Checked() ? static_cast<QWidget*>(rbMan) : rbWoman;
    if (From == rbAri || From == rbNasi)
        From = rbAri->Checked() ? static_cast<QWidget*>(rbAri) : rbNasi;
    if (!InputAll) {
        // Simple input: code, name, reading, initial and department. A
        // field left out, reached by Tab or a click, steps to the nearest
        // of them in the full order.
        const QList<QWidget*> stops = {edtCode, edtName, edtKana, edtInitial, edtClssCD};
        if (!stops.contains(From)) {
            const int at = int(order.indexOf(From));
            if (at < 0)
                return nullptr;
            // From edtEmail, for example, Step 1 ends at edtClssCD and Step -1 at edtInitial.
            for (int i = at + Step; i >= 0 && i < order.size(); i += Step)
                if (stops.contains(order.at(i)))
                    return order.at(i);
            return Step > 0 ? btnOK : nullptr;
        }
        order = stops;
    }
    const int at = int(order.indexOf(From));
    if (at < 0)
        return nullptr;
    // In simple input edtInitial has index 3, so Step 1 gives 4, edtClssCD. From there 5 is past
    // the end and leads to btnOK.
    const int to = at + Step;
    if (to < 0)
        return nullptr;
    if (to >= order.size())
        return btnOK;
    return order.at(to);
}

// F1 goes one field back. Any other key is treated as Enter, so the caller has to pass no others.
// True means that the key was dealt with here, false that it was not.
bool TFMQBRCTANT::FieldKey(Word& Key, QWidget* f)
{
    // The focus can be on a part inside the date control, so the parents are searched and the
    // whole date is taken as the field.
    for (QWidget* w = f; w; w = w->parentWidget())
        if (w == ipdBirth)
            f = ipdBirth;
    // The move below runs the field's exit handler; the rules of this key
    // were applied here.
    const bool wasKeyLeave = FKeyLeave;
    // The former value is put back at the end instead of a plain false, so a nested call does not
    // switch the exit rules on while the outer one is still moving the focus. The guard does this
    // on every return path.
    FKeyLeave = true;
    const auto done = qScopeGuard([this, wasKeyLeave] { FKeyLeave = wasKeyLeave; });
    if (Key == VK_F1) {
        // The department is the last stop in both simple and full input, so there is nothing to
        // look up.
        if (f == btnOK || f == btnCancel) {
            edtClssCD->SetFocus();
            return true;
        }
        QWidget* to = Neighbour(f, -1);
        if (!to)
            return false;
        // Going back gives up the edit, so LeaveField is not run. What was derived from the value,
        // the department name or the age, has to be shown again.
        PutBackOldValue(f);
        if (f == edtClssCD)
            ShowClssName();
        if (f == ipdBirth) {
            if (FBirthOnEntry > 0)
                ipdBirth->Date()->SetSeirekiINT(FBirthOnEntry);
            else
                ipdBirth->Clear();
            ShowAge();
        }
        to->setFocus();
        return true;
    }
    // Inside the birth date Enter goes on part by part (the date's own
    // step); the Enter of its last part leaves it.
    if (f == ipdBirth && !ipdBirth->NextOK())
        return false;
    QWidget* to = Neighbour(f, 1);
    if (!to)
        return false;
    // The focus call is queued and so runs after the current key event has been handled; a focus
    // change made during that event cannot override it.
    if (!LeaveField(f, true)) {
        QMetaObject::invokeMethod(this, [f] { f->setFocus(); }, Qt::QueuedConnection);
        return true;
    }
    to->setFocus();
    return true;
}

void TFMQBRCTANT::WatchExit(TWinControl* Field)
{
    Field->OnExit = [this, Field, previous = Field->OnExit](TObject* Sender) {
        if (previous)
            previous(Sender);
        // Outside an entry there is nothing to check. During FieldKey the rules have been applied
        // already or, with F1, the old value has been put back.
        if (!FEntry || FKeyLeave)
            return;
        // Tab, a click, or the check of a store (the focus going to the
        // sink panel). The check keeps the focus on a refused value, so a
        // store never takes what the field's rules refuse; a user's move
        // goes on with the value put back.
        const bool check = QApplication::focusWidget() == DummyPanel();
        if (!LeaveField(Field->Widget(), false) && check)
            Field->SetFocus();
    };
}

// Looks for a link between the department and the login user's group. A row in QB_CLSSMSTR alone
// does not make a department visible.
bool TFMQBRCTANT::IsClssVisible(int Code)
{
    return MasterStoreConn()
               ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_CLSSLINK WHERE CLSS_CD = :C AND LINK_CD = :L"),
                               {Code, TLK_EXEINFO.LinkCd})
               .toInt()
           > 0;
}

// Gives the department as ReadList last read it, or 999 for a new entry or a code that is not in
// Rows. FClssOnEntry would not do for this, as it takes over whatever the field holds each time it
// is entered, including a code picked from the list before.
int TFMQBRCTANT::StoredClss() const
{
    if (SyuseiFlg == 0)
        return 999;
    for (const TRow& r : Rows)
        if (r.TANTO_CD == CurrCode)
            return r.CLSS_CD;
    return 999;
}

// Queries the tables again, as other users may have changed them since the field was left. With
// Focus false it answers without touching the screen, as CanAskStoreOnClose needs; with true the
// field that failed gets the focus.
bool TFMQBRCTANT::EntryChecks(bool Focus)
{
    if (SyuseiFlg == 0 && !IsFreeCode(edtCode->Text())) {
        if (Focus) {
            edtCode->SetText(QString());
            edtCode->SetFocus();
        }
        return false;
    }
    // 999 skips both department checks, so an entry can be stored without a department.
    const int clss = ClssOf();
    if (clss != 999
        && MasterStoreConn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_CLSSMSTR WHERE CLSS_CD = :C"), {clss}).toInt()
               == 0) {
        if (Focus)
            edtClssCD->SetFocus();
        return false;
    }
    // Whatever way a department came into the field, the one stored can
    // differ from the stored row's only as one the user's group sees.
    if (clss != 999 && clss != StoredClss() && !IsClssVisible(clss)) {
        if (Focus)
            edtClssCD->SetFocus();
        return false;
    }
    return true;
}

// CanChangeFocus is asked first; if it says no, no query is run.
bool TFMQBRCTANT::CanAskStoreOnClose()
{
    return CanChangeFocus() && EntryChecks(false);
}

// Returns the stored code, or -1 when nothing was stored. A change uses CurrCode and not the text
// of the locked field.
int TFMQBRCTANT::StoreEntry()
{
    const bool isNew = SyuseiFlg == 0;
    if (!EntryChecks(true))
        return -1;
    const int clss = ClssOf();
    const int code = isNew ? edtCode->Text().trimmed().toInt() : CurrCode;
    const int birth = ipdBirth->EnteredYmd();
    // The order is that of P1 to P20 in both statements. The values are matched by position, so
    // the insert puts the code and the ID in front and the update puts the code at the end. A
    // blank department goes in as 999, and "女性" and "無" each as 1.
    const QVariantList values{edtName->Text(),     clss,
                              edtKana->Text(),     edtInitial->Text(),
                              edtKyusei->Text(),   rbMan->Checked() ? 0 : 1,
                              birth,               edtYubin->Zip7().left(8),
                              edtAdd1->Text(),     edtAdd2->Text(),
                              edtTel11->Text(),    edtTel12->Text(),
                              edtTel13->Text(),    edtTel21->Text(),
                              edtTel22->Text(),    edtTel23->Text(),
                              edtEmail->Text(),    edtKeitaiMail->Text(),
                              rbAri->Checked() ? 0 : 1, edtLicense->Text()};
    // Declared outside the try so that the handler can pass it on. It is still null if getting the
    // connection failed.
    TFDConnection* conn = nullptr;
    try {
        conn = MasterStoreConn();
        conn->StartTransaction();
        if (isNew) {
            // Taken after StartTransaction and over the same connection that inserts the row.
            const int id = CtrlInfo_TakeNumber(conn, QStringLiteral("LAST_TANTO_ID"));
            QVariantList params{code, id};
            params << values;
            conn->ExecSQL(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_ID, TANTO_NM, CLSS_CD, KANA, KANAINITIAL,"
                                         " KYUSEI, SEX, BIRTHDAY, ADDRESSNO, ADDRESS1, ADDRESS2, TELNO1, TELNO2, TELNO3,"
                                         " MOBILETELNO1, MOBILETELNO2, MOBILETELNO3, EMAILADDRESS, MOBILEADDRESS,"
                                         " DRIVELICENSE, DRIVEKND) VALUES (:C, :I, :P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8,"
                                         " :P9, :P10, :P11, :P12, :P13, :P14, :P15, :P16, :P17, :P18, :P19, :P20)"),
                          params);
        } else {
            QVariantList params = values;
            params << code;
            if (conn->ExecSQL(QStringLiteral("UPDATE QB_TANTMSTR SET TANTO_NM = :P1, CLSS_CD = :P2, KANA = :P3,"
                                             " KANAINITIAL = :P4, KYUSEI = :P5, SEX = :P6, BIRTHDAY = :P7, ADDRESSNO = :P8,"
                                             " ADDRESS1 = :P9, ADDRESS2 = :P10, TELNO1 = :P11, TELNO2 = :P12, TELNO3 = :P13,"
                                             " MOBILETELNO1 = :P14, MOBILETELNO2 = :P15, MOBILETELNO3 = :P16,"
                                             " EMAILADDRESS = :P17, MOBILEADDRESS = :P18, DRIVELICENSE = :P19,"
                                             " DRIVEKND = :P20 WHERE TANTO_CD = :C"),
                              params)
                == 0) {
                // Deleted by another user meanwhile: told, not passed as stored.
                conn->Rollback();
                ErrorMessage(QStringLiteral("すでに他のクライアントで修正／削除されています。"));
                return -1;
            }
        }
        // These steps come before Commit, so an exception in one of them skips it and ends in the
        // handler below.
        DMQB_MASTER->SetMasterUpdate(false);
        DMQB_MASTER->InsTANTLINK(code, clss);
        WriteMasterLog(MenuString(), QStringLiteral("担当者"));
        conn->Commit();
    } catch (const std::exception& E) {
        ShowMasterDbError(conn, E, 0, 0, true);
        return -1;
    }
    return code;
}

// The name is put in last, so a name that contains "%1" is shown as typed. Index must lie within
// Rows.
QString TFMQBRCTANT::DeleteQuestion(int Index) const
{
    const TRow& r = Rows.at(Index);
    return QStringLiteral("%1：%2を削除しますか？").arg(r.TANTO_CD, 6, 10, QLatin1Char('0')).arg(r.TANTO_NM);
}

bool TFMQBRCTANT::DeleteRow(int Code)
{
    // All the deletes run as one block inside RunMasterWrite; an exception in one of them skips
    // those after it.
    return RunMasterWrite(MenuString(), QStringLiteral("担当者"), [Code](TFDConnection* Conn) {
        Conn->ExecSQL(QStringLiteral("DELETE FROM QB_TANTMSTR WHERE TANTO_CD = :C"), {Code});
        DMQB_MASTER->DelTantRec(Code);
        DMQB_MASTER->SetMasterUpdate(false);
        DMQB_MASTER->DelTANTLINK(Code);
    }, false);
}

// Reads the database again instead of the grid, with the same join, exclusion and order as
// ReadList. The file therefore lists staff by the same rule as the screen, and text still being
// edited does not get into it.
void TFMQBRCTANT::Export()
{
    TssStringGrid grid(this, nullptr);
    grid.SetColCount(4);
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    // The title row alone to start with: a grid's default rows would reach
    // the file as lines of bare tabs when there is no staff member to list.
    grid.SetRowCount(1);
    const QStringList titles{QStringLiteral("担当者コード"), QStringLiteral("担当者名"), QStringLiteral("部門コード"),
                             QStringLiteral("部門名")};
    for (int c = 0; c < 4; ++c)
        grid.SetCells(c, 0, titles[c]);
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    // The left join keeps staff whose department has no row in QB_CLSSMSTR; an inner join would
    // drop them from the file.
    q.SQL->SetText(QStringLiteral("SELECT T.TANTO_CD, T.TANTO_NM, T.CLSS_CD, C.CLSS_NM FROM QB_TANTMSTR T"
                                  " JOIN QB_TANTLINK K ON K.TANTO_CD = T.TANTO_CD AND K.LINK_CD = :L"
                                  " LEFT JOIN QB_CLSSMSTR C ON C.CLSS_CD = T.CLSS_CD"
                                  " WHERE T.TANTO_CD <> 999999 ORDER BY T.TANTO_CD"));
    q.ParamByName(QStringLiteral("L"))->AsInteger = TLK_EXEINFO.LinkCd;
    q.Open();
    // Row 0 holds the titles, so the first staff member goes into row 1 and the grid grows by one
    // row for each.
    int row = 1;
    while (!q.Eof()) {
        grid.SetRowCount(row + 1);
        const int clss = q.Fields(2)->GetAsInteger();
        grid.SetCells(0, row, QStringLiteral("%1").arg(q.Fields(0)->GetAsInteger(), 6, 10, QLatin1Char('0')));
        grid.SetCells(1, row, q.Fields(1)->GetAsString());
        // As on the screen, 5 is written as 005 and 999 as an empty cell.
        grid.SetCells(2, row, clss == 999 ? QString() : QStringLiteral("%1").arg(clss, 3, 10, QLatin1Char('0')));
        grid.SetCells(3, row, q.Fields(3)->GetAsString());
        ++row;
        q.Next();
    }
    q.Close();
    ExportGridText(&grid, MenuString(), true, true);
}

void TFMQBRCTANT::Print()
{
    // The pointer frees the form when this method ends, also when Execute throws.
    std::unique_ptr<TFMAPDaityoTANT> f(new TFMAPDaityoTANT(this));
    f->SetMenuString(MenuString());
    f->Execute();
}

// Saves the choice between simple and full input for the constructor to read next time. It is
// written at each close, whether or not the dialog was opened.
void TFMQBRCTANT::FormClose(TObject* Sender, TCloseAction& Action)
{
    WriteSystemIni(QStringLiteral("TFMQBRCTANT"), QStringLiteral("INPUT"), InputAll ? QStringLiteral("1") : QStringLiteral("0"));
    TFMQBRCListMaster::FormClose(Sender, Action);
}
