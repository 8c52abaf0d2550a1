#pragma once
// Pointers that know when what they point to is freed.
#include <memory>

// An object that pointers held elsewhere can watch (TWatchPtr): when it is
// freed, they read nullptr instead of a freed object. For objects whose
// holders may outlive them, e.g. a preview window on a report's printer.
class TWatchable {
public:
    TWatchable() = default;
    TWatchable(const TWatchable&) = delete;
    TWatchable& operator=(const TWatchable&) = delete;
    // A token that expires when this object is freed.
    std::weak_ptr<const void> LifeToken() const
    {
        if (!FLife)
            FLife = std::make_shared<char>(0);
        return FLife;
    }

protected:
    ~TWatchable() = default;

private:
    mutable std::shared_ptr<const void> FLife;
};

// A pointer to a TWatchable that turns into nullptr when its object is
// freed (the watched object counterpart of QPointer). Not owning.
template <class T>
class TWatchPtr {
public:
    TWatchPtr() = default;
    TWatchPtr(T* p) { Reset(p); }
    TWatchPtr& operator=(T* p)
    {
        Reset(p);
        return *this;
    }
    T* Get() const { return FLife.expired() ? nullptr : FPtr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

private:
    void Reset(T* p)
    {
        FPtr = p;
        FLife = p ? p->LifeToken() : std::weak_ptr<const void>();
    }
    T* FPtr = nullptr;
    std::weak_ptr<const void> FLife;
};
