/*
 * Supplies the common working of the style dialogs: it builds their controls, runs OK, cancel and
 * preview, and handles colour, own-company texts, printers, trade names, layouts and page keys. A
 * derived dialog builds its frame and buttons first, then answers hooks such as StoreInForce,
 * StoreScratch, PrintSample and KeyPages, which the flows here call. Previews work under a
 * negative scratch number whose rows are dropped afterwards. FIsCanUpdate, FLoading and FOvlColor
 * are shared by these flows and the derived load and store methods.
 */
#include "documents/QBStyleSelect.h"
#include "shell/QBDBErrors.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssPageControl.h"
#include "controls/ssSysWrappers.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "documents/QBOwnCompanyBlock.h"
#include "documents/QBRCTradeDspNM.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/print/Printers.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "report/ssqrprntr.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <QApplication>
#include <QColorDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QTableWidget>

namespace {

// The static lives inside the function, so it is constructed on first use and can be set whatever
// the order of initialisation between source files. While it is empty, Confirm shows the real
// question; the colour function below works alike.
TFMQBStyleSelect::TConfirmFunc& StyleConfirmFunc()
{
    static TFMQBStyleSelect::TConfirmFunc F;
    return F;
}

TFMQBStyleSelect::TColorPickFunc& StyleColorPickFunc()
{
    static TFMQBStyleSelect::TColorPickFunc F;
    return F;
}

// ChosenFont returns these names as text and ShowFont looks a stored name up by exact comparison.
// A changed spelling, even from full-width to half-width letters, would make stored styles fall
// back to the first font.
const char16_t* const kStyleGothic = u"ＭＳ ゴシック";
const char16_t* const kStyleMincho = u"ＭＳ 明朝";

} // namespace

TFMQBStyleSelect::TFMQBStyleSelect(TComponent* AOwner) : TFMWGPR_031(AOwner) {}

TFMQBStyleSelect::~TFMQBStyleSelect() = default;

// Drawn once per run, from -1999999999 to -1000, so each preview of this session reuses the same
// number. Being negative it stays out of ReadLayouts, and being below -1 it passes the test in
// DropScratch. The random choice makes it unlikely that two workstations share one.
int TFMQBStyleSelect::SessionScratchSeq()
{
    static const int seq = -int(QRandomGenerator::global()->bounded(1000, 2000000000));
    return seq;
}

void TFMQBStyleSelect::SetConfirmFunc(TConfirmFunc Func) { StyleConfirmFunc() = std::move(Func); }
void TFMQBStyleSelect::SetColorPickFunc(TColorPickFunc Func) { StyleColorPickFunc() = std::move(Func); }

bool TFMQBStyleSelect::Confirm(const QString& Text)
{
    if (StyleConfirmFunc())
        return StyleConfirmFunc()(Text);
    // An answer other than Yes counts as no.
    return ConfirmMessage(Text, {dbkYes, dbkNo}, dbkYes) == dmrYes;
}

// Throws instead of returning null, so callers use the result unchecked but have to call it where
// an exception is handled or may pass on.
TFDConnection* TFMQBStyleSelect::StyleConnection()
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw Exception(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

QGroupBox* TFMQBStyleSelect::MakeGroup(QWidget* Parent, const QString& Caption, int X, int Y, int W, int H)
{
    auto* g = new QGroupBox(Caption, Parent);
    g->setGeometry(X, Y, W, H);
    return g;
}

TComboBox* TFMQBStyleSelect::MakeList(QWidget* Parent, const char* Name, int X, int Y, int W)
{
    // The in-house combo box: Down opens the list rather than choosing the
    // next item at once.
    auto* c = new TssComboBox(this, Parent);
    c->SetName(QString::fromLatin1(Name));
    c->SetStyle(TComboBoxStyle::csDropDownList);
    c->setGeometry(X, Y, W, 28);
    return c;
}

TPanel* TFMQBStyleSelect::MakePanel(QWidget* Parent, const char* Name, int X, int Y, int W)
{
    auto* p = new TPanel(this, Parent);
    p->SetName(QString::fromLatin1(Name));
    p->setGeometry(X, Y, W, 28);
    return p;
}

// The lowest byte is red, the reverse of the usual web notation: 0xFF0000 gives rgb(0, 0, 255),
// which is blue.
QString TFMQBStyleSelect::ColorCss(int Colour)
{
    // TColor is 0x00BBGGRR.
    return QStringLiteral("background-color: rgb(%1, %2, %3);")
        .arg(Colour & 0xFF)
        .arg((Colour >> 8) & 0xFF)
        .arg((Colour >> 16) & 0xFF);
}

// C is null when the failure was in StyleConnection itself, before there was a transaction to end.
// Without the master module a plain rollback takes the place of its handling.
void TFMQBStyleSelect::FailTransaction(const std::exception& E, TFDConnection* C)
{
    if (DMQB_MASTER)
        DMQB_MASTER->Exception_Transaction(E, C);
    else if (C && C->InTransaction())
        C->Rollback();
}

// Ends the transaction before the error is reported. A second failure during the rollback is
// swallowed so that it cannot replace E.
void TFMQBStyleSelect::FailStore(const std::exception& E, TFDConnection* C, int DupCode, int ChangedCode)
{
    try {
        if (C && C->InTransaction())
            C->Rollback();
    } catch (...) {
        // a connection that cannot roll back has lost its transaction
        // already; the error to report is E
    }
    TellStoreError(this, E, TKeyViolations::UniqueOrForeign, DupCode, ChangedCode);
}

// ---- OK, cancel, preview ----

void TFMQBStyleSelect::MakeFrame(const char* Name, const QString& Caption, int ClientWidth, int ClientHeight,
                                 std::initializer_list<TPageDef> Pages)
{
    SetName(QString::fromLatin1(Name));
    SetCaption(Caption);
    SetClientSize(ClientWidth, ClientHeight);
    pcStyle = new TssPageControl(this, this);
    pcStyle->SetName(QStringLiteral("pcStyle"));
    // Leaves a strip below the pages for the buttons: with a client height of 470 the pages end at
    // 408, and the receipt dialog puts its buttons at 424.
    pcStyle->setGeometry(8, 8, ClientWidth - 16, ClientHeight - 70);
    const TssControlMaker make{this, 30};
    // Page refers to the caller's own pointer, so this assignment fills the derived dialog's
    // tab-sheet member.
    for (const TPageDef& p : Pages)
        p.Page = make.page(pcStyle, p.Name, p.Caption);
}

void TFMQBStyleSelect::MakeButtons(const TssControlMaker& Make, int Y, const char* const (&Names)[3],
                                   TssButton*& Preview, TssButton*& Ok, TssButton*& Cancel)
{
    // The buttons are placed from the right edge, so the client size must be set before. For a
    // width of 640, OK stands at 402 and cancel at 522, ending 8 short of the edge.
    const int w = width();
    Preview = Make.button(this, Names[0], QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), 8, Y, 110);
    Ok = Make.button(this, Names[1], QStringLiteral("ＯＫ"), w - 238, Y, 110);
    Cancel = Make.button(this, Names[2], QStringLiteral("ｷｬﾝｾﾙ"), w - 118, Y, 110);
    // Kept for FormKeyDown, which sends F1 from the layout list to this button.
    FCancelButton = Cancel;
    Ok->OnClick = [this](TObject*) { OkClick(); };
    Cancel->OnClick = [this](TObject*) { CancelClick(); };
    Preview->OnClick = [this](TObject*) { PreviewClick(); };
}

void TFMQBStyleSelect::ShowRights(TssButton* Ok, TssButton* Cancel)
{
    Ok->setVisible(FIsCanUpdate);
    Cancel->SetCaption(FIsCanUpdate ? QStringLiteral("ｷｬﾝｾﾙ") : QStringLiteral("確認終了"));
}

// Runs in a fixed order: size question, store, AfterOkStore, close. Retkey becomes 13 only once
// StoreInForce has succeeded, so a caller can take 13 as proof of a store.
void TFMQBStyleSelect::OkClick()
{
    if (!FIsCanUpdate)
        return;
    const QString w = SizeWarning();
    if (!w.isEmpty() && !Confirm(w)) {
        // Answering no stores nothing and leads the user to the sizes the question was about.
        ShowSizeControls();
        return;
    }
    // A failed store keeps the dialog open with the user's settings.
    if (!StoreInForce())
        return;
    AfterOkStore();
    Retkey = 13;
    SetModalResult(mrOk);
    Close();
}

void TFMQBStyleSelect::CancelClick()
{
    Retkey = 3;
    SetModalResult(mrCancel);
    Close();
}

void TFMQBStyleSelect::PreviewClick()
{
    // The sample prints from rows of this session only: the rows in force
    // and those of other workstations stay untouched. The scratch rows go
    // again however the preview ends.
    const int scratch = SessionScratchSeq();
    // The destructor runs when StoreScratch fails, when PrintSample throws and on a normal end. It
    // is set up before the first scratch row is written, so a half-finished store is cleared as
    // well.
    struct TDrop {
        TFMQBStyleSelect* Form;
        int Seq;
        ~TDrop() { Form->DropScratch(Seq); }
    } drop{this, scratch};
    if (StoreScratch(scratch))
        PrintSample(scratch);
}

void TFMQBStyleSelect::DropScratch(int Scratch)
{
    const QStringList deletes = ScratchDeletes();
    // Keeps 0 and the positive numbers of real layouts out of the deletes. A dialog that stores
    // nothing for its preview gives an empty list and does not reach the database here.
    if (Scratch >= -1 || deletes.isEmpty())
        return;
    TFDConnection* C = nullptr;
    try {
        C = StyleConnection();
        C->StartTransaction();
        // Each statement of the derived dialog takes exactly one parameter, the scratch number.
        // All deletes share one transaction, so they take effect together or not at all.
        for (const QString& sql : deletes)
            C->ExecSQL(sql, {Scratch});
        C->ExecSQL(QStringLiteral("DELETE FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {Scratch});
        // On a server the preview's printer went to this computer's row.
        if (TLK_EXEINFO.Edition == 4)
            C->ExecSQL(QStringLiteral("DELETE FROM QB_PRINTER WHERE LAYOUT_SEQ = :S AND COMPUTER_NM = :C"),
                       {Scratch, TLK_EXEINFO.ComputerName()});
        C->Commit();
    } catch (const std::exception& E) {
        FailTransaction(E, C);
    }
}

// Decides what happens to the shown layout's edits when another is picked. Yes stores them and
// moves on, no drops them and moves on, and a failed store stays. The store must come before
// ShowLayout, because StoreInForce writes to iCurrLayout, which still names the old layout.
void TFMQBStyleSelect::LayoutChosen(TComboBox* Box, int Chosen, int Shown, int ShownIndex)
{
    if (FLoading || Chosen == Shown)
        return;
    // Only a user with the update right is asked to store; a failed store
    // keeps the shown layout and its edits.
    if (FIsCanUpdate && Confirm(QStringLiteral("更新しますか？")) && !StoreInForce()) {
        // The list already displays the new choice, so it is set back to match the layout still on
        // screen.
        Box->SetItemIndex(ShownIndex);
        return;
    }
    ShowLayout(Chosen);
}

// Turns list positions into layout numbers. With layouts 3, 7 and 9, 7 on screen and the third
// entry picked, it passes 9 as chosen and 1 as the index to return to. A position outside the list
// is passed as the shown layout, which counts as no change.
void TFMQBStyleSelect::LayoutChosen(TComboBox* Box, const std::vector<TLayoutNm_Rec>& Layouts, int Shown)
{
    int shown = -1;
    for (std::size_t i = 0; i < Layouts.size(); ++i)
        if (Layouts[i].L_Seq == Shown)
            shown = int(i);
    const int i = Box->ItemIndex();
    LayoutChosen(Box, i >= 0 && i < int(Layouts.size()) ? Layouts[std::size_t(i)].L_Seq : Shown, Shown, shown);
}

// The selected printer is shared by the whole program, so a choice made while the dialog is open
// must not outlast it. The old index is restored only if it still lies within the list.
void TFMQBStyleSelect::ShowModalKeepingPrinter()
{
    const int printer = Printer() ? Printer()->PrinterIndex() : -1;
    // Makes the first activation of this showing load the style, also when the same dialog object
    // is shown again.
    FShownOnce = false;
    ShowModal();
    if (TPrinter* P = Printer(); P && printer >= 0 && printer < P->Printers().size())
        P->SetPrinterIndex(printer);
}

// Answers true once for each showing and false until ShowModalKeepingPrinter clears the mark
// again.
bool TFMQBStyleSelect::FirstShow()
{
    if (FShownOnce)
        return false;
    FShownOnce = true;
    return true;
}

// ---- colour ----

void TFMQBStyleSelect::MakeColourRow(const TssControlMaker& Make, QWidget* Group, const char* const (&Names)[4],
                                     TssCheckBox*& Check, TPanel*& Sample, TssButton*& Pick, TssButton*& Standard)
{
    Check = Make.check(Group, Names[0], QStringLiteral("カラーで印刷する"), 12, 26, 200);
    Sample = MakePanel(Group, Names[1], 220, 24, 80);
    Pick = Make.button(Group, Names[2], QStringLiteral("色選択"), 310, 24, 90);
    Standard = Make.button(Group, Names[3], QStringLiteral("標準色"), 410, 24, 90);
    FColourSample = Sample;
    FColourPick = Pick;
    FColourStandard = Standard;
    QObject::connect(Check, &QCheckBox::toggled, this, [this](bool On) { ColourToggled(On); });
    Pick->OnClick = [this](TObject*) { PickColour(); };
    // Shows the standard colour and sets FOvlColor; the database changes only when the style is
    // stored.
    Standard->OnClick = [this](TObject*) { ShowColour(int(GetOverlayColor())); };
}

void TFMQBStyleSelect::ColourToggled(bool On)
{
    FColourPick->setEnabled(On);
    FColourStandard->setEnabled(On);
}

// Unpacks the current colour as the picker's starting point and packs the answer again. Red 255,
// green 128 and blue 0 become 255 + 32768 = 33023. A cancelled picker returns an invalid colour
// and the old one stays.
void TFMQBStyleSelect::PickColour()
{
    const QColor now(FOvlColor & 0xFF, (FOvlColor >> 8) & 0xFF, (FOvlColor >> 16) & 0xFF);
    const QColor c = StyleColorPickFunc() ? StyleColorPickFunc()(now) : QColorDialog::getColor(now, this);
    if (c.isValid())
        ShowColour(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// The panel follows the state of the pick button, so a double click does nothing while colour
// printing is off. MakeColourRow must have run before.
void TFMQBStyleSelect::PickColourOnDoubleClick()
{
    FColourSample->OnDblClick = [this](TObject*) {
        if (FColourPick->isEnabled())
            PickColour();
    };
}

// FOvlColor is the value that gets stored; the panel merely displays it. A dialog without a colour
// row has no panel, and the value is kept all the same.
void TFMQBStyleSelect::ShowColour(int Colour)
{
    FOvlColor = Colour;
    if (FColourSample)
        FColourSample->setStyleSheet(ColorCss(FOvlColor));
}

// ---- own company ----

void TFMQBStyleSelect::MakeOwnCompanyRows(const TssControlMaker& Make, QWidget* Parent, TssEdit** const (&Edits)[9],
                                          const char* const (&Names)[9], int NameY1, int NameY2, int Y)
{
    *Edits[0] = Make.edit(Parent, Names[0], 12, NameY1, 460, 40);
    *Edits[1] = Make.edit(Parent, Names[1], 12, NameY2, 460, 40);
    // Caption, column (0 left, 1 right), width and length of each row's
    // fields.
    const struct {
        const char16_t* Caption;
        int Column, Row, W, Len;
    } rows[] = {{u"役職", 0, 0, 200, 20},   {u"代表者", 1, 0, 240, 24}, {u"〒", 0, 1, 120, 8}, {u"住所１", 0, 2, 460, 40},
                {u"住所２", 0, 3, 460, 40}, {u"TEL", 0, 4, 200, 20},    {u"FAX", 1, 4, 200, 20}};
    // The two name edits are already made, so row i belongs to Edits[i + 2] and Names[i + 2]. Rows
    // with the same Row value share a line: with Y 100, TEL and FAX both stand at 236.
    for (int i = 0; i < 7; ++i) {
        const int y = Y + 34 * rows[i].Row;
        Make.label(Parent, QString::fromUtf16(rows[i].Caption), rows[i].Column ? 290 : 12, y + 2, 60);
        *Edits[i + 2] = Make.edit(Parent, Names[i + 2], rows[i].Column ? 354 : 76, y, rows[i].W, rows[i].Len);
    }
}

// Works on the group's direct children and takes the size from the dialog's font, not from each
// child, so a second call does not shrink them further. Controls in Keep are left as they are.
void TFMQBStyleSelect::SetOwnCompanySmaller(QWidget* Group, const QList<QWidget*>& Keep) const
{
    for (QWidget* w : Group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!Keep.contains(w)) {
            QFont f = w->font();
            // Qt reports a point size of -1 for a font set in pixels, hence the second branch. The
            // limits keep the result above zero: 12 points become 10, and 16 pixels become 13.
            if (font().pointSizeF() > 2)
                f.setPointSizeF(font().pointSizeF() - 2);
            else if (font().pixelSize() > 3)
                f.setPixelSize(font().pixelSize() - 3);
            w->setFont(f);
        }
}

// The company block gives a single name, so the second name line is emptied instead of keeping an
// old text beside the new first line. Nm2 may be null here; the other eight edits must exist.
void TFMQBStyleSelect::CopyOwnCompany(const TOwnCompanyEdits& E)
{
    const TOwnCompanyBlock B = ReadOwnCompanyBlock();
    E.Nm1->SetText(B.Nm1);
    if (E.Nm2)
        E.Nm2->SetText(QString());
    E.DaihyoPost->SetText(B.DaihyoPostNm);
    E.Daihyo->SetText(B.DaihyoNm);
    E.PostNo->SetText(B.PostNo);
    E.Address1->SetText(B.Address1);
    E.Address2->SetText(B.Address2);
    E.Phone->SetText(B.PhoneNo);
    E.Fax->SetText(B.FaxNo);
}

// Appends nine column and value pairs for SetList. With the prefix "RCT_" the first column is
// RCT_JISYA_NM1. Each text is cut to its length in characters, and all nine edits must exist.
void TFMQBStyleSelect::AddOwnCompanyColumns(QList<QPair<QString, QVariant>>& Cols, const QString& Prefix,
                                            const TOwnCompanyEdits& E)
{
    const std::pair<const char*, std::pair<TssEdit*, int>> block[] = {
        {"JISYA_NM1", {E.Nm1, 40}},
        {"JISYA_NM2", {E.Nm2, 40}},
        {"JISYA_DAIHYO_POST_NM", {E.DaihyoPost, 20}},
        {"JISYA_DAIHYO_NM", {E.Daihyo, 24}},
        {"JISYA_POSTNO", {E.PostNo, 8}},
        {"JISYA_ADDRESS1", {E.Address1, 40}},
        {"JISYA_ADDRESS2", {E.Address2, 40}},
        {"JISYA_PHONENO", {E.Phone, 20}},
        {"JISYA_FAXNO", {E.Fax, 20}},
    };
    for (const auto& [column, edit] : block)
        Cols.append({Prefix + QString::fromLatin1(column), edit.first->Text().left(edit.second)});
}

// The caller's function gets the full column name and returns its text, so this method needs no
// query of its own. The column names must stay in step with those in AddOwnCompanyColumns, or a
// block would be written to one column and read from another.
void TFMQBStyleSelect::ShowOwnCompany(const TOwnCompanyEdits& E, const QString& Prefix,
                                      const std::function<QString(const QString& Column)>& Text)
{
    const std::pair<const char*, TssEdit*> block[] = {
        {"JISYA_NM1", E.Nm1},          {"JISYA_NM2", E.Nm2},        {"JISYA_DAIHYO_POST_NM", E.DaihyoPost},
        {"JISYA_DAIHYO_NM", E.Daihyo}, {"JISYA_POSTNO", E.PostNo},  {"JISYA_ADDRESS1", E.Address1},
        {"JISYA_ADDRESS2", E.Address2}, {"JISYA_PHONENO", E.Phone}, {"JISYA_FAXNO", E.Fax},
    };
    for (const auto& [column, edit] : block)
        edit->SetText(Text(Prefix + QString::fromLatin1(column)));
}

// ---- printers ----

TPrinter_Rec TFMQBStyleSelect::ReadPrinter(int KndForm, int Layout)
{
    TPrinter_Rec P;
    // The form kind and layout number are set first because GetPrinter receives nothing else to
    // find the entry by.
    P.KND_FORM = KndForm;
    P.LAYOUT_SEQ = Layout;
    DMQB_MASTER->GetPrinter(P);
    return P;
}

void TFMQBStyleSelect::WritePrinter(const TPrinter_Rec& P)
{
    // The failure becomes an exception so that a store in progress breaks off instead of
    // committing without its printer.
    if (!DMQB_MASTER->SetPrinter(P))
        throw Exception(QStringLiteral("プリンタの設定を保存できませんでした。"));
}

// Reads the entry of From and writes it under Into with only the printer name replaced, so the
// other settings carry over. That also lets a preview build its scratch entry from a real layout.
void TFMQBStyleSelect::WriteFieldPrinter(int KndForm, int From, int Into, const TPanel* Field)
{
    TPrinter_Rec P = ReadPrinter(KndForm, From);
    QBSetFixed(P.SOFU_PRINTER, FieldPrinter(Field));
    P.KND_FORM = KndForm;
    P.LAYOUT_SEQ = Into;
    WritePrinter(P);
}

// Undoes the single blank that ShowPrinter puts before the name, then cuts the name to 64
// characters. Further leading blanks would belong to the name and stay.
QString TFMQBStyleSelect::FieldPrinter(const TPanel* Field)
{
    QString s = Field->Caption();
    if (s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    return s.left(64);
}

// A stored printer that this computer does not know is replaced on screen by the selected one. A
// later store therefore writes the replacement, since FieldPrinter reads the caption. With no
// printer selected the name is empty.
void TFMQBStyleSelect::ShowPrinter(TPanel* Field, const QString& Stored)
{
    TPrinter* P = Printer();
    const QStringList known = P ? P->Printers() : QStringList();
    QString name = Stored;
    if (name.isEmpty() || !known.contains(name))
        name = P ? known.value(P->PrinterIndex()) : QString();
    Field->SetCaption(QStringLiteral(" ") + name);
}

// Selects the field's printer for a moment so that the setup dialog opens on it, and puts the
// earlier selection back at the end. With Always set the field is rewritten even after a cancel,
// which replaces an unknown name by the selected printer.
void TFMQBStyleSelect::ChoosePrinter(TPanel* Field, bool Always)
{
    TPrinter* P = GetRefreshedPrinter();
    if (!P)
        return;
    const int keep = P->PrinterIndex();
    const int i = P->Printers().indexOf(FieldPrinter(Field));
    if (i >= 0)
        P->SetPrinterIndex(i);
    TssPrinterSetupDialog d(this);
    d.PrinterName = P->Printers().value(P->PrinterIndex());
    const bool chosen = d.Execute();
    if (chosen) {
        const int j = P->Printers().indexOf(d.PrinterName);
        if (j >= 0)
            P->SetPrinterIndex(j);
    }
    // The caption is taken from the current selection, so this has to happen before the earlier
    // printer is restored below.
    if (chosen || Always)
        Field->SetCaption(QStringLiteral(" ") + P->Printers().value(P->PrinterIndex()));
    if (keep >= 0 && keep < P->Printers().size())
        P->SetPrinterIndex(keep);
}

// ---- printed trade names ----

QString TFMQBStyleSelect::PrintedTradeName(TFDConnection* C, int KndDoc, int Group, int TradeSeq)
{
    // A null result becomes an empty string, so StoreTradeNames can compare it directly with a
    // name left blank.
    return C->ExecSQLScalar(QStringLiteral("SELECT DSP_NM_MEI FROM QB_TRADNAME WHERE KND_DOC = :K AND TRD_GR_SEQ = :G "
                                           "AND TRADE_SEQ = :T"),
                            {KndDoc, Group, TradeSeq})
        .toString();
}

// Printed may be shorter than Short; value(i) then gives an empty cell. The table owns the items
// and deletes the ones it replaces.
void TFMQBStyleSelect::ShowTradeNames(QTableWidget* Grid, const QStringList& Short, const QStringList& Printed)
{
    Grid->setRowCount(int(Short.size()));
    for (int i = 0; i < Short.size(); ++i) {
        auto* a = new QTableWidgetItem(Short[i]);
        a->setTextAlignment(Qt::AlignCenter);
        Grid->setItem(i, 0, a);
        Grid->setItem(i, 1, new QTableWidgetItem(Printed.value(i)));
    }
}

QTableWidget* TFMQBStyleSelect::MakeTradeGrid(QWidget* Parent, const char* Name, int X, int Y, int W, int H)
{
    auto* g = new QTableWidget(0, 2, Parent);
    g->setObjectName(QString::fromLatin1(Name));
    g->setGeometry(X, Y, W, H);
    g->setHorizontalHeaderLabels({QStringLiteral("取引区分"), QStringLiteral("印刷内容")});
    // The cells cannot be typed in, and without a focus policy the grid stays out of the tab order
    // and of ControlsOf. Names change through EditTradeNames.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setFocusPolicy(Qt::NoFocus);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

bool TFMQBStyleSelect::EditTradeNames(const QStringList& Short, QStringList& Printed, int Len, QTableWidget* Grid)
{
    // The dialog edits a copy, so leaving it with anything but 13 keeps both Printed and the grid
    // as they were.
    QStringList names = Printed;
    if (TFMQBRCTradeDspNM::Execute(this, Short, names, Len) != 13)
        return false;
    Printed = names;
    for (int i = 0; i < names.size() && i < Grid->rowCount(); ++i)
        Grid->setItem(i, 1, new QTableWidgetItem(names[i]));
    return true;
}

// Returns the group number the style should refer to. No names give 0, and unchanged names give
// the style's own group. A change makes a new group and leaves the old rows in place: if group 5
// differs and the highest number is 8, the result is 9. A negative Scratch skips the comparison
// and uses that number as the group.
int TFMQBStyleSelect::StoreTradeNames(TFDConnection* C, int KndDoc, int Scratch, const std::function<int()>& OwnGroup,
                                      const QList<TTradeNames>& Compare, const QList<TTradeNames>& Write)
{
    int g = Scratch;
    if (Scratch >= 0) {
        bool any = false;
        for (const TTradeNames& t : Compare)
            for (const QString& n : *t.Names)
                any = any || !n.isEmpty();
        if (!any)
            return 0;
        // Asked for only after a name has been found, so a style without names costs no lookup.
        const int own = OwnGroup();
        if (own > 0) {
            // Names of kinds not offered do not count.
            bool same = true;
            // Compares each offered kind with its stored row, blank names included: a name cleared
            // on screen differs from the stored text and leads to a new group.
            for (const TTradeNames& t : Compare)
                for (int i = 0; same && i < t.Seqs->size(); ++i)
                    same = PrintedTradeName(C, KndDoc, own, (*t.Seqs)[i].toInt()) == t.Names->value(i);
            if (same)
                return own;
        }
        // A new group, numbered inside the caller's transaction.
        g = C->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(TRD_GR_SEQ), 0) + 1 FROM QB_TRADNAME")).toInt();
    }
    // Matters mostly for the scratch number, which is the same for each preview of the session and
    // may still have rows. A number just taken above the maximum has none.
    C->ExecSQL(QStringLiteral("DELETE FROM QB_TRADNAME WHERE KND_DOC = :K AND TRD_GR_SEQ = :G"), {KndDoc, g});
    // Blank names are not written; the missing row reads back as an empty string. Write may differ
    // from Compare, so more kinds can be stored than were compared.
    for (const TTradeNames& t : Write)
        for (int i = 0; i < t.Seqs->size(); ++i)
            if (!t.Names->value(i).isEmpty())
                C->ExecSQL(QStringLiteral("INSERT INTO QB_TRADNAME (TRD_GR_SEQ, TRADE_SEQ, DSP_NM_MEI, KND_DOC) VALUES "
                                          "(:G, :T, :N, :K)"),
                           {g, (*t.Seqs)[i].toInt(), t.Names->value(i).left(12), KndDoc});
    return g;
}

// ---- layouts ----

std::vector<TFMQBStyleSelect::TLayoutNm_Rec> TFMQBStyleSelect::ReadLayouts(TComboBox* Box, const QString& Condition,
                                                                         int NameLength)
{
    // The list box and the returned vector are filled side by side, so position i means the same
    // layout in both; LayoutChosen relies on that. Condition is set into the statement as text and
    // must be a complete SQL predicate, since an empty one would leave a dangling AND. Scratch
    // layouts are shut out by LAYOUT_SEQ > 0.
    std::vector<TLayoutNm_Rec> out;
    Box->Clear();
    TFDQuery Q;
    Q.Connection = StyleConnection();
    Q.SQL->SetText(QStringLiteral("SELECT LAYOUT_SEQ, LAYOUT_NM FROM QB_PRLAYOUT WHERE LAYOUT_SEQ > 0 AND "
                                  "IS_AVAILABLE = 1 AND %1 ORDER BY DSP_ORDER, LAYOUT_SEQ")
                       .arg(Condition));
    Q.Open();
    for (; !Q.Eof(); Q.Next()) {
        TLayoutNm_Rec r;
        r.L_Seq = Q.FieldByName(QStringLiteral("LAYOUT_SEQ"))->GetAsInteger();
        r.LayoutName = Q.FieldByName(QStringLiteral("LAYOUT_NM"))->GetAsString();
        // A NameLength of 0 or less keeps the whole name.
        if (NameLength > 0)
            r.LayoutName = r.LayoutName.left(NameLength);
        out.push_back(r);
        Box->AddItem(r.LayoutName);
    }
    return out;
}

// ---- pages and keys ----

QList<QWidget*> TFMQBStyleSelect::ControlsOf(TssTabSheet* Page) const
{
    // Follows Qt's focus chain, which is a ring, from the page until it comes round again, so the
    // result is in tab order.
    QList<QWidget*> out;
    QWidget* page = Page;
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w))
            continue;
        // isVisibleTo asks whether the control would show if its page did, so pages behind the
        // active one can be examined too. Controls on a disabled page count as disabled, which
        // gives an empty list for a user without the update right.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page) && !out.contains(w))
            out << w;
    }
    return out;
}

// An active page that is not among KeyPages counts as the first one.
int TFMQBStyleSelect::KeyPageIndex() const
{
    const QList<TssTabSheet*> pages = KeyPages();
    for (int i = 0; i < pages.size(); ++i)
        if (pcStyle->ActivePage() == pages[i])
            return i;
    return 0;
}

// Serves both F6 and the moves from field to field. F6 (ToField false) goes round and accepts a
// page without fields; a field move skips such pages and returns false at the end, so that the key
// gets its ordinary handling. Hidden tabs are passed over in both cases.
bool TFMQBStyleSelect::TurnKeyPage(bool Forward, bool ToField)
{
    const QList<TssTabSheet*> pages = KeyPages();
    const int n = int(pages.size());
    const int cur = KeyPageIndex();
    for (int k = 1; k <= n; ++k) {
        const int at = Forward ? cur + k : cur - k;
        // Going on from field to field stops at the last page, and at the
        // first unless F1 turns back from it.
        if (ToField && (at >= n || (at < 0 && !WrapsBackFromFirstPage())))
            return false;
        // The remainder of a negative number is negative in C++, so n is added before the second
        // remainder: going back from page 0 of 5, -1 becomes 4.
        const int i = (at % n + n) % n;
        if (!pages[i]->TabVisible())
            continue;
        const QList<QWidget*> c = ControlsOf(pages[i]);
        if (ToField && c.isEmpty())
            continue;
        // The page is brought to the front first, because a control on a hidden page cannot take
        // the focus at once. Going back lands on the last field, going forward on the first.
        pcStyle->SetActivePage(pages[i]);
        if (!c.isEmpty())
            (Forward ? c.first() : c.last())->setFocus();
        return true;
    }
    return false;
}

// Keeps the addresses of the caller's two variables, so they must last as long as the dialog. From
// then on each focus change in the application is examined, and entering another edit records it
// with its text at that moment.
void TFMQBStyleSelect::TrackEditEntry(TssEdit*& Edit, QString& Text)
{
    FEntryEdit = &Edit;
    FEntryText = &Text;
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* Old, QWidget* Now) {
        TssEdit* e = nullptr;
        // The focus may sit on an inner part of the edit, so the parents are climbed until a
        // TssEdit is found.
        for (QWidget* w = Now; w && !e; w = w->parentWidget())
            e = dynamic_cast<TssEdit*>(w);
        if (!e || !isAncestorOf(e))
            return;
        // The focus moving inside the edit, or the dialog coming back to
        // the edit it left for another window, is no new entry.
        if (Old && (Old == e || e->isAncestorOf(Old)))
            return;
        if ((!Old || Old->window() != window()) && e == *FEntryEdit)
            return;
        *FEntryEdit = e;
        *FEntryText = e->Text();
    });
}

// A key used here is set to 0, which marks it as dealt with; anything else goes on to the base
// class. With no KeyPages only F6 is handled. Otherwise F6 turns pages, F1 goes back and Enter
// goes forward at the edges of a page.
void TFMQBStyleSelect::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    const QList<TssTabSheet*> pages = KeyPages();
    if (pages.isEmpty()) {
        // F6 cycles the pages.
        if (Key == VK_F6) {
            const int n = pcStyle->PageCount();
            int cur = 0;
            for (int i = 0; i < n; ++i)
                if (pcStyle->ActivePage() == pcStyle->Pages(i))
                    cur = i;
            pcStyle->SetActivePage(pcStyle->Pages((cur + 1) % n));
            Key = 0;
            return;
        }
        TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
        return;
    }
    if (Key == VK_F6 && Shift.Empty()) {
        Key = 0;
        TurnKeyPage(true);
        return;
    }
    const int page = KeyPageIndex();
    const QList<QWidget*> controls = ControlsOf(pages[page]);
    // The control that holds the focus (an edit may focus an inner part).
    QWidget* f = focusWidget();
    // If neither a listed control nor an edit is found on the way up, f keeps the widget that has
    // the focus.
    for (QWidget* w = f; w && w != this; w = w->parentWidget())
        if (controls.contains(w) || dynamic_cast<TssEdit*>(w)) {
            f = w;
            break;
        }
    // Tested before the general F1 case, since the layout list would otherwise be treated like an
    // ordinary field. A dialog without a layout list gives null, which the test of f keeps from
    // matching.
    if (Key == VK_F1 && Shift.Empty() && FCancelButton && f && f == LayoutChoice()) {
        Key = 0;
        FCancelButton->setFocus();
        return;
    }
    if (Key == VK_F1 && Shift.Empty()) {
        // Leaving an edit with F1 puts back the text it had on entry.
        if (auto* e = dynamic_cast<TssEdit*>(f); e && FEntryEdit && e == *FEntryEdit)
            e->SetText(*FEntryText);
        // Only the first field turns back to the previous page; from other fields F1 goes on to
        // the base class, with the edit's text already restored. The first page takes part only if
        // WrapsBackFromFirstPage allows it.
        if (!controls.isEmpty() && f == controls.first() && (page != 0 || WrapsBackFromFirstPage())) {
            if (TurnKeyPage(false, true)) {
                Key = 0;
                return;
            }
        }
    } else if (Key == VK_RETURN && Shift.Empty() && page != pages.size() - 1 && !controls.isEmpty()
               && f == controls.last() && (EnterTurnsFromButton() || !dynamic_cast<TButton*>(f))) {
        // If no later page has a field to go to, Key stays unchanged and Enter gets its ordinary
        // handling below.
        if (TurnKeyPage(true, true)) {
            Key = 0;
            return;
        }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// ---- small pieces ----

QString TFMQBStyleSelect::GothicFont() { return QString::fromUtf16(kStyleGothic); }
QString TFMQBStyleSelect::MinchoFont() { return QString::fromUtf16(kStyleMincho); }

// The order is part of the contract: ShowFont and ChosenFont fall back to index 0, which is
// Gothic.
void TFMQBStyleSelect::FillFonts(TComboBox* C)
{
    C->AddItem(GothicFont());
    C->AddItem(MinchoFont());
}

TComboBox* TFMQBStyleSelect::MakeFontRow(const TssControlMaker& Make, QWidget* Page, int X)
{
    Make.label(Page, QStringLiteral("フォント名"), 12, 14, X - 20);
    TComboBox* c = MakeList(Page, "cmbFont", X, 12, 220);
    FillFonts(c);
    return c;
}

TComboBox* TFMQBStyleSelect::MakeSizeRow(const TssControlMaker& Make, QWidget* Page, const char* Name,
                                         const QString& Caption, int X, int Y, const QString& Unit, int FieldWidth,
                                         QLabel** Cap)
{
    QLabel* l = Make.label(Page, Caption, 12, Y + 2, X - 16);
    if (Cap)
        *Cap = l;
    TComboBox* c = MakeList(Page, Name, X, Y, 160);
    // The entries run from 7 to 12, so an entry's index plus 7 is its size; SizeOf and ShowSize
    // count on this. An empty Unit leaves the list empty for the caller to fill.
    if (!Unit.isEmpty())
        for (int s = 7; s <= 12; ++s)
            c->AddItem(QStringLiteral("%1").arg(s, FieldWidth) + Unit);
    return c;
}

// A name that is not in the list selects the first font, so an empty or unknown stored value still
// gives a usable choice.
void TFMQBStyleSelect::ShowFont(TComboBox* C, const QString& Font)
{
    const int i = C->Items().indexOf(Font);
    C->SetItemIndex(i >= 0 ? i : 0);
}

// No selection (-1) is treated as the first entry, so a filled list yields a font name in every
// case.
QString TFMQBStyleSelect::ChosenFont(const TComboBox* C) { return C->Items().value(std::max(0, C->ItemIndex())); }

// Index 3 means size 10; with nothing selected the answer is Standard, which lets a caller pass 0
// for "none".
int TFMQBStyleSelect::SizeOf(const TComboBox* C, int Standard)
{
    return C->ItemIndex() < 0 ? Standard : C->ItemIndex() + 7;
}

// The reverse of SizeOf: 10 selects index 3, while 15 with a Standard of 9 selects index 2.
// Standard is not checked, so it should itself lie from 7 to 12.
void TFMQBStyleSelect::ShowSize(TComboBox* C, int Value, int Standard)
{
    C->SetItemIndex((Value >= 7 && Value <= 12 ? Value : Standard) - 7);
}

// Builds the SET part of an UPDATE, such as "A = :A, B = :B", and appends the values in the same
// order. What Values already holds stays in front, so it must match placeholders that come earlier
// in the statement.
QString TFMQBStyleSelect::SetList(const QList<QPair<QString, QVariant>>& Cols, QVariantList& Values)
{
    QStringList sets;
    for (const auto& c : Cols) {
        sets << c.first + QStringLiteral(" = :") + c.first;
        Values << c.second;
    }
    return sets.join(QStringLiteral(", "));
}

// Without a log manager nothing is written and the store goes on. Without the control module the
// entry is logged under menu number 0.
void TFMQBStyleSelect::LogStore(const QString& MenuId, const QString& Title)
{
    if (TCICManager* mgr = TSingleton::GetCICManager()) {
        const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuId) : 0;
        mgr->WriteLog(TLK_EXEINFO.UserID, seq, 7, Title, GetNow(), 0);
    }
}

// ---- styles kept per layout ----

void TFMQBLayoutStyleSelect::StartOnLayout()
{
    iChangeLay = iLayout;
    iCurrLayout = iLayout;
}

// Both fields must be set before LoadStyle, which chooses the row to read by them. Edits of the
// previous layout are gone after this, so LayoutChosen offers to store them first.
void TFMQBLayoutStyleSelect::ShowLayout(int Layout)
{
    iCurrLayout = Layout;
    iChangeLay = 1;
    LoadStyle();
}
