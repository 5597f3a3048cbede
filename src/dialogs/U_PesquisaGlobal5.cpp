/*
 * Lets the operator search the rows of a caller's statement and returns one value from the chosen
 * row. Open wraps the statement in fixed lines, runs it and blocks in showModal. Meanwhile
 * B_LocalizaClick and DBGrid1TitleClick replace the filter or order lines, found by their markers,
 * and run the statement again through abreQuery. Binds and filter value are members because each
 * reopening sets them again. The window can be reused: Open starts with no filter and closes the
 * query on leaving.
 */
#include "U_PesquisaGlobal5.h"

#include "AppException.h"
#include "ModalHost.h"
#include "database/DataSetModel.h"
#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "database/U_Datamodule_Library.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

namespace {
// Tied to a scope so that the cursor is restored on every way out, exceptions included. Qt stacks
// override cursors, so each one set needs its own restore.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

bool isRowId(const QString &name)
{
    return name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

/// A result column as the wrapping statement reaches it: the name the server
/// gave it, quoted exactly ("NOME" written quoted stays upper case).
QString colunaServidor(const Field &f)
{
    QString name = f.ServerName();
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}
} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent, Database *db)
    : TCF_PesquisaGlobal5(parent)
    , db_(db)
{
    connectGuarded(B_Localiza, &QPushButton::clicked, this, &TF_PesquisaGlobal5::B_LocalizaClick);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &t) { B_Localiza->setEnabled(!t.isEmpty()); });
    connectGuarded(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   [this](int c) { DBGrid1TitleClick(c); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { B_OK->click(); });
    connectGuarded(Localizar1, &QAction::triggered, this, &TF_PesquisaGlobal5::B_LocalizaClick);
    connect(Localizar2, &QAction::triggered, this, [this] {
        // A single hit confirms the dialog through B_OK, so the grid takes the focus only if the
        // window is still up.
        runGuarded(this, [this] { B_LocalizaClick(); });
        if (isVisible())
            DBGrid1->setFocus();
    });
    connectGuarded(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    connectGuarded(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
    auto popup = [this](QWidget *w) {
        return [this, w](const QPoint &p) { PopupMenu1->exec(w->mapToGlobal(p)); };
    };
    connect(this, &QWidget::customContextMenuRequested, this, popup(this));
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, popup(DBGrid1->viewport()));
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu2->exec(Word_Search->mapToGlobal(p)); });
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    // Taken apart from user to used: the view lets go of the model, and the model, built on the
    // query, goes before the query.
    DBGrid1->setModel(nullptr);
    model_.reset();
    query_.reset();
    if (F_PesquisaGlobal5 == this)
        F_PesquisaGlobal5 = nullptr;
}

// For names known only as text; where a field is at hand, colunaServidor uses the server's own
// name. NOME becomes "nome", while Nome does not match the pattern and keeps its mixed case.
QString TF_PesquisaGlobal5::IdentificadorColuna(const QString &nomeCampo)
{
    QString name = nomeCampo;
    // Only a name the server could have folded (a plain identifier) goes back
    // to lower case; "OP/RP" was written quoted and stays as it is.
    static const QRegularExpression foldable(QStringLiteral("^[A-Z_][A-Z0-9_$]*$"));
    if (foldable.match(name).hasMatch())
        name = name.toLower();
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

TPredicado TF_PesquisaGlobal5::Predicado(const QString &operador, const QString &valor, const QString &parametro)
{
    const QString bare = QLatin1Char(':') + QLatin1String(ParametroPesquisa);
    // Only the comparisons use parametro; the LIKE forms bind the bare parameter, since a pattern
    // with wildcards cannot be converted to a date. Contendo with ana binds %ana%, and <= with 10
    // gives <= :PESQUISA_GLOBAL5_TEXTO and binds 10.
    const QString p = parametro.isEmpty() ? bare : parametro;
    const QString like = QStringLiteral("LIKE ") + bare + QStringLiteral(" ESCAPE ''");
    if (operador == QLatin1String("Iniciado"))
        return {like, valor + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {like, QLatin1Char('%') + valor};
    if (operador == QLatin1String("Contendo"))
        return {like, QLatin1Char('%') + valor + QLatin1Char('%')};
    static const QStringList comparisons{"=", "<", "<=", ">", ">=", "<>"};
    if (!comparisons.contains(operador))
        throw std::invalid_argument("Operador de pesquisa desconhecido: " + operador.toStdString());
    return {operador + QLatin1Char(' ') + p, valor};
}

int TF_PesquisaGlobal5::linhaMarcador(const QStringList &lines, const QString &marker)
{
    // Searched from the end because the caller's statement stands earlier and could contain the
    // same text; the dialog's own markers are met first.
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (lines.at(i).contains(marker))
            return i;
    return -1;
}

QStringList TF_PesquisaGlobal5::linhasSQL() const
{
    return query_ ? query_->SQL : QStringList();
}

void TF_PesquisaGlobal5::escondeRowId()
{
    if (!query_ || !query_->Active())
        return;
    for (int i = 0; i < query_->FieldCount(); ++i)
        DBGrid1->setColumnHidden(i, isRowId(query_->Fields(i).FieldName()));
}

void TF_PesquisaGlobal5::abreQuery()
{
    query_->Close();
    // A caller's bind that the statement does not mention is skipped.
    const QStringList names = query_->Params();
    for (auto it = binds_.cbegin(); it != binds_.cend(); ++it)
        if (names.contains(it.key(), Qt::CaseInsensitive))
            query_->ParamByName(it.key()).SetValue(it.value());
    // The parameter exists only in the WHERE line, so it is bound only after a word search has
    // added one.
    if (temFiltro_)
        query_->ParamByName(QLatin1String(ParametroPesquisa)).AsString(valorFiltro_);
    query_->Open();
    escondeRowId();
    DBGrid1->resizeColumnsToContents();
    if (!query_->IsEmpty())
        DBGrid1->setCurrentIndex(model_->index(query_->RecNo() - 1, 0));
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField, const QVariantMap &binds)
{
    Database *db = db_ ? db_ : (DataModule_Library ? DataModule_Library->Database1 : nullptr);
    if (!db)
        throw DatabaseError(QStringLiteral("Conexão \"Data_Base\" não disponível"));
    if (!query_ || &query_->database() != db) {
        DBGrid1->setModel(nullptr);
        model_.reset();
        query_ = std::make_unique<::Query>(*db);
        model_ = std::make_unique<DataSetModel>(query_.get());
        DBGrid1->setModel(model_.get());
        // setModel gives the view a new selection model, so the binding has to come after it.
        model_->bindSelection(DBGrid1->selectionModel());
    }

    struct CloseAtEnd {
        ::Query *q;
        // Runs on every way out of Open, also when an error leaves it; the result has been read by
        // then.
        ~CloseAtEnd() { q->Close(); }
    } closeAtEnd{query_.get()};

    query_->Close();
    binds_ = binds;
    // Left over from an earlier search, this flag would make abreQuery bind a parameter that the
    // fresh statement lacks.
    temFiltro_ = false;
    valorFiltro_.clear();
    // The caller's statement is one list entry even when it spans several lines, so the WHERE
    // marker starts at index 3 and the ORDER BY marker at 4. Both are SQL comments, which the
    // server ignores; later edits rely on this order.
    query_->SQL = QStringList{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") PESQUISA"),
                              QLatin1String(MarcadorWhere), QLatin1String(MarcadorOrderBy)};
    if (!OrderField.trimmed().isEmpty())
        query_->SQL << QStringLiteral("ORDER BY ") + IdentificadorColuna(OrderField.trimmed());
    abreQuery();

    if (Style == pgWordSearch) {
        B_Localiza->show();
        Panel1->show();
        Localizar1->setEnabled(true);
        ComboBox1->clear();
        // Each name carries its column, whose server name the filter uses.
        for (int i = 0; i < query_->FieldCount(); ++i)
            ComboBox1->addItem(query_->Fields(i).FieldName(), i);
        // DefaultField counts from 1 with ROWID included, so it is applied before the ROWID
        // entries go. With columns ROWID and NOME, 2 selects index 1; after the removal NOME is
        // entry 0 but still carries column 1.
        ComboBox1->setCurrentIndex(qBound(0, DefaultField - 1, ComboBox1->count() - 1));
        // Goes backwards so that a removal does not shift entries still to be checked.
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (isRowId(ComboBox1->itemText(i)))
                ComboBox1->removeItem(i);
        ComboBox2->setCurrentIndex(qBound(0, DefaultOperator - 1, ComboBox2->count() - 1));
        focoNaPesquisa_ = true;
    } else {
        B_Localiza->hide();
        Panel1->hide();
        Localizar1->setEnabled(false);
        focoNaPesquisa_ = false;
    }

    QVariant result;
    // A ResultField outside the columns gives the same null result as a cancel.
    if (showModal(this) == QDialog::Accepted && query_->Active() && !query_->IsEmpty() && ResultField >= 1
        && ResultField <= query_->FieldCount())
        result = query_->Fields(ResultField - 1).Value();
    return result;
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    if (!query_)
        return;
    WaitCursor wait;
    QStringList &lines = query_->SQL;
    int where = linhaMarcador(lines, QLatin1String(MarcadorWhere));
    const int order = linhaMarcador(lines, QLatin1String(MarcadorOrderBy));
    if (where < 0 || order < where)
        throw std::logic_error("search statement without its markers");
    // Removes the WHERE marker and any earlier filter, so filters replace each other and do not
    // pile up. On the first search where = 3 and order = 4: one line goes, and marker and filter
    // are inserted at 3 and 4. On the second order = 5: two lines go, and the insert positions are
    // the same.
    lines.erase(lines.begin() + where, lines.begin() + order);

    const Field *campo = nullptr;
    const QVariant indice = ComboBox1->currentData();
    // The column number stored with the entry finds the right field even if two columns share a
    // name; the text is only the fallback.
    if (indice.isValid() && indice.toInt() >= 0 && indice.toInt() < query_->FieldCount())
        campo = &query_->Fields(indice.toInt());
    else
        campo = query_->FindField(ComboBox1->currentText());
    const QString coluna = campo ? colunaServidor(*campo) : IdentificadorColuna(ComboBox1->currentText());
    const QString texto = Word_Search->text().trimmed();
    const QString operador = ComboBox2->currentData().toString();
    const bool padrao = ComboBox2->currentIndex() >= 0 && ComboBox2->currentIndex() <= 2;

    // Dates are matched and compared in the form the grid shows them.
    constexpr Oid kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184;
    const Oid tipo = campo ? campo->TypeOid() : 0;
    const QString param = QLatin1Char(':') + QLatin1String(ParametroPesquisa);
    QString comoTexto = QStringLiteral("CAST(%1 AS text)").arg(coluna);
    QString parametro;
    // comoTexto serves patterns and parametro serves comparisons. Contendo with /12/ matches the
    // formatted date against %/12/% and finds the December rows, while > compares the column
    // itself with the typed text converted by to_date.
    if (tipo == kDate) {
        comoTexto = QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(coluna);
        parametro = QStringLiteral("to_date(%1, 'DD/MM/YYYY')").arg(param);
    } else if (tipo == kTimestamp || tipo == kTimestampTz) {
        comoTexto = QStringLiteral("to_char(%1, 'DD/MM/YYYY HH24:MI:SS')").arg(coluna);
        parametro = QStringLiteral("to_timestamp(%1, 'DD/MM/YYYY HH24:MI:SS')").arg(param);
        // to_timestamp yields a value with time zone; the cast brings it to the column's own type.
        if (tipo == kTimestamp)
            parametro += QStringLiteral("::timestamp");
    }

    QString expr;
    QString valor;
    if (RadioMaiuscula->isChecked()) {
        expr = QStringLiteral("UPPER(%1)").arg(comoTexto);
        valor = texto.toUpper();
        // Both sides are text in one letter case now, so a parameter converted to a date would no
        // longer fit; Predicado then uses the bare one.
        parametro.clear();
    } else if (RadioMinuscula->isChecked()) {
        expr = QStringLiteral("LOWER(%1)").arg(comoTexto);
        valor = texto.toLower();
        parametro.clear();
    } else {
        // As it is; a pattern needs text, a comparison lets the server convert
        // the text to the column's type as it would a literal.
        expr = padrao ? comoTexto : coluna;
        valor = texto;
    }
    const TPredicado pred = Predicado(operador, valor, parametro);
    lines.insert(where, QLatin1String(MarcadorWhere));
    lines.insert(where + 1, QStringLiteral("WHERE ") + expr + QLatin1Char(' ') + pred.sql);
    temFiltro_ = true;
    valorFiltro_ = pred.valor;

    abreQuery();

    // A single hit is confirmed at once. With none, the window stays open on an empty grid for
    // another try.
    if (query_->RecordCount() == 1) {
        B_OK->click();
        return;
    }
    if (query_->RecordCount() >= 2)
        query_->First();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column)
{
    if (!query_ || !query_->Active() || column < 0 || column >= query_->FieldCount())
        return;
    WaitCursor wait;
    QStringList &lines = query_->SQL;
    const int order = linhaMarcador(lines, QLatin1String(MarcadorOrderBy));
    if (order < 0)
        throw std::logic_error("search statement without its markers");
    const QString field = colunaServidor(query_->Fields(column));
    // Everything from the ORDER BY marker on is replaced, so orders do not pile up. The WHERE
    // lines stand before it and stay, and abreQuery binds valorFiltro_ again.
    lines.erase(lines.begin() + order, lines.end());
    lines << QLatin1String(MarcadorOrderBy) << QStringLiteral("ORDER BY ") + field;
    abreQuery();
}

bool TF_PesquisaGlobal5::FormKeyDown(QKeyEvent *event)
{
    // Enter on the numeric pad carries KeypadModifier, which must not count. With any other
    // modifier the key is reported as not handled.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_F3:
        if (Localizar1->isEnabled())
            Localizar1->trigger();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == Word_Search)
            Localizar2->trigger();
        else
            OK1->trigger();
        return true;
    case Qt::Key_Escape:
        Cancela1->trigger();
        return true;
    default:
        return false;
    }
}

void TF_PesquisaGlobal5::showEvent(QShowEvent *event)
{
    TCF_PesquisaGlobal5::showEvent(event);
    // Set by Open before the window is shown. Selecting the old text lets the first typed
    // character replace it.
    if (focoNaPesquisa_) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}
