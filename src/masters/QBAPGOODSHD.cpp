/*
 * Runs a modal dialog in which the user narrows a goods search, and builds the SQL text for such
 * conditions. execute copies the caller's values into members, FormActivate fills the edits from
 * them, TakeAndClose reads the edits back, and execute hands the values out only when FRet is 13.
 * Group and supplier codes are looked up when their field is left; a code that is not found is
 * replaced by FOldText, the shared record of what the current field held on entry. ConditionSql is
 * static and uses none of this state.
 */
#include "masters/QBAPGOODSHD.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssEditCode.h"
#include "core/TDMQB_MASTER.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QGroupBox>

namespace {

TLabel* AddLabel(TComponent* Owner, QWidget* Parent, const QString& Caption, int X, int Y, int W = 60)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Caption);
    l->SetBounds(X, Y + 3, W, 18);
    return l;
}

TssEdit* AddEdit(TComponent* Owner, QWidget* Parent, const QString& Name, TInputMode Mode, int MaxLen, int X, int Y, int W)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetInputMode(Mode);
    if (Mode == imNumeric) {
        e->SetMaxLenSeisu(MaxLen);
        e->SetMaxLenSyosu(0);
        e->SetMaxLenMoji(MaxLen);
        e->SetNumSpaceOK(true);
        e->SetNumFormat(QString(MaxLen, QLatin1Char('0')));
    } else {
        e->SetMaxLenMoji(MaxLen);
    }
    e->SetBounds(X, Y, W, 24);
    return e;
}

// A LIKE pattern of typed text: its own "%", "_" and "\\" match themselves.
QString GoodsLike(const QString& Text, bool Contains)
{
    QString t = Text;
    // The backslash has to be doubled first; done last, it would also double the ones put before
    // "%" and "_". With Contains, 50%_A becomes %50\%\_A%; without it the leading % is missing, so
    // the value must start with the text.
    t.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    t.replace(QLatin1String("%"), QLatin1String("\\%"));
    t.replace(QLatin1String("_"), QLatin1String("\\_"));
    return (Contains ? QStringLiteral("%") : QString()) + t + QStringLiteral("%");
}

} // namespace

// Each condition starts with " AND", so the text fits only after an existing WHERE condition. A
// single bound of the code range leaves the other end open, and a start above the end matches
// nothing. Code 0 adds no condition, so goods stored with group or supplier 0 cannot be singled
// out here.
TQBSqlText TFMQBAPGOODSHD::ConditionSql(const QString& Alias, const QString& LK_Name, const QString& LK_Kasira,
                                        int LK_GrCode, const QString& LK_Code, const QString& LK_ECode, int LK_SireCd,
                                        const QString& LK_Type)
{
    // The alias is the caller's fixed text.
    const QString a = Alias.isEmpty() ? QString() : Alias + QLatin1Char('.');
    TQBSqlText t;
    if (!LK_Name.isEmpty())
        t.Text += QStringLiteral(" AND %1GOODS_NM LIKE %2 ESCAPE '\\'")
                      .arg(a, t.AddParam(QStringLiteral("HD_NAME"), GoodsLike(LK_Name, true)));
    if (!LK_Kasira.isEmpty())
        t.Text += QStringLiteral(" AND %1GOODS_INI LIKE %2 ESCAPE '\\'")
                      .arg(a, t.AddParam(QStringLiteral("HD_INI"), GoodsLike(LK_Kasira, false)));
    if (LK_GrCode != 0)
        t.Text += QStringLiteral(" AND %1GOODS_GR = %2").arg(a, t.AddParam(QStringLiteral("HD_GR"), LK_GrCode));
    if (!LK_Code.isEmpty())
        t.Text += QStringLiteral(" AND %1GOODS_CD >= %2").arg(a, t.AddParam(QStringLiteral("HD_CD_S"), LK_Code));
    if (!LK_ECode.isEmpty())
        t.Text += QStringLiteral(" AND %1GOODS_CD <= %2").arg(a, t.AddParam(QStringLiteral("HD_CD_E"), LK_ECode));
    if (LK_SireCd != 0)
        t.Text += QStringLiteral(" AND %1CSTM_CD = %2").arg(a, t.AddParam(QStringLiteral("HD_SIRE"), LK_SireCd));
    if (!LK_Type.isEmpty())
        t.Text += QStringLiteral(" AND %1GOODS_TYPE LIKE %2 ESCAPE '\\'")
                      .arg(a, t.AddParam(QStringLiteral("HD_TYPE"), GoodsLike(LK_Type, true)));
    return t;
}

TFMQBAPGOODSHD::TFMQBAPGOODSHD(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPGOODSHD"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPGOODSHD"));
    SetCaption(QStringLiteral("検索条件指定"));
    SetClientSize(520, 300);
    grpCond = new QGroupBox(QStringLiteral(" 検索条件 "), this);
    grpCond->setObjectName(QStringLiteral("grpCond"));
    grpCond->setGeometry(8, 8, 504, 236);
    AddLabel(this, grpCond, QStringLiteral("頭文字"), 12, 22);
    edtKasira = AddEdit(this, grpCond, QStringLiteral("edtKasira"), imX_Kana, 2, 80, 22, 40);
    AddLabel(this, grpCond, QStringLiteral("コード"), 12, 52);
    edtCode = AddEdit(this, grpCond, QStringLiteral("edtCode"), imX_Hankaku, 16, 80, 52, 150);
    AddLabel(this, grpCond, QStringLiteral("～"), 238, 52, 20);
    edtECode = AddEdit(this, grpCond, QStringLiteral("edtECode"), imX_Hankaku, 16, 262, 52, 150);
    AddLabel(this, grpCond, QStringLiteral("商品名"), 12, 82);
    edtName = AddEdit(this, grpCond, QStringLiteral("edtName"), imX_Konzai, 32, 80, 82, 270);
    AddLabel(this, grpCond, QStringLiteral("規　格"), 12, 112);
    edtType = AddEdit(this, grpCond, QStringLiteral("edtType"), imX_Konzai, 20, 80, 112, 180);
    AddLabel(this, grpCond, QStringLiteral("商品組"), 12, 142);
    edtGrCode = AddEdit(this, grpCond, QStringLiteral("edtGrCode"), imNumeric, 3, 80, 142, 50);
    lblGrName = AddLabel(this, grpCond, QString(), 136, 142, 280);
    btnGr = new TssButton(this, grpCond);
    btnGr->SetName(QStringLiteral("btnGr"));
    btnGr->SetCaption(QStringLiteral("一覧"));
    btnGr->SetBounds(430, 141, 60, 26);
    // Without focus of its own the button leaves the cursor where it was, which is how
    // EnterForList can tell from which field the list was asked for.
    btnGr->setFocusPolicy(Qt::NoFocus);
    AddLabel(this, grpCond, QStringLiteral("仕入先"), 12, 172);
    edtSireCd = AddEdit(this, grpCond, QStringLiteral("edtSireCd"), imNumeric, 6, 80, 172, 70);
    lblSireName = AddLabel(this, grpCond, QString(), 156, 172, 270);
    btnSire = new TssButton(this, grpCond);
    btnSire->SetName(QStringLiteral("btnSire"));
    btnSire->SetCaption(QStringLiteral("一覧"));
    btnSire->SetBounds(430, 171, 60, 26);
    btnSire->setFocusPolicy(Qt::NoFocus);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("検索実行"));
    btnOK->SetBounds(296, 256, 104, 32);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("閉じる"));
    btnCancel->SetBounds(408, 256, 104, 32);
    // The path that Enter and F1 walk. The list buttons and btnCancel are not on it, so Enter ends
    // at btnOK.
    FOrder = {edtKasira, edtCode, edtECode, edtName, edtType, edtGrCode, edtSireCd, btnOK};
    for (QWidget* w : FOrder) {
        if (auto* e = dynamic_cast<TssEdit*>(w))
            e->OnEnter = [this, e](TObject*) {
                FOldText = e->Text();
                e->selectAll();
            };
    }
    // A code left with the mouse is checked as well; a bad one comes back.
    edtGrCode->OnExit = [this](TObject*) { CheckGr(); };
    edtSireCd->OnExit = [this](TObject*) { CheckSire(); };
    btnGr->OnClick = [this](TObject*) { btnGrClick(); };
    btnSire->OnClick = [this](TObject*) { btnSireClick(); };
    btnOK->OnClick = [this](TObject*) { TakeAndClose(); };
    btnCancel->OnClick = [this](TObject*) {
        FRet = 0;
        Close();
    };
    DoCreate();
}

TFMQBAPGOODSHD::~TFMQBAPGOODSHD()
{
    DoDestroy();
}

Word TFMQBAPGOODSHD::execute(QString& LK_Name, QString& LK_Kasira, int& LK_GrCode, QString& LK_Code, QString& LK_ECode,
                            int& LK_SireCd, QString& LK_Type)
{
    // The members must be set before ShowModal, because FormActivate fills the edits from them.
    FName = LK_Name;
    FKasira = LK_Kasira;
    FGrCode = LK_GrCode;
    FCode = LK_Code;
    FECode = LK_ECode;
    FSireCd = LK_SireCd;
    FType = LK_Type;
    // Closing the window in another way than by btnOK or F4 leaves this 0, so it counts as a
    // cancel.
    FRet = 0;
    ShowModal();
    if (FRet == 13) {
        LK_Name = FName;
        LK_Kasira = FKasira;
        LK_GrCode = FGrCode;
        LK_Code = FCode;
        LK_ECode = FECode;
        LK_SireCd = FSireCd;
        LK_Type = FType;
    }
    return FRet;
}

void TFMQBAPGOODSHD::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    for (TssEdit* e : {edtKasira, edtCode, edtECode, edtName, edtType, edtGrCode, edtSireCd})
        e->Clear();
    lblGrName->SetCaption(QString());
    lblSireName->SetCaption(QString());
    edtKasira->SetText(FKasira);
    edtCode->SetText(FCode);
    edtECode->SetText(FECode);
    edtName->SetText(FName);
    edtType->SetText(FType);
    // A 0 leaves the field and the name empty. The lookup's answer is not tested, so a code
    // without a name still stands in its field.
    if (FGrCode != 0) {
        edtGrCode->SetAsInteger(FGrCode);
        QString nm;
        GroupName(FGrCode, nm);
        lblGrName->SetCaption(nm);
    }
    if (FSireCd != 0) {
        edtSireCd->SetAsInteger(FSireCd);
        QString nm;
        SupplierName(FSireCd, nm);
        lblSireName->SetCaption(nm);
    }
    edtKasira->SetFocus();
    // Set by hand: when edtKasira already has the focus, SetFocus brings no new enter event, and
    // FOldText could still hold an earlier text.
    FOldText = edtKasira->Text();
    edtKasira->selectAll();
}

bool TFMQBAPGOODSHD::GroupName(int Code, QString& Name) const
{
    // Without DMQB_MASTER the answer is false, so a group code other than 0 is then refused as
    // unknown.
    return DMQB_MASTER && DMQB_MASTER->GetName_GODSGRUP(Code, Name, !IsEBookMenu(MenuString()));
}

bool TFMQBAPGOODSHD::SupplierName(int Code, QString& Name) const
{
    QString branch;
    return DMQB_MASTER && DMQB_MASTER->GetName_SIREMSTR(Code, Name, branch, !IsEBookMenu(MenuString()));
}

int TFMQBAPGOODSHD::PickGroup()
{
    return PickGoodsGrCodeToEdit(edtGrCode, this);
}

int TFMQBAPGOODSHD::PickSupplier()
{
    return PickMaintenanceSiireCodeToEdit(edtSireCd, this);
}

// Takes FOldText as the way back, so it has to run while that still holds this field's entry
// value, before another field's OnEnter overwrites it. Example: entered with 5 and changed to 99,
// which does not exist, the field returns to 5 and the answer is false; the name label is left as
// it was.
bool TFMQBAPGOODSHD::CheckGr()
{
    const int code = CodeOf(edtGrCode, 0);
    // 0 means no group, a valid answer that also wipes the name of an earlier code.
    if (code == 0) {
        edtGrCode->Clear();
        lblGrName->SetCaption(QString());
        return true;
    }
    QString nm;
    if (GroupName(code, nm)) {
        lblGrName->SetCaption(nm);
        return true;
    }
    edtGrCode->SetText(FOldText);
    edtGrCode->selectAll();
    return false;
}

// Works as CheckGr does, with the same dependence on FOldText, against the supplier names.
bool TFMQBAPGOODSHD::CheckSire()
{
    const int code = CodeOf(edtSireCd, 0);
    if (code == 0) {
        edtSireCd->Clear();
        lblSireName->SetCaption(QString());
        return true;
    }
    QString nm;
    if (SupplierName(code, nm)) {
        lblSireName->SetCaption(nm);
        return true;
    }
    edtSireCd->SetText(FOldText);
    edtSireCd->selectAll();
    return false;
}

// Only the two code fields can refuse. Any other widget passes, and so does a null W when nothing
// has the focus.
bool TFMQBAPGOODSHD::CheckField(QWidget* W)
{
    if (W == edtGrCode)
        return CheckGr();
    if (W == edtSireCd)
        return CheckSire();
    return true;
}

bool TFMQBAPGOODSHD::EnterForList(TssEdit* E)
{
    // Typed in the field, the value it had on entry stays the one a refused
    // code gives back, whatever is typed before the list.
    QWidget* f = QApplication::focusWidget();
    if (f == E)
        return true;
    // Pressed from another field, that field is left first and checked
    // against its own value on entry; a refused code keeps the cursor there.
    if (!CheckField(f))
        return false;
    E->SetFocus();
    // From here FOldText belongs to E, so a refusal after the list gives back E's own value and
    // not that of the field just left.
    FOldText = E->Text();
    return true;
}

void TFMQBAPGOODSHD::btnGrClick()
{
    if (!EnterForList(edtGrCode))
        return;
    // On 13 the chosen code is already in the field, and CheckGr adds its name. With another
    // result the text stays as it is and is checked when the field is left.
    if (PickGroup() == 13)
        CheckGr();
    edtGrCode->SetFocus();
}

void TFMQBAPGOODSHD::btnSireClick()
{
    if (!EnterForList(edtSireCd))
        return;
    if (PickSupplier() == 13)
        CheckSire();
    edtSireCd->SetFocus();
}

// Stops at both ends without wrapping. A focus outside FOrder, such as btnCancel, gives index -1
// and moves nothing.
void TFMQBAPGOODSHD::MoveTo(int Delta)
{
    const int i = static_cast<int>(FOrder.indexOf(QApplication::focusWidget()));
    if (i < 0)
        return;
    const int j = i + Delta;
    if (j < 0 || j >= FOrder.size())
        return;
    FOrder.at(j)->setFocus();
}

void TFMQBAPGOODSHD::TakeAndClose()
{
    // F4 can arrive while the cursor is still in a code field that was not left yet, so that field
    // is checked here; on a refusal the dialog stays open and no condition member has changed.
    if (!CheckField(QApplication::focusWidget()))
        return;
    FKasira = edtKasira->Text();
    FCode = edtCode->Text();
    FECode = edtECode->Text();
    FName = edtName->Text();
    FType = edtType->Text();
    FGrCode = CodeOf(edtGrCode, 0);
    FSireCd = CodeOf(edtSireCd, 0);
    FRet = 13;
    Close();
}

void TFMQBAPGOODSHD::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = QApplication::focusWidget();
    if (!Shift.Empty()) {
        TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
        return;
    }
    switch (Key) {
    case VK_RETURN:
        if (f == btnOK || f == btnCancel) {
            // From a button Enter goes on as from a field.
            TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
            return;
        }
        Key = 0;
        // A group or supplier that does not exist keeps the cursor there.
        if (CheckField(f))
            MoveTo(1);
        return;
    case VK_F1:
        Key = 0;
        if (f == edtKasira)
            return;
        // Going back undoes what was typed in the field being left; for a code field the check
        // then brings the name label in line with the restored code.
        if (auto* e = dynamic_cast<TssEdit*>(f)) {
            e->SetText(FOldText);
            if (e == edtGrCode)
                CheckGr();
            else if (e == edtSireCd)
                CheckSire();
        }
        MoveTo(-1);
        return;
    case VK_F2:
        // In a field without a list F2 does nothing, and it is not handed to the base form.
        if (f == edtGrCode) {
            Key = 0;
            btnGrClick();
        } else if (f == edtSireCd) {
            Key = 0;
            btnSireClick();
        }
        return;
    case VK_F4:
        Key = 0;
        TakeAndClose();
        return;
    case VK_F10:
    case VK_ESCAPE:
        Key = 0;
        FRet = 0;
        Close();
        return;
    default:
        TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
    }
}

// Enter was already handled in FormKeyDown; its character is swallowed here so that it is not
// acted on a second time. On the two buttons it goes on to the base form, as the key itself did.
void TFMQBAPGOODSHD::FormKeyPress(TObject* Sender, char16_t& Key)
{
    if (Key == u'\r' && QApplication::focusWidget() != btnOK && QApplication::focusWidget() != btnCancel) {
        Key = 0;
        return;
    }
    TFMWGPR_031::FormKeyPress(Sender, Key);
}
