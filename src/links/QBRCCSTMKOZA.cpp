#include "links/QBRCCSTMKOZA.h"

#include "controls/ssEdit.h"
#include "controls/ssKanaConv.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "masters/QBDMBank.h"
#include "masters/QBSLBANK.h"
#include "masters/QBSLKOZA.h"
#include "masters/QBMasterStore.h"
#include "masters/QBSLListParts.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QGroupBox>
#include <QTimer>
#include <memory>

namespace {

const int kDestKinds[] = {1, 2, 5, 9};
const QString kCstmLockId = QStringLiteral("CSTMKOZAMN");
const char* const kSireSortCols[] = {"CSTM_CD", "INITIAL_WORD", "CSTM_NM", "BRANCH_NM"};

QString CkzFmt(int V, int Digits)
{
    return QStringLiteral("%1").arg(V, Digits, 10, QLatin1Char('0'));
}

} // namespace

TFMQBRCCSTMKOZA::TFMQBRCCSTMKOZA(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBRCCSTMKOZA"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCCSTMKOZA"));
    SetCaption(QStringLiteral("仕入先の振込元・振込先"));
    SetClientSize(1100, 660);
    KeyPreview = true;
    TabSire = new TssTabControl(this, this);
    TabSire->SetName(QStringLiteral("TabSire"));
    for (const QString& c : QBBankTabs::Captions())
        TabSire->AddTab(c);
    TabSire->SetTabIndex(0);
    TabSire->setFocusPolicy(Qt::NoFocus);
    TabSire->OnChange = [this](TObject*) {
        FcurrCD = 0;
        LoadList();
        // 修正 and 取消 only while the new tab lists someone.
        SetButtons();
    };
    dbgSire = new TssStringGrid(this, this);
    dbgSire->SetName(QStringLiteral("dbgSire"));
    dbgSire->SetColCount(4);
    dbgSire->SetFixedCols(0);
    dbgSire->SetFixedRows(1);
    dbgSire->SetRowCount(2);
    dbgSire->SetOptions(dbgSire->Options() << goRowSelect);
    const QStringList titles{QStringLiteral("コード"), QStringLiteral("頭"), QStringLiteral("仕入先名"), QStringLiteral("営業所名")};
    const int widths[] = {64, 30, 220, 180};
    for (int c = 0; c < 4; ++c) {
        dbgSire->SetCells(c, 0, titles[c]);
        dbgSire->SetColWidths(c, widths[c]);
    }
    dbgSire->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = -1, r = -1;
        dbgSire->MouseToCell(X, Y, c, r);
        if (r == 0 && c >= 0)
            TitleClick(c);
    };
    // Whatever moves the row (a click, a key, the wheel, paging), the
    // supplier it lands on is the one shown: 修正 edits the row's supplier
    // with what the fields hold, so they must never lag behind the grid.
    // While the list is being rebuilt the row moves through stale rows;
    // the rebuild shows its supplier once it is done.
    dbgSire->OnEnterCell = [this](TObject*, int, int) {
        if (FisDspMode == 1 && !FListing)
            ShowCurrent();
    };
    dbgSire->OnDblClick = [this](TObject*) {
        if (FisDspMode == 1 && FIsCanUpdate)
            EnterEdit();
    };

    auto label = [this](TLabel*& L, const char* Name, int X, int Y, int W) {
        L = new TLabel(this, this);
        L->SetName(QString::fromLatin1(Name));
        L->SetBounds(X, Y, W, 24);
    };
    auto caption = [this](const QString& C, int X, int Y) {
        auto* l = new TLabel(this, this);
        l->SetCaption(C);
        l->SetBounds(X, Y, 100, 24);
    };
    // Text fields are limited in Shift-JIS bytes (display columns); the
    // codes take digits only and show their leading zeros.
    auto place = [this](TssEdit* E, const char* Name, int X, int Y, int W, const QString& Hint) {
        E->SetName(QString::fromLatin1(Name));
        E->SetBounds(X, Y, W, 24);
        E->setProperty("QBHint", Hint);
    };
    auto edit = [this, place](TssEdit*& E, const char* Name, int X, int Y, int W, int Max, const QString& Hint,
                              TInputMode Mode) {
        E = new TssEdit(this, this);
        place(E, Name, X, Y, W, Hint);
        E->SetInputMode(Mode);
        E->SetMaxLenMoji(Max);
        if (Mode == imNumeric) {
            E->SetMaxLenSeisu(Max);
            E->SetMaxLenSyosu(0);
            E->SetNumSpaceOK(true);
            E->SetNumFormat(QString(Max, u'0'));
        }
    };
    auto button = [this](TssButton*& B, const char* Name, const QString& C, int X, int Y, int W, bool Focus) {
        B = new TssButton(this, this);
        B->SetName(QString::fromLatin1(Name));
        B->SetCaption(C);
        B->SetBounds(X, Y, W, 28);
        if (!Focus)
            B->setFocusPolicy(Qt::NoFocus);
    };
    // The two groups stand behind the fields they frame.
    auto group = [this](QGroupBox*& G, const char* Name, const QString& Title, int X, int Y, int W, int H) {
        G = new QGroupBox(Title, this);
        G->setObjectName(QString::fromLatin1(Name));
        G->setGeometry(X, Y, W, H);
        G->lower();
    };
    group(gbxMoto, "gbxMoto", QStringLiteral("振込元口座"), 550, 84, 520, 110);
    group(gbxSaki, "gbxSaki", QStringLiteral("振込先口座"), 550, 196, 520, 210);
    {
        // The destination's light grey fills its group inside the frame.
        auto* back = new TPanel(this, gbxSaki);
        back->SetName(QStringLiteral("pnlSakiBack"));
        back->SetBevelOuter(TPanelBevel::bvNone);
        back->SetColor(TColor(0xEEEEEE));
        back->setGeometry(3, 20, gbxSaki->width() - 6, gbxSaki->height() - 23);
    }
    label(lblCstm, "lblCstm", 560, 60, 520);
    cbxJisya = new TCheckBox(this, this);
    cbxJisya->SetName(QStringLiteral("cbxJisya"));
    cbxJisya->SetCaption(QStringLiteral("「自社銀行口座情報」で登録した主たる振込元口座"));
    cbxJisya->SetBounds(560, 100, 420, 24);
    label(pnlJiBank, "pnlJiBank", 560, 130, 200);
    label(pnlJiSiten, "pnlJiSiten", 770, 130, 200);
    label(pnlJiKind, "pnlJiKind", 560, 158, 120);
    label(pnlJiNo, "pnlJiNo", 690, 158, 200);
    button(btnJi, "btnJi", QStringLiteral("一覧"), 990, 130, 60, false);
    caption(QStringLiteral("銀行"), 560, 210);
    edit(edtSaBankCD, "edtSaBankCD", 660, 210, 50, 4, QStringLiteral("振込先銀行"), imNumeric);
    label(edtSaBankNM, "edtSaBankNM", 716, 210, 250);
    button(btnBankList, "btnBankList", QStringLiteral("一覧"), 990, 210, 60, false);
    caption(QStringLiteral("支店"), 560, 242);
    edit(edtSitenNo, "edtSitenNo", 660, 242, 40, 3, QStringLiteral("振込先銀行の支店"), imNumeric);
    label(edtSitenNM, "edtSitenNM", 716, 242, 250);
    button(btnSitenList, "btnSitenList", QStringLiteral("一覧"), 990, 242, 60, false);
    caption(QStringLiteral("預金種目"), 560, 274);
    cmbUriTaxRit = new TComboBox(this, this);
    cmbUriTaxRit->SetName(QStringLiteral("cmbUriTaxRit"));
    cmbUriTaxRit->SetBounds(660, 274, 160, 24);
    // The kind is picked from its list only: a typed text would be none of
    // the kinds the account can have.
    cmbUriTaxRit->SetStyle(csDropDownList);
    caption(QStringLiteral("口座番号"), 560, 306);
    edit(edtKouzaNo, "edtKouzaNo", 660, 306, 90, 7, QStringLiteral("振込先銀行の口座番号"), imX_Hankaku);
    edtKouzaNo->setAlignment(Qt::AlignRight);
    caption(QStringLiteral("口座名義"), 560, 338);
    {
        auto* name = new TssKanaEdit(this, this);
        edtKouzaMeigi = name;
        place(name, "edtKouzaMeigi", 660, 338, 300, QStringLiteral("振込先銀行の口座名義"));
        name->SetInputMode(imX_Konzai);
        name->SetMaxLenMoji(32);
    }
    caption(QStringLiteral("口座名義ｶﾅ"), 560, 370);
    edit(edtKouzaMeigiKana, "edtKouzaMeigiKana", 660, 370, 360, 40, QStringLiteral("振込先銀行の口座名義ｶﾅ"), imX_Kana);
    // What the input method reads of the typed holder name goes to its
    // reading.
    static_cast<TssKanaEdit*>(edtKouzaMeigi)->SetKanaOut(edtKouzaMeigiKana);
    button(btnOK, "btnOK", QStringLiteral("ＯＫ"), 860, 420, 96, true);
    button(btnCancel, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 964, 420, 96, true);

    for (TssEdit* e : {edtSaBankCD, edtSitenNo, edtKouzaNo, edtKouzaMeigi, edtKouzaMeigiKana}) {
        e->OnEnter = [this, e](TObject*) {
            FOld = e->Text();
            if (e == edtKouzaMeigi)
                FOldKana = edtKouzaMeigiKana->Text();
            DspGuideMessage(e->property("QBHint").toString() + QStringLiteral("を入力してください。"));
        };
        e->OnExit = [this, e](TObject*) { FieldExit(e); };
    }
    edtKouzaMeigi->OnChange = [this](TObject*) {
        if (edtKouzaMeigi->Text().isEmpty())
            edtKouzaMeigiKana->Clear();
    };
    edtSaBankCD->OnChange = [this](TObject*) {
        if (FisDspMode == 0)
            SetEntryEnabled(true);
    };
    cmbUriTaxRit->OnEnter = [this](TObject*) {
        FOldKind = cmbUriTaxRit->ItemIndex();
        DspGuideMessage(QStringLiteral("振込先銀行の預金種目を選択してください。"));
    };
    cmbUriTaxRit->OnExit = [this](TObject*) {
        // Left by F1 the kind gets back its entry value, as every field does.
        if (LastKey() == VK_F1)
            cmbUriTaxRit->SetItemIndex(FOldKind);
        else if (cmbUriTaxRit->ItemIndex() != FOldKind)
            edtKouzaNo->Clear();
    };
    // F1 has no field before the check box: it is not offered there, and
    // F10 then closes without asking.
    cbxJisya->OnEnter = [this](TObject*) {
        DspGuideMessage(QStringLiteral("「自社銀行口座情報」で設定した「主たる振込元口座」どおりとするかどうかを選択してください。"));
        if (FisDspMode == 0) {
            btnF1->SetCaption(QString());
            btnF1->SetEnabled(false);
        }
    };
    cbxJisya->OnExit = [this](TObject*) {
        if (FisDspMode == 0) {
            btnF1->SetCaption(QStringLiteral("前項目"));
            btnF1->SetEnabled(true);
        }
    };
    cbxJisya->OnClick = [this](TObject*) { JisyaToggled(); };
    btnJi->OnClick = [this](TObject*) { JiListClick(); };
    btnBankList->OnClick = [this](TObject*) { BankListClick(); };
    btnSitenList->OnClick = [this](TObject*) { SitenListClick(); };
    btnOK->OnClick = [this](TObject*) { Save(); };
    btnCancel->OnClick = [this](TObject*) { EnterBrowse(); };
    btnF2->OnClick = [this](TObject*) {
        if (FisDspMode == 1)
            BrowseMove(VK_PRIOR);
        else if (focusWidget() == cbxJisya && !cbxJisya->Checked())
            JiListClick();
        else if (focusWidget() == edtSaBankCD)
            BankListClick();
        else if (focusWidget() == edtSitenNo)
            SitenListClick();
    };
    btnF3->OnClick = [this](TObject*) {
        if (FisDspMode == 1)
            BrowseMove(VK_NEXT);
    };
    btnF4->OnClick = [this](TObject*) {
        if (FisDspMode == 0)
            Save();
    };
    btnF6->OnClick = [this](TObject*) {
        if (FisDspMode == 1) {
            // Setting the index is silent: the list follows the new tab here.
            TabSire->SetTabIndex((TabSire->TabIndex() + 1) % QBBankTabs::kCount);
            TabSire->Change();
        }
    };
    btnF10->OnClick = [this](TObject*) {
        if (FisDspMode == 0 && focusWidget() != cbxJisya) {
            const auto a = ConfirmMessageW(QStringLiteral("更新しますか？"), kBtnYesNo, kDefYes);
            if (a == dmrYes && !Save())
                return;
        }
        FRetKey = 121;
        Close();
    };
    btnTb2->OnClick = [this](TObject*) { EnterEdit(); };
    btnTb3->OnClick = [this](TObject*) { DeleteCurrent(); };
    FormResize(this);
    DoCreate();
}

TFMQBRCCSTMKOZA::~TFMQBRCCSTMKOZA()
{
    DoDestroy();
}

Word TFMQBRCCSTMKOZA::Execute()
{
    FcurrCD = 0;
    FisDspMode = 1;
    FjisyaBankSeq = 0;
    FRetKey = 0;
    if (MenuString().isEmpty())
        SetMenuString(QStringLiteral("D2_4"));
    FIsCanUpdate = CanUpdateMenu(MenuString());
    ShowModal();
    return FRetKey;
}

void TFMQBRCCSTMKOZA::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    if (FActivated)
        return;
    FActivated = true;
    EnterBrowse();
}

void TFMQBRCCSTMKOZA::LoadList()
{
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    QVariantList values{TLK_EXEINFO.LinkCd};
    auto bind = [&values](const QVariant& V) {
        values << V;
        return QStringLiteral(":P%1").arg(values.size());
    };
    QString cond;
    const int tab = TabSire->TabIndex();
    const QStringList& b = QBSLList::KanaRowBounds();
    // The index is two characters: the blank tab takes at most two blanks.
    if (tab >= 1 && tab <= 10)
        cond = QStringLiteral(" AND %1 <= M.INITIAL_WORD AND M.INITIAL_WORD < %2").arg(bind(b.at(tab - 1)), bind(b.at(tab)));
    else if (tab == 11)
        cond = QStringLiteral(" AND M.INITIAL_WORD <= %1").arg(bind(QStringLiteral("  ")));
    else if (tab == 12)
        cond = QStringLiteral(" AND (M.INITIAL_WORD < %1 OR M.INITIAL_WORD >= %2) AND M.INITIAL_WORD > %3")
                   .arg(bind(b.first()), bind(b.last()), bind(QStringLiteral("  ")));
    QString sort = QStringLiteral("CSTM_CD");
    for (const char* c : kSireSortCols)
        if (SortName == QLatin1String(c))
            sort = SortName;
    const QString dir = SortFlg == 1 ? QString() : QStringLiteral(" DESC");
    QString order = QStringLiteral("M.") + sort + dir;
    if (sort != QLatin1String("CSTM_CD"))
        order += QStringLiteral(", M.CSTM_CD") + dir;
    q.SQL->SetText(QStringLiteral("SELECT M.CSTM_CD, M.INITIAL_WORD, M.CSTM_NM, M.BRANCH_NM, K.CSTM_CD AS K_CD, K.BANK_CD, "
                                  "K.BANK_BO_CD, K.KND_YOKIN, K.KOUZA_NO, K.KOUZA_NM, K.KOUZA_KANA, K.IS_JISYA_MAIN_SEQ, "
                                  "K.JISYA_BANK_SEQ FROM QB_SIREMSTR M INNER JOIN QB_SIRELINK L ON L.CSTM_CD = M.CSTM_CD AND "
                                  "L.LINK_CD = :P1 LEFT JOIN QB_CSTMKOZA K ON K.IS_TOKUISAKI = 0 AND K.CSTM_CD = M.CSTM_CD AND "
                                  "K.KOUZA_ID = 1 WHERE M.CSTM_CD <> 999999%1 ORDER BY %2")
                       .arg(cond, order));
    for (int i = 0; i < values.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1))->Value = values[i];
    q.Open();
    Rows.clear();
    auto i = [&q](const char* F) { return q.FieldByName(QString::fromLatin1(F))->AsInteger(); };
    auto s = [&q](const char* F) { return q.FieldByName(QString::fromLatin1(F))->AsString(); };
    for (; !q.Eof(); q.Next()) {
        TRow r;
        r.CSTM_CD = i("CSTM_CD");
        r.INITIAL_WORD = s("INITIAL_WORD");
        r.CSTM_NM = s("CSTM_NM");
        r.BRANCH_NM = s("BRANCH_NM");
        r.HasKoza = !q.FieldByName(QStringLiteral("K_CD"))->IsNull;
        if (r.HasKoza) {
            r.BANK_CD = i("BANK_CD");
            r.BANK_BO_CD = i("BANK_BO_CD");
            r.KND_YOKIN = i("KND_YOKIN");
            r.KOUZA_NO = s("KOUZA_NO");
            r.KOUZA_NM = s("KOUZA_NM");
            r.KOUZA_KANA = s("KOUZA_KANA");
            r.IS_JISYA_MAIN_SEQ = i("IS_JISYA_MAIN_SEQ");
            r.JISYA_BANK_SEQ = i("JISYA_BANK_SEQ");
        }
        Rows << r;
    }
    q.Close();
    FListing = true;
    dbgSire->SetRowCount(std::max<int>(1, int(Rows.size())) + 1);
    for (int c = 0; c < 4; ++c)
        dbgSire->SetCells(c, 1, QString());
    int at = 0;
    for (int k = 0; k < Rows.size(); ++k) {
        dbgSire->SetCells(0, k + 1, CkzFmt(Rows[k].CSTM_CD, 6));
        dbgSire->SetCells(1, k + 1, Rows[k].INITIAL_WORD);
        dbgSire->SetCells(2, k + 1, Rows[k].CSTM_NM);
        dbgSire->SetCells(3, k + 1, Rows[k].BRANCH_NM);
        if (Rows[k].CSTM_CD == FcurrCD)
            at = k;
    }
    dbgSire->SetRow(at + 1);
    FListing = false;
    ShowCurrent();
}

int TFMQBRCCSTMKOZA::MainSeq()
{
    const QVariant v = MasterStoreConn()->ExecSQLScalar(QStringLiteral(
        "SELECT FIRST 1 M.BANK_SEQ FROM QB_BANKMSTR M INNER JOIN QB_BANKCPNY C ON C.BANK_CD = M.BANK_CD INNER JOIN "
        "QB_BANKBROF B ON B.BANK_CD = M.BANK_CD AND B.BANK_BO_CD = M.BANK_BO_CD WHERE M.IS_MAIN_KOUZA = 1 ORDER BY M.BANK_SEQ"));
    return v.isNull() ? 0 : v.toInt();
}

bool TFMQBRCCSTMKOZA::ShowSource(int Seq)
{
    for (TLabel* l : {pnlJiBank, pnlJiSiten, pnlJiKind, pnlJiNo})
        l->SetCaption(QString());
    FjisyaBankSeq = 0;
    if (Seq <= 0)
        return false;
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT M.KND_YOKIN, M.KOUZA_NO, C.BANK_CO_NM, B.BANK_BO_NM FROM QB_BANKMSTR M INNER JOIN "
                                  "QB_BANKCPNY C ON C.BANK_CD = M.BANK_CD INNER JOIN QB_BANKBROF B ON B.BANK_CD = M.BANK_CD AND "
                                  "B.BANK_BO_CD = M.BANK_BO_CD WHERE M.BANK_SEQ = :S"));
    q.ParamByName(QStringLiteral("S"))->AsInteger = Seq;
    q.Open();
    if (q.Eof())
        return false;
    pnlJiBank->SetCaption(q.FieldByName(QStringLiteral("BANK_CO_NM"))->AsString());
    pnlJiSiten->SetCaption(q.FieldByName(QStringLiteral("BANK_BO_NM"))->AsString());
    pnlJiKind->SetCaption(DMQB_MASTER ? DMQB_MASTER->KouzaName(q.FieldByName(QStringLiteral("KND_YOKIN"))->AsInteger())
                                      : QString());
    pnlJiNo->SetCaption(q.FieldByName(QStringLiteral("KOUZA_NO"))->AsString());
    FjisyaBankSeq = Seq;
    return true;
}

void TFMQBRCCSTMKOZA::CrearData(bool BNM, int Item)
{
    if (BNM)
        edtSaBankNM->SetCaption(QString());
    edtSitenNo->Clear();
    edtSitenNM->SetCaption(QString());
    edtKouzaNo->Clear();
    edtKouzaMeigi->Clear();
    edtKouzaMeigiKana->Clear();
    cmbUriTaxRit->Clear();
    const QString b = edtSaBankCD->Text().trimmed();
    const bool post = !b.isEmpty() && IsCode9900(b.toInt());
    for (int k : kDestKinds)
        if (!(post && k == 9))
            cmbUriTaxRit->AddItem(DMQB_MASTER ? DMQB_MASTER->KouzaNameLong(k) : QString::number(k));
    cmbUriTaxRit->SetItemIndex(Item);
}

int TFMQBRCCSTMKOZA::KindOfItem() const
{
    const int i = cmbUriTaxRit->ItemIndex();
    return i >= 0 && i < 4 ? kDestKinds[i] : 0;
}

void TFMQBRCCSTMKOZA::ShowCurrent()
{
    const int i = dbgSire->Row() - 1;
    lblCstm->SetCaption(QString());
    edtSaBankCD->Clear();
    edtSaBankNM->SetCaption(QString());
    CrearData(true, -1);
    // Browsing, the current supplier is the row the user is on: a refresh
    // comes back to it.
    if (FisDspMode == 1)
        FcurrCD = i >= 0 && i < Rows.size() ? Rows[i].CSTM_CD : 0;
    if (i < 0 || i >= Rows.size()) {
        ShowSource(0);
        cbxJisya->SetChecked(true);
        return;
    }
    const TRow& r = Rows[i];
    lblCstm->SetCaption(QStringLiteral("%1 %2 %3").arg(CkzFmt(r.CSTM_CD, 6), r.CSTM_NM, r.BRANCH_NM));
    if (r.HasKoza) {
        edtSaBankCD->SetText(CkzFmt(r.BANK_CD, 4));
        QString nm, kana;
        if (DMQB_MASTER && DMQB_MASTER->GetName_BANKCPNY(r.BANK_CD, nm, kana))
            edtSaBankNM->SetCaption(nm);
        CrearData(false, -1);
        edtSitenNo->SetText(CkzFmt(r.BANK_BO_CD, 3));
        if (DMQB_MASTER && DMQB_MASTER->GetName_BANKBROF(r.BANK_CD, r.BANK_BO_CD, nm, kana))
            edtSitenNM->SetCaption(nm);
        for (int k = 0; k < 4; ++k)
            if (kDestKinds[k] == r.KND_YOKIN)
                cmbUriTaxRit->SetItemIndex(k);
        edtKouzaNo->SetText(r.KOUZA_NO.trimmed());
        edtKouzaMeigi->SetText(r.KOUZA_NM);
        edtKouzaMeigiKana->SetText(r.KOUZA_KANA);
    }
    const bool followMain = !r.HasKoza || r.IS_JISYA_MAIN_SEQ == 1;
    cbxJisya->SetChecked(followMain);
    ShowSource(followMain ? MainSeq() : r.JISYA_BANK_SEQ);
}

void TFMQBRCCSTMKOZA::SetEntryEnabled(bool On)
{
    cbxJisya->setEnabled(On);
    btnJi->setEnabled(On && !cbxJisya->Checked());
    edtSaBankCD->setEnabled(On);
    btnBankList->setEnabled(On);
    const bool dest = On && !edtSaBankCD->Text().trimmed().isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{edtSitenNo, btnSitenList, cmbUriTaxRit, edtKouzaNo, edtKouzaMeigi,
                                                      edtKouzaMeigiKana})
        w->setEnabled(dest);
    btnOK->setEnabled(On);
    btnCancel->setEnabled(On);
}

void TFMQBRCCSTMKOZA::SetButtons()
{
    auto set = [](TssButton* B, const QString& Caption) {
        B->SetCaption(Caption);
        B->SetEnabled(!Caption.isEmpty());
    };
    const bool browse = FisDspMode == 1;
    const bool rows = !Rows.isEmpty() && FIsCanUpdate;
    set(btnF1, browse ? QString() : QStringLiteral("前項目"));
    set(btnF2, browse ? QStringLiteral("前頁") : QStringLiteral("一覧"));
    set(btnF3, browse ? QStringLiteral("次頁") : QString());
    set(btnF4, browse ? QString() : QStringLiteral("入力終了"));
    set(btnF6, browse ? QStringLiteral("タブ切替") : QString());
    set(btnF10, QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    set(btnTb2, browse && rows ? QStringLiteral("修正") : QString());
    set(btnTb3, browse && rows ? QStringLiteral("取消") : QString());
}

bool TFMQBRCCSTMKOZA::TakeLock()
{
    return TakeBankMenuLock(kCstmLockId, QStringLiteral("振込元・振込先口座の登録・修正"), true);
}

void TFMQBRCCSTMKOZA::ReleaseLock()
{
    ReleaseBankMenuLock(kCstmLockId);
}

void TFMQBRCCSTMKOZA::EnterBrowse()
{
    FisDspMode = 1;
    ReleaseLock();
    LoadList();
    SetEntryEnabled(false);
    dbgSire->setEnabled(true);
    TabSire->setEnabled(true);
    mnuitmRefresh->setEnabled(true);
    SetButtons();
    DspGuideMessage(QStringLiteral("処理を選択してください。"));
    dbgSire->SetFocus();
}

void TFMQBRCCSTMKOZA::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    // What other users stored meanwhile, read again while browsing.
    if (FisDspMode == 1)
        EnterBrowse();
}

void TFMQBRCCSTMKOZA::EnterEdit()
{
    const int i = dbgSire->Row() - 1;
    if (FisDspMode != 1 || !FIsCanUpdate || i < 0 || i >= Rows.size() || !TakeLock())
        return;
    FisDspMode = 0;
    FcurrCD = Rows[i].CSTM_CD;
    dbgSire->setEnabled(false);
    TabSire->setEnabled(false);
    mnuitmRefresh->setEnabled(false);
    SetEntryEnabled(true);
    SetButtons();
    cbxJisya->SetFocus();
}

void TFMQBRCCSTMKOZA::JisyaToggled()
{
    if (FisDspMode != 0)
        return;
    if (cbxJisya->Checked())
        ShowSource(MainSeq());
    btnJi->setEnabled(!cbxJisya->Checked());
}

void TFMQBRCCSTMKOZA::JiListClick()
{
    if (FisDspMode != 0 || cbxJisya->Checked())
        return;
    std::unique_ptr<TFMQBSLKOZA> f(new TFMQBSLKOZA(this));
    int seq = FjisyaBankSeq;
    TLK_BankRec rec;
    if (f->Execute2(true, false, seq, rec) == 13) {
        ShowSource(seq);
        edtSaBankCD->SetFocus();
    } else
        cbxJisya->SetFocus();
}

void TFMQBRCCSTMKOZA::BankListClick()
{
    if (FisDspMode != 0)
        return;
    std::unique_ptr<TFMQBSLBANKCPNY> f(new TFMQBSLBANKCPNY(this));
    const QString t = edtSaBankCD->Text().trimmed();
    int code = t.isEmpty() ? -1 : t.toInt();
    const int prev = code;
    if (f->Execute(code, true) != 13)
        return;
    QString nm, kana;
    if (!DMQB_MASTER || !DMQB_MASTER->GetName_BANKCPNY(code, nm, kana)) {
        edtSaBankCD->Clear();
        edtSaBankNM->SetCaption(QString());
        return;
    }
    // Opened from the bank field, the pick changes what the field held on
    // entry as well (a code typed over it was never checked).
    bool changed = code != prev;
    const bool onField = focusWidget() == edtSaBankCD;
    if (onField) {
        const QString entry = FOld.trimmed();
        changed = changed || entry.isEmpty() || entry.toInt() != code;
    }
    edtSaBankCD->SetText(CkzFmt(code, 4));
    // The picked bank is the field's value from here on: leaving the field
    // afterwards must not take it for a change and empty the branch chosen
    // from the list opened below.
    if (onField)
        FOld = edtSaBankCD->Text();
    if (changed)
        CrearData(false, 0);
    edtSaBankNM->SetCaption(nm);
    SetEntryEnabled(true);
    if (changed)
        SitenListClick();
}

void TFMQBRCCSTMKOZA::SitenListClick()
{
    if (FisDspMode != 0 || edtSaBankCD->Text().trimmed().isEmpty())
        return;
    std::unique_ptr<TFMQBSLBANKBROF> f(new TFMQBSLBANKBROF(this));
    const int bank = edtSaBankCD->Text().toInt();
    const QString t = edtSitenNo->Text().trimmed();
    int code = t.isEmpty() ? -1 : t.toInt();
    if (f->Execute(bank, code) != 13)
        return;
    QString nm, kana;
    if (DMQB_MASTER && DMQB_MASTER->GetName_BANKBROF(bank, code, nm, kana)) {
        edtSitenNo->SetText(CkzFmt(code, 3));
        edtSitenNM->SetCaption(nm);
    } else {
        edtSitenNo->Clear();
        edtSitenNM->SetCaption(QString());
    }
}

bool TFMQBRCCSTMKOZA::FieldOk(TssEdit* E, bool Required)
{
    const QString t = TrimZen(E->Text());
    if (t.isEmpty())
        return !Required;
    QString nm, kana;
    if (E == edtSaBankCD)
        return IsDigitOnly(t) && t.toInt() <= 9999 && DMQB_MASTER && DMQB_MASTER->GetName_BANKCPNY(t.toInt(), nm, kana);
    if (E == edtSitenNo)
        return IsDigitOnly(t) && t.toInt() <= 999 && DMQB_MASTER
               && DMQB_MASTER->GetName_BANKBROF(edtSaBankCD->Text().toInt(), t.toInt(), nm, kana);
    if (E == edtKouzaNo)
        return IsDigitOnly(t) && t.size() <= 7;
    return true;
}

void TFMQBRCCSTMKOZA::FieldExit(TssEdit* E)
{
    if (FisDspMode != 0 || FSaving)
        return;
    ClearGuideMessage();
    if (LastKey() == VK_F1) {
        E->SetText(FOld);
        if (E == edtKouzaMeigi)
            edtKouzaMeigiKana->SetText(FOldKana);
        return;
    }
    const bool required = LastKey() == VK_RETURN;
    if (E == edtKouzaNo)
        E->SetText(TrimZen(E->Text()));
    if (!FieldOk(E, required)) {
        // A value that can never be right keeps the focus however the field
        // is left. A code that is only not registered gets its entry value
        // back and keeps the focus on Enter alone: Tab or a click walks on.
        const QString t = TrimZen(E->Text());
        bool keep = required;
        if (!t.isEmpty() && !IsDigitOnly(t)) {
            keep = true;
            if (E == edtSaBankCD) {
                E->Clear();
                CrearData(true, -1);
            } else if (E == edtSitenNo) {
                E->Clear();
                edtSitenNM->SetCaption(QString());
            } else
                E->SetText(FOld);
        } else if (E == edtKouzaNo && !t.isEmpty())
            keep = true; // eight digits or more
        else if (!t.isEmpty())
            E->SetText(FOld);
        if (keep)
            QTimer::singleShot(0, E, [E] { E->SetFocus(); });
        SetEntryEnabled(true);
        return;
    }
    QString nm, kana;
    if (E == edtSaBankCD) {
        const QString t = E->Text().trimmed();
        if (t.isEmpty()) {
            if (!FOld.isEmpty())
                CrearData(true, -1);
        } else {
            E->SetText(CkzFmt(t.toInt(), 4));
            if (FOld.trimmed().isEmpty() || FOld.toInt() != t.toInt())
                CrearData(false, 0);
            DMQB_MASTER->GetName_BANKCPNY(t.toInt(), nm, kana);
            edtSaBankNM->SetCaption(nm);
        }
        SetEntryEnabled(true);
    }
    if (E == edtSitenNo && !E->Text().trimmed().isEmpty()) {
        E->SetText(CkzFmt(E->Text().toInt(), 3));
        DMQB_MASTER->GetName_BANKBROF(edtSaBankCD->Text().toInt(), E->Text().toInt(), nm, kana);
        edtSitenNM->SetCaption(nm);
    }
}

bool StoreCstmKoza(const QString& MenuId, const TCstmKozaInput& In, const QString& CstmNm, QString& Gone)
{
    Gone.clear();
    return RunBankWrite(MenuId, QStringLiteral("振込元・振込先口座"), [&](TFDConnection* c) {
        const QVariantList v{In.BANK_CD, In.BANK_BO_CD, In.KND_YOKIN, In.KOUZA_NO.rightJustified(7, QLatin1Char(' ')),
                             In.KOUZA_NM, In.KOUZA_KANA, In.IsJisyaMain ? 1 : 0, In.JISYA_BANK_SEQ, In.CSTM_CD};
        if (c->ExecSQL(QStringLiteral("UPDATE QB_CSTMKOZA SET BANK_CD = :B, BANK_BO_CD = :O, KND_YOKIN = :K, KOUZA_NO = :N, "
                                      "KOUZA_NM = :KN, KOUZA_KANA = :KK, IS_JISYA_MAIN_SEQ = :M, JISYA_BANK_SEQ = :J WHERE "
                                      "IS_TOKUISAKI = 0 AND CSTM_CD = :C AND KOUZA_ID = 1"),
                       v)
            == 0)
            c->ExecSQL(QStringLiteral("INSERT INTO QB_CSTMKOZA (BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, KOUZA_NM, KOUZA_KANA, "
                                      "IS_JISYA_MAIN_SEQ, JISYA_BANK_SEQ, CSTM_CD, IS_TOKUISAKI, KOUZA_ID) VALUES (:B, :O, :K, "
                                      ":N, :KN, :KK, :M, :J, :C, 0, 1)"),
                       v);
        if (c->ExecSQLScalar(QStringLiteral("SELECT 1 FROM QB_SIREMSTR WHERE CSTM_CD = :C"), {In.CSTM_CD}).isNull()) {
            Gone = CstmNm;
            throw EBankWriteInfo(QStringLiteral("%1は他のクライアントで削除されました。").arg(CstmNm));
        }
        if (c->ExecSQLScalar(QStringLiteral("SELECT 1 FROM QB_BANKMSTR WHERE BANK_SEQ = :S"), {In.JISYA_BANK_SEQ}).isNull()) {
            Gone = QStringLiteral("選択した自社銀行口座");
            throw EBankWriteInfo(QStringLiteral("%1は他のクライアントで削除されました。").arg(Gone));
        }
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate();
    });
}

bool TFMQBRCCSTMKOZA::Save()
{
    if (FisDspMode != 0)
        return false;
    if (FjisyaBankSeq == 0 || !ShowSource(FjisyaBankSeq)) {
        InfoMessage(QStringLiteral("振込元口座を選択してください。"));
        if (btnJi->isEnabled())
            btnJi->SetFocus();
        else
            cbxJisya->SetFocus();
        return false;
    }
    // F4 and F10 store without leaving the field the user is on: its
    // leaving step runs first, so a changed bank code or deposit kind
    // empties what depends on it, as leaving it would.
    if (QWidget* f = focusWidget()) {
        if (f == cmbUriTaxRit) {
            if (cmbUriTaxRit->ItemIndex() != FOldKind)
                edtKouzaNo->Clear();
            FOldKind = cmbUriTaxRit->ItemIndex();
        }
        for (TssEdit* e : {edtSaBankCD, edtSitenNo, edtKouzaNo, edtKouzaMeigi, edtKouzaMeigiKana})
            if (f == e) {
                FieldExit(e);
                FOld = e->Text();
                if (e == edtKouzaMeigi)
                    FOldKana = edtKouzaMeigiKana->Text();
            }
    }
    {
        FSaving = true;
        struct Done {
            bool& F;
            ~Done() { F = false; }
        } done{FSaving};
        for (TssEdit* e : {edtSaBankCD, edtSitenNo}) {
            if (!FieldOk(e, true)) {
                e->SetFocus();
                return false;
            }
        }
        if (cmbUriTaxRit->ItemIndex() < 0) {
            cmbUriTaxRit->SetFocus();
            return false;
        }
        edtKouzaNo->SetText(TrimZen(edtKouzaNo->Text()));
        for (TssEdit* e : {edtKouzaNo, edtKouzaMeigi, edtKouzaMeigiKana})
            if (!FieldOk(e, true)) {
                e->SetFocus();
                return false;
            }
    }
    const int bank = edtSaBankCD->Text().toInt();
    const int bo = edtSitenNo->Text().toInt();
    const int kind = KindOfItem();
    const int number = edtKouzaNo->Text().toInt();
    const QString inList = MakeCodeListText(number);
    TFDConnection* conn = MasterStoreConn();
    if (!conn->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 1 FROM QB_CSTMKOZA WHERE IS_TOKUISAKI = 0 AND CSTM_CD <> :C AND "
                                            "BANK_CD = :B AND BANK_BO_CD = :O AND KND_YOKIN = :K AND KOUZA_NO IN (%1)")
                                 .arg(inList),
                             {FcurrCD, bank, bo, kind})
             .isNull()
        && ConfirmMessageW(QStringLiteral("既に他の仕入先の振込先口座として登録されています。\nよろしいですか？"), kBtnYesNo, kDefNo)
               != dmrYes) {
        edtSaBankCD->SetFocus();
        return false;
    }
    if (!conn->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 1 FROM QB_BANKMSTR WHERE BANK_CD = :B AND BANK_BO_CD = :O AND "
                                            "KND_YOKIN = :K AND KOUZA_NO IN (%1)")
                                 .arg(inList),
                             {bank, bo, kind})
             .isNull()
        && ConfirmMessageW(QStringLiteral("自社銀行口座として登録されています。\nよろしいですか？"), kBtnYesNo, kDefNo) != dmrYes) {
        edtSaBankCD->SetFocus();
        return false;
    }
    TCstmKozaInput in;
    in.CSTM_CD = FcurrCD;
    in.BANK_CD = bank;
    in.BANK_BO_CD = bo;
    in.KND_YOKIN = kind;
    in.KOUZA_NO = edtKouzaNo->Text();
    in.KOUZA_NM = edtKouzaMeigi->Text();
    in.KOUZA_KANA = edtKouzaMeigiKana->Text();
    in.IsJisyaMain = cbxJisya->Checked();
    in.JISYA_BANK_SEQ = FjisyaBankSeq;
    QString gone;
    const bool ok = StoreCstmKoza(MenuString(), in, Rows.value(dbgSire->Row() - 1).CSTM_NM, gone);
    // A store the database refused keeps what was typed on the screen.
    if (!ok && gone.isEmpty())
        return false;
    EnterBrowse();
    return ok;
}

void TFMQBRCCSTMKOZA::DeleteCurrent()
{
    const int i = dbgSire->Row() - 1;
    if (FisDspMode != 1 || !FIsCanUpdate || i < 0 || i >= Rows.size() || !TakeLock())
        return;
    FcurrCD = Rows[i].CSTM_CD;
    if (ConfirmMessageW(QStringLiteral("当仕入先の振込元口座・振込先口座を取り消します。\n取り消しを実行すると当仕入先の総合振込依頼書の作成は"
                                       "できなくなります。\n取り消しますか？"),
                        kBtnYesNo, kDefNo)
        == dmrYes)
        RunBankWrite(MenuString(), QStringLiteral("振込元・振込先口座"), [&](TFDConnection* c) {
            c->ExecSQL(QStringLiteral("DELETE FROM QB_CSTMKOZA WHERE IS_TOKUISAKI = 0 AND CSTM_CD = :C"), {FcurrCD});
            if (DMQB_MASTER)
                DMQB_MASTER->SetMasterUpdate();
        });
    EnterBrowse();
}

void TFMQBRCCSTMKOZA::TitleClick(int Col)
{
    if (FisDspMode != 1 || Rows.isEmpty() || Col < 0 || Col > 3)
        return;
    const QString c = QString::fromLatin1(kSireSortCols[Col]);
    if (SortName == c)
        SortFlg = SortFlg == 1 ? 0 : 1;
    else {
        SortName = c;
        SortFlg = 1;
    }
    const int i = dbgSire->Row() - 1;
    if (i >= 0 && i < Rows.size())
        FcurrCD = Rows[i].CSTM_CD;
    LoadList();
}

void TFMQBRCCSTMKOZA::BrowseMove(Word Key)
{
    // The grid's row change shows the supplier it lands on.
    if (!Rows.isEmpty())
        SendKey(dbgSire, Key, {});
}

void TFMQBRCCSTMKOZA::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Shift.Empty() && FisDspMode == 1) {
        if (Key == VK_RETURN) {
            Key = 0;
            EnterEdit();
            return;
        }
        if (Key == VK_UP || Key == VK_DOWN || Key == VK_HOME || Key == VK_END || Key == VK_PRIOR || Key == VK_NEXT) {
            BrowseMove(Key);
            Key = 0;
            return;
        }
    }
    if (Shift.Empty() && FisDspMode == 0) {
        QWidget* f = focusWidget();
        if (Key == VK_ESCAPE) {
            Key = 0;
            EnterBrowse();
            return;
        }
        if (Key == VK_RETURN) {
            SetLastKey(VK_RETURN);
            Key = 0;
            if (f == btnOK || f == btnCancel) {
                static_cast<TssButton*>(f)->Click();
                return;
            }
            if (f == edtKouzaMeigiKana) {
                FieldExit(edtKouzaMeigiKana);
                btnOK->SetFocus();
                return;
            }
            focusNextPrevChild(true);
            return;
        }
        if (Key == VK_F1) {
            Key = 0;
            btnF1Click(btnF1);
            return;
        }
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBRCCSTMKOZA::btnF1Click(TObject* Sender)
{
    // The key and the button alike: F1 is recorded as the last key, so the
    // field left gets back its entry value, and the focus goes one back.
    TFMWGPR_011::btnF1Click(Sender);
    if (FisDspMode == 0 && focusWidget() != cbxJisya)
        focusNextPrevChild(false);
}

void TFMQBRCCSTMKOZA::FormClose(TObject* Sender, TCloseAction& Action)
{
    ReleaseLock();
    TFMWGPR_011::FormClose(Sender, Action);
}

void TFMQBRCCSTMKOZA::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    if (!dbgSire)
        return;
    KeepFixedControlsBelowTitleLine();
    const int top = ContentTop() + 4;
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() - 4 : height() - 90;
    TabSire->SetBounds(8, top, 530, 26);
    TabSire->SetTabWidth(TabSire->width() / 14);
    dbgSire->SetBounds(8, top + 28, 530, std::max(120, bottom - top - 28));
}
