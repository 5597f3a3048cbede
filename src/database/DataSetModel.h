#pragma once
// A table model over a Query, so a QTableView shows the dataset. Columns are
// the dataset's fields; bind a view's selection model so the view's current
// row and the dataset cursor follow each other.

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QItemSelectionModel>

#include "Query.h"

class DataSetModel : public QAbstractTableModel, private DataSetObserver {
    Q_OBJECT
public:
    explicit DataSetModel(Query *query, QObject *parent = nullptr);
    ~DataSetModel() override;

    Query *query() const { return query_; }
    /// Follows another dataset (or none).
    void setQuery(Query *query);

    /// Column of a field name (case-insensitive), -1 when absent.
    int columnOf(const QString &fieldName) const;
    /// Header text of a field (defaults to its name).
    void setColumnTitle(const QString &fieldName, const QString &title);

    /// The view's current row moves the cursor, and cursor moves set the current row.
    void bindSelection(QItemSelectionModel *selection);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    /// The dataset cursor moved to this 0-based row (-1: no row).
    void currentRowChanged(int row);

private:
    void dataSetOpened(Query &) override;
    void dataSetClosed(Query &) override;
    void dataSetScrolled(Query &) override;
    void dataSetRowChanged(Query &, int row) override;
    void dataSetRowAboutToBeInserted(Query &, int row) override;
    void dataSetRowInserted(Query &, int row) override;
    void dataSetRowAboutToBeRemoved(Query &, int row) override;
    void dataSetRowRemoved(Query &, int row) override;
    void dataSetDestroyed(Query &) override;
    void syncSelection();

    Query *query_;
    QHash<QString, QString> titles_;
    QPointer<QItemSelectionModel> selection_;
    bool syncing_ = false;
};
