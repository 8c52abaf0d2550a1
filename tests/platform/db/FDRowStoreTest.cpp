#include "platform/db/FDRowStore.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Type and null flag as well as the value: a value must read back exactly.
void ExpectSame(const QVariant& Got, const QVariant& Want, const char* What)
{
    EXPECT_EQ(Got.metaType(), Want.metaType()) << What;
    EXPECT_EQ(Got.isNull(), Want.isNull()) << What;
    EXPECT_EQ(Got.isValid(), Want.isValid()) << What;
    EXPECT_EQ(Got, Want) << What;
}

} // namespace

// Values of the columns' types, their typed NULLs, cells without a value,
// and values of other types (which turn the column into variants) read back
// as given, through inserts, erases and edits.
TEST(FDRowStore, EveryCellReadsBackAsGiven)
{
    const QMetaType tInt(QMetaType::Int), tLong(QMetaType::LongLong), tDouble(QMetaType::Double),
        tText(QMetaType::QString), tDate(QMetaType::QDate);
    TFDRowStore st;
    st.Reset({tInt, tLong, tDouble, tText, tDate});
    std::vector<std::vector<QVariant>> rows = {
        {QVariant(7), QVariant(qint64(1) << 40), QVariant(1.25), QVariant(QStringLiteral("甲")), QVariant(QDate(2024, 4, 1))},
        {QVariant(tInt, nullptr), QVariant(tLong, nullptr), QVariant(tDouble, nullptr), QVariant(tText, nullptr),
         QVariant(tDate, nullptr)},
        {QVariant(-1), QVariant(qint64(0)), QVariant(-0.5), QVariant(QStringLiteral("甲")), QVariant(QDate())},
        {QVariant(0), QVariant(qint64(5)), QVariant(0.0), QVariant(QString()), QVariant()},
    };
    for (auto row : rows)
        st.Append(row);
    ASSERT_EQ(st.RowCount(), 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            ExpectSame(st.Value(r, c), rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], "fetched");

    // an empty record in the middle; a record erased
    st.InsertEmpty(1);
    rows.insert(rows.begin() + 1, std::vector<QVariant>(5));
    st.Erase(3);
    rows.erase(rows.begin() + 3);
    // edits: the column's type, no value, and another type
    st.SetValue(0, 0, QVariant(8));
    rows[0][0] = QVariant(8);
    st.SetValue(2, 1, QVariant());
    rows[2][1] = QVariant();
    st.SetValue(1, 2, QVariant(QStringLiteral("1.5")));
    rows[1][2] = QVariant(QStringLiteral("1.5"));
    st.SetRow(3, {QVariant(qint64(9)), QVariant(9), QVariant(9.0), QVariant(9), QVariant(QDate(2024, 5, 1))});
    rows[3] = {QVariant(qint64(9)), QVariant(9), QVariant(9.0), QVariant(9), QVariant(QDate(2024, 5, 1))};
    ASSERT_EQ(st.RowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        const std::vector<QVariant> got = st.RowValues(r);
        for (int c = 0; c < 5; ++c)
            ExpectSame(got[static_cast<std::size_t>(c)], rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)],
                       "edited");
    }
    st.ClearRows();
    EXPECT_EQ(st.RowCount(), 0);
    EXPECT_EQ(st.ColumnCount(), 5);
}
