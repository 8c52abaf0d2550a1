/*
 * Edits a Japanese postal code in a masked field and keeps it in step with a linked address field,
 * in both directions. Typing or setting a code looks the address up in one dictionary that the
 * fields share, and leaving the address field looks the code up from the address. Entering either
 * field takes a snapshot of the old code and address; leaving it compares against that snapshot
 * and asks before a filled-in value is replaced. FbOnChange lets the address follow the code,
 * while FbOnGyakubiki marks a reverse look-up and stops that following. Without a linked address
 * field both directions do nothing.
 */
#include "controls/ssPostEdit.h"

#include "controls/ssEdit.h"
#include "controls/ssPostDict.h"
#include "platform/vcl/Forms.h"

#include <QGuiApplication>
#include <QScreen>
#include <memory>

namespace {

const QChar kZip7Mark(0x3012); // "〒"

// The pointer is created empty on first use and owns the dictionary until it is reset or the
// program ends.
std::unique_ptr<TssZip7>& ssZip7Shared()
{
    static std::unique_ptr<TssZip7> dict;
    return dict;
}

// Cut before the first blank.
QString ssZip7CutAtBlank(const QString& S)
{
    // Untyped positions of the mask hold blanks, so "1  " gives "1" and an untouched part gives an
    // empty string.
    const int blank = S.indexOf(QLatin1Char(' '));
    return blank < 0 ? S : S.left(blank);
}

} // namespace

TssZip7* TssEditZip7::SharedDictionary()
{
    return ssZip7Shared().get();
}

void TssEditZip7::FreeSharedDictionary()
{
    ssZip7Shared().reset();
}

// Takes ownership of Dict and deletes the dictionary held before, so pointers got earlier from
// SharedDictionary end here.
void TssEditZip7::SetSharedDictionary(TssZip7* Dict)
{
    ssZip7Shared().reset(Dict);
}

TssEditZip7::TssEditZip7(TComponent* AOwner, QWidget* parent) : TssCustomMaskEdit(AOwner, parent)
{
    // A missing or damaged dictionary must not keep the form from opening:
    // the field goes on without it and every look-up answers "not found".
    // A later field tries the file again.
    if (!ssZip7Shared()) {
        try {
            ssZip7Shared().reset(new TssZip7());
        } catch (...) {
            ssZip7Shared().reset();
        }
    }
    // The mask keeps its hyphen in the text and fills open positions with blanks. That fixes the
    // layout the readers below count on: front part at 0 to 2, hyphen at 3, last part at 4 to 7.
    SetEditMask(QStringLiteral("999\\-9999;1; "));
    SetImeMode(TImeMode::imClose);
    FAddrChgMsg = QStringLiteral("住所を変更しますか？");
    FZip7ChgMsg = QStringLiteral("郵便番号を変更しますか？");
}

TssEditZip7::~TssEditZip7() = default;

void TssEditZip7::SetAddressEdit(TssEdit* Value)
{
    if (FAddressEdit == Value)
        return;
    // The old field's connection has to go, or its later destruction would clear the pointer to
    // the new one.
    if (FAddressEdit)
        QObject::disconnect(FAddressEdit, &QObject::destroyed, this, nullptr);
    FAddressEdit = Value;
    // The address field is not ours: forget it when it goes away first.
    if (FAddressEdit)
        QObject::connect(FAddressEdit, &QObject::destroyed, this, [this] { FAddressEdit = nullptr; });
}

void TssEditZip7::SetVisibleMark(bool Value)
{
    if (FVisibleMark == Value)
        return;
    // Read the code while the old mask still holds it; it is written back below in the form the
    // new mask expects.
    const QString digits = Zip7();
    FVisibleMark = Value;
    SetEditMask(Value ? QStringLiteral("〒999\\-9999;1; ") : QStringLiteral("999\\-9999;1; "));
    if (!digits.isEmpty())
        SetText((Value ? QString(kZip7Mark) : QString()) + digits);
}

// ---- reading and writing the code ----

QString TssEditZip7::PlainText() const
{
    // The mark is looked for in the text itself, not in FVisibleMark, so positions count the same
    // with and without it.
    QString t = Text();
    if (t.startsWith(kZip7Mark))
        t.remove(0, 1);
    return t;
}

QString TssEditZip7::ZipBefore3() const
{
    return ssZip7CutAtBlank(PlainText().mid(0, 3));
}

QString TssEditZip7::ZipAfter4() const
{
    return ssZip7CutAtBlank(PlainText().mid(4, 4));
}

QString TssEditZip7::Zip7() const
{
    // A field without digits still contains the hyphen, so emptiness is judged by the two parts.
    if (ZipBefore3().isEmpty() && ZipAfter4().isEmpty())
        return QString();
    return PlainText().left(4) + ZipAfter4();
}

QString TssEditZip7::ZipDigits() const
{
    // The last part counts only behind a complete front part: "10" and "0001" joined would read as
    // the different code "100001", so just "10" is returned.
    const QString before = ZipBefore3();
    return before.size() == 3 ? before + ZipAfter4() : before;
}

void TssEditZip7::SetCodeText(const QString& Value)
{
    // Set by code while the user is elsewhere: the address follows.
    if (!hasFocus())
        FbOnChange = true;
    SetText(Value);
}

void TssEditZip7::SetZip7(const QString& Value)
{
    QString v = Value;
    // "1000001" becomes "100-0001" and digits past the seventh are dropped; a value that already
    // has a hyphen is taken as it is.
    if (!v.contains(QLatin1Char('-')))
        v = v.mid(0, 3) + QLatin1Char('-') + v.mid(3, 4);
    if (FVisibleMark)
        v.prepend(kZip7Mark);
    SetCodeText(v);
}

void TssEditZip7::SetZipBefore3(const QString& Value)
{
    // Padding keeps the hyphen at position 3: "10" with the last part "0001" becomes "10 -0001".
    QString v = Value.left(3).leftJustified(3, QLatin1Char(' '));
    if (FVisibleMark)
        v.prepend(kZip7Mark);
    SetCodeText(v + QLatin1Char('-') + ZipAfter4().leftJustified(4, QLatin1Char(' ')));
}

void TssEditZip7::SetZipAfter4(const QString& Value)
{
    const QString t = Text();
    const int hyphen = t.indexOf(QLatin1Char('-'));
    SetCodeText(t.left(hyphen + 1) + Value);
}

QString TssEditZip7::FormatZipText(const QString& Zip) const
{
    QString z = Zip;
    if (!z.contains(QLatin1Char('-')) && z.size() > 3)
        z.insert(3, QLatin1Char('-'));
    if (FVisibleMark)
        z.prepend(kZip7Mark);
    return z;
}

void TssEditZip7::Clear()
{
    SetText(QString());
    if (FAddressEdit) {
        FAddressEdit->Clear();
        // The address is empty now, so the next code typed may fill it, the same rule as in
        // DoEnter.
        FbOnChange = true;
    }
}

void TssEditZip7::ClearText()
{
    if (isReadOnly())
        return;
    SetZipBefore3(QString());
    SetZipAfter4(QString());
}

// ---- look-ups ----

QString TssEditZip7::LevelName(int Level) const
{
    const QString digits = ZipDigits();
    TssZip7* dict = SharedDictionary();
    if (digits.isEmpty() || dict == nullptr)
        return QString();
    try {
        // Needed for the single levels too: this call fills the names that the accessors below
        // return. The dictionary is shared, so they must be read before another look-up replaces
        // them.
        const QString all = dict->GetFromIncompleteZip(digits);
        switch (Level) {
        case 1: return dict->Prefecture();
        case 2: return dict->City1();
        case 3: return dict->City2();
        case 4: return dict->Town();
        default: return all;
        }
    } catch (...) {
        return QString();
    }
}

QString TssEditZip7::Address() const { return LevelName(0); }
QString TssEditZip7::Prefecture() const { return LevelName(1); }
QString TssEditZip7::City1() const { return LevelName(2); }
QString TssEditZip7::City2() const { return LevelName(3); }
QString TssEditZip7::Town() const { return LevelName(4); }

QString TssEditZip7::LookupAddress(const QString& Digits) const
{
    TssZip7* dict = SharedDictionary();
    if (Digits.isEmpty() || dict == nullptr)
        return QString();
    try {
        const QString all = dict->GetFromIncompleteZip(Digits);
        switch (FAddressType) {
        case TssZip7AddressType::zatAll: return all;
        case TssZip7AddressType::zatPrefecture: return dict->Prefecture();
        case TssZip7AddressType::zatCity1: return dict->City1();
        case TssZip7AddressType::zatCity2: return dict->City2();
        case TssZip7AddressType::zatTown: return dict->Town();
        }
    } catch (...) {
    }
    return QString();
}

namespace {
// The code comes without a hyphen, so it can be compared directly with ZipDigits.
QString ssZip7CodeOf(const QString& Address)
{
    TssZip7* dict = TssEditZip7::SharedDictionary();
    return dict ? dict->GetZipCode(Address) : QString();
}
} // namespace

void TssEditZip7::SetAddressText(const QString& Value)
{
    if (FAddressEdit)
        FAddressEdit->SetText(Value);
}

void TssEditZip7::SelectAddressField()
{
    if (FAddressEdit)
        FAddressEdit->SelectAll();
}

// ---- entry, typing, exit ----

void TssEditZip7::DoEnter()
{
    ApplyFocusColor();
    TssCustomMaskEdit::DoEnter();
    // The address follows the typing only if it was empty on entry; an existing one is left for
    // the question in CheckZipOnExit.
    FbOnChange = FAddressEdit != nullptr && FAddressEdit->Text().isEmpty();
    FOldAddress = FAddressEdit ? FAddressEdit->Text() : QString();
    FOldZip7 = ZipDigits();
}

void TssEditZip7::Change()
{
    // During a reverse look-up the code was derived from the address, so looking it up again would
    // overwrite what the user entered there.
    if (!FbOnGyakubiki && FbOnChange && FAddressEdit)
        SetAddressText(LookupAddress(ZipDigits()));
    TssCustomMaskEdit::Change();
}

void TssEditZip7::DoExit()
{
    RestoreColor();
    if (FAddressEdit == nullptr || CheckZipOnExit()) {
        TssCustomMaskEdit::DoExit();
        return;
    }
    // The focus stays here without a new entry: the colour comes back.
    ApplyFocusColor();
}

// Answers true when the focus may leave and false when it was set back to this field.
bool TssEditZip7::CheckZipOnExit()
{
    const QString digits = ZipDigits();
    if (digits == FOldZip7)
        return true;
    const QString a = LookupAddress(digits);
    if (!a.isEmpty() && FOldAddress.isEmpty()) {
        SetAddressText(a);
        return true;
    }
    // No question is needed when the old address already leads to the new code. An old address
    // without a code differs from the digits and therefore asks.
    if (!a.isEmpty() && ssZip7CodeOf(FOldAddress) != digits) {
        const QString msg = (FAddrChgMsg.isEmpty() ? QStringLiteral("住所を変更しますか？") : FAddrChgMsg)
            + QStringLiteral("\r\n\r\n変更後の住所：\r\n\r\n    ") + a;
        switch (AskConfirm(msg, {dbkYes, dbkNo, dbkReInput})) {
        case dmrYes:
            SetAddressText(a);
            return true;
        case dmrReInput:
            SetFocus();
            return false;
        // Any other answer keeps the new code beside the old address.
        default:
            return true;
        }
    }
    if (!a.isEmpty())
        return true;
    // A deleted code, or an address that was empty on entry, leaves nothing to reconcile.
    if (Zip7().isEmpty() || FOldAddress.isEmpty())
        return true;
    if (AskConfirm(QStringLiteral("入力した郵便番号から住所を変換できません。\r\n住所欄の入力に進みますか？"), {dbkYes, dbkNo})
        == dmrYes) {
        SelectAddressField();
        return true;
    }
    SetFocus();
    return false;
}

void TssEditZip7::InitGyakubiki()
{
    if (FAddressEdit == nullptr)
        return;
    FOldAddress = FAddressEdit->Text();
    FOldZip7 = ZipDigits();
}

void TssEditZip7::ChainReverseLookup(TssEdit* Address)
{
    if (!Address)
        return;
    // The earlier handler runs first, so an address text it sets belongs to the snapshot and does
    // not count as a user's change.
    Address->OnEnter = [this, previous = Address->OnEnter](TObject* Sender) {
        if (previous)
            previous(Sender);
        InitGyakubiki();
    };
    // Here the order is reversed: the earlier handler runs after the look-up and sees the updated
    // code.
    Address->OnExit = [this, previous = Address->OnExit](TObject* Sender) {
        DoGyakubiki();
        if (previous)
            previous(Sender);
    };
}

bool TssEditZip7::DoGyakubiki()
{
    if (FAddressEdit == nullptr || FAddressEdit->Text() == FOldAddress)
        return true;
    // Emptying the address leaves the code as it is.
    if (FAddressEdit->Text().isEmpty())
        return true;
    const QString z = ssZip7CodeOf(FAddressEdit->Text());
    if (!z.isEmpty() && FOldZip7.isEmpty()) {
        FbOnGyakubiki = true;
        SetZip7(z);
        FbOnGyakubiki = false;
        return true;
    }
    if (!z.isEmpty() && z != ZipDigits()) {
        // Set before the question because AdjustDialogPos reads it to line the dialog up with the
        // address field; it stays set through SetZip7 to hold Change back.
        FbOnGyakubiki = true;
        const QString msg = (FZip7ChgMsg.isEmpty() ? QStringLiteral("郵便番号を変更しますか？") : FZip7ChgMsg)
            + QStringLiteral("\r\n\r\n変更後の郵便番号：\r\n\r\n         ") + FormatZipText(z);
        const TssMDialogModalResult r = AskConfirm(msg, {dbkYes, dbkNo, dbkReInput});
        bool result = true;
        if (r == dmrYes) {
            SetZip7(z);
        } else if (r == dmrReInput) {
            FAddressEdit->SetFocus();
            result = false;
        }
        FbOnGyakubiki = false;
        return result;
    }
    if (!z.isEmpty())
        return true;
    if (AskConfirm(QStringLiteral("入力した住所から郵便番号を変換できません。\r\nよろしいですか？"), {dbkYes, dbkReInput})
        == dmrReInput) {
        FAddressEdit->SetFocus();
        return false;
    }
    return true;
}

// ---- the question ----

TssMDialogModalResult TssEditZip7::AskConfirm(const QString& Text, TssMDialogBtnKinds Buttons)
{
    TssMessageDialog dlg(this);
    dlg.IconType = mtConfirmation;
    dlg.Title = QStringLiteral("確認");
    dlg.Msg = Text;
    dlg.SetButtons(Buttons);
    dlg.PosOption().SetScreenCenter(false);
    dlg.OnAdjustPos = [this](TObject*, int& Top, int& Left, int Height, int Width) {
        AdjustDialogPos(Top, Left, Height, Width);
    };
    return dlg.Execute();
}

void TssEditZip7::AdjustDialogPos(int& Top, int& Left, int Height, int Width) const
{
    const QPoint editPos = mapToGlobal(QPoint(0, 0));
    const QPoint addrPos = FAddressEdit ? FAddressEdit->mapToGlobal(QPoint(0, 0)) : editPos;
    const int upper = std::min(editPos.y(), addrPos.y());
    // Prefers the place above the upper field, then below the lower one. With fields at y 300 and
    // 340, a height of 200 gives Top 98; a height of 320 does not fit, so the dialog goes 2 pixels
    // under the address field.
    if (Height < upper) {
        Top = upper - Height - 2;
    } else if (FAddressEdit && addrPos.y() > editPos.y()) {
        Top = addrPos.y() + FAddressEdit->height() + 2;
    } else {
        Top = editPos.y() + height() + 2;
    }
    Left = (FbOnGyakubiki && FAddressEdit) ? addrPos.x() : editPos.x();
    const QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenWidth = scr ? scr->geometry().width() : 0;
    if (screenWidth > 0 && Left + Width > screenWidth)
        Left = screenWidth - Width;
}

void TssEditZip7::changeEvent(QEvent* e)
{
    TssCustomMaskEdit::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange) {
        TForm* form = ParentForm();
        // Only the active field shows the focus colour, so a change of the read-only state
        // elsewhere leaves the colours alone.
        if (form && form->ActiveControl() == this) {
            if (isReadOnly())
                RestoreColor();
            else
                ApplyFocusColor();
        }
    }
}
