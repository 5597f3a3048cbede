#pragma once
// A statement on a Database: text as lines with named parameters (:name), a
// dataset with a cursor once opened. Created per use on the stack:
//
//     Query q(*DataModule_Library->Database1);
//     q.SQL << "select NOME from ZELTA.X where ID = :id";
//     q.ParamByName("id").AsInteger(7);
//     q.Open();
//
// All rows are fetched at Open; the cursor moves over them in memory. Inside a
// transaction a failed statement undoes only itself (StatementSavepoint), and
// OpenOne / OpenAtMostOne / OpenNone check how many rows came back.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include <libpq-fe.h>

class Database;
class Query;

/// Value kinds a parameter is sent as. Text and null travel untyped so the
/// server gives them the type of their context, as it does a quoted literal.
enum class ParamType { Unbound, Null, Integer, Float, Numeric, Text, Date, DateTime, Boolean, Bytes };

class Param {
public:
    const QString &Name() const { return name_; }
    ParamType Type() const { return type_; }
    bool Bound() const { return type_ != ParamType::Unbound; }
    const QVariant &Value() const { return value_; }

    Param &Clear();            ///< back to unbound
    Param &SetNull();
    Param &AsFloatOrNull(double v);          ///< zero binds null
    Param &AsStringOrNull(const QString &v); ///< empty binds null
    Param &AsInteger(qint64 v);
    Param &AsFloat(double v);
    Param &AsNumeric(const QString &decimalText); ///< e.g. "12.345"; checked
    Param &AsString(const QString &v);
    Param &AsDate(const QDate &v);
    Param &AsDateTime(const QDateTime &v);
    Param &AsBoolean(bool v);
    Param &AsBytes(const QByteArray &v);
    /// Picks the kind from the variant's type; an invalid or null variant binds null.
    Param &SetValue(const QVariant &v);

    /// Text form sent to the server, and its type OID (0 = let the server decide).
    QByteArray wireText() const;
    Oid wireType() const;

private:
    friend class Query;
    explicit Param(QString name) : name_(std::move(name)) {}
    QString name_;
    ParamType type_ = ParamType::Unbound;
    QVariant value_;
};

enum class DataSetState { Inactive, Browse, Edit, Insert };

class Field {
public:
    /// Upper case when the server gave an all-lower-case name; repeats get _1, _2...
    const QString &FieldName() const { return name_; }
    /// The column's name exactly as the server returned it (what a wrapping
    /// statement must quote to reach it).
    const QString &ServerName() const { return serverName_; }
    int Index() const { return index_; }
    /// Server type OID of the column (0 for fields of an in-memory dataset).
    Oid TypeOid() const { return type_; }
    /// bytea and text columns of unlimited length count as large objects.
    bool IsBlob() const;

    /// Value in the current record (the edit buffer while editing); invalid when no record.
    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;   ///< empty for null; dates as dd/mm/yyyy
    qint64 AsInteger() const;   ///< 0 for null; rounds numbers, parses text
    double AsFloat() const;     ///< 0 for null
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;

    /// Value of the record before the current edit.
    QVariant OldValue() const;
    /// Sets the value in the edit buffer; the dataset must be in Edit or Insert state.
    void SetValue(const QVariant &v);
    /// Set by SetValue during the current edit.
    bool Modified() const;

private:
    friend class Query;
    Field(Query *q, int index, QString name, Oid type, int typmod)
        : q_(q), index_(index), name_(std::move(name)), type_(type), typmod_(typmod) {}
    Query *q_;
    int index_;
    QString name_;
    QString serverName_;
    Oid type_;
    int typmod_;
};

/// Told about openings, closings and cursor moves (the grid model listens here).
class DataSetObserver {
public:
    virtual ~DataSetObserver() = default;
    virtual void dataSetOpened(Query &) {}
    virtual void dataSetClosed(Query &) {}
    virtual void dataSetScrolled(Query &) {}
    virtual void dataSetRowChanged(Query &, int /*row*/) {}
    virtual void dataSetRowAboutToBeInserted(Query &, int /*row*/) {}
    virtual void dataSetRowInserted(Query &, int /*row*/) {}
    virtual void dataSetRowAboutToBeRemoved(Query &, int /*row*/) {}
    virtual void dataSetRowRemoved(Query &, int /*row*/) {}
    virtual void dataSetDestroyed(Query &) {}
};

class Query {
public:
    explicit Query(Database &db);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Database &database() const { return *db_; }

    /// Statement text, one entry per line; may be edited between runs.
    QStringList SQL;

    /// The parameter of that name (case-insensitive); an error naming it when the
    /// statement has no such parameter.
    Param &ParamByName(const QString &name);
    /// Parameter names in order of first appearance.
    QStringList Params();
    /// Unbinds every parameter.
    void ClearParams();

    /// Runs the statement and fetches its rows; the cursor is on the first row.
    /// An open dataset is closed and run again (a refresh).
    void Open();
    /// Open, then the number of rows checked: a wrong count closes the dataset and
    /// raises a DatabaseError quoting the statement, so a query that was meant to
    /// find one row never silently reads the first of several, or nothing.
    /// Exactly one row; the cursor is on it.
    void OpenOne();
    /// No row or one; true when there is one (the cursor is on it).
    bool OpenAtMostOne();
    /// No row at all (a check that something does not exist yet).
    void OpenNone();
    /// The statement's columns without running it: the dataset opens with its
    /// fields and no row. Asked of the server once per connection for the same
    /// text and parameter types (the statement is prepared), remembered after.
    void Describe();
    /// Runs a statement without a result set; returns the rows affected.
    qint64 ExecSQL();
    void Close();
    bool Active() const { return state_ != DataSetState::Inactive; }

    void First();
    void Next();
    void Prior();
    void Last();
    /// Past the last row (also true for an empty or closed dataset).
    bool Eof() const { return eof_; }
    /// Before the first row (also true for an empty or closed dataset).
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return rows_.empty(); }
    int RecordCount() const { return int(rows_.size()); }
    /// 1-based number of the current row; 0 when there is none.
    int RecNo() const;
    /// Moves to a 1-based row number (clamped); runs AfterScroll.
    void SetRecNo(int recNo);
    /// Moves to the first row whose field equals the value (numbers compared as
    /// numbers, text exactly); returns false and stays put when none does.
    /// Several fields: "A;B" with a QVariantList of values.
    bool Locate(const QString &fields, const QVariant &values);

    /// Case-insensitive; an error naming the field when there is none.
    Field &FieldByName(const QString &name);
    /// nullptr when there is none.
    Field *FindField(const QString &name);
    int FieldCount() const { return int(fields_.size()); }
    Field &Fields(int i);
    QStringList FieldNames() const;

    /// Value of column col in row (0-based), without moving the cursor.
    QVariant ValueAt(int row, int col) const;

    // Editing of the fetched rows in memory. Post keeps the change in the
    // dataset only; writing it to the server is the caller's statement.
    DataSetState State() const { return state_; }
    void Edit();
    void Append();  ///< new empty record after the last
    void Insert();  ///< new empty record before the current one (the first when empty)
    void Post();
    void Cancel();
    void Delete();  ///< removes the current record from the dataset
    /// Opens an empty in-memory dataset with these fields (no statement runs).
    void CreateDataSet(const QStringList &fieldNames);

    /// Inside an open transaction the statement runs under a savepoint: when it
    /// fails only its own work is undone and the transaction stays usable, so a
    /// caller may catch the error and go on (one refused piece never loses the
    /// rest of the box). Costs two short round trips per statement; turn it off
    /// only for statements whose failure ends the whole transaction anyway.
    bool StatementSavepoint = true;
    /// Prepared once per connection, on the first run, and reused by every
    /// Query with the same text and parameter types: for statements the screens
    /// run again and again. Prepared again by itself when the session lost its
    /// prepared statements (a host that ran DISCARD ALL) or after a re-attach.
    bool Prepared = false;

    std::function<void(Query &)> AfterOpen;
    std::function<void(Query &)> AfterScroll;

    void addObserver(DataSetObserver *o);
    void removeObserver(DataSetObserver *o);

    /// The statement as sent to the server ($n in place of :name) and the
    /// parameter names in $n order; for tests and benchmarks of the rewrite.
    struct Rewritten {
        QString sql;
        QStringList names;
        /// Slots after the names ($N+1...): the name index each one repeats. An
        /// occurrence tested with IS [NOT] NULL gets its own slot, typed text when
        /// the value is untyped, because the server cannot infer a type there.
        QList<int> extra;
    };
    static Rewritten RewriteParams(const QString &sql);

private:
    friend class Field;
    friend class Database;
    void parse();
    void insertAt(int row);
    PGresult *run(bool expectRows);
    void buildFields(PGresult *res);
    void scrolled();
    [[noreturn]] void wrongShape(const char *expected);
    int currentIndex() const { return rows_.empty() ? -1 : cur_; }

    Database *db_;
    QString parsedText_;
    bool parsed_ = false;
    QString rewritten_;
    QList<int> extra_;
    std::vector<std::unique_ptr<Param>> params_; // one per distinct name
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<std::vector<QVariant>> rows_;
    std::vector<QVariant> buffer_;    // edit buffer
    std::vector<bool> modified_;
    int cur_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    std::vector<DataSetObserver *> observers_;
    bool describing_ = false; // run() describes the prepared statement instead of executing it
};
