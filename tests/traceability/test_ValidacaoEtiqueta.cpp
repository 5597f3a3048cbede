// The label checks on the real server: box labels, traceability labels, the
// order look-ups and the checks the box confirmation asks for.

#include "LeituraFixture.h"
#include "database/Query.h"
#include "station/RegistroPesagem.h"
#include "traceability/RastreabilidadeSql.h"

namespace {
// Gives the refusal text of a read, or an empty string when there is no refusal, so comparing with
// an empty string stands for "accepted". It can't tell an accepted read from one refused without a
// message (recusadaSemMensagem), so that case has to be tested with aceita().
std::string msg(const ResultadoLeitura &r) { return r.recusa ? r.recusa->mensagem.toStdString() : std::string(); }
} // namespace

// Adds nothing to the fixture except the suite name. GoogleTest builds a new fixture object for
// each test, and the tests below change ctx step by step, so the order of the steps inside one
// test matters.
class ValidacaoEtiquetaTest : public LeituraFixture {};

// Every statement of the readers prepares on the template's schema.
TEST_F(ValidacaoEtiquetaTest, EveryStatement_Prepares)
{
    // Walks the whole catalogue, so a statement added to it is covered without touching this test.
    for (const auto &e : RastreabilidadeSql::catalogo()) {
        const auto rw = Query::RewriteParams(e.texto());
        // Preparing makes the server parse the statement and resolve its tables and columns
        // without running it, so no rows are needed. With no parameter types given, the server
        // infers them from the statement, and a parameter it can't type also fails here.
        PGresult *r = PQprepare(plant, "", rw.sql.toUtf8().constData(), 0, nullptr);
        // EXPECT and not ASSERT: the loop goes on and reports every statement that fails, and
        // PQclear is still reached. The message belongs to the result, so it has to be read before
        // PQclear frees it.
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << e.nome << ": " << PQresultErrorMessage(r);
        PQclear(r);
    }
}

TEST_F(ValidacaoEtiquetaTest, BoxCheck_Table)
{
    // The good box. Boxes 2 to 9 each depart from it in a property or two that one check looks at,
    // so each refusal below has a single cause.
    const long long boa = caixa(1, "12345678");
    quarteio(1, boa, 1, 1);
    caixa(2, "22222222", {{"cancelado", "1"}});
    caixa(3, "33333333", {{"expedido", "1"}});
    caixa(4, "44444444", {{"codigo_almoxarifado", "20"}});
    const long long pesada = caixa(5, "55555555");
    // This weighing is what makes box 5 "already read". It is also the single row that the count
    // of weighings at the end expects.
    planta->pesagem({.ordem = ORDEM, .outras = {{"id_lote_entrada", std::to_string(pesada)}}});
    exec("INSERT INTO zelta_pcp.gancheira (id_gancheira) VALUES (31)");
    caixa(6, "66666666", {{"id_gancheira", "31"}});
    caixa(7, "77777777", {{"peso", "0"}});
    caixa(8, "88888888", {{"especie_movimento", "DEV"}, {"liberado", "0"}});
    caixa(9, "99999999", {{"bloqueado", "1"}});

    // One row for each outcome. The last two columns are compared for refused reads only, so their
    // values in the accepted row have no effect.
    const struct {
        const char *caso;
        // The box number sits in positions 3 to 10 of the 12-character label: "0012345678XY" gives
        // "12345678". The same digits with one character less match no layout and are refused
        // before a box is looked for.
        const char *codigo;
        const char *mensagem; // empty: accepted
        int fonte;
        bool painel;
    } casos[] = {
        {"good box", "0012345678XY", "", 0, false},
        {"cancelled box", "0022222222XY", "Etiqueta Inexistente!", 24, true},
        {"shipped box", "0033333333XY", "Etiqueta Inexistente!", 24, true},
        {"box of another company", "0044444444XY", "Etiqueta Inexistente!", 24, true},
        {"no layout for the length", "0012345678X", "Código de Barras Inválido!", 24, true},
        {"box already weighed", "0055555555XY", "Etiqueta já lida na Desossa!", 24, true},
        {"box of a hook rack", "0066666666XY", "Operação não permitida.\n A Etiqueta lida pertence à Gancheira 31 !", 24, true},
        {"box without weight", "0077777777XY", "Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!", 20, false},
        {"open return", "0088888888XY", "Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!", 20, false},
        {"blocked without history", "0099999999XY", "Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!", 20, false},
        {"quote in the code reaches only a bind value", "00'; DROP X", "Código de Barras Inválido!", 24, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The codes and messages are UTF-8 literals. msg() turns the refusal back into UTF-8, so
        // accented texts compare byte by byte.
        const auto r = validarEtiquetaCaixa(db(), ctx, QString::fromUtf8(c.codigo));
        EXPECT_EQ(msg(r), c.mensagem);
        // recusa is empty for an accepted label and must not be dereferenced then.
        if (r.recusa) {
            EXPECT_EQ(r.recusa->fonte, c.fonte);
            EXPECT_EQ(r.recusa->painel, c.painel);
        }
    }
    // Nothing was written by any of them.
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "1");
    // Nine boxes were made, one cancelled and one shipped, which leaves 7. A check that cancelled
    // or shipped a box as a side effect would change this number.
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE cancelado = 0 AND expedido = 0"), "7");
}

TEST_F(ValidacaoEtiquetaTest, GoodBox_FillsTheContext_AndOpensTheWeighing)
{
    // The address and the inspection number are set here because they are asserted later: 9 must
    // reach the context, and 123 must clash with the order's 999 at the end.
    const long long lote = caixa(1, "12345678", {{"id_endereco_almoxarifado", "9"}, {"codigo_sif", "123"}});
    // The quarter links the box to its slaughter record and band. Band 2 is used so that a reader
    // that fell back to band 1 would show.
    quarteio(1, lote, 2, 1);
    const auto r = validarEtiquetaCaixa(db(), ctx, QStringLiteral("0012345678XY"));
    // ASSERT, because the fields checked next mean nothing for a refused label.
    ASSERT_TRUE(r.aceita()) << msg(r);
    EXPECT_EQ(r.dados.idLoteEntrada, 1);
    EXPECT_EQ(r.dados.idEnderecoAlmoxarifado, 9);
    EXPECT_EQ(r.dados.idCarcacaPesagem, 55);
    EXPECT_EQ(r.dados.banda, 2);
    EXPECT_EQ(r.dados.idRegistroAbate, REGISTRO);
    EXPECT_EQ(r.dados.idEspecie.toInt(), 1);
    EXPECT_EQ(r.dados.idQualidade.toInt(), 3);
    EXPECT_EQ(r.dados.numeroCaixa, QStringLiteral("12345678"));
    EXPECT_EQ(r.dados.codigoProduto, QStringLiteral("500"));
    EXPECT_FALSE(r.dados.peso.has_value()); // mode 3 takes the scale's weight
    EXPECT_EQ(int(r.acao), int(AcaoAposLeitura::AbrirPesagem));

    // In "Leitor" the label's weight is taken and the box confirmed at once.
    ContextoLeitura leitor = ctx;
    // The mode is changed on a copy, so ctx keeps its own mode for the inspection number check at
    // the end of the test.
    leitor.modo = ModoLeitor;
    const auto l = validarEtiquetaCaixa(db(), leitor, QStringLiteral("0012345678XY"));
    ASSERT_TRUE(l.aceita()) << msg(l);
    // value_or(-1) turns a missing weight into a failed comparison instead of an access to an
    // empty optional. The 20 is the weight the fixture gives a box when the test names none.
    EXPECT_EQ(l.dados.peso.value_or(-1), 20);
    EXPECT_EQ(int(l.acao), int(AcaoAposLeitura::ConfirmarCaixa));
    // Same label and same mode, yet no action follows: while a pallet is being read, the box must
    // not be confirmed by the label check itself.
    leitor.lendoPallet = true;
    EXPECT_EQ(int(validarEtiquetaCaixa(db(), leitor, QStringLiteral("0012345678XY")).acao), int(AcaoAposLeitura::Nenhuma));

    // An order of another inspection number refuses it.
    exec("UPDATE zelta_pcp.ordem_producao SET sif = '999' WHERE id_ordem_producao = 1000");
    // The box carries 123 and the order now 999. The order is changed last because from here on
    // this label is refused.
    EXPECT_EQ(msg(validarEtiquetaCaixa(db(), ctx, QStringLiteral("0012345678XY"))),
              "Não é permitido gravar o SIF 123!\nO lote de Matéria-Prima 1000, da Ordem de Produção 100 pertence ao SIF 999!");
}

// The weighing loops' twin of the box check loads the context only: boxes the
// box check refuses for their hook rack, origin, expiry, block or reception
// pass it; what both refuse it refuses; it counts no pieces and never opens
// or confirms a box.
TEST_F(ValidacaoEtiquetaTest, LoopsTwin_LoadsTheContextWithoutTheReadersChecks)
{
    exec("INSERT INTO zelta_pcp.gancheira (id_gancheira) VALUES (31)");
    exec("INSERT INTO zelta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa) VALUES (300, 1)");
    // Each of the boxes 1 to 5 has one property the box check refuses. Box 6 has none of its own
    // and is there for its four pieces.
    caixa(1, "11111111", {{"id_gancheira", "31"}});
    caixa(2, "22222222", {{"bloqueado", "1"}});
    caixa(3, "33333333", {{"data_validade", iso(hoje.addDays(-1))}});
    caixa(4, "44444444", {{"id_rastreio_origem", "8"}});
    caixa(5, "55555555", {{"especie_movimento", "DEV"}, {"liberado", "0"}});
    caixa(6, "66666666", {{"quantidade", "4"}});
    // The expiry block is held both on the line's row and in ctx. Both are set, so the checks see
    // the same value whichever of the two they read.
    exec("UPDATE zelta_pcp.linha_producao SET bloqueia_materia_prima_vencida = 1");
    ctx.bloqueiaMateriaPrimaVencida = 1;
    // The context expects origin 9 while box 4 was made with origin 8, which is the mismatch its
    // row needs.
    ctx.idRecepcaoItemRastreado = 9;
    exec("UPDATE zelta_pcp.ordem_producao SET id_recepcao_produto = 300");
    // In this mode the box check would take the label's weight and confirm the box. That makes it
    // the telling mode here: the twin must take the weight too, but leave the action at Nenhuma.
    ctx.modo = ModoLeitor;
    const struct {
        const char *caso;
        const char *codigo;
        // What the box check must answer. It is true in every row, since the order now has
        // reception 300 and none of these boxes entered through it.
        bool caixaRecusa;
    } casos[] = {
        {"box of a hook rack", "0011111111XY", true},
        {"blocked box", "0022222222XY", true},
        {"expired box", "0033333333XY", true},
        {"other traceability origin", "0044444444XY", true},
        {"open return", "0055555555XY", true},
        {"box of four pieces", "0066666666XY", true}, // refused by the reception only
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString codigo = QString::fromUtf8(c.codigo);
        EXPECT_EQ(validarEtiquetaCaixa(db(), ctx, codigo).aceita(), !c.caixaRecusa);
        const ResultadoLeitura g = validarEtiqueta(db(), ctx, codigo);
        // QByteArray compares the text, where == on two char pointers would compare addresses. The
        // open return is the one row that both checks refuse, so there is no context to look at
        // and the loop moves on.
        if (QByteArray(c.caso) == "open return") {
            EXPECT_FALSE(g.aceita());
            continue;
        }
        ASSERT_TRUE(g.aceita()) << msg(g);
        // A lot entry other than 0 shows that the box was really found, and not just let through.
        EXPECT_NE(g.dados.idLoteEntrada, 0);
        EXPECT_EQ(g.dados.peso.value_or(-1), 20);
        // Also holds for the box of four pieces: the twin leaves the quantity unset instead of
        // reporting 4.
        EXPECT_FALSE(g.dados.quantidade.has_value());
        EXPECT_EQ(int(g.acao), int(AcaoAposLeitura::Nenhuma));
    }
}

TEST_F(ValidacaoEtiquetaTest, BoxCheck_SlaughterDateAndReception)
{
    const long long lote = caixa(1, "12345678");
    // The quarter ties the box to its slaughter record, whose date is the one named in the message
    // below.
    quarteio(1, lote, 1, 1);
    ctx.dataAbateOrdem = abate.addDays(-1);
    const auto r = validarEtiquetaCaixa(db(), ctx, QStringLiteral("0012345678XY"));
    EXPECT_EQ(msg(r), "Data de Abate lido(" + abate.toString("dd/MM/yyyy").toStdString()
                          + ") diferente da Matéria-Prima Informada na OP!");
    EXPECT_EQ(r.recusa->fonte, 15);

    // The dates have to agree again before the reception is tested; otherwise the read would still
    // have the date as a reason to be refused.
    ctx.dataAbateOrdem = abate;
    exec("INSERT INTO zelta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa) VALUES (300, 1)");
    exec("UPDATE zelta_pcp.ordem_producao SET id_recepcao_produto = 300");
    // The box has no reception entry while the order asks for reception 300, and that alone
    // refuses it.
    EXPECT_EQ(msg(validarEtiquetaCaixa(db(), ctx, QStringLiteral("0012345678XY"))),
              "Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( 300) ");
}

TEST_F(ValidacaoEtiquetaTest, PreChecks_ProductAndStock)
{
    // Lies exactly on the limit: a box that expires today still passes, and the same box with
    // yesterday's date is refused below. The comparison must therefore be "before today", not
    // "today or before".
    caixa(1, "12345678", {{"data_validade", iso(hoje)}});
    exec("UPDATE zelta_pcp.linha_producao SET bloqueia_materia_prima_vencida = 1");
    ctx.bloqueiaMateriaPrimaVencida = 1;
    // Valid until today: not expired.
    EXPECT_TRUE(preVerificarCaixa(db(), ctx, QStringLiteral("0012345678XY")).aceita());
    exec("UPDATE zelta_pcp.lote_entrada SET data_validade = '" + iso(hoje.addDays(-1)) + "'");
    EXPECT_EQ(msg(preVerificarCaixa(db(), ctx, QStringLiteral("0012345678XY"))),
              "Operação não permitida! Produto com data validade vencida (" + hoje.addDays(-1).toString("dd/MM/yyyy").toStdString()
                  + ")! Verifique!");
    // Takes the expiry away so that the read gets as far as the product comparison.
    exec("UPDATE zelta_pcp.lote_entrada SET data_validade = NULL");
    // The label's box holds product 500, so a selected 501 must be refused. The message names the
    // label's product, not the selected one.
    ctx.produto = QStringLiteral("501");
    const auto r = preVerificarCaixa(db(), ctx, QStringLiteral("0012345678XY"));
    EXPECT_EQ(msg(r), "Etiqueta não pertence ao produto selecionado! Etiqueta do produto 500 - Dianteiro");
    EXPECT_EQ(r.recusa->fonte, 18);
    // No box has this number, so there is no product to compare with the selected one: the missing
    // stock is reported, although 501 is still selected.
    EXPECT_EQ(msg(preVerificarCaixa(db(), ctx, QStringLiteral("0087654321XY"))), "Etiqueta não localizada no estoque!");
}

// Other stock versions: a piece label takes the product and lot entry of the
// quarter made from it; a check that ends with another product than the
// label's stock box refuses the label.
TEST_F(ValidacaoEtiquetaTest, PreChecks_OtherStockVersions_PieceTakesItsQuarter)
{
    // These three settings lead the pre-check to the piece's quarter: another stock version, no
    // product selected yet, and labels taken as pieces.
    ctx.versaoControleEstoque = 2;
    ctx.produto.clear();
    ctx.processoEtiqueta = true;
    caixa(1, "R000000000000712");                                      // the label's own stock box, product 500
    // The quarter has its own box number and another product than the label's stock box. The link
    // to label ...712 is made only by the next line, through band 1 and piece type 2.
    const long long quarto = caixa(2, "Q0000002", {{"sequencial_produto", "501"}});
    quarteio(1, quarto, 1, 2);
    caixa(3, "R000000000000713");                                      // a box of the label, never quartered

    // Two products come back. The quarter's 501 and its lot entry are the ones to work with, while
    // produtoEstoque keeps the 500 of the label's own stock box for the later comparison.
    const auto pre = preVerificarCaixa(db(), ctx, QStringLiteral("R000000000000712"));
    ASSERT_TRUE(pre.aceita()) << msg(pre);
    EXPECT_EQ(pre.dados.codigoProduto, QStringLiteral("501"));
    EXPECT_EQ(pre.dados.idLoteEntrada, quarto);
    ASSERT_TRUE(pre.produtoEstoque.has_value());
    EXPECT_EQ(pre.produtoEstoque->codigo, QStringLiteral("500"));
    // Piece type 3 has no quarter, so the pre-check falls back to the label's own stock box:
    // product 500 and lot entry 3.
    const auto semQuarteio = preVerificarCaixa(db(), ctx, QStringLiteral("R000000000000713"));
    EXPECT_EQ(semQuarteio.dados.codigoProduto, QStringLiteral("500"));
    EXPECT_EQ(semQuarteio.dados.idLoteEntrada, 3);

    // The product edit holds the quarter's product, not the label's stock box's.
    ContextoLeitura preparado = ctx;
    // Carries the pre-check's result into the context for the label check. All three fields belong
    // together: without produtoEstoque, the 500 of the stock box could not be held against the
    // selected 501.
    preparado.produto = pre.dados.codigoProduto;
    preparado.produtoEstoque = pre.produtoEstoque;
    preparado.idLoteEntrada = pre.dados.idLoteEntrada;
    const auto r = validarEtiquetaRastreabilidade(db(), preparado, QStringLiteral("R000000000000712"), nullptr);
    EXPECT_EQ(msg(r), "Etiqueta não pertence ao produto selecionado! Etiqueta do produto 500 - Dianteiro");
    EXPECT_EQ(r.recusa->fonte, 18);
    EXPECT_EQ(int(r.acao), int(AcaoAposLeitura::Nenhuma)) << "the weighing is not opened";

    // Reclassifying stations keep the product typed and take any label.
    ctx.reclasProdutos = 1;
    // With reclassifying on, the pre-check returns neither a product nor a stock product, so it
    // has nothing to overwrite the typed 500 with. The lot entry is still the quarter's.
    ctx.produto = QStringLiteral("500");
    const auto reclas = preVerificarCaixa(db(), ctx, QStringLiteral("R000000000000712"));
    EXPECT_TRUE(reclas.dados.codigoProduto.isEmpty());
    EXPECT_FALSE(reclas.produtoEstoque.has_value());
    EXPECT_EQ(reclas.dados.idLoteEntrada, quarto);
}

// A company that prints its factory code: the box number is sequence + factory
// code in the pre-checks as in the box check.
TEST_F(ValidacaoEtiquetaTest, FactoryCodeOnTheLabel_PartOfTheBoxNumber)
{
    // campo_chave 11 makes this the layout for labels of 11 characters, a length that has none in
    // the box check table above.
    exec("INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (3, 11)");
    // Positions 1 to 8 give the sequence and 9 to 11 the factory code: "00000121001" splits into
    // "00000121" and "001".
    exec("INSERT INTO zelta_pcp.item_parametro_codigo_barras VALUES (3, 3, 'NUMERO_CAIXA', 1, 8), (4, 3, 'CODIGO_FABRICA', 9, 3)");
    exec("INSERT INTO zelta_pcp.parametro_numero_etiqueta (id_parametro_numero_etiqueta, codigo_empresa, imprime_empresa)"
         " VALUES (1, 1, 1)");
    caixa(1, "00000121001");
    // The box is stored under all 11 digits. A reader that searched with the sequence alone would
    // look for "00000121" and not find it, so both readers must build the same key.
    const auto pre = preVerificarCaixa(db(), ctx, QStringLiteral("00000121001"));
    EXPECT_TRUE(pre.aceita()) << msg(pre);
    const auto r = validarEtiquetaCaixa(db(), ctx, QStringLiteral("00000121001"));
    ASSERT_TRUE(r.aceita()) << msg(r);
    EXPECT_EQ(r.dados.numeroCaixa, QStringLiteral("00000121001"));
}

TEST_F(ValidacaoEtiquetaTest, TraceabilityLabel_TakenAsThePiece)
{
    ctx.processoEtiqueta = true;
    // Band "A" and band "1" are one piece.
    for (const char *codigo : {"R0000000000007A2", "R000000000000712"}) {
        SCOPED_TRACE(codigo);
        // The label is R, 13 digits of record, one band and one piece type: "R0000000000007A2" is
        // record 7, band A, type 2. A becomes 1, so both spellings end as "R000000000000712", the
        // form later duplicate checks compare. The null list means that no hook rack is being
        // filled.
        const auto r = validarEtiquetaRastreabilidade(db(), ctx, QString::fromLatin1(codigo), nullptr);
        ASSERT_TRUE(r.aceita()) << msg(r);
        EXPECT_EQ(r.dados.etiquetaRastreabilidade, QStringLiteral("R000000000000712"));
        EXPECT_EQ(r.dados.idRegistroAbate, REGISTRO);
        EXPECT_EQ(r.dados.banda, 1);
        EXPECT_EQ(r.dados.tipoPeca, 2);
        EXPECT_EQ(r.dados.idCarcacaPesagem, 55);
        EXPECT_TRUE(r.dados.leuEtiquetaRastreabilidade);
        EXPECT_EQ(int(r.acao), int(AcaoAposLeitura::ConcluirGancheira));
    }
    // Each row spoils one thing in the valid reading of label ...712: the mode, the length, the
    // last digit (type 4), the digit before it (band 0) or the record (8).
    const struct {
        const char *caso;
        int modo;
        const char *codigo;
        const char *mensagem;
    } casos[] = {
        {"Leitor mode", ModoLeitor, "R000000000000712",
         "Operação não permitida!\nPara ler etiqueta da Rastreabilidade é necessário informar a forma entrada \"Leitor e Balança\"!"},
        {"15 positions", ModoLeitorBalanca, "R00000000000071", "Etiqueta inválida!"},
        {"piece type 4", ModoLeitorBalanca, "R000000000000714", "Código de Barras com Origem (4) Inválida!"},
        {"band 0", ModoLeitorBalanca, "R000000000000701", "Código de Barras com Banda (0) Inválida!"},
        {"unknown record", ModoLeitorBalanca, "R000000000000812", "Registro Abate (8) não encontrado!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The mode belongs to the row, since the first row is refused for its mode alone, with a
        // label that is otherwise valid.
        ctx.modo = c.modo;
        EXPECT_EQ(msg(validarEtiquetaRastreabilidade(db(), ctx, QString::fromLatin1(c.codigo), nullptr)), c.mensagem);
    }
    ctx.modo = ModoLeitorBalanca;
    // The carcass destination check judges this label's own carcass, handed to
    // it with the band, and may refuse on its own.
    QStringList bandas;
    DadosRastreabilidade julgada;
    ctx.idLoteEntrada = 9; // found by the product preparation
    // The callback captures locals by reference and stays in ctx until it is cleared below. The
    // carcass is copied because it is handed over by reference. Returning false refuses the label.
    ctx.validarCarcacaDestino = [&](const QString &b, DadosRastreabilidade &c) {
        bandas << b;
        julgada = c;
        return false;
    };
    // A refusal by the callback has no text of its own: recusa stays empty and recusadaSemMensagem
    // is set, so a caller that looks only at recusa would miss it.
    const auto destino = validarEtiquetaRastreabilidade(db(), ctx, QStringLiteral("R0000000000007B1"), nullptr);
    EXPECT_FALSE(destino.aceita());
    EXPECT_FALSE(destino.recusa.has_value());
    EXPECT_TRUE(destino.recusadaSemMensagem);
    // Checks two things at once: the callback ran exactly once, and it got the band as a number,
    // "2" for the B on the label.
    EXPECT_EQ(bandas, QStringList{QStringLiteral("2")});
    EXPECT_EQ(julgada.idRegistroAbate, REGISTRO);
    EXPECT_EQ(julgada.idCarcacaPesagem, 55);
    // The lot entry comes from ctx, not from the label. It has to be copied into the carcass data
    // before the callback runs.
    EXPECT_EQ(julgada.idLoteEntrada, 9);
    // Must be removed here: it refuses whatever it is given and would hide the reasons tested
    // next.
    ctx.validarCarcacaDestino = {};
    ctx.idLoteEntrada = 0;
    // A piece already consumed, and one already weighed in this order.
    exec("UPDATE zelta_pec.registro_abate SET a2 = 1");
    // Column a2 of the record stands for band A, piece type 2, so marking it uses up this label
    // and leaves the other pieces of record 7 readable.
    EXPECT_EQ(msg(validarEtiquetaRastreabilidade(db(), ctx, QStringLiteral("R0000000000007A2"), nullptr)), "A Etiqueta já foi lida!");
    // The weighing stores the numeric form ...723 and the label is then read as ...7B3. It is
    // recognised only because the band is converted before the search.
    planta->pesagem({.ordem = ORDEM, .outras = {{"etiqueta_rastreabilidade", "R000000000000723"}}});
    const auto r = validarEtiquetaRastreabilidade(db(), ctx, QStringLiteral("R0000000000007B3"), nullptr);
    EXPECT_EQ(msg(r), "Etiqueta já Lida!");
    EXPECT_EQ(r.recusa->fonte, 30);
    // Another slaughter date on the order.
    ctx.dataAbateOrdem = abate.addDays(1);
    EXPECT_EQ(msg(validarEtiquetaRastreabilidade(db(), ctx, QStringLiteral("R000000000000711"), nullptr)),
              "Operação não permitida!\nEsta etiqueta pertence ao abate de \"" + abate.toString("dd/MM/yyyy").toStdString()
                  + "\", diferente da data de abate informada no lote \"" + abate.addDays(1).toString("dd/MM/yyyy").toStdString() + "\"!");
}

TEST_F(ValidacaoEtiquetaTest, TraceabilityLabel_HookRackList)
{
    ctx.processoEtiqueta = true;
    ctx.gancheira = true;
    ctx.pecasGancheira = 2;
    // The caller owns the list. Each accepted label is appended to it, and the checks for repeated
    // labels and for a full rack work on what it already holds.
    std::vector<EtiquetaLida> lista;
    auto r = validarEtiquetaRastreabilidade(db(), ctx, QStringLiteral("R000000000000711"), &lista);
    ASSERT_TRUE(r.aceita()) << msg(r);
    // One of two pieces is read, so the rack isn't complete and nothing follows yet. The second
    // piece below changes the action to ConcluirGancheira.
    EXPECT_EQ(int(r.acao), int(AcaoAposLeitura::Nenhuma));
    // ...7A1 is the same piece as ...711, so it counts as a repeat although the text differs. A
    // refused label isn't added: the list holds exactly two entries after the next piece.
    EXPECT_EQ(msg(validarEtiquetaRastreabilidade(db(), ctx, QStringLiteral("R0000000000007A1"), &lista)), "Etiqueta já Lida!");
    r = validarEtiquetaRastreabilidade(db(), ctx, QStringLiteral("R000000000000721"), &lista);
    ASSERT_TRUE(r.aceita()) << msg(r);
    EXPECT_EQ(int(r.acao), int(AcaoAposLeitura::ConcluirGancheira));
    ASSERT_EQ(lista.size(), 2u);
    // idEtiqueta counts from 1 in reading order, so the entry at index 1 has number 2.
    EXPECT_EQ(lista[1].idEtiqueta, 2);
    EXPECT_EQ(lista[1].codBarEtiqueta, QStringLiteral("R000000000000721"));
    EXPECT_EQ(lista[1].idOrdemProducao, ORDEM);
    // A new, valid piece is refused because the rack already holds pecasGancheira labels, and the
    // list keeps its size.
    EXPECT_EQ(msg(validarEtiquetaRastreabilidade(db(), ctx, QStringLiteral("R000000000000722"), &lista)),
              "Já foram lidas todas as 2 etiquetas informadas na Gancheira!\nPese o Produto ou aumente a quantidade de Peças da Gancheira.");
    EXPECT_EQ(lista.size(), 2u);
}

TEST_F(ValidacaoEtiquetaTest, TraceabilityLabel_TakenAsItsQuarterBox)
{
    // With this off, the label isn't taken as a piece by itself but stands for the box of the
    // quarter made from it, so a quarter must exist.
    ctx.processoEtiqueta = false;
    const long long lote = caixa(1, "R000000000000712");
    quarteio(1, lote, 1, 2);
    const auto r = validarEtiquetaRastreabilidade(db(), ctx, QStringLiteral("R0000000000007A2"), nullptr);
    ASSERT_TRUE(r.aceita()) << msg(r);
    EXPECT_EQ(r.dados.idLoteEntrada, lote);
    EXPECT_EQ(r.dados.etiquetaRastreabilidade, QStringLiteral("R000000000000712"));
    // The same piece type on band B has no quarter, and without one there is no lot entry to
    // return.
    EXPECT_EQ(msg(validarEtiquetaRastreabilidade(db(), ctx, QStringLiteral("R0000000000007B2"), nullptr)),
              "Operação não permitida!\nNão foi gerado Quarteio para esta Etiqueta!");
}

TEST_F(ValidacaoEtiquetaTest, OrderLookUps_MoveTheSelector)
{
    // By slaughter lot: the order of the lot of record 7 for this product and day.
    planta->plano({.id = 101, .linha = 1, .dia = hoje, .operacao = "D", .historico = "A"});
    planta->ordem({.id = 1001, .plano = 101, .produto = PRODUTO});
    // Ties order 1001 to the slaughter lot. The context's own order 1000 isn't tied to it, so
    // finding the lot means moving the selector.
    exec("INSERT INTO zelta_pcp.ordem_producao_lote VALUES (1001, 40)");
    exec("UPDATE zelta_pcp.tabela_pcp SET lote_abate_etiqueta = 1");
    ctx.loteAbateEtiqueta = 1;
    ctx.dataAbateOrdem = abate;
    auto r = localizarOrdemLoteAbate(db(), ctx, PRODUTO, REGISTRO);
    ASSERT_TRUE(r.aceita()) << msg(r);
    // The look-up doesn't change the context itself. It returns the order to move to, and the
    // caller has to do the move.
    EXPECT_EQ(r.moverParaOrdem.value_or(0), 1001);
    // Orders tied to stations: another station's order is not found.
    ctx.controlaProducaoTerminal = 1;
    // Order 1001 still exists, but once orders are tied to stations it no longer counts for this
    // one, and the search ends in a refusal.
    ctx.versaoControleEstoque = 2;
    r = localizarOrdemLoteAbate(db(), ctx, PRODUTO, REGISTRO);
    EXPECT_FALSE(r.moverParaOrdem.has_value());
    EXPECT_EQ(msg(r), "O Lote (77) Sequência ( 3 ) deste Produto não está cadastrado na Matéria-Prima da OP 100! Verifique!");
    ctx.erroUSB = true; // a pending keyboard-reader error silences it
    EXPECT_TRUE(localizarOrdemLoteAbate(db(), ctx, PRODUTO, REGISTRO).aceita());
    // Cleared at once, because while it is set a failed search comes back as accepted.
    ctx.erroUSB = false;
    // A different slaughter date refuses before any search.
    ctx.dataAbateOrdem = abate.addDays(1);
    EXPECT_EQ(localizarOrdemLoteAbate(db(), ctx, PRODUTO, REGISTRO).recusa->fonte, 15);

    // By raw material: one started order moves the selector, two refuse and list both.
    ctx.localizaMateriaPrima = 1;
    // Removing the context's order leaves 1001 as the only candidate. The slaughter date is still
    // a day off from the step before, and this look-up isn't stopped by it.
    exec("DELETE FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 1000");
    r = localizarOrdemMateriaPrima(db(), ctx, PRODUTO);
    ASSERT_TRUE(r.aceita()) << msg(r);
    EXPECT_EQ(r.moverParaOrdem.value_or(0), 1001);
    planta->ordem({.id = 1002, .plano = PLANO, .produto = PRODUTO});
    r = localizarOrdemMateriaPrima(db(), ctx, PRODUTO); // in order of the order ids
    EXPECT_FALSE(r.moverParaOrdem.has_value());
    // Plan 101 is listed before plan 100 because its order is 1001 and the other 1002: the sort
    // goes by order id, not by plan number.
    EXPECT_EQ(msg(r), "Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima "
                      "O.P: 101 - Plano 101, Matéria-Prima: Dianteiro,\rO.P: 100 - Plano 100, Matéria-Prima: Dianteiro");
    // No order for another raw material: nothing changes.
    r = localizarOrdemMateriaPrima(db(), ctx, 501);
    EXPECT_TRUE(r.aceita());
    EXPECT_FALSE(r.moverParaOrdem.has_value());
}

TEST_F(ValidacaoEtiquetaTest, OriginOfTheBox_AgainstTheOrder)
{
    const long long lote = caixa(1, "12345678");
    // Band 2 makes the box take procedencia_final_b, which is 2 ("UE"), and not the record's first
    // origin 1 ("MI").
    quarteio(1, lote, 2, 1);
    // The codes test how the message is put together: the trailing blank of 'MI ' must go, and 'CH
    // N' must appear in quotes because of the blank inside it.
    exec("INSERT INTO zelta_pec.destino_abate (id_destino_abate, sigla) VALUES (1, 'MI '), (2, 'UE'), (3, 'CH N')");
    exec("UPDATE zelta_pec.registro_abate SET procedencia_final = 1, procedencia_final_b = 2");
    // The line does not validate origins: anything passes.
    EXPECT_FALSE(validarProcedencia(db(), ctx, lote).has_value());
    exec("UPDATE zelta_pcp.linha_producao SET ativar_validacao_procedencia = 1 WHERE id_linha_producao = 1");
    // Validation is now on and the order permits no origin at all. That refuses the box instead of
    // letting everything pass, with a text of its own in place of the list.
    auto r = validarProcedencia(db(), ctx, lote);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->caixaErro);
    EXPECT_EQ(r->mensagem.toStdString(),
              "Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"UE\" e não está permitida para esta Ordem de Produção! "
              "Procedências permitidas: (Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.)!");
    // Permits 1 and 3 but not the box's 2. Had the record's first origin been used by mistake, the
    // box would pass here.
    exec("INSERT INTO zelta_pcp.ordem_producao_procedencia VALUES (1000, 1), (1000, 3)");
    r = validarProcedencia(db(), ctx, lote); // band B takes the record's B origin
    ASSERT_TRUE(r.has_value());
    EXPECT_NE(r->mensagem.indexOf(QStringLiteral("Procedências permitidas: (MI,\"CH N\")!")), -1) << r->mensagem.toStdString();
    exec("INSERT INTO zelta_pcp.ordem_producao_procedencia VALUES (1000, 2)");
    EXPECT_FALSE(validarProcedencia(db(), ctx, lote).has_value());
    // The lot entry's own origin comes first.
    exec("UPDATE zelta_pcp.lote_entrada SET procedencia = 3");
    // Leaves 1 and 2 permitted. The record's origin 2 would still pass, so the refusal shows that
    // the lot entry's own origin 3 was used.
    exec("DELETE FROM zelta_pcp.ordem_producao_procedencia WHERE id_destino_procedencia = 3");
    EXPECT_TRUE(validarProcedencia(db(), ctx, lote).has_value());
}

TEST_F(ValidacaoEtiquetaTest, OrderQuestions)
{
    EXPECT_TRUE(destinoExigeDataAbate(db(), ctx)); // not by market: always
    ctx.dataAbateMercadoDestino = 1;
    exec("INSERT INTO zelta_pec.destino_abate (id_destino_abate, sigla, mercado_interno, tipo_destino, data_abate)"
         " VALUES (1, 'MI', 1, 'D', 0), (2, 'EX', 0, 'D', 1)");
    EXPECT_FALSE(destinoExigeDataAbate(db(), ctx)); // home market without the flag
    exec("INSERT INTO zelta_ven.ordem_venda (id_ordem_venda, id_destino_abate) VALUES (1, 2)");
    // The plan reaches the sales order through this item, and the sales order reaches destination
    // 2, which has the slaughter date flag. Without the item the answer would stay false.
    exec("INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, id_ordem_venda) VALUES (1, 100, 1)");
    EXPECT_TRUE(destinoExigeDataAbate(db(), ctx)); // a sales order's destination demands it

    EXPECT_EQ(dataAbateRegistro(db(), REGISTRO), abate);
    // An unknown record gives an invalid date and no error, so callers have to test isValid()
    // before they compare.
    EXPECT_FALSE(dataAbateRegistro(db(), 999).isValid());
    EXPECT_FALSE(ordemExigeSobra(db(), ctx));
    exec("UPDATE zelta_pcp.ordem_producao SET sobra = 1");
    EXPECT_TRUE(ordemExigeSobra(db(), ctx));
    EXPECT_FALSE(produtoMateriaPrimaOrdemAtiva(db(), ctx)); // plan not 'A'
    exec("UPDATE zelta_pcp.tabela_pcp SET situacao = 'A'");
    EXPECT_TRUE(produtoMateriaPrimaOrdemAtiva(db(), ctx));
}

TEST_F(ValidacaoEtiquetaTest, ConfirmationChecks)
{
    // The product checks read what they need with the rest of the box's checks, in one statement.
    auto conferido = [&](const char *produto) {
        Query q(db());
        AbreConferenciaCaixa(q, QString::fromUtf8(produto), ORDEM, PLANO, ctx.idFamilia);
        return ConferenciaDoProduto(q);
    };
    // The check itself takes no connection: it decides on the values already read. The order and
    // plan numbers are handed over as text and show up in the message.
    auto recepcao = [&](const char *produto) { return validarProdutoRecepcao(conferido(produto), "1000", "100"); };
    auto familia = [&](const char *produto) {
        return validarProdutoFamilia(conferido(produto), ctx.versaoControleEstoque, ctx.utilizaRendimento, ctx.idFamilia,
                                     ctx.descFamilia, QString::fromUtf8(produto));
    };

    // Reception: no reception on the order allows anything.
    EXPECT_FALSE(recepcao("500").has_value());
    exec("INSERT INTO zelta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa) VALUES (300, 1)");
    exec("UPDATE zelta_pcp.ordem_producao SET id_recepcao_produto = 300");
    const auto rec = recepcao("500");
    ASSERT_TRUE(rec.has_value());
    EXPECT_EQ(rec->mensagem.toStdString(), "Produto não permitido!\nO lote de matéria prima 1000 da Ordem de Produção 100 "
                                          "está relacionado à recepção [300] e este produto não foi recepcionado!");
    EXPECT_EQ(rec->fonte, 18);
    exec("INSERT INTO zelta_ven.item_recepcao_material (id_item_recepcao_material, id_recepcao_produto, codigo_material) VALUES (1, 300, 900)");
    // One received item with material 900 is enough for product 500 to pass, so the look-up goes
    // from the product to its material and then to the reception's items.
    EXPECT_FALSE(recepcao("500").has_value());
    EXPECT_FALSE(recepcao(" 0500 ").has_value()) << "the code is compared as a number";
    // A text that isn't a number matches no received product. It is refused like any unknown code
    // and must not make the statement fail.
    EXPECT_TRUE(recepcao("' OR 1=1 --").has_value());

    // Family: an order without one has nothing to check against.
    EXPECT_FALSE(familia("501").has_value());
    exec("INSERT INTO zelta_pcp.familia (id_familia, codigo_empresa, descricao) VALUES (5, 1, 'Bovinos')");
    exec("INSERT INTO zelta_pcp.familia_materia_prima VALUES (1, 5, 900)");
    // The family is set in ctx as well as in the tables, because the check reads the id and the
    // description from ctx. Until now there was none there, and 501 passed.
    ctx.idFamilia = 5;
    ctx.descFamilia = QStringLiteral("Bovinos");
    EXPECT_FALSE(familia("500").has_value());
    const auto fam = familia("501");
    ASSERT_TRUE(fam.has_value());
    EXPECT_EQ(fam->mensagem.toStdString(), "O Produto 501 não pertence à Família Bovinos");
    EXPECT_EQ(fam->fonte, 27);
    // A plan that asks leftovers of the product leaves it out of the family check, unless the yield control is on.
    exec("UPDATE zelta_pcp.ordem_producao SET sobra = 1, sequencial_produto = (SELECT sequencial_produto FROM zelta_ven.produto WHERE codigo_produto = '501')");
    EXPECT_FALSE(familia("501").has_value());
    ctx.utilizaRendimento = 1;
    EXPECT_TRUE(familia("501").has_value());
    ctx.utilizaRendimento = 0;
    // The leftovers exception is undone before the stock version changes. The pass below then
    // comes from the version alone, with family 5 still set.
    exec("UPDATE zelta_pcp.ordem_producao SET sobra = 0, sequencial_produto = 500");
    ctx.versaoControleEstoque = 2;
    EXPECT_FALSE(familia("501").has_value());

    // Slaughter date at confirmation: a box without a quarter is compared, one with a quarter is not.
    caixa(1, "12345678");
    const long long comQuarteio = caixa(2, "87654321");
    quarteio(1, comQuarteio, 1, 1);
    // Three days off for both boxes, so the different answers can come only from the quarter that
    // box 2 has and box 1 lacks.
    ctx.dataAbateOrdem = abate.addDays(-3);
    const auto data = validarDataAbateConfirmacao(db(), ctx, "12345678");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->fonte, 15);
    EXPECT_TRUE(data->painel);
    EXPECT_FALSE(validarDataAbateConfirmacao(db(), ctx, "87654321").has_value());
    ctx.dataAbateOrdem = abate;
    EXPECT_FALSE(validarDataAbateConfirmacao(db(), ctx, "12345678").has_value());
    // An order without a slaughter date gives nothing to compare with, so the same box that was
    // refused above passes.
    ctx.dataAbateOrdem = QDate();
    EXPECT_FALSE(validarDataAbateConfirmacao(db(), ctx, "12345678").has_value());
}

// The rail order of an automatic quartering: the newest rail table of the
// company's lines whose hours are running; none refuses with the company.
TEST_F(ValidacaoEtiquetaTest, RailOrderLookUp_NewestRunningRailTableOfTheCompany)
{
    const std::string nenhuma = "Não é possível iniciar/estornar a pesagem! \n"
                                "Não existe Ordem de Produção Tendal ativa  para a empresa 1 !";
    const auto tendal = [&] { return localizarOrdemTendal(db(), 1); };
    ResultadoLeitura r = tendal();
    EXPECT_EQ(msg(r), nenhuma);
    EXPECT_EQ(r.recusa->fonte, 27);
    // 0 means that no rail table was found. The id is a floating-point number here, hence the 0.0.
    EXPECT_EQ(r.idTabelaPcpTendal, 0.0);

    exec("INSERT INTO zelta_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Outra')");
    exec("INSERT INTO zelta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)"
         " VALUES (9, 2, 'Tendal 2', 'T')");
    // Tables 900 to 903 each miss one condition: the company, the running state, the rail origin,
    // and hours that haven't ended. Dropping any one of these from the search would make it find a
    // table here.
    planta->plano({.id = 900, .linha = 9, .historico = "A", .outras = {{"origem", "T"}}});  // another company
    planta->plano({.id = 901, .linha = 2, .historico = "P", .outras = {{"origem", "T"}}});  // stopped
    planta->plano({.id = 902, .linha = 2, .historico = "A", .outras = {{"origem", "D"}}});  // not rail
    planta->plano({.id = 903, .linha = 2, .historico = "A", .outras = {{"origem", "T"}}});
    exec("UPDATE zelta_pcp.historico_horas_tabela_pcp SET data_fim = now() WHERE id_tabela_pcp = 903"); // ended
    EXPECT_EQ(msg(tendal()), nenhuma);

    planta->plano({.id = 904, .linha = 2, .historico = "A", .outras = {{"origem", "T"}}});
    // Both 904 and 905 qualify, on different lines of company 1. The higher id wins, so the line
    // plays no part in the choice.
    planta->plano({.id = 905, .linha = 1, .historico = "A", .outras = {{"origem", "T"}}});
    r = tendal();
    EXPECT_TRUE(r.aceita()) << msg(r);
    EXPECT_EQ(r.idTabelaPcpTendal, 905.0);
}

// A piece label of an order whose product quarters by itself: without a
// running rail order the read ends, in the read-time check and in the
// dispatcher's; with one both carry its table and the order's product.
TEST_F(ValidacaoEtiquetaTest, AutomaticQuartering_NeedsTheRailOrder)
{
    exec("UPDATE zelta.config_zelta SET gerar_estoque_abate = 'X'");
    // The rule is what makes the product quarter by itself. It has to name the order's product,
    // since the rail order is required only for such products.
    exec("INSERT INTO zelta_pcp.regra_quarteio_automatico (id_regra_quarteio_automatico, sequencial_produto)"
         " VALUES (1, " + std::to_string(PRODUTO) + ")");
    ctx.produto.clear();
    const QString peca = QStringLiteral("R000000000000711"); // no stock box: the quarter is made at F5
    // Both checks run before the first pass of the loop, each on the same state, and must give the
    // same answer. A station may reach the label through either of them.
    for (const auto &r : {verificarLeituraRastreabilidade(db(), ctx, peca), preVerificarCaixa(db(), ctx, peca)}) {
        EXPECT_EQ(msg(r), "Não é possível iniciar/estornar a pesagem! \n"
                          "Não existe Ordem de Produção Tendal ativa  para a empresa 1 !");
        EXPECT_EQ(r.idTabelaPcpTendal, 0.0);
    }

    // The only thing that changes between the two loops is this running rail table, so it alone
    // turns the refusal into an accepted read.
    planta->plano({.id = 700, .linha = 2, .historico = "A", .outras = {{"origem", "T"}}});
    for (const auto &r : {verificarLeituraRastreabilidade(db(), ctx, peca), preVerificarCaixa(db(), ctx, peca)}) {
        EXPECT_TRUE(r.aceita()) << msg(r);
        EXPECT_EQ(r.idTabelaPcpTendal, 700.0);
        // The piece has no stock box and ctx.produto was cleared, so 500 can come only from the
        // order.
        EXPECT_EQ(r.dados.codigoProduto.toStdString(), "500");
    }
}
