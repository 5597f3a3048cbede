// Weighing, destination and sales routines: pallet weighings, a weighing's stock exit,
// disqualified slaughter lots, packaging tare, reception box numbers, sales items,
// layout use, accounting inconsistencies.
#include "PlantBuilder.h"
#include "ServerTest.h"

namespace {

// Calls weighing, stock and sales routines through SQL and reads the tables back to see what they
// wrote. The fixture pins the clock, then builds two products, plan 100 and order 200, and the
// tests refer to these by literal id. Tests that depend on a plant user or on several sessions
// open their own connections, which share the data but not the session settings. A second fixture,
// Recepcao, starts from a goods reception instead and checks what the server does by itself when
// reception items are inserted or deleted.
class Pesagem : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // SET lasts for one session, so it fixes the dates written through the main connection
        // only. A test that checks dates written by another connection has to repeat it there.
        exec("SET zelta.sysdate_fixa = '2026-12-15 08:00:00'");
        PlantBuilder planta(conn());
        planta.produto({.id = 10, .codigo = "1010", .descricao = "Contrafile"});
        // Product 11 gets no order, so a box of it has nowhere to go in plan 100.
        planta.produto({.id = 11, .codigo = "1011", .descricao = "Patinho"});
        planta.plano({.id = 100, .linha = 1, .dia = QDate(2026, 12, 15)});
        planta.ordem({.id = 200, .plano = 100, .produto = 10});
    }
    // Inserts a box of product 10 whose id is also its number. The extra texts are spliced into
    // the column and value lists, so each must start with a comma and both must name the same
    // number of items, as ", id_pallet, cancelado" with ", 5, 1". String values need their own SQL
    // quotes.
    void caixa(int id, double peso, const std::string &extra_cols = "", const std::string &extra_vals = "")
    {
        exec("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, "
             "especie_movimento" + extra_cols + ") VALUES (" + std::to_string(id) + ", '" + std::to_string(id) + "', 10, " +
             std::to_string(peso) + ", 1, 'PRD'" + extra_vals + ")");
    }
};

// Of the four boxes on pallet 5 only 1001 and 1002 are free: 1003 already has a weighing and 1004
// is cancelled. The test then follows the two through the weighing, the box and the stock ledger.
TEST_F(Pesagem, IncluirRegistrosPallet_WeighsEachFreeBoxIntoTheProductsOrder)
{
    exec("INSERT INTO zelta_pcp.pallet (id_pallet) VALUES (5)");
    caixa(1001, 10, ", id_pallet", ", 5");
    caixa(1002, 12.5, ", id_pallet", ", 5");
    caixa(1003, 9, ", id_pallet", ", 5");
    caixa(1004, 8, ", id_pallet, cancelado", ", 5, 1");
    // Box 1003 was weighed before; the order already counts one carcass.
    exec("INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, id_lote_entrada) "
         "VALUES (900, 200, 1, 9, 1003)");

    // The call runs as a plant user because the expected rows carry that login in usuario.
    PGconn *op = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(op, nullptr);
    // errorOf returns nullopt on success, so EXPECT_FALSE means that the statement went through.
    EXPECT_FALSE(errorOf(op, "SET zelta.sysdate_fixa = '2026-12-15 08:00:00'"));
    // The result is the number of boxes weighed. The last two arguments come back below as
    // nome_terminal and tara_carretilha.
    EXPECT_EQ(scalarOn(op, "SELECT pkg_pesagem_desossa.incluir_registros_pallet(5, 100, NULL, NULL, NULL, NULL, 'ESTACAO01', 1.5)"),
              "2");

    // Numbering goes on at 2 and 3 because weighing 900 holds number 1. concat_ws leaves out
    // NULLs, so an unfilled column would shorten the list and fail the comparison.
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(',', id_lote_entrada, id_ordem_producao, numero, peso, forma_entrada, "
                     "etiqueta_rastreabilidade, tara_carretilha, nome_terminal, usuario, data_movimento), ' / ' "
                     "ORDER BY numero) FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa <> 900"),
              "1001,200,2,10.000,L,1001,1.500,ESTACAO01,operador_teste,2026-12-15 08:00:00 / "
              "1002,200,3,12.500,L,1002,1.500,ESTACAO01,operador_teste,2026-12-15 08:00:00");
    // Consumed boxes are cancelled with the day alone, at midnight, while the weighing keeps
    // 08:00. Box 1004 still has no date, which shows that it was not touched. COALESCE is needed
    // because joining a NULL would make the whole entry NULL and string_agg would drop it.
    EXPECT_EQ(scalar("SELECT string_agg(id_lote_entrada || ':' || cancelado || ':' || COALESCE(data_cancelamento::text, '-'), ' ' "
                     "ORDER BY id_lote_entrada) FROM zelta_pcp.lote_entrada"),
              "1001:1:2026-12-15 00:00:00 1002:1:2026-12-15 00:00:00 1003:0:- 1004:1:-");
    // Each consumed box leaves stock once, linked to its weighing.
    EXPECT_EQ(scalar("SELECT string_agg(c.id_lote_entrada || ':' || c.operacao || ':' || c.quantidade, ' ' ORDER BY c.id_lote_entrada) "
                     "FROM zelta_ven.conta_corrente_produto c JOIN zelta_pec.pesagem_desossa p "
                     "ON p.sq_conta_corrente_saida = c.sequencial_conta_corrente"),
              "1001:S:10.000 1002:S:12.500");
}

// The pallet goes in whole or not at all: box 1001 alone would be accepted, yet it must not be
// weighed when box 1002 is refused.
TEST_F(Pesagem, IncluirRegistrosPallet_BoxWithoutOrderWritesNothing)
{
    exec("INSERT INTO zelta_pcp.pallet (id_pallet) VALUES (5)");
    caixa(1001, 10, ", id_pallet", ", 5");
    exec("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, id_pallet) "
         "VALUES (1002, '1002', 11, 7, 5)");
    // The call is a single statement, so the error it raises undoes whatever it had written before
    // reaching the bad box.
    const auto err = errorOf("SELECT pkg_pesagem_desossa.incluir_registros_pallet(5, 100, NULL, NULL, NULL, NULL, 'E1', 0)");
    ASSERT_TRUE(err);
    EXPECT_EQ(*err, "A caixa 1002 do pallet 5 é de um produto sem lote de matéria-prima na O.P. 100.");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "0");
    EXPECT_EQ(scalar("SELECT sum(cancelado) FROM zelta_pcp.lote_entrada"), "0");
    // value_or turns an unexpected success into an empty text that fails the comparison, where
    // dereferencing an empty optional would be undefined.
    EXPECT_EQ(errorOf("SELECT pkg_pesagem_desossa.incluir_registros_pallet(6, 100, NULL, NULL, NULL, NULL, 'E1', 0)").value_or(""),
              "Pallet 6 não encontrado.");
}

// A box's numbers are taken before its transaction: another station on the order
// records its box while the first box's transaction is still open (its label
// printing), a number handed out is never handed out again, and a reversal gives
// back only numbers nothing was handed out after.
TEST_F(Pesagem, Numbering_TakenOutsideTheBoxTransaction_NeverTwice_ReversalGivesBackTheTop)
{
    // Number 1 is inserted directly, without a reservation, so the first reservation has to take
    // the order's existing rows into account to answer 2.
    exec("INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso) VALUES (900, 200, 1, 9)");
    PGconn *a = connectAs("operador_teste", "operador_teste");
    PGconn *b = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The call is left without its closing parenthesis; each use adds either ", p_numero => N)" or
    // just ")".
    const std::string grava = "SELECT numero FROM pkg_pesagem_desossa.gravar_peca(p_id_ordem_producao => 200,"
                              " p_peso => 5, p_sequencial_produto => 10";
    // Reserved before BEGIN, the number is committed on its own, so the long transaction that
    // follows does not hold it.
    EXPECT_EQ(scalarOn(a, "SELECT pkg_pesagem_desossa.reservar_numeros(200)"), "2") << "above the order's highest number";
    EXPECT_FALSE(errorOf(a, "BEGIN"));
    EXPECT_EQ(scalarOn(a, grava + ", p_numero => 2)"), "2");

    // The first box's transaction stays open; the second station does not wait for it.
    EXPECT_FALSE(errorOf(b, "SET statement_timeout = 5000"));
    // A block of two is reserved and its first number returned: 3 stands for 3 and 4. Both
    // connections are driven by the same thread, so a wait for the first one would never end; the
    // timeout of 5000 ms turns it into an error.
    EXPECT_EQ(scalarOn(b, "SELECT pkg_pesagem_desossa.reservar_numeros(200, 2)"), "3");
    EXPECT_FALSE(errorOf(b, "BEGIN"));
    EXPECT_EQ(scalarOn(b, grava + ", p_numero => 3)"), "3");
    EXPECT_EQ(scalarOn(b, grava + ", p_numero => 4)"), "4");
    EXPECT_FALSE(errorOf(b, "COMMIT"));

    // The first box is not recorded (its label failed): its number stays unused.
    EXPECT_FALSE(errorOf(a, "ROLLBACK"));
    // Number 2 was rolled back but not freed. With 3 and 4 recorded, the next is 5.
    EXPECT_EQ(scalarOn(a, grava + ")"), "5") << "a piece without a number takes the next";
    // proximo_numero only tells the next number without taking it, so it can be asked repeatedly.
    EXPECT_EQ(scalar("SELECT pkg_pesagem_desossa.proximo_numero(200)"), "6");

    // Reversals: the top box gives its number back, a box below it does not.
    exec("DELETE FROM zelta_pec.pesagem_desossa WHERE numero = 5");
    EXPECT_EQ(scalar("SELECT pkg_pesagem_desossa.proximo_numero(200)"), "5");
    // Number 1 lies below the recorded 3 and 4, so deleting it leaves a gap and the next number
    // stays 5.
    exec("DELETE FROM zelta_pec.pesagem_desossa WHERE numero = 1");
    EXPECT_EQ(scalar("SELECT pkg_pesagem_desossa.proximo_numero(200)"), "5");
    // This removes the order's last weighings. The next number is still 3, not 1, so it cannot
    // come from the remaining rows alone: the server also remembers that 2 was handed out.
    exec("DELETE FROM zelta_pec.pesagem_desossa WHERE numero IN (3, 4)");
    EXPECT_EQ(scalar("SELECT pkg_pesagem_desossa.proximo_numero(200)"), "3") << "2 was handed out and stays unused";
    EXPECT_EQ(scalarOn(b, "SELECT pkg_pesagem_desossa.reservar_numeros(200)"), "3");
}

TEST_F(Pesagem, InserirRegistroCapote_ConsumedBoxLeavesStockOnce)
{
    caixa(1001, 30);
    // Weighings 1 and 2 are pieces of the same box, and 3 has no box.
    exec("INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, id_lote_entrada) VALUES "
         "(1, 200, 1, 10, 1001), (2, 200, 2, 10, 1001), (3, 200, 3, 5, NULL)");
    const std::string mov = scalar("SELECT pkg_pesagem_desossa.inserir_registro_capote(1)");
    // The id is spliced into the next query, which would be malformed if it were empty.
    ASSERT_FALSE(mov.empty());
    // The ledger takes the box's whole 30 kg, not the 10 of the piece that triggered the exit.
    // That is why the second piece must not write another row.
    EXPECT_EQ(scalar("SELECT concat_ws('|', operacao, especie_movimento, quantidade, numero_caixa, codigo_empresa) "
                     "FROM zelta_ven.conta_corrente_produto WHERE sequencial_conta_corrente = " + mov),
              "S|PRD|30.000|1001|1");
    EXPECT_EQ(scalar("SELECT sq_conta_corrente_saida FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa = 1"), mov);

    // The second piece of the same box and a weighing without a box write nothing.
    EXPECT_TRUE(isNull("SELECT pkg_pesagem_desossa.inserir_registro_capote(2)"));
    EXPECT_TRUE(isNull("SELECT pkg_pesagem_desossa.inserir_registro_capote(3)"));
    // Repeating the call for the piece that made the exit is harmless too: it returns NULL and the
    // ledger keeps its one row.
    EXPECT_TRUE(isNull("SELECT pkg_pesagem_desossa.inserir_registro_capote(1)"));
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_ven.conta_corrente_produto"), "1");

    // An unknown weighing is an error, unlike a known one with nothing to write, which gives NULL.
    EXPECT_EQ(errorOf("SELECT pkg_pesagem_desossa.inserir_registro_capote(77)").value_or(""), "Pesagem 77 não encontrada.");
}

TEST_F(Pesagem, DesclassificaDestinoAbate_NamesTheOrderDestinationThatRefusesTheLotsMarket)
{
    // The second code is stored with a trailing blank, and the routine is expected to return it
    // without one.
    exec("INSERT INTO zelta_pec.destino_abate (id_destino_abate, sigla, descricao, mercado_interno) VALUES "
         "(1, 'MI', 'Mercado interno', 1), (2, 'UE ', 'União Europeia', 0), (3, 'CHI', 'China', 0)");
    exec("INSERT INTO zelta_pec.lote_abate (id_lote_abate, id_destino_abate) VALUES (7, 1), (8, 3)");
    exec("INSERT INTO zelta_ven.ordem_venda (id_ordem_venda, id_destino_abate) VALUES (1, 2)");
    // This row links the data: order 200 belongs to plan 100, the plan holds sales order 1, and
    // that order goes to destination 2.
    exec("INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, id_ordem_venda) VALUES (1, 100, 1)");
    // Destination 2 refuses lots of destination 1 and accepts those of destination 3. Lot 7 is
    // therefore refused, and the answer is the code of the refusing destination, while lot 8 gives
    // NULL.
    exec("INSERT INTO zelta_pec.destino_abate_procedencia (id_destino_abate_procedencia, id_destino_abate, "
         "id_destino_procedencia, permitir) VALUES (1, 2, 1, 0), (2, 2, 3, 1)");

    EXPECT_EQ(scalar("SELECT zelta_pec.desclassifica_destino_abate(7, 200)"), "UE");
    EXPECT_TRUE(isNull("SELECT zelta_pec.desclassifica_destino_abate(8, 200)"));
    // An order without sales destinations disqualifies nothing.
    exec("DELETE FROM zelta_pcp.item_tabela_pcp");
    EXPECT_TRUE(isNull("SELECT zelta_pec.desclassifica_destino_abate(7, 200)"));
}

TEST_F(Pesagem, PesoBrutoProduto_NetPlusPackagingPerPieceAndPerBox)
{
    exec("INSERT INTO zelta_ven.embalagem (id_embalagem, descricao, peso) VALUES (1, 'Saco', 0.2), (2, 'Caixa', 1.5)");
    // The individual packaging counts once per piece and the collective one once per box.
    exec("UPDATE zelta_ven.produto SET id_embalagem_individual = 1, id_embalagem_coletiva = 2 WHERE sequencial_produto = 10");
    // One piece and one box without a net weight give 0.2 + 1.5 = 1.7.
    EXPECT_EQ(scalar("SELECT zelta_ven.peso_bruto_produto(10, 1, 1)"), "1.700");
    // Net 10, three pieces and one box give 10 + 3 × 0.2 + 1.5 = 12.1.
    EXPECT_EQ(scalar("SELECT zelta_ven.peso_bruto_produto(10, 3, 1, 10)"), "12.100");
    // Product 11 has no packaging and simply adds nothing; only an unregistered product is an
    // error.
    EXPECT_EQ(scalar("SELECT zelta_ven.peso_bruto_produto(11, 1, 1)"), "0");
    EXPECT_EQ(errorOf("SELECT zelta_ven.peso_bruto_produto(99, 1, 1)").value_or(""), "Produto 99 não cadastrado.");
}

TEST_F(Pesagem, ReceptionBoxNumber_CompanyFormatAndCompanyCode)
{
    exec("INSERT INTO zelta_pcp.parametro_numero_etiqueta (id_parametro_numero_etiqueta, codigo_empresa, formato_numero_caixa, "
         "imprime_empresa) VALUES (1, 1, '000000', 1)");
    // After setval to 122 the next value is 123. The six-digit format makes it 000123, and company
    // 1 is appended as 001.
    exec("SELECT setval('zelta_pcp.sq_numero_caixa', 122)");
    EXPECT_EQ(scalar("SELECT pkg_item_recepcao_produto.gera_numero_caixa(1)"), "000123001");
    EXPECT_EQ(scalar("SELECT pkg_item_recepcao_produto.gera_numero_caixa(1)"), "000124001");
    EXPECT_EQ(errorOf("SELECT pkg_item_recepcao_produto.gera_numero_caixa(9)").value_or(""), "Empresa 9 não cadastrada.");
}

// Box 1003 is tied to the item but cancelled, so it is left out: two boxes, 10 + 12.5 = 22.5.
TEST_F(Pesagem, AtualizaItemPedido_TotalsOfTheLotsStillTied)
{
    caixa(1001, 10);
    caixa(1002, 12.5);
    caixa(1003, 4, ", cancelado", ", 1");
    exec("INSERT INTO zelta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote_entrada) VALUES "
         "(1, 70, 1001), (2, 70, 1002), (3, 70, 1003)");
    exec("SELECT pkg_item_pedido_lote.atualiza_item_pedido(70)");
    EXPECT_EQ(scalar("SELECT quantidade_lotes || '/' || peso_lotes FROM zelta_ven.item_pedido WHERE sequencial_item_pedido = 70"),
              "2.000/22.500");

    // The second call has to lower the totals, so they must be worked out again from the remaining
    // ties and not added to the old ones.
    exec("DELETE FROM zelta_ven.item_pedido_lote WHERE id_item_pedido_lote = 2");
    exec("SELECT pkg_item_pedido_lote.atualiza_item_pedido(70)");
    EXPECT_EQ(scalar("SELECT quantidade_lotes || '/' || peso_lotes FROM zelta_ven.item_pedido WHERE sequencial_item_pedido = 70"),
              "1.000/10.000");
}

TEST_F(Pesagem, SetarDataUtilizacao_RecordsTheLayoutsLastUse)
{
    exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao) VALUES (3, 'Caixa')");
    PGconn *op = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(op, nullptr);
    // 09:30 differs from the fixture's 08:00, so the stored time shows that the calling session's
    // clock was used.
    EXPECT_FALSE(errorOf(op, "SET zelta.sysdate_fixa = '2026-12-15 09:30:00'"));
    EXPECT_FALSE(errorOf(op, "SELECT pkg_layout_exp.setar_data_utilizacao(3)"));
    EXPECT_EQ(scalar("SELECT data_utilizacao FROM zelta_ven.layout_exp WHERE id_layout_exp = 3"), "2026-12-15 09:30:00");
    EXPECT_EQ(errorOf(op, "SELECT pkg_layout_exp.setar_data_utilizacao(4)").value_or(""), "Layout Etiqueta (4) não localizado.");
}

// registrar_inconsistencia only collects entries; grava_inconsistencia writes the collected ones
// to the table and returns how many it wrote.
TEST_F(Pesagem, InconsistenciaContabil_RecordedOnceThenCleared)
{
    exec("SELECT pkg_inconsistencia_contabil.registrar_inconsistencia(1, '2026-12-15', 'CH1', 'NF', '123', 'Conta sem saldo')");
    exec("SELECT pkg_inconsistencia_contabil.registrar_inconsistencia(1, '2026-12-15', 'CH2', 'NF', '124', 'Centro de custo')");
    EXPECT_EQ(scalar("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()"), "2");
    EXPECT_EQ(scalar("SELECT string_agg(chave || ':' || descricao_erro, ' ' ORDER BY chave) "
                     "FROM zelta_fis.inconsistencia_contabilizacao"),
              "CH1:Conta sem saldo CH2:Centro de custo");
    // Writing also empties the collection, so a second call has nothing to store and adds no
    // duplicates.
    EXPECT_EQ(scalar("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()"), "0");

    exec("SELECT pkg_inconsistencia_contabil.registrar_inconsistencia(1, '2026-12-15', 'CH3', 'NF', '125', 'x')");
    // Clearing drops the pending CH3 but leaves the two rows already written, hence the final
    // count of 2.
    exec("SELECT pkg_inconsistencia_contabil.zera_inconsistencia()");
    EXPECT_EQ(scalar("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_fis.inconsistencia_contabilizacao"), "2");
}

// Both stations log in as the same user, so the rows must be kept apart by session, not by user
// name.
TEST_F(Pesagem, InconsistenciaContabil_EachStationListsAndClearsOnlyItsOwn)
{
    PGconn *a = connectAs("operador_teste", "operador_teste");
    PGconn *b = connectAs("operador_teste", "operador_teste");
    ASSERT_TRUE(a && b);
    scalarOn(a, "SELECT pkg_inconsistencia_contabil.registrar_inconsistencia(1, '2026-12-15', 'A1', 'NF', '1', 'de A')");
    EXPECT_EQ(scalarOn(a, "SELECT pkg_inconsistencia_contabil.grava_inconsistencia()"), "1");
    scalarOn(b, "SELECT pkg_inconsistencia_contabil.registrar_inconsistencia(1, '2026-12-15', 'B1', 'NF', '2', 'de B')");
    EXPECT_EQ(scalarOn(b, "SELECT pkg_inconsistencia_contabil.grava_inconsistencia()"), "1");

    EXPECT_EQ(scalarOn(b, "SELECT string_agg(chave, ',') FROM zelta_fis.inconsistencia_contabilizacao"), "B1");
    // The DELETE has no WHERE on purpose: it must reach only the rows of its own session.
    EXPECT_FALSE(errorOf(b, "DELETE FROM zelta_fis.inconsistencia_contabilizacao"));
    EXPECT_EQ(scalarOn(a, "SELECT string_agg(chave, ',') FROM zelta_fis.inconsistencia_contabilizacao"), "A1");
    // The main connection sees the other sessions' rows, so it can confirm that exactly one, A1,
    // is left.
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_fis.inconsistencia_contabilizacao"), "1");
}

} // namespace

namespace {

// Fixture with one product, one reception and the box number sequence at 40, so the first number
// the server generates is 41. Its tests call no box routine: inserting or deleting a reception
// item is what makes the server create or remove the stock box.
class Recepcao : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        exec("INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (10, '1010', 'Contrafile')");
        exec("INSERT INTO zelta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, tipo_recepcao) VALUES (1, 1, 'N')");
        exec("SELECT setval('zelta_pcp.sq_numero_caixa', 40)");
    }
};

TEST_F(Recepcao, InsertedItemBecomesOneStockBoxAndDeletingItRemovesTheBox)
{
    PGconn *op = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(op, nullptr);
    // Item 5 brings all its values, while item 6 leaves number, quantity and user NULL so that the
    // server has to fill them.
    EXPECT_FALSE(errorOf(op, "INSERT INTO zelta_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, "
                             "sequencial_produto, numero_caixa, peso, quantidade, id_recepcao_item_rastreado, usuario) VALUES "
                             "(5, 1, 10, 'R0001', 20.5, 2, 77, 'recebedor'), (6, 1, 10, NULL, 9, NULL, NULL, NULL)"));
    // Item 6 gets the next sequence number in eight digits, quantity 1 and the login as user. It
    // shows one field fewer because concat_ws skips its NULL id_rastreio_origem.
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(',', id_item_recepcao_produto, numero_caixa, sequencial_produto, peso, "
                     "quantidade, id_rastreio_origem, usuario_criacao, cancelado, expedido), ' / ' "
                     "ORDER BY id_item_recepcao_produto) FROM zelta_pcp.lote_entrada"),
              "5,R0001,10,20.500,2.000,77,recebedor,0,0 / 6,00000041,10,9.000,1.000,operador_teste,0,0");
    // The item learns the box number it was given.
    EXPECT_EQ(scalar("SELECT numero_caixa FROM zelta_ven.item_recepcao_produto WHERE id_item_recepcao_produto = 6"), "00000041");

    EXPECT_FALSE(errorOf(op, "DELETE FROM zelta_ven.item_recepcao_produto WHERE id_item_recepcao_produto = 5"));
    EXPECT_EQ(scalar("SELECT string_agg(id_item_recepcao_produto::text, ',') FROM zelta_pcp.lote_entrada"), "6");
}

TEST_F(Recepcao, WeighedBoxKeepsItsItemAndReplicationCopiesRowsAsTheyAre)
{
    exec("INSERT INTO zelta_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, "
         "numero_caixa, peso) VALUES (5, 1, 10, 'R0001', 20.5)");
    PlantBuilder planta(conn());
    planta.plano({.id = 100, .linha = 1, .dia = QDate(2026, 12, 15)});
    planta.ordem({.id = 200, .plano = 100});
    // The box id was chosen by the server, so it is read from the table, which holds just that one
    // box.
    exec("INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso, id_lote_entrada) "
         "SELECT 1, 200, 20.5, id_lote_entrada FROM zelta_pcp.lote_entrada");
    // Once a weighing refers to the box, the item behind it can no longer be deleted; the refused
    // statement leaves the item in place.
    EXPECT_TRUE(errorOf("DELETE FROM zelta_ven.item_recepcao_produto WHERE id_item_recepcao_produto = 5"));
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_ven.item_recepcao_produto"), "1");

    // The switch holds for this session. With it on, the insert creates no second box and leaves
    // the missing number NULL, where a normal insert would fill it.
    exec("SELECT pkg_rpl.enable_replication_mode()");
    exec("INSERT INTO zelta_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, "
         "numero_caixa) VALUES (6, 1, 10, NULL)");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.lote_entrada"), "1");
    EXPECT_TRUE(isNull("SELECT numero_caixa FROM zelta_ven.item_recepcao_produto WHERE id_item_recepcao_produto = 6"));
}

} // namespace
