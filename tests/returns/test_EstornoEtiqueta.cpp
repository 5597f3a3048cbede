// Reversing the weighings of a box on the real server: whatever the box was
// (one piece, three pieces, a hook rack, an automatic quarter, a composite box
// of another maker), its rows, stock movements and stock go back to what they
// were before it was weighed, to the gram; the box is available once; a request
// for a box that went into another weighing since is refused and changes nothing.

#include "PgTestFixture.h"
#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "returns/EstornoEtiqueta.h"
#include "returns/EstornoSql.h"
#include "station/CaixaCompostaLida.h"
#include "station/RegistroPesagem.h"

#include <functional>

namespace {

/// What a reversal must put back, each part as text.
struct Foto {
    // Each field is one aggregated line of text for a whole table, so two snapshots compare with
    // plain string equality and a failure prints both states side by side.
    std::string pesagens, movimentos, caixas, quarteios, estoque, marcas;
};

// The operator's connection in db does the weighings and reversals, while exec, scalar and
// rowCount come from the base fixture and set up or inspect the data around it.
class EstornoEtiquetaTest : public PgTestFixture {
protected:
    void SetUp() override
    {
        PgTestFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so this check is what
        // stops the inserts below from running against a fixture that did not start.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, descricao)"
             " VALUES (100, 1, date_trunc('day', now()), 'Desossa')");
        // Order 1000 is the one caixa() and estornaUltima() use by default; order 1001 exists so
        // that a box can be weighed again under a different order.
        exec("INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, situacao)"
             " VALUES (1000, 100, 1, date_trunc('day', now()), 'P'), (1001, 100, 1, date_trunc('day', now()), 'P')");
        // Product 501 is what gets weighed out, and 502 is what the raw-material boxes hold. The
        // two must stay distinct from each other in the helpers below.
        exec("INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, peso_bruto, dias_validade)"
             " VALUES (501, '501', 'Picanha', 10, 30), (502, '502', 'Traseiro', 80, 30)");
        exec("INSERT INTO zelta_pcp.parametro_numero_etiqueta (id_parametro_numero_etiqueta, codigo_empresa,"
             " formato_numero_caixa, imprime_empresa) VALUES (1, 1, NULL, 0)");
        // The login matters beyond access: the reversal of a quarter is expected to record this
        // same user name in usuario_estorno.
        plant = connectAs("operador_teste", "operador_teste");
        ASSERT_NE(plant, nullptr);
        db.AttachHandle(plant);
    }
    void TearDown() override
    {
        // The handle is taken out of db before the base fixture tears down, so db no longer refers
        // to the connection during or after that cleanup.
        db.DetachHandle();
        PgTestFixture::TearDown();
    }

    /// A raw-material box in stock (its entry movement written); coluna/valor: one more column.
    void caixaEmEstoque(int id, const std::string &peso, int quantidade = 1, const std::string &coluna = {},
                        const std::string &valor = {})
    {
        const std::string n = std::to_string(id);
        // The weight is text so that it reaches SQL exactly as typed, with no trip through a
        // double. With coluna empty, both optional fragments vanish; otherwise valor is pasted in
        // as raw SQL, so a text value has to bring its own quotes.
        exec("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade,"
             " especie_movimento, tipo_movimento, codigo_almoxarifado" + (coluna.empty() ? "" : ", " + coluna)
             + ") VALUES (" + n + ", 'CX" + n + "', 502, " + peso + ", " + std::to_string(quantidade) + ", 'ENT', 7, 3"
             + (coluna.empty() ? "" : ", " + valor) + ")");
        // Without this 'E' movement the box would have no positive balance in the ledger, and the
        // stock sums in foto() would have nothing to return to. Box 102 with "20.500" starts with
        // a balance of 20.500.
        exec("SELECT pkg_lote_entrada.incluir_conta_corrente(zelta.sysdate(), 'ENT', " + n + ", " + peso + ", 502, 7, 'CX"
             + n + "', 0, 0, 0, 1, NULL, " + std::to_string(quantidade) + ", 1, 3, 0, 0, 'E', NULL)");
    }

    PesagemCaixa caixa(double peso, int pecas, FormaEntrada forma, double lote)
    {
        // This only fills the request for order 1000 and product 501; nothing is written until
        // GravaPesagem receives it. Tests change the order, quarter or composite fields on the
        // returned copy first.
        PesagemCaixa c;
        c.idOrdemProducao = 1000;
        c.sequencialProduto = 501;
        c.pesoCaixa = peso;
        c.pecas = pecas;
        c.forma = forma;
        c.idLoteEntrada = lote;
        c.nomeTerminal = QStringLiteral("ESTACAO01");
        c.idLinhaProducao = 1;
        c.codigoAlmoxarifado = 3;
        return c;
    }

    Foto foto()
    {
        Foto f;
        // The ORDER BY inside string_agg fixes the row order, since otherwise equal tables could
        // give different text. In SQL, joining a NULL gives NULL and string_agg skips it, so
        // without coalesce a weighing that has no box would silently drop out of the snapshot.
        f.pesagens = scalar("SELECT string_agg(id_pesagem_desossa || ':' || coalesce(id_lote_entrada::text, '-') || ':' || peso,"
                            " ',' ORDER BY id_pesagem_desossa) FROM zelta_pec.pesagem_desossa");
        // The sequence number is part of the text, so a movement deleted and written again under a
        // new number counts as a difference even when its quantity is the same.
        f.movimentos = scalar("SELECT string_agg(sequencial_conta_corrente || ':' || operacao || ':' || id_lote_entrada || ':'"
                              " || quantidade, ',' ORDER BY sequencial_conta_corrente) FROM zelta_ven.conta_corrente_produto");
        // The cancellation date and user are compared along with the flag, so a box that is merely
        // switched back to available but keeps traces of its cancellation does not match.
        f.caixas = scalar("SELECT string_agg(id_lote_entrada || ':' || cancelado || ':' || coalesce(data_cancelamento::text, '-')"
                          " || ':' || coalesce(usuario_cancelamento, '-'), ',' ORDER BY id_lote_entrada)"
                          " FROM zelta_pcp.lote_entrada");
        f.quarteios = scalar("SELECT string_agg(id_quarteio || ':' || (data_estorno IS NULL) || ':' || coalesce(usuario_estorno, '-'),"
                             " ',' ORDER BY id_quarteio) FROM zelta_pcp.quarteio");
        // Stock is derived from the ledger: entries add, every other operation subtracts, grouped
        // by box. An entry of 55.555, an exit of 55.555 and another entry of 55.555 give 55.555.
        f.estoque = scalar("SELECT string_agg(l || '=' || s, ',' ORDER BY l) FROM (SELECT id_lote_entrada l,"
                           " sum(CASE operacao WHEN 'E' THEN quantidade ELSE -quantidade END) s"
                           " FROM zelta_ven.conta_corrente_produto GROUP BY 1) x");
        f.marcas = scalar("SELECT string_agg(id_registro_abate || ':' || a1 || a2 || a3 || b1 || b2 || b3, ','"
                          " ORDER BY id_registro_abate) FROM zelta_pec.registro_abate");
        return f;
    }

    /// F10 as the station does it: the last weighing of the order, or every box of its hook rack.
    Estorno::ResultadoEstorno estornaUltima(double ordem = 1000)
    {
        // The failure is recorded with EXPECT because a fatal ASSERT needs a function returning
        // void. The explicit return below then avoids dereferencing an empty optional.
        const auto u = Estorno::ultimaPesagem(db, ordem, 0);
        EXPECT_TRUE(u.has_value());
        if (!u)
            return {};
        std::vector<Estorno::TEtiqueta> pedidos;
        // A rack is reversed as a whole: its last weighing names only one box, so the rack id is
        // expanded into one request per box. A box of several pieces needs a single request, and
        // the reversal itself finds the sibling rows, as the count of three in the first test
        // confirms.
        if (u->idGancheira != 0)
            pedidos = Estorno::etiquetasDaGancheira(db, u->idGancheira, ordem, Estorno::TTipoEstorno::ULTIMA_PESAGEM);
        else if (auto e = Estorno::etiquetaDaPesagem(db, u->idPesagemDesossa, Estorno::TTipoEstorno::ULTIMA_PESAGEM))
            pedidos.push_back(*e);
        // When no request could be built the list is empty and still goes through, so the caller
        // judges the outcome from the returned result.
        return Estorno::estornarEtiquetas(db, pedidos, 1);
    }

    PGconn *plant = nullptr;
    Database db{QStringLiteral("Estorno")};
};

TEST_F(EstornoEtiquetaTest, EveryKindOfBoxGoesBackToHowItWasBeforeTheWeighing)
{
    // A box weighed earlier stays through every case below.
    caixaEmEstoque(101, "15.250");
    // This row also guards the reversal's reach: it belongs to the same order 1000, so undoing one
    // weighing too many would remove it and show up in each later comparison.
    ASSERT_TRUE(GravaPesagem(db, caixa(15.25, 1, FormaEntrada::Leitor, 101)).gravada);

    struct Caso {
        const char *nome;
        std::function<void()> emEstoque; ///< the boxes as they were before the weighing
        // The step is kept apart from emEstoque because the "before" snapshot has to fall between
        // the two: after the boxes enter stock, before the weighing consumes them.
        std::function<void()> pesa;
        // The number of weighing rows, not of boxes: one box of three pieces gives 3, a rack with
        // two single-piece boxes gives 2. It is checked against both the rows added and the rows
        // reversed.
        int linhasDaCaixa;
        bool quarteio = false; ///< an automatic quarter made by the weighing
    };
    // The cases share one database and run in this order. The automatic quarter comes last because
    // its configuration change and its rule for product 501 are not undone, and would otherwise
    // apply to the plain boxes too.
    const Caso casos[] = {
        {"single box", [&] { caixaEmEstoque(102, "20.500"); },
         [&] { ASSERT_TRUE(GravaPesagem(db, caixa(20.5, 1, FormaEntrada::Leitor, 102)).gravada); }, 1},
        {"box of three pieces", [&] { caixaEmEstoque(103, "31.007", 3); },
         [&] { ASSERT_TRUE(GravaPesagem(db, caixa(31.007, 3, FormaEntrada::LeitorBalanca, 103)).gravada); }, 3},
        {"hook rack of two",
         [&] {
             // The rack row carries product 502, the same as its boxes, and both boxes point to it
             // through id_gancheira. That link is what makes the reversal of the second box take
             // the first one along.
             exec("INSERT INTO zelta_pcp.gancheira (id_gancheira, sequencial_produto) VALUES (7, 502)");
             caixaEmEstoque(104, "40.100", 1, "id_gancheira", "7");
             caixaEmEstoque(105, "39.900", 1, "id_gancheira", "7");
         },
         [&] {
             ASSERT_TRUE(GravaPesagem(db, caixa(40.1, 1, FormaEntrada::Leitor, 104)).gravada);
             ASSERT_TRUE(GravaPesagem(db, caixa(39.9, 1, FormaEntrada::Leitor, 105)).gravada);
         },
         2},
        {"automatic quarter of a carcass label",
         [&] {
             exec("UPDATE zelta.config_zelta SET gerar_estoque_abate = 'X'");
             exec("INSERT INTO zelta_pcp.regra_quarteio_automatico (id_regra_quarteio_automatico, sequencial_produto)"
                  " VALUES (1, 501)");
             exec("INSERT INTO zelta_pec.registro_abate (id_registro_abate) VALUES (44)");
         },
         [&] {
             // Lot 0 means there is no box in stock to consume: here the weighing makes the box
             // itself. That is why this case is the only one whose box and quarter snapshots
             // cannot return to their earlier text.
             auto c = caixa(61.3, 1, FormaEntrada::LeitorBalanca, 0);
             c.quarteioAutomatico = true;
             c.idRegistroAbate = 44;
             c.banda = 1;
             c.tipoPeca = 1;
             c.etiqueta = QStringLiteral("R000000000004411");
             ASSERT_TRUE(GravaPesagem(db, c).gravada);
             // Confirms that the weighing really set the carcass mark for banda 1 and piece 1.
             // Without it, the later comparison of marcas would pass even if the mark had never
             // been set.
             ASSERT_EQ(scalar("SELECT a1 FROM zelta_pec.registro_abate"), "1");
         },
         1, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.emEstoque();
        // Taken after the boxes enter stock, so their entry movements count as part of the state
        // to be restored.
        const Foto antes = foto();
        const int linhasAntes = rowCount("SELECT 1 FROM zelta_pec.pesagem_desossa");
        c.pesa();
        // An ASSERT inside the lambdas leaves only the lambda, so this is the check that ends the
        // test when a weighing failed. Otherwise the reversal below would act on the last weighing
        // left in the order, the one of box 101.
        ASSERT_EQ(rowCount("SELECT 1 FROM zelta_pec.pesagem_desossa"), linhasAntes + c.linhasDaCaixa);

        const Estorno::ResultadoEstorno r = estornaUltima();
        EXPECT_TRUE(r.estornado) << r.recusa.toStdString();
        EXPECT_EQ(r.pesagens.size(), size_t(c.linhasDaCaixa));
        // The next case reuses the same connection, so a transaction left open here would carry
        // over into its weighing.
        EXPECT_FALSE(db.InTransaction());

        const Foto depois = foto();
        EXPECT_EQ(depois.pesagens, antes.pesagens);
        // Equality here means the exit movement of the weighing is gone, not offset by a new
        // entry. The composite box in the next test behaves differently.
        EXPECT_EQ(depois.movimentos, antes.movimentos);
        EXPECT_EQ(depois.estoque, antes.estoque);
        EXPECT_EQ(depois.marcas, antes.marcas);
        if (!c.quarteio) {
            EXPECT_EQ(depois.caixas, antes.caixas) << "each consumed box available again, once";
            EXPECT_EQ(depois.quarteios, antes.quarteios);
        } else {
            // The quarter stays as the record of the reversal; its box, made by the weighing, stays out of stock.
            EXPECT_EQ(scalar("SELECT (q.data_estorno IS NOT NULL) || ' ' || q.usuario_estorno || ' ' || le.cancelado"
                             " FROM zelta_pcp.quarteio q JOIN zelta_pcp.lote_entrada le USING (id_lote_entrada)"),
                      "true operador_teste 1");
            // Counts the available boxes that came from an automatic quarter: zero shows that the
            // reversal did not put a box into stock that had not existed before.
            EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE cancelado = 0 AND origem = 'QA'"), "0");
        }
    }
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta_pec.pesagem_desossa"), 1) << "the earlier box is never touched";
}

TEST_F(EstornoEtiquetaTest, CompositeBoxOfAnotherMakerReEntersStockOnce)
{
    exec("UPDATE zelta.config_zelta SET gerar_estoque_abate = 'X'");
    // The same product 501 that caixa() asks for has to have a rule, because this weighing also
    // runs with quarteioAutomatico set.
    exec("INSERT INTO zelta_pcp.regra_quarteio_automatico (id_regra_quarteio_automatico, sequencial_produto)"
         " VALUES (1, 501)");
    exec("INSERT INTO zelta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa) VALUES (1, 1)");
    // The value 9 ties the box to the reception item inserted next, which repeats its number
    // 'CX108', its product and its weight. LeCaixaComposta has to find a composite box from this
    // data.
    caixaEmEstoque(108, "55.555", 1, "id_item_recepcao_produto", "9");
    exec("INSERT INTO zelta_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto,"
         " numero_caixa, peso, sequencial_produto_origem) VALUES (9, 1, 502, 'CX108', 55.555, 400)");
    const Foto antes = foto();

    auto c = caixa(55.555, 1, FormaEntrada::LeitorBalanca, 108);
    c.quarteioAutomatico = true;
    // The composite data is read from the database before the weighing, and the assertion below
    // makes sure that the test does not slip into the path of an ordinary box.
    c.composta = LeCaixaComposta(db, 108);
    ASSERT_TRUE(c.composta.has_value());
    ASSERT_TRUE(GravaPesagem(db, c).gravada);
    // Checks the starting point of the reversal: the box is cancelled and has one exit. A double
    // exit here would make the balance at the end meaningless.
    ASSERT_EQ(scalar("SELECT cancelado || ' ' || (SELECT count(*) FROM zelta_ven.conta_corrente_produto"
                     " WHERE id_lote_entrada = 108 AND operacao = 'S') FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 108"),
              "1 1")
        << "the composite box left stock once";

    const Estorno::ResultadoEstorno r = estornaUltima();
    ASSERT_TRUE(r.estornado) << r.recusa.toStdString();
    const Foto depois = foto();
    // Only the weighings are compared with the earlier snapshot. The movements cannot match, since
    // the ledger of this box ends with two more rows than it had.
    EXPECT_EQ(depois.pesagens, antes.pesagens);
    EXPECT_EQ(scalar("SELECT cancelado || ' ' || coalesce(data_cancelamento::text, '-') FROM zelta_pcp.lote_entrada"
                     " WHERE id_lote_entrada = 108"),
              "0 -");
    // The exit stays in the ledger and an entry of the same weight balances it.
    EXPECT_EQ(scalar("SELECT string_agg(operacao || quantidade, ' ' ORDER BY sequencial_conta_corrente)"
                     " FROM zelta_ven.conta_corrente_produto WHERE id_lote_entrada = 108"),
              "E55.555 S55.555 E55.555");
    // The balance is 55.555 - 55.555 + 55.555 = 55.555. A second return to stock would give
    // 111.110, which the flag checked above could not reveal.
    EXPECT_EQ(scalar("SELECT sum(CASE operacao WHEN 'E' THEN quantidade ELSE -quantidade END)"
                     " FROM zelta_ven.conta_corrente_produto WHERE id_lote_entrada = 108"),
              "55.555");
}

TEST_F(EstornoEtiquetaTest, BoxAlreadyConsumedAgainIsRefusedAndNothingChanges)
{
    caixaEmEstoque(102, "20.500");
    ASSERT_TRUE(GravaPesagem(db, caixa(20.5, 1, FormaEntrada::Leitor, 102)).gravada);
    const auto u = Estorno::ultimaPesagem(db, 1000, 0);
    ASSERT_TRUE(u.has_value());
    // The request is built once, from the first weighing, and kept. After the reversal below it
    // describes a weighing that no longer exists, which is exactly what a late second click would
    // send.
    const auto pedido = Estorno::etiquetaDaPesagem(db, u->idPesagemDesossa, Estorno::TTipoEstorno::ETIQUETA);
    ASSERT_TRUE(pedido.has_value());
    ASSERT_TRUE(Estorno::estornarEtiquetas(db, *pedido, 1).estornado);

    // The box, available again, goes into a weighing of another order.
    auto outra = caixa(20.5, 1, FormaEntrada::Leitor, 102);
    outra.idOrdemProducao = 1001;
    ASSERT_TRUE(GravaPesagem(db, outra).gravada);
    // The reference is taken after the second weighing, because that is the state the refused
    // request has to leave alone.
    const Foto consumida = foto();

    // The same request again (a second station, a second click) must not undo the other order's weighing.
    const Estorno::ResultadoEstorno r = Estorno::estornarEtiquetas(db, *pedido, 1);
    EXPECT_FALSE(r.estornado);
    // The refusal is compared letter by letter, so any change to this text in the program,
    // spelling included, has to be made here as well.
    EXPECT_EQ(r.recusa, QStringLiteral("Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!"));
    const Foto depois = foto();
    EXPECT_EQ(depois.pesagens, consumida.pesagens);
    EXPECT_EQ(depois.movimentos, consumida.movimentos);
    EXPECT_EQ(depois.caixas, consumida.caixas);
    EXPECT_FALSE(db.InTransaction());

    // A request nobody confirmed writes nothing.
    auto semConfirmar = Estorno::etiquetaDaPesagem(db, Estorno::ultimaPesagem(db, 1001, 0)->idPesagemDesossa,
                                                   Estorno::TTipoEstorno::ETIQUETA);
    ASSERT_TRUE(semConfirmar.has_value());
    // Requests come from etiquetaDaPesagem already confirmed, as the earlier reversals succeed
    // without setting this. The weighing of order 1001 is current, so the cleared flag is the one
    // thing that holds this reversal back.
    semConfirmar->ConfimadoEstorno = false;
    EXPECT_FALSE(Estorno::estornarEtiquetas(db, *semConfirmar, 1).estornado);
    EXPECT_EQ(foto().pesagens, consumida.pesagens);
}

// The backend dies at each write of the reversal of a box of three pieces
// (its stock exit, each weighing, the box made available): nothing of it stays.
TEST_F(EstornoEtiquetaTest, BackendKilledAtEachWriteOfAReversalLeavesTheBoxAsItWas)
{
    caixaEmEstoque(103, "31.007", 3);
    ASSERT_TRUE(GravaPesagem(db, caixa(31.007, 3, FormaEntrada::LeitorBalanca, 103)).gravada);
    const auto u = Estorno::ultimaPesagem(db, 1000, 0);
    ASSERT_TRUE(u.has_value());
    const auto pedido = Estorno::etiquetaDaPesagem(db, u->idPesagemDesossa, Estorno::TTipoEstorno::ULTIMA_PESAGEM);
    ASSERT_TRUE(pedido.has_value());
    // Here the reference is the weighed state, not the state before weighing: a reversal cut short
    // has to leave the box consumed with its three rows.
    const Foto pesada = foto();

    // A single row holds the target and the running count, so that the triggers on three different
    // tables share one numbering of the writes.
    exec("CREATE TABLE public.morte (alvo integer, n integer)");
    exec("GRANT ALL ON public.morte TO zelta_user");
    // With target 0 the triggers never fire the kill, because the count is raised to at least 1
    // before it is compared.
    exec("INSERT INTO public.morte VALUES (0, 0)");
    // SECURITY DEFINER lets the operator's statements run this with the owner's rights.
    // Termination is only a signal, so the sleep gives the backend a point at which to act on it
    // before the statement can continue. The returned NULL has no effect in an AFTER row trigger.
    exec("CREATE FUNCTION public.conta_e_morre() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$"
         " DECLARE m record; BEGIN UPDATE public.morte SET n = n + 1 RETURNING * INTO m;"
         " IF m.n = m.alvo THEN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END IF;"
         " RETURN NULL; END $$");
    exec("CREATE TRIGGER morte AFTER DELETE ON zelta_ven.conta_corrente_produto FOR EACH ROW"
         " EXECUTE FUNCTION public.conta_e_morre()");
    // FOR EACH ROW is what makes the three pieces count as three writes, even if one statement
    // deletes them together.
    exec("CREATE TRIGGER morte AFTER DELETE ON zelta_pec.pesagem_desossa FOR EACH ROW"
         " EXECUTE FUNCTION public.conta_e_morre()");
    exec("CREATE TRIGGER morte AFTER UPDATE ON zelta_pcp.lote_entrada FOR EACH ROW"
         " EXECUTE FUNCTION public.conta_e_morre()");
    // Writes: the exit movement, three weighings, the box.
    for (int alvo = 1; alvo <= 5; ++alvo) {
        SCOPED_TRACE("killed at write " + std::to_string(alvo));
        // The count restarts for every round: target 1 dies at the exit movement, 2 to 4 at the
        // weighings and 5 at the box, which is the last write before the reversal could finish.
        exec("UPDATE public.morte SET alvo = " + std::to_string(alvo) + ", n = 0");
        // Each round needs its own connection because the server process behind it is killed. The
        // fixture's db stays out of this and remains usable for the final reversal.
        PGconn *c = connectAs("operador_teste", "operador_teste");
        ASSERT_NE(c, nullptr);
        Database d(QStringLiteral("Morte"));
        d.AttachHandle(c);
        // This also checks the number of writes: if the reversal made fewer than five, the last
        // target would not be reached, nothing would be thrown and the round would fail.
        EXPECT_THROW(Estorno::estornarEtiquetas(d, *pedido, 1), DatabaseError);
        d.DetachHandle();
        const Foto depois = foto();
        EXPECT_EQ(depois.pesagens, pesada.pesagens);
        EXPECT_EQ(depois.movimentos, pesada.movimentos);
        EXPECT_EQ(depois.caixas, pesada.caixas);
    }
    exec("UPDATE public.morte SET alvo = 0, n = 0");
    // The same request is still valid, since after five rollbacks the rows it refers to are
    // unchanged.
    EXPECT_TRUE(Estorno::estornarEtiquetas(db, *pedido, 1).estornado) << "the reversal still goes through afterwards";
}

TEST_F(EstornoEtiquetaTest, EveryCataloguedStatementPrepares)
{
    PGconn *c = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(c, nullptr);
    for (const auto &e : EstornoSql::catalogo()) {
        SCOPED_TRACE(e.nome);
        // The catalogue uses named parameters, while PQprepare takes numbered ones, so each
        // statement goes through the program's own rewriting first.
        const Query::Rewritten r = Query::RewriteParams(e.texto());
        // Type 0 leaves it to the server to infer a named parameter's type. The extra parameters
        // come after them and are declared as text, which is OID 25 in PostgreSQL.
        std::vector<Oid> tipos(size_t(r.names.size()), 0);
        tipos.insert(tipos.end(), size_t(r.extra.size()), Oid(25));
        const QByteArray sql = r.sql.toUtf8();
        // Preparing makes the server parse the statement and resolve its tables, columns and types
        // without running it. The empty name is the unnamed statement, which each new prepare
        // replaces, so nothing piles up on the connection.
        PGresult *res = PQprepare(c, "", sql.constData(), int(tipos.size()), tipos.data());
        EXPECT_EQ(PQresultStatus(res), PGRES_COMMAND_OK) << PQresultErrorMessage(res) << sql.constData();
        PQclear(res);
    }
}

} // namespace
