/*
 * Shows a Query as a Qt table and keeps a view's current row and the dataset cursor in step. Cell,
 * row and column requests are answered straight from the Query, with no copy held here, so the
 * observer callbacks must turn dataset events into Qt's reset, insert and remove notices at the
 * right moments. Cursor moves reach the view through syncSelection, view moves reach the cursor
 * through the lambda in bindSelection, and syncing_ stops the two from answering each other.
 */
#include "DataSetModel.h"

DataSetModel::DataSetModel(Query *query, QObject *parent) : QAbstractTableModel(parent), query_(nullptr)
{
    setQuery(query);
}

DataSetModel::~DataSetModel()
{
    // query_ may already be null here, because dataSetDestroyed clears it when the Query goes
    // first.
    if (query_)
        query_->removeObserver(this);
}

void DataSetModel::setQuery(Query *query)
{
    beginResetModel();
    if (query_)
        query_->removeObserver(this);
    query_ = query;
    if (query_)
        query_->addObserver(this);
    endResetModel();
    // Runs after the reset, since a reset makes views drop their current index.
    syncSelection();
}

int DataSetModel::columnOf(const QString &fieldName) const
{
    if (!query_ || !query_->Active())
        return -1;
    if (Field *f = query_->FindField(fieldName))
        return f->Index();
    return -1;
}

void DataSetModel::setColumnTitle(const QString &fieldName, const QString &title)
{
    // Keys are stored in upper case to match the lookup in headerData; titles survive a change of
    // Query.
    titles_.insert(fieldName.toUpper(), title);
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
}

void DataSetModel::bindSelection(QItemSelectionModel *selection)
{
    if (selection_)
        disconnect(selection_, nullptr, this, nullptr);
    selection_ = selection;
    if (!selection_)
        return;
    connect(selection_, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) {
                if (syncing_ || !query_ || !query_->Active() || !current.isValid())
                    return;
                // RecNo counts from 1 and rows from 0, so row 4 is record 5; an equal position
                // needs no move.
                if (query_->RecNo() == current.row() + 1)
                    return;
                syncing_ = true;
                // A scroll notice raised during this call is ignored by syncSelection, which is
                // why the signal is emitted by hand below.
                query_->SetRecNo(current.row() + 1);
                syncing_ = false;
                emit currentRowChanged(current.row());
            });
    syncSelection();
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !query_ || !query_->Active())
        return 0;
    return query_->RecordCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !query_ || !query_->Active())
        return 0;
    return query_->FieldCount();
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !query_ || !query_->Active())
        return {};
    const QVariant v = query_->ValueAt(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole: {
        if (!v.isValid() || v.isNull())
            return QString();
        switch (v.typeId()) {
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case QMetaType::QDateTime: {
            // Days are kept as timestamps at midnight: they read as days, as in AsString.
            const QDateTime dt = v.toDateTime();
            return dt.toString(dt.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        default:
            return v;
        }
    }
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole:
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (!query_ || section < 0 || section >= columnCount())
        return {};
    const QString name = query_->Fields(section).FieldName();
    return titles_.value(name.toUpper(), name);
}

void DataSetModel::dataSetOpened(Query &)
{
    beginResetModel();
    endResetModel();
    syncSelection();
}

void DataSetModel::dataSetClosed(Query &)
{
    beginResetModel();
    endResetModel();
    emit currentRowChanged(-1);
}

void DataSetModel::dataSetScrolled(Query &)
{
    syncSelection();
}

void DataSetModel::dataSetRowChanged(Query &, int row)
{
    // Without columns the last index would be column -1, which is invalid.
    if (columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DataSetModel::dataSetRowAboutToBeInserted(Query &, int row)
{
    // Must run before the Query changes its rows, because rowCount reads the live count;
    // dataSetRowInserted then closes the bracket.
    beginInsertRows({}, row, row);
}

void DataSetModel::dataSetRowInserted(Query &, int)
{
    endInsertRows();
}

void DataSetModel::dataSetRowAboutToBeRemoved(Query &, int row)
{
    beginRemoveRows({}, row, row);
}

void DataSetModel::dataSetRowRemoved(Query &, int)
{
    endRemoveRows();
}

void DataSetModel::dataSetDestroyed(Query &)
{
    beginResetModel();
    // Cleared inside the reset so views that ask again see zero rows and columns, and so the
    // destructor does not touch the dead Query.
    query_ = nullptr;
    endResetModel();
    emit currentRowChanged(-1);
}

void DataSetModel::syncSelection()
{
    if (syncing_ || !query_)
        return;
    // An open but empty dataset gives -1, as does a closed one; RecNo 1 gives row 0.
    const int row = (query_->Active() && query_->RecordCount() > 0) ? query_->RecNo() - 1 : -1;
    if (selection_ && row >= 0) {
        syncing_ = true;
        selection_->setCurrentIndex(index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        syncing_ = false;
    }
    emit currentRowChanged(row);
}
