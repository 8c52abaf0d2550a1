#pragma once
// The component model and the basic types every unit uses: ownership,
// events, shift state, string lists.
#include "platform/vcl/SysUtils.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

using Word = std::uint16_t;
using Cardinal = std::uint32_t;

class TObject {
public:
    virtual ~TObject() = default;
};

// Shift state of a key or mouse event.
enum class TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
class TShiftState {
public:
    TShiftState() = default;
    TShiftState(TShiftFlag f) : FBits(static_cast<unsigned>(f)) {}
    bool Contains(TShiftFlag f) const { return (FBits & static_cast<unsigned>(f)) != 0; }
    TShiftState& operator<<(TShiftFlag f) { FBits |= static_cast<unsigned>(f); return *this; }
    TShiftState& operator>>(TShiftFlag f) { FBits &= ~static_cast<unsigned>(f); return *this; }
    bool Empty() const { return FBits == 0; }
    bool operator==(const TShiftState&) const = default;
private:
    unsigned FBits = 0;
};
constexpr TShiftFlag ssShift = TShiftFlag::ssShift;
constexpr TShiftFlag ssAlt = TShiftFlag::ssAlt;
constexpr TShiftFlag ssCtrl = TShiftFlag::ssCtrl;
constexpr TShiftFlag ssLeft = TShiftFlag::ssLeft;
constexpr TShiftFlag ssRight = TShiftFlag::ssRight;
constexpr TShiftFlag ssMiddle = TShiftFlag::ssMiddle;
constexpr TShiftFlag ssDouble = TShiftFlag::ssDouble;

class TComponent;

// Events are plain function objects; an unassigned event is empty.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// Ownership: an owner frees every component it owns when it is freed; a
// component freed first leaves its owner's list.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    std::intptr_t Tag = 0;

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(static_cast<std::size_t>(index)); }
    // The owned component of that name (case-insensitive), or nullptr.
    TComponent* FindComponent(const QString& name) const;
    void InsertComponent(TComponent* c);
    void RemoveComponent(TComponent* c);

private:
    TComponent* FOwner = nullptr;
    QString FName;
    std::vector<TComponent*> FComponents;
    bool FDestroying = false;
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };

// A list of strings with an optional object per line and Name=Value access.
class TStrings : public TObject {
public:
    virtual ~TStrings() = default;
    virtual int Add(const QString& s);
    int AddObject(const QString& s, TObject* obj);
    virtual void Insert(int index, const QString& s);
    void Delete(int index);
    virtual void Clear();
    int Count() const { return static_cast<int>(FItems.size()); }
    const QString& Strings(int index) const;
    void SetStrings(int index, const QString& s);
    const QString& operator[](int index) const { return Strings(index); }
    TObject* Objects(int index) const;
    void SetObjects(int index, TObject* obj);
    virtual int IndexOf(const QString& s) const;
    int IndexOfName(const QString& name) const;
    QString Names(int index) const;
    QString Values(const QString& name) const;
    void SetValues(const QString& name, const QString& value);
    // Lines joined with CR LF, each line ended; setting splits at CR LF, LF or CR.
    QString Text() const;
    void SetText(const QString& text);
    QString CommaText() const;
    void SetCommaText(const QString& text);
    void Assign(const TStrings& other);
    void AddStrings(const TStrings& other);
    QStringList ToStringList() const;
    void Exchange(int a, int b);
    // Grows with every change of the lines, so that a holder of something
    // made from the text (a parsed statement) can tell it is still current
    // without joining the lines again.
    unsigned ChangeCount() const { return FChangeCount; }
    // Changes between these are told to LinesChanged once, at the end of
    // the outermost pair.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

protected:
    struct Item {
        QString Str;
        TObject* Obj = nullptr;
    };
    std::vector<Item> FItems;
    unsigned FChangeCount = 0;
    void CheckIndex(int index) const;
    // After every change of the lines or their objects.
    virtual void LinesChanged() {}
    void NotifyLinesChanged();

private:
    int FUpdateCount = 0;
    bool FChangedInUpdate = false;
};

class TStringList : public TStrings {
public:
    TStringList() = default;
    TStringList(const QStringList& l) { for (const auto& s : l) TStrings::Add(s); }
    int Add(const QString& s) override;
    void Insert(int index, const QString& s) override;
    int IndexOf(const QString& s) const override;
    // Binary search in a sorted list; index answers the position found or
    // the insertion point.
    bool Find(const QString& s, int& index) const;
    void Sort();
    bool Sorted() const { return FSorted; }
    void SetSorted(bool b);
    TDuplicates Duplicates = TDuplicates::dupIgnore;
    bool CaseSensitive = false;

private:
    bool FSorted = false;
    int Compare(const QString& a, const QString& b) const;
};

// A string list that tells every change of its lines (OnChange), as the
// list a control hands out for its caller to change in place. A copy is
// made as a plain TStringList, without the notification.
class TNotifyStringList : public TStringList {
public:
    TNotifyStringList() = default;
    TNotifyStringList(const TNotifyStringList&) = delete;
    TNotifyStringList& operator=(const TNotifyStringList&) = delete;
    // Takes these lines without telling: the holder filling the list to
    // hand it out.
    void Load(const QStringList& Lines)
    {
        FLoading = true;
        try {
            Clear();
            for (const QString& s : Lines)
                Add(s);
        } catch (...) {
            FLoading = false;
            throw;
        }
        FLoading = false;
    }
    TNotifyEvent OnChange;

protected:
    void LinesChanged() override
    {
        if (OnChange && !FLoading)
            OnChange(this);
    }

private:
    bool FLoading = false;
};

class EStringListError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EStringListError"); }
};
