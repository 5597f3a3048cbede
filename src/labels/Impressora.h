#pragma once
// Printer channels for label text and label files.
//
// A channel name is read as:
//   "GENERIC" (any case)  raw job on the first CUPS queue whose name contains
//                         the pattern, else on the selected printer
//   "TSPRN"               text on a page of the selected printer (QPrinter)
//   "PRN"                 the station's label printer (callers put its
//                         porta_impressora_1 in its place, portaDaEstacao),
//                         else the port map's "PRN", else the CUPS default
//                         queue, raw
//   cups:QUEUE            raw job on that CUPS queue
//   tcp://host:port       raw socket (port 9100 printers)
//   /absolute/path        a device or file written directly
//   COMn, LPTn            the port map's entry, else the machine's usual
//                         device, which must exist: it is never created
//   names the map lists   what the map says
//   a CUPS queue's name   raw job on that queue
// Any other name (a relative path, a logical name nobody maps) is no printer:
// sending to it fails, and nothing is ever written in its place.
// Every failure of the text sender names the printer and its cause.

#include <QByteArray>
#include <QString>
#include <stdexcept>

class Database;

/// A label that did not reach its printer.
class EImpressao : public std::runtime_error {
public:
    /// Where the job failed: opening the channel, sending, or ending the job.
    enum Etapa { Abrir, Enviar, Fechar, Outra };
    explicit EImpressao(const QString &mensagem, Etapa etapa = Outra)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem), etapa_(etapa) {}
    const QString &mensagem() const { return mensagem_; }
    Etapa etapa() const { return etapa_; }

private:
    QString mensagem_;
    Etapa etapa_;
};

namespace Impressora {

/// What a channel name leads to.
struct Canal {
    enum Tipo { Spool, Pagina, Cups, Tcp, Arquivo, Nenhum };
    Tipo tipo = Arquivo;
    QString destino; ///< queue pattern, queue, host, or path
    quint16 porta = 0;
    bool dispositivo = false; ///< a logical port's usual device: used only when it exists
    QString erro;             ///< Nenhum: why the name leads to no printer
};

/// How a name is read (label text and label files alike).
Canal resolverCanal(const QString &porta);
/// Checks, without sending anything, that the channel leads to a printer,
/// device or queue that exists here; EImpressao (Abrir) with the cause when not.
void verificarCanal(const Canal &canal);

/// The name a station prints to: "PRN" stands for the station's own label
/// printer (porta_impressora_1 of its station row) when that names one.
QString portaDaEstacao(const QString &porta, const QString &impressoraEstacao);
/// The same, with the station row read on db only when porta is "PRN".
QString portaDaEstacao(Database &db, const QString &porta);
/// porta_impressora_1 of this station's row (by station name, the current
/// company's row first); empty when there is none.
QString impressoraEstacao(Database &db);

/// Time limits of a raw socket job (milliseconds).
struct Tempos {
    int conectar = 5000;  ///< connection established
    int escrever = 10000; ///< no progress while writing
    int fechar = 5000;    ///< printer acknowledges the end of the job
};
Tempos tempos();
void setTempos(const Tempos &t);

/// The printer selected in the application (CUPS default when never set).
QString impressoraSelecionada();
void setImpressoraSelecionada(const QString &fila);

/// Writes bytes to a raw socket printer; EImpressao with the cause on any
/// failure (refused, timed out, closed before the job was taken whole).
void enviarTcp(const QString &host, quint16 porta, const QByteArray &dados);
/// Raw job on a CUPS queue; EImpressao with the scheduler's message on failure.
void enviarCups(const QString &fila, const QByteArray &dados);
/// Writes bytes to a device or file path (created when missing, replaced when a file).
void enviarArquivo(const QString &caminho, const QByteArray &dados);
/// Prints text on a page of the selected printer.
void imprimirPagina(const QString &texto);
/// Bytes to a resolved channel as they are (no line break added).
void enviarCanal(const Canal &canal, const QByteArray &dados);
/// The station's choice of printer port for graphic packages (a one-line
/// "[PORTA] name" file in the station folder; apart from the station's own
/// port settings, which use the same name on the original platform).
QString arquivoPortaImpressao();
/// The port of that file, or an empty text when there is none.
QString lerPortaImpressao();

} // namespace Impressora

/// One label's printer code to a channel, in UTF-8 followed by CR LF (raw
/// spool jobs take the text alone). A blank text sends nothing. Raises
/// EImpressao "Problemas ao abrir conexão com a porta <porta> da impressora !"
/// followed by the cause on a second line.
void enviarTextoImpressora(const QString &textoEtiqueta, const QString &porta);

/// Checks, sending nothing, that a port name leads to a printer, device or
/// queue of this machine; raises EImpressao with the text sender's message
/// when it does not.
void verificarImpressora(const QString &porta);

/// Raw job on the first CUPS queue whose name contains the pattern (upper-cased),
/// else on the selected printer, which the chosen queue becomes. Returns false
/// when the job did not reach the scheduler.
bool imprimirRaw(const QString &nomeImpressora, const QString &textoEtiqueta);

/// Sends a label file (its lines joined) to a channel; shows its own messages
/// in the message window. Returns true when it failed.
bool imprimirArquivoPorta(const QString &arquivo, const QString &porta);
