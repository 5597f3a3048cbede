// The shared search dialog on the real server, answered through the modal
// responder: word search with its case modes and operators, the search text
// as data only, title-click ordering, ROWID handling and the ways out.

#include "PgTestFixture.h"
#include "database/Database.h"
#include "database/Query.h"
#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"
#include "dialogs/U_PesquisaGlobal5.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

// Listed in this order when unsorted; codes deliberately out of order.
const QString kProdutos = QStringLiteral(
    "SELECT codigo \"Código\", descricao \"Descrição\", grupo \"Grupo\" FROM (VALUES "
    "(106, '100% magro', 2), (104, 'Picanha', 1), (101, 'Alcatra', 1), (107, 'C:\\work', 2), "
    "(105, 'O''Brien corte', 2), (103, 'alcatra miolo', 2), (102, 'ALCATRA ESPECIAL', 1)) v(codigo, descricao, grupo)");

// Takes its own copy, so the caller's list keeps its order. The sort is by text, which equals
// number order here because the codes within a list have the same number of digits.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// Gives each test a fresh dialog working on the fixture's own connection. A test sets a modal
// responder, calls Open, and acts on the dialog inside the responder; Open returns once the
// responder has answered.
class SearchDialog : public PgTestFixture {
protected:
    // The dialog is given a plain pointer to this object, so db must be created before dlg and
    // must outlive it.
    std::unique_ptr<Database> db;
    std::unique_ptr<TF_PesquisaGlobal5> dlg;

    void SetUp() override
    {
        PgTestFixture::SetUp();
        db = std::make_unique<Database>(QStringLiteral("Pesquisa"));
        db->AttachHandle(conn());
        dlg = std::make_unique<TF_PesquisaGlobal5>(nullptr, db.get());
    }
    void TearDown() override
    {
        // The responder and the handler capture locals of the test body by reference. Those are
        // gone by now, so both are cleared before anything here could call them.
        setModalResponder({});
        setApplicationExceptionHandler({});
        // The order matters: the dialog goes while its database still exists, then the connection
        // is detached from db before the base fixture does its own teardown.
        dlg.reset();
        db->DetachHandle();
        db.reset();
        PgTestFixture::TearDown();
    }

    // Types a search the way an operator does and runs it with Enter in the text.
    static void search(QDialog *d, const QString &text, const QString &op, const char *caseRadio = "RadioMaiuscula")
    {
        // Operator and case mode are set before the key press, because Enter runs the search with
        // whatever is chosen at that moment. The column is left alone; a test that needs another
        // one sets ComboBox1 before calling this.
        d->findChild<QComboBox *>("ComboBox2")->setCurrentText(op);
        d->findChild<QRadioButton *>(caseRadio)->setChecked(true);
        auto *edit = d->findChild<QLineEdit *>("Word_Search");
        edit->setFocus();
        edit->setText(text);
        // The key is delivered synchronously, so the search is over when this returns. If it found
        // one row, the dialog has already closed itself.
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // -1 means the query is not open, which differs from 0, a search that found nothing. Tests
    // start their variables at -2 to tell both from a responder that did not run.
    int rows() const { return dlg->query()->Active() ? dlg->query()->RecordCount() : -1; }

    // Reads the query and not the grid, in the order the rows came. The index c counts from 0 and
    // includes hidden columns. The query must be open, so this is called inside the responder.
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < dlg->query()->RecordCount(); ++r)
            out << dlg->query()->ValueAt(r, c).toString();
        return out;
    }
};

} // namespace

TEST_F(SearchDialog, OneRowFoundClosesAtOnceWithThatRowsValue)
{
    int responses = 0;
    bool openAfterSearch = true;
    setModalResponder([&](QDialog *d) {
        ++responses;
        search(d, "  picanha  ", "Iniciado"); // blanks around the text are ignored
        openAfterSearch = d->isVisible();
        // Hands Open the code the dialog set when it closed itself. Tests that return Rejected
        // instead end the dialog without a choice, whatever the search found.
        return d->result();
    });
    // The first number is the position, from 1, of the column whose value comes back (1 is Código,
    // hence 104). The second is the column preselected for the search (2 is Descrição), which is
    // why the word is looked for there.
    const QVariant v = dlg->Open(kProdutos, 1, 2, 1, pgWordSearch, QString());
    EXPECT_EQ(v.toInt(), 104);
    EXPECT_FALSE(openAfterSearch);
    EXPECT_EQ(responses, 1);
    EXPECT_FALSE(dlg->query()->Active()) << "closed between searches";
}

TEST_F(SearchDialog, F3AndTheButtonRunTheSearchTooAndDoubleClickChooses)
{
    using Way = std::function<void(QDialog *)>;
    const std::pair<const char *, Way> ways[] = {
        {"F3 in the grid", [](QDialog *d) {
             auto *grid = d->findChild<QTableView *>("DBGrid1");
             grid->setFocus();
             QTest::keyClick(grid, Qt::Key_F3);
         }},
        {"Localizar button", [](QDialog *d) { d->findChild<QPushButton *>("B_Localiza")->click(); }},
    };
    for (const auto &[name, way] : ways) {
        bool buttonEnabled = false;
        setModalResponder([&](QDialog *d) {
            // No operator is chosen here, so the case relies on the one the dialog starts with:
            // "pica" has to find Picanha from part of the word.
            d->findChild<QLineEdit *>("Word_Search")->setText("pica");
            buttonEnabled = d->findChild<QPushButton *>("B_Localiza")->isEnabled();
            way(d);
            return d->result();
        });
        EXPECT_EQ(dlg->Open(kProdutos, 1, 2, 1, pgWordSearch, QString()).toInt(), 104) << name;
        EXPECT_TRUE(buttonEnabled) << name;
    }

    setModalResponder([&](QDialog *d) {
        auto *grid = d->findChild<QTableView *>("DBGrid1");
        const QModelIndex third = grid->model()->index(2, 1);
        // The doubleClicked signal is emitted by hand below, and that does not move the current
        // row as a real double click would, so the row is made current first.
        grid->setCurrentIndex(third);
        grid->doubleClicked(third);
        return d->result();
    });
    // Row index 2 in the unsorted list is the third one: 106, 104, 101. The click is on the
    // description, but the value comes from column 1.
    EXPECT_EQ(dlg->Open(kProdutos, 1, 2, 1, pgWordSearch, QString()).toInt(), 101);
}

TEST_F(SearchDialog, SearchTextTravelsAsDataAndAQuoteIsSearchedLiterally)
{
    struct Case {
        const char *name;
        QString text;
        QString op;
        int rowsFound;
    };
    // "a_c" finds three rows because _ stands for one character: the l in Alcatra, alcatra miolo
    // and ALCATRA ESPECIAL. The lone backslash finds C:\work, as the empty ESCAPE takes away its
    // special meaning in LIKE.
    const Case cases[] = {
        {"quote inside a name", "o'b", "Contendo", 1},
        {"injection attempt", "x' OR '1'='1", "Contendo", 0},
        {"comment and semicolon", "a'); DROP TABLE x; --", "=", 0},
        {"typed wildcard keeps its meaning", "a_c", "Iniciado", 3},
        {"backslash is an ordinary character", "\\", "Contendo", 1},
    };
    for (const Case &c : cases) {
        int found = -2;
        QStringList sql;
        setModalResponder([&](QDialog *d) {
            search(d, c.text, c.op);
            // Count and statement are read here because the query is closed by the time Open
            // returns.
            found = rows();
            sql = dlg->linhasSQL();
            return int(QDialog::Rejected);
        });
        dlg->Open(kProdutos, 1, 2, 1, pgWordSearch, QString());
        EXPECT_EQ(found, c.rowsFound) << c.name;
        // There must be exactly one filter line. The check is an ASSERT because first() on an
        // empty list would be undefined.
        const QStringList filter = sql.filter(QRegularExpression("^WHERE "));
        ASSERT_EQ(filter.size(), 1) << c.name;
        // LIKE operators end with the ESCAPE clause and plain comparisons such as "=" end with the
        // parameter itself, so both endings are accepted.
        EXPECT_TRUE(filter.first().endsWith(":PESQUISA_GLOBAL5_TEXTO ESCAPE ''")
                    || filter.first().endsWith(":PESQUISA_GLOBAL5_TEXTO"))
            << c.name << ": " << filter.first().toStdString();
        EXPECT_FALSE(filter.first().contains(c.text.toUpper())) << c.name << ": the text went into the statement";
    }
    // The same quote search again, this time letting the dialog's own result through, to show that
    // the single row found also comes back as the value.
    setModalResponder([&](QDialog *d) {
        search(d, "o'b", "Contendo");
        return d->result();
    });
    EXPECT_EQ(dlg->Open(kProdutos, 1, 2, 1, pgWordSearch, QString()).toInt(), 105);
}

TEST_F(SearchDialog, CaseModesDecideWhichRowsMatch)
{
    struct Case {
        const char *radio;
        QString text;
        QStringList codes;
    };
    // All three "alca" rows differ in case: alcatra miolo (103), ALCATRA ESPECIAL (102) and
    // Alcatra (101). The first two modes find them all whatever case is typed; the exact mode
    // finds one for each spelling.
    const Case cases[] = {
        {"RadioMaiuscula", "alca", {"101", "102", "103"}},
        {"RadioMinuscula", "ALCA", {"101", "102", "103"}},
        {"RadioIdentico", "alca", {"103"}},
        {"RadioIdentico", "ALCA", {"102"}},
        {"RadioIdentico", "Alca", {"101"}},
    };
    for (const Case &c : cases) {
        QStringList listed;
        setModalResponder([&](QDialog *d) {
            search(d, c.text, "Iniciado", c.radio);
            // This also works after a one-row search has closed the dialog, since the query stays
            // open until the responder has returned.
            listed = column(0);
            return d->result();
        });
        const QVariant v = dlg->Open(kProdutos, 1, 2, 1, pgWordSearch, QString());
        EXPECT_EQ(sorted(listed), c.codes) << c.radio << " " << c.text.toStdString();
        EXPECT_EQ(v.isNull(), c.codes.size() != 1) << "one row closes with it, more rows wait";
    }
}

TEST_F(SearchDialog, OperatorsCompareTheColumnWithTheText)
{
    struct Case {
        QString op;
        QString column;
        QString text;
        QStringList codes;
    };
    // With ">=" and "P", Picanha is the one description that does not sort before P. "<>" on Grupo
    // with 1 leaves the four products of group 2, and "<" on Código shows that typed text is
    // compared with a numeric column.
    const Case cases[] = {
        {"Finalizado", "Descrição", "MIOLO", {"103"}},
        {"Contendo", "Descrição", "CIAL", {"102"}},
        {">=", "Descrição", "P", {"104"}},
        {"<>", "Grupo", "1", {"103", "105", "106", "107"}},
        {"<", "Código", "102", {"101"}},
    };
    for (const Case &c : cases) {
        QStringList listed;
        setModalResponder([&](QDialog *d) {
            // Chosen before search(), whose Enter runs the statement at once on the column
            // selected then.
            d->findChild<QComboBox *>("ComboBox1")->setCurrentText(c.column);
            search(d, c.text, c.op);
            listed = column(0);
            return d->result();
        });
        dlg->Open(kProdutos, 1, 2, 1, pgWordSearch, QString());
        EXPECT_EQ(sorted(listed), c.codes) << c.op.toStdString();
    }
}

TEST_F(SearchDialog, DatesAreMatchedAndComparedAsTheGridShowsThem)
{
    const QString sql = QStringLiteral(
        "SELECT id \"Lote\", dia \"Data\", hora \"Registro\" FROM (VALUES "
        "(1, date '2026-12-13', timestamp '2026-12-13 07:15:00'), (2, date '2026-12-14', timestamp '2026-12-14 10:30:00'), "
        "(3, date '2026-11-14', timestamp '2026-11-14 23:59:59')) v(id, dia, hora)");
    struct Case {
        const char *radio;
        QString op, column, text;
        QStringList ids;
    };
    // Lot 3 has the same day as lot 2 but a month earlier, so "14/" matches both while ">=
    // 14/12/2026" leaves lot 3 out. The last limit equals lot 2's timestamp to the second, so "<"
    // must exclude it.
    const Case cases[] = {
        {"RadioMaiuscula", "Iniciado", "Data", "14/", {"2", "3"}},
        {"RadioMaiuscula", "Contendo", "Registro", "/12/2026 ", {"1", "2"}},
        {"RadioIdentico", ">=", "Data", "14/12/2026", {"2"}},
        {"RadioIdentico", "<", "Registro", "14/12/2026 10:30:00", {"1", "3"}},
    };
    for (const Case &c : cases) {
        QStringList listed;
        setModalResponder([&](QDialog *d) {
            d->findChild<QComboBox *>("ComboBox1")->setCurrentText(c.column);
            search(d, c.text, c.op, c.radio);
            listed = column(0);
            return d->result();
        });
        dlg->Open(sql, 1, 2, 1, pgWordSearch, QString());
        EXPECT_EQ(sorted(listed), c.ids) << c.op.toStdString() << " " << c.text.toStdString();
    }
}

TEST_F(SearchDialog, TitleClickOrdersByThatColumnAndKeepsTheFilter)
{
    QStringList beforeClick, afterClick, lines;
    setModalResponder([&](QDialog *d) {
        d->findChild<QComboBox *>("ComboBox1")->setCurrentText("Grupo");
        search(d, "2", "=");
        beforeClick = column(0);
        // Emits the header's signal with the column index counted from 0, which stands in for a
        // mouse click on the title.
        d->findChild<QTableView *>("DBGrid1")->horizontalHeader()->sectionClicked(0); // "Código"
        afterClick = column(0);
        lines = dlg->linhasSQL();
        d->findChild<QPushButton *>("B_OK")->click();
        return d->result();
    });
    // The 2 asks for the description this time, so the result tells which row was current after
    // reordering: first in the new order is 103, alcatra miolo.
    const QVariant v = dlg->Open(kProdutos, 2, 2, 1, pgWordSearch, QString());
    EXPECT_EQ(beforeClick, (QStringList{"106", "107", "105", "103"}));
    EXPECT_EQ(afterClick, (QStringList{"103", "105", "106", "107"}));
    EXPECT_EQ(lines.last(), "ORDER BY \"Código\"");
    // The marker line stays in the statement, directly before the ORDER BY line that the title
    // click adds.
    EXPECT_EQ(lines.at(lines.size() - 2), TF_PesquisaGlobal5::MarcadorOrderBy);
    EXPECT_EQ(v.toString(), "alcatra miolo") << "OK returns the first row of the new order";
}

TEST_F(SearchDialog, RowIdIsHiddenAndNotOfferedButCountsInThePositions)
{
    // Positions count rowid as 1, so Código is 2 and Descrição is 3. The 2s passed to Open below
    // therefore preselect Código and return its value, 7, although Código is the first item
    // offered in the combo.
    const QString sql = QStringLiteral(
        "SELECT 'AAAx1' rowid, codigo \"Código\", descricao \"Descrição\" FROM (VALUES (7, 'Cupim'), (8, 'Fraldinha')) v(codigo, descricao)");
    QStringList offered;
    bool rowIdHidden = false, codeShown = false;
    QString preselected;
    setModalResponder([&](QDialog *d) {
        auto *combo = d->findChild<QComboBox *>("ComboBox1");
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        preselected = combo->currentText();
        auto *grid = d->findChild<QTableView *>("DBGrid1");
        // The grid still holds the rowid column at index 0; it is hidden, not removed, so the
        // visible columns start at index 1.
        rowIdHidden = grid->isColumnHidden(0);
        codeShown = !grid->isColumnHidden(1);
        d->findChild<QPushButton *>("B_OK")->click();
        return d->result();
    });
    const QVariant v = dlg->Open(sql, 2, 2, 3, pgWordSearch, QString());
    EXPECT_EQ(offered, (QStringList{"Código", "Descrição"}));
    EXPECT_EQ(preselected, "Código");
    EXPECT_TRUE(rowIdHidden);
    EXPECT_TRUE(codeShown);
    EXPECT_EQ(v.toInt(), 7);
}

TEST_F(SearchDialog, EveryWayOutWithoutAChosenRowReturnsNull)
{
    using Way = std::function<void(QDialog *)>;
    const std::pair<const char *, Way> ways[] = {
        {"Escape in the grid", [](QDialog *d) {
             auto *grid = d->findChild<QTableView *>("DBGrid1");
             grid->setFocus();
             QTest::keyClick(grid, Qt::Key_Escape);
         }},
        {"Escape in the search text", [](QDialog *d) {
             QTest::keyClick(d->findChild<QLineEdit *>("Word_Search"), Qt::Key_Escape);
         }},
        {"Cancela", [](QDialog *d) { d->findChild<QPushButton *>("B_Cancela")->click(); }},
        {"close box", [](QDialog *d) { d->close(); }},
        {"OK on an empty grid", [](QDialog *d) {
             // No description contains this text, so the query is open with 0 rows and OK has no
             // current row to take a value from.
             search(d, "nada disso", "Contendo");
             d->findChild<QPushButton *>("B_OK")->click();
         }},
    };
    for (const auto &[name, way] : ways) {
        setModalResponder([&](QDialog *d) {
            way(d);
            return d->result();
        });
        // The same dialog object is opened again for each way out, so a value or state left over
        // from the previous round would show up here.
        EXPECT_TRUE(dlg->Open(kProdutos, 1, 2, 1, pgWordSearch, QString()).isNull()) << name;
        EXPECT_FALSE(dlg->isVisible()) << name;
    }
}

TEST_F(SearchDialog, EnterInTheGridChoosesTheCurrentRow)
{
    setModalResponder([&](QDialog *d) {
        auto *grid = d->findChild<QTableView *>("DBGrid1");
        grid->setFocus();
        // Row index 1 is the second row as listed, 104. Enter in the grid takes that row, while
        // Enter in the search text runs a search.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClick(grid, Qt::Key_Return);
        return d->result();
    });
    EXPECT_EQ(dlg->Open(kProdutos, 1, 2, 1, pgSingle, QString()).toInt(), 104);
}

TEST_F(SearchDialog, CallersBindValuesStayBoundForSearchAndTitleClick)
{
    // The caller's statement already has a condition and a parameter of its own. The dialog's
    // filter and its parameter have to work beside them each time the statement is run again.
    const QString sql = kProdutos + QStringLiteral(" WHERE grupo = :grupo");
    QStringList afterSearch, afterClick;
    setModalResponder([&](QDialog *d) {
        search(d, "a", "Contendo");
        afterSearch = sorted(column(0));
        d->findChild<QTableView *>("DBGrid1")->horizontalHeader()->sectionClicked(1);
        afterClick = sorted(column(0));
        return int(QDialog::Rejected);
    });
    dlg->Open(sql, 1, 2, 1, pgWordSearch, QString(), {{"grupo", 1}});
    // Group 1 holds 104, 101 and 102, and all three descriptions contain an "a". Alcatra miolo
    // also contains one but is in group 2, so its absence shows that the caller's condition still
    // applies.
    EXPECT_EQ(afterSearch, (QStringList{"101", "102", "104"}));
    EXPECT_EQ(afterClick, afterSearch);
}

TEST_F(SearchDialog, ServerErrorGoesToTheErrorHandlerAndTheDialogStaysOpen)
{
    QString shown;
    // The failure happens inside a key event, so it reaches this handler and is not thrown out of
    // Open. The text is kept so the test can check that it names the offending value.
    setApplicationExceptionHandler([&](QObject *, const std::exception &e) { shown = exceptionMessage(e); });
    bool open = false;
    int rowsAfter = -2;
    setModalResponder([&](QDialog *d) {
        d->findChild<QComboBox *>("ComboBox1")->setCurrentText("Código");
        search(d, "abc", ">", "RadioIdentico"); // not a number for a numeric column
        open = d->isVisible();
        rowsAfter = rows();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(dlg->Open(kProdutos, 1, 2, 1, pgWordSearch, QString()).isNull());
    EXPECT_TRUE(shown.contains("abc")) << shown.toStdString();
    EXPECT_TRUE(open);
    EXPECT_EQ(rowsAfter, -1) << "previous rows are gone";
}

// These call static functions, so they need neither the fixture nor a server. The wildcards are
// added to the bound value and not to the SQL: "ab" with Iniciado gives ab%, with Finalizado %ab.
TEST(SearchPredicate, OperatorsBecomeABoundComparison)
{
    struct Case {
        QString op, text, sql, value;
    };
    const Case cases[] = {
        {"Iniciado", "ab", "LIKE :PESQUISA_GLOBAL5_TEXTO ESCAPE ''", "ab%"},
        {"Finalizado", "ab", "LIKE :PESQUISA_GLOBAL5_TEXTO ESCAPE ''", "%ab"},
        {"Contendo", "a'b", "LIKE :PESQUISA_GLOBAL5_TEXTO ESCAPE ''", "%a'b%"},
        {"<=", "10", "<= :PESQUISA_GLOBAL5_TEXTO", "10"},
        {"<>", "x", "<> :PESQUISA_GLOBAL5_TEXTO", "x"},
    };
    for (const Case &c : cases) {
        const TPredicado p = TF_PesquisaGlobal5::Predicado(c.op, c.text);
        EXPECT_EQ(p.sql, c.sql) << c.op.toStdString();
        EXPECT_EQ(p.valor, c.value) << c.op.toStdString();
    }
    // The operator becomes part of the statement's text and cannot be bound, so one outside the
    // known set must be refused with an exception.
    EXPECT_THROW(TF_PesquisaGlobal5::Predicado("= 1 OR 1 =", "x"), std::invalid_argument);
}

TEST(SearchPredicate, ColumnNamesBecomeQuotedIdentifiers)
{
    EXPECT_EQ(TF_PesquisaGlobal5::IdentificadorColuna("Descrição"), "\"Descrição\"");
    // PostgreSQL folds unquoted names to lower case, so a title made of capitals, digits and
    // underscores is taken as such a name and lowered before quoting. Mixed case, or a character
    // like the slash below, keeps the title as it is.
    EXPECT_EQ(TF_PesquisaGlobal5::IdentificadorColuna("CODIGO_PRODUTO"), "\"codigo_produto\"");
    // A quote inside the name is doubled, which keeps it from ending the quoted identifier early.
    EXPECT_EQ(TF_PesquisaGlobal5::IdentificadorColuna("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(TF_PesquisaGlobal5::IdentificadorColuna("OP/RP"), "\"OP/RP\"") << "written quoted, kept exactly";
    EXPECT_EQ(TF_PesquisaGlobal5::IdentificadorColuna("X1_1"), "\"x1_1\"");
}

// A title in capitals that no unquoted name could give ("OP/RP") is searched
// and ordered on as it stands.
TEST_F(SearchDialog, CapitalsTitleWithOtherCharactersIsSearchedAndOrderedExactly)
{
    const QString sql = "SELECT id \"OP/RP\", nome \"Nome\" FROM (VALUES ('B-2', 'beta'), ('A-1', 'alfa'), "
                        "('B-1', 'bravo')) v(id, nome)";
    QStringList ordered, found;
    setModalResponder([&](QDialog *d) {
        dlg->DBGrid1TitleClick(0);
        ordered = column(0);
        d->findChild<QComboBox *>("ComboBox1")->setCurrentText("OP/RP");
        // Runs after the title click, so the result checks filter and order together: B-2 is
        // listed before B-1 in the data, yet B-1 must come first.
        search(d, "b-", "Iniciado");
        found = column(0);
        return int(QDialog::Rejected);
    });
    // A statement the server refuses goes to the handler and does not fail the test by itself, so
    // the errors are counted and expected to be 0.
    int errors = 0;
    setApplicationExceptionHandler([&](QObject *, const std::exception &) { ++errors; });
    dlg->Open(sql, 1, 2, 1, pgWordSearch, QString());
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(ordered, QStringList({"A-1", "B-1", "B-2"}));
    EXPECT_EQ(found, QStringList({"B-1", "B-2"}));
}

// A title written quoted in capitals ("NOME") is a column the server calls
// NOME, not nome: the search and the title click reach it as it is.
TEST_F(SearchDialog, QuotedCapitalsAliasIsSearchedAndOrderedByItsOwnName)
{
    // Lowering the capitals, as is done for CODIGO_PRODUTO above, would ask for a column nome that
    // this result does not have. The search and the click therefore have to use the name the
    // server gives.
    const QString sql = "SELECT id \"CODIGO\", nome \"NOME\" FROM (VALUES (3, 'bravo'), (1, 'beta'), (2, 'alfa')) v(id, nome)";
    QStringList ordered, found;
    setModalResponder([&](QDialog *d) {
        d->findChild<QTableView *>("DBGrid1")->horizontalHeader()->sectionClicked(1);
        ordered = column(1);
        d->findChild<QComboBox *>("ComboBox1")->setCurrentText("NOME");
        search(d, "b", "Iniciado");
        found = column(1);
        return int(QDialog::Rejected);
    });
    int errors = 0;
    setApplicationExceptionHandler([&](QObject *, const std::exception &) { ++errors; });
    dlg->Open(sql, 1, 2, 1, pgWordSearch, QString());
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(ordered, QStringList({"alfa", "beta", "bravo"}));
    EXPECT_EQ(found, QStringList({"beta", "bravo"})) << "the order stays with the filter";
}
