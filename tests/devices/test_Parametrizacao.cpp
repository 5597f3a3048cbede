/*
 * Checks how a station's device settings are read from PostgreSQL into one record, and how a scale
 * found on another serial port is stored back. The database tests load the same plant rows, call
 * the loader with a company, a station and an item id, and compare the fields with what the item,
 * the scale model or the station row holds. The detection tests build on those rows and map COM
 * names to pseudo-terminals, then read the stored port with plain SQL. Expected values are tied to
 * the ids and texts in the plant SQL, so a change there has to be followed through the assertions.
 */
#include "DeviceTestSupport.h"

#include "PgTestFixture.h"
#include "database/Database.h"
#include "database/DatabaseError.h"
#include "devices/PortMap.h"
#include "devices/Rotinas.h"
#include "devices/SerialPort.h"

#include <memory>

namespace {

// Station EST01 with two scale items (the default one on a TOLEDO model),
// EST02 without items, EST04 with one item of its own.
const char *const kPlanta = R"SQL(
INSERT INTO zelta_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso,
  posicao_inicio_seq_pesagem, tamanho_seq_pesagem) VALUES
  (9001, 'toledo', 'f', 1, 3, 4), (9002, 'Generica', NULL, NULL, NULL, NULL);

INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, balanca,
  armazena_buffer, porta, sleep, caracter_estab, caracter_zerada, mascara_string_peso,
  utiliza_estabilizacao_balanca, utiliza_estabilizacao_balancao, tamanho_string, numero_decimais,
  inicio_string, fim_string, posicoes_peso, posicoes_estab, quantidade_verificacao_peso,
  variacao_verificacao_peso, bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo,
  intervalo_peso, porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor,
  bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor,
  enviar_feedback_leitor_serial, ativa_leitor_2, porta_leitor_2, paridade_leitor_2,
  porta_leitor_ph, paridade_leitor_ph, usa_spool_impressao_etiqueta, equip_clas_confirmacao_auto,
  equip_clas_porta, equip_clas_bits_parada, equip_clas_paridade, equip_clas_inicio_toucinho,
  trocar_prod_balanca_zerada, porta_impressora_1, terminal_dif) VALUES
  (901, 1, 'EST01', 'MODELO P', 1, 'com1', 150, 'ST', 'Z', '####0.000',
   1, 0, 6, 3, 2, 3, 4, 2, 2,
   0.5, 9600, 8, 1.5, 'par', 'Hardware',
   5, 'com2', 'S', '', '#13',
   4800, 7, 2, 'Ímpar', 'xpto',
   1, 1, 'com4', NULL,
   'com5', 'Marca', 1, 1,
   'com6', 1.5, 'espaço', 12,
   1, 'LPT1', 1),
  (902, 1, 'EST02', 'SEM ITEM', 0, 'COM7', 0, 'E', NULL, NULL,
   0, 1, 5, 2, 0, 13, 1, 6, 3,
   1.7, 19200, 7, 2, NULL, 'SOFTWARE',
   1, NULL, 'L', NULL, NULL,
   NULL, NULL, NULL, NULL, NULL,
   0, 0, NULL, 'NENHUM',
   NULL, NULL, 0, 0,
   NULL, NULL, NULL, NULL,
   0, NULL, 0),
  (904, 1, 'EST04', NULL, NULL, 'COM1', NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL);

INSERT INTO zelta_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca,
  padrao, porta, caracter_estab, tamanho_buffer, numero_decimais, bits_segundos, paridade, controle_fluxo,
  variacao_verificacao_peso, forma_envio_peso, comando_leitura_balanca, protocolo_captura_peso,
  comunicacao, ip, ip_porta, detectar_porta_serial) VALUES
  (9101, 901, 9001, 1, 'com3', 'P', 20, NULL, NULL, NULL, NULL, NULL, NULL, 5, 1, 'S', NULL, NULL, 1),
  (9102, 901, 9002, 0, NULL, NULL, NULL, 1, 2400, 'NENHUM', 'qualquer', 2.9, 0, NULL, 2, 'I', '127.0.0.1', 40001, 0),
  (9401, 904, NULL, 1, 'COM8', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
)SQL";

// Fills the database with the plant rows and puts a Database object on the fixture's own
// connection. The loader is called without a database argument, so this object has to be in place
// before the first call.
class Parametrizacao : public PgTestFixture {
protected:
    void SetUp() override
    {
        // The base goes first because exec() and conn() below need its open connection.
        PgTestFixture::SetUp();
        exec(kPlanta);
        db_ = std::make_unique<Database>("Data_Base");
        // The handle is the same session that inserted the rows, so the loader sees them whether
        // or not they are committed.
        db_->AttachHandle(conn());
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a SetUp that broke off, when db_ can still be null.
        // The handle is borrowed from the base fixture, so it is detached before the Database goes
        // and before the base cleans up.
        if (db_)
            db_->DetachHandle();
        db_.reset();
        PgTestFixture::TearDown();
    }
    std::unique_ptr<Database> db_;
};

} // namespace

TEST_F(Parametrizacao, DefaultItem_ItemOverStationAndTextRules)
{
    // Item id 0 asks for the station's default item: of 9101 and 9102, the one with padrao = 1 is
    // 9101.
    const TParametrizacaoPeriferico r = carregarParametrizacaoPeriferico(1, "EST01", 0);
    ASSERT_TRUE(r.Parametrizado);
    EXPECT_EQ(r.id_parametro_balanca_item.toLongLong(), 9101);
    EXPECT_EQ(r.id_parametro_balanca.toLongLong(), 901);
    // Item values where set, the station's otherwise; the model from the item's scale.
    EXPECT_EQ(r.PortaComunicacao, "COM3");
    // The item's 'P' wins over the station's 'ST'.
    EXPECT_EQ(r.CaracterEstab, "P");
    // Item 9101 points to scale 9001, whose model 'toledo' replaces the station's 'MODELO P' and
    // arrives in upper case.
    EXPECT_EQ(r.Balanca, "TOLEDO");
    EXPECT_EQ(r.TipoRotinaBalanca, "F");
    EXPECT_EQ(r.TamanhoBuffer, 20);
    // The item has null here, so the station's 3 decimals apply, and likewise its 9600 bits per
    // second on the next line.
    EXPECT_EQ(r.NumeroDecimais, 3);
    EXPECT_EQ(r.BitsSegundos, 9600);
    // These stop bits keep their fraction, unlike the 1.5 in equip_clas_bits_parada, which ends as
    // 1 further down.
    EXPECT_DOUBLE_EQ(r.BitsParada, 1.5);
    EXPECT_EQ(r.FormaEnvioPeso, 1); // model value through a null item value
    EXPECT_EQ(r.PosicaoInicioIndicadorPesagem, 3);
    EXPECT_EQ(r.TamanhoIndicadorPesagem, 4);
    EXPECT_EQ(r.ComandoLeituraPrix, 5);
    EXPECT_EQ(r.protocoloBalancaPrix, 1);
    EXPECT_EQ(r.protocoloCapturaPeso, 1);
    EXPECT_EQ(r.detectar_porta_serial, 1);
    EXPECT_EQ(r.balancaComunicacao, "S");
    // Station-level fields and the text rules.
    EXPECT_TRUE(r.ArmazenaBuffer);
    EXPECT_EQ(r.TempoEspera, 150);
    // CaracterOsc is filled from the column caracter_zerada.
    EXPECT_EQ(r.CaracterOsc, "Z");
    EXPECT_EQ(r.MascaraStringPeso, "####0.000");
    EXPECT_EQ(r.UtilizaEstabilizacaoBalanca, 1);
    EXPECT_EQ(r.UtilizaEstabilizacaoBalancao, 0);
    EXPECT_EQ(r.CaracterInicio, 2);
    EXPECT_EQ(r.CaracterFim, 3);
    EXPECT_EQ(r.PosicoesInicioPeso, 4);
    EXPECT_EQ(r.PosicoesInicioEstab, 2);
    EXPECT_EQ(r.QuantidadeVerificacaoPeso, 2);
    EXPECT_DOUBLE_EQ(r.VariacaoVerificacaoPeso, 0); // 0.5 read as an integer
    EXPECT_EQ(r.Paridade, ppPar);                     // "par"
    EXPECT_EQ(r.ControleFluxo, cfHardware);
    // Stored as 'com2': port names reach the record in upper case, whichever device they belong
    // to.
    EXPECT_EQ(r.PortaComunicacaoLeitor, "COM2");
    // The reader's end string stays the literal text of three characters; it is not turned into
    // character 13 here.
    EXPECT_EQ(r.StringFimLeitor, "#13");
    EXPECT_DOUBLE_EQ(r.BitsParadaLeitor, 2);
    EXPECT_EQ(r.ParidadeLeitor, ppImpar);          // "Ímpar"
    EXPECT_EQ(r.ControleFluxoLeitor, cfNenhum);    // unknown text
    EXPECT_EQ(r.PortaComunicacaoLeitor2, "COM4");
    EXPECT_EQ(r.ParidadeLeitor2, ppEspaco);        // null
    EXPECT_EQ(r.PortaComunicacaoLeitorPH, "COM5");
    EXPECT_EQ(r.ParidadeLeitorPH, ppMarca);
    EXPECT_TRUE(r.UsaSpoolImpressaoEtiqueta);
    EXPECT_TRUE(r.EquipClasConfirmacaoAuto);
    EXPECT_EQ(r.EquipClasPortaComunicacao, "COM6");
    EXPECT_DOUBLE_EQ(r.EquipClasBitsParada, 1); // read as an integer
    EXPECT_EQ(r.EquipClasParidade, ppEspaco);
    EXPECT_EQ(r.PosicaoInicialToucinho, 12);
    EXPECT_EQ(r.trocarProdBalancaZerada, 1);
    EXPECT_EQ(r.portaImpressora1, "LPT1");
    EXPECT_EQ(r.terminalDIF, 1);
}

TEST_F(Parametrizacao, ChosenItem_LoadedEvenWhenNotDefault)
{
    // An explicit id selects that item whatever its padrao, which is 0 for 9102.
    const TParametrizacaoPeriferico r = carregarParametrizacaoPeriferico(1, "EST01", 9102);
    ASSERT_TRUE(r.Parametrizado);
    EXPECT_EQ(r.id_parametro_balanca_item.toLongLong(), 9102);
    EXPECT_EQ(r.PortaComunicacao, "COM1"); // station's port through a null item port
    EXPECT_EQ(r.Balanca, "GENERICA");
    EXPECT_EQ(r.TipoRotinaBalanca, "G");   // model without a routine
    EXPECT_EQ(r.NumeroDecimais, 1);
    EXPECT_EQ(r.BitsSegundos, 2400);
    EXPECT_EQ(r.Paridade, ppNenhum);
    // The item's 'qualquer' is unknown but still a value, so it gives cfNenhum and does not fall
    // back to the station's 'Hardware'.
    EXPECT_EQ(r.ControleFluxo, cfNenhum);
    EXPECT_DOUBLE_EQ(r.VariacaoVerificacaoPeso, 2); // 2.9: fraction dropped
    EXPECT_EQ(r.protocoloCapturaPeso, 2);
    EXPECT_EQ(r.balancaComunicacao, "I");
    EXPECT_EQ(r.balancaIP, "127.0.0.1");
    // 40001 is beyond 32767, the top of a signed 16-bit integer, so a narrower read would not
    // return it.
    EXPECT_EQ(r.balancaIpPorta, 40001);        // above 16 bits' reach
    EXPECT_EQ(r.FormaEnvioPeso, 0);
}

TEST_F(Parametrizacao, StationWithoutItems_StationValuesAndNoItemId)
{
    const TParametrizacaoPeriferico r = carregarParametrizacaoPeriferico(1, "EST02", 0);
    ASSERT_TRUE(r.Parametrizado);
    // A null id marks a station that has a row but no items. When no row is found the id is 0 and
    // not null, as NoStationRow_InitialValues checks, so the two cases must stay distinct.
    EXPECT_TRUE(r.id_parametro_balanca_item.isNull());
    EXPECT_EQ(r.id_parametro_balanca.toLongLong(), 902);
    EXPECT_EQ(r.PortaComunicacao, "COM7");
    EXPECT_EQ(r.Balanca, "SEM ITEM");
    // Without an item there is no scale model to take a routine from, so the general "G" applies.
    EXPECT_EQ(r.TipoRotinaBalanca, "G");
    EXPECT_EQ(r.CaracterEstab, "E");
    EXPECT_EQ(r.CaracterOsc, "");
    EXPECT_EQ(r.UtilizaEstabilizacaoBalanca, 0);
    EXPECT_EQ(r.CaracterFim, 13);
    // The station holds 1.7: the fraction is dropped, not rounded, which would give 2.
    EXPECT_DOUBLE_EQ(r.VariacaoVerificacaoPeso, 1);
    EXPECT_DOUBLE_EQ(r.BitsParada, 2);
    EXPECT_EQ(r.Paridade, ppEspaco);  // null parity
    EXPECT_EQ(r.ControleFluxo, cfSoftware);
    EXPECT_EQ(r.TipoLeitor, "L");
    EXPECT_EQ(r.ParidadeLeitor2, ppNenhum);
    EXPECT_EQ(r.TamanhoBuffer, 0);
    EXPECT_EQ(r.FormaEnvioPeso, 0);
    EXPECT_EQ(r.PosicaoInicioIndicadorPesagem, 0);
    EXPECT_EQ(r.ComandoLeituraPrix, 0);
    EXPECT_EQ(r.protocoloBalancaPrix, 0);
    EXPECT_EQ(r.protocoloCapturaPeso, 0);
    EXPECT_EQ(r.balancaComunicacao, "");
    EXPECT_EQ(r.balancaIP, "");
    EXPECT_EQ(r.balancaIpPorta, 0);
    EXPECT_EQ(r.detectar_porta_serial, 0);
}

// Blank item texts are no values: the station's apply, as for nulls. A
// blank port would otherwise leave the scale silently closed.
TEST_F(Parametrizacao, BlankItemTexts_FallBackLikeNull)
{
    // Makes 9102 the default in place of 9101, so that item id 0 now picks the row with the blank
    // texts. The scale's routine goes from null to an empty string, which must still give "G".
    exec("UPDATE zelta_pcp.balanca SET rotina = '' WHERE id_balanca = 9002;"
         "UPDATE zelta_pcp.parametro_balanca_item SET porta = '  ', caracter_estab = '', paridade = '',"
         " controle_fluxo = ' ', padrao = 1 WHERE id_parametro_balanca_item = 9102;"
         "UPDATE zelta_pcp.parametro_balanca_item SET padrao = 0 WHERE id_parametro_balanca_item = 9101");
    const TParametrizacaoPeriferico r = carregarParametrizacaoPeriferico(1, "EST01", 0);
    ASSERT_TRUE(r.Parametrizado);
    EXPECT_EQ(r.id_parametro_balanca_item.toLongLong(), 9102);
    EXPECT_EQ(r.TipoRotinaBalanca, "G");
    EXPECT_EQ(r.PortaComunicacao, "COM1");
    // The station's text is 'ST' and the record holds its first character only.
    EXPECT_EQ(r.CaracterEstab, "S");
    EXPECT_EQ(r.Paridade, ppPar);
    // A blank flow control falls back to the station's 'Hardware', whereas an unknown word such as
    // 'qualquer' does not.
    EXPECT_EQ(r.ControleFluxo, cfHardware);

    // A space is a stability character some scales send: it is kept.
    exec("UPDATE zelta_pcp.parametro_balanca_item SET caracter_estab = ' ' WHERE id_parametro_balanca_item = 9102");
    // An empty string falls back but one space does not, so this column must not be trimmed before
    // the test for blank.
    EXPECT_EQ(carregarParametrizacaoPeriferico(1, "EST01", 0).CaracterEstab, " ");
}

TEST_F(Parametrizacao, NoStationRow_InitialValues)
{
    // Item 9401 exists but hangs on station row 904, EST04. Asking for it as EST01 must give no
    // settings at all, neither that item's COM8 nor EST01's own default.
    const struct { const char *nome; qint64 empresa; const char *estacao; qint64 item; } casos[] = {
        {"another station's item", 1, "EST01", 9401},
        {"unknown station", 1, "NINGUEM", 0},
        {"other company", 2, "EST01", 0},
    };
    for (const auto &c : casos) {
        const TParametrizacaoPeriferico r = carregarParametrizacaoPeriferico(c.empresa, c.estacao, c.item);
        EXPECT_FALSE(r.Parametrizado) << c.nome;
        // The initial record has both stabilisation fields at 1, whereas a found station with a
        // stored 0 shows 0.
        EXPECT_EQ(r.UtilizaEstabilizacaoBalanca, 1) << c.nome;
        EXPECT_EQ(r.UtilizaEstabilizacaoBalancao, 1) << c.nome;
        EXPECT_EQ(r.PortaComunicacao, "") << c.nome;
        // The initial parity is ppNenhum, while a station row with a null parity gives ppEspaco.
        EXPECT_EQ(r.Paridade, ppNenhum) << c.nome;
        EXPECT_EQ(r.id_parametro_balanca_item.toInt(), 0) << c.nome;
        EXPECT_FALSE(r.id_parametro_balanca_item.isNull()) << c.nome;
    }
}

TEST_F(Parametrizacao, DatabaseErrorPropagates)
{
    // Renaming a column makes the loader's query fail on the server. The error has to come out as
    // an exception, because a record with Parametrizado false would look like a station that was
    // never set up.
    exec("ALTER TABLE zelta_pcp.parametro_balanca RENAME COLUMN porta TO porta_antiga");
    EXPECT_THROW(carregarParametrizacaoPeriferico(1, "EST01", 0), DatabaseError);
}

TEST(TextRules, ParityAndFlowControl)
{
    // Letter case is ignored but the accent counts: "ímpar" is odd parity, while "IMPAR" is an
    // unknown text and ends as ppEspaco, like an empty one.
    const struct { const char *texto; TParidadePeriferico p; } paridades[] = {
        {"NENHUM", ppNenhum}, {"nenhum", ppNenhum}, {"Par", ppPar}, {"ímpar", ppImpar}, {"IMPAR", ppEspaco},
        {"Marca", ppMarca}, {"Espaço", ppEspaco}, {"", ppEspaco}, {"x", ppEspaco},
    };
    for (const auto &c : paridades)
        EXPECT_EQ(paridadeDoTexto(QString::fromUtf8(c.texto)), c.p) << c.texto;
    EXPECT_EQ(controleFluxoDoTexto("hardware"), cfHardware);
    EXPECT_EQ(controleFluxoDoTexto("Software"), cfSoftware);
    // A recognised text wins over the second argument: "Nenhum" stays cfNenhum although cfHardware
    // is passed.
    EXPECT_EQ(controleFluxoDoTexto("Nenhum", cfHardware), cfNenhum);
    EXPECT_EQ(controleFluxoDoTexto("RTS", cfNenhum), cfNenhum);
}

// ---- Scale port detection, stored through the server call ----

class Deteccao : public Parametrizacao {
protected:
    // Points COM1 to COM20 at missing paths in the temporary folder, so that no real port of the
    // test machine takes part in a search. Each test then maps the numbers it needs to its own
    // pseudo-terminals.
    void SetUp() override
    {
        Parametrizacao::SetUp();
        dispositivos_ = std::make_unique<AmbienteDispositivos>();
        // Every numbered port that is not a test device is absent.
        for (int i = 1; i <= 20; ++i)
            PortMap::definir(QString("COM%1").arg(i), pastaTemporaria() + QString("ausente%1").arg(i));
    }
    void TearDown() override
    {
        // The device environment goes first, in the reverse order of SetUp.
        dispositivos_.reset();
        Parametrizacao::TearDown();
    }
    QList<Mensagem> &mensagens() { return dispositivos_->mensagens; }
    // Reads the column as stored, with its letter case, which the tests below use to tell whether
    // it was written.
    std::string portaDoItem() { return scalar("SELECT porta FROM zelta_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 9101"); }

private:
    std::unique_ptr<AmbienteDispositivos> dispositivos_;
};

TEST_F(Deteccao, ScaleOnAnotherPort_StoredAndLeftOpen)
{
    // Two lines that both open: muda stays silent on COM1 while balanca sends on COM3, so the
    // search has to go by data received and not by a port that merely opens.
    Pty muda, balanca;
    PortMap::definir("COM1", muda.slave());
    PortMap::definir("COM3", balanca.slave());
    TParametrizacaoPeriferico r = carregarParametrizacaoPeriferico(1, "EST01", 0);
    r.PortaComunicacao = "COM1"; // the record still names the old port
    SerialPort porta;
    porta.setPort("COM1");
    // The frame is bounded by characters 2 and 3, the start and end values of row 901. It keeps
    // being sent until parar(), since the search may open the line at a later moment.
    balanca.repetir("\x02P 001234\x03", 2);
    detectarPortaSerialBalanca(r, &porta);
    balanca.parar();
    // The row held 'com3' before, so the upper case proves that the port was really written.
    EXPECT_EQ(portaDoItem(), "COM3");
    EXPECT_EQ(porta.Port(), "COM3");
    EXPECT_TRUE(porta.Connected());
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(Deteccao, DataOnOwnPortOrNowhere_NothingStored)
{
    Pty balanca;
    PortMap::definir("COM3", balanca.slave());
    // Here the record, the open port and the sending scale agree on COM3, so there is nothing to
    // correct.
    const TParametrizacaoPeriferico r = carregarParametrizacaoPeriferico(1, "EST01", 0);
    SerialPort porta;
    porta.setPort("COM3");
    balanca.repetir("\x02P 001234\x03", 2);
    detectarPortaSerialBalanca(r, &porta);
    balanca.parar();
    EXPECT_EQ(portaDoItem(), "com3"); // untouched
    EXPECT_TRUE(mensagens().isEmpty());

    // Nobody answers anywhere: the operator is told, nothing is stored.
    // Frames the scale sent before it stopped are dropped from the line first.
    ASSERT_TRUE(porta.Connected());
    porta.ClearBuffer(true, true);
    detectarPortaSerialBalanca(r, &porta);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_EQ(mensagens()[0].texto, QString::fromUtf8("Atenção! Balança não localizada! Verifique se a Balança está "
                                                      "ligada e conectada na Estação de Trabalho!!"));
    EXPECT_EQ(portaDoItem(), "com3");

    // Detection off: not even a sample is taken.
    TParametrizacaoPeriferico desligada = r;
    // COM9 leads to a missing path, so a search would have to move the port or tell the operator.
    // The port name stays, and the message count is still the 1 from the step before.
    desligada.detectar_porta_serial = 0;
    porta.setPort("COM9");
    detectarPortaSerialBalanca(desligada, &porta);
    EXPECT_EQ(porta.Port(), "COM9");
    EXPECT_EQ(mensagens().size(), 1);
}
