#pragma once
// Unit Rotinas: small text helpers shared by the station screens, the station
// device record and the operations that open, test, detect, save and close the
// station's serial and network channels.

#include <QString>
#include <QVariant>
#include <cstdint>

class QObject;
class QTcpSocket;
class SerialPort;
class TcpPort;
class DataPacket;

/// Keeps only the characters "0" to "9".
QString somenteDigitos(const QString &texto);
/// Replaces every occurrence of one character by another ("A" to "1" in carcass sides).
QString trocarCaractere(const QString &texto, QChar de, QChar para);
/// a when a is not null, else b.
QVariant primeiroNaoNulo(const QVariant &a, const QVariant &b);

enum TParidadePeriferico : std::uint8_t { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };
enum TControleFluxo : std::uint8_t { cfNenhum, cfHardware, cfSoftware };

/// "NENHUM", "PAR", "ÍMPAR", "MARCA" in any letter case; anything else is ppEspaco.
TParidadePeriferico paridadeDoTexto(const QString &texto);
/// "NENHUM", "HARDWARE", "SOFTWARE" in any letter case; anything else keeps atual.
TControleFluxo controleFluxoDoTexto(const QString &texto, TControleFluxo atual = cfNenhum);

/// Everything a screen needs to talk to the station's devices; copied by value.
struct TParametrizacaoPeriferico {
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString TipoRotinaBalanca;
    QString PortaComunicacao;
    qint32 TempoEspera = 0;
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    qint32 UtilizaEstabilizacaoBalanca = 1;
    qint32 UtilizaEstabilizacaoBalancao = 1;
    qint32 TamanhoBuffer = 0;
    qint32 TamanhoString = 0;
    qint32 NumeroDecimais = 0;
    qint32 CaracterInicio = 0;
    qint32 CaracterFim = 0;
    qint32 PosicoesInicioPeso = 0;
    qint32 PosicoesInicioEstab = 0;
    qint32 QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    qint32 BitsSegundos = 0;
    qint32 BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;
    qint32 IntervaloPeso = 0;
    QString PortaComunicacaoLeitor;
    QString TipoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    qint32 BitsSegundosLeitor = 0;
    qint32 BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = ppNenhum;
    TControleFluxo ControleFluxoLeitor = cfNenhum;
    qint32 EnviarFeedBackLeitorSerial = 0;
    qint32 FormaEnvioPeso = 0;
    qint32 PosicaoInicioIndicadorPesagem = 0;
    qint32 TamanhoIndicadorPesagem = 0;
    qint32 AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    qint32 BitsSegundosLeitor2 = 0;
    qint32 BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = cfNenhum;
    qint32 EnviarFeedBackLeitorSerial2 = 0;
    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;
    qint32 BitsSegundosLeitorPH = 0;
    qint32 BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = cfNenhum;
    qint32 TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    qint32 TamanhoMedicaoPH = 0;
    qint32 PosicaoInicioMedicaoPH = 0;
    qint32 NumeroDecimaisMedicaoPH = 0;
    bool UsaSpoolImpressaoEtiqueta = false;
    qint32 TerminalSemPortaSerial = 0;
    qint32 utilizaRFID = 0;
    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    QString EquipClasPortaComunicacao;
    qint32 EquipClasBitsSegundos = 0;
    qint32 EquipClasBitsDados = 0;
    double EquipClasBitsParada = 0;
    TParidadePeriferico EquipClasParidade = ppNenhum;
    TControleFluxo EquipClasControleFluxo = cfNenhum;
    qint16 PosicaoInicialToucinho = 0;
    qint16 TamanhoToucinho = 0;
    qint16 PosicaoInicialLombo = 0;
    qint16 TamanhoLombo = 0;
    qint16 PosicaoCarneMagra = 0;
    qint16 TamanhoCarneMagra = 0;
    qint16 ComandoLeituraPrix = 0;
    qint16 protocoloBalancaPrix = 0;
    qint16 trocarProdBalancaZerada = 0;
    qint16 protocoloCapturaPeso = 0;
    QString portaImpressora1;
    QString portaImpressora2;
    QString balancaComunicacao;
    QString balancaIP;
    // Widened from 16 bits: TCP ports go up to 65535.
    qint32 balancaIpPorta = 0;
    qint16 terminalDIF = 0;
    qint16 detectar_porta_serial = 0;
    QVariant id_parametro_balanca_item = 0;
    QVariant id_parametro_balanca = 0;
};

/// Loads the station record of a station and company from the shared
/// connection: the given scale item, or the default one when idItemBalanca is
/// 0. No station row gives the initial values with Parametrizado false.
/// Database errors propagate.
TParametrizacaoPeriferico carregarParametrizacaoPeriferico(qint64 codigoEmpresa, const QString &nomeEstacao,
                                                           qint64 idItemBalanca);

/// The station's temporary working folder (created, with its parents, on
/// every call); ends with a separator. Emptied at boot: nothing that must
/// survive a restart goes here.
QString pastaTemporaria();
/// The station's persistent folder for files kept across restarts ("PORT.INI",
/// the port map): ENTRADA_STATION_DIR when set, else "entrada-producao" in the
/// XDG state folder. Created on every call; ends with a separator.
QString pastaEstacao();
/// A file of the persistent folder; a copy left in the temporary folder by an
/// earlier version is carried over when the persistent one does not exist.
QString arquivoEstacao(const QString &nome);

// ---- Channels ----
//
// Failures reach the caller: the operation returns false and, when the
// caller passes erro, the operator's text goes there and nothing is shown;
// the screen decides what to show (the texts are meant for a warning box
// titled tituloAvisoDispositivo()). A caller that passes no erro gets that
// box shown for it, as before, and for a serial port it opened, a box when
// the port is lost; callers that pass erro watch portaPerdida themselves.

/// Title of the warning box the device texts are meant for: ".:: Advertência ::.".
QString tituloAvisoDispositivo();

/// Applies the scale settings to a SerialPort, a TcpPort or a QTcpSocket and
/// opens it; true when a serial port was opened. A network link is only
/// started: call conexaoRedeAtiva next.
bool configurarPortaBalanca(QObject *dispositivo, const TParametrizacaoPeriferico &registro, QString *erro = nullptr);
/// Applies the reader 1 settings, binds the packet reader and opens the port.
bool configurarPortaLeitor(QObject *dispositivo, DataPacket *pacote, const TParametrizacaoPeriferico &registro,
                           QString *erro = nullptr);
/// Closes a channel; a serial port saves its settings to "PORT.INI" (in the
/// persistent folder) first.
void fecharDispositivo(QObject *dispositivo);
/// Writes a serial port's settings to pasta + nomeArquivo (empty pasta: the
/// station's persistent folder); false when the file could not be written.
bool salvarConfiguracaoPorta(QObject *dispositivo, const QString &pasta, const QString &nomeArquivo);
/// Whether the port exists and nobody holds it.
bool portaSerialDisponivel(const QString &nomePorta);
/// Waits for a started network link; false (with the "não existe ou está
/// indisponível" text) when it did not come up.
bool conexaoRedeAtiva(QTcpSocket *socket, QString *erro = nullptr);
bool conexaoRedeAtiva(TcpPort *porta, QString *erro = nullptr);
/// When detection is on, finds the port the scale answers on ("COM1".."COM20")
/// and stores it for the scale item; the "Balança não localizada" text when
/// no port answers. Database errors propagate.
void detectarPortaSerialBalanca(const TParametrizacaoPeriferico &registro, SerialPort *dispositivo,
                                QString *erro = nullptr);
/// Opens the port by name and returns the first data it receives (empty when
/// nothing comes or the port cannot be opened).
QString lerAmostraPorta(SerialPort *dispositivo, const QString &nomePorta);

/// Binds a packet reader to the scale port with the record's start and end
/// characters (code 0: none), kept in each packet.
void configurarPacoteBalanca(DataPacket *pacote, SerialPort *porta, const TParametrizacaoPeriferico &registro);
/// The same for a network scale's link.
void configurarPacoteBalanca(DataPacket *pacote, TcpPort *porta, const TParametrizacaoPeriferico &registro);

/// Full text of the message shown for a missing or busy port.
QString mensagemPortaIndisponivel(const QString &porta);
