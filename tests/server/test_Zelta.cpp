// Shared server routines: clock, Oracle-style number masks, session rows, company,
// permission, language settings, hour arithmetic and user error texts.
#include "ServerTest.h"

#include <chrono>
#include <thread>

namespace {

// Runs SQL against the test database and compares the text that comes back, so blanks, signs and
// accents in the expected values are part of the check. Helpers called without a connection act as
// the fixture's own login. Those given a connection act for logins opened by the test, which is
// how session isolation and permissions are observed. Settings and rows last from one statement to
// the next, so the order of statements within a test matters. Where many inputs share one rule, a
// table of cases drives a single statement and the failing case is printed.
class Zelta : public ServerTest {};

TEST_F(Zelta, Sysdate_PinnedSettingWinsAndRealClockAdvancesPerStatement)
{
    // The setting belongs to the session, so it stays in force until the RESET below; without that
    // RESET the real-clock checks would still read the pinned moment.
    exec("SET zelta.sysdate_fixa = '2026-12-15 08:00:00'");
    EXPECT_EQ(scalar("SELECT zelta.sysdate()"), "2026-12-15 08:00:00");

    exec("RESET zelta.sysdate_fixa");
    // Outside an explicit transaction localtimestamp is the start of this very statement, so a
    // working clock differs from it by far less than the 5 seconds allowed.
    EXPECT_EQ(scalar("SELECT abs(extract(epoch FROM zelta.sysdate() - localtimestamp)) < 5"), "t");
    EXPECT_EQ(scalar("SELECT zelta.sysdate() = date_trunc('second', zelta.sysdate())"), "t");

    // Inside one transaction the clock still moves from statement to statement.
    exec("BEGIN");
    const std::string first = scalar("SELECT zelta.sysdate()");
    // The clock gives whole seconds, so the pause must be longer than one second to be sure that
    // the second reading falls on a later value. PostgreSQL's own localtimestamp would stay frozen
    // between BEGIN and COMMIT.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const std::string second = scalar("SELECT zelta.sysdate()");
    exec("COMMIT");
    // Comparing as text is enough: year-first timestamps of fixed width sort in time order.
    EXPECT_LT(first, second);
}

// One row of the mask table. The value is pasted into the statement as a bare number, while mask
// and nls go between single quotes, so a quote inside them has to be written twice.
struct MaskCase {
    const char *name;
    const char *value;
    const char *mask;
    const char *nls; // nullptr: SQL NULL
    const char *expected;
};

TEST_F(Zelta, ToChar_OracleNumberMasks)
{
    // After SQL unquoting the server receives NLS_NUMERIC_CHARACTERS=',.' with the decimal
    // character first and the group character second. D therefore prints a comma and G a period.
    const char *br = "NLS_NUMERIC_CHARACTERS='',.''";
    // Without FM a place is kept for the sign, which explains the leading blank. For example, 0.5
    // under 990D000 gives the sign blank, two blanks for the nines and then 0,500. The same place
    // makes the overflow of 999 four hashes rather than three, and a blanked B999 four blanks. V99
    // multiplies by 100, so 12.34 prints as 1234.
    const MaskCase cases[] = {
        {"group and decimal characters from NLS", "1234.5", "9G990D00", br, " 1.234,50"},
        {"period and comma are always themselves", "1234.5", "9,990.00", br, " 1,234.50"},
        {"zero before the decimal forced by 0", "0.5", "990D000", br, "   0,500"},
        {"nines blank a zero integer part", "0.5", "999D99", br, "    ,50"},
        {"zero alone prints 0", "0", "999", br, "   0"},
        {"minus sign next to the digits", "-12", "9999", br, "  -12"},
        {"fill mode trims blanks", "12.3", "FM990D000", br, "12,300"},
        {"fill mode drops zeros of nines", "1.5", "FM9.99", nullptr, "1.5"},
        {"fill mode keeps the decimal point", "1", "FM9.99", nullptr, "1."},
        {"rounds half away from zero", "2.0005", "FM990D000", br, "2,001"},
        {"rounds negatives away from zero", "-2.0005", "FM990D000", br, "-2,001"},
        {"groups only between shown digits", "1234567.891", "FM9G999G999D00", br, "1.234.567,89"},
        {"groups blank before the first digit", "12", "9G999", br, "    12"},
        {"number too wide gives hashes", "12345", "999", nullptr, "####"},
        {"trailing minus", "-5", "999MI", nullptr, "  5-"},
        {"trailing minus blank when positive", "5", "999MI", nullptr, "  5 "},
        {"angle brackets for negatives", "-5", "999PR", nullptr, "  <5>"},
        {"leading plus sign", "5", "S999", nullptr, "  +5"},
        {"dollar next to the digits", "12", "$999", nullptr, "  $12"},
        {"V shifts decimals into the integer", "12.34", "99V99", nullptr, " 1234"},
        {"B blanks a zero", "0", "B999", nullptr, "    "},
        {"text minimum with NLS decimal", "0.5", "TM", br, ",5"},
        {"zero-padded box number", "452", "FM00000000", nullptr, "00000452"},
    };
    for (const auto &c : cases) {
        // The cast on NULL gives the argument a type, so PostgreSQL can pick the overload; a bare
        // NULL has none.
        const std::string nls = c.nls ? "'" + std::string(c.nls) + "'" : "NULL::text";
        // The brackets make leading and trailing blanks visible when a comparison fails.
        EXPECT_EQ(scalar(std::string("SELECT '[' || zelta.to_char(") + c.value + "::numeric, '" + c.mask + "', " + nls +
                         ") || ']'"),
                  std::string("[") + c.expected + "]")
            << c.name;
    }
}

// The name is written without its schema, so it is found through the search path of the operator's
// login. PostgreSQL's built-in to_char takes two arguments, and the third one is what leads to the
// overloads tested here.
TEST_F(Zelta, ToChar_LayoutFormWithoutSchemaServesNumbersFloatsIntegersAndDates)
{
    PGconn *op = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(op, nullptr);
    // Unlike the mask table, this string already carries the outer quotes of the SQL literal and
    // is pasted in as it stands.
    const std::string nls = "'NLS_NUMERIC_CHARACTERS='',.'''";
    EXPECT_EQ(scalarOn(op, "SELECT TO_CHAR(1234.5::numeric(15,3), '9G990D00', " + nls + ")"), " 1.234,50");
    // 12.25 has an exact binary form, so the float case tests the overload without depending on
    // how an inexact value is rounded.
    EXPECT_EQ(scalarOn(op, "SELECT TO_CHAR(12.25::float8, 'FM990D00', " + nls + ")"), "12,25");
    EXPECT_EQ(scalarOn(op, "SELECT TO_CHAR(7::integer, 'FM000', " + nls + ")"), "007");
    // The value has 18 digits and the mask 19 zeros, hence one leading zero. It is also beyond
    // 2^53, so a conversion through double precision would change its last digits.
    EXPECT_EQ(scalarOn(op, "SELECT TO_CHAR(123456789012345678::bigint, 'FM0000000000000000000', " + nls + ")"),
              "0123456789012345678");
    // Dates accept the same third argument, and the numeric characters in it leave the result as
    // the mask alone would make it.
    EXPECT_EQ(scalarOn(op, "SELECT TO_CHAR(timestamp '2026-12-15 08:05:09', 'DD/MM/YYYY HH24:MI:SS', " + nls + ")"),
              "15/12/2026 08:05:09");
    EXPECT_EQ(scalarOn(op, "SELECT TO_CHAR(date '2026-12-15', 'DD/MM/YYYY', " + nls + ")"), "15/12/2026");
    // The two-argument built-in stays what it was.
    EXPECT_EQ(scalarOn(op, "SELECT TO_CHAR(timestamp '2026-12-15 08:05:09', 'DD/MM/YYYY')"), "15/12/2026");
}

TEST_F(Zelta, ToChar_BadMaskOrNlsIsAnErrorAndNullGivesNull)
{
    // When no error is raised, value_or gives an empty text, the search finds nothing and the
    // expectation fails. A mask that is wrongly accepted is therefore caught as well as a wrong
    // message.
    EXPECT_NE(errorOf("SELECT zelta.to_char(1::numeric, '9X9', NULL::text)").value_or("").find("Formato numérico inválido"),
              std::string::npos);
    // The same character is offered for decimals and groups, which would make a printed number
    // ambiguous, so the pair is refused.
    EXPECT_NE(errorOf("SELECT zelta.to_char(1::numeric, '999', 'NLS_NUMERIC_CHARACTERS=''..''')")
                  .value_or("")
                  .find("Parâmetro NLS inválido"),
              std::string::npos);
    EXPECT_TRUE(isNull("SELECT zelta.to_char(NULL::numeric, '999', NULL::text)"));
}

TEST_F(Zelta, SetNlsParameters_BrazilianNumbersAndDayMonthInputWithIsoOutput)
{
    // This reading before the call shows that the period is the starting state, so the comma
    // further down can be credited to set_nls_parameters.
    EXPECT_EQ(scalar("SELECT zelta.to_char(1.5::numeric, 'FM0D0')"), "1.5");
    exec("SELECT zelta.set_nls_parameters()");
    EXPECT_EQ(scalar("SELECT zelta.to_char(1.5::numeric, 'FM0D0')"), "1,5");
    // With a NULL mask the date falls back to the default format, which puts the day first: 1
    // February prints as 01/02/2026.
    EXPECT_EQ(scalar("SELECT zelta.to_char(timestamp '2026-02-01 00:00', NULL)"), "01/02/2026");
    // Texts written as dd/mm/yyyy are read that way; results keep the ISO form clients parse.
    EXPECT_EQ(scalar("SELECT '01/02/2026'::date"), "2026-02-01");
}

// Both connections use the same login on purpose: rows are kept apart by connection, and a
// separation by user name would fail here.
TEST_F(Zelta, ZeltaSession_EachConnectionSeesAndConsumesOnlyItsOwnRows)
{
    PGconn *a = connectAs("operador_teste", "operador_teste");
    PGconn *b = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The rows go in with n_value 2 before 1, so the ordered list read below shows the ordering by
    // n_value and not the order of insertion.
    EXPECT_FALSE(errorOf(a, "INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES "
                            "('*BDE*USER NAME', 'operador_teste', 2), ('*BDE*LANGUAGE', '3', 1)"));
    EXPECT_FALSE(errorOf(b, "INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)"));

    EXPECT_EQ(scalarOn(a, "SELECT string_agg(name || '=' || c_value, ';' ORDER BY n_value) FROM zelta.zelta_session"),
              "*BDE*LANGUAGE=3;*BDE*USER NAME=operador_teste");
    EXPECT_EQ(scalarOn(b, "SELECT string_agg(c_value, ';') FROM zelta.zelta_session"), "2");

    // B consumes its parameters; A's are untouched.
    EXPECT_FALSE(errorOf(b, "DELETE FROM zelta.zelta_session WHERE name LIKE '*BDE*%'"));
    EXPECT_EQ(scalarOn(b, "SELECT count(*) FROM zelta.zelta_session"), "0");
    EXPECT_EQ(scalarOn(a, "SELECT count(*) FROM zelta.zelta_session"), "2");
    // B has no rows left, so this UPDATE without a WHERE succeeds and changes nothing. If the rows
    // were not filtered by session it would overwrite A's values, which the next line would
    // reveal.
    EXPECT_FALSE(errorOf(b, "UPDATE zelta.zelta_session SET c_value = 'x'"));
    EXPECT_EQ(scalarOn(a, "SELECT c_value FROM zelta.zelta_session WHERE n_value = 1"), "3");

    // The rows of all sessions are out of a plant user's reach.
    const auto denied = errorOf(a, "SELECT * FROM zelta.zelta_session_dados");
    // The error is dereferenced on the next line, so the test has to stop here when the SELECT was
    // allowed.
    ASSERT_TRUE(denied);
    EXPECT_NE(denied->find("permission denied"), std::string::npos);
}

TEST_F(Zelta, ZeltaSession_RowsLeftByAnEndedSessionReachNobodyAndAreCleared)
{
    // This connection is opened directly because the test itself ends it with PQfinish to imitate
    // a program that leaves without deleting its rows.
    PGconn *gone = pgtest::connect(conninfo("operador_teste", "operador_teste"));
    ASSERT_NE(gone, nullptr);
    EXPECT_FALSE(errorOf(gone, "INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)"));
    // The process id has to be read while the connection is open; it is the handle for watching
    // the session disappear.
    const std::string pid = scalarOn(gone, "SELECT pg_backend_pid()");
    PQfinish(gone);
    // PQfinish returns before the server process has necessarily gone, so the test polls for up to
    // 100 times 50 ms, about 5 seconds. Going on earlier could find the old session still alive
    // and its row rightly kept.
    for (int i = 0; i < 100 && scalar("SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid) != "0"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));

    PGconn *next = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(scalarOn(next, "SELECT count(*) FROM zelta.zelta_session"), "0");
    EXPECT_FALSE(errorOf(next, "INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '1', 1)"));
    // The underlying table is read from the fixture's login, which sees the rows of all sessions.
    // A leftover row would add its 3 to the result.
    EXPECT_EQ(scalar("SELECT string_agg(c_value, ';') FROM zelta.zelta_session_dados"), "1");
}

TEST_F(Zelta, PkgZelta_CompanyIsPerSessionValidatedAndRolledBackWithTheTransaction)
{
    exec("INSERT INTO zelta_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Filial')");
    // A session that has chosen nothing works for company 1, which is also what the second
    // connection reports further down.
    EXPECT_EQ(scalar("SELECT pkg_zelta.get_empresa()"), "1");
    exec("SELECT pkg_zelta.set_empresa(2)");
    EXPECT_EQ(scalar("SELECT pkg_zelta.get_empresa()"), "2");

    PGconn *other = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(scalarOn(other, "SELECT pkg_zelta.get_empresa()"), "1");

    // The refused company must leave the earlier choice alone, so the session is still on company
    // 2 afterwards.
    EXPECT_EQ(errorOf("SELECT pkg_zelta.set_empresa(99)").value_or(""), "Empresa 99 não cadastrada.");
    EXPECT_EQ(scalar("SELECT pkg_zelta.get_empresa()"), "2");

    exec("BEGIN");
    exec("SELECT pkg_zelta.set_empresa(1)");
    // The rollback brings back the value from before the transaction, 2, and not the starting
    // value 1.
    exec("ROLLBACK");
    EXPECT_EQ(scalar("SELECT pkg_zelta.get_empresa()"), "2");
}

TEST_F(Zelta, PermissaoEmpresa_OnlyCompaniesWhereTheUserHasALine)
{
    exec("INSERT INTO zelta_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Filial')");
    exec("INSERT INTO zelta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) "
         "VALUES (20, 2, 'Desossa filial', 'D')");
    PGconn *op = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(scalarOn(op, "SELECT zelta.permissao_empresa(1)"), "1");
    EXPECT_EQ(scalarOn(op, "SELECT zelta.permissao_empresa(2)"), "0");
    EXPECT_EQ(scalarOn(op, "SELECT zelta.permissao_empresa(3)"), "0");

    // The user is stored in capitals while the login is in small letters, so the comparison has to
    // ignore case. The open connection gets the new answer without logging in again.
    exec("INSERT INTO zelta_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES (20, 'OPERADOR_TESTE')");
    EXPECT_EQ(scalarOn(op, "SELECT zelta.permissao_empresa(2)"), "1");

    // Connections of the module's own work through the plant role; the login still decides.
    EXPECT_FALSE(errorOf(op, "SET ROLE zelta_user"));
    EXPECT_EQ(scalarOn(op, "SELECT zelta.permissao_empresa(2)"), "1");
}

TEST_F(Zelta, Horas_WholeHoursBetweenMoments)
{
    // Fractions are cut towards zero in both directions. From 10:30 back to 08:00 is minus two and
    // a half hours and gives -2, where rounding down would give -3. Whole days count as 24 hours,
    // so one day and 2:30 gives 26.
    struct {
        const char *from, *to, *expected;
    } cases[] = {
        {"2026-12-14 08:00", "2026-12-15 10:30", "26"},
        {"2026-12-15 08:00", "2026-12-15 08:59:59", "0"},
        {"2026-12-15 08:00", "2026-12-15 09:00", "1"},
        {"2026-12-15 10:30", "2026-12-15 08:00", "-2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scalar(std::string("SELECT zelta.horas(zelta.diferenca_data_hora(timestamp '") + c.from +
                         "', timestamp '" + c.to + "'))"),
                  c.expected)
            << c.from << " .. " << c.to;

    // The text form accepts more than 24 hours and drops minutes and seconds.
    EXPECT_EQ(scalar("SELECT zelta.horas('26:30')"), "26");
    EXPECT_EQ(scalar("SELECT zelta.horas('72:00:59')"), "72");
    EXPECT_TRUE(errorOf("SELECT zelta.horas('doze horas')"));
}

TEST_F(Zelta, MensagemErro_RawServerTextsBecomeOperatorSentences)
{
    // The sentence depends on the wording of the raw text. A foreign key failure has two: one
    // names the missing value taken from DETAIL, the other names the dependent table. Table,
    // column and constraint names come out in capitals. A message raised by a routine loses its
    // prefix and the lines after it, and a text that matches no known form is returned unchanged.
    struct {
        const char *raw, *expected;
    } cases[] = {
        {"ERROR:  duplicate key value violates unique constraint \"lote_entrada_pkey\"\n"
         "DETAIL:  Key (id_lote_entrada)=(5) already exists.",
         "Registro já cadastrado! Já existe um registro com estes dados ((id_lote_entrada)=(5))."},
        {"ERROR:  insert or update on table \"pesagem_desossa\" violates foreign key constraint \"x_fk\"\n"
         "DETAIL:  Key (id_ordem_producao)=(9) is not present in table \"ordem_producao\".",
         "Registro relacionado não encontrado! O valor informado (id_ordem_producao)=(9) não está cadastrado."},
        {"ERROR:  update or delete on table \"ordem_producao\" violates foreign key constraint \"f\" on table "
         "\"pesagem_desossa\"",
         "Registro não pode ser alterado ou excluído: existem registros dependentes em PESAGEM_DESOSSA."},
        {"ERROR:  null value in column \"numero_caixa\" of relation \"lote_entrada\" violates not-null constraint",
         "Campo obrigatório não informado: NUMERO_CAIXA."},
        {"ERROR:  new row for relation \"linha_producao\" violates check constraint \"linha_producao_tipo_ck\"",
         "Valor não permitido para o registro (regra LINHA_PRODUCAO_TIPO_CK)."},
        {"ERROR:  value too long for type character varying(30)", "Texto maior que o tamanho permitido (30 caracteres)."},
        {"ERROR:  numeric field overflow", "Valor numérico fora do limite permitido."},
        {"ERROR:  division by zero", "Divisão por zero."},
        {"ERROR:  permission denied for table pesagem_desossa", "Usuário sem permissão de acesso a PESAGEM_DESOSSA."},
        {"ERROR:  deadlock detected", "Registro em uso por outro usuário. Aguarde e tente novamente."},
        {"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally",
         "Conexão com o banco de dados perdida. Feche o programa e entre novamente."},
        {"ERROR:  current transaction is aborted, commands ignored until end of transaction block",
         "Uma operação anterior falhou e a transação foi cancelada. Repita a operação."},
        {"ERROR:  relation \"zelta_pcp.nada\" does not exist\nLINE 1: select * from zelta_pcp.nada\n   ^",
         "Tabela ou visão ZELTA_PCP.NADA não existe no banco de dados."},
        {"ERROR:  Pallet 7 não encontrado.\nCONTEXT:  PL/pgSQL function pkg_pallet.desmontar_pallet line 9",
         "Pallet 7 não encontrado."},
        {"ORA-20001: Saldo insuficiente\nORA-06512: at line 3", "Saldo insuficiente"},
        {"Access violation at address 0040", "Access violation at address 0040"},
    };
    // The raw text travels as a bound parameter, so its quotes and line breaks need no escaping.
    for (const auto &c : cases)
        EXPECT_EQ(scalarWith("SELECT pkg_erro.mensagem_erro($1)", c.raw), c.expected) << c.raw;
    EXPECT_TRUE(isNull("SELECT pkg_erro.mensagem_erro('  ')"));
    EXPECT_TRUE(isNull("SELECT pkg_erro.mensagem_erro(NULL)"));
}

TEST_F(Zelta, MensagemErro_TranslatesTheErrorARealStatementRaises)
{
    PGconn *op = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(op, nullptr);
    PGresult *r = PQexec(op, "INSERT INTO zelta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, "
                             "tipo_processo) VALUES (1, 1, 'Outra', 'D')");
    ASSERT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
    // The text is copied because libpq frees the message together with the result.
    const std::string raw = PQresultErrorMessage(r);
    PQclear(r);
    const char *params[] = {raw.c_str()};
    PGresult *t = PQexecParams(op, "SELECT pkg_erro.mensagem_erro($1)", 1, nullptr, params, nullptr, nullptr, 0);
    ASSERT_EQ(PQresultStatus(t), PGRES_TUPLES_OK) << PQresultErrorMessage(t);
    EXPECT_EQ(std::string(PQgetvalue(t, 0, 0)),
              "Registro já cadastrado! Já existe um registro com estes dados ((id_linha_producao)=(1)).");
    PQclear(t);
}

} // namespace
