/*
 * Edits the components of a set goods: LoadSet reads them into List, the grid edits them line by
 * line, and StoreSet writes the whole set back in one transaction. FLoaded tells an open set from
 * plain code entry, the state CodeEntryMode restores. CrntRec holds the line under the cursor:
 * OnRowEnter fills it, MemberExit and SuExit change it, and RowExit moves it into List, from which
 * StoreSet works. FLeave tells these exit handlers whether Enter, F1 or something else caused the
 * move, so it is set just before a grid move and reset after it. LeaveGrid must run before
 * storing, so that pending cell input is settled.
 */
#include "masters/QBRCSETGOODS.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "masters/KENTO.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "shell/QBTraceLog.h"
#include "masters/QBSLGOODS.h"
#include "shell/GridPaging.h"
#include "util/ssRound.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <memory>

namespace {

// Sixteen times U+FF9F, the full length of a goods code. ReadGoods refuses codes that sort at or
// after it, and LoadSet leaves out components that carry it.
const QString kSetPlaceholder = QString(16, QChar(0xFF9F));

// Builds the editor that the grid control lays over a cell. The panel starts hidden, and the
// frameless edit fills it without margins, so that it looks like the cell itself. The edit comes
// back through the reference parameter; both objects belong to Owner.
TPanel* SetCellPanelOf(TComponent* Owner, QWidget* Parent, const QString& Name, TssEdit*& Edit, const QString& EditName)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetName(Name);
    p->SetBevelOuter(TPanelBevel::bvNone);
    p->hide();
    Edit = new TssEdit(Owner, p);
    Edit->SetName(EditName);
    Edit->setFrame(false);
    auto* fill = new QHBoxLayout(p);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Edit);
    return p;
}

// Formats with exactly Keta decimals, held to 0..4 because Currency has four. The value is rounded
// for display only; use SetCutSu when the quantity itself must lose decimals.
QString SetSuText(Currency Su, int Keta)
{
    return QString::asprintf("%.*f", std::clamp(Keta, 0, 4), Su.ToDouble());
}

// The quantity cut toward zero to Keta decimals.
Currency SetCutSu(Currency Su, int Keta)
{
    return Currency(RoundDown(-(std::clamp(Keta, 0, 4) + 1), Su.ToDouble()));
}

// True when cutting to Keta decimals would lose something: 1.25 with Keta 1 becomes 1.2 and
// differs, while 1.20 stays equal.
bool SetHasMoreDecimals(Currency Su, int Keta)
{
    return SetCutSu(Su, Keta) != Su;
}

// The quantity with its own decimals, at least Keta of them.
QString SetSuEditText(Currency Su, int Keta)
{
    int d = std::clamp(Keta, 0, 4);
    // Adds decimals until nothing is lost. With 1.25 and Keta 0 the loop passes 0 and 1 and stops
    // at 2, giving "1.25"; 3 with Keta 1 stops at once and gives "3.0".
    while (d < 4 && SetHasMoreDecimals(Su, d))
        ++d;
    return SetSuText(Su, d);
}

// A component that became a set on another workstation, found inside the
// storing transaction.
class ESetGoodsMember : public Exception {
public:
    // Row is the index in List, not a grid row; StoreSet converts it with IndexToRow before moving
    // the cursor.
    ESetGoodsMember(int Row) : Exception(QStringLiteral("セット商品は構成商品に登録できません。")), FRow(Row) {}
    int FRow;
};

} // namespace

TFMQBRCSETGOODS::TFMQBRCSETGOODS(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBRCSETGOODS"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCSETGOODS"));
    SetCaption(QStringLiteral("セット商品"));
    SetClientSize(1040, 680);
    KeyPreview = true;

    auto* lbl = new TLabel(this, this);
    lbl->SetCaption(QStringLiteral("セット商品"));
    lbl->setObjectName(QStringLiteral("lblGoods"));
    edtGoodsCD = new TssEdit(this, this);
    edtGoodsCD->SetName(QStringLiteral("edtGoodsCD"));
    edtGoodsCD->SetInputMode(imX_Hankaku);
    edtGoodsCD->SetMaxLenMoji(16);
    edtGoodsCD->SetHint(QStringLiteral("セット商品"));
    pnlGoodsNM = new TPanel(this, this);
    pnlGoodsNM->SetName(QStringLiteral("pnlGoodsNM"));
    pnlGoodsType = new TPanel(this, this);
    pnlGoodsType->SetName(QStringLiteral("pnlGoodsType"));
    btnGoods = new TssButton(this, this);
    btnGoods->SetName(QStringLiteral("btnGoods"));
    btnGoods->SetCaption(QStringLiteral("一覧"));
    btnGoods->setFocusPolicy(Qt::NoFocus);
    lbl->setProperty("QBRole", QStringLiteral("caption"));

    grpKind = new QGroupBox(QStringLiteral("商品のセット内容"), this);
    grpKind->setObjectName(QStringLiteral("grpKind"));
    const char16_t* kinds[3] = {u"メイン商品＋附属商品", u"セット割引商品", u"セット商品"};
    for (int k = 0; k < 3; ++k) {
        rdoKind[k] = new TssRadioButton(this, grpKind);
        rdoKind[k]->SetName(QStringLiteral("rdoKind%1").arg(k));
        rdoKind[k]->SetCaption(QString::fromUtf16(kinds[k]));
        rdoKind[k]->SetBounds(16 + k * 190, 22, 180, 22);
        rdoKind[k]->SetHint(QStringLiteral("商品のセット内容"));
        // Turning one choice on turns another off, and both emit toggled; only the one going on
        // may set the explanation. msbSetGoods is created further down, which works because no
        // button is checked during construction.
        QObject::connect(rdoKind[k], &QRadioButton::toggled, this, [this, k](bool On) {
            if (On)
                msbSetGoods->SetCaption(KindExplanation(k));
        });
    }
    btnKaisetsu = new TssButton(this, grpKind);
    btnKaisetsu->SetName(QStringLiteral("btnKaisetsu"));
    btnKaisetsu->SetCaption(QStringLiteral("解説"));
    btnKaisetsu->setFocusPolicy(Qt::NoFocus);
    btnKaisetsu->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(230, 126, 23); color: white; font-weight: bold; }"
                                              " QPushButton:hover { background-color: rgb(251, 147, 43); }"));
    btnKaisetsu->OnClick = [this](TObject* Sender) { btnTb10Click(Sender); };
    msbSetGoods = new TaaMessageBar(this, this);
    msbSetGoods->SetName(QStringLiteral("msbSetGoods"));

    sgrBody = new TssStringGrid(this, this);
    sgrBody->SetName(QStringLiteral("sgrBody"));
    sgrBody->SetColCount(5);
    sgrBody->SetFixedCols(0);
    sgrBody->SetFixedRows(1);
    sgrBody->SetRowCount(2);
    const struct {
        const char16_t* Title;
        int Width;
        TAlignment Align;
    } cols[5] = {{u"コード", 180, TAlignment::taLeftJustify},
                 {u"構成商品名", 330, TAlignment::taLeftJustify},
                 {u"規格", 202, TAlignment::taLeftJustify},
                 {u"単位", 70, TAlignment::taCenter},
                 {u"数量", 200, TAlignment::taRightJustify}};
    for (int c = 0; c < 5; ++c) {
        sgrBody->SetCells(c, 0, QString::fromUtf16(cols[c].Title));
        sgrBody->SetColWidths(c, cols[c].Width);
        sgrBody->SetColAlignment(c, cols[c].Align);
        sgrBody->SetFixedColAlignment(c, TAlignment::taCenter);
    }
    // Only the code and the quantity can be entered, the two columns that get a cell panel below.
    // Name, type and unit follow from the goods master.
    sgrBody->OnSelectCell = [](TObject*, int ACol, int, bool& CanSelect) { CanSelect = ACol == 0 || ACol == 4; };

    pnlMemberCD = SetCellPanelOf(this, this, QStringLiteral("pnlMemberCD"), edtMemberCD, QStringLiteral("edtMemberCD"));
    edtMemberCD->SetInputMode(imX_Hankaku);
    edtMemberCD->SetMaxLenMoji(16);
    edtMemberCD->SetHint(QStringLiteral("構成商品コード"));
    pnlSu = SetCellPanelOf(this, this, QStringLiteral("pnlSu"), edtSu, QStringLiteral("edtSu"));
    edtSu->SetInputMode(imNumeric);
    edtSu->SetMaxLenSeisu(9);
    edtSu->SetMaxLenSyosu(4);
    // Room for nine digits, the point and four decimals, as in 123456789.1234. This bounds the
    // typing only; SuExit applies the narrower range of IsSuInRange.
    edtSu->SetMaxLenMoji(14);
    edtSu->SetNumSpaceOK(true);
    edtSu->SetHint(QStringLiteral("数量"));

    // The list stores records of a fixed byte size, so TDisp_Rec has to remain a plain structure
    // with fixed character arrays and no members that own memory.
    List = new TObj_List(sizeof(TDisp_Rec));
    GridControl = new TObj_GridControl(this);
    GridControl->SetGrid(sgrBody);
    GridControl->SetList(List);
    GridControl->SetCellPanel(0, pnlMemberCD);
    GridControl->SetCellPanel(4, pnlSu);
    GridControl->OnDispRow = [this](TObject*, int, int ARow, int Index, bool) {
        ShowRecInRow(List->Item<TDisp_Rec>(Index), ARow);
    };
    GridControl->OnClearRow = [this](TObject*, int, int ARow, int, bool) {
        for (int c = 0; c < 5; ++c)
            sgrBody->SetCells(c, ARow, QString());
    };
    // Loads the line into CrntRec, or a blank record for the new line or an index outside the
    // list. Edits work on this copy, so List stays as it was until RowExit accepts them.
    GridControl->OnRowEnter = [this](TObject*, int ACol, int ARow, int Index, bool IsNew) {
        if (IsNew || Index < 0 || Index >= List->Count())
            CrntRec = TDisp_Rec{};
        else
            CrntRec = List->Item<TDisp_Rec>(Index);
        SetGridKeys(IsNew);
        // A new line has to begin with its code, since a quantity without a component has no
        // decimals to be checked against.
        if (IsNew && ACol != 0)
            GridControl->SetCellPos(0, ARow);
    };
    // Fills the cell's editor from CrntRec and remembers the starting text in FOldValue, to which
    // the exit handlers return when input is refused or left with F1.
    GridControl->OnCellEnter = [this](TObject*, int ACol, int, int, bool IsNew) {
        if (ACol == 0) {
            edtMemberCD->SetText(FixedToStr(CrntRec.Code));
            // The code can be typed on the new line only. To exchange the component of an existing
            // line, delete the line and enter another.
            edtMemberCD->setReadOnly(!IsNew);
            FOldValue = edtMemberCD->Text();
            edtMemberCD->selectAll();
            DspInputGuideMessage(edtMemberCD);
        } else {
            // Shows the quantity with the decimals actually typed, so an excess such as 1.25 on a
            // component with one decimal stays visible here until the store asks about it.
            edtSu->SetText(CrntRec.Seq != 0 ? SetSuEditText(CrntRec.Su, CrntRec.Keta) : QString());
            FOldValue = edtSu->Text();
            edtSu->selectAll();
            DspInputGuideMessage(edtSu);
        }
    };
    GridControl->OnRowExit = [this](TObject*, int, int ARow, int Index, bool IsNew) {
        RowExit(ARow, Index, IsNew);
        // The keys of a row are offered only while the cursor is in the
        // grid; where the focus went is known once the move has ended.
        QMetaObject::invokeMethod(this, [this] {
            // FLoaded is tested again because this runs later from the event queue, when the set
            // may already be closed and CodeEntryMode has set the keys for code entry.
            if (FLoaded && !GridControl->IsInGrid(QApplication::focusWidget()))
                SetGridKeys(false, false);
        }, Qt::QueuedConnection);
    };
    GridControl->OnGridReturnKey = [this](TObject*, int ACol, int ARow, int, bool) { ReturnKey(ACol, ARow); };
    GridControl->OnGridF1Key = [this](TObject*, int ACol, int ARow, int, bool) { F1Key(ACol, ARow); };
    edtMemberCD->OnExit = [this](TObject*) { MemberExit(); };
    edtSu->OnExit = [this](TObject*) { SuExit(); };
    edtGoodsCD->OnEnter = [this](TObject* Sender) {
        FOldValue = edtGoodsCD->Text();
        DspInputGuideMessage(Sender);
    };

    // The goods lists sit behind replaceable function members. PickSetGoods relies on the result:
    // 13 means a code was chosen, 121 means F10 was pressed in the list.
    OnPickGoods = [this](QString& Code) {
        std::unique_ptr<TFMQBSLGOODS> l(new TFMQBSLGOODS(this));
        l->SetMenuString(MenuString());
        l->LK_IsDspF10 = true;
        return l->Execute(false, QString(), 0, QStringLiteral("S"), QStringLiteral("NUKI"), Code);
    };
    // The multiple choice hands back goods sequence numbers as text, not codes; PickMembers looks
    // the codes up.
    OnPickGoodsMulti = [this](QStringList& Seqs) {
        std::unique_ptr<TFMQBSLGOODS> l(new TFMQBSLGOODS(this));
        l->SetMenuString(MenuString());
        TStringList list;
        const Word r = l->Execute2(false, QString(), 0, QStringLiteral("S"), QStringLiteral("NUKI"), &list, true);
        Seqs.clear();
        for (int i = 0; i < list.Count(); ++i)
            Seqs << list.Strings(i);
        return r;
    };

    btnGoods->OnClick = [this](TObject*) { PickSetGoods(); };
    btnF1->OnClick = [this](TObject* Sender) {
        btnF1Click(Sender);
        if (GridControl->IsInGrid(QApplication::focusWidget())) {
            // The click takes the same way as the F1 key in FormKeyDown, with FLeave set, so that
            // the handlers drop the line's pending input instead of keeping it.
            FLeave = TLeave::F1;
            Word k = VK_F1;
            GridControl->GridKeyDown(k, {});
            FLeave = TLeave::None;
        }
    };
    btnF2->OnClick = [this](TObject*) { PageKey(VK_PRIOR); };
    btnF3->OnClick = [this](TObject*) { PageKey(VK_NEXT); };
    // F4, F5 and F10 buttons send their key through FormKeyDown, which keeps the state checks in
    // one place for mouse and keyboard.
    btnF4->OnClick = [this](TObject*) {
        Word k = VK_F4;
        FormKeyDown(this, k, {});
    };
    btnF5->OnClick = [this](TObject*) {
        Word k = VK_F5;
        FormKeyDown(this, k, {});
    };
    btnF10->OnClick = [this](TObject*) {
        Word k = VK_F10;
        FormKeyDown(this, k, {});
    };
    btnTb3->OnClick = [this](TObject*) { DeleteMember(); };
    btnTb7->OnClick = [this](TObject*) {
        if (!CanOutputMenu(MenuString()))
            return;
        std::unique_ptr<TFMKENTO> f(new TFMKENTO(this));
        f->SetMenuString(MenuString());
        f->Execute(600, true);
    };
    DoCreate();
}

TFMQBRCSETGOODS::~TFMQBRCSETGOODS()
{
    DoDestroy();
    // The form owns the list; the grid control was only handed the pointer, so the list goes after
    // DoDestroy.
    delete List;
}

// Runs the form modally and returns 0, or 121 when it was left with F10, here or in the goods
// list. The update right is read once per call and holds until the form closes.
Word TFMQBRCSETGOODS::Execute(bool LK_DspF10)
{
    FlgDspF10 = LK_DspF10;
    RetKey = 0;
    // A caller that sets no menu string gets this one, since the update and output rights and the
    // master log all go by it.
    if (MenuString().isEmpty())
        SetMenuString(QStringLiteral("H3_2"));
    FIsCanUpdate = CanUpdateMenu(MenuString());
    ShowModal();
    return RetKey;
}

bool TFMQBRCSETGOODS::IsUpdatable() const
{
    // Both conditions must hold: a PC whose role is 1 may only look, whatever the menu right says.
    return TLK_EXEINFO.PcRole != 1 && FIsCanUpdate;
}

QString TFMQBRCSETGOODS::KindExplanation(int Kind)
{
    switch (Kind) {
    case 1:
        return QStringLiteral("売上伝票入力時、セット商品のみ売上単価を初期表示します。");
    case 2:
        return QStringLiteral("売上伝票入力時、構成商品のみ売上単価を初期表示します。");
    default:
        return QStringLiteral("売上伝票入力時、セット商品・構成商品ともに売上単価を初期表示します。");
    }
}

// Checks the quantity against exclusive limits. Without decimals the largest whole quantity is
// 99999998. With decimals the limit is 9999999999 raw, which is 999999.9999 in Currency's four
// decimals, so 999999.9998 still passes.
bool TFMQBRCSETGOODS::IsSuInRange(Currency Su, int Keta)
{
    if (Keta <= 0)
        return Su > Currency(-99999999) && Su < Currency(99999999);
    return Su > Currency::FromRaw(-9999999999LL) && Su < Currency::FromRaw(9999999999LL);
}

int TFMQBRCSETGOODS::SelectedKind() const
{
    for (int k = 0; k < 3; ++k)
        if (rdoKind[k]->isChecked())
            return k;
    // With no choice checked, as in code entry, the answer is 0, the same kind LoadSet falls back
    // to.
    return 0;
}

// Looks a code up in the goods master, limited to goods linked to the current link code. It
// returns false for an empty, reserved or unknown code and then leaves the output parameters
// untouched. On success Rec is built anew, so its quantity is zero.
bool TFMQBRCSETGOODS::ReadGoods(const QString& Code, TDisp_Rec& Rec, int& IsSetGoods, int& KndPrcDef)
{
    const QString code = TrimRightZen(Code);
    if (code.isEmpty() || code >= kSetPlaceholder)
        return false;
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT G.GOODS_SEQ, G.GOODS_CD, G.GOODS_NM, G.GOODS_TYPE, G.GOODS_UNIT, G.UR_SURYO_KETA,"
                                  " G.IS_SET_GOODS, G.KND_SET_GOODS_PRC_DEF FROM QB_GODSMSTR G JOIN QB_GODSLINK K"
                                  " ON K.GOODS_SEQ = G.GOODS_SEQ AND K.LINK_CD = :L WHERE G.GOODS_CD = :C"));
    q.ParamByName(QStringLiteral("L"))->AsInteger = TLK_EXEINFO.LinkCd;
    q.ParamByName(QStringLiteral("C"))->AsString = code;
    q.Open();
    if (q.Eof())
        return false;
    Rec = TDisp_Rec{};
    Rec.Seq = q.Fields(0)->GetAsInteger();
    // The left() calls cut each text to its field's size before it goes into the fixed array.
    StrToFixed(Rec.Code, 16, q.Fields(1)->GetAsString().left(16));
    StrToFixed(Rec.Name, 32, q.Fields(2)->GetAsString().left(32));
    StrToFixed(Rec.GoodsType, 20, q.Fields(3)->GetAsString().left(20));
    StrToFixed(Rec.GoodsUnit, 6, q.Fields(4)->GetAsString().left(6));
    // The decimals later serve as a format precision and a cutting position, so a value outside
    // 0..4 in the table is pulled into range here.
    Rec.Keta = std::clamp(q.Fields(5)->GetAsInteger(), 0, 4);
    IsSetGoods = q.Fields(6)->GetAsInteger();
    KndPrcDef = q.Fields(7)->GetAsInteger();
    return true;
}

void TFMQBRCSETGOODS::ShowRecInRow(const TDisp_Rec& R, int ARow)
{
    sgrBody->SetCells(0, ARow, FixedToStr(R.Code));
    sgrBody->SetCells(1, ARow, FixedToStr(R.Name));
    sgrBody->SetCells(2, ARow, FixedToStr(R.GoodsType));
    sgrBody->SetCells(3, ARow, FixedToStr(R.GoodsUnit));
    // The grid shows the component's own decimals; the edit shows what was
    // typed, which the store cuts after its question.
    sgrBody->SetCells(4, ARow, R.Seq ? SetSuText(R.Su, R.Keta) : QString());
}

// Reduces the list to one string per line, code and raw quantity, for example "A1", a tab and
// 25000 for 2.5. Line order counts as content, while names and units do not, as they cannot be
// edited here.
QStringList TFMQBRCSETGOODS::Snapshot() const
{
    QStringList s;
    for (int i = 0; i < List->Count(); ++i) {
        const TDisp_Rec r = List->Item<TDisp_Rec>(i);
        s << FixedToStr(r.Code) + QLatin1Char('\t') + QString::number(r.Su.Raw());
    }
    return s;
}

// Compares with what LoadSet remembered. It sees List only, so the cursor must have left the grid
// first, or the line being edited is not counted.
bool TFMQBRCSETGOODS::IsChanged() const
{
    return FLoaded && (SelectedKind() != FOldKind || Snapshot() != FOldCells);
}

void TFMQBRCSETGOODS::CodeEntryMode()
{
    // Cleared first, so that whatever the following steps trigger, the queued key update of
    // OnRowExit included, finds no open set.
    FLoaded = false;
    SetGoodsSEQ = 0;
    List->Clear();
    GridControl->SetEditMode(false);
    GridControl->RefreshAll();
    sgrBody->SetEnabled(false);
    grpKind->setEnabled(false);
    for (TssRadioButton* r : rdoKind) {
        // Qt does not let the checked button of an exclusive group be unchecked, so the
        // exclusivity is lifted for the moment. Unchecking does not touch the explanation either,
        // which is why it is emptied below.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    msbSetGoods->SetCaption(QString());
    edtGoodsCD->SetEnabled(true);
    edtGoodsCD->SetText(QString());
    pnlGoodsNM->SetCaption(QString());
    pnlGoodsType->SetCaption(QString());
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    // Without the update right there is nothing to enter with F4 here; a set is then opened for
    // viewing with Enter or from the list.
    if (IsUpdatable())
        SetFunctionButton(4, 585);
    btnF5->SetCaption(QStringLiteral("一覧"));
    btnF5->SetEnabled(true);
    if (FlgDspF10)
        SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    if (CanOutputMenu(MenuString())) {
        btnTb7->SetCaption(QStringLiteral("一覧表印刷"));
        btnTb7->SetEnabled(true);
    }
    EndControlButtonUpdate();
    edtGoodsCD->SetFocus();
    DspInputGuideMessage(edtGoodsCD);
}

// Opens the set for the typed code. On an unknown code, or goods that may not be a set, it empties
// the fields, returns the focus to the code and answers false.
bool TFMQBRCSETGOODS::EnterSetCode()
{
    TDisp_Rec r{};
    int isSet = 0, knd = 0;
    const QString code = TrimRightZen(edtGoodsCD->Text());
    if (!ReadGoods(code, r, isSet, knd)) {
        edtGoodsCD->SetText(QString());
        pnlGoodsNM->SetCaption(QString());
        pnlGoodsType->SetCaption(QString());
        edtGoodsCD->SetFocus();
        return false;
    }
    // Sets do not nest: goods that are already a component of some set cannot become a set
    // themselves. Users who may only look skip the check, as they cannot store anything.
    if (IsUpdatable()
        && MasterStoreConn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_GODSSET WHERE GOODS_SEQ = :S"), {r.Seq}).toInt()
               > 0) {
        ErrorMessage(QStringLiteral("構成商品はセット商品に登録できません。"), {dbkOk}, dbkOk, 460);
        edtGoodsCD->SetText(QString());
        pnlGoodsNM->SetCaption(QString());
        pnlGoodsType->SetCaption(QString());
        edtGoodsCD->SetFocus();
        return false;
    }
    LoadSet(code);
    return true;
}

// Fills the form from the database and switches it from code entry to an open set. It replaces
// List and takes the new comparison state, so edits not yet stored are gone; mnuitmRefreshClick
// uses it for just that.
void TFMQBRCSETGOODS::LoadSet(const QString& Code)
{
    TDisp_Rec set{};
    ReadGoods(Code, set, FlgSetGoods, KindSetGoodsPRC);
    SetGoodsSEQ = set.Seq;
    FSetCode = FixedToStr(set.Code);
    edtGoodsCD->SetText(FSetCode);
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT S.GOODS_SEQ, S.GOODS_SU, G.GOODS_CD, G.GOODS_NM, G.GOODS_TYPE, G.GOODS_UNIT,"
                                  " G.UR_SURYO_KETA FROM QB_GODSSET S JOIN QB_GODSMSTR G ON G.GOODS_SEQ = S.GOODS_SEQ"
                                  " WHERE S.SET_GOODS_SEQ = :S AND G.GOODS_CD <> :P ORDER BY S.SET_EDA_NO"));
    // The lines come in the order of SET_EDA_NO, which StoreSet numbers from the list position, so
    // the order on the screen survives a store.
    q.ParamByName(QStringLiteral("S"))->AsInteger = SetGoodsSEQ;
    q.ParamByName(QStringLiteral("P"))->AsString = kSetPlaceholder;
    q.Open();
    List->Clear();
    for (; !q.Eof(); q.Next()) {
        TDisp_Rec r{};
        r.Seq = q.Fields(0)->GetAsInteger();
        r.Keta = std::clamp(q.Fields(6)->GetAsInteger(), 0, 4);
        // GOODS_SU holds the raw Currency value, as StoreSet writes it: 25000 is 2.5. It is cut to
        // the component's present decimals, so 1.25 appears as 1.2 if the master now allows one.
        r.Su = SetCutSu(Currency::FromRaw(q.Fields(1)->GetAsLargeInt()), r.Keta);
        StrToFixed(r.Code, 16, q.Fields(2)->GetAsString().left(16));
        StrToFixed(r.Name, 32, q.Fields(3)->GetAsString().left(32));
        StrToFixed(r.GoodsType, 20, q.Fields(4)->GetAsString().left(20));
        StrToFixed(r.GoodsUnit, 6, q.Fields(5)->GetAsString().left(6));
        List->Add(r);
    }
    q.Close();
    pnlGoodsNM->SetCaption(FixedToStr(set.Name));
    pnlGoodsType->SetCaption(FixedToStr(set.GoodsType));
    FLoaded = true;
    edtGoodsCD->SetEnabled(false);
    sgrBody->SetEnabled(true);
    // Kinds other than 1 and 2 are shown as 0, so that one of the three buttons is always checked
    // in an open set.
    const int kind = KindSetGoodsPRC == 1 || KindSetGoodsPRC == 2 ? KindSetGoodsPRC : 0;
    rdoKind[kind]->setChecked(true);
    msbSetGoods->SetCaption(KindExplanation(kind));
    // Taken after the list is filled and the quantities are cut, so the cutting itself does not
    // count as a change by the user.
    FOldCells = Snapshot();
    FOldKind = kind;
    const bool upd = IsUpdatable();
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    if (upd)
        SetFunctionButton(1, 512);
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    // F4 has a different text for the two cases because it stores the set for those who may update
    // and merely closes it for others.
    SetFunctionButton(4, upd ? 588 : 586);
    if (FlgDspF10)
        SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    if (upd) {
        GridControl->SetEditMode(true);
        grpKind->setEnabled(true);
        rdoKind[kind]->setFocus();
        DspInputGuideMessage(rdoKind[kind]);
    } else {
        GridControl->SetEditMode(false);
        GridControl->RefreshAll();
        grpKind->setEnabled(false);
        sgrBody->SetFocus();
        DspGuideMessage(1045);
    }
}

// Offers the list key on the new line and the delete button on an existing one. With InGrid false
// both go off, which is how the form shows that the cursor is outside the grid.
void TFMQBRCSETGOODS::SetGridKeys(bool IsNew, bool InGrid)
{
    const bool list = InGrid && IsNew;
    const bool del = InGrid && !IsNew;
    BeginFunctionButtonUpdate();
    btnF5->SetCaption(list ? QStringLiteral("一覧") : QString());
    btnF5->SetEnabled(list);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    btnTb3->SetCaption(del ? QStringLiteral("削除") : QString());
    btnTb3->SetEnabled(del);
    btnTb3->SetVisible(del);
    EndControlButtonUpdate();
}

void TFMQBRCSETGOODS::PageKey(Word Key)
{
    PageGridKey(*this, *GridControl, sgrBody, Key);
}

// Turns the typed code into the component of the new line. Existing lines are passed over, as
// their code is read-only. A refused code never reaches CrntRec.
void TFMQBRCSETGOODS::MemberExit()
{
    const int row = sgrBody->Row();
    if (row < sgrBody->FixedRows() || !GridControl->EditMode() || !GridControl->IsNewRow(row))
        return;
    if (FLeave == TLeave::F1) {
        edtMemberCD->SetText(FOldValue);
        return;
    }
    const QString code = TrimRightZen(edtMemberCD->Text());
    // The same code again keeps the record; going on would reset a quantity already entered to
    // zero.
    if (code == FixedToStr(CrntRec.Code) && CrntRec.Seq != 0)
        return;
    TDisp_Rec r{};
    int isSet = 0, knd = 0;
    bool ok = !code.isEmpty() && ReadGoods(code, r, isSet, knd);
    // A set cannot contain another set or itself. The second test is needed because goods being
    // made into a set for the first time do not carry the set flag yet.
    if (ok && (isSet == 1 || r.Seq == SetGoodsSEQ)) {
        ErrorMessage(QStringLiteral("セット商品は構成商品に登録できません。"), {dbkOk}, dbkOk, 463);
        ok = false;
    }
    if (!ok) {
        edtMemberCD->SetText(FOldValue);
        // After Enter on a wrong code the cursor stays in the cell for another try. With other
        // ways out the old text returns and the user may move on.
        if (FLeave == TLeave::Enter && !code.isEmpty()) {
            edtMemberCD->SetFocus();
            return;
        }
        // If the cell was empty on entry the whole line is blanked, since an earlier component
        // could otherwise remain in CrntRec under an empty code.
        if (FOldValue.isEmpty()) {
            CrntRec = TDisp_Rec{};
            for (int c = 0; c < 5; ++c)
                sgrBody->SetCells(c, row, QString());
        }
        return;
    }
    r.Su = Currency();
    CrntRec = r;
    ShowRecInRow(CrntRec, row);
}

// Takes the typed quantity into CrntRec; RowExit passes it on to List. Surplus decimals are
// accepted here, because StoreSet asks about them with the decimals valid at that time.
void TFMQBRCSETGOODS::SuExit()
{
    const int row = sgrBody->Row();
    if (row < sgrBody->FixedRows() || !GridControl->EditMode())
        return;
    if (FLeave == TLeave::F1) {
        edtSu->SetText(FOldValue);
        return;
    }
    if (CrntRec.Seq == 0)
        return;
    Currency su;
    bool ok = true;
    try {
        // An empty cell means zero. Text that cannot be converted throws, which is treated like a
        // quantity out of range: the old text comes back.
        su = edtSu->Text().trimmed().isEmpty() ? Currency() : edtSu->AsCurrency();
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok || !IsSuInRange(su, CrntRec.Keta)) {
        edtSu->SetText(FOldValue);
        if (FLeave == TLeave::Enter)
            edtSu->SetFocus();
        return;
    }
    CrntRec.Su = su;
    sgrBody->SetCells(4, row, SetSuText(su, CrntRec.Keta));
}

// Brings the cursor back to a line that was just left. The record is set after the move, because
// entering a row loads CrntRec afresh. RowExit uses it with a blank record, so the user finds an
// empty line with the cursor on the code.
void TFMQBRCSETGOODS::KeepRow(const TDisp_Rec& Kept, int ACol, int ARow)
{
    if (!sgrBody->isVisible())
        return;
    sgrBody->SetFocus();
    GridControl->SetCellPos(ACol, ARow);
    CrntRec = Kept;
    ShowRecInRow(Kept, ARow);
    if (sgrBody->Col() == 0)
        edtMemberCD->SetText(FixedToStr(Kept.Code));
}

// Decides what becomes of CrntRec when the cursor leaves a line: appended, written over the old
// entry, or dropped. Existing lines keep a changed quantity on any exit but F1.
void TFMQBRCSETGOODS::RowExit(int ARow, int Index, bool IsNew)
{
    if (FLeave == TLeave::F1) {
        // F1 gives the input up: the row is drawn again from List, so a quantity changed from 2 to
        // 3 shows 2 again.
        GridControl->RefreshRow(ARow);
        return;
    }
    if (IsNew) {
        // A new line is taken only when Enter leaves it; a code that is no
        // component, or any other way out, leaves the line empty again.
        if (CrntRec.Seq == 0 || FLeave != TLeave::Enter) {
            // Remembered before CrntRec is blanked. Only Enter on a line without a component pulls
            // the cursor back; a click elsewhere is let through.
            const bool refused = CrntRec.Seq == 0 && FLeave == TLeave::Enter;
            CrntRec = TDisp_Rec();
            GridControl->RefreshRow(ARow);
            if (refused)
                KeepRow(CrntRec, 0, ARow);
            return;
        }
        List->Add(CrntRec);
        GridControl->RefreshAll();
        return;
    }
    if (Index < 0 || Index >= List->Count())
        return;
    const TDisp_Rec old = List->Item<TDisp_Rec>(Index);
    // Writes only real changes; the other fields come with the goods and cannot differ while the
    // sequence number is the same.
    if (old.Seq != CrntRec.Seq || old.Su != CrntRec.Su)
        List->Update(Index, CrntRec);
    GridControl->RefreshRow(ARow);
}

// Enter goes from the code to the quantity and from there to the code of the next line. On a new
// line without a valid component it stays on the code.
void TFMQBRCSETGOODS::ReturnKey(int ACol, int ARow)
{
    if (ACol == 0) {
        if (GridControl->IsNewRow(ARow) && CrntRec.Seq == 0) {
            GridControl->SetCellPos(0, ARow);
            return;
        }
        GridControl->SetCellPos(4, ARow);
        return;
    }
    // RowExit takes a new line over only when it sees this value, so it must be set before the
    // move and cleared after it, or a later mouse move would count as Enter.
    FLeave = TLeave::Enter;
    if (ARow >= GridControl->LastRow()) {
        bool isMax = false;
        GridControl->AddNewRow(0, isMax);
    } else {
        sgrBody->FocusCell(0, ARow + 1, true);
    }
    FLeave = TLeave::None;
}

// F1 walks backwards: from the quantity to the code, from the code to the line above, and from the
// first line to the price choice. With one fixed row, row 1 is that first line.
void TFMQBRCSETGOODS::F1Key(int ACol, int ARow)
{
    if (ACol == 4) {
        GridControl->SetCellPos(0, ARow);
        return;
    }
    if (ARow <= sgrBody->FixedRows()) {
        // Above the first line: the price choice.
        if (LeaveGrid()) {
            const int k = SelectedKind();
            rdoKind[k]->setFocus();
        }
        return;
    }
    FLeave = TLeave::F1;
    Word k = VK_UP;
    GridControl->GridKeyDown(k, {});
    FLeave = TLeave::None;
}

// Moves the focus to the dummy panel so that the exit handlers of cell and row run now. They may
// pull the focus back into the grid, so the result comes from where the focus really is; on false
// the caller has to stop.
bool TFMQBRCSETGOODS::LeaveGrid()
{
    if (!GridControl->IsInGrid(QApplication::focusWidget()))
        return true;
    DummyPanel()->setFocus();
    return !GridControl->IsInGrid(QApplication::focusWidget());
}

void TFMQBRCSETGOODS::PickSetGoods()
{
    // An open set is stored before another is chosen. If the store is refused, the set stays on
    // the screen and the list does not open.
    if (FLoaded && IsUpdatable() && !StoreSet())
        return;
    // A successful store has already returned to code entry and cleared FLoaded; this covers the
    // set that was open for viewing only.
    if (FLoaded)
        CodeEntryMode();
    QString code;
    const Word r = OnPickGoods ? OnPickGoods(code) : 0;
    if (r == 13) {
        edtGoodsCD->SetText(code);
        EnterSetCode();
        return;
    }
    if (r == 121) {
        RetKey = 121;
        Close();
        return;
    }
    edtGoodsCD->SetFocus();
}

// Appends several goods chosen from the list, each with quantity zero. It works on the new line
// only.
void TFMQBRCSETGOODS::PickMembers()
{
    const int row = sgrBody->Row();
    if (!GridControl->EditMode() || !GridControl->IsNewRow(row))
        return;
    QStringList seqs;
    if (!OnPickGoodsMulti || OnPickGoodsMulti(seqs) != 13) {
        sgrBody->SetFocus();
        return;
    }
    // The new row is left empty first, so that the chosen goods follow the
    // components in the list.
    CrntRec = TDisp_Rec{};
    // The cells are emptied through the same handler the grid uses. With CrntRec blank as well,
    // RowExit has nothing to append when LeaveGrid runs next.
    GridControl->OnClearRow(sgrBody, -1, row, 0, true);
    if (!LeaveGrid())
        return;
    bool skipped = false;
    int first = -1;
    for (const QString& s : seqs) {
        const QString code = MasterStoreConn()
                                 ->ExecSQLScalar(QStringLiteral("SELECT GOODS_CD FROM QB_GODSMSTR WHERE GOODS_SEQ = :S"), {s.toInt()})
                                 .toString();
        TDisp_Rec r{};
        int isSet = 0, knd = 0;
        // Goods that no longer exist or are not linked to the current link code are passed over
        // silently; sets are counted in skipped and reported once after the loop.
        if (!ReadGoods(code, r, isSet, knd))
            continue;
        if (isSet == 1 || r.Seq == SetGoodsSEQ) {
            skipped = true;
            continue;
        }
        r.Su = Currency();
        const int at = List->Add(r);
        if (first < 0)
            first = at;
    }
    GridControl->RefreshAll();
    if (skipped)
        ErrorMessage(QStringLiteral("セット商品は構成商品に登録できません。"), {dbkOk}, dbkOk, 462);
    sgrBody->SetFocus();
    // The cursor goes to the quantity of the first goods added, as that is still to be entered. If
    // none was added it returns to the code of the last row.
    GridControl->SetCellPos(first >= 0 ? 4 : 0, first >= 0 ? GridControl->IndexToRow(first) : GridControl->LastRow());
}

// Deletes the line under the cursor after a question whose default is No. The new line is no entry
// of List and cannot be deleted. The database changes only with the next store.
void TFMQBRCSETGOODS::DeleteMember()
{
    const int row = sgrBody->Row();
    if (!GridControl->EditMode() || GridControl->IsNewRow(row))
        return;
    const int index = GridControl->RowToIndex(row);
    if (index < 0 || index >= List->Count())
        return;
    const TDisp_Rec r = List->Item<TDisp_Rec>(index);
    if (ConfirmMessage(QStringLiteral("%1：%2を削除しますか？").arg(FixedToStr(r.Code), FixedToStr(r.Name)), {dbkYes, dbkNo},
                       dbkNo)
        == dmrYes)
        GridControl->DeleteRow(row);
    sgrBody->SetFocus();
}

// Always returns false, so that a check can end StoreSet with it directly. It serves both before
// and inside the transaction, hence the test for an open one.
bool TFMQBRCSETGOODS::StopStore(TFDConnection* Conn)
{
    // A store stopped by a check leaves nothing written; the trace log
    // keeps the stop, the user has been told already.
    if (Conn && Conn->InTransaction())
        Conn->RollbackAll();
    WriteErrorLog(this, EAbort());
    return false;
}

// Checks each line, then replaces the stored set. It returns true only after the commit, when the
// form is back in code entry; on false the set stays open for correction.
bool TFMQBRCSETGOODS::StoreSet()
{
    if (!IsUpdatable())
        return false;
    if (!FLoaded || SetGoodsSEQ == 0) {
        ErrorMessage(QStringLiteral("セット構成商品が入力されていません。"), {dbkOk}, dbkOk, 461);
        return false;
    }
    if (!LeaveGrid())
        return false;
    // Every component is checked, and the truncation asked, before
    // anything is written.
    TFDConnection* conn = nullptr;
    try {
        conn = MasterStoreConn();
        for (int i = 0; i < List->Count(); ++i) {
            TDisp_Rec r = List->Item<TDisp_Rec>(i);
            TFDQuery q(nullptr);
            q.ConnectionName = DMConnectionName();
            q.SQL->SetText(QStringLiteral("SELECT UR_SURYO_KETA, IS_SET_GOODS FROM QB_GODSMSTR WHERE GOODS_SEQ = :S"));
            q.ParamByName(QStringLiteral("S"))->AsInteger = r.Seq;
            q.Open();
            // The decimals are read again, as the master may have changed since the line was
            // loaded. If the goods are not found, the line's own decimals apply and they do not
            // count as a set.
            const int keta = q.Eof() ? r.Keta : std::clamp(q.Fields(0)->GetAsInteger(), 0, 4);
            const int isSet = q.Eof() ? 0 : q.Fields(1)->GetAsInteger();
            q.Close();
            const int row = GridControl->IndexToRow(i);
            if (!IsSuInRange(r.Su, keta)) {
                ErrorMessage(QStringLiteral("構成商品の数量が有効桁数を超えています。"), {dbkOk}, dbkOk, 464);
                sgrBody->SetFocus();
                GridControl->SetCellPos(4, row);
                return StopStore(conn);
            }
            // With one decimal allowed, 1.25 raises the question: Yes cuts it to 1.2 in List at
            // once, No puts the cursor on that quantity and writes nothing.
            if (SetHasMoreDecimals(r.Su, keta)) {
                if (ConfirmMessage(QStringLiteral("構成商品の数量が商品台帳上の小数桁数を超えています。\n"
                                                  "設定した桁数未満は切り捨てられます。よろしいですか？"),
                                   {dbkYes, dbkNo}, dbkNo)
                    != dmrYes) {
                    sgrBody->SetFocus();
                    GridControl->SetCellPos(4, row);
                    return StopStore(conn);
                }
                r.Su = SetCutSu(r.Su, keta);
                r.Keta = keta;
                List->Update(i, r);
                GridControl->RefreshRow(row);
            }
            if (isSet == 1) {
                ErrorMessage(QStringLiteral("セット商品は構成商品に登録できません。"), {dbkOk}, dbkOk, 465);
                sgrBody->SetFocus();
                GridControl->SetCellPos(0, row);
                return StopStore(conn);
            }
        }
    } catch (const std::exception& E) {
        ShowMasterDbError(conn, E, 466, 467);
        return false;
    }
    const int kind = SelectedKind();
    int badRow = -1;
    try {
        conn->StartTransaction();
        // The old lines are removed and all are inserted again, so deleted, added and moved lines
        // need no comparison. The transaction keeps the old set if an insert fails.
        conn->ExecSQL(QStringLiteral("DELETE FROM QB_GODSSET WHERE SET_GOODS_SEQ = :S"), {SetGoodsSEQ});
        for (int i = 0; i < List->Count(); ++i) {
            const TDisp_Rec r = List->Item<TDisp_Rec>(i);
            // Made a set on another workstation since the check above.
            if (conn->ExecSQLScalar(QStringLiteral("SELECT IS_SET_GOODS FROM QB_GODSMSTR WHERE GOODS_SEQ = :S"), {r.Seq}).toInt()
                == 1)
                throw ESetGoodsMember(i);
            // SET_EDA_NO is the list position plus one, so the third line gets 3. The quantity
            // goes in as the raw value that LoadSet reads back.
            conn->ExecSQL(QStringLiteral("INSERT INTO QB_GODSSET (SET_GOODS_SEQ, SET_EDA_NO, GOODS_SEQ, GOODS_SU) VALUES (:P, :E, :S, :U)"),
                          {SetGoodsSEQ, i + 1, r.Seq, QVariant::fromValue<qint64>(r.Su.Raw())});
        }
        const bool any = List->Count() > 0;
        // An empty list dissolves the set: the goods lose the set flag and the price kind returns
        // to 0. Otherwise the flag is set, also for goods that were no set before.
        conn->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_SET_GOODS = :I, KND_SET_GOODS_PRC_DEF = :K WHERE GOODS_SEQ = :S"),
                      {any ? 1 : 0, any ? kind : 0, SetGoodsSEQ});
        DMQB_MASTER->SetMasterUpdate(false);
        WriteMasterLog(MenuString(), QStringLiteral("セット商品"));
        conn->Commit();
    } catch (const ESetGoodsMember& E) {
        badRow = E.FRow;
        ErrorMessage(QStringLiteral("セット商品は構成商品に登録できません。"), {dbkOk}, dbkOk, 465);
        StopStore(conn);
    } catch (const std::exception& E) {
        ShowMasterDbError(conn, E, 466, 467);
        return false;
    }
    // The cursor is moved only after the transaction has ended; List is unchanged, so the index
    // still leads to the refused line.
    if (badRow >= 0) {
        sgrBody->SetFocus();
        GridControl->SetCellPos(0, GridControl->IndexToRow(badRow));
        return false;
    }
    CodeEntryMode();
    return true;
}

void TFMQBRCSETGOODS::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    CodeEntryMode();
}

void TFMQBRCSETGOODS::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // FlgInit lets this happen on the first activation only; the form is activated again whenever
    // a dialog over it closes.
    if (!FlgInit)
        return;
    FlgInit = false;
    // The goods list opens at once, as "一覧".
    QMetaObject::invokeMethod(this, [this] { PickSetGoods(); }, Qt::QueuedConnection);
}

// Reads the open set again from the database and drops unstored edits without asking. Edit mode
// goes off first, since LoadSet replaces the list beneath the grid and turns the mode on again
// itself.
void TFMQBRCSETGOODS::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    if (!FLoaded || !IsUpdatable())
        return;
    GridControl->SetEditMode(false);
    LoadSet(FSetCode);
}

// Distributes keys pressed without a modifier by state: code entry, open set, cursor in the grid.
// Setting Key to 0 marks it as used; keys that fall out of the switch go on to the base form.
void TFMQBRCSETGOODS::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = QApplication::focusWidget();
    const bool inGrid = GridControl->IsInGrid(f);
    if (Shift.Empty()) {
        switch (Key) {
        case VK_F4:
            Key = 0;
            // F4 has three meanings: in code entry it opens the typed code, in a set open for
            // viewing it goes back to code entry, and in an editable set it stores.
            if (!FLoaded) {
                if (!IsUpdatable())
                    return;
                if (TrimRightZen(edtGoodsCD->Text()).isEmpty())
                    ErrorMessage(QStringLiteral("セット構成商品が入力されていません。"), {dbkOk}, dbkOk, 461);
                else
                    EnterSetCode();
                return;
            }
            if (!IsUpdatable()) {
                CodeEntryMode(); // "確認終了"
                return;
            }
            StoreSet();
            return;
        case VK_F5:
            Key = 0;
            if (!FLoaded)
                PickSetGoods();
            else if (inGrid && GridControl->IsNewRow(sgrBody->Row()))
                PickMembers();
            return;
        case VK_F10:
            Key = 0;
            if (!FlgDspF10)
                return;
            // LeaveGrid comes before IsChanged, so that the last input counts. Answering No closes
            // the form without storing; answering Yes closes it only if the store succeeds.
            if (FLoaded && IsUpdatable()) {
                if (!LeaveGrid())
                    return;
                if (IsChanged() && ConfirmMessage(QStringLiteral("更新しますか？"), {dbkYes, dbkNo}, dbkYes) == dmrYes
                    && !StoreSet())
                    return; // what failed to store stays on the screen
            }
            RetKey = 121;
            Close();
            return;
        case VK_RETURN:
            if (f == edtGoodsCD) {
                Key = 0;
                EnterSetCode();
                return;
            }
            // Enter on a price choice goes to the code of the first line. Enter inside the grid is
            // not handled here but in FormKeyPress.
            for (int k = 0; k < 3; ++k)
                if (f == rdoKind[k]) {
                    Key = 0;
                    sgrBody->SetFocus();
                    GridControl->SetCellPos(0, GridControl->IndexToRow(0));
                    return;
                }
            break;
        case VK_F1:
            if (inGrid) {
                SetLastKey(VK_F1);
                // Set before the grid sees the key, because the exit handlers run while
                // GridKeyDown moves the cursor.
                FLeave = TLeave::F1;
                GridControl->GridKeyDown(Key, Shift);
                FLeave = TLeave::None;
                return;
            }
            break;
        default:
            if (inGrid) {
                GridControl->GridKeyDown(Key, Shift);
                if (Key == 0)
                    return;
            }
            break;
        }
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

// Enter reaches the grid through the key press, with FLeave set so that MemberExit and SuExit hold
// the cursor on refused input and RowExit accepts a new line.
void TFMQBRCSETGOODS::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_011::FormKeyPress(Sender, Key);
    if (Key == 13 && GridControl->IsInGrid(QApplication::focusWidget())) {
        FLeave = TLeave::Enter;
        GridControl->GridKeyPress(Key);
        FLeave = TLeave::None;
    }
}

void TFMQBRCSETGOODS::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // The grid is created after the other controls placed below, so once it exists they do too.
    // Without this test a resize during construction would reach controls not yet made.
    if (!sgrBody)
        return;
    // Everything is placed relative to the header panel, or to 80 without one; the grid then
    // begins at 80 + 126 = 206.
    const int top = pnlHead ? pnlHead->y() + pnlHead->height() + 6 : 80;
    if (auto* l = findChild<TLabel*>(QStringLiteral("lblGoods")))
        l->setGeometry(12, top + 4, 80, 20);
    edtGoodsCD->SetBounds(96, top, 160, 26);
    btnGoods->SetBounds(262, top, 60, 26);
    pnlGoodsNM->SetBounds(330, top, 360, 26);
    pnlGoodsType->SetBounds(696, top, 220, 26);
    grpKind->setGeometry(12, top + 34, 700, 54);
    btnKaisetsu->SetBounds(600, 20, 80, 26);
    msbSetGoods->SetBounds(12, top + 92, 700, 28);
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() - 4 : height() - 80;
    const int gridTop = top + 126;
    // The grid takes the height left above the guide panel, but at least 60, so a very small
    // window cannot give it a negative height.
    sgrBody->SetBounds(12, gridTop, 1010, std::max(60, bottom - gridTop));
}
