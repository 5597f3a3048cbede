// The shared routines on the real plant database, through the data module's
// shared connection attached to the test's session.

#include "database/Database.h"
#include "database/DatabaseError.h"
#include "PgTestFixture.h"
#include "database/Query.h"
#include "database/U_Datamodule_Library.h"
#include "database/U_ZELTA.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Runs the shared routines against a live PostgreSQL session and checks both their results and
// what they leave behind. The fixture publishes a data module in the global DataModule_Library and
// lends it the test's own connection, so rows written with exec and queries made by the routines
// share one session, its settings and its open transaction. Several tests rely on that: they pin
// the server clock, rename a table inside a transaction or roll back what a routine did. The
// table-driven, text decoding and widget tests among them work without the database.
class UZelta : public PgTestFixture {
protected:
    void SetUp() override
    {
        PgTestFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the module would be attached to a connection that may not exist.
        if (HasFatalFailure())
            return;
        module = std::make_unique<TDataModule_Library>();
        // The routines take no connection argument, so the module has to be published before a
        // test calls them.
        DataModule_Library = module.get();
        module->Database1->AttachHandle(conn());
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the global is cleared before the module dies, and the module
        // lets go of the borrowed session before the base fixture ends. This also runs after a
        // failed SetUp, when module is still null and the reset does nothing.
        DataModule_Library = nullptr;
        module.reset();
        PgTestFixture::TearDown();
    }
    std::unique_ptr<TDataModule_Library> module;
};

TEST_F(UZelta, LeParametrosSessao_OrderedByNValuePrefixRemovedEverywhereRowsConsumed)
{
    // Inserted out of order so that sorting by n_value shows. The prefix goes wherever it occurs,
    // turning *BDE*A*BDE*B into AB, but only in upper case: *bde*LOWER is neither returned nor
    // deleted. Returned lines end in CR LF, the last one included.
    exec("insert into zelta.zelta_session (name, c_value, n_value) values "
         "('*BDE*USER NAME', 'ana', 2), ('*BDE*SERVER NAME', 'db1', 1), ('*BDE*A*BDE*B', 'x', 3), "
         "('OTHER', 'kept', 0), ('*bde*LOWER', 'kept', 4)");
    EXPECT_EQ(LeParametrosSessao(), "SERVER NAME=db1\r\nUSER NAME=ana\r\nAB=x\r\n");
    EXPECT_EQ(scalar("select string_agg(name, ',' order by name) from zelta.zelta_session"), "*bde*LOWER,OTHER");
    EXPECT_EQ(LeParametrosSessao(), "") << "the rows were consumed";
}

TEST_F(UZelta, LeParametrosSessao_SeesOnlyThisConnectionsRows)
{
    PGconn *other = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(other, nullptr);
    // Both sessions store the same name with different values, so a leak would show in the text
    // returned. Reading also deletes, hence the later check that the other session still has its
    // own row.
    PQclear(PQexec(other, "insert into zelta.zelta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)"));
    exec("insert into zelta.zelta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)");
    EXPECT_EQ(LeParametrosSessao(), "LANGUAGE=2\r\n");
    PGresult *r = PQexec(other, "select c_value from zelta.zelta_session");
    ASSERT_EQ(PQntuples(r), 1);
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "3");
    PQclear(r);
}

TEST_F(UZelta, LeParametrosSessao_DoesNotCommit)
{
    exec("insert into zelta.zelta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)");
    // The row was inserted before this transaction began, so the rollback undoes only the deletion
    // made by the read. Had the routine committed, the second read would come back empty.
    module->Database1->StartTransaction();
    EXPECT_EQ(LeParametrosSessao(), "LANGUAGE=2\r\n");
    module->Database1->Rollback();
    EXPECT_EQ(LeParametrosSessao(), "LANGUAGE=2\r\n");
}

TEST_F(UZelta, DataHoraServidor_ReadsThePinnedServerClock)
{
    exec("set zelta.sysdate_fixa = '2026-12-15 08:30:15'");
    const QDateTime dt = DataHoraServidor();
    EXPECT_EQ(dt, QDateTime(QDate(2026, 12, 15), QTime(8, 30, 15)));
    // Days are counted from 30 December 1899, which makes 15 December 2026 day 46371. The time is
    // the fraction 30615 / 86400, about 0.354.
    EXPECT_DOUBLE_EQ(DataHoraParaDias(dt), 46371.0 + (8 * 3600 + 30 * 60 + 15) / 86400.0);
}

TEST_F(UZelta, EmpresaAtualAndSetEmpresa)
{
    exec("insert into zelta_fis.empresa (codigo_empresa, razao_social) values (7, 'Sete')");
    // Company 7 was inserted just for this test, so reading 7 back can only come from this call.
    module->SetEmpresa(7);
    EXPECT_EQ(EmpresaAtual(), 7);
}

TEST_F(UZelta, NomeEmpresa_UpperCaseTodasForZeroOrLessEmptyWhenUnknown)
{
    EXPECT_EQ(NomeEmpresa(1), "FRIGORIFICO TESTE LTDA");
    EXPECT_EQ(NomeEmpresa(999), "");
    // No query for codes <= 0: works even without a connection.
    module->Database1->DetachHandle();
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
    // A positive code does need the query, so the same detached state now raises an error; this
    // confirms that the two calls above ran none.
    EXPECT_THROW(NomeEmpresa(1), DatabaseError);
}

TEST_F(UZelta, LogotipoEmpresa_ImageOrNullNeverAnError)
{
    EXPECT_TRUE(LogotipoEmpresa().isNull()) << "no logo stored";

    // Width and height differ so that swapped dimensions would be noticed after the round trip
    // through PNG and bytea.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    exec("update zelta_fis.empresa set logotipo = decode('" + png.toHex().toStdString() + "', 'hex') where codigo_empresa = 1");
    const QImage back = LogotipoEmpresa();
    EXPECT_EQ(back.size(), QSize(4, 3));

    // A failure inside the caller's transaction yields none and leaves the transaction usable.
    module->Database1->StartTransaction();
    Query q(*module->Database1);
    q.SQL << "select 1";
    // Makes the routine's own query fail. PostgreSQL refuses further statements in a transaction
    // after an error until something is rolled back, so q can open only if the routine confined
    // its failure. The final Rollback restores the table name.
    exec("alter table zelta_fis.empresa rename to empresa_old");
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    EXPECT_NO_THROW(q.Open());
    module->Database1->Rollback();
}

TEST_F(UZelta, UsuarioBanco_IsTheLoginEvenAfterSetRole)
{
    EXPECT_EQ(UsuarioBanco(), "postgres");
    PGconn *op = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(op, nullptr);
    // Replaces the fixture's session with one logged in as an ordinary user. SET ROLE then changes
    // current_user but not session_user, and the login is what must be returned.
    module->Database1->AttachHandle(op);
    module->Database1->ExecSimple("SET ROLE zelta_user");
    EXPECT_EQ(UsuarioBanco(), "operador_teste");
}

TEST_F(UZelta, ConfigZelta_ValueNullWhenEmptyAndRefusesNonIdentifiers)
{
    EXPECT_EQ(ConfigZelta("utiliza_rendimento").toInt(), 0);
    EXPECT_EQ(ConfigZelta("VERSAO_CONTROLE_ESTOQUE").toInt(), 1);
    // A column name cannot be bound as a parameter, so only a plain identifier is accepted; a
    // dotted name is refused as well.
    EXPECT_THROW(ConfigZelta("1 from pg_authid; --"), DatabaseError);
    EXPECT_THROW(ConfigZelta("zelta.config_zelta.x"), DatabaseError);
    exec("delete from zelta.config_zelta");
    // An empty table gives an invalid QVariant, which callers can tell apart from a stored 0;
    // toInt alone would give 0 for both.
    const QVariant v = ConfigZelta("utiliza_rendimento");
    EXPECT_FALSE(v.isValid());
}

TEST_F(UZelta, BuscaValor_KeyBoundAsTextConditionAndNames)
{
    // The key may arrive as an integer, a double or text: 2 and 2.0 find the same row. Table and
    // column names work in either case.
    EXPECT_EQ(BuscaValor("ZELTA_PCP.LINHA_PRODUCAO", "DESCRICAO", "ID_LINHA_PRODUCAO", 2).toString(), "Tendal");
    EXPECT_EQ(BuscaValor("zelta_pcp.linha_producao", "descricao", "tipo_processo", "M").toString(), "Miudos");
    EXPECT_EQ(BuscaValor("ZELTA_PCP.LINHA_PRODUCAO", "DESCRICAO", "ID_LINHA_PRODUCAO", 2.0,
                         "TIPO_PROCESSO = 'T'").toString(),
              "Tendal");
    EXPECT_FALSE(BuscaValor("ZELTA_PCP.LINHA_PRODUCAO", "DESCRICAO", "ID_LINHA_PRODUCAO", 2, "TIPO_PROCESSO = 'D'")
                     .isValid());
    EXPECT_FALSE(BuscaValor("ZELTA_PCP.LINHA_PRODUCAO", "DESCRICAO", "ID_LINHA_PRODUCAO", 99).isValid());
    // Table and key names become part of the statement, so a list of two tables is refused, and so
    // is a name with two dots.
    EXPECT_THROW(BuscaValor("zelta_pcp.linha_producao l, pg_authid", "rolpassword", "l.id_linha_producao", 1),
                 DatabaseError);
    EXPECT_THROW(BuscaValor("a.b.c", "x", "y", 1), DatabaseError);
}

TEST_F(UZelta, ProximoSequencial_TrimsNameAndReplacesErrors)
{
    const double a = ProximoSequencial("  ZELTA_PCP.SQ_QUARTEIO ");
    // Blanks and letter case do not matter: both spellings reach the same sequence, so the second
    // value is one higher.
    const double b = ProximoSequencial("zelta_pcp.sq_quarteio");
    EXPECT_EQ(b, a + 1);
    try {
        ProximoSequencial("  ZELTA_PCP.SQ_NAO_EXISTE ");
        FAIL();
    } catch (const DatabaseError &e) {
        // The server's error is replaced by this message, which shows the name trimmed but in the
        // caller's letter case.
        EXPECT_EQ(e.message(), QString::fromUtf8("Sequence ZELTA_PCP.SQ_NAO_EXISTE não existe!"));
    }
    try {
        ProximoSequencial("x'); drop table zelta.clausula_in; --");
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().endsWith(QString::fromUtf8(" não existe!")));
    }
    EXPECT_EQ(rowCount("select 1 from zelta.clausula_in"), 0);
    // to_regclass gives null for a missing table, so this proves that the quoted text was not run
    // as a statement.
    EXPECT_EQ(scalar("select to_regclass('zelta.clausula_in') is not null"), "t");
}

TEST_F(UZelta, ProximoSequencialUnknownInsideATransaction_KeepsTheEarlierRowsAtCommit)
{
    module->Database1->StartTransaction();
    InsereClausulaIn(7, 1);
    // The failed lookup must not spoil the open transaction. PostgreSQL turns the COMMIT of an
    // aborted transaction into a rollback, which would lose row 1, and the insert of row 2 would
    // be refused before that.
    EXPECT_THROW(ProximoSequencial("ZELTA_PCP.SQ_NAO_EXISTE"), DatabaseError);
    InsereClausulaIn(7, 2);
    EXPECT_NO_THROW(module->Database1->Commit());
    EXPECT_EQ(scalar("select string_agg(numero::text, ',' order by numero) from zelta.clausula_in where chave = 7"),
              "1,2");
}

TEST_F(UZelta, ClausulaIn_ColumnChosenByTypeAndInvalidTypeRefused)
{
    LimpaClausulaIn(5);
    InsereClausulaIn(5, 12.5);
    InsereClausulaIn(5, 7);
    InsereClausulaIn(5, QDate(2026, 1, 13)); // day 13 only reads right day-first
    InsereClausulaIn(5, QString::fromUtf8("Açúcar"));
    InsereClausulaIn(6, 1);
    // coalesce picks whichever of the three columns was filled: numbers go to numero, dates to
    // data, text to caracter. The order is that of text, which is why 7 comes after 2026-01-13.
    EXPECT_EQ(scalar("select string_agg(coalesce(numero::text, to_char(data, 'YYYY-MM-DD'), caracter), '|' "
                     "order by coalesce(numero::text, to_char(data, 'YYYY-MM-DD'), caracter)) "
                     "from zelta.clausula_in where chave = 5"),
              "12.5|2026-01-13|7|Açúcar");
    try {
        // A bool is refused although it would convert to a number, and the count below stays at 4,
        // so the refusal leaves no row behind.
        InsereClausulaIn(5, true);
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Tipo de dado inválido!"));
    }
    EXPECT_EQ(rowCount("select 1 from zelta.clausula_in where chave = 5"), 4);
    LimpaClausulaIn(5);
    // Clearing key 5 leaves the row of key 6 in place.
    EXPECT_EQ(rowCount("select 1 from zelta.clausula_in"), 1);
}

struct StationCase {
    const char *name;
    const char *clientName; // nullptr: unset
    // When false, expected is ignored and may be null: the result is then the computer's name,
    // which is known only at run time.
    bool usesClient;
    const char *expected; // when usesClient
};

class NomeEstacaoTable : public ::testing::TestWithParam<StationCase> {};

TEST_P(NomeEstacaoTable, ClientNameRule)
{
    const StationCase &c = GetParam();
    const QByteArray saved = qgetenv("ClientName");
    // An unset variable and an empty one both read as an empty array, so this flag is needed to
    // restore the right state. The environment belongs to the whole process, so it is put back
    // before the assertion.
    const bool had = qEnvironmentVariableIsSet("ClientName");
    if (c.clientName)
        qputenv("ClientName", QByteArray(c.clientName));
    else
        qunsetenv("ClientName");
    const QString got = NomeEstacao();
    if (had)
        qputenv("ClientName", saved);
    else
        qunsetenv("ClientName");
    // The fallback is the host name up to its first dot, cut to 15 characters and in upper case.
    const QString computer = QSysInfo::machineHostName().section('.', 0, 0).left(15).toUpper();
    EXPECT_EQ(got, c.usesClient ? QString::fromUtf8(c.expected) : computer);
}

// Console is refused only in that exact case, so console passes and comes back as CONSOLE. Blanks
// are kept, while a question mark or ÿ rejects the name. The ÿ literal is split in two because a
// hex escape takes in every hex digit that follows, and would swallow the 01.
INSTANTIATE_TEST_SUITE_P(
    Cases, NomeEstacaoTable,
    ::testing::Values(StationCase{"Usable", "balanca01", true, "BALANCA01"},
                      StationCase{"Console", "Console", false, nullptr},
                      StationCase{"ConsoleOtherCaseIsUsable", "console", true, "CONSOLE"},
                      StationCase{"FontName", "MS Sans Serif", false, nullptr},
                      StationCase{"TooShort", "ab", false, nullptr},
                      StationCase{"BlanksAroundFourLettersKept", " abcd ", true, " ABCD "},
                      StationCase{"QuestionMark", "est?01", false, nullptr},
                      StationCase{"YDiaeresis", "est\xc3\xbf" "01", false, nullptr},
                      StationCase{"Empty", "", false, nullptr}, StationCase{"Unset", nullptr, false, nullptr}),
    [](const ::testing::TestParamInfo<StationCase> &i) { return std::string(i.param.name); });

TEST_F(UZelta, SetarDataUtilizacaoLayout_OnTheNamedConnection)
{
    exec("set zelta.sysdate_fixa = '2026-12-15 09:00:00'");
    exec("insert into zelta_ven.layout_exp (id_layout_exp, descricao) values (9001, 'teste')");
    const double layout = 9001;
    // The connection is looked up by name; Data_Base is the name of the module's Database1, while
    // an unknown name is an error. The stored time is the pinned clock, which allows an exact
    // comparison.
    SetarDataUtilizacaoLayout("Data_Base", layout);
    EXPECT_EQ(scalar("select data_utilizacao from zelta_ven.layout_exp where id_layout_exp = 9001"),
              "2026-12-15 09:00:00");
    EXPECT_THROW(SetarDataUtilizacaoLayout("No_Such_Base", layout), DatabaseError);
}

struct TextCase {
    const char *name;
    const char *text, *search, *replacement, *expected;
};

class SubstituiTextoTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(SubstituiTextoTable, ReplacesLeftToRightWithoutRescanning)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(SubstituiTexto(c.text, c.search, c.replacement), QString(c.expected));
}

// The scan resumes after the text just written. In aaa with aa replaced by a, the first pair
// becomes a and the third letter is left alone, giving aa; a rescan would shrink it to a. For the
// same reason a replacement containing the search text cannot loop. An empty search changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubstituiTextoTable,
    ::testing::Values(TextCase{"NeverRescans", "aaa", "aa", "a", "aa"},
                      TextCase{"ReplacementContainsSearch", "xax", "a", "aa", "xaax"},
                      TextCase{"EmptySearchUnchanged", "abc", "", "z", "abc"},
                      TextCase{"CaseSensitive", "Aa", "a", "b", "Ab"},
                      TextCase{"Removal", "*BDE*A*BDE*B", "*BDE*", "", "AB"},
                      TextCase{"NoMatch", "abc", "z", "y", "abc"}),
    [](const ::testing::TestParamInfo<TextCase> &i) { return std::string(i.param.name); });

TEST_F(UZelta, SubstituiSQL_EditsEveryLineAndTheStatementRuns)
{
    LimpaClausulaIn(9);
    InsereClausulaIn(9, 2);
    InsereClausulaIn(9, 4);
    Query q(*module->Database1);
    q.SQL << "select count(*) from zelta_pcp.linha_producao"
          << "where id_linha_producao in (/* ClausulaIN */)"
          << "   or id_linha_producao = /* ClausulaIN */";
    // The marker is replaced in both lines, and the new text brings a parameter with it. That is
    // why chave is bound only afterwards: before this call the statement has no such name.
    SubstituiSQL(q, "/* ClausulaIN */", "select numero from zelta.clausula_in where chave = :chave");
    EXPECT_EQ(q.SQL[1], "where id_linha_producao in (select numero from zelta.clausula_in where chave = :chave)");
    // This line had no parentheses around its marker, so the subquery put there would not parse.
    // It is neutralised before the query opens, and the count of 2 comes from keys 2 and 4.
    q.SQL[2] = "   or false";
    q.ParamByName("chave").AsInteger(9);
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);
}

// Four digits make one UTF-16 unit with the low byte first: 4100 is U+0041. Seven digits hold
// three whole bytes, of which the last has no partner and is dropped. 34D81EDD gives the units
// D834 and DD1E, a surrogate pair that forms a single character.
TEST(HexParaTexto, DecodesLittleEndianUtf16)
{
    EXPECT_EQ(HexParaTexto("41004200"), "AB");
    EXPECT_EQ(HexParaTexto("410042000"), "AB") << "odd digit count ignores the last digit";
    EXPECT_EQ(HexParaTexto("e700e300"), QString::fromUtf8("çã"));
    EXPECT_EQ(HexParaTexto("4100420"), "A") << "three bytes make one character";
    EXPECT_EQ(HexParaTexto(""), "");
    EXPECT_EQ(HexParaTexto("34D81EDD"), QString::fromUtf8("𝄞"));
}

// One query walks through its states in order, and each Cancel discards the edits so that the next
// check starts from an unchanged record.
TEST_F(UZelta, RegistroAlterado_CasesByState)
{
    EXPECT_FALSE(RegistroAlterado(nullptr));
    Query q(*module->Database1);
    q.SQL << "select 1 id, 'a'::varchar(10) nome, null::bytea foto";
    EXPECT_FALSE(RegistroAlterado(&q)) << "closed";
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q)) << "browsing";
    q.Edit();
    EXPECT_FALSE(RegistroAlterado(&q)) << "edit without change";
    q.FieldByName("NOME").SetValue("a");
    EXPECT_FALSE(RegistroAlterado(&q)) << "same text again";
    // The field holds the integer 1 and receives the string 1; as the comparison is made on text,
    // this is no change.
    q.FieldByName("ID").SetValue(QString("1"));
    EXPECT_FALSE(RegistroAlterado(&q)) << "compared as text";
    q.FieldByName("NOME").SetValue("b");
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();
    q.Edit();
    // The field was null and gets an empty array, so its text stays empty. For this type being
    // marked as modified is enough.
    q.FieldByName("FOTO").SetValue(QByteArray());
    EXPECT_TRUE(RegistroAlterado(&q)) << "a large object marked modified counts even with no new text";
    q.Cancel();
    q.Append();
    EXPECT_FALSE(RegistroAlterado(&q)) << "empty insert";
    q.FieldByName("NOME").SetValue("novo");
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();
    q.Close();
    q.SQL.clear();
    q.SQL << "select 1 where false";
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q)) << "no current record";
}

TEST(HabilitaControles, RecursesEditsReadOnlyOthersDisabledLabelsUntouched)
{
    QWidget form;
    auto *edit = new QLineEdit(&form);
    auto *button = new QPushButton(&form);
    auto *label = new QLabel(&form);
    // The panel and the group nested in it test two levels of recursion. Both must stay enabled
    // themselves, because Qt disables the children of a disabled widget and innerEdit would then
    // no longer be merely read-only.
    auto *panel = new QWidget(&form);
    auto *innerEdit = new QLineEdit(panel);
    auto *check = new QCheckBox(panel);
    auto *group = new QGroupBox(panel);
    auto *radio = new QRadioButton(group);
    auto *date = new QDateEdit(group);
    auto *combo = new QComboBox(&form);
    // Being editable gives the combo a line edit of its own, which a recursion into its children
    // would find and make read-only.
    combo->setEditable(true);
    auto *grid = new QTableView(&form);

    HabilitaControles(&form, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(innerEdit->isReadOnly());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(radio->isEnabled());
    EXPECT_FALSE(date->isEnabled());
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(combo->lineEdit()->isReadOnly()) << "a combo box is disabled as a whole, not entered";
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_TRUE(group->isEnabled());

    HabilitaControles(&form, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_FALSE(innerEdit->isReadOnly());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(radio->isEnabled());
    EXPECT_TRUE(grid->isEnabled());
}

TEST_F(UZelta, AfterConnect_SetsRoleNlsAndDefaultCompany)
{
    exec("insert into zelta_fis.empresa (codigo_empresa, razao_social) values (3, 'Tres')");
    auto sessionWith = [&](const QString &company) {
        QStringList p{"DATABASE NAME=" + QString::fromStdString(dbName()), "USER NAME=operador_teste",
                      "PASSWORD=operador_teste"};
        // A null string leaves the entry out altogether, which is how the loop below tests a
        // missing company.
        if (!company.isNull())
            p << "DEFAULT COMPANY=" + company;
        // Host and port are passed on when set in the environment, so that this separate login
        // reaches the same server as the fixture.
        if (const char *h = getenv("PGHOST"))
            p << "host=" + QString::fromLocal8Bit(h);
        if (const char *port = getenv("PGPORT"))
            p << "port=" + QString::fromLocal8Bit(port);
        auto own = std::make_unique<Database>("Own_Base");
        own->SetParams(p);
        // Must be set before Open, since the role, date style and company are applied by this hook
        // once the session is connected.
        own->AfterConnect = [this](Database &d) { module->Database1AfterConnect(d); };
        own->Open();
        return own;
    };
    auto own = sessionWith("3");
    Query q(*own);
    q.SQL << "select current_user u, session_user s, pkg_zelta.get_empresa() e, current_setting('DateStyle') d";
    q.Open();
    EXPECT_EQ(q.FieldByName("U").AsString(), "zelta_user");
    EXPECT_EQ(q.FieldByName("S").AsString(), "operador_teste");
    EXPECT_EQ(q.FieldByName("E").AsInteger(), 3);
    EXPECT_EQ(q.FieldByName("D").AsString(), "ISO, DMY");

    for (const QString &company : {QString("x"), QString()}) {
        auto other = sessionWith(company);
        Query e(*other);
        e.SQL << "select pkg_zelta.get_empresa()";
        e.Open();
        EXPECT_EQ(e.Fields(0).AsInteger(), 1) << "missing or not a number: company 1";
    }
}

TEST_F(UZelta, DataModule_NamesTheSharedConnectionAndLoadsLocaliserSecondLanguage)
{
    EXPECT_EQ(module->Database1->DatabaseName(), "Data_Base");
    EXPECT_EQ(Database::FindDatabase("Data_Base"), module->Database1);
    EXPECT_FALSE(module->LocalizadorAtivo());
    QTemporaryDir dir;
    const QString ini = dir.filePath("traducaodevexpress.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The same key stands in two sections with different texts, so the answer shows which one was
    // read: the second, chosen by its position in the file.
    f.write("[English]\ncxSGridNone=<No data>\n[Portuguese]\ncxSGridNone=<Sem dados>\n");
    f.close();
    EXPECT_TRUE(module->CarregaLocalizador(ini));
    EXPECT_TRUE(module->LocalizadorAtivo());
    EXPECT_EQ(module->TextoLocalizado("cxSGridNone"), "<Sem dados>");
    EXPECT_EQ(module->TextoLocalizado("missing", "fallback"), "fallback");
    EXPECT_FALSE(module->CarregaLocalizador(dir.filePath("absent.ini")));
}

TEST_F(UZelta, DataModuleCreate_LoadsTheFileBesideTheExecutable)
{
    const QString ini = QDir(QCoreApplication::applicationDirPath()).filePath("traducaodevexpress.ini");
    // Stops the test rather than overwrite, and later delete, a file that is already beside the
    // executable.
    ASSERT_FALSE(QFile::exists(ini)) << "leftover file";
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[A]\nk=a\n[B]\nk=b\n[C]\nk=c\n");
    }
    TDataModule_Library withFile;
    // Removed before the assertions so that a failure leaves nothing behind. The lookups below
    // therefore depend on texts that the constructor already loaded into memory.
    QFile::remove(ini);
    EXPECT_TRUE(withFile.LocalizadorAtivo());
    // With three sections, b can be neither the first nor the last, so it is the second one that
    // counts.
    EXPECT_EQ(withFile.TextoLocalizado("k"), "b");
}

} // namespace
