// The grid model: columns by field, and the view's current row and the dataset
// cursor following each other.

#include "DalFixture.h"
#include "database/DataSetModel.h"
#include "database/Query.h"

#include <QSignalSpy>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Puts a DataSetModel on top of a Query fed by a live PostgreSQL session and checks what a Qt view
// would see. The tests act on the query, by opening, editing or closing it, then read the model's
// rows and the signals it sent. In the selection test control also runs the other way, from the
// view's current index to the query's cursor. The last case destroys the query while the model
// still lives.
class DataSetModelTest : public DalFixture {};

TEST_F(DataSetModelTest, ShowsFieldsAndValuesAndFollowsReopen)
{
    Query q(*db);
    // Adding an integer to a date adds days, so g = 1 gives 16/12/2026 in row 0, read below both
    // as display text and as a QDate.
    q.SQL << "select g id, 'linha ' || g \"Descrição\", date '2026-12-15' + g dia from generate_series(1, 3) g";
    DataSetModel model(&q);
    EXPECT_EQ(model.rowCount(), 0);
    q.Open();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "ID");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Descrição"));
    model.setColumnTitle("dia", "Dia");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Dia");
    EXPECT_EQ(model.columnOf("descrição"), 1);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "linha 2");
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), "16/12/2026");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).toDate(), QDate(2026, 12, 16));

    // A day kept as a timestamp reads as a day; a moment keeps its time.
    q.SQL[0] = "select timestamp '2026-12-15 00:00:00' dia, timestamp '2026-12-15 14:30:05' momento";
    q.Open();
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "15/12/2026");
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "15/12/2026 14:30:05");

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    q.SQL[0] = "select 1 id";
    q.Open();
    EXPECT_EQ(reset.count(), 2); // the close and the open
    EXPECT_EQ(model.rowCount(), 1);
    q.Close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(DataSetModelTest, ViewCurrentRowAndCursorFollowEachOther)
{
    Query q(*db);
    q.SQL << "select g id from generate_series(1, 5) g";
    QList<qint64> scrolledTo;
    q.AfterScroll = [&](Query &s) { scrolledTo << s.FieldByName("ID").AsInteger(); };
    DataSetModel model(&q);
    QTableView view;
    view.setModel(&model);
    model.bindSelection(view.selectionModel());
    q.Open();
    EXPECT_EQ(view.currentIndex().row(), 0);

    view.setCurrentIndex(model.index(3, 0));
    EXPECT_EQ(q.RecNo(), 4);
    EXPECT_EQ(scrolledTo.last(), 4);

    q.Prior();
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_TRUE(q.Locate("ID", 5));
    EXPECT_EQ(view.currentIndex().row(), 4);
    // One entry for each real move: Open lands on 1, view row 3 is record 4, Prior goes to 3 and
    // Locate to 5. If the two sides echoed each other's moves, values would repeat here.
    EXPECT_EQ(scrolledTo, (QList<qint64>{1, 4, 3, 5}));
}

TEST_F(DataSetModelTest, AppendInsertAndDeleteAreRowInsertsAndRemovals)
{
    Query q(*db);
    q.SQL << "select 1 id";
    DataSetModel model(&q);
    q.Open();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    q.Append();
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
    q.FieldByName("ID").SetValue(2);
    q.Post();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.data(model.index(1, 0)).toInt(), 2);
    q.First();
    q.Delete();
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toInt(), 2);

    // Insert goes before the current row, at the row the view is told.
    q.Insert();
    q.FieldByName("ID").SetValue(3);
    q.Post();
    q.Last();
    q.Insert();
    q.FieldByName("ID").SetValue(4);
    q.Post();
    ASSERT_EQ(inserted.count(), 3);
    // Argument 1 of rowsInserted is the first new row. Only 2 is left after the delete, so 3 goes
    // in at row 0; Last then returns to 2, now at row 1, and 4 takes that place, giving 3, 4, 2.
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(2).at(1).toInt(), 1);
    QList<int> ids;
    for (int r = 0; r < model.rowCount(); ++r)
        ids << model.data(model.index(r, 0)).toInt();
    EXPECT_EQ(ids, (QList<int>{3, 4, 2}));
    EXPECT_EQ(q.RecNo(), 2);
}

TEST_F(DataSetModelTest, QueryDestroyedFirst_LeavesAnEmptyModel)
{
    auto q = std::make_unique<Query>(*db);
    q->SQL << "select 1 id";
    q->Open();
    DataSetModel model(q.get());
    EXPECT_EQ(model.rowCount(), 1);
    // The model was handed a bare pointer, so it must let go of it when the query dies; a view may
    // still ask for rows afterwards.
    q.reset();
    EXPECT_EQ(model.query(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.data(model.index(0, 0)).isValid());
}

} // namespace
