#pragma once
// Printer channels for label text and label files.
//
// A channel name is read as:
//   "GENERIC" (any case)  raw job on the first CUPS queue whose name contains
//                         the pattern, else on the selected printer
//   "TSPRN"               text on a page of the selected printer (QPrinter)
//   "PRN"                 label files: as "TSPRN"; label text: the port map's "PRN"
//   cups:QUEUE            raw job on that CUPS queue
//   tcp://host:port       raw socket (port 9100 printers)
//   anything else         the port map of the station (COMn, LPTn, names the
//                         map lists), then a device or file path written directly
// Every failure of the text sender names the printer and its cause.

#include <QByteArray>
#include <QString>
#include <stdexcept>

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
    enum Tipo { Spool, Pagina, Cups, Tcp, Arquivo };
    Tipo tipo = Arquivo;
    QString destino; ///< queue pattern, queue, host, or path
    quint16 porta = 0;
};

/// How a name is read; arquivoEtiqueta picks the label-file meaning of "PRN".
Canal resolverCanal(const QString &porta, bool arquivoEtiqueta);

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

/// Raw job on the first CUPS queue whose name contains the pattern (upper-cased),
/// else on the selected printer, which the chosen queue becomes. Returns false
/// when the job did not reach the scheduler.
bool imprimirRaw(const QString &nomeImpressora, const QString &textoEtiqueta);

/// Sends a label file (its lines joined) to a channel; shows its own messages
/// in the message window. Returns true when it failed.
bool imprimirArquivoPorta(const QString &arquivo, const QString &porta);
