#pragma once
// Properties the way the data access code is written: a value reads like a
// variable (Q->FieldByName("X")->AsString, or with "()" where an expression
// needs the plain value) and a writable one assigns like a variable
// (Q->ParamByName("X")->AsInteger = 5). The property belongs to its owner
// object and is neither copied nor stored on its own.
#include <cstddef>
#include <type_traits>
#include <utility>

template <class O, class T, auto Get, auto Set>
class TFDProperty;
template <class X>
struct TFDIsProperty : std::false_type {};
template <class O, class T, auto Get, auto Set>
struct TFDIsProperty<TFDProperty<O, T, Get, Set>> : std::true_type {};

// Get is a const member function of O answering T; Set, when given, a
// member function of O taking T (by value or const reference). Whether it
// is given is read from its type: comparing a member-function pointer with
// nullptr is no constant expression under -fsanitize=undefined.
template <class O, class T, auto Get, auto Set = nullptr>
class TFDProperty {
    static constexpr bool kWritable = !std::is_same_v<decltype(Set), std::nullptr_t>;

public:
    explicit TFDProperty(O* owner) : FOwner(owner) {}
    TFDProperty(const TFDProperty&) = delete;

    operator T() const { return (FOwner->*Get)(); }
    T operator()() const { return (FOwner->*Get)(); }

    TFDProperty& operator=(T v)
        requires kWritable
    {
        (FOwner->*Set)(std::move(v));
        return *this;
    }
    TFDProperty& operator=(const TFDProperty& other)
        requires kWritable
    {
        return *this = other();
    }

    // Compares with what T compares with ("X", 5) and with another property.
    template <class U>
        requires(!TFDIsProperty<U>::value)
    friend bool operator==(const TFDProperty& p, const U& v)
    {
        return p() == v;
    }
    friend bool operator==(const TFDProperty& p, const T& v) { return p() == v; }

private:
    O* const FOwner;
};
