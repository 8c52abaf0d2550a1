/*
 * Carries a small dialog from opening to closing: FormShow replaces the centred place with a
 * stored one, FormKeyDown turns F1 and Enter into focus moves, and FormClose stores the place
 * again. The form handlers call TFMWGPR_001 first, so a key the base has already set to 0 is not
 * acted on here. The button setters build a name from a prefix and a number and look that button
 * up at the time of the call.
 */
#include "shell/TFMWGPR_031.h"

#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Children.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"

#include <QGuiApplication>
#include <QScreen>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

TFMWGPR_031::TFMWGPR_031(TComponent* AOwner) : TFMWGPR_001(AOwner)
{
    Position = TPosition::poScreenCenter;
    SetBorderStyle(TFormBorderStyle::bsDialog);
}

TFMWGPR_031::~TFMWGPR_031()
{
    DoDestroy();
}

// Call this on a fully built object: inside a constructor or destructor typeid names the class
// whose body is running. Renaming a dialog class changes its section, so a place stored earlier is
// no longer found.
QString TFMWGPR_031::PositionSection() const
{
    // The most derived class, as the form's class name: descendants need
    // not declare their own meta object for this.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. It turns
    // "11TFMWGPR_031" into "TFMWGPR_031".
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : mangled);
}

void TFMWGPR_031::FormCreate(TObject* Sender)
{
    TFMWGPR_001::FormCreate(Sender);
}

void TFMWGPR_031::FormShow(TObject* Sender)
{
    TFMWGPR_001::FormShow(Sender);
    if (!RemembersPosition)
        return;
    const QString section = PositionSection();
    bool okLeft = false;
    bool okTop = false;
    const int left = ReadSystemIni(section, QStringLiteral("Left")).trimmed().toInt(&okLeft);
    const int top = ReadSystemIni(section, QStringLiteral("Top")).trimmed().toInt(&okTop);
    // Both coordinates must be present and numeric; otherwise the dialog stays where it was
    // placed.
    if (!okLeft || !okTop)
        return;
    std::vector<QRect> monitors;
    for (QScreen* s : QGuiApplication::screens())
        monitors.push_back(s->availableGeometry());
    const QRect rect(left, top, width(), height());
    if (IsOnScreen(rect, monitors))
        move(left, top);
}

void TFMWGPR_031::FormActivate(TObject* Sender)
{
    TFMWGPR_001::FormActivate(Sender);
}

void TFMWGPR_031::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
    if (Key == VK_F1 && Shift.Empty()) {
        Key = 0;
        MoveField(false);
    } else if (Key == VK_RETURN && Shift.Empty()) {
        // A button takes Enter as its press (where the dialog lets it); a
        // multi-line memo as a line, unless it is only read: then Enter
        // goes on as from a field.
        QWidget* f = focusWidget();
        auto* memo = dynamic_cast<TCustomMemo*>(f);
        if ((EnterPressesButton && dynamic_cast<TButton*>(f)) || (memo && !memo->isReadOnly()))
            return;
        // An entry reads null once its control is destroyed and is skipped. Returning with Key
        // unchanged leaves Enter to the focused control.
        for (const QPointer<QWidget>& owner : FEnterOwners)
            if (owner && f && (f == owner || owner->isAncestorOf(f)))
                return;
        Key = 0;
        MoveField(true);
    }
}

void TFMWGPR_031::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_001::FormKeyPress(Sender, Key);
}

void TFMWGPR_031::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_001::FormClose(Sender, Action);
    if (isVisible() && RemembersPosition) {
        const QString section = PositionSection();
        // x() and y() give the corner including the window frame, the same measure move() takes in
        // FormShow, so the place does not drift between openings.
        WriteSystemIni(section, QStringLiteral("Left"), QString::number(x()));
        WriteSystemIni(section, QStringLiteral("Top"), QString::number(y()));
    }
}

void TFMWGPR_031::MoveField(bool Forward)
{
    focusNextPrevChild(Forward);
}

void TFMWGPR_031::LeaveEnterTo(QWidget* Control)
{
    if (Control && !FEnterOwners.contains(Control))
        FEnterOwners << Control;
}

void TFMWGPR_031::SetNamedButton(const QString& Name, int MsgID)
{
    auto* button = dynamic_cast<TButton*>(FindComponent(Name));
    if (!button)
        button = ChildOfType<TButton>(this, Name);
    // A number without a button is ignored, which lets the Clear methods run through 1..10 on a
    // dialog that has only some of them.
    if (!button)
        return;
    if (MsgID < 1) {
        button->SetCaption(QString());
        button->SetEnabled(false);
        return;
    }
    button->SetCaption(LoadStr(MsgID));
    button->SetEnabled(true);
}

void TFMWGPR_031::ClearFunctionButtons()
{
    for (int i = 1; i <= 10; ++i)
        SetFunctionButton(i, 0);
}

void TFMWGPR_031::ClearControlButtons()
{
    for (int i = 1; i <= 10; ++i)
        SetControlButton(i, 0);
}

void TFMWGPR_031::SetFunctionButton(int No, int MsgID)
{
    SetNamedButton(QStringLiteral("btnF%1").arg(No), MsgID);
}

void TFMWGPR_031::SetControlButton(int No, int MsgID)
{
    SetNamedButton(QStringLiteral("btnTb%1").arg(No), MsgID);
}
