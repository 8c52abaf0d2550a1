#pragma once
// AsString := keeps only the first MaxLenMoji characters of a numeric edit's
// number, so a numeric edit with less room than its widest number (its
// digits, and the point with the decimals) empties itself when a screen
// writes a code or an amount into it that way. NumericFieldsThatEmpty names
// the numeric edits of a screen that would; ExpectNumericFieldsKeepNumbers
// builds each screen of a table and expects none.
#include "controls/ssEdit.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

inline QStringList NumericFieldsThatEmpty(const QWidget* Screen)
{
    QStringList out;
    for (TssEdit* e : Screen->findChildren<TssEdit*>()) {
        // A field whose digits come with its record (a price, a quantity)
        // takes its width with them.
        if ((e->InputMode() != imNumeric && e->InputMode() != imDentaku) || e->MaxLenSeisu() == 0)
            continue;
        const int syosu = e->MaxLenSyosu();
        const QString widest = QString(e->MaxLenSeisu(), QLatin1Char('9')) +
                               (syosu > 0 ? QStringLiteral(".") + QString(syosu, QLatin1Char('9')) : QString());
        const QString name = e->Name().isEmpty() ? e->objectName() : e->Name();
        if (e->MaxLenMoji() < widest.size())
            out << QStringLiteral("%1 keeps %2 of %3").arg(name).arg(e->MaxLenMoji()).arg(widest);
    }
    return out;
}

struct TNumericScreen {
    const char* Name;
    // The screen, or a host widget with the frame on it.
    std::function<std::unique_ptr<QWidget>()> Make;
};

template <class T>
std::unique_ptr<QWidget> MakeNumericScreen()
{
    return std::unique_ptr<QWidget>(new T(nullptr));
}

template <class T>
std::unique_ptr<QWidget> MakeNumericFrame()
{
    auto host = std::make_unique<QWidget>();
    new T(nullptr, host.get());
    return host;
}

inline void ExpectNumericFieldsKeepNumbers(std::initializer_list<TNumericScreen> Screens)
{
    for (const TNumericScreen& s : Screens) {
        SCOPED_TRACE(s.Name);
        std::unique_ptr<QWidget> w = s.Make();
        ASSERT_TRUE(w);
        const QStringList bad = NumericFieldsThatEmpty(w.get());
        EXPECT_TRUE(bad.isEmpty()) << s.Name << ": " << bad.join(QStringLiteral(", ")).toStdString();
    }
}
