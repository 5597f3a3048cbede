/*
 * Loads a station's device settings from the database and applies them to the serial or network
 * object a screen hands in. The record filled by carregarParametrizacaoPeriferico() feeds the
 * configure functions, which close the device first, set it up and then open it or start
 * connecting. Without a record, serial ports fall back to the settings saved in the station folder
 * when a port was last closed. Failures go through relatar(), which fills the caller's string or,
 * when none was given, shows a box.
 */
#include "Rotinas.h"

#include "PortMap.h"
#include "DevicePort.h"
#include "SerialPort.h"
#include "TcpPort.h"
#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "dialogs/Avisos.h"
#include "dialogs/ModalHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSerialPort>
#include <QTcpSocket>

#include <cmath>

// Only ASCII digits pass, where QChar::isDigit() would also let in digits of other scripts:
// "12.345-6" gives "123456".
QString somenteDigitos(const QString &texto)
{
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

QString trocarCaractere(const QString &texto, QChar de, QChar para)
{
    QString out = texto;
    out.replace(de, para);
    return out;
}

// Only null counts as missing: a zero in a is a value and is returned.
QVariant primeiroNaoNulo(const QVariant &a, const QVariant &b)
{
    return a.isNull() ? b : a;
}

// The text is compared without trimming, and whatever is not recognised, empty text included,
// becomes ppEspaco rather than no parity.
TParidadePeriferico paridadeDoTexto(const QString &texto)
{
    const QString t = texto.toUpper();
    if (t == u"NENHUM")
        return ppNenhum;
    if (t == u"PAR")
        return ppPar;
    if (t == u"ÍMPAR")
        return ppImpar;
    if (t == u"MARCA")
        return ppMarca;
    return ppEspaco;
}

// Unrecognised or empty text hands back atual, so the caller chooses the fallback.
TControleFluxo controleFluxoDoTexto(const QString &texto, TControleFluxo atual)
{
    const QString t = texto.toUpper();
    if (t == u"NENHUM")
        return cfNenhum;
    if (t == u"HARDWARE")
        return cfHardware;
    if (t == u"SOFTWARE")
        return cfSoftware;
    return atual;
}

namespace {

// Throws when the connection is not registered, so callers can use the reference without a null
// test but must be ready for a DatabaseError.
Database &conexaoCompartilhada()
{
    Database *db = Database::FindDatabase(QStringLiteral("Data_Base"));
    if (!db)
        throw DatabaseError(QStringLiteral("A conexão Data_Base não está aberta."));
    return *db;
}

// Item-level settings fall back to the station's (PBI -> P); the model's
// sequence settings to the scale model's (PBI -> B). An empty text is no
// value (the stored rows come from a database where it is null), so it
// falls back too; a blank port, parity, flow control or routine means the
// same. A stability character may legitimately be a space: only an empty
// one falls back.
const char *const kSqlParametrizacao = R"(/*ROTINASBALANCA*/
SELECT COALESCE(PBI.ARMAZENA_BUFFER, P.ARMAZENA_BUFFER) AS ARMAZENA_BUFFER,
       COALESCE(NULLIF(btrim(B.NOME_MODELO_BALANCA), ''), P.BALANCA) AS NOME_MODELO_BALANCA,
       COALESCE(NULLIF(btrim(B.ROTINA), ''), 'G') AS ROTINA,
       COALESCE(NULLIF(btrim(PBI.PORTA), ''), P.PORTA) AS PORTA,
       COALESCE(PBI.SLEEP, P.SLEEP) AS SLEEP,
       COALESCE(NULLIF(PBI.CARACTER_ESTAB, ''), P.CARACTER_ESTAB) AS CARACTER_ESTAB,
       COALESCE(NULLIF(PBI.CARACTER_ZERADA, ''), P.CARACTER_ZERADA) AS CARACTER_ZERADA,
       COALESCE(NULLIF(btrim(PBI.MASCARA_STRING_PESO), ''), P.MASCARA_STRING_PESO) AS MASCARA_STRING_PESO,
       COALESCE(PBI.UTILIZA_ESTABILIZACAO_BALANCA, P.UTILIZA_ESTABILIZACAO_BALANCA) AS UTILIZA_ESTABILIZACAO_BALANCA,
       P.UTILIZA_ESTABILIZACAO_BALANCAO,
       COALESCE(PBI.TAMANHO_BUFFER, 0) AS TAMANHO_BUFFER,
       COALESCE(PBI.TAMANHO_STRING, P.TAMANHO_STRING) AS TAMANHO_STRING,
       COALESCE(PBI.NUMERO_DECIMAIS, P.NUMERO_DECIMAIS) AS NUMERO_DECIMAIS,
       COALESCE(PBI.INICIO_STRING, P.INICIO_STRING) AS INICIO_STRING,
       COALESCE(PBI.FIM_STRING, P.FIM_STRING) AS FIM_STRING,
       COALESCE(PBI.POSICOES_PESO, P.POSICOES_PESO) AS POSICOES_PESO,
       COALESCE(PBI.POSICOES_ESTAB, P.POSICOES_ESTAB) AS POSICOES_ESTAB,
       COALESCE(PBI.QUANTIDADE_VERIFICACAO_PESO, P.QUANTIDADE_VERIFICACAO_PESO) AS QUANTIDADE_VERIFICACAO_PESO,
       COALESCE(PBI.VARIACAO_VERIFICACAO_PESO, P.VARIACAO_VERIFICACAO_PESO) AS VARIACAO_VERIFICACAO_PESO,
       COALESCE(PBI.BITS_SEGUNDOS, P.BITS_SEGUNDOS) AS BITS_SEGUNDOS,
       COALESCE(PBI.BITS_DADOS, P.BITS_DADOS) AS BITS_DADOS,
       COALESCE(PBI.BITS_PARADA, P.BITS_PARADA) AS BITS_PARADA,
       COALESCE(NULLIF(btrim(PBI.PARIDADE), ''), P.PARIDADE) AS PARIDADE,
       COALESCE(NULLIF(btrim(PBI.CONTROLE_FLUXO), ''), P.CONTROLE_FLUXO) AS CONTROLE_FLUXO,
       COALESCE(PBI.INTERVALO_PESO, P.INTERVALO_PESO) AS INTERVALO_PESO,
       P.PORTA_LEITOR, P.TIPO_LEITOR, P.STRING_INICIO_LEITOR, P.STRING_FIM_LEITOR,
       P.BITS_SEGUNDOS_LEITOR, P.BITS_DADOS_LEITOR, P.BITS_PARADA_LEITOR, P.PARIDADE_LEITOR,
       P.CONTROLE_FLUXO_LEITOR, P.ENVIAR_FEEDBACK_LEITOR_SERIAL,
       COALESCE(PBI.FORMA_ENVIO_PESO, B.FORMA_ENVIO_PESO) AS FORMA_ENVIO_PESO,
       COALESCE(PBI.POSICAO_INICIO_SEQ_PESAGEM, B.POSICAO_INICIO_SEQ_PESAGEM) AS POSICAO_INICIO_SEQ_PESAGEM,
       COALESCE(PBI.TAMANHO_SEQ_PESAGEM, B.TAMANHO_SEQ_PESAGEM) AS TAMANHO_SEQ_PESAGEM,
       P.ATIVA_LEITOR_2, P.PORTA_LEITOR_2, P.TIPO_LEITOR_2, P.STRING_INICIO_LEITOR_2, P.STRING_FIM_LEITOR_2,
       P.BITS_SEGUNDOS_LEITOR_2, P.BITS_DADOS_LEITOR_2, P.BITS_PARADA_LEITOR_2, P.PARIDADE_LEITOR_2,
       P.CONTROLE_FLUXO_LEITOR_2, P.ENV_FEEDBACK_LEITOR_SERIAL_2,
       P.PORTA_LEITOR_PH, P.TIPO_LEITOR_PH, P.BITS_SEGUNDOS_LEITOR_PH, P.BITS_DADOS_LEITOR_PH,
       P.BITS_PARADA_LEITOR_PH, P.PARIDADE_LEITOR_PH, P.CONTROLE_FLUXO_LEITOR_PH, P.UTILIZA_LEITOR_PH,
       P.STRING_INICIO_LEITOR_PH, P.STRING_FIM_LEITOR_PH, P.TAMANHO_MEDICAO_PH, P.POSICAO_INICIO_MEDICAO_PH,
       P.NUMERO_DECIMAIS_MEDICAO_PH,
       P.USA_SPOOL_IMPRESSAO_ETIQUETA, P.TERMINAL_SEM_PORTA_SERIAL, P.UTILIZA_RFID,
       P.EQUIP_CLAS_CONFIRMACAO_AUTO, P.EQUIP_CLAS_CARC_INI_STR, P.EQUIP_CLAS_CARC_FIM_STR, P.EQUIP_CLAS_PORTA,
       P.EQUIP_CLAS_BITS_SEGUNDOS, P.EQUIP_CLAS_BITS_DADOS, P.EQUIP_CLAS_BITS_PARADA, P.EQUIP_CLAS_PARIDADE,
       P.EQUIP_CLAS_CONTROLE_FLUXO, P.EQUIP_CLAS_INICIO_TOUCINHO, P.EQUIP_CLAS_TAMANHO_TOUCINHO,
       P.EQUIP_CLAS_INICIO_LOMBO, P.EQUIP_CLAS_TAMANHO_LOMBO, P.EQUIP_CLAS_INICIO_PCM, P.EQUIP_CLAS_TAMANHO_PCM,
       PBI.COMANDO_LEITURA_BALANCA, PBI.PROTOCOLO_CAPTURA_PESO, P.TROCAR_PROD_BALANCA_ZERADA,
       PBI.PROTOCOLO_CAPTURA_PESO AS PROTOCOLO_CAPTURA_PESO_2,
       P.PORTA_IMPRESSORA_1, P.PORTA_IMPRESSORA_2,
       PBI.COMUNICACAO, PBI.IP, PBI.IP_PORTA, P.TERMINAL_DIF, PBI.DETECTAR_PORTA_SERIAL,
       PBI.ID_PARAMETRO_BALANCA_ITEM, P.ID_PARAMETRO_BALANCA
  FROM ZELTA_PCP.PARAMETRO_BALANCA P
  LEFT JOIN ZELTA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA
  LEFT JOIN ZELTA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA
 WHERE P.ESTACAO = :NOME_ESTACAO
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

} // namespace

// Parametrizado is set only after a row was found. With no row the record goes back with its
// defaults, and the configure functions test that flag to choose between the record and PORT.INI.
TParametrizacaoPeriferico carregarParametrizacaoPeriferico(qint64 codigoEmpresa, const QString &nomeEstacao,
                                                           qint64 idItemBalanca)
{
    TParametrizacaoPeriferico r;
    Query q(conexaoCompartilhada());
    // The constant ends inside the WHERE clause, so the lines added below must be AND conditions
    // first and the ORDER BY last.
    q.SQL = QString::fromUtf8(kSqlParametrizacao).split(u'\n');
    // The same three parameters in both cases: the default item (or the
    // station alone when it has no items) unless an item is asked for.
    if (idItemBalanca != 0)
        q.SQL << QStringLiteral("   AND PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA");
    else
        q.SQL << QStringLiteral("   AND COALESCE(PBI.PADRAO, 1) = 1 AND :ITEM_BALANCA = 0");
    // The fields are read from one row without moving through the result, so when several items
    // match, this order decides which one supplies the settings.
    q.SQL << QStringLiteral(" ORDER BY PBI.ID_PARAMETRO_BALANCA_ITEM");
    q.ParamByName(QStringLiteral("NOME_ESTACAO")).AsString(nomeEstacao);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(codigoEmpresa);
    q.ParamByName(QStringLiteral("ITEM_BALANCA")).AsInteger(idItemBalanca);
    q.Open();
    if (q.IsEmpty())
        return r;

    auto texto = [&q](const char *c) { return q.FieldByName(QLatin1String(c)).AsString(); };
    // Logical names ("com1") are upper-cased; a device path is case-sensitive
    // on this platform and is kept as stored.
    auto porta = [&q](const char *c) {
        const QString t = q.FieldByName(QLatin1String(c)).AsString();
        return t.trimmed().startsWith(u'/') ? t.trimmed() : t.toUpper();
    };
    auto inteiro = [&q](const char *c) { return qint32(q.FieldByName(QLatin1String(c)).AsInteger()); };
    // Narrows to 16 bits without a range test, so columns read this way must stay within -32768 to
    // 32767.
    auto curto = [&q](const char *c) { return qint16(q.FieldByName(QLatin1String(c)).AsInteger()); };
    auto real = [&q](const char *c) { return q.FieldByName(QLatin1String(c)).AsFloat(); };
    // Read as an integer: the fraction is dropped, not rounded.
    auto truncado = [&q](const char *c) { return std::trunc(q.FieldByName(QLatin1String(c)).AsFloat()); };
    // Exactly 1 is true; any other number is false.
    auto umBool = [&q](const char *c) { return q.FieldByName(QLatin1String(c)).AsInteger() == 1; };
    auto paridade = [&q](const char *c) { return paridadeDoTexto(q.FieldByName(QLatin1String(c)).AsString()); };
    auto fluxo = [&q](const char *c) { return controleFluxoDoTexto(q.FieldByName(QLatin1String(c)).AsString()); };
    // Keeps null apart from 0, which the plain integer readers cannot do. The two record ids need
    // it: a station without items has no item id at all.
    auto numero = [&q](const char *c) {
        const Field &f = q.FieldByName(QLatin1String(c));
        return f.IsNull() ? QVariant() : QVariant(f.AsInteger());
    };

    r.Parametrizado = true;
    r.ArmazenaBuffer = umBool("ARMAZENA_BUFFER");
    r.Balanca = texto("NOME_MODELO_BALANCA").toUpper();
    r.TipoRotinaBalanca = texto("ROTINA").toUpper();
    r.PortaComunicacao = porta("PORTA");
    r.TempoEspera = inteiro("SLEEP");
    // RotinaFixa::ler() compares this with a single character taken from the packet, so a longer
    // text could never match. When it is empty, no reading is reported as stable.
    r.CaracterEstab = texto("CARACTER_ESTAB").left(1);
    r.CaracterOsc = texto("CARACTER_ZERADA").left(1);
    r.MascaraStringPeso = texto("MASCARA_STRING_PESO");
    r.UtilizaEstabilizacaoBalanca = inteiro("UTILIZA_ESTABILIZACAO_BALANCA");
    r.UtilizaEstabilizacaoBalancao = inteiro("UTILIZA_ESTABILIZACAO_BALANCAO");
    r.TamanhoBuffer = inteiro("TAMANHO_BUFFER");
    r.TamanhoString = inteiro("TAMANHO_STRING");
    r.NumeroDecimais = inteiro("NUMERO_DECIMAIS");
    // The delimiters of the scale are numeric character codes, unlike those of the readers, which
    // are stored as text. RotinaFixa::ler() and configurarPacoteBalanca() turn them into
    // characters.
    r.CaracterInicio = inteiro("INICIO_STRING");
    r.CaracterFim = inteiro("FIM_STRING");
    r.PosicoesInicioPeso = inteiro("POSICOES_PESO");
    r.PosicoesInicioEstab = inteiro("POSICOES_ESTAB");
    r.QuantidadeVerificacaoPeso = inteiro("QUANTIDADE_VERIFICACAO_PESO");
    r.VariacaoVerificacaoPeso = truncado("VARIACAO_VERIFICACAO_PESO");
    r.BitsSegundos = inteiro("BITS_SEGUNDOS");
    r.BitsDados = inteiro("BITS_DADOS");
    r.BitsParada = real("BITS_PARADA");
    r.Paridade = paridade("PARIDADE");
    r.ControleFluxo = fluxo("CONTROLE_FLUXO");
    r.IntervaloPeso = inteiro("INTERVALO_PESO");
    r.PortaComunicacaoLeitor = porta("PORTA_LEITOR");
    r.TipoLeitor = texto("TIPO_LEITOR");
    r.StringInicioLeitor = texto("STRING_INICIO_LEITOR");
    r.StringFimLeitor = texto("STRING_FIM_LEITOR");
    r.BitsSegundosLeitor = inteiro("BITS_SEGUNDOS_LEITOR");
    r.BitsDadosLeitor = inteiro("BITS_DADOS_LEITOR");
    r.BitsParadaLeitor = real("BITS_PARADA_LEITOR");
    r.ParidadeLeitor = paridade("PARIDADE_LEITOR");
    r.ControleFluxoLeitor = fluxo("CONTROLE_FLUXO_LEITOR");
    r.EnviarFeedBackLeitorSerial = inteiro("ENVIAR_FEEDBACK_LEITOR_SERIAL");
    r.FormaEnvioPeso = inteiro("FORMA_ENVIO_PESO");
    r.PosicaoInicioIndicadorPesagem = inteiro("POSICAO_INICIO_SEQ_PESAGEM");
    r.TamanhoIndicadorPesagem = inteiro("TAMANHO_SEQ_PESAGEM");
    r.AtivaLeitor2 = inteiro("ATIVA_LEITOR_2");
    r.PortaComunicacaoLeitor2 = porta("PORTA_LEITOR_2");
    r.TipoLeitor2 = texto("TIPO_LEITOR_2");
    r.StringInicioLeitor2 = texto("STRING_INICIO_LEITOR_2");
    r.StringFimLeitor2 = texto("STRING_FIM_LEITOR_2");
    r.BitsSegundosLeitor2 = inteiro("BITS_SEGUNDOS_LEITOR_2");
    r.BitsDadosLeitor2 = inteiro("BITS_DADOS_LEITOR_2");
    r.BitsParadaLeitor2 = real("BITS_PARADA_LEITOR_2");
    r.ParidadeLeitor2 = paridade("PARIDADE_LEITOR_2");
    r.ControleFluxoLeitor2 = fluxo("CONTROLE_FLUXO_LEITOR_2");
    r.EnviarFeedBackLeitorSerial2 = inteiro("ENV_FEEDBACK_LEITOR_SERIAL_2");
    r.PortaComunicacaoLeitorPH = porta("PORTA_LEITOR_PH");
    r.TipoLeitorPH = texto("TIPO_LEITOR_PH");
    r.BitsSegundosLeitorPH = inteiro("BITS_SEGUNDOS_LEITOR_PH");
    r.BitsDadosLeitorPH = inteiro("BITS_DADOS_LEITOR_PH");
    r.BitsParadaLeitorPH = real("BITS_PARADA_LEITOR_PH");
    r.ParidadeLeitorPH = paridade("PARIDADE_LEITOR_PH");
    r.ControleFluxoLeitorPH = fluxo("CONTROLE_FLUXO_LEITOR_PH");
    r.TerminalPossuiLeitorPH = inteiro("UTILIZA_LEITOR_PH");
    r.StringInicioLeitorPH = texto("STRING_INICIO_LEITOR_PH");
    r.StringFimLeitorPH = texto("STRING_FIM_LEITOR_PH");
    r.TamanhoMedicaoPH = inteiro("TAMANHO_MEDICAO_PH");
    r.PosicaoInicioMedicaoPH = inteiro("POSICAO_INICIO_MEDICAO_PH");
    r.NumeroDecimaisMedicaoPH = inteiro("NUMERO_DECIMAIS_MEDICAO_PH");
    r.UsaSpoolImpressaoEtiqueta = umBool("USA_SPOOL_IMPRESSAO_ETIQUETA");
    r.TerminalSemPortaSerial = inteiro("TERMINAL_SEM_PORTA_SERIAL");
    r.utilizaRFID = inteiro("UTILIZA_RFID");
    r.EquipClasConfirmacaoAuto = umBool("EQUIP_CLAS_CONFIRMACAO_AUTO");
    r.EquipClasCarcIniStr = texto("EQUIP_CLAS_CARC_INI_STR");
    r.EquipClasCarcFimStr = texto("EQUIP_CLAS_CARC_FIM_STR");
    r.EquipClasPortaComunicacao = porta("EQUIP_CLAS_PORTA");
    r.EquipClasBitsSegundos = inteiro("EQUIP_CLAS_BITS_SEGUNDOS");
    r.EquipClasBitsDados = inteiro("EQUIP_CLAS_BITS_DADOS");
    // Loses the fraction, so a stored 1.5 is read as 1, while the scale and the readers keep
    // theirs through real().
    r.EquipClasBitsParada = truncado("EQUIP_CLAS_BITS_PARADA");
    r.EquipClasParidade = paridade("EQUIP_CLAS_PARIDADE");
    r.EquipClasControleFluxo = fluxo("EQUIP_CLAS_CONTROLE_FLUXO");
    r.PosicaoInicialToucinho = curto("EQUIP_CLAS_INICIO_TOUCINHO");
    r.TamanhoToucinho = curto("EQUIP_CLAS_TAMANHO_TOUCINHO");
    r.PosicaoInicialLombo = curto("EQUIP_CLAS_INICIO_LOMBO");
    r.TamanhoLombo = curto("EQUIP_CLAS_TAMANHO_LOMBO");
    r.PosicaoCarneMagra = curto("EQUIP_CLAS_INICIO_PCM");
    r.TamanhoCarneMagra = curto("EQUIP_CLAS_TAMANHO_PCM");
    r.ComandoLeituraPrix = curto("COMANDO_LEITURA_BALANCA");
    r.protocoloBalancaPrix = curto("PROTOCOLO_CAPTURA_PESO");
    r.trocarProdBalancaZerada = curto("TROCAR_PROD_BALANCA_ZERADA");
    // The query selects the same column under two names, so this equals protocoloBalancaPrix.
    r.protocoloCapturaPeso = curto("PROTOCOLO_CAPTURA_PESO_2");
    r.portaImpressora1 = texto("PORTA_IMPRESSORA_1");
    r.portaImpressora2 = texto("PORTA_IMPRESSORA_2");
    r.balancaComunicacao = texto("COMUNICACAO");
    r.balancaIP = texto("IP");
    r.balancaIpPorta = inteiro("IP_PORTA");
    r.terminalDIF = curto("TERMINAL_DIF");
    r.detectar_porta_serial = curto("DETECTAR_PORTA_SERIAL");
    // Stays null when the station has no scale item; detectarPortaSerialBalanca() passes it on as
    // it is.
    r.id_parametro_balanca_item = numero("ID_PARAMETRO_BALANCA_ITEM");
    r.id_parametro_balanca = numero("ID_PARAMETRO_BALANCA");
    return r;
}

// The result ends in a slash, because arquivoEstacao() appends the file name directly.
QString pastaTemporaria()
{
    QString base = QDir::tempPath();
    QString pasta = base.isEmpty() ? QStringLiteral("/tmp/ZELTA/") : QDir(base).filePath(QStringLiteral("BREVANT")) + u'/';
    QDir().mkpath(pasta);
    return pasta;
}

// The folder comes from ENTRADA_STATION_DIR if set, else from XDG_STATE_HOME, else from
// ~/.local/state. A relative XDG_STATE_HOME is ignored, as it would make the folder depend on the
// current directory; ENTRADA_STATION_DIR is taken as given. The result ends in a slash.
QString pastaEstacao()
{
    QString pasta = qEnvironmentVariable("ENTRADA_STATION_DIR");
    if (pasta.isEmpty()) {
        QString estado = qEnvironmentVariable("XDG_STATE_HOME");
        if (estado.isEmpty() || !QDir::isAbsolutePath(estado))
            estado = QDir::homePath() + QStringLiteral("/.local/state");
        pasta = estado + QStringLiteral("/entrada-producao");
    }
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    // Creates the missing parents too and does nothing when the folder exists. The path is
    // returned whether or not this succeeds, so a failure first shows when a file in it is used.
    QDir().mkpath(pasta);
    return pasta;
}

// The old file is copied only while the new one does not exist, so settings saved since then are
// never overwritten. PortMap::arquivo() and arquivoPortIni() both come through here, so each file
// is carried over the first time its path is asked for. The old copy stays where it was.
QString arquivoEstacao(const QString &nome)
{
    const QString arquivo = pastaEstacao() + nome;
    // Earlier versions kept these files in the temporary folder: carry over
    // what is still there so a station keeps its ports.
    if (!QFileInfo::exists(arquivo)) {
        const QString antigo = pastaTemporaria() + nome;
        if (QFileInfo::exists(antigo))
            QFile::copy(antigo, arquivo);
    }
    return arquivo;
}

// ---- Channels ----

namespace {

// The box shown to callers that take no message themselves (see Rotinas.h).
void aviso(const QString &texto)
{
    Advertencia(nullptr, tituloAvisoDispositivo(), texto);
}

// The caller gets the operator's text; a caller that asked for none gets it
// in a box, as screens always had.
void relatar(QString *erro, const QString &texto)
{
    if (erro)
        *erro = texto;
    else
        aviso(texto);
}

QString textoDispositivoDesconhecido()
{
    return QCoreApplication::translate("Rotinas", "Dispositivo desconhecido.\nEntre em contato com o suporte técnico!");
}

// One file serves both the scale and the reader: fecharDispositivo() writes it and the configure
// functions load it when there is no record. What they load is therefore what the last open port
// stored on closing.
QString arquivoPortIni()
{
    return arquivoEstacao(QStringLiteral("PORT.INI"));
}

// Values outside the table leave the port's current setting in place.
void aplicarBaud(SerialPort *p, qint32 baud, bool leitor)
{
    static const qint32 balanca[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200,
                                     38400, 56000, 57600, 115200, 128000, 256000};
    // Readers accept a narrower set of speeds: 115200 is applied to a scale but ignored for a
    // reader, which then keeps its previous speed.
    static const qint32 leitorTab[] = {2400, 4800, 9600, 14400, 19200, 38400};
    if (leitor) {
        for (qint32 b : leitorTab)
            if (b == baud)
                p->setBaudRate(baud);
    } else {
        for (qint32 b : balanca)
            if (b == baud)
                p->setBaudRate(baud);
    }
}

// Only sets values and opens nothing. Both callers close the port before this and open it
// afterwards through abrirSerial().
void aplicarSerial(SerialPort *p, qint32 baud, bool leitor, qint32 bits, double parada, TParidadePeriferico paridade,
                   TControleFluxo fluxo)
{
    aplicarBaud(p, baud, leitor);
    // The QSerialPort::DataBits values are the bit counts themselves, so the cast is valid for 5
    // to 8. Other numbers leave the current setting.
    if (bits >= 5 && bits <= 8)
        p->setDataBits(QSerialPort::DataBits(bits));
    // Whatever is neither 1 nor 1.5 becomes two stop bits, 0 included. Comparing with == works
    // because 1.5 has an exact binary form.
    p->setStopBits(parada == 1 ? SerialPort::OneStop : parada == 1.5 ? SerialPort::OneAndHalfStop : SerialPort::TwoStop);
    // Indexed by the TParidadePeriferico value, so the order here must follow the order of that
    // enum; the flow control table below depends on its own enum in the same way.
    static const QSerialPort::Parity paridades[] = {QSerialPort::NoParity, QSerialPort::EvenParity,
                                                    QSerialPort::OddParity, QSerialPort::MarkParity,
                                                    QSerialPort::SpaceParity};
    // A value past the end of the table is read as ppEspaco, the same fallback paridadeDoTexto()
    // uses, and keeps the index inside the array.
    p->setParity(paridades[paridade <= ppEspaco ? paridade : ppEspaco]);
    static const QSerialPort::FlowControl fluxos[] = {QSerialPort::NoFlowControl, QSerialPort::HardwareControl,
                                                      QSerialPort::SoftwareControl};
    p->setFlowControl(fluxos[fluxo <= cfSoftware ? fluxo : cfNenhum]);
}

// For callers that take no message: a port that vanishes while open is said
// once in a box and stays closed. Callers that take their messages watch
// portaPerdida themselves.
void avisarPerda(SerialPort *p)
{
    // The same port object is opened many times in its life. Without this mark each successful
    // open would add another connection, and one loss would show several boxes.
    if (p->property("entrada_avisoPerda").toBool())
        return;
    p->setProperty("entrada_avisoPerda", true);
    // Queued, so the box appears from the event loop after the code that emitted the signal has
    // returned. With p as the context object, the connection ends when the port is destroyed.
    QObject::connect(p, &SerialPort::portaPerdida, p, [p](const QString &) { aviso(mensagemPortaIndisponivel(p->Port())); },
                     Qt::QueuedConnection);
}

// The port can still fail between the availability test and the open (taken
// by another program, unplugged): the operator is told, not left with a
// scale that silently never reads.
bool abrirSerial(SerialPort *p, QString *erro)
{
    if (!p->Open()) {
        relatar(erro, mensagemPortaIndisponivel(p->Port()) + u'\n' + p->errorString());
        return false;
    }
    // Clears what was buffered before the port was ready for use, so old bytes do not end up at
    // the front of the first packet.
    p->ClearBuffer(true, true);
    if (!erro)
        avisarPerda(p);
    return true;
}

QString textoFalhaRede(const QString &host, qint32 porta, const QString &erro)
{
    return QCoreApplication::translate("Rotinas", "Não foi possível abrir a porta de comunicação ") + u'"' + host + u':'
        + QString::number(porta) + u'\n' + erro;
}

} // namespace

QString tituloAvisoDispositivo()
{
    return QCoreApplication::translate("Rotinas", ".:: Advertência ::.");
}

QString mensagemPortaIndisponivel(const QString &porta)
{
    return QCoreApplication::translate("Rotinas", "Porta de Comunicação parametrizada ") + u'"' + porta + u'"'
        + QCoreApplication::translate("Rotinas", " não existe ou está indisponível.");
}

// True means one thing only: a serial port is open. The network branches return false even when
// the connection was started without error, so for them the caller looks at erro and then asks
// conexaoRedeAtiva().
bool configurarPortaBalanca(QObject *dispositivo, const TParametrizacaoPeriferico &registro, QString *erro)
{
    if (erro)
        erro->clear();
    // Must come before the availability test below, which opens the same device through another
    // object: a port still held here would be reported as busy. Closing also saves its settings to
    // PORT.INI, which the branch without a record then loads.
    fecharDispositivo(dispositivo);

    if (auto *porta = qobject_cast<SerialPort *>(dispositivo)) {
        if (registro.Parametrizado) {
            porta->setPort(registro.PortaComunicacao);
            aplicarSerial(porta, registro.BitsSegundos, false, registro.BitsDados, registro.BitsParada,
                          registro.Paridade, registro.ControleFluxo);
        } else {
            porta->LoadSettings(arquivoPortIni());
        }
        // No port configured is not reported as an error: the result is false and erro stays
        // empty.
        if (porta->Port().isEmpty())
            return false;
        if (!portaSerialDisponivel(porta->Port())) {
            relatar(erro, mensagemPortaIndisponivel(porta->Port()));
            return false;
        }
        return abrirSerial(porta, erro);
    }

    if (auto *tcp = qobject_cast<TcpPort *>(dispositivo)) {
        pauseFor(250);
        tcp->setHost(registro.balancaIP);
        const bool portaValida = registro.balancaIpPorta >= 1 && registro.balancaIpPorta <= 65535;
        // Tested before the cast because quint16 wraps: 65537 would silently become port 1. An
        // invalid number is set as 0 instead.
        tcp->setPortNumber(portaValida ? quint16(registro.balancaIpPorta) : 0);
        // The message uses the record's values, not the port's, so the operator sees the
        // configured number, such as 70000, and not the 0 it was replaced with.
        if (!tcp->Open())
            relatar(erro, textoFalhaRede(registro.balancaIP, registro.balancaIpPorta, tcp->errorString()));
        return false;
    }

    if (auto *socket = qobject_cast<QTcpSocket *>(dispositivo)) {
        socket->abort();
        socket->close();
        pauseFor(250);
        // Kept on the socket for the message of conexaoRedeAtiva(). The socket's own peerName() is
        // empty when connectToHost() was never called, as happens with an invalid address.
        socket->setProperty("entrada_host", registro.balancaIP);
        socket->setProperty("entrada_porta", registro.balancaIpPorta);
        QString falha;
        if (registro.balancaIP.trimmed().isEmpty() || registro.balancaIpPorta < 1 || registro.balancaIpPorta > 65535) {
            falha = QCoreApplication::translate("Rotinas", "Endereço ou porta de rede inválidos.");
        } else {
            socket->connectToHost(registro.balancaIP, quint16(registro.balancaIpPorta));
            // connectToHost() returns before the connection is made, so only an immediate failure
            // shows here. A host that refuses or does not answer is noticed later, by
            // conexaoRedeAtiva().
            if (socket->state() == QAbstractSocket::UnconnectedState)
                falha = socket->errorString();
        }
        // A null string means no failure. Testing for empty instead would hide a failure whose
        // text happened to be empty.
        if (!falha.isNull())
            relatar(erro, textoFalhaRede(registro.balancaIP, registro.balancaIpPorta, falha));
        return false;
    }

    relatar(erro, textoDispositivoDesconhecido());
    return false;
}

void configurarPacoteBalanca(DataPacket *pacote, SerialPort *porta, const TParametrizacaoPeriferico &registro)
{
    if (!pacote)
        return;
    // Codes 1 to 255 become a string of one character: 13 gives a carriage return. Zero, negative
    // and larger codes give an empty string, meaning no delimiter on that side.
    auto caractere = [](qint32 codigo) { return codigo > 0 && codigo < 256 ? QString(QChar(codigo)) : QString(); };
    pacote->setComPort(porta);
    pacote->setStartString(caractere(registro.CaracterInicio));
    pacote->setStopString(caractere(registro.CaracterFim));
    // RotinaFixa::ler() searches the packet for both delimiters and gives no reading without them,
    // so they must stay in the packet.
    pacote->setIncludeStrings(true);
}

void configurarPacoteBalanca(DataPacket *pacote, TcpPort *porta, const TParametrizacaoPeriferico &registro)
{
    if (!pacote)
        return;
    // Reuses the serial overload for the delimiters and leaves the packet with no serial port
    // before the TCP one is attached. The cast picks the overload, since a bare nullptr would fit
    // both.
    configurarPacoteBalanca(pacote, static_cast<SerialPort *>(nullptr), registro);
    pacote->setTcpPort(porta);
}

// Readers are serial only: a TcpPort or QTcpSocket is closed and then reported as an unknown
// device. pacote may be null when the caller cuts no packets.
bool configurarPortaLeitor(QObject *dispositivo, DataPacket *pacote, const TParametrizacaoPeriferico &registro,
                           QString *erro)
{
    if (erro)
        erro->clear();
    fecharDispositivo(dispositivo);

    auto *porta = qobject_cast<SerialPort *>(dispositivo);
    if (!porta) {
        relatar(erro, textoDispositivoDesconhecido());
        return false;
    }
    // Without a record the port name is known only after the saved settings are loaded, so that
    // load has to come before the availability test.
    QString nome = registro.PortaComunicacaoLeitor;
    if (!registro.Parametrizado) {
        porta->LoadSettings(arquivoPortIni());
        nome = porta->Port();
    }
    // There is no separate test for an empty name here, unlike for the scale, so an unusable
    // reader port is reported whatever its name.
    if (!portaSerialDisponivel(nome)) {
        relatar(erro, mensagemPortaIndisponivel(nome));
        return false;
    }
    if (registro.Parametrizado) {
        porta->setPort(nome);
        aplicarSerial(porta, registro.BitsSegundosLeitor, true, registro.BitsDadosLeitor, registro.BitsParadaLeitor,
                      registro.ParidadeLeitor, registro.ControleFluxoLeitor);
    }
    // Set before the port opens, so that the first bytes received are already cut with the right
    // delimiters. The option to include them in the packet is left as the caller had it.
    if (pacote) {
        pacote->setComPort(porta);
        pacote->setStartString(registro.StringInicioLeitor);
        pacote->setStopString(registro.StringFimLeitor);
    }
    return abrirSerial(porta, erro);
}

// Can be called on a device that is already closed. A null pointer or an object of another type
// matches none of the casts and is ignored.
void fecharDispositivo(QObject *dispositivo)
{
    if (auto *porta = qobject_cast<SerialPort *>(dispositivo)) {
        if (porta->Connected()) {
            // Stored only from a connected port, so one that never opened cannot replace the last
            // working settings in PORT.INI.
            porta->StoreSettings(arquivoPortIni());
            porta->ClearBuffer(true, true);
            porta->Close();
        }
        return;
    }
    if (auto *tcp = qobject_cast<TcpPort *>(dispositivo)) {
        tcp->Close();
        return;
    }
    if (auto *socket = qobject_cast<QTcpSocket *>(dispositivo)) {
        if (socket->state() != QAbstractSocket::UnconnectedState) {
            // abort() drops the connection at once and discards unsent data, where
            // disconnectFromHost() would wait for that data to be written.
            socket->abort();
            socket->close();
        }
    }
}

// Returns false for anything but a serial port, or when storing fails. An empty pasta means the
// station folder; a folder given by the caller is not created here.
bool salvarConfiguracaoPorta(QObject *dispositivo, const QString &pasta, const QString &nomeArquivo)
{
    auto *porta = qobject_cast<SerialPort *>(dispositivo);
    if (!porta)
        return false;
    QString dir = pasta.isEmpty() ? pastaEstacao() : pasta;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return porta->StoreSettings(dir + nomeArquivo);
}

bool portaSerialDisponivel(const QString &nomePorta)
{
    const QString caminho = caminhoDispositivo(nomePorta);
    if (caminho.isEmpty() || caminho.startsWith(QStringLiteral("tcp://"), Qt::CaseInsensitive))
        return false;
    // Opening takes the port's lock, so a port held by another program (or
    // another port object here) answers busy; a missing device fails too.
    EnderecoPorta e;
    e.caminho = caminho;
    std::unique_ptr<DevicePort> teste = criarPorta(e);
    const bool livre = teste->open();
    teste->close();
    return livre;
}

bool conexaoRedeAtiva(QTcpSocket *socket, QString *erro)
{
    if (erro)
        erro->clear();
    // The connection completes through the event loop, so events are processed after each pause to
    // let the socket reach its connected state. The call takes about 600 ms, and other slots may
    // run before it returns.
    pauseFor(300);
    QCoreApplication::processEvents();
    pauseFor(300);
    QCoreApplication::processEvents();
    if (socket && socket->state() == QAbstractSocket::ConnectedState)
        return true;
    QString host, portaTcp;
    if (socket) {
        // Prefers the address saved by configurarPortaBalanca(), falling back to the socket's peer
        // for one set up elsewhere. With a null socket the message shows just ":".
        host = socket->property("entrada_host").isValid() ? socket->property("entrada_host").toString() : socket->peerName();
        portaTcp = QString::number(socket->property("entrada_porta").isValid() ? socket->property("entrada_porta").toInt()
                                                                               : socket->peerPort());
    }
    relatar(erro, mensagemPortaIndisponivel(host + u':' + portaTcp));
    return false;
}

bool conexaoRedeAtiva(TcpPort *porta, QString *erro)
{
    if (erro)
        erro->clear();
    // Same wait as in the QTcpSocket overload, with the same effect: pending events are handled
    // inside this call.
    pauseFor(300);
    QCoreApplication::processEvents();
    pauseFor(300);
    QCoreApplication::processEvents();
    if (porta && porta->Connected())
        return true;
    relatar(erro, mensagemPortaIndisponivel((porta ? porta->Host() + u':' + QString::number(porta->PortNumber())
                                                   : QString(u':'))));
    return false;
}

// Returns the first chunk a port delivers, at most 1024 bytes. Empty means either that the port
// did not open or that it stayed silent. The device keeps the name it was given, and after a
// successful open it is left open, so the caller can go on using a port that answered.
QString lerAmostraPorta(SerialPort *dispositivo, const QString &nomePorta)
{
    dispositivo->Close();
    dispositivo->setPort(nomePorta);
    if (!dispositivo->Open())
        return {};
    QByteArray recebido;
    // The lambda writes to a local variable by reference while the port stays open after the
    // return, so the connection must be removed before leaving.
    const auto conexao = QObject::connect(dispositivo, &SerialPort::dadosRecebidos, dispositivo,
                                          [&recebido](const QByteArray &d) {
                                              if (recebido.isEmpty())
                                                  recebido = d.left(1024);
                                          });
    // Waits at most 31 times 4 ms, about 124 ms, and stops sooner once data arrives or the port is
    // lost.
    for (int i = 0; i < 31 && recebido.isEmpty() && dispositivo->Connected(); ++i)
        dispositivo->waitForReadyRead(4);
    QObject::disconnect(conexao);
    // Latin-1 maps each byte to exactly one character, so positions in the text match positions in
    // the stream.
    return QString::fromLatin1(recebido);
}

// Tries the current port first and then COM1 to COM20, stopping at the first that sends anything;
// the content is not examined. Does nothing unless the record has detection switched on with 1. If
// no port answers, dispositivo is left set to COM20, the last name tried, and must be configured
// again before use.
void detectarPortaSerialBalanca(const TParametrizacaoPeriferico &registro, SerialPort *dispositivo, QString *erro)
{
    if (erro)
        erro->clear();
    if (registro.detectar_porta_serial != 1 || !dispositivo)
        return;
    QString portaAchada;
    QString amostra = lerAmostraPorta(dispositivo, dispositivo->Port());
    if (amostra.isEmpty()) {
        // With every port open but silent, the 21 attempts add up to about 2.6 seconds of waiting,
        // during which the caller is blocked.
        for (int i = 1; i <= 20 && amostra.isEmpty(); ++i) {
            const QString nome = QStringLiteral("COM%1").arg(i);
            amostra = lerAmostraPorta(dispositivo, nome);
            if (!amostra.isEmpty())
                portaAchada = nome;
        }
    }
    if (amostra.isEmpty()) {
        relatar(erro, QCoreApplication::translate("Rotinas", "Atenção! Balança não localizada! Verifique se a Balança "
                                                             "está ligada e conectada na Estação de Trabalho!!"));
        return;
    }
    // An empty portaAchada means the current port answered, so there is nothing new to store; nor
    // is there when the port found is already the record's.
    if (portaAchada.isEmpty() || portaAchada == registro.PortaComunicacao)
        return;
    // Database failures do not go through erro: a missing connection throws from here, after the
    // device has already been switched to the port found.
    Query q(conexaoCompartilhada());
    q.SQL << QStringLiteral("SELECT pkg_parametro_balanca_item.setar_porta_serial_balanca(:p_id_parametro_balanca_item, "
                            ":p_porta)");
    q.ParamByName(QStringLiteral("p_id_parametro_balanca_item")).SetValue(registro.id_parametro_balanca_item);
    q.ParamByName(QStringLiteral("p_porta")).AsString(portaAchada);
    // The SELECT is run for the effect of the function it calls; the result is not read.
    q.Open();
    q.Close();
}
