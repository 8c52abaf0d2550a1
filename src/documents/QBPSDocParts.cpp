/*
 * Shared helpers behind the print-settings screens: date inputs, the order group, the customer
 * picker and the frame around a receipt run. The order group turns radio buttons into a sort word
 * and back, so a screen can hand the word to its form module and restore it later. The receipt run
 * takes the issuing step as a callback and puts the right check, print dialog or preview state
 * around it.
 */
#include "documents/QBPSDocParts.h"

#include "controls/ssInputDate.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "documents/QBDLGPRINT.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/RadioButton.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBSLTOKU.h"

#include <QGroupBox>
#include <memory>

namespace QBPSDoc {

int DateOf(TaaInputDate* D)
{
    return D->EnteredYmd();
}

void ShowDate(TaaInputDate* D, int Ymd)
{
    D->ShowYmd(Ymd);
}

void HistoryBounds(int& St, int& Ed)
{
    if (!DM_MOSINFO)
        return;
    DM_MOSINFO->Refresh();
    // The start index falls back to record 1 when DMQB_MASTER does not exist.
    const int start = TLK_EXEINFO.EBookEdition == 1 ? DM_MOSINFO->GetKisyuIndex(62)
                                                    : (DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 1);
    St = DM_MOSINFO->AsInteger(start, QStringLiteral("ST_YMD"));
    Ed = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
}

TaaInputDate* MakeDate(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y)
{
    auto* d = new TaaInputDate(Owner, Parent);
    d->SetName(Name);
    d->SetDisplayFormat(dfNNYYMMDD);
    d->SetSpaceOK(true);
    d->SetBounds(X, Y, 200, 28);
    d->Loaded();
    return d;
}

QString TOrderGroup::Word() const
{
    if (rabHead->Checked())
        return QStringLiteral("INITIAL_WORD");
    if (rabTanto->Checked())
        return QStringLiteral("TANTO_CD");
    return QStringLiteral("CSTM_CD");
}

void TOrderGroup::SetWord(const QString& Word)
{
    rabHead->SetChecked(Word == QLatin1String("INITIAL_WORD"));
    rabTanto->SetChecked(Word == QLatin1String("TANTO_CD"));
    // Exactly one of the three tests holds for any word: "TRD_YMD" checks rabCode and Word() then
    // answers "CSTM_CD".
    rabCode->SetChecked(Word != QLatin1String("INITIAL_WORD") && Word != QLatin1String("TANTO_CD"));
}

TOrderGroup MakeOrderGroup(TComponent* Owner, QWidget* Parent, int X, int Y)
{
    TOrderGroup g;
    g.Box = new QGroupBox(QStringLiteral("出力順番"), Parent);
    g.Box->setGeometry(X, Y, 200, 118);
    // Index i ties member, name and caption together, so the three arrays must keep the same
    // order.
    TRadioButton** r[3] = {&g.rabCode, &g.rabHead, &g.rabTanto};
    const char* names[3] = {"rabOrderCode", "rabOrderHead", "rabOrderTanto"};
    const char16_t* caps[3] = {u"得意先コード順", u"頭文字順", u"担当者コード順"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new TRadioButton(Owner, g.Box);
        b->SetName(QString::fromLatin1(names[i]));
        b->SetCaption(QString::fromUtf16(caps[i]));
        b->setGeometry(14, 24 + i * 30, 170, 26);
        *r[i] = b;
    }
    g.rabCode->SetChecked(true);
    return g;
}

// Works on a copy of Codes. Cancelling leaves Codes alone and still answers true if it held
// something: three codes before, three codes and true after.
bool PickCustomers(QWidget* Owner, QStringList& Codes)
{
    TStringList l;
    for (const QString& c : Codes)
        l.Add(c);
    std::unique_ptr<TFMQBSLTOKU> f(new TFMQBSLTOKU(dynamic_cast<TComponent*>(Owner)));
    if (f->Execute2(false, QStringLiteral("ALL"), false, &l) != 13)
        return !Codes.isEmpty();
    Codes.clear();
    for (int i = 0; i < l.Count(); ++i)
        Codes << l.Strings(i);
    return !Codes.isEmpty();
}

void RunReceiptPrint(const QString& MenuId, const QString& Mode, const std::function<bool(const QString& Mode)>& Print)
{
    if (Mode == QLatin1String("P")) {
        if (!CanOutputMenu(MenuId.isEmpty() ? QStringLiteral("C2_1") : MenuId)) {
            WarningMessage(QStringLiteral("領収書を印刷する権限がありません。"));
            return;
        }
        if (TFMQBDLGPRINT::Execute(QStringLiteral("領収書"), QStringLiteral("RYOSHU")) != 13)
            return;
        if (!Print(Mode))
            InfoMessage(QStringLiteral("該当する得意先はありませんでした。"));
        return;
    }
    BeginPreview();
    // The destructor calls EndPreview on each way out, an exception from Print included, and only
    // after the message below is closed.
    struct End {
        ~End() { EndPreview(); }
    } end;
    if (!Print(Mode))
        InfoMessage(QStringLiteral("該当する得意先はありませんでした。"));
}

} // namespace QBPSDoc
